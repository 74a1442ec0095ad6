// The more-games configuration as the maker's server sends it: the first-level document names the
// address of this game's offer, the second-level document is the offer (show rate, the window's
// artwork, the games with their country lists). Both are outside input: a document that does not
// have this shape is refused with the reason, and a game whose store ids are not ids, or an
// artwork address whose last part cannot name a cache file, is left out (Android package ids as
// platform::Device::IsPackageId reads them).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/result.h"

namespace game {

struct MoreGameEntry {
    std::string aosPackage;
    std::string iosAppID;
    std::string imageURL;
    std::vector<std::string> allowCountries;
    std::vector<std::string> denyCountries;

    // Allowed when any allow code is the player's; else refused when any deny code is; else taken.
    bool Offers(std::string_view countryCode) const;
};

struct MoreGameOffer {
    std::vector<std::string> denyAppIds;
    int rate = 0;
    std::string mainBG_URL, gotIt_URL, itemBackBG_URL, moreBG_URL, startBG_URL, closeBG_URL;
    std::vector<MoreGameEntry> packages;
    std::vector<std::string> leftOut;  // why each game that was left out is
};

class MoreGameConfig {
public:
    // Larger documents are not configurations.
    static constexpr std::size_t kMaxDocumentBytes = 64u << 10;

    // The offer's address for the game `storeID`; empty when it has none (not listed, or "none").
    static platform::Result<std::string> OfferAddress(std::string_view document, const std::string& storeID);
    static platform::Result<MoreGameOffer> ParseOffer(std::string_view document);

    // The non-empty parts of a "|"-separated list.
    static std::vector<std::string> SplitList(std::string_view list);
    // An iOS store id: empty, or up to 32 letters, digits and '.'.
    static bool IsStoreAppId(std::string_view id);
    // The cache file of an artwork address: its part after the last '/', when that is a plain
    // file name (letters, digits, '.', '_', '-'; not "." or ".."; at most 128 characters); else "".
    static std::string CacheFileName(std::string_view address);
};

}  // namespace game
