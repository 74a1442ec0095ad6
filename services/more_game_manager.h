// The maker's other games. Stand-in until the services work lands: the download of the offer
// finishes at once with no games on offer.
#pragma once

#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/render/texture.h"

namespace game {

struct MoreGamePackage {
    std::string aosPackage;
    std::string iosAppID;
    std::string imageURL;
    engine::Ptr<engine::Texture2D> itemBGTexture;
};

class MoreGameManager : public engine::Behaviour {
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
    engine::Co Initialize() {
        moreGamePackages.clear();
        isDownloadComplete = true;
        co_return;
    }

private:
    static inline engine::Ptr<MoreGameManager> _instance;
};

}  // namespace game
