// The maker's other games (foundation/ports/more_games.h): at start-up and whenever the lobby opens
// the window, the offer is downloaded over HTTP (every request with a time limit and a size cap),
// filtered by the show rate and the player's country, and its artwork is read from the cache in
// the data folder or downloaded and cached there. Network failures are quiet: the offer stays
// empty, or an artwork keeps what it had; a configuration that does not read counts as a failed
// request.
#pragma once

#include <chrono>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/render/texture.h"
#include "foundation/ports/more_games.h"
#include "platform/http_request.h"

namespace game {

class MoreGameContainer;
struct MoreGameOffer;

struct MoreGamePackage {
    std::string aosPackage;
    std::string iosAppID;
    std::string imageURL;
    std::shared_ptr<engine::Texture2D> itemBGTexture;  // null until loaded
};

class MoreGameManager : public engine::Behaviour, public MoreGames {
public:
    static constexpr std::size_t kMaxImageBytes = 2u << 20;
    // This desktop game has no iOS store id; entries are compared with it only when it has one.
    static constexpr const char* kOwnIosAppId = "";

    static MoreGameManager* Instance();

    bool NEW_MOREGAME = false;
    std::shared_ptr<engine::Texture2D> mainBGTexture, closeBGTexture, moreBGTexture, startBGTexture,
        itemBackBGTexture, gotItTexture;
    std::string mainBG_URL, gotIt_URL, itemBackBG_URL, moreBG_URL, startBG_URL, closeBG_URL;
    std::vector<MoreGamePackage> moreGamePackages;
    bool isDownloadComplete = false;
    // Each request's whole time: connect, send and receive.
    std::chrono::milliseconds requestTimeLimit{10'000};

    engine::Co Initialize() override;
    bool HasMoreGames() override { return !moreGamePackages.empty(); }
    bool OpenMoreGames(engine::GameObject* parent, engine::GameObject* listener, const std::string& method) override;
    engine::GameObject* OpenMoreGamesWindow() override;

private:
    engine::Co FetchOfferAddress(std::string* address);
    void TakeOffer(const MoreGameOffer& offer);
    // The artwork at `address`: the cached copy, else the download (then cached); `texture` keeps
    // what it had when neither gives a picture.
    engine::Co LoadArtwork(std::string address, std::shared_ptr<engine::Texture2D>* texture);
    engine::Co Fetch(std::string url, std::size_t maxBytes, platform::HttpResult* result);

    unsigned generation_ = 0;  // a newer Initialize ends an older one
    engine::Ptr<MoreGameContainer> window_;
    static inline engine::Ptr<MoreGameManager> _instance;
};

}  // namespace game
