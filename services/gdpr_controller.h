// The older in-game consent panel, kept beside the consent service's own form: it asks a player
// from a country where consent applies to agree or to quit, at start-up or from the settings.
// Nothing in the game makes or starts it today; a scene that wants it sets its objects and calls
// Initialize.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/ui/ui_label.h"

namespace game {

class GDPRController : public engine::Behaviour {
public:
    // The maker's consent information page and EU check endpoint: reserved addresses, so nothing
    // leaves the machine.
    static constexpr const char* kLearnMoreUrl = "https://quorvex.invalid/privacy/consent";
    static constexpr const char* kEUCheckUrl = "https://quorvex.invalid/privacy/eu_check";
    static constexpr float kEUCheckSeconds = 3;

    std::string euCheckUrl = kEUCheckUrl;
    engine::Ptr<engine::UILabel> debugLabel;
    engine::Ptr<engine::GameObject> introGDPRCheckObject, settingGDPRCheckObject, settingGDPRAppCloseObject,
        loadingTopPanel, introCloseButton, settingCloseButton;
    std::function<void()> onAgree;
    bool isIntro = false;
    std::vector<std::string> gdprCountryCodes{"gr", "nl", "dk", "de", "lv", "ro", "lu", "lt", "mt", "be", "bg",
                                              "se", "es", "sk", "si", "ie", "ee", "gb", "at", "it", "cz", "hr",
                                              "cy", "pt", "pl", "fr", "fi", "hu", "is", "li", "no"};

    // Decides from the network country whether to ask; `onAgree` runs once the player may go on.
    void Initialize(std::function<void()> onAgree, bool isIntro);
    void OnStartGDPRCheck(bool isIntro);
    void PassGDPR();
    void OnAgrre();
    void OnDisagree();
    void OnClickAppQuit();
    void OnClickCloseAppQuit();
    void OnCloseSettingGDPRCheckObject();
    void AppQuit();
    void OnClickLearnMoreButton();
    // Asks the maker's server whether the player is in the EU.
    engine::Co CheckEUWebServer();

    static void Describe(engine::TypeInfo<GDPRController>& t);

protected:
    void Awake() override;
    void Update() override;

private:
    engine::Co InitializeSequence();
    engine::Co OnConfirmAppQuit();
    // In a country where consent applies: the panel, unless the player agreed before.
    void AskUnlessAgreed();
    void MarkEUCountry(bool inEU);
    // The lobby's overlay while the lobby is open, else this panel's own.
    engine::GameObject* LoadingOverlay() const;
    void ShowLoading(bool shown) const;
    void AddDebugText(const std::string& text);
};

}  // namespace game
