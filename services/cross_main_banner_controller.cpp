/*
 * Shows one row of the banner tables at a time, chosen by crossMainBannerIndex. Awake draws the
 * starting row; UpdateCrossMainBanner moves the index at once and has ShowBanner redraw after a
 * delay, while a click uses the index as it stands. Both drawing and clicking check the index
 * against the table first.
 */
#include "services/cross_main_banner_controller.h"

#include "engine/core/type_info.h"
#include "platform/platform.h"

namespace game {

namespace {

// A null text hides the label's object, so one call both fills the labels a row uses and removes
// those it does not.
void ShowLabel(const engine::Ptr<engine::UILabel>& label, const std::string* text) {
    engine::UILabel* shown = label.get();
    if (!shown) return;
    shown->gameObject().SetActive(text != nullptr);
    if (text) shown->SetText(*text);
}

}  // namespace

void CrossMainBannerController::Awake() { ShowBanner(); }

void CrossMainBannerController::UpdateCrossMainBanner() {
    // Row 3 is above 2 and wraps to 1, and -1 also gives 1. Row 0 leads to 1 and is never returned
    // to, so it appears only as a starting index.
    crossMainBannerIndex = crossMainBannerIndex > 2 || crossMainBannerIndex == -1 ? 1 : crossMainBannerIndex + 1;
    Invoke("ShowBanner", kShowDelaySeconds);
}

void CrossMainBannerController::ShowBanner() {
    const int row = crossMainBannerIndex;
    if (!IsRow(row)) return;  // a scene's index outside the rows shows the row it had
    if (engine::UISprite* sprite = icon.get()) sprite->SetSpriteName("cross_banner_icon_" + std::to_string(row));
    // The second-line table has two entries: row 1 fills labels 1 and 2 and hides label 3, while
    // row 2 does the reverse. The test also keeps titleName_2 from being read past its end.
    const bool twoLines = row < static_cast<int>(titleName_2.size());
    ShowLabel(titleLabel_1, twoLines ? &titleName_1[row] : nullptr);
    ShowLabel(titleLabel_2, twoLines ? &titleName_2[row] : nullptr);
    ShowLabel(titleLabel_3, twoLines ? nullptr : &titleName_1[row]);
}

void CrossMainBannerController::OnClickBanner() {
    if (IsRow(crossMainBannerIndex)) platform::Current().Device().OpenUrl(market_google_url[crossMainBannerIndex]);
}

void CrossMainBannerController::Describe(engine::TypeInfo<CrossMainBannerController>& t) {
    t.Field("icon", &CrossMainBannerController::icon)
        .Field("titleLabel_1", &CrossMainBannerController::titleLabel_1)
        .Field("titleLabel_2", &CrossMainBannerController::titleLabel_2)
        .Field("titleLabel_3", &CrossMainBannerController::titleLabel_3)
        .Field("crossMainBannerIndex", &CrossMainBannerController::crossMainBannerIndex)
        .Method("UpdateCrossMainBanner", &CrossMainBannerController::UpdateCrossMainBanner)
        .Method("OnClickBanner", &CrossMainBannerController::OnClickBanner)
        .Method("ShowBanner", &CrossMainBannerController::ShowBanner);
}

}  // namespace game
