// libFuzzer target for the cloud saved game's content as the services hand it back: any bytes
// must give a profile or a reason, never a crash, and an accepted profile must give the same
// content once saved again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "foundation/data/game_data_base.h"
#include "foundation/profile/user_info.h"
#include "services/cloud_save_content.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    platform::Result<std::unique_ptr<game::UserInfo>> profile = game::CloudSaveContent::ToProfile({data, size});
    if (!profile) {
        if (profile.error.empty()) std::abort();  // a refusal always says why
        return 0;
    }
    const platform::Bytes saved = game::CloudSaveContent::FromProfile(**profile.value);
    platform::Result<std::unique_ptr<game::UserInfo>> again = game::CloudSaveContent::ToProfile(saved);
    if (!again || game::CloudSaveContent::FromProfile(**again.value) != saved) std::abort();
    return 0;
}
