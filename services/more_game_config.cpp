/*
 * Reads the two JSON documents of the more-games configuration into plain values, without any
 * network or file access. ParseObject checks size and shape for both documents, and ReadText takes
 * each text field, leaving the caller's default when the key is missing. OfferAddress follows the
 * game's id to a category and the category to an address, while ParseOffer fills a MoreGameOffer.
 * Errors travel back as failed results with a reason; a game with bad store ids is only noted in
 * leftOut.
 */
#include "services/more_game_config.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/device.h"

namespace game {

namespace {

using Json = nlohmann::json;

bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

platform::Result<Json> ParseObject(std::string_view document, const char* what) {
    // Size is tested before parsing, so an oversized text costs no parse. The limit is 64 * 1024 =
    // 65536 bytes, and a document of exactly that size still passes.
    if (document.size() > MoreGameConfig::kMaxDocumentBytes)
        return platform::Result<Json>::Failure(std::string(what) + " is larger than a configuration");
    // The last argument turns exceptions off: broken JSON gives a discarded value, which the next
    // line tests.
    Json parsed = Json::parse(document.begin(), document.end(), nullptr, false);
    if (parsed.is_discarded()) return platform::Result<Json>::Failure(std::string(what) + " is not JSON");
    if (!parsed.is_object()) return platform::Result<Json>::Failure(std::string(what) + " is not a JSON object");
    return platform::Result<Json>::Success(std::move(parsed));
}

// The text under `key`; `fallback` when it is missing, and an error when it is not text.
bool ReadText(const Json& object, const char* key, std::string& into, std::string& error) {
    auto found = object.find(key);
    // The caller's value stays as it was. OfferAddress relies on this by starting from "none", and
    // ParseOffer by starting from empty strings.
    if (found == object.end()) return true;
    // A key that is present with null or a number is an error, unlike a missing key.
    if (!found->is_string()) {
        error = std::string("\"") + key + "\" is not text";
        return false;
    }
    into = found->get<std::string>();
    return true;
}

// Tests only the first four characters, so "none" and "none_yet" both match. Shorter text is
// compared whole and does not match.
bool StartsWithNone(std::string_view text) { return text.substr(0, 4) == "none"; }

}  // namespace

bool MoreGameEntry::Offers(std::string_view countryCode) const {
    auto mine = [countryCode](const std::string& code) { return code == countryCode; };
    // The allow list only overrides the deny list and does not restrict by itself. With allow {US}
    // and an empty deny list, a player in KR is still accepted; with KR in both lists, KR is
    // accepted too.
    if (std::any_of(allowCountries.begin(), allowCountries.end(), mine)) return true;
    return std::none_of(denyCountries.begin(), denyCountries.end(), mine);
}

platform::Result<std::string> MoreGameConfig::OfferAddress(std::string_view document, const std::string& storeID) {
    using R = platform::Result<std::string>;
    platform::Result<Json> parsed = ParseObject(document, "the more-games list");
    if (!parsed) return R::Failure(parsed.error);
    const Json& root = *parsed.value;
    auto apps = root.find("APPS");
    auto categories = root.find("CATEGORYS");
    if (apps == root.end() || !apps->is_object()) return R::Failure("the more-games list has no \"APPS\" object");
    if (categories == root.end() || !categories->is_object())
        return R::Failure("the more-games list has no \"CATEGORYS\" object");
    // Both lookups start from "none", so a missing key ends like an explicit "none". If "APPS"
    // maps the game to "puzzle" and "CATEGORYS" has no "puzzle", address stays "none" and the
    // result is a success with empty text.
    std::string category = "none", address = "none", error;
    if (!ReadText(*apps, storeID.c_str(), category, error)) return R::Failure("\"APPS\": " + error);
    if (StartsWithNone(category)) return R::Success("");
    if (!ReadText(*categories, category.c_str(), address, error)) return R::Failure("\"CATEGORYS\": " + error);
    return R::Success(StartsWithNone(address) ? "" : address);
}

platform::Result<MoreGameOffer> MoreGameConfig::ParseOffer(std::string_view document) {
    using R = platform::Result<MoreGameOffer>;
    platform::Result<Json> parsed = ParseObject(document, "the more-games offer");
    if (!parsed) return R::Failure(parsed.error);
    const Json& root = *parsed.value;
    MoreGameOffer offer;
    std::string denied, error;
    auto rate = root.find("RATE");
    if (rate == root.end() || !rate->is_number_integer()) return R::Failure("the offer's \"RATE\" is not a whole number");
    const auto percent = rate->get<long long>();
    // Clamped while still a long long, so a huge number cannot change its value when narrowed to
    // int: 250 becomes 100 and -7 becomes -1. The value -1 is kept apart from 0 because it fails
    // even the lowest gate in MoreGameManager::Initialize, which is 0.
    offer.rate = static_cast<int>(std::clamp<long long>(percent, -1, 100));
    const std::pair<const char*, std::string*> artwork[] = {
        {"BG_IMG_URL_COL", &offer.mainBG_URL}, {"GOTIT_IMG_URL", &offer.gotIt_URL},
        {"ICONBACK_IMG_URL", &offer.itemBackBG_URL}, {"MORE_IMG_URL", &offer.moreBG_URL},
        {"START_IMG_URL", &offer.startBG_URL}, {"X_IMG_URL", &offer.closeBG_URL}};
    if (!ReadText(root, "DENY_APPID", denied, error)) return R::Failure("the offer's " + error);
    for (const auto& [key, field] : artwork)
        if (!ReadText(root, key, *field, error)) return R::Failure("the offer's " + error);
    offer.denyAppIds = SplitList(denied);

    auto packages = root.find("PACKAGE");
    if (packages == root.end() || !packages->is_array()) return R::Failure("the offer's \"PACKAGE\" is not a list");
    for (const Json& item : *packages) {
        if (!item.is_object()) return R::Failure("an entry of the offer's \"PACKAGE\" is not an object");
        MoreGameEntry entry;
        std::string allow, deny;
        // A field of the wrong type refuses the whole offer, while ids that are text but malformed
        // drop just this game below.
        if (!ReadText(item, "AOS_PACKAGE", entry.aosPackage, error) || !ReadText(item, "iOS_APPID", entry.iosAppID, error) ||
            !ReadText(item, "IMG_URL", entry.imageURL, error) || !ReadText(item, "AOS_ALLOW_CONTRY_CODE", allow, error) ||
            !ReadText(item, "AOS_DENY_CONTRY_CODE", deny, error))
            return R::Failure("an entry of the offer's \"PACKAGE\": " + error);
        if (!platform::Device::IsPackageId(entry.aosPackage) || !IsStoreAppId(entry.iosAppID)) {
            offer.leftOut.push_back("\"" + entry.aosPackage + "\" / \"" + entry.iosAppID + "\" are not store ids");
            continue;
        }
        entry.allowCountries = SplitList(allow);
        entry.denyCountries = SplitList(deny);
        offer.packages.push_back(std::move(entry));
    }
    return R::Success(std::move(offer));
}

std::vector<std::string> MoreGameConfig::SplitList(std::string_view list) {
    std::vector<std::string> parts;
    // "KR||US" gives "KR", then an empty part that is skipped, then "US". Without a bar left,
    // substr takes the whole rest and the loop ends.
    while (!list.empty()) {
        const size_t bar = list.find('|');
        std::string_view part = list.substr(0, bar);
        if (!part.empty()) parts.emplace_back(part);
        if (bar == std::string_view::npos) break;
        list.remove_prefix(bar + 1);
    }
    return parts;
}

bool MoreGameConfig::IsStoreAppId(std::string_view id) {
    // Empty text passes, since all_of holds for an empty range; a game without an iOS id is thus
    // kept.
    return id.size() <= 32 && std::all_of(id.begin(), id.end(), [](char c) { return IsLetter(c) || IsDigit(c) || c == '.'; });
}

std::string MoreGameConfig::CacheFileName(std::string_view address) {
    const size_t slash = address.rfind('/');
    std::string_view name = slash == std::string_view::npos ? address : address.substr(slash + 1);
    // The name is joined to the cache folder, so it must not point to another folder. "art/icon_1"
    // gives "icon_1", while "art/" and "art/icon?v=2" give an empty string.
    const bool plain = !name.empty() && name.size() <= 128 && name != "." && name != ".." &&
                       std::all_of(name.begin(), name.end(), [](char c) {
                           return IsLetter(c) || IsDigit(c) || c == '.' || c == '_' || c == '-';
                       });
    return plain ? std::string(name) : std::string();
}

}  // namespace game
