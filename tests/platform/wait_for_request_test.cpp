/*
 * Checks that a coroutine can wait for an HTTP request and go on with its result, against a real
 * server on the loopback address. The request's callback notes the frame of delivery and the
 * coroutine notes the frame in which it resumes, so the two can be compared. Replies arrive in
 * real time while the world advances by steps, so the tests step until a result is there or a time
 * limit passes.
 */
#include "platform/wait_for_request.h"

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "tests/support/loopback_server.h"
#include "platform/http_client.h"
#include "tests/support/world_fixture.h"

#include <optional>

namespace {

using namespace std::chrono_literals;
using platform::HttpError;
using platform::HttpRequest;
using platform::HttpResult;

// A path without a route, such as /missing, is answered with 404 by the server itself. The half
// second in /slow keeps a request unfinished long enough to stop the client under it.
void Routes(httplib::Server& server) {
    server.Get("/hello", [](const httplib::Request&, httplib::Response& res) { res.set_content("hello", "text/plain"); });
    server.Get("/slow", [](const httplib::Request&, httplib::Response& res) {
        std::this_thread::sleep_for(500ms);
        res.set_content("late", "text/plain");
    });
}

// Waits for one request in a coroutine and notes the result and the frame it went on in.
class Fetcher : public engine::Behaviour {
public:
    std::optional<HttpResult> result;
    int resumedFrame = -1;

    // Takes its share of the request by value, so the request stays alive while the coroutine is
    // suspended. The result is stored last: whoever sees it also finds resumedFrame set.
    engine::Co Fetch(std::shared_ptr<const HttpRequest> request) {
        HttpResult reply = co_await platform::WaitForRequest(std::move(request));
        resumedFrame = engine::Time::frameCount();
        result = std::move(reply);
    }
};

class WaitForRequestTest : public engine::testing::WorldTest {
protected:
    void SetUp() override {
        // Both spellings are set, since programs differ in which one they read. A proxy from the
        // environment would otherwise get the requests meant for the local server.
        setenv("no_proxy", "127.0.0.1", 1);
        setenv("NO_PROXY", "127.0.0.1", 1);
        WorldTest::SetUp();
        fetcher = engine::GameObject::Create("Fetcher")->AddComponent<Fetcher>();
    }
    // The client's last reports must not reach the next test's world.
    void TearDown() override {
        client.reset();
        WorldTest::TearDown();
    }

    // Steps frames, as a headless run that awaits a request does, until `done` or a wall-clock limit.
    bool StepUntil(const std::function<bool()>& done) {
        // The limit counts real time, not frames, because the server's reply does not depend on
        // how fast the world steps. The short sleep keeps the loop from spinning.
        const auto deadline = std::chrono::steady_clock::now() + 10s;
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            Step();
            std::this_thread::sleep_for(1ms);
        }
        return true;
    }

    // A request whose callback notes the frame in which its result was delivered.
    std::shared_ptr<const HttpRequest> Get(const std::string& path) {
        return client->Get(server.Url(path), [this](const HttpResult&) { deliveredFrame = engine::Time::frameCount(); });
    }

    platform_test::LoopbackServer server{Routes};
    // The client is built from `network`, and members are made in the order of declaration and
    // destroyed in reverse, so `network` has to stand before it.
    platform::Reachability network;
    std::unique_ptr<platform::HttpClient> client = std::make_unique<platform::HttpClient>(network);
    Fetcher* fetcher = nullptr;
    int deliveredFrame = -1;
};

TEST_F(WaitForRequestTest, ResumesInTheFrameTheResultIsDeliveredWithTheResult) {
    const struct {
        const char* path;
        HttpError error;
        long status;
    } cases[] = {{"/hello", HttpError::None, 200}, {"/missing", HttpError::HttpStatus, 404}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        fetcher->result.reset();
        // Back to -1, so a delivery that does not happen fails the comparison with the starting
        // frame instead of passing on the value of the last case.
        deliveredFrame = -1;
        const int started = engine::Time::frameCount();
        fetcher->StartCoroutine(fetcher->Fetch(Get(c.path)));
        EXPECT_FALSE(fetcher->result) << "a reply comes on a later frame at the earliest";
        ASSERT_TRUE(StepUntil([&] { return fetcher->result.has_value(); }));
        EXPECT_GT(deliveredFrame, started);
        // The wait must not cost an extra frame: callback and coroutine run in the same one.
        EXPECT_EQ(fetcher->resumedFrame, deliveredFrame);
        // A 404 is a completed reply, so it has an error and its status code together.
        EXPECT_EQ(fetcher->result->error, c.error);
        EXPECT_EQ(fetcher->result->status, c.status);
        if (c.error == HttpError::None) {
            EXPECT_EQ(fetcher->result->Text(), "hello");
        }
    }
}

// The result was delivered several frames ago and will not come again, so the wait has to read it
// from the request.
TEST_F(WaitForRequestTest, ARequestDoneAlreadyGoesStraightOn) {
    std::shared_ptr<const HttpRequest> request = Get("/hello");
    ASSERT_TRUE(StepUntil([&] { return request->Done(); }));
    Step(3);
    fetcher->StartCoroutine(fetcher->Fetch(request));
    // There is no step after StartCoroutine, so the coroutine must have run to its end inside that
    // call.
    ASSERT_TRUE(fetcher->result);
    EXPECT_EQ(fetcher->resumedFrame, engine::Time::frameCount());
    EXPECT_EQ(fetcher->result->Text(), "hello");
}

TEST_F(WaitForRequestTest, AStoppedClientStillWakesItsWaiters) {
    fetcher->StartCoroutine(fetcher->Fetch(Get("/slow")));
    Step();
    client->Stop();
    // Stopping must end the wait with a result. A coroutine left suspended would make this run
    // into the ten-second limit.
    ASSERT_TRUE(StepUntil([&] { return fetcher->result.has_value(); }));
    EXPECT_EQ(fetcher->result->error, HttpError::Cancelled);
}

}  // namespace
