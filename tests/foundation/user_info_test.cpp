/*
 * Checks the player's profile: how it is created, loaded, repaired, changed by purchases and
 * saved, and how it survives a damaged store. A test loads game data, starts a profile as the
 * local one, changes it, and then compares the object in memory with a second copy read back from
 * the store, which tells a change that was saved from one that was not. Starting a profile again
 * stands for the next run of the game. Game data has to be loaded before the profile starts,
 * because loading fits the profile to the tables.
 */
#include <filesystem>
#include <fstream>
#include <limits>

#include <sys/stat.h>

#include <gtest/gtest.h>

#include "foundation/profile/security_player_prefs.h"
#include "foundation/profile/serializer.h"
#include "foundation/profile/user_info.h"
#include "foundation/startup/common.h"
#include "platform/crypto/base64.h"
#include "tests/foundation/recording_services.h"
#include "tests/foundation/game_world_test.h"

namespace game {
namespace {

class UserInfoTest : public testing::GameWorldTest {
protected:
    // A new profile made the local one and loaded, as the start-up does.
    UserInfo& StartProfile() {
        // The pointer is set before loading because SaveData stores the profile held here, and
        // loading can save. Replacing it lets go of the profile from an earlier call, so a
        // reference from one call must not be used after the next.
        Common::mainUserInfo = std::make_shared<UserInfo>();
        Common::mainUserInfo->LoadData();
        return *Common::mainUserInfo;
    }
    // Reads, decrypts and deserializes the stored entry anew each time, so it shows the last save
    // and not what is in memory.
    std::unique_ptr<UserInfo> Stored() {
        return Serializer::Deserialize<UserInfo>(SecurityPlayerPrefs::GetString(UserInfo::kStoreKey, ""));
    }
    void TearDown() override {
        // Done after every test, including those that did not record, and before the base class
        // takes the world down.
        testing::RecordingServices::Uninstall();
        testing::GameWorldTest::TearDown();
    }
    // Purchases go to analytics through its interface; this records what is reported.
    std::shared_ptr<testing::RecordingServices::Log> RecordServices() { return testing::RecordingServices::Install(); }
    std::vector<std::filesystem::path> KeptProfiles() {
        std::vector<std::filesystem::path> kept;
        // The prefix matches copies taken from the store and from its backup alike, since both
        // names begin with it.
        for (const auto& entry : std::filesystem::directory_iterator(temporaryPlatform().root()))
            if (entry.path().filename().string().starts_with("unreadable-profile-")) kept.push_back(entry.path());
        return kept;
    }
};

TEST_F(UserInfoTest, AFirstStartMakesANewPlayerAndStoresIt) {
    nlohmann::json document = testing::MinimalGameData();
    // The list names cards 2 and 0, so exactly these two are owned at the start. The counts below
    // make sure that nothing else was granted.
    document["init"]["startSurvivorIndex"] = "2,0";
    LoadGameData(WithStages(document, 3));
    UserInfo& p = StartProfile();
    EXPECT_EQ(p.gold, 0);
    EXPECT_EQ(p.cash, 0);
    EXPECT_EQ(p.weapon[1], 1);  // startWeaponIndex_1
    EXPECT_EQ(p.weapon[0], 1);  // startWeaponIndex_2
    EXPECT_EQ(std::count(p.weapon.begin(), p.weapon.end(), 1), 2);
    EXPECT_EQ(p.currentWeapons, (std::vector<int>{1, 0}));
    EXPECT_EQ(p.survivors[0], 1);
    EXPECT_EQ(p.survivors[2], 1);
    EXPECT_EQ(std::count(p.survivors.begin(), p.survivors.end(), 1), 2);
    // One entry for each of the three stages. MedalType::Size is the value of a stage that has no
    // medal yet.
    EXPECT_EQ(p.currentMedalTypes, std::vector<MedalType>(3, MedalType::Size));
    EXPECT_EQ(p.currentHP, 100);
    EXPECT_EQ(p.currentTNTCount, 3);
    // -1 marks an empty slot, since 0 is a valid card index.
    EXPECT_EQ(p.currentSurvivors, std::vector<int>(6, -1));
    EXPECT_EQ(p.buyCurrentHPIndex, std::vector<int>(10, -1));
    EXPECT_EQ(p.countryCode, "UN");
    // A UUID in its usual text form has 36 characters: 32 hex digits and 4 hyphens.
    EXPECT_EQ(p.userUUID.size(), 36u);
    EXPECT_EQ(p.isGetStageBonusReward, std::vector<bool>(3, false));
    std::unique_ptr<UserInfo> stored = Stored();
    ASSERT_NE(stored, nullptr);
    // Comparing the serialized fields covers the whole stored profile, so a field that is lost on
    // the way to the store or back shows up here.
    EXPECT_EQ(stored->ToSerialFields(), p.ToSerialFields());
    EXPECT_TRUE(errors().empty()) << AllErrors();
}

TEST_F(UserInfoTest, EmptyPiecesOfTheStartCardListAreSkipped) {
    nlohmann::json document = testing::MinimalGameData();
    document["init"]["startSurvivorIndex"] = "1,,2,";
    LoadGameData(document);
    UserInfo& p = StartProfile();
    EXPECT_EQ(p.survivors[1], 1);
    EXPECT_EQ(p.survivors[2], 1);
    // An empty piece read as the number 0 would grant card 0, so this is the check that shows it
    // was skipped.
    EXPECT_EQ(p.survivors[0], 0);
}

TEST_F(UserInfoTest, AProfileOfAnOlderBuildGrowsToTheStagesOfThisOne) {
    LoadGameData(WithStages(testing::MinimalGameData(), 40));
    UserInfo& first = StartProfile();
    // The last of the 40 stages is marked, so the checks after growing show that old entries keep
    // their index and new ones are added behind them.
    first.currentMedalTypes[39] = MedalType::Mark_GoldSkull;
    first.isGetStageBonusReward[39] = true;
    first.SaveData();

    LoadGameData(WithStages(testing::MinimalGameData(), 45));
    UserInfo& p = StartProfile();
    ASSERT_EQ(p.currentMedalTypes.size(), 45u);
    EXPECT_EQ(p.currentMedalTypes[39], MedalType::Mark_GoldSkull);
    for (int i = 40; i < 45; ++i) EXPECT_EQ(p.currentMedalTypes[i], MedalType::Size) << i;
    ASSERT_EQ(p.isGetStageBonusReward.size(), 45u);
    EXPECT_TRUE(p.isGetStageBonusReward[39]);
    for (int i = 40; i < 45; ++i) EXPECT_FALSE(p.isGetStageBonusReward[i]) << i;
    EXPECT_EQ(Stored()->currentMedalTypes.size(), 45u);  // the medals were saved at once
}

// A slot naming weapon 12 to 19 lies within the profile's 20 slots but not within a weapon table
// of 12 rows, and used to make the battle's set-up throw.
TEST_F(UserInfoTest, StoredIndexesThatNameNoTableRowAreRepairedAndStored) {
    UserInfo& first = StartProfile();
    first.currentWeapons = {12, 0};  // the minimal table has weapons 0 and 1
    // Cards 3 and 449 have no row and become -1, while the slots that already held -1 stay empty.
    // The valid cards 2 and 1 keep their places; the list is not closed up.
    first.currentSurvivors = {2, 3, -1, 449, 1, -1};  // and cards 0 to 2
    first.SaveData();
    UserInfo& p = StartProfile();
    EXPECT_EQ(p.currentWeapons, (std::vector<int>{1, 0}));  // slot 0's start weapon
    EXPECT_EQ(p.currentSurvivors, (std::vector<int>{2, -1, -1, -1, 1, -1}));
    // The repair is written back at once, so the next start finds a valid profile.
    EXPECT_EQ(Stored()->currentWeapons, (std::vector<int>{1, 0}));
    EXPECT_EQ(Stored()->currentSurvivors, p.currentSurvivors);

    p.currentWeapons = {0, 19};
    p.SaveData();
    // Each slot falls back to its own start weapon, even if that puts weapon 0 in both slots. Slot
    // 0 was valid and is left alone.
    EXPECT_EQ(StartProfile().currentWeapons, (std::vector<int>{0, 0}));  // slot 1's start weapon
}

TEST_F(UserInfoTest, AStoredStageIndexIsBoundedByTheStagesAndEveryStageClearedIsKept) {
    LoadGameData(WithStages(testing::MinimalGameData(), 40));
    const struct {
        int stored;
        int loaded;
    } cases[] = {{40, 40},  // every stage cleared: the one past the last
                 {39, 39},
                 {41, 40},
                 {-3, 0}};
    // With 40 stages the valid indexes are 0 to 39, and 40 means that all are cleared. A stored 41
    // is brought down to 40 and -3 up to 0. Bounding at 39 would take the last clear away from the
    // player.
    for (const auto& c : cases) {
        UserInfo& first = StartProfile();
        first.currentStageIndex = c.stored;
        first.SaveData();
        EXPECT_EQ(StartProfile().currentStageIndex, c.loaded) << c.stored;
    }
}

// A battle started directly sets the stage index to 80 for its play; its saves used to store that
// over the player's progress (a stored 7 came back as 50).
TEST_F(UserInfoTest, ADirectStartNeverChangesTheStoredProgress) {
    LoadGameData(WithStages(testing::MinimalGameData(), 10));
    StartProfile().currentStageIndex = 7;
    Common::mainUserInfo->SaveData();
    UserInfo& p = StartProfile();
    // From here the index in play and the one to be saved are separate: the profile shows 80, and
    // each save writes the 7 it had before.
    p.SetDirectStartStageIndex(80);
    EXPECT_EQ(p.currentStageIndex, 80);
    // Changing the gold saves the whole profile, which shows that the other fields are stored as
    // they are while only the stage index is held back.
    p.SetUserGold(500, "Test");
    EXPECT_EQ(Stored()->currentStageIndex, 7);
    EXPECT_EQ(Stored()->gold, 500);
    p.currentStageIndex = 81;  // whatever the session does with it
    // A second direct start must not take the 81 now in play for the player's progress; the 7
    // remembered by the first call has to survive.
    p.SetDirectStartStageIndex(80);
    p.SaveData();
    EXPECT_EQ(Stored()->currentStageIndex, 7);
    EXPECT_EQ(StartProfile().currentStageIndex, 7);
}

TEST_F(UserInfoTest, AStoredProfileWithoutAnIdGetsOne) {
    // The empty id is saved first, so the new one can only come from loading.
    StartProfile().userUUID = "";
    Common::mainUserInfo->SaveData();
    EXPECT_EQ(StartProfile().userUUID.size(), 36u);
}

// An unreadable entry used to stop every later start; now it is kept aside and reported.
TEST_F(UserInfoTest, AnUnreadableStoredProfileIsKeptAsideAndReplaced) {
    // The name under which the entry lies in the plain preferences. It lets the test read and
    // write the stored text beneath the encryption.
    const std::string name = SecurityPlayerPrefs::StoredName(UserInfo::kStoreKey);
    const struct {
        const char* what;
        std::function<void()> store;
    } cases[] = {
        {"text that is not Base64", [] { SecurityPlayerPrefs::SetString(UserInfo::kStoreKey, "{not base64}"); }},
        {"Base64 of no serialized record", [] { SecurityPlayerPrefs::SetString(UserInfo::kStoreKey, "AAECAwQF"); }},
        {"a record cut short",
         [] {
             // A real record cut in half begins correctly and ends too early, so it fails later in
             // the reading than text that was never a record.
             platform::Bytes bytes = Serializer::ObjectToByteArraySerialize(UserInfo());
             bytes.resize(bytes.size() / 2);
             SecurityPlayerPrefs::SetString(UserInfo::kStoreKey, platform::Base64Encode(bytes));
         }},
        {"an entry that does not decrypt", [name] { platform::Current().Preferences().SetString(name, "Zm9vYmFy"); }},
    };
    for (const auto& c : cases) {
        // Copies from the case before are removed, so the count of one below belongs to this case
        // alone.
        for (const auto& old : KeptProfiles()) std::filesystem::remove(old);
        const size_t errorsBefore = errors().size();
        c.store();
        // Taken before the start, because loading replaces the entry with the new profile.
        const std::string entry = platform::Current().Preferences().GetString(name, "");
        UserInfo* p = nullptr;
        // A pointer is used because a reference declared inside the macro's block would end with
        // it.
        ASSERT_NO_THROW(p = &StartProfile()) << c.what;
        EXPECT_EQ(p->currentHP, 100) << c.what;
        ASSERT_NE(Stored(), nullptr) << c.what;  // the new profile took the entry's place
        std::vector<std::filesystem::path> kept = KeptProfiles();
        ASSERT_EQ(kept.size(), 1u) << c.what;
        std::ifstream file(kept[0], std::ios::binary);
        // The copy holds the entry exactly as it was stored, still encrypted, so nothing is lost
        // by trying to read it first.
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(file), {}), entry) << c.what;
        ASSERT_GT(errors().size(), errorsBefore) << c.what;
        // The errors pile up over the cases, so the first one after the earlier count is this
        // case's, and it has to name the file that was kept.
        EXPECT_NE(errors()[errorsBefore].find(kept[0].string()), std::string::npos) << errors()[errorsBefore];
    }
}

// A damaged profile entry in prefs.json used to start a new player and save it over the good one
// that prefs.json.bak still held (and then the backup held the new player too). Now each damage is
// logged and kept, and the backup's profile is the one in play and stored, at this start and the next.
TEST_F(UserInfoTest, ADamagedStoreFallsBackToTheProfileOfItsBackup) {
    const std::filesystem::path folder = temporaryPlatform().root();
    const std::filesystem::path store = folder / "prefs.json";
    const std::string name = SecurityPlayerPrefs::StoredName(UserInfo::kStoreKey);
    // Makes a damage step that edits only the profile's entry in prefs.json; the backup is not
    // touched. The inner closure copies what it uses, because the damage function is a parameter
    // and is gone when the step runs.
    auto damageEntry = [&](std::function<void(nlohmann::json&)> damage) {
        return [=] {
            std::ifstream in(store);
            nlohmann::json document = nlohmann::json::parse(in);
            // The file is closed before it is opened again for writing, and the result is valid
            // JSON, so it is the entry that is broken and not the document.
            in.close();
            damage(document[name]);
            std::ofstream(store, std::ios::trunc) << document.dump(1);
        };
    };
    auto value = [](nlohmann::json& entry) -> std::string { return entry["value"].get<std::string>(); };
    const struct {
        const char* what;
        std::function<void()> damage;
        const char* kept;  // the prefix of the copy kept aside
    } cases[] = {
        {"first character made \"!\"", damageEntry([&](nlohmann::json& e) { e["value"] = "!" + value(e).substr(1); }),
         "unreadable-profile-store-"},
        {"one character changed inside",
         damageEntry([&](nlohmann::json& e) {
             std::string v = value(e);
             // Picks B if the character is already A, so that the text really changes.
             v[v.size() / 2] = v[v.size() / 2] == 'A' ? 'B' : 'A';
             e["value"] = v;
         }),
         "unreadable-profile-store-"},
        {"cut in half", damageEntry([&](nlohmann::json& e) { e["value"] = value(e).substr(0, value(e).size() / 2); }),
         "unreadable-profile-store-"},
        {"garbage", damageEntry([](nlohmann::json& e) { e["value"] = "\x01garbage\n"; }), "unreadable-profile-store-"},
        {"an int entry", damageEntry([](nlohmann::json& e) { e = {{"type", "int"}, {"value", 5}}; }),
         "unreadable-profile-store-"},
        {"an empty text", damageEntry([](nlohmann::json& e) { e["value"] = ""; }), "unreadable-profile-store-"},
        {"a valid empty store", [&] { std::ofstream(store, std::ios::trunc) << "{}"; }, nullptr},
        {"a FIFO in the store's place",
         [&] {
             // Opening a FIFO for reading normally waits for a writer, so a start that opened this
             // path like a regular file would hang. The whole store is moved aside, which is why
             // the expected prefix differs from the other cases.
             std::filesystem::remove(store);
             ASSERT_EQ(mkfifo(store.c_str(), 0600), 0);
         },
         "prefs.json.bad-"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case begins with an empty folder and a restarted platform, so no profile, backup or
        // kept copy of the previous case can satisfy the checks.
        for (const auto& file : std::filesystem::directory_iterator(folder)) std::filesystem::remove_all(file.path());
        temporaryPlatform().Restart();
        StartProfile().gold = 12345;
        Common::mainUserInfo->SaveData();
        Common::mainUserInfo->SaveData();  // prefs.json.bak now holds gold 12345 too
        c.damage();

        const size_t errorsBefore = errors().size();
        // The restart makes the next start read the damaged files instead of preferences already
        // in memory.
        temporaryPlatform().Restart();
        EXPECT_EQ(StartProfile().gold, 12345);
        EXPECT_GT(errors().size(), errorsBefore) << "the damage is logged";
        if (c.kept) {
            bool kept = false;
            for (const auto& file : std::filesystem::directory_iterator(folder))
                kept = kept || file.path().filename().string().starts_with(c.kept);
            EXPECT_TRUE(kept) << "no " << c.kept << "* file";
        }
        // The first start may have taken the gold from the backup without storing it. A second run
        // that still finds 12345 shows that it was written.
        temporaryPlatform().Restart();
        EXPECT_EQ(StartProfile().gold, 12345) << "the backup's profile was stored";
    }
}

// Only when neither copy reads does a new player start; both copies are kept first.
TEST_F(UserInfoTest, AProfileUnreadableInTheStoreAndTheBackupStartsANewPlayerKeepingBoth) {
    const std::filesystem::path folder = temporaryPlatform().root();
    StartProfile().gold = 12345;
    // Two saves, as in the test above, put the profile into the backup as well, so the loop finds
    // an entry to damage in both files.
    Common::mainUserInfo->SaveData();
    Common::mainUserInfo->SaveData();
    for (const char* file : {"prefs.json", "prefs.json.bak"}) {
        std::ifstream in(folder / file);
        nlohmann::json document = nlohmann::json::parse(in);
        in.close();
        // Both files stay valid JSON, and only the profile's text in them becomes unreadable.
        document[SecurityPlayerPrefs::StoredName(UserInfo::kStoreKey)]["value"] = "!";
        std::ofstream(folder / file, std::ios::trunc) << document.dump();
    }
    temporaryPlatform().Restart();
    EXPECT_EQ(StartProfile().gold, 0);
    int kept = 0;
    for (const auto& file : std::filesystem::directory_iterator(folder))
        kept += file.path().filename().string().starts_with("unreadable-profile-");
    // One copy from the store and one from the backup; a new player may replace them only after
    // both are set aside.
    EXPECT_EQ(kept, 2);
}

TEST_F(UserInfoTest, CurrencyChangesStopAtZeroAndAtTheLargestBalanceAndSave) {
    UserInfo& p = StartProfile();
    p.gold = 300;
    // 300 - 500 would be -200, and the balance stops at 0. The call does not refuse the change: a
    // caller that must not overspend has to check the balance itself.
    p.SetUserGold(-500, "Test");
    EXPECT_EQ(p.gold, 0);
    EXPECT_EQ(Stored()->gold, 0);
    p.SetUserCash(25, "Test");
    p.SetUserCash(-5, "Test");
    EXPECT_EQ(Stored()->cash, 20);

    constexpr int kLargest = std::numeric_limits<int>::max();
    p.gold = kLargest - 10;
    p.SetUserGold(100, "Test");
    EXPECT_EQ(p.gold, kLargest) << "a sum past the largest int must not wrap to a negative balance";
    p.cash = 5;
    // 5 plus the largest int does not fit in an int, so the sum has to be bounded before it is
    // stored.
    p.SetUserCash(kLargest, "Test");
    EXPECT_EQ(Stored()->cash, kLargest);
    // The smallest int has no positive counterpart, so code that negated the amount would
    // overflow. Added to the largest int it gives -1, which is bounded to 0.
    p.SetUserCash(std::numeric_limits<int>::min(), "Test");
    EXPECT_EQ(Stored()->cash, 0);
}

TEST_F(UserInfoTest, BuyingAWeaponPaysGoldElseDiaAndReportsThePurchase) {
    nlohmann::json document = testing::MinimalGameData();
    // Copying an existing row brings along the other fields a weapon needs; only the index, name
    // and prices are changed.
    nlohmann::json weapon = document["WeaponData"][1];
    weapon["index"] = 2, weapon["name"] = "DiaGun", weapon["gold"] = 0, weapon["dia"] = 300;
    document["WeaponData"].push_back(weapon);
    weapon["index"] = 3, weapon["name"] = "FreeGun", weapon["dia"] = 0;
    document["WeaponData"].push_back(weapon);
    LoadGameData(document);
    // Installed before the first purchase, since it records only what is reported from then on.
    auto services = RecordServices();
    UserInfo& p = StartProfile();
    p.gold = 1000;
    p.cash = 400;

    p.BuyItem(ItemType::Weapon, 1, 1, false);  // 500 gold
    // A gold price of 0 means that the row is paid in dia. The balances go from 1000 to 500 gold
    // and from 400 to 100 dia.
    p.BuyItem(ItemType::Weapon, 2, 1, false);  // 300 dia
    EXPECT_EQ(p.gold, 500);
    EXPECT_EQ(p.cash, 100);
    EXPECT_EQ(Stored()->cash, 100);
    EXPECT_EQ(p.weapon[2], 1);

    p.BuyItem(ItemType::Weapon, 3, 1, false);  // free: owned, but not saved
    EXPECT_EQ(p.weapon[3], 1);
    // Saving comes with the change of a balance. A weapon without a price changes none, so it is
    // in memory only until something else saves the profile.
    EXPECT_EQ(Stored()->weapon[3], 0);

    const auto& purchases = services->purchases;
    ASSERT_EQ(purchases.size(), 3u);
    const struct {
        const char* label;
        const char* kind;
        int price;
    } expected[] = {{"Rifle", "Gold", 500}, {"DiaGun", "Dia", 300}, {"FreeGun", "Size", 0}};
    // The free weapon is reported too, with price 0 and "Size" as the kind, the value used when no
    // currency is paid.
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(purchases[i].shopType, "Weapon");
        EXPECT_EQ(purchases[i].itemName, expected[i].label);
        EXPECT_EQ(purchases[i].type, expected[i].kind);
        EXPECT_EQ(purchases[i].price, expected[i].price);
    }
}

TEST_F(UserInfoTest, ShopRowsGrantTheirCountAndTakeTheirPrice) {
    nlohmann::json document = testing::MinimalGameData();
    // Adds a health row that costs 15 dia and grants 20, so one call shows that the amount granted
    // comes from the row.
    document["EtcShopData"].push_back({{"index", 2}, {"type", "UpgradeHP"}, {"gold", 0}, {"dia", 15}, {"count", 20}});
    LoadGameData(document);
    auto services = RecordServices();
    UserInfo& p = StartProfile();
    p.gold = 5000;
    p.cash = 100;

    p.BuyItem(ItemType::TNT, 1, 1, false);
    EXPECT_EQ(p.currentTNTCount, 4);
    EXPECT_EQ(p.gold, 4000);
    p.BuyItem(ItemType::HP, 2, 1, false);
    EXPECT_EQ(p.currentHP, 120);
    // The slot of the bought shop row goes from -1 to 1; index 2 is the row's index and not an
    // amount.
    EXPECT_EQ(p.buyCurrentHPIndex[2], 1);
    EXPECT_EQ(p.cash, 85);
    // For a draw the third argument is the card and not a count. The last argument leaves out the
    // payment, so the cash stays at 85.
    p.BuyItem(ItemType::SurvivorGacha, 0, 17, true);  // a draw paid by a video
    EXPECT_EQ(p.survivors[17], 1);
    EXPECT_EQ(p.cash, 85);
    p.BuyItem(ItemType::SurvivorGacha, 0, 17, false);
    EXPECT_EQ(p.survivors[17], 2);
    // A paid draw costs 30 dia: 85 - 30 = 55. The card's count goes up to 2, as cards are counted
    // and not just marked as owned.
    EXPECT_EQ(p.cash, 55);
    EXPECT_EQ(Stored()->survivors[17], 2);

    const auto& purchases = services->purchases;
    ASSERT_EQ(purchases.size(), 4u);
    EXPECT_EQ(purchases[0].shopType, "TNT");
    EXPECT_EQ(purchases[0].itemName, "BuyTNT_Gold");
    EXPECT_EQ(purchases[1].shopType, "HP");
    EXPECT_EQ(purchases[1].itemName, "UpgradeHP_Dia");
    EXPECT_EQ(purchases[2].shopType, "SurvivorGacha");
    EXPECT_EQ(purchases[2].itemName, "SurvivorGacha_Dia");
    EXPECT_EQ(purchases[2].type, "Dia");
    // A draw paid by a video is still reported as "Dia", but with price 0, which is how the two
    // draws can be told apart.
    EXPECT_EQ(purchases[2].price, 0);
    EXPECT_EQ(purchases[3].price, 30);
}

TEST_F(UserInfoTest, AGrantedCardIsNotSavedHere) {
    UserInfo& p = StartProfile();
    p.BuyItem(ItemType::Survivor, 2, 3, false);
    EXPECT_EQ(p.survivors[2], 3);
    // No balance changes here, so nothing is stored. A caller that wants the three cards to last
    // has to save the profile afterwards.
    EXPECT_EQ(Stored()->survivors[2], 0);
}

TEST_F(UserInfoTest, BundlePartsAreGrantedFreeAndSaved) {
    UserInfo& p = StartProfile();
    // Three at the start and two from the bundle make five. Unlike BuyItem, these calls save
    // although no price is paid.
    p.BuyPackageItem(ItemType::TNT, 0, 2);
    p.BuyPackageItem(ItemType::Survivor, 1, 1);
    p.BuyPackageItem(ItemType::Weapon, 1, 1);
    p.BuyPackageItem(ItemType::HP, 0, 50);
    std::unique_ptr<UserInfo> stored = Stored();
    EXPECT_EQ(stored->currentTNTCount, 5);
    EXPECT_EQ(stored->survivors[1], 1);
    EXPECT_EQ(stored->weapon[1], 1);
    // The health part leaves the stored value at the 100 a new player starts with.
    EXPECT_EQ(stored->currentHP, 100);
}

TEST_F(UserInfoTest, IndexesOutsideTheModelOrTablesAreRefused) {
    UserInfo& p = StartProfile();
    // Weapon 7 would fit the profile's 20 slots, but the minimal table ends at weapon 1, so the
    // row lookup refuses it.
    EXPECT_THROW(p.BuyItem(ItemType::Weapon, 7, 1, false), std::out_of_range);   // no such row
    EXPECT_THROW(p.BuyItem(ItemType::Survivor, 450, 1, false), std::out_of_range);
    EXPECT_THROW(p.BuyItem(ItemType::SurvivorGacha, 0, -1, false), std::out_of_range);
    // The minimal table has cards 0 to 2, so a bundle naming card 9 is refused with an exception
    // and not skipped quietly.
    EXPECT_THROW(p.BuyPackageItem(ItemType::Survivor, 9, 1), std::out_of_range);
}

TEST_F(UserInfoTest, TimeStampsReadTheMinimumUntilSet) {
    UserInfo& p = StartProfile();
    // A stamp that was never set is stored as 0 and read as the smallest date, so any real time
    // counts as later.
    EXPECT_EQ(p.GetShowRewardVideoTime(), DateTimeMinValue());
    EXPECT_EQ(p.GetSaveDateTime(), DateTimeMinValue());
    const DateTime t = DateTimeFromUnixMilliseconds(1767225600000);
    p.SetShowRewardVideoTime(t);
    p.SetSaveDateTime(t + std::chrono::hours(1));
    EXPECT_EQ(p.GetShowRewardVideoTime(), t);
    EXPECT_EQ(p.GetSaveDateTime(), t + std::chrono::hours(1));
    EXPECT_GT(p.showRewardVideoTime, 0);
    EXPECT_EQ(Stored()->showRewardVideoTime, 0);  // the setters do not save
    // A rival profile reads and writes the local one's stamps.
    UserInfo rival;
    // The stamps belong to the local player, so a profile built for a rival gives the same answer
    // although nothing was set on it.
    EXPECT_EQ(rival.GetShowRewardVideoTime(), t);
}

TEST_F(UserInfoTest, SaveStoresTheLocalProfileWhicheverItIsCalledOn) {
    StartProfile().gold = 77;
    UserInfo rival;
    rival.gold = 5;
    // The gold of 77 was not saved before, so this call both stores it and leaves the rival's 5
    // out. Saving can therefore never replace the player's entry with a rival's profile.
    rival.SaveData();
    EXPECT_EQ(Stored()->gold, 77);
}

TEST_F(UserInfoTest, TheDebugCountryFollowsTheUiLanguage) {
    UserInfo& p = StartProfile();
    const struct {
        const char* language;
        const char* country;
    } cases[] = {{"English", "US"}, {"Japanese", "JP"}, {"Chinese_Traditional", "TW"}, {"Portuguese", "PT"},
                 {"Spanish", "ES"}, {"Indonesian", "ID"}, {"Korean", "KR"}, {"German", "KR"}};
    for (const auto& c : cases) {
        Prefs::SetString(PrefsKeys::Language, c.language);
        p.OnChangeCountryCodeDebug();
        EXPECT_EQ(p.countryCode, c.country) << c.language;
        // The country is saved by the call itself, with no SaveData needed after it.
        EXPECT_EQ(Stored()->countryCode, c.country) << c.language;
    }
}

}  // namespace
}  // namespace game
