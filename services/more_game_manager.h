// The maker's other games (foundation/ports/more_games.h). Stand-in until the services work lands:
// the download of the offer finishes at once with no games on offer, and it has no window yet.
#pragma once

#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/render/texture.h"
#include "foundation/ports/more_games.h"

namespace game {

struct MoreGamePackage {
    std::string aosPackage;
    std::string iosAppID;
    std::string imageURL;
    engine::Ptr<engine::Texture2D> itemBGTexture;
};

class MoreGameManager : public engine::Behaviour, public MoreGames {
public:
    static MoreGameManager* Instance() {
        if (MoreGameManager* cached = _instance.get()) return cached;
        if (MoreGameManager* placed = engine::FindObjectOfType<MoreGameManager>()) return (_instance = placed).get();
        engine::GameObject* holder = engine::GameObject::Create("MoreGameManager");
        engine::DontDestroyOnLoad(holder);
        _instance = holder->AddComponent<MoreGameManager>();
        _instance->NEW_MOREGAME = true;
        return _instance.get();
    }

    bool NEW_MOREGAME = false;
    std::vector<MoreGamePackage> moreGamePackages;
    bool isDownloadComplete = false;

    // A timed sequence; its callers wait for its end.
    engine::Co Initialize() override {
        moreGamePackages.clear();
        isDownloadComplete = true;
        co_return;
    }

    bool HasMoreGames() override { return !moreGamePackages.empty(); }

private:
    static inline engine::Ptr<MoreGameManager> _instance;
};

}  // namespace game
