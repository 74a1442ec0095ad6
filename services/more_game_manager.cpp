/*
 * Downloads the offer of other games, decides whether to show it and loads its pictures, then
 * opens the window on the result. Initialize runs the chain: FetchOfferAddress finds the address,
 * Fetch gets the offer, TakeOffer filters it into moreGamePackages, and LoadArtwork fills the
 * textures from disk or network. These steps are coroutines, and a second Initialize may start
 * while the first one waits, so generation_ tells an outdated run to stop before it touches shared
 * state. OpenMoreGames shows whatever is loaded at that moment.
 */
#include "services/more_game_manager.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/io/resources.h"
#include "foundation/data/game_data_base.h"
#include "foundation/profile/user_info.h"
#include "foundation/startup/common.h"
#include "foundation/startup/game_manager.h"
#include "foundation/startup/platform_tools_manager.h"
#include "foundation/util/debug.h"
#include "foundation/util/persistent_instance.h"
#include "foundation/util/vx_util.h"
#include "platform/platform.h"
#include "platform/wait_for_request.h"
#include "services/more_game_config.h"
#include "services/more_game_container.h"

namespace game {

namespace {

// Joins the name unchanged, so it should come from MoreGameConfig::CacheFileName.
std::string CachePath(const std::string& fileName) { return Common::PatchFileFullPathFromDisk() + "/" + fileName; }

std::shared_ptr<engine::Texture2D> Picture(const platform::Bytes& bytes) {
    return std::shared_ptr<engine::Texture2D>(engine::Texture2D::Decode(bytes));
}

}  // namespace

MoreGameManager* MoreGameManager::Instance() {
    return PersistentInstance(_instance, "MoreGameManager", [](MoreGameManager& made) { made.NEW_MOREGAME = true; });
}

// The url is taken by value so that the coroutine owns it while suspended; result must stay alive
// until the coroutine ends. A failure is only logged, so callers have to test Succeeded
// themselves.
engine::Co MoreGameManager::Fetch(std::string url, std::size_t maxBytes, platform::HttpResult* result) {
    platform::HttpOptions options;
    options.timeLimit = requestTimeLimit;
    options.maxBodyBytes = maxBytes;
    *result = co_await platform::WaitForRequest(platform::Current().Http().Get(url, {}, options));
    if (!result->Succeeded()) Debug::LogWarning("more games: " + url + ": " + result->errorText);
}

// On failure the address is left untouched. Initialize passes an empty string, so a failed request
// and a game without an offer both end with no offer.
engine::Co MoreGameManager::FetchOfferAddress(std::string* address) {
    const GameDataBase& data = GameDataBase::GetInstance();
    if (!NEW_MOREGAME) {
        *address = data.moreGameURL;
        co_return;
    }
    platform::HttpResult reply;
    co_await Fetch(data.moreGameMainURL, MoreGameConfig::kMaxDocumentBytes, &reply);
    if (!reply.Succeeded()) co_return;
    platform::Result<std::string> found = MoreGameConfig::OfferAddress(reply.Text(), data.storeID);
    if (!found) Debug::LogError("more games: " + data.moreGameMainURL + ": " + found.error);
    else *address = *found.value;
}

engine::Co MoreGameManager::Initialize() {
    // Each run keeps its own number. If the first run holds 1 and a second call raises generation_
    // to 2, the first finds 1 != 2 after its next wait and ends.
    const unsigned generation = ++generation_;
    // Cleared before the first wait, so HasMoreGames answers false while the new offer is on its
    // way, and TakeOffer can simply append.
    moreGamePackages.clear();
    std::string offerAddress;
    co_await FetchOfferAddress(&offerAddress);

    if (!offerAddress.empty()) {
        platform::HttpResult reply;
        co_await Fetch(offerAddress, MoreGameConfig::kMaxDocumentBytes, &reply);
        // Tested before TakeOffer, because an outdated run would append its games to the list of
        // the newer one.
        if (generation != generation_) co_return;
        if (reply.Succeeded()) {
            platform::Result<MoreGameOffer> offer = MoreGameConfig::ParseOffer(reply.Text());
            if (!offer) {
                Debug::LogError("more games: " + offerAddress + ": " + offer.error);
            } else {
                for (const std::string& why : offer.value->leftOut)
                    Debug::LogError("more games: " + offerAddress + ": a game is left out: " + why);
                const std::string self = PlatformToolsManager::Instance()->GetAppBundleIdentifier();
                const std::vector<std::string>& denied = offer.value->denyAppIds;
                if (std::find(denied.begin(), denied.end(), self) != denied.end()) co_return;
                // A rate of 30 passes when the draw is 30 or less. Once the window has been closed
                // in this run the gate is 0, so a rate of 0 passes then but not against a draw,
                // and -1 passes neither.
                const int gate = GameManager::Instance()->isFirstShowMoreGame ? 0 : engine::Random::Range(1, 100);
                if (offer.value->rate >= gate) TakeOffer(*offer.value);
            }
        }
    }

    // This also runs when no offer was taken; the members then hold their earlier addresses, and
    // empty ones are skipped by LoadArtwork.
    const std::pair<const std::string*, std::shared_ptr<engine::Texture2D>*> artwork[] = {
        {&mainBG_URL, &mainBGTexture},     {&gotIt_URL, &gotItTexture},     {&itemBackBG_URL, &itemBackBGTexture},
        {&moreBG_URL, &moreBGTexture},     {&startBG_URL, &startBGTexture}, {&closeBG_URL, &closeBGTexture}};
    for (const auto& [address, texture] : artwork) {
        co_await LoadArtwork(*address, texture);
        if (generation != generation_) co_return;
    }
    for (size_t i = 0; i < moreGamePackages.size(); ++i) {
        // Loaded into a local, not straight into the list: a newer Initialize clears
        // moreGamePackages during the wait, and a pointer to an element would dangle.
        std::shared_ptr<engine::Texture2D> icon;
        co_await LoadArtwork(moreGamePackages[i].imageURL, &icon);
        if (generation != generation_) co_return;
        if (icon) moreGamePackages[i].itemBGTexture = std::move(icon);
    }
    // Marks the end of the run, not its success: failed requests reach this line too. HasMoreGames
    // tells whether there are games.
    isDownloadComplete = true;
    co_await engine::NextFrame();
}

void MoreGameManager::TakeOffer(const MoreGameOffer& offer) {
    mainBG_URL = offer.mainBG_URL;
    gotIt_URL = offer.gotIt_URL;
    itemBackBG_URL = offer.itemBackBG_URL;
    moreBG_URL = offer.moreBG_URL;
    startBG_URL = offer.startBG_URL;
    closeBG_URL = offer.closeBG_URL;
    const std::string self = PlatformToolsManager::Instance()->GetAppBundleIdentifier();
    const std::string own = kOwnIosAppId;
    // The start-up downloads the offer before it loads the profile, which then takes the
    // network country: filter by that country already.
    const std::string country = Common::mainUserInfo ? Common::mainUserInfo->countryCode : Common::userCountryCode;
    for (const MoreGameEntry& entry : offer.packages) {
        // The game does not advertise itself. The test for an empty own id is needed because
        // entries may have an empty iOS id as well, and all of those would otherwise count as this
        // game.
        if (entry.aosPackage == self || (!own.empty() && entry.iosAppID == own)) continue;
        if (entry.Offers(country)) moreGamePackages.push_back({entry.aosPackage, entry.iosAppID, entry.imageURL, nullptr});
    }
}

engine::Co MoreGameManager::LoadArtwork(std::string address, std::shared_ptr<engine::Texture2D>* texture) {
    if (address.empty()) co_return;  // the offer names no picture for it
    const std::string fileName = MoreGameConfig::CacheFileName(address);
    if (fileName.empty()) {
        Debug::LogError("more games: the artwork address \"" + address + "\" names no cache file; it is not loaded");
        co_return;
    }
    const std::string path = CachePath(fileName);
    if (std::optional<platform::Bytes> cached = VxUtil::ReadFile(path)) {
        // A cached file that does not decode falls through to the download, which then overwrites
        // it.
        if (std::shared_ptr<engine::Texture2D> picture = Picture(*cached)) {
            *texture = std::move(picture);
            co_return;
        }
        Debug::LogError("more games: the cached artwork " + path + " is not a picture; it is downloaded again");
    }
    platform::HttpResult reply;
    // The suffix is added only for the request: an address ending in "icon_1" is fetched as
    // "icon_1.png" but cached as "icon_1".
    co_await Fetch(address + ".png", kMaxImageBytes, &reply);
    if (!reply.Succeeded()) co_return;
    // Decoded before anything is written, so a reply that is not a picture does not enter the
    // cache.
    std::shared_ptr<engine::Texture2D> picture = Picture(reply.body);
    if (!picture) {
        Debug::LogError("more games: " + address + ".png is not a picture");
        co_return;
    }
    *texture = std::move(picture);
    // The texture is already set here, so a failed write costs only another download next time.
    try {
        VxUtil::WriteFile(std::span<const std::uint8_t>(reply.body), path);
    } catch (const std::exception& e) {
        Debug::LogError("more games: cannot cache " + path + ": " + e.what());
    }
}

bool MoreGameManager::OpenMoreGames(engine::GameObject* parent, engine::GameObject* listener, const std::string& method) {
    auto* windowTemplate = engine::Resources::Load<engine::GameObject>(MoreGameContainer::kTemplatePath);
    if (!windowTemplate || !parent) return false;
    engine::GameObject* window = engine::Instantiate(windowTemplate, &parent->transform());
    // Remembered so that OpenMoreGamesWindow can find the window later.
    window_ = window->GetComponent<MoreGameContainer>();
    if (!window_) return false;
    window_->SetMoreGame(listener, method);
    return true;
}

engine::GameObject* MoreGameManager::OpenMoreGamesWindow() {
    MoreGameContainer* window = window_.get();
    // A window that exists but is hidden, itself or through a parent, counts as not open.
    return window && window->gameObject().activeInHierarchy() ? &window->gameObject() : nullptr;
}

}  // namespace game
