/*
 * Runs the HTTP client against a real server on the loopback interface and checks its results,
 * limits, redirect rules and cancellation. Transfers run in the background, but a request becomes
 * Done, and its callback runs, when the main thread works through MainThreadQueue. Most tests
 * therefore go through Await, which runs frames until the request is done; a few run the queue by
 * hand to pin down the exact frame. The redirect rules are also tested directly, as a table of
 * address pairs.
 */
#include "platform/http_client.h"

#include "tests/support/loopback_server.h"
#include "test_support.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

using namespace std::chrono_literals;
using platform::HttpClient;
using platform::HttpError;
using platform::HttpOptions;
using platform::HttpRequest;
using platform::HttpResult;

// The routes the client is tried against.
void TestRoutes(httplib::Server& server) {
    server.Get("/hello", [](const httplib::Request&, httplib::Response& res) { res.set_content("hello", "text/plain"); });
    server.Get("/bytes", [](const httplib::Request&, httplib::Response& res) {
        // The explicit length of 7 keeps the two zero bytes, at which a plain C string would end.
        res.set_content(std::string("\x89PNG\0\0\xff", 7), "image/png");
    });
    server.Get("/slow", [](const httplib::Request&, httplib::Response& res) {
        // Longer than the bounds the tests measure (1200 ms for the time limit, 1000 ms for Stop),
        // so a client that waited for this reply would fail them.
        std::this_thread::sleep_for(1500ms);
        res.set_content("late", "text/plain");
    });
    server.Get("/big", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(std::string(64 * 1024, 'x'), "text/plain");
    });
    // Same size as /big, but sent in chunks and so without a length header: 16 chunks of 4096
    // bytes make 64 KiB, after which the offset check ends the stream.
    server.Get("/big-chunked", [](const httplib::Request&, httplib::Response& res) {
        res.set_chunked_content_provider("text/plain", [](std::size_t offset, httplib::DataSink& sink) {
            if (offset >= 64 * 1024) {
                sink.done();
                return true;
            }
            std::string chunk(4096, 'y');
            return sink.write(chunk.data(), chunk.size());
        });
    });
    server.Get("/to-file", [](const httplib::Request&, httplib::Response& res) {
        res.set_redirect("file:///etc/passwd");
    });
    server.Get("/to-hello", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/hello"); });
    // A form sent on to the same server under another host name: the same machine, but not the
    // host the form was meant for.
    server.Post("/claim-elsewhere", [](const httplib::Request& req, httplib::Response& res) {
        // Status 307 asks for the same method and body to be sent again, so following it would
        // hand the form to the new address.
        res.status = 307;
        res.set_header("Location", "http://localhost:" + std::to_string(req.local_port) + "/claim");
    });
    server.Post("/claim-moved", [](const httplib::Request&, httplib::Response& res) {
        res.status = 307;
        res.set_header("Location", "/claim");
    });
    // Echoes what arrived as type|idx|gameid|raw body, so a test sees both the decoded fields and
    // their encoding. An absent field leaves an empty place between the bars.
    server.Post("/claim", [](const httplib::Request& req, httplib::Response& res) {
        res.set_content(req.get_header_value("Content-Type") + "|" + req.get_param_value("idx") + "|" +
                            req.get_param_value("gameid") + "|" + req.body,
                        "text/plain");
    });
}

// A port on 127.0.0.1 that nothing listens on.
int ClosedPort() {
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    // The port stays zero, which lets the system choose a free one. getsockname then tells which
    // it was, and closing the socket leaves that port without a listener.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    close(fd);
    return ntohs(address.sin_port);
}

class HttpClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Keeps a proxy set in the environment from taking over the loopback requests. Both
        // spellings are set because programs differ in which one they read.
        setenv("no_proxy", "127.0.0.1", 1);
        setenv("NO_PROXY", "127.0.0.1", 1);
        // Drops work left in the shared queue, so that a result from an earlier test cannot run in
        // this one.
        engine::MainThreadQueue::Clear();
    }

    // A copy: the handle may be a temporary of the caller's expression.
    HttpResult Await(const std::shared_ptr<const HttpRequest>& request) {
        // Running frames is what lets the request finish: waiting without them would never see
        // Done() become true.
        EXPECT_TRUE(platform_test::RunFramesUntil([&] { return request->Done(); })) << request->Url() << " never finished";
        return request->Result();
    }

    // Order matters: the client is built last and so destroyed first, while the server and the
    // reachability it refers to still exist.
    platform::Reachability network;
    platform_test::LoopbackServer server{TestRoutes};
    HttpClient client{network};
};

TEST_F(HttpClientTest, GetDeliversTextAndBytesOnTheMainThread) {
    std::thread::id callbackThread;
    std::string callbackText;
    auto request = client.Get(server.Url("/hello"), [&](const HttpResult& result) {
        callbackThread = std::this_thread::get_id();
        callbackText = result.Text();
    });
    HttpResult result = Await(request);
    // The callback has already run by the time Await returns, so its captured values can be
    // checked without more waiting.
    EXPECT_TRUE(result.Succeeded()) << result.errorText;
    EXPECT_EQ(result.status, 200);
    EXPECT_EQ(result.Text(), "hello");
    EXPECT_EQ(callbackText, "hello");
    EXPECT_EQ(callbackThread, std::this_thread::get_id());

    HttpResult bytes = Await(client.Get(server.Url("/bytes")));
    EXPECT_EQ(bytes.body, (platform::Bytes{0x89, 'P', 'N', 'G', 0, 0, 0xff}));
}

TEST_F(HttpClientTest, ResultArrivesOnlyWhenTheQueueRuns) {
    auto request = client.Get(server.Url("/hello"));
    // The main thread sleeps without running the queue, so a result that showed up now would have
    // come straight from the transfer thread.
    std::this_thread::sleep_for(300ms);  // long enough for the transfer itself
    EXPECT_FALSE(request->Done()) << "a result must wait for the next frame's queue";
    engine::MainThreadQueue::RunPending();
    EXPECT_TRUE(request->Done());
}

TEST_F(HttpClientTest, NotFoundIsAnHttpStatusFailure) {
    HttpResult result = Await(client.Get(server.Url("/missing")));
    // The server did answer, so the status is kept, yet anything reading Succeeded() sees a
    // failure.
    EXPECT_EQ(result.error, HttpError::HttpStatus);
    EXPECT_EQ(result.status, 404);
    EXPECT_FALSE(result.Succeeded());
}

TEST_F(HttpClientTest, SlowReplyHitsTheTimeLimit) {
    auto started = std::chrono::steady_clock::now();
    HttpResult result = Await(client.Get(server.Url("/slow"), {}, HttpOptions{.timeLimit = 200ms}));
    EXPECT_EQ(result.error, HttpError::Timeout) << result.errorText;
    // The bound lies between the 200 ms limit and the 1500 ms reply, with room for a slow machine
    // on one side and proof of an early end on the other.
    EXPECT_LT(std::chrono::steady_clock::now() - started, 1200ms) << "the limit did not cut the request short";
    EXPECT_TRUE(result.body.empty());
}

TEST_F(HttpClientTest, ClosedPortCannotConnect) {
    HttpResult result = Await(client.Get("http://127.0.0.1:" + std::to_string(ClosedPort()) + "/hello"));
    EXPECT_EQ(result.error, HttpError::CannotConnect) << result.errorText;
}

TEST_F(HttpClientTest, OversizedBodyIsRefusedWithAndWithoutALengthHeader) {
    // The first path announces 65,536 bytes up front. The second announces nothing, so the limit
    // can be noticed only while receiving: the third chunk brings the total to 12,288, past
    // 10,000.
    for (const char* path : {"/big", "/big-chunked"}) {
        SCOPED_TRACE(path);
        HttpResult result = Await(client.Get(server.Url(path), {}, HttpOptions{.maxBodyBytes = 10'000}));
        EXPECT_EQ(result.error, HttpError::TooLarge) << result.errorText;
        EXPECT_TRUE(result.body.empty()) << "no partial body is handed on";
    }
    // The limit is inclusive: a body of exactly the allowed size is delivered.
    HttpResult fits = Await(client.Get(server.Url("/big"), {}, HttpOptions{.maxBodyBytes = 64 * 1024}));
    EXPECT_TRUE(fits.Succeeded()) << fits.errorText;
    EXPECT_EQ(fits.body.size(), 64u * 1024);
}

TEST_F(HttpClientTest, PostSendsUrlEncodedFormFields) {
    HttpResult result =
        Await(client.PostForm(server.Url("/claim"), {{"idx", "AB12-&=+ é"}, {"gameid", "7"}}));
    ASSERT_TRUE(result.Succeeded()) << result.errorText;
    // In the raw body the space became a plus sign, while &, = and + were escaped; unescaped they
    // would split the field or turn into a space. The é is sent as its two UTF-8 bytes.
    EXPECT_EQ(result.Text(), "application/x-www-form-urlencoded|AB12-&=+ \xc3\xa9|7|idx=AB12-%26%3D%2B+%C3%A9&gameid=7");
}

TEST_F(HttpClientTest, OnlyWebAddressesAreFetchedAlsoThroughRedirects) {
    EXPECT_EQ(Await(client.Get("file:///etc/passwd")).error, HttpError::BadAddress);
    EXPECT_EQ(Await(client.Get("ftp://127.0.0.1/x")).error, HttpError::BadAddress);
    // The first address is acceptable here, so the check has to be repeated for the target of the
    // redirect.
    HttpResult redirected = Await(client.Get(server.Url("/to-file")));
    EXPECT_FALSE(redirected.Succeeded());
    EXPECT_EQ(redirected.Text().find("root:"), std::string::npos);
    EXPECT_EQ(Await(client.Get(server.Url("/to-hello"))).Text(), "hello");
}

TEST_F(HttpClientTest, AFormIsSentAgainOnlyToTheSameHost) {
    HttpResult moved = Await(client.PostForm(server.Url("/claim-moved"), {{"idx", "7"}}));
    ASSERT_TRUE(moved.Succeeded()) << moved.errorText;
    // The form arrived whole at the second address. The empty third part is gameid, which was not
    // sent.
    EXPECT_EQ(moved.Text(), "application/x-www-form-urlencoded|7||idx=7");
    // The target is the same server, reached as localhost and not 127.0.0.1. Host names are
    // compared as written, not by where they lead, and the result keeps the 307 that was not
    // followed.
    HttpResult elsewhere = Await(client.PostForm(server.Url("/claim-elsewhere"), {{"idx", "7"}}));
    EXPECT_EQ(elsewhere.error, HttpError::HttpStatus);
    EXPECT_EQ(elsewhere.status, 307);
    EXPECT_NE(elsewhere.errorText.find("another host"), std::string::npos) << elsewhere.errorText;
}

TEST(HttpRedirects, AreRefusedDownToPlainHttpAndForAFormToAnotherHost) {
    // Each row is one hop. A form may not leave its host, and another port counts as another host;
    // a request without a body may change hosts, but no request may step down from https to http.
    const struct {
        const char* from;
        const char* to;
        bool resendsBody;
        const char* refusal;  // a part of the reason; empty: followed
    } cases[] = {
        {"https://a.example/x", "http://a.example/x", false, "down to plain http"},
        {"https://a.example/x", "https://b.example/y", false, ""},
        {"http://a.example/x", "https://a.example/x", false, ""},
        {"http://a.example/x", "ftp://a.example/x", false, "only http and https"},
        {"http://a.example/x", "file:///etc/passwd", false, "only http and https"},
        {"https://a.example/form", "https://a.example/other", true, ""},
        {"https://a.example/form", "https://b.example/form", true, "another host"},
        {"https://a.example/form", "https://a.example:8443/form", true, "another host"},
        {"https://a.example/form", "https://b.example/form", false, ""},
    };
    for (const auto& c : cases) {
        const std::string refusal = HttpClient::RedirectRefusal(c.from, c.to, c.resendsBody);
        if (*c.refusal == '\0')
            EXPECT_EQ(refusal, "") << c.from << " -> " << c.to;
        else
            EXPECT_NE(refusal.find(c.refusal), std::string::npos) << c.from << " -> " << c.to << ": " << refusal;
    }
}

TEST_F(HttpClientTest, ARequestNeedsATimeLimit) {
    // Zero is not a way to ask for unlimited time: it is refused like a negative limit.
    for (auto limit : {0ms, -1ms}) {
        HttpResult result = Await(client.Get(server.Url("/hello"), {}, HttpOptions{.timeLimit = limit}));
        EXPECT_EQ(result.error, HttpError::Failed);
        EXPECT_NE(result.errorText.find("time limit"), std::string::npos) << result.errorText;
    }
}

TEST_F(HttpClientTest, OfflineFailsWithoutTouchingTheNetworkOnTheNextFrame) {
    network.SetReachable(false);
    auto request = client.Get(server.Url("/hello"));
    // Even a failure known at once is held for the queue, so callers never get an answer inside
    // the call that made the request.
    EXPECT_FALSE(request->Done());
    engine::MainThreadQueue::RunPending();
    ASSERT_TRUE(request->Done());
    EXPECT_EQ(request->Result().error, HttpError::Offline);
}

TEST_F(HttpClientTest, AHostOfTheReservedInvalidDomainFailsOnTheNextFrameWithoutTheResolver) {
    // Upper case, a trailing dot and the bare domain all have to be recognized as the reserved
    // name.
    for (const char* url : {"https://quorvex.invalid/moregames/main.json", "http://A.B.INVALID./x", "http://invalid/"}) {
        auto request = client.Get(url);
        // The queue runs once, with no waiting, so a request that had gone to the resolver would
        // normally not be done yet.
        engine::MainThreadQueue::RunPending();
        ASSERT_TRUE(request->Done()) << url;
        EXPECT_EQ(request->Result().error, HttpError::CannotConnect) << url;
    }
    EXPECT_TRUE(Await(client.Get(server.Url("/hello"))).Succeeded()) << "other hosts are fetched";
}

TEST_F(HttpClientTest, StopCancelsRunningRequests) {
    auto request = client.Get(server.Url("/slow"), {}, HttpOptions{.timeLimit = 5s});
    // Gives the transfer time to reach the server, so that Stop interrupts a running request and
    // not one still waiting to start.
    std::this_thread::sleep_for(100ms);
    auto started = std::chrono::steady_clock::now();
    client.Stop();
    EXPECT_LT(std::chrono::steady_clock::now() - started, 1000ms);
    engine::MainThreadQueue::RunPending();
    ASSERT_TRUE(request->Done());
    EXPECT_EQ(request->Result().error, HttpError::Cancelled);
    // Stopping is final for this client: a later request is answered as cancelled, though the
    // server is still there.
    auto late = client.Get(server.Url("/hello"));
    EXPECT_EQ(Await(late).error, HttpError::Cancelled);
}

TEST_F(HttpClientTest, ManyRequestsRunSideBySide) {
    auto slow = client.Get(server.Url("/slow"));
    std::vector<std::shared_ptr<const HttpRequest>> quick;
    for (int i = 0; i < 8; ++i) quick.push_back(client.Get(server.Url("/hello")));
    for (auto& request : quick) EXPECT_EQ(Await(request).Text(), "hello");
    // Holds while the eight quick requests finish within the 1.5 seconds of the slow one; handled
    // one after another, the slow one would have been done first.
    EXPECT_FALSE(slow->Done()) << "the quick requests waited behind the slow one";
    Await(slow);
}

}  // namespace
