// One row of the versus match's top view: a player's avatar, flag, name, score and HP, with the
// "dead" marker once the HP is gone. A dead row keeps its score and takes no more changes.
#pragma once

#include <memory>
#include <string>

#include "engine/core/behaviour.h"
#include "engine/render/texture.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_sprite.h"
#include "engine/ui/ui_texture.h"
#include "foundation/profile/user_info.h"

namespace game {

class MultiPlayerItemContainer : public engine::Behaviour {
public:
    engine::Ptr<engine::UITexture> playerIcon;
    engine::Ptr<engine::UISprite> playerFlag;
    engine::Ptr<engine::UISprite> bgLine;
    engine::Ptr<engine::UISprite> myBgLine;
    engine::Ptr<engine::UISprite> playerDieBG;
    engine::Ptr<engine::UILabel> playerName;
    engine::Ptr<engine::UILabel> playerScore;
    engine::Ptr<engine::UILabel> playerHP;
    std::shared_ptr<UserInfo> playerUserinfo;
    int score = 0;
    int rank = 0;
    int currentHP = 0;
    std::string playerID;
    engine::Ptr<engine::Texture2D> playerImage;
    bool isMainPlayer = false;

    void SetPlayer(bool isMainPlayer, int rank, const std::string& playerID, engine::Texture2D* playerImage,
                   std::shared_ptr<UserInfo> playerUserinfo);
    void UpdateScore(int value);
    void UpdateScorePlus(int value);
    // damege >= 1 takes that much, 0 sets hp (a refill), below 0 adds it (the player's own signed
    // change). Returns true when this change brought the row to 0.
    bool UpdataHP(int damege, int hp);
    bool IsDead() const { return currentHP <= 0; }

    static void Describe(engine::TypeInfo<MultiPlayerItemContainer>& t) {
        t.Field("playerIcon", &MultiPlayerItemContainer::playerIcon)
            .Field("playerFlag", &MultiPlayerItemContainer::playerFlag)
            .Field("bgLine", &MultiPlayerItemContainer::bgLine)
            .Field("myBgLine", &MultiPlayerItemContainer::myBgLine)
            .Field("playerDieBG", &MultiPlayerItemContainer::playerDieBG)
            .Field("playerName", &MultiPlayerItemContainer::playerName)
            .Field("playerScore", &MultiPlayerItemContainer::playerScore)
            .Field("playerHP", &MultiPlayerItemContainer::playerHP);
    }

private:
    void ShowScore();
    void ShowHp();
};

}  // namespace game
