/*
 * Static helpers that keep no state. The tweener methods collect their targets through Tweeners or
 * directly from the object, then set each one's enabled flag, direction and position. The others
 * work on what the caller passes in, apart from the viewport mapping, which looks up its cameras
 * by tag on each call.
 */
#include "foundation/util/ui_helper.h"

#include "engine/render/camera.h"
#include "engine/ui/ui_sprite.h"
#include "foundation/util/vx_util.h"

namespace game {

std::vector<engine::UITweener*> UIHelper::Tweeners(engine::GameObject& root, bool isChild) {
    return isChild ? root.GetComponentsInChildren<engine::UITweener>(true) : root.GetComponents<engine::UITweener>();
}

// The direction is set before the reset, so that the tween goes back to the right end: its start
// for forwards, its end for backwards.
void UIHelper::Restart(engine::UITweener& tween, bool forward) {
    tween.SetEnabled(true);
    tween.Play(forward);
    tween.ResetToBeginning();
}

void UIHelper::ResetForwardTweener(engine::GameObject* tweenerObjectRoot, bool isChild) {
    if (!tweenerObjectRoot) return;
    for (engine::UITweener* tween : Tweeners(*tweenerObjectRoot, isChild)) Restart(*tween, true);
}

void UIHelper::ResetStopTweener(engine::GameObject* tweenerObjectRoot, bool isChild) {
    if (!tweenerObjectRoot) return;
    for (engine::UITweener* tween : Tweeners(*tweenerObjectRoot, isChild)) {
        tween->SetEnabled(false);
        tween->ResetToBeginning();
    }
}

// Has no reset, unlike Restart, so a tween that is halfway runs back from there without a jump.
void UIHelper::ResetReverseTweener(engine::GameObject* tweenerObjectRoot, bool isChild) {
    if (!tweenerObjectRoot) return;
    for (engine::UITweener* tween : Tweeners(*tweenerObjectRoot, isChild)) {
        tween->SetEnabled(true);
        tween->PlayReverse();
    }
}

// Answers no question despite its name: it restarts tweeners forwards. The object's own come
// first, then each direct child with its whole subtree through ResetForwardTweener.
void UIHelper::IsPlayingTweener(engine::GameObject* tweenerObjectRoot, bool isChild) {
    if (!tweenerObjectRoot) return;
    for (engine::UITweener* tween : tweenerObjectRoot->GetComponents<engine::UITweener>()) Restart(*tween, true);
    if (!isChild) return;
    for (engine::Transform* child : tweenerObjectRoot->transform().children()) ResetForwardTweener(&child->gameObject(), true);
}

// The caller keeps the returned id and passes it next time; passing 0 again would add a second
// handler beside the first.
std::uint64_t UIHelper::SetClickEventDelegate(engine::GameObject* target, engine::UIButton& button, std::string method,
                                              engine::Value value, std::uint64_t handlerToRemove) {
    if (handlerToRemove != 0) engine::EventDelegate::Remove(button.onClick, handlerToRemove);
    return engine::EventDelegate::Add(button.onClick, target, std::move(method), std::move(value));
}

engine::Color UIHelper::ColorPercentFromBinary(float r, float g, float b, float a) {
    return VxUtil::ColorPercentFromBinary(r, g, b, a);
}

std::optional<engine::Vector3> UIHelper::GetPositionToUIViewPort(engine::Vector3 worldPosition) {
    // An object that has the tag but no camera counts as missing, just like an absent one.
    auto cameraTagged = [](std::string_view tag) -> engine::Camera* {
        engine::GameObject* holder = engine::GameObject::FindWithTag(tag);
        return holder ? holder->GetComponent<engine::Camera>() : nullptr;
    };
    engine::Camera* world = cameraTagged("BattleBackUserCamera");
    engine::Camera* ui = cameraTagged("BattleMainUICamera");
    if (!world || !ui) return std::nullopt;
    // The viewport point is the common ground: a spot at the middle of the world camera's view
    // lands at the middle of the UI camera's view.
    return ui->ViewportToWorldPoint(world->WorldToViewportPoint(worldPosition));
}

void UIHelper::RemoveAllObjectFromGrid(engine::UIGrid& targetGrid) {
    // A copy of the list, since SetParent(nullptr) takes each child out of the grid's own list
    // during the loop.
    std::vector<engine::Transform*> children = targetGrid.transform().children();
    for (engine::Transform* child : children) {
        child->SetParent(nullptr);
        engine::Destroy(&child->gameObject());
    }
}

// Children without a "BG", or whose "BG" has no sprite, are passed over silently.
void UIHelper::ChangeColorButtonsFromGrid(engine::UIGrid& targetGrid, engine::Color color) {
    for (engine::Transform* child : targetGrid.transform().children())
        if (engine::Transform* background = child->Find("BG"))
            if (auto* sprite = background->gameObject().GetComponent<engine::UISprite>()) sprite->SetColor(color);
}

}  // namespace game
