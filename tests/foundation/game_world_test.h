// A headless world with the platform on a temporary data folder and the game data loaded from a
// small document, as the start-up leaves them; the profile, settings and hub state start empty.
#pragma once

#include <memory>

#include <nlohmann/json.hpp>

#include "foundation/data/game_data_base.h"
#include "foundation/profile/prefs.h"
#include "foundation/profile/security_player_prefs.h"
#include "foundation/startup/common.h"
#include "foundation/startup/fatal_error.h"
#include "tests/foundation/minimal_game_data.h"
#include "tests/foundation/temporary_platform.h"
#include "tests/support/world_fixture.h"

namespace game::testing {

class GameWorldTest : public engine::testing::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        platform_ = std::make_unique<TemporaryPlatform>(PlatformOptions());
        SecurityPlayerPrefs::Configure(ProfileStoreSecrets::BuiltIn());
        Prefs::init = false;
        Prefs::Initialize();
        Common::mainUserInfo.reset();
        FatalError::Reset();
        Common::userCountryCode = "none";
        Common::gdprCountryCode = "none";
        LoadGameData(MinimalGameData());
    }
    void TearDown() override {
        Common::mainUserInfo.reset();
        GameDataBase::GetInstance().Initialize();
        WorldTest::TearDown();
        platform_.reset();
    }

    // Options of the platform; tests override for a locale or a country.
    virtual platform::PlatformOptions PlatformOptions() const { return {}; }

    void LoadGameData(const nlohmann::json& document) {
        GameDataBase& data = GameDataBase::GetInstance();
        data.Initialize();
        data.LoadDataFromText(document.dump());
    }

    // A document with `count` copies of the one stage row.
    static nlohmann::json WithStages(nlohmann::json document, int count) {
        nlohmann::json row = document["StageData"][0];
        document["StageData"] = nlohmann::json::array();
        for (int i = 0; i < count; ++i) {
            row["index"] = i;
            document["StageData"].push_back(row);
        }
        return document;
    }

    TemporaryPlatform& temporaryPlatform() { return *platform_; }
    // The clocks under the game's tamper-resistant "now": they move only when the test says.
    platform_test::ManualClocks& clocks() { return platform_->clocks(); }

private:
    std::unique_ptr<TemporaryPlatform> platform_;
};

}  // namespace game::testing
