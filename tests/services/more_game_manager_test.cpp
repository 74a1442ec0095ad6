/*
 * Drives MoreGameManager over real HTTP against a loopback server and checks what it offers,
 * caches and shows. The fixture points the game data at /main.json, which leads from this game's
 * store ID through a category to the address of /offer.json. A test serves its documents, runs
 * Download until Initialize has finished, then reads the manager's public fields or opens the
 * window. The manager is the same instance in every round of a loop, so what one download left is
 * still there at the next. The last two tests call the parser directly, without a server.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <thread>

#include "engine/core/random.h"
#include "foundation/data/game_data_base.h"
#include "foundation/profile/user_info.h"
#include "foundation/startup/common.h"
#include "foundation/startup/game_manager.h"
#include "foundation/startup/platform_tools_manager.h"
#include "services/more_game_config.h"
#include "services/more_game_container.h"
#include "services/more_game_manager.h"
#include "tests/support/loopback_server.h"
#include "tests/services/services_world.h"

namespace game {
namespace {

using Json = nlohmann::json;

// The smallest picture there is: one transparent pixel.
const std::string kPng("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\0\x01\0\0\0\x01\x08\x06\0\0\0\x1f\x15\xc4\x89\0\0\0\nIDATx\x9c"
                       "c\0\x01\0\0\x05\0\x01\r\n-\xb4\0\0\0\0IEND\xae\x42`\x82",
                       67);

// The maker's server: the list, this game's offer (set by the test), artwork, and the ways a
// request goes wrong.
class MakerServer {
public:
    // The handlers run on the server's threads while the test thread uses the same maps, so each
    // access to bodies_ and downloads_ takes mutex_.
    MakerServer()
        : server_([this](httplib::Server& s) {
              s.Get("/main.json", [this](const httplib::Request&, httplib::Response& r) {
                  r.set_content(Body("/main.json"), "application/json");
              });
              s.Get("/offer.json", [this](const httplib::Request&, httplib::Response& r) {
                  r.set_content(Body("/offer.json"), "application/json");
              });
              // Every path under /art/ gives the same picture, counted by the path as it was
              // requested. Offer writes addresses without an extension, yet the tests look up
              // /art/X_IMG_URL.png, because the manager adds .png to the address it was given.
              s.Get(R"(/art/(.+))", [this](const httplib::Request& q, httplib::Response& r) {
                  std::lock_guard<std::mutex> lock(mutex_);
                  ++downloads_[q.path];
                  r.set_content(kPng, "image/png");
              });
              s.Get("/slow.json", [](const httplib::Request&, httplib::Response& r) {
                  std::this_thread::sleep_for(std::chrono::seconds(2));
                  r.set_content("{}", "application/json");
              });
              s.Get("/huge.json", [](const httplib::Request&, httplib::Response& r) {
                  r.set_content(std::string(MoreGameConfig::kMaxDocumentBytes + 1, ' '), "application/json");
              });
          }) {}

    std::string Url(const std::string& path) const { return server_.Url(path); }
    void Serve(const std::string& path, std::string body) {
        std::lock_guard<std::mutex> lock(mutex_);
        bodies_[path] = std::move(body);
    }
    // Asking for a path that was never requested adds an entry of 0 and returns it, so artwork
    // taken from the cache counts as 0.
    int Downloads(const std::string& path) {
        std::lock_guard<std::mutex> lock(mutex_);
        return downloads_[path];
    }

private:
    std::string Body(const std::string& path) {
        std::lock_guard<std::mutex> lock(mutex_);
        // A path that has not been served yet gives an empty body, not a 404. The copy is made
        // while the lock is held.
        return bodies_[path];
    }

    std::mutex mutex_;
    std::map<std::string, std::string> bodies_;
    std::map<std::string, int> downloads_;
    // Must stay the last member, so that it is built after the mutex and maps its handlers use and
    // destroyed before them.
    platform_test::LoopbackServer server_;
};

engine::Co RunInitialize(bool* done) {
    co_await MoreGameManager::Instance()->Initialize();
    *done = true;
}

class MoreGamesTest : public testing::ServicesWorld {
protected:
    void SetUp() override {
        ServicesWorld::SetUp();
        Common::mainUserInfo = std::make_shared<UserInfo>();
        Common::mainUserInfo->Init();
        Common::mainUserInfo->countryCode = "KR";
        GameDataBase& data = GameDataBase::GetInstance();
        data.moreGameMainURL = server.Url("/main.json");
        // The nested name and value pairs become JSON objects: APPS maps the store ID to zombie,
        // and CATEGORYS maps zombie to the offer's address.
        server.Serve("/main.json", Json{{"APPS", {{data.storeID, "zombie"}}},
                                        {"CATEGORYS", {{"zombie", server.Url("/offer.json")}}}}
                                       .dump());
        GameManager::Instance()->isFirstShowMoreGame = true;  // the show rate takes every offer
    }

    MoreGameManager& manager() { return *MoreGameManager::Instance(); }

    // The default icon address is not on the test server, so a game gets an icon only if the test
    // replaces IMG_URL. Country lists are codes joined by a bar.
    static Json Game(const std::string& package, const std::string& allow = "", const std::string& deny = "") {
        return {{"AOS_PACKAGE", package}, {"iOS_APPID", "100"}, {"IMG_URL", "http://unused/" + package},
                {"AOS_ALLOW_CONTRY_CODE", allow}, {"AOS_DENY_CONTRY_CODE", deny}};
    }
    // The defaults make an offer that is accepted. Each artwork address ends in its own key, and
    // that key becomes the name of the cache file, as in BG_IMG_URL_COL.
    Json Offer(Json games, int rate = 100) {
        Json offer = {{"DENY_APPID", "com.other.app"}, {"RATE", rate}, {"PACKAGE", std::move(games)}};
        for (const char* key : {"BG_IMG_URL_COL", "GOTIT_IMG_URL", "ICONBACK_IMG_URL", "MORE_IMG_URL", "START_IMG_URL",
                                "X_IMG_URL"})
            offer[key] = server.Url(std::string("/art/") + key);
        return offer;
    }
    static Json Games(int n) {
        // A plain Json is null, and with n = 0 nothing would turn it into the empty list that the
        // offer needs.
        Json games = Json::array();
        for (int i = 0; i < n; ++i) games.push_back(Game("com.quorvex.game" + std::to_string(i)));
        return games;
    }

    // Runs the download to its end in real time, as the start-up waits for it.
    void Download() {
        bool done = false;
        listener->StartCoroutine(RunInitialize(&done));
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!done && std::chrono::steady_clock::now() < deadline) {
            Step(1);
            // Step moves the game by a frame, but a request needs real time, which the sleep gives
            // to the server threads.
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        ASSERT_TRUE(done) << "the download never ended";
    }
    std::vector<std::string> Offered() {
        std::vector<std::string> packages;
        for (const MoreGamePackage& game : manager().moreGamePackages) packages.push_back(game.aosPackage);
        return packages;
    }
    static std::filesystem::path CacheFile(const std::string& name) {
        return std::filesystem::path(Common::PatchFileFullPathFromDisk()) / name;
    }

    MakerServer server;
};

// Three other games and this game go into the offer, and only this game must disappear. The three
// cover the icons: game0 has an address that gives no picture, game1 a good one, game2 an empty
// one. None of that may cost a game its place.
TEST_F(MoreGamesTest, TheOfferIsDownloadedWithoutThisGameAndItsArtworkCached) {
    Json games = Games(3);
    games.push_back(Game(PlatformToolsManager::Instance()->GetAppBundleIdentifier()));
    games[1]["IMG_URL"] = server.Url("/art/icon1");
    games[2]["IMG_URL"] = "";
    server.Serve("/offer.json", Offer(games).dump());
    Download();
    EXPECT_EQ(Offered(), (std::vector<std::string>{"com.quorvex.game0", "com.quorvex.game1", "com.quorvex.game2"}));
    EXPECT_EQ(AllErrors(), "") << "a game without an icon address is no error";
    EXPECT_TRUE(manager().isDownloadComplete);
    for (auto* texture : {&manager().mainBGTexture, &manager().gotItTexture, &manager().itemBackBGTexture,
                          &manager().moreBGTexture, &manager().startBGTexture, &manager().closeBGTexture})
        EXPECT_TRUE(*texture);
    EXPECT_TRUE(manager().moreGamePackages[1].itemBGTexture);
    EXPECT_FALSE(manager().moreGamePackages[0].itemBGTexture) << "an icon that does not download stays empty";
    EXPECT_EQ(server.Downloads("/art/BG_IMG_URL_COL.png"), 1);
    std::ifstream cached(CacheFile("BG_IMG_URL_COL"), std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(cached), {}), kPng);
}

TEST_F(MoreGamesTest, CachedArtworkIsUsedWithoutADownload) {
    // The empty name leaves a path that ends in the separator, so its parent is the cache folder
    // itself. It must exist first, because ofstream creates no directories.
    std::filesystem::create_directories(CacheFile("").parent_path());
    std::ofstream(CacheFile("X_IMG_URL"), std::ios::binary) << kPng;
    std::ofstream(CacheFile("MORE_IMG_URL"), std::ios::binary) << "not a picture";
    server.Serve("/offer.json", Offer(Games(1)).dump());
    Download();
    EXPECT_TRUE(manager().closeBGTexture);
    EXPECT_EQ(server.Downloads("/art/X_IMG_URL.png"), 0);
    EXPECT_TRUE(manager().moreBGTexture);
    EXPECT_EQ(server.Downloads("/art/MORE_IMG_URL.png"), 1) << "a damaged cache file is downloaded again";
}

// The rate counts only while isFirstShowMoreGame is false: 0 then gives no games and 99 gives all
// three. With the flag true, even rate 0 gives all three.
TEST_F(MoreGamesTest, TheShowRateGatesTheOfferUntilTheWindowWasShown) {
    struct Case {
        const char* name;
        bool shown;
        int rate;
        bool offered;
    };
    for (const Case& c : {Case{"rate 0, not shown yet", false, 0, false}, Case{"rate 99, not shown yet", false, 99, true},
                          Case{"rate 0, shown in this run", true, 0, true}}) {
        SCOPED_TRACE(c.name);
        GameManager::Instance()->isFirstShowMoreGame = c.shown;
        server.Serve("/offer.json", Offer(Games(3), c.rate).dump());
        // Initialize runs again on the same manager. The third round expects 3 packages and not 6,
        // so a download must replace the earlier list, not add to it.
        Download();
        EXPECT_EQ(manager().moreGamePackages.size(), c.offered ? 3u : 0u);
    }
}

// A game is dropped only when its deny list holds the country and its allow list does not. For KR,
// com.q.allowwins is in both lists and stays, while com.q.denied goes. com.q.otherallow stays
// although it allows only US, so an allow list alone shuts no country out.
TEST_F(MoreGamesTest, CountryListsFilterTheGames) {
    server.Serve("/offer.json", Offer({Game("com.q.allowwins", "KR|JP", "KR"), Game("com.q.denied", "", "KR"),
                                       Game("com.q.otherallow", "US", ""), Game("com.q.otherdeny", "", "|US|")})
                                    .dump());
    // The start-up downloads the offer before it loads the profile: the network country counts.
    for (bool profileLoaded : {true, false}) {
        SCOPED_TRACE(profileLoaded ? "the profile's country" : "no profile yet");
        // The round with a profile has to come first, since the reset is not undone. The second
        // has only Common::userCountryCode to go by.
        if (!profileLoaded) {
            Common::mainUserInfo.reset();
            Common::userCountryCode = "KR";
        }
        Download();
        EXPECT_EQ(Offered(), (std::vector<std::string>{"com.q.allowwins", "com.q.otherallow", "com.q.otherdeny"}));
    }
}

// The good download leaves two packages and the artwork. Each case then breaks another step, from
// fetching the offer to finding its category, and must clear the packages but not the artwork.
TEST_F(MoreGamesTest, AFailedOrRefusedConfigurationOffersNothingAndKeepsTheArtworkItHad) {
    server.Serve("/offer.json", Offer(Games(2)).dump());
    Download();
    ASSERT_TRUE(manager().mainBGTexture);
    manager().requestTimeLimit = std::chrono::milliseconds(300);
    GameDataBase& data = GameDataBase::GetInstance();
    struct Case {
        const char* name;
        std::string category;
        std::string offer;
    };
    const Json denied = [&] {
        Json offer = Offer(Games(2));
        offer["DENY_APPID"] = "com.x.y|" + PlatformToolsManager::Instance()->GetAppBundleIdentifier();
        return offer;
    }();
    for (const Case& c : {Case{"404", server.Url("/nothing.json"), ""}, Case{"slow", server.Url("/slow.json"), ""},
                          Case{"oversized", server.Url("/huge.json"), ""},
                          Case{"malformed JSON", server.Url("/offer.json"), "{\"RATE\": 100, \"PACKAGE\": ["},
                          Case{"RATE as text", server.Url("/offer.json"), R"({"RATE": "100", "PACKAGE": []})"},
                          Case{"this game denied", server.Url("/offer.json"), denied.dump()},
                          Case{"no category", "none", ""}}) {
        SCOPED_TRACE(c.name);
        server.Serve("/main.json", Json{{"APPS", {{data.storeID, "zombie"}}}, {"CATEGORYS", {{"zombie", c.category}}}}.dump());
        server.Serve("/offer.json", c.offer);
        const auto started = std::chrono::steady_clock::now();
        Download();
        EXPECT_TRUE(manager().moreGamePackages.empty());
        EXPECT_TRUE(manager().mainBGTexture) << "the artwork of the last offer stays, from the cache";
        EXPECT_EQ(server.Downloads("/art/BG_IMG_URL_COL.png"), 1);
        // The bound equals the slow handler's sleep, so staying under it means that the request
        // was given up, not waited out.
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(2)) << "the time limit holds";
    }
    server.Serve("/main.json", "[1, 2");
    Download();
    EXPECT_TRUE(manager().moreGamePackages.empty());
}

// An offer of 20 games gives 12 entries, 5 give 5, and 0 still opens a window. Either button must
// lead to the same single answer.
TEST_F(MoreGamesTest, TheWindowShowsUpToTwelveDistinctGamesAndClosesOnce) {
    struct Case {
        int count;
        const char* closedBy;  // the close button, or the start button that goes on into the game
    };
    for (const auto& [count, closedBy] : {Case{20, "CloseButton"}, Case{5, "Start"}, Case{0, "CloseButton"}}) {
        SCOPED_TRACE(count);
        server.Serve("/offer.json", Offer(Games(count)).dump());
        Download();
        engine::GameObject* centre = &engine::GameObject::Find("UI Root")->transform().Find("CenterAnchor")->gameObject();
        ASSERT_TRUE(manager().OpenMoreGames(centre, listenerObject, "OnCloseMoreGame"));
        engine::GameObject* window = manager().OpenMoreGamesWindow();
        ASSERT_NE(window, nullptr);
        std::set<std::string> shown;
        size_t entries = 0;
        for (MoreGameItemContainer* entry : window->GetComponentsInChildren<MoreGameItemContainer>(true)) {
            shown.insert(entry->aosPackage);
            ++entries;
        }
        EXPECT_EQ(entries, static_cast<size_t>(std::min(count, 12)));
        EXPECT_EQ(shown.size(), entries) << "no game twice";
        listener->answers.clear();
        // Cleared here so that the check after the click proves that closing the window sets it.
        GameManager::Instance()->isFirstShowMoreGame = false;
        StepFor(0.5f);  // the window has grown to its size
        ASSERT_TRUE(Click("UI Root/CenterAnchor/MoreGameContainer(Clone)/" + std::string(closedBy))) << closedBy;
        Step(1);
        EXPECT_EQ(listener->answers, std::vector<std::string>{"OnCloseMoreGame"});
        EXPECT_TRUE(GameManager::Instance()->isFirstShowMoreGame);
        EXPECT_EQ(manager().OpenMoreGamesWindow(), nullptr);
        GameManager::Instance()->isFirstShowMoreGame = true;
    }
}

// A bad package does not fail the document: it goes to leftOut and the rest is kept. Here an ID
// with slashes, an iOS ID that is no number and an ID without a dot are dropped.
TEST(MoreGameConfigTest, StoreIdsAndCacheNamesFromTheServerAreChecked) {
    const Json offer = {{"RATE", 100},
                        {"PACKAGE",
                         {{{"AOS_PACKAGE", "com.quorvex.good"}, {"iOS_APPID", "12345"}},
                          {{"AOS_PACKAGE", "../../etc"}, {"iOS_APPID", "1"}},
                          {{"AOS_PACKAGE", "com.quorvex.bad"}, {"iOS_APPID", "1; rm"}},
                          {{"AOS_PACKAGE", "noDots"}}}}};
    platform::Result<MoreGameOffer> parsed = MoreGameConfig::ParseOffer(offer.dump());
    ASSERT_TRUE(parsed) << parsed.error;
    ASSERT_EQ(parsed.value->packages.size(), 1u);
    EXPECT_EQ(parsed.value->packages[0].aosPackage, "com.quorvex.good");
    EXPECT_EQ(parsed.value->leftOut.size(), 3u);

    struct Name {
        const char* address;
        const char* cacheName;
    };
    // The name is the part after the last slash, or the whole text without one. It becomes part of
    // a path, so two dots, a percent sign, a blank or nothing at all give an empty name.
    for (const Name& n : {Name{"http://h/art/bg_main-2", "bg_main-2"}, Name{"http://h/art/..", ""}, Name{"http://h/art/", ""},
                          Name{"http://h/a%2F..%2Fb", ""}, Name{"http://h/a b", ""}, Name{"plain", "plain"}})
        EXPECT_EQ(MoreGameConfig::CacheFileName(n.address), n.cacheName) << n.address;
}

// Three outcomes are kept apart: an address, success with an empty text when this game has no
// offer, and failure when the document is malformed. An unknown category or a value that is no
// address gives the empty text; a number as category or an array as APPS fails.
TEST(MoreGameConfigTest, TheListNamesTheOfferOfThisGameOrNone) {
    struct Case {
        const char* document;
        bool ok;
        const char* address;
    };
    for (const Case& c : {Case{R"({"APPS": {"me": "cat"}, "CATEGORYS": {"cat": "http://o"}})", true, "http://o"},
                          Case{R"({"APPS": {"me": "none"}, "CATEGORYS": {"cat": "http://o"}})", true, ""},
                          Case{R"({"APPS": {"me": "cat"}, "CATEGORYS": {"cat": "none_yet"}})", true, ""},
                          Case{R"({"APPS": {}, "CATEGORYS": {}})", true, ""},
                          Case{R"({"APPS": {"me": 3}, "CATEGORYS": {}})", false, ""},
                          Case{R"({"APPS": []})", false, ""}, Case{"", false, ""}, Case{"null", false, ""}}) {
        platform::Result<std::string> found = MoreGameConfig::OfferAddress(c.document, "me");
        EXPECT_EQ(static_cast<bool>(found), c.ok) << c.document;
        if (found) {
            EXPECT_EQ(*found.value, c.address) << c.document;
        }
    }
}

}  // namespace
}  // namespace game
