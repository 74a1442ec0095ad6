/*
 * Builds a modal dialog out of engine objects and reports which button was clicked.
 * OpenServicePanel first makes a root with its own camera, then hangs a backdrop, a window, two
 * texts and a centred row of buttons under it. The helpers give each object the panel's layer,
 * because the camera draws that layer alone. Depths stack the parts: backdrop 0, window 1, texts
 * and button faces 2, button labels 3. A click only passes on the choice's index; the panel stays
 * open until its root is destroyed.
 */
#include "platform/services/service_panel.h"

#include "engine/core/game_object.h"
#include "engine/physics/box_collider.h"
#include "engine/render/camera.h"
#include "engine/ui/event_delegate.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_camera.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_root.h"
#include "engine/ui/ui_texture.h"

namespace platform {

namespace {

using engine::Color;
using engine::GameObject;

// Far from the game's UI roots at the origin, so a game camera that sees every layer still finds
// nothing of the panel in its view.
constexpr engine::Vector3 kPlace{1000, 1000, 0};

// Design pixels (the root fits 720 to the screen's height); the backdrop outgrows any screen shape.
constexpr int kBackdropSize = 8000;
constexpr int kWindowWidth = 640, kWindowHeight = 330;
// Three buttons take 3 * 180 + 2 * 24 = 588 of the window's 640 pixels; four would need 792, so
// more choices call for other sizes.
constexpr int kButtonWidth = 180, kButtonHeight = 64, kButtonGap = 24;

constexpr Color kBackdropColor{0, 0, 0, 0.6f};
constexpr Color kWindowColor{0.15f, 0.16f, 0.19f, 1};
constexpr Color kButtonColor{0.22f, 0.42f, 0.8f, 1};
constexpr Color kTitleColor{1, 1, 1, 1};
constexpr Color kTextColor{0.85f, 0.87f, 0.9f, 1};

// Positions are relative to the parent, so moving the window or the row carries its contents
// along.
GameObject* Child(GameObject& parent, std::string name, float x = 0, float y = 0) {
    GameObject* child = GameObject::Create(std::move(name), &parent.transform());
    // The layer is set on each object by hand; one left on another layer would fall outside the
    // camera's culling mask.
    child->SetLayer(kServicePanelLayer);
    child->transform().SetLocalPosition({x, y, 0});
    return child;
}

void Fill(GameObject& object, int width, int height, Color color, int depth) {
    auto* fill = object.AddComponent<engine::UITexture>();  // no picture: a plain colour
    fill->SetDimensions(width, height);
    fill->SetColor(color);
    fill->SetDepth(depth);
}

// Callers pass the size they gave Fill, so the area that takes touches matches the area that is
// seen.
void Touchable(GameObject& object, int width, int height) {
    object.AddComponent<engine::BoxCollider>()->SetSize({static_cast<float>(width), static_cast<float>(height), 1});
}

// Set after the label's creation, so the game's label translation leaves the platform's text alone.
void Text(GameObject& object, const std::string& text, int fontSize, int width, int height, Color color, int depth) {
    auto* label = object.AddComponent<engine::UILabel>();
    label->SetDimensions(width, height);
    label->SetFontSize(fontSize);
    label->SetAlignment(engine::TextAlignment::Center);
    label->SetColor(color);
    label->SetDepth(depth);
    label->SetText(text);
}

void MakeRoot(GameObject& root) {
    root.SetLayer(kServicePanelLayer);
    root.transform().SetPosition(kPlace);
    // Marking the root is enough to keep its children through a scene load too.
    engine::DontDestroyOnLoad(&root);
    root.AddComponent<engine::UIRoot>();

    GameObject* eye = Child(root, "Camera");
    auto* camera = eye->AddComponent<engine::Camera>();
    camera->orthographic = true;
    camera->orthographicSize = 1;
    camera->nearClipPlane = -10;
    camera->farClipPlane = 10;
    camera->depth = kServicePanelCameraDepth;
    camera->cullingMask = 1 << kServicePanelLayer;
    // Only depth is cleared, so the game's picture stays and shows through the backdrop, whose
    // alpha is 0.6.
    camera->clearFlags = engine::CameraClearFlags::Depth;
    eye->AddComponent<engine::UICamera>();
}

void AddButton(GameObject& row, const ServiceChoice& choice, float x, std::function<void()> onClick) {
    GameObject* button = Child(row, choice.label, x);
    Fill(*button, kButtonWidth, kButtonHeight, kButtonColor, 2);
    Touchable(*button, kButtonWidth, kButtonHeight);
    engine::EventDelegate::Add(button->AddComponent<engine::UIButton>()->onClick, std::move(onClick));
    // The label is a little smaller than its button, 168 by 56 inside 180 by 64, which leaves a
    // margin around the text.
    Text(*Child(*button, "Label"), choice.label, 26, kButtonWidth - 12, kButtonHeight - 8, kTitleColor, 3);
}

}  // namespace

GameObject* OpenServicePanel(const ServicePrompt& prompt, std::function<void(std::size_t choice)> onChoice) {
    GameObject* root = GameObject::Create(kServicePanelName);
    MakeRoot(*root);

    GameObject* backdrop = Child(*root, "Backdrop");
    Fill(*backdrop, kBackdropSize, kBackdropSize, kBackdropColor, 0);
    // The collider is what stops touches; the dark fill alone would let them through to the game.
    Touchable(*backdrop, kBackdropSize, kBackdropSize);

    GameObject* window = Child(*root, "Window");
    Fill(*window, kWindowWidth, kWindowHeight, kWindowColor, 1);
    Text(*Child(*window, "Title", 0, 120), prompt.title, 32, kWindowWidth - 40, 48, kTitleColor, 2);
    Text(*Child(*window, "Text", 0, 40), prompt.text, 24, kWindowWidth - 40, 90, kTextColor, 2);

    GameObject* row = Child(*window, "Buttons", 0, -100);
    const int count = static_cast<int>(prompt.choices.size());
    // Centres the row on the window: button centres are 180 + 24 = 204 apart, so three start at
    // -(2 * 204) / 2 = -204 and sit at -204, 0 and 204, while two sit at -102 and 102. With no
    // choices the loop adds nothing.
    const float first = -static_cast<float>((count - 1) * (kButtonWidth + kButtonGap)) / 2;
    for (int i = 0; i < count; ++i) {
        // Each handler keeps its own copy of the index, because clicks come long after the loop
        // has ended.
        const auto index = static_cast<std::size_t>(i);
        AddButton(*row, prompt.choices[index], first + static_cast<float>(i * (kButtonWidth + kButtonGap)),
                  [onChoice, index] { onChoice(index); });
    }
    return root;
}

}  // namespace platform
