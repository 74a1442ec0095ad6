// The interfaces through which foundation, the battle and the lobby reach the later layers: a
// port answers with its default until the program installs its own, and each default answers at
// once as its plain success path does.
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "foundation/ports/ad_consent.h"
#include "foundation/ports/cloud_storage.h"
#include "foundation/ports/more_games.h"
#include "foundation/ports/rewarded_videos.h"
#include "foundation/ports/sign_in.h"
#include "foundation/ports/versus_room.h"
#include "tests/support/world_fixture.h"

namespace game::testing {
namespace {

// Receives answers sent by method name. The sign-in and cloud save tests share its one counter, so
// the expected totals add up.
class Listener : public engine::Behaviour {
public:
    int answers = 0;
    void OnAnswer() { ++answers; }
    static void Describe(engine::TypeInfo<Listener>& t) { t.Method("OnAnswer", &Listener::OnAnswer); }
};

class PortsTest : public engine::testing::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        engine::RegisterComponent<Listener>("Listener");
    }
    void TearDown() override {
        // An installed port outlasts the test body. Going back to the default keeps a test's local
        // object from being used by the next test after it has been destroyed.
        Port<VersusRoom>::Install(nullptr);
        WorldTest::TearDown();
    }
};

TEST_F(PortsTest, APortAnswersWithItsDefaultUntilOneIsInstalledAndNullMakesTheDefaultAnew) {
    // The change is made through the returned reference, so the next Get() sees it only if it
    // returns the same default object. One flag set gives a count of 1.
    Port<VersusRoom>::Get().isRivalLoadingComplete[1] = true;
    EXPECT_EQ(Port<VersusRoom>::Get().LoadedRivalCount(), 1) << "the default keeps its state while in use";

    VersusRoom fixture;
    fixture.isRivalLoadingComplete = {true, true, false};
    // Installing by reference leaves ownership with the test, so the port must be given something
    // else before the fixture goes out of scope.
    Port<VersusRoom>::Install(fixture);
    EXPECT_EQ(&Port<VersusRoom>::Get(), &fixture);
    EXPECT_EQ(Port<VersusRoom>::Get().LoadedRivalCount(), 2);

    auto owned = std::make_unique<VersusRoom>();
    // The raw pointer is taken before the move, because `owned` is empty afterwards and the
    // address is needed for the comparison.
    VersusRoom* kept = owned.get();
    Port<VersusRoom>::Install(std::move(owned));
    EXPECT_EQ(&Port<VersusRoom>::Get(), kept);

    Port<VersusRoom>::Install(nullptr);
    // Had the first default been kept, the flag set at the top would still make this 1.
    EXPECT_EQ(Port<VersusRoom>::Get().LoadedRivalCount(), 0) << "a new default, not the one before";
}

TEST_F(PortsTest, TheDefaultsAnswerAtOnceAsTheirPlainSuccessPathDoes) {
    RewardedVideos videos;
    // The optional starts empty, which separates "no answer yet" from every possible result. No
    // step follows the call, so the answer must arrive before it returns.
    std::optional<AdsResult> answer;
    bool closed = false;
    videos.ShowRewardBasedVideo([&](AdsResult result, std::string) { answer = result; }, [&] { closed = true; });
    EXPECT_EQ(answer, AdsResult::Rewarded);
    EXPECT_FALSE(closed);

    bool agreed = false;
    AdConsent().OnCheck([&](bool yes) { agreed = yes; });
    EXPECT_TRUE(agreed);

    engine::GameObject* loading = engine::GameObject::Create("Loading");
    Listener* listener = engine::GameObject::Create("Lobby")->AddComponent<Listener>();
    SignIn signIn;
    EXPECT_TRUE(signIn.IsSignedIn());
    // The default hides the loading object and sends the answer during the call. This makes the
    // first answer and the cloud save the second.
    signIn.LoginCheck(loading, &listener->gameObject(), "OnAnswer", true);
    EXPECT_FALSE(loading->activeSelf());
    CloudStorage().CloudSave(&listener->gameObject(), "OnAnswer", false);
    EXPECT_EQ(listener->answers, 2);

    MoreGames moreGames;
    EXPECT_FALSE(moreGames.HasMoreGames());
    EXPECT_FALSE(moreGames.OpenMoreGames(nullptr, &listener->gameObject(), "OnAnswer"));
    EXPECT_EQ(moreGames.OpenMoreGamesWindow(), nullptr);
    EXPECT_EQ(listener->answers, 2) << "no window opened, so nothing closed";
    EXPECT_TRUE(errors().empty()) << AllErrors();
}

}  // namespace
}  // namespace game::testing
