/*
 * Fills the more-games window and its entries from what MoreGameManager has already loaded;
 * nothing is downloaded here. SetMoreGame puts the shared artwork on the window, draws distinct
 * random games and creates one entry for each, which SetItem then fills. Closing sets a flag in
 * GameManager, messages the opener and destroys the window.
 */
#include "services/more_game_container.h"

#include <algorithm>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/type_info.h"
#include "engine/io/resources.h"
#include "foundation/startup/game_manager.h"
#include "foundation/startup/platform_tools_manager.h"
#include "platform/platform.h"
#include "services/more_game_manager.h"

namespace game {

namespace {

// A widget that is not set is skipped. A picture that was not loaded is passed on as null,
// replacing whatever the widget had.
void Show(const engine::Ptr<engine::UITexture>& widget, const std::shared_ptr<engine::Texture2D>& picture) {
    if (engine::UITexture* texture = widget.get()) texture->SetMainTexture(picture.get());
}

}  // namespace

void MoreGameContainer::SetMoreGame(engine::GameObject* listener, std::string funcName) {
    eventListenerObject = listener;
    listenerFuncName = std::move(funcName);
    MoreGameManager& manager = *MoreGameManager::Instance();
    Show(mainBGTexture, manager.mainBGTexture);
    Show(closeBGTexture, manager.closeBGTexture);
    Show(moreBGTexture, manager.moreBGTexture);
    Show(startBGTexture, manager.startBGTexture);

    const int count = static_cast<int>(manager.moreGamePackages.size());
    std::vector<int> drawn;
    // Draws again whenever an index repeats. The bound must not exceed count: with 5 games there
    // are only 5 distinct indices, so waiting for 12 would never end. With 40 games it stops at
    // 12, and with none the loop does not run.
    while (static_cast<int>(drawn.size()) < std::min(kMostGames, count)) {
        const int index = engine::Random::Range(0, count);
        if (std::find(drawn.begin(), drawn.end(), index) == drawn.end()) drawn.push_back(index);
    }
    engine::UIGrid* grid = itemGrid.get();
    const auto* entryTemplate = engine::Resources::Load<engine::GameObject>(kEntryTemplatePath);
    // Without a grid or an entry template the window still stands, with its artwork but no
    // entries.
    if (!grid || !entryTemplate) return;
    for (int index : drawn) {
        engine::GameObject* entry = engine::Instantiate(entryTemplate, &grid->transform());
        if (auto* item = entry->GetComponent<MoreGameItemContainer>())
            item->SetItem(manager.moreGamePackages[static_cast<size_t>(index)], &gameObject(), "OnClose");
    }
    // Called once after the loop, so the layout covers all the new entries.
    grid->Reposition();
}

void MoreGameContainer::OnClickMore() { PlatformToolsManager::Instance()->OpenMoregame(); }

void MoreGameContainer::OnClose() {
    // The flag also affects the next download: MoreGameManager::Initialize then uses a gate of 0
    // instead of a random one, so any rate from 0 up passes.
    GameManager::Instance()->isFirstShowMoreGame = true;
    if (engine::GameObject* listener = eventListenerObject.get(); listener && !listenerFuncName.empty())
        listener->SendMessage(listenerFuncName);
    // Destroyed last, after the listener has had its message.
    engine::Destroy(&gameObject());
}

// "OnClose" here has to match the name that SetMoreGame hands to each entry as text.
void MoreGameContainer::Describe(engine::TypeInfo<MoreGameContainer>& t) {
    t.Field("mainBGTexture", &MoreGameContainer::mainBGTexture)
        .Field("closeBGTexture", &MoreGameContainer::closeBGTexture)
        .Field("moreBGTexture", &MoreGameContainer::moreBGTexture)
        .Field("startBGTexture", &MoreGameContainer::startBGTexture)
        .Field("itemGrid", &MoreGameContainer::itemGrid)
        .Method("OnClickMore", &MoreGameContainer::OnClickMore)
        .Method("OnClose", &MoreGameContainer::OnClose);
}

void MoreGameItemContainer::SetItem(const MoreGamePackage& moreGamePackage, engine::GameObject* listener,
                                    std::string funcName) {
    // Kept because OnClickItem builds the store link from it; SetItem must run before a click can
    // lead anywhere useful.
    aosPackage = moreGamePackage.aosPackage;
    eventListenerObject = listener;
    listenerFuncName = std::move(funcName);
    const MoreGameManager& manager = *MoreGameManager::Instance();
    Show(backBGTexture, manager.itemBackBGTexture);
    Show(ItemBGTexture, moreGamePackage.itemBGTexture);
    Show(GotItTexture, manager.gotItTexture);
    // The badge is set both ways, so an entry for a game that is not installed hides it even if
    // the template shows it.
    if (engine::GameObject* badge = gotItButton.get())
        badge->SetActive(PlatformToolsManager::Instance()->IsAppInstalled(aosPackage));
}

void MoreGameItemContainer::OnClickItem() { platform::Current().Device().OpenUrl("market://details?id=" + aosPackage); }

void MoreGameItemContainer::Describe(engine::TypeInfo<MoreGameItemContainer>& t) {
    t.Field("backBGTexture", &MoreGameItemContainer::backBGTexture)
        .Field("ItemBGTexture", &MoreGameItemContainer::ItemBGTexture)
        .Field("GotItTexture", &MoreGameItemContainer::GotItTexture)
        .Field("gotItButton", &MoreGameItemContainer::gotItButton)
        .Method("OnClickItem", &MoreGameItemContainer::OnClickItem);
}

}  // namespace game
