// A banner for a scene that turns through four of the maker's other products: each row shows its
// icon and title, and a click opens the row's store page.
#pragma once

#include <array>
#include <string>

#include "engine/core/behaviour.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_sprite.h"

namespace game {

class CrossMainBannerController : public engine::Behaviour {
public:
    static constexpr float kShowDelaySeconds = 0.5f;

    engine::Ptr<engine::UISprite> icon;
    engine::Ptr<engine::UILabel> titleLabel_1, titleLabel_2, titleLabel_3;
    // Rows 0 and 1 have two title lines, rows 2 and 3 one.
    std::array<std::string, 4> titleName_1{"Barricade: Night Shift", "Barricade: Convoy", "Quorvex Tower Siege",
                                           "Quorvex Sky Raid"};
    std::array<std::string, 2> titleName_2{"Hold the gate until dawn", "Drive the survivors out"};
    std::array<std::string, 4> market_google_url{
        "market://details?id=com.quorvex.barricade.nightshift", "market://details?id=com.quorvex.barricade.convoy",
        "market://details?id=com.quorvex.towersiege", "market://details?id=com.quorvex.skyraid"};
    std::array<std::string, 4> market_apple_url{};
    int crossMainBannerIndex = 1;

    // The next row (1, 2, 3, 1, ...), shown half a second later.
    void UpdateCrossMainBanner();
    void OnClickBanner();

    static void Describe(engine::TypeInfo<CrossMainBannerController>& t);

protected:
    void Awake() override;

private:
    void ShowBanner();
    bool IsRow(int index) const { return index >= 0 && index < static_cast<int>(titleName_1.size()); }
};

}  // namespace game
