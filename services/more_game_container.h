// The more-games window: up to twelve distinct games of the offer drawn at random, each an entry
// with its icon, an installed badge and a link to its store page; closing it marks the window as
// shown for the rest of the run and tells whoever opened it.
#pragma once

#include <string>

#include "engine/core/behaviour.h"
#include "engine/ui/ui_grid.h"
#include "engine/ui/ui_texture.h"

namespace game {

struct MoreGamePackage;

class MoreGameContainer : public engine::Behaviour {
public:
    static constexpr int kMostGames = 12;
    static constexpr const char* kTemplatePath = "Prefabs/UI/MoreGameContainer";
    static constexpr const char* kEntryTemplatePath = "Prefabs/UI/MoreGameItemContainer";

    engine::Ptr<engine::UITexture> mainBGTexture, closeBGTexture, moreBGTexture, startBGTexture;
    engine::Ptr<engine::UIGrid> itemGrid;
    engine::Ptr<engine::GameObject> eventListenerObject;
    std::string listenerFuncName;

    void SetMoreGame(engine::GameObject* eventListenerObject, std::string listenerFuncName);
    void OnClickMore();
    void OnClose();

    static void Describe(engine::TypeInfo<MoreGameContainer>& t);
};

class MoreGameItemContainer : public engine::Behaviour {
public:
    engine::Ptr<engine::UITexture> backBGTexture, ItemBGTexture, GotItTexture;
    engine::Ptr<engine::GameObject> gotItButton;
    std::string aosPackage;  // of the entry's game
    engine::Ptr<engine::GameObject> eventListenerObject;
    std::string listenerFuncName;

    void SetItem(const MoreGamePackage& moreGamePackage, engine::GameObject* eventListenerObject,
                 std::string listenerFuncName);
    void OnClickItem();

    static void Describe(engine::TypeInfo<MoreGameItemContainer>& t);
};

}  // namespace game
