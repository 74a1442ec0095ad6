// libFuzzer target for the more-games configuration documents from the maker's server: any text
// must give the offer's address or the offer, or a reason, never a crash; every game taken has
// store ids, and every cache name is a plain file name.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/device.h"
#include "services/more_game_config.h"

namespace {

void Require(bool holds) {
    if (!holds) std::abort();
}

void CheckCacheName(const std::string& address) {
    const std::string name = game::MoreGameConfig::CacheFileName(address);
    Require(name.find('/') == std::string::npos && name != "." && name != "..");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view document(reinterpret_cast<const char*>(data), size);
    platform::Result<std::string> address = game::MoreGameConfig::OfferAddress(document, "com.quorvex.barricade");
    Require(address || !address.error.empty());

    platform::Result<game::MoreGameOffer> offer = game::MoreGameConfig::ParseOffer(document);
    if (!offer) {
        Require(!offer.error.empty());
        return 0;
    }
    Require(offer.value->rate >= -1 && offer.value->rate <= 100);
    for (const std::string* artwork : {&offer.value->mainBG_URL, &offer.value->gotIt_URL, &offer.value->itemBackBG_URL,
                                       &offer.value->moreBG_URL, &offer.value->startBG_URL, &offer.value->closeBG_URL})
        CheckCacheName(*artwork);
    for (const game::MoreGameEntry& game : offer.value->packages) {
        Require(platform::Device::IsPackageId(game.aosPackage) && game::MoreGameConfig::IsStoreAppId(game.iosAppID));
        CheckCacheName(game.imageURL);
        (void)game.Offers("KR");
    }
    return 0;
}
