/*
 * Keeps one player's row in the match display. SetPlayer binds the row to a player and resets it;
 * the update methods then change the stored score and HP and redraw their labels. HP governs both:
 * at 0 the row is marked dead, and score and HP stay frozen until SetPlayer is called again.
 */
#include "versus/multi_player_item_container.h"

#include "foundation/text/country_code_database.h"
#include "foundation/util/vx_util.h"

namespace game {

namespace {

void Show(engine::Component* widget, bool shown) {
    if (widget) widget->gameObject().SetActive(shown);
}

}  // namespace

void MultiPlayerItemContainer::SetPlayer(bool isMain, int seat, const std::string& id, engine::Texture2D* image,
                                         std::shared_ptr<UserInfo> userinfo) {
    isMainPlayer = isMain;
    rank = seat;
    playerID = id;
    playerImage = image;
    playerUserinfo = std::move(userinfo);
    Show(playerDieBG.get(), false);
    score = 0;
    Show(myBgLine.get(), isMain);
    Show(bgLine.get(), !isMain);
    ShowScore();
    if (playerName) playerName->SetText(id.empty() ? "player" : id);
    currentHP = playerUserinfo ? playerUserinfo->currentHP : 0;
    ShowHp();
    if (playerIcon && image) playerIcon->SetMainTexture(image);
    if (playerFlag) {
        const std::string flag = playerUserinfo ? CountryCodeDatabase::GetNationalFlagName(playerUserinfo->countryCode) : "";
        // A missing profile or unknown flag name falls back to the sprite "none".
        playerFlag->SetSpriteName(flag.empty() ? "none" : flag);
    }
}

void MultiPlayerItemContainer::UpdateScore(int value) {
    if (currentHP > 0) score = value;
    ShowScore();
}

void MultiPlayerItemContainer::UpdateScorePlus(int value) {
    if (currentHP > 0) score += value;
    ShowScore();
}

// A nonzero damege is subtracted whatever its sign, and zero means hp is the new value: from 100,
// (10, 0) and (-10, 0) both give 90, while (0, 40) gives 40. Returns true only for the update that
// reaches 0, so a death is reported once.
bool MultiPlayerItemContainer::UpdataHP(int damege, int hp) {
    if (currentHP < 1) return false;
    if (damege >= 1)
        currentHP -= damege;
    else if (damege == 0)
        currentHP = hp;
    else
        currentHP += damege;
    if (currentHP <= 0) currentHP = 0;
    ShowHp();
    Show(playerDieBG.get(), currentHP == 0);
    return currentHP == 0;
}

void MultiPlayerItemContainer::ShowScore() {
    if (playerScore) playerScore->SetText(VxUtil::FormatComma(score));
}

void MultiPlayerItemContainer::ShowHp() {
    if (playerHP) playerHP->SetText(VxUtil::FormatComma(currentHP));
}

}  // namespace game
