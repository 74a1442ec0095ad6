// The start-up scene's controller: fits the UI to the screen, shows the version and the intro
// picture, asks Korean devices for agreement to the privacy terms, waits for the consent step,
// then loads sound, the game data, the more-games offer, the player profile, the country and the
// services with a progress text, and opens the lobby once it has loaded in the background.
#pragma once

#include <memory>
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/scene.h"
#include "engine/ui/ui_anchor.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_root.h"

namespace game {

class IntroLoading : public engine::Behaviour {
public:
    // Screens taller than this (height / width) fit the UI to their width.
    static constexpr float kFitWidthRatio = 1.7777778f;
    // The same for a foldable phone's screen when it changes size.
    static constexpr float kFoldableFitWidthRatio = 1.7888889f;
    static constexpr float kWideBackgroundScale = 1.2f;
    static constexpr const char* kLobbyScene = "Lobby";

    engine::Ptr<engine::GameObject> introUIGroup;
    engine::Ptr<engine::GameObject> initLoadingUIGroup;
    engine::Ptr<engine::UILabel> loadingLabel;
    engine::Ptr<engine::UILabel> versionLabel;
    engine::Ptr<engine::UILabel> loadingLabelDesc;
    engine::Ptr<engine::GameObject> camera;
    engine::Ptr<engine::GameObject> guiCamera;
    engine::Ptr<engine::GameObject> applyTextDialog;
    engine::Ptr<engine::UIRoot> uiRoot;
    engine::Ptr<engine::UIAnchor> topAnchor;
    engine::Ptr<engine::UIAnchor> topRightAnchor;
    engine::Ptr<engine::GameObject> BG;
    engine::Ptr<engine::GameObject> gameRatingTexture;
    float defaultWidth = 0;
    float defaultHeight = 0;
    bool isTopEnable = false;
    bool isBottomEnable = false;
    engine::Ptr<engine::GameObject> topSelected;
    engine::Ptr<engine::GameObject> bottomSelected;

    // The two toggles of the privacy dialog; both on stores the agreement.
    void OnApplyPrivateTop();
    void OnApplyPrivateBottom();
    // Asks the consent step; its answer starts the loading.
    void OnCheckGDPR();
    engine::Co OnAgreeGDPR();
    engine::Co StartLoading();
    engine::Co GameLoadingStart();
    engine::Co LoadingText();
    void OnConfirmApplicationQuit();
    [[noreturn]] void KillProcess();
    void OnResetScreen();
    void ShowSplash();
    void EndLoginCheck() {}

    // The lobby's load progress (0 to 1) in the "Intro_Loading9" text, as "#.#%".
    static std::string LoadingProgressText(float progress);
    // A fraction as a percentage with at most one decimal and no leading zero: 0.45 gives "45%".
    static std::string FormatPercent(float fraction);

    static void Describe(engine::TypeInfo<IntroLoading>& t);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void FitScreen(float fitWidthRatio);
    void ShowLoadingStep(const char* key);
    void ToggleAgreement(bool& flag, engine::GameObject* checkMark);
    void OnBackKey();

    std::shared_ptr<engine::AsyncOperation> asyncOperation_;
    float loadingTextTime_ = 0;
};

}  // namespace game
