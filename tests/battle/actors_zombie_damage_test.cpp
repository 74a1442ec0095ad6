// A zombie takes hits with a flash and damage digits, dies into the pool, gets up once as a
// revival zombie, blasts as a bomb zombie, and reacts to blasts and the player's trigger.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/mesh_renderer.h"
#include "tests/battle/actors_world.h"

namespace game::testing {
namespace {

// MakeZombie leaves the stage counters alone, so a test starts from five living zombies and one
// death shows as four. Subclasses add triggers through Children(); SetUp calls it once the test
// object is fully built, so their override is the one that runs.
class ZombieDamageTest : public ActorsWorld {
protected:
    void SetUp() override {
        ActorsWorld::SetUp();
        LoadStage("", Children());
        stage->currentLiveZombie = stage->zombieCreateCount = 5;  // the wave goes on
        // Blasts and the player's trigger have no effect on a zombie until this is set, see
        // ContactsWaitForTheWave.
        stage->isStart = true;
    }
    virtual std::string Children() const { return ""; }

    // The materials of the digits under the zombie's damage holder, in order ("Damage_6", ...).
    static std::vector<std::string> DamageDigits(const ZombieMoveController& zombie) {
        std::vector<std::string> names;
        for (engine::Transform* digit : zombie.damageObject->transform().children()) {
            // A replaced digit can still be a child while its destruction is pending; without this
            // skip, old and new digits would be listed together.
            if (digit->IsDestroying()) continue;
            auto* renderer = digit->Find("score")->gameObject().GetComponent<engine::MeshRenderer>();
            std::string path = engine::Resources::PathOf(renderer->sharedMaterial());
            // Keeps what follows the last slash. With no slash, rfind gives npos and npos + 1
            // wraps to 0, so the whole path is kept.
            names.push_back(path.substr(path.rfind('/') + 1));
        }
        return names;
    }
};

TEST_F(ZombieDamageTest, FirstHitFlashesSecondKillsAndDigitsAreReplaced) {
    ZombieMoveController* zombie = MakeZombie("Zombie_Normal", false);
    const engine::Vector3 scale = zombie->transform().localScale();
    const engine::Color skin = ColorOf(*zombie);
    // The zombie starts with 100 health: 60 leaves 40, and the second 60 is more than what
    // remains.
    zombie->HitBullet(60);
    EXPECT_FLOAT_EQ(zombie->hp, 40);
    EXPECT_TRUE(zombie->isHitEffect);
    EXPECT_EQ(zombie->transform().localScale(), zombie->hitScale);
    EXPECT_EQ(ColorOf(*zombie), zombie->hitColor);
    Step();
    EXPECT_EQ(DamageDigits(*zombie), (std::vector<std::string>{"Damage_6", "Damage_0"}));
    // The flash has to end before the next hit, because a hit during a flash is handled
    // differently, see SecondHitDuringTheFlashOnlyClearsTheBlastMark.
    StepFor(0.2f);
    EXPECT_FALSE(zombie->isHitEffect);
    EXPECT_EQ(zombie->transform().localScale(), scale);
    EXPECT_EQ(ColorOf(*zombie), skin);
    EXPECT_EQ(stage->currentLiveZombie, 5);

    zombie->HitBullet(60);
    EXPECT_TRUE(zombie->isDie);
    EXPECT_EQ(stage->currentLiveZombie, 4) << "the death counts at once";
    Step();
    // Digits left over from the first hit would make this four names instead of two.
    EXPECT_EQ(DamageDigits(*zombie), (std::vector<std::string>{"Damage_6", "Damage_0"}));
}

// Counted from the fatal hit: opaque at 1.9 s, below 0.7 alpha at 2.4 s, inactive by 2.9 s. The
// return also puts the body back at its parent's origin and drops the walk tween, so nothing of
// the old walk stays on the pooled object.
TEST_F(ZombieDamageTest, BodyLiesTwoSecondsFadesAndReturnsToThePool) {
    ZombieMoveController* zombie = MakeZombie();
    StepFor(0.5f);
    zombie->HitBullet(500);
    StepFor(1.9f);
    EXPECT_TRUE(zombie->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(ColorOf(*zombie).a, 1.0f);
    StepFor(0.5f);
    EXPECT_LT(ColorOf(*zombie).a, 0.7f) << "fading";
    StepFor(0.5f);
    EXPECT_FALSE(zombie->gameObject().activeSelf());
    EXPECT_EQ(zombie->transform().localPosition(), engine::Vector3::zero());
    EXPECT_FALSE(zombie->tween);
    EXPECT_EQ(stage->currentLiveZombie, 4);
}

// Counted from the first fatal hit: by 2.1 s it has half its health and triple speed but has not
// moved, by 3.7 s the animation is over and the tint is on, and only then does it walk again. The
// live count drops at the second death alone.
TEST_F(ZombieDamageTest, RevivalZombieGetsUpOnceFasterAndRedThenDiesForGood) {
    ZombieMoveController* zombie = MakeZombie("Zombie_Revival");
    const float walkSpeed = zombie->speed;
    const float clipSpeed = zombie->walkAnimSpeed;
    StepFor(0.5f);
    zombie->HitBullet(zombie->defaultHp);
    EXPECT_FALSE(zombie->isDie);
    EXPECT_TRUE(zombie->isRevival && zombie->isRevivalAnimPlaing);
    EXPECT_EQ(stage->currentLiveZombie, 5) << "the first death does not count";
    const float heldAt = zombie->transform().position().z;
    StepFor(2.1f);
    EXPECT_FLOAT_EQ(zombie->hp, zombie->defaultHp * 0.5f);
    EXPECT_FLOAT_EQ(zombie->speed, walkSpeed * 3);
    EXPECT_FLOAT_EQ(zombie->walkAnimSpeed, clipSpeed * 3);
    EXPECT_FLOAT_EQ(zombie->transform().position().z, heldAt) << "it holds while getting up";
    StepFor(1.6f);
    EXPECT_FALSE(zombie->isRevivalAnimPlaing);
    EXPECT_EQ(ColorOf(*zombie), zombie->revivalChangeColor);
    StepFor(0.5f);
    EXPECT_LT(zombie->transform().position().z, heldAt - 1.0f);

    // The material is still red here, so the expected color comes from SkinColor() and not from
    // ColorOf().
    const engine::Color skin = zombie->SkinColor();
    zombie->HitBullet(1000);
    EXPECT_TRUE(zombie->isDie);
    EXPECT_FALSE(zombie->isRevival);
    // Long enough for the flash to end, yet far from the two seconds after which the body fades,
    // so alpha matches as well.
    StepFor(0.2f);
    EXPECT_EQ(ColorOf(*zombie), skin) << "the red tint is taken off";
    EXPECT_FLOAT_EQ(zombie->speed, walkSpeed);
    EXPECT_FLOAT_EQ(zombie->walkAnimSpeed, clipSpeed);
    EXPECT_EQ(stage->currentLiveZombie, 4) << "counted once";
}

TEST_F(ZombieDamageTest, SecondHitDuringTheFlashOnlyClearsTheBlastMark) {
    ZombieMoveController* zombie = MakeZombie("Zombie_Fat", false);
    const engine::Vector3 scale = zombie->transform().localScale();
    zombie->HitBullet(10);
    Step();
    // Set by hand, since this stage has no blast trigger. The hit below must clear it while the
    // first flash is still running.
    zombie->isHitTNT = true;
    zombie->HitBullet(10);
    EXPECT_FALSE(zombie->isHitTNT);
    EXPECT_TRUE(zombie->isHitEffect);
    StepFor(0.2f);
    EXPECT_FALSE(zombie->isHitEffect);
    // If the second hit had saved the flash scale as the resting one, the zombie would not come
    // back to this size.
    EXPECT_EQ(zombie->transform().localScale(), scale);
}

// Blasts and the player's trigger along the path: z 40 -> 0 at 10 m/s.
class ZombieContactTest : public ZombieDamageTest {
protected:
    // LoadStage splices this text into a JSON array after the barricade, so it is a bare list
    // without brackets. Along z the blasts cover 34 to 30 and 24 to 20, and the player covers 5 to
    // 3. At 10 m/s the 6 m between the blasts give the first flash 0.6 s to end.
    std::string Children() const override {
        return R"({"name": "Tnt", "tag": "TNT", "position": [0, 1, 32],
                   "components": [{"type": "BoxCollider", "isTrigger": true, "size": [10, 4, 4]}]},
                  {"name": "TntAgain", "tag": "TNT", "position": [0, 1, 22],
                   "components": [{"type": "BoxCollider", "isTrigger": true, "size": [10, 4, 4]}]},
                  {"name": "Player", "tag": "Player", "position": [0, 1, 4],
                   "components": [{"type": "BoxCollider", "isTrigger": true, "size": [16, 3, 2]}]})";
    }
    // Made without walking, so that health, speed and type are in place before StartMove. The body
    // is always the fat template; `type` changes only the zombieType field.
    ZombieMoveController* Walker(float hp, ZombieType type = ZombieType::Zombie_Normal) {
        ZombieMoveController* zombie = MakeZombie("Zombie_Fat", false);
        zombie->defaultHp = zombie->hp = hp;
        zombie->speed = 10;
        zombie->zombieType = type;
        zombie->StartMove();
        return zombie;
    }
};

TEST_F(ZombieContactTest, EachTntBlastHitsOnceTheGuardingBossIsSpared) {
    ZombieMoveController* zombie = Walker(300);
    ZombieMoveController* boss = Walker(300, ZombieType::Zombie_Boss);
    boss->isBossNoDamage = true;
    // At 10 m/s this second ends near z 30, the far edge of the first box. The zombie spends about
    // 0.4 s inside it but loses 100 only once.
    StepFor(1.0f);  // through the first blast
    EXPECT_FLOAT_EQ(zombie->hp, 200);
    EXPECT_FALSE(zombie->isHitTNT) << "cleared when the flash ended";
    StepFor(1.0f);  // through the second
    EXPECT_FLOAT_EQ(zombie->hp, 100);
    EXPECT_FLOAT_EQ(boss->hp, 300);
}

TEST_F(ZombieContactTest, ReachingThePlayerReturnsToThePoolWithNothingLeftOver) {
    // With 1000 health the two blasts, 100 each, cannot kill it, so its removal can only come from
    // the player's trigger.
    ZombieMoveController* zombie = Walker(1000, ZombieType::Zombie_Revival);
    StepFor(0.2f);
    // A revived zombie in the middle of a flash, as a blast left it.
    zombie->isRevival = true;
    // It is near z 38 now, so at 30 m/s it covers the 33 m to the player's box in about 1.1 s,
    // well within the two seconds below.
    zombie->ChangeSpeed(30);
    zombie->isHitEffect = true;
    StepFor(2.0f);
    EXPECT_FALSE(zombie->gameObject().activeSelf());
    EXPECT_TRUE(zombie->isDie);
    EXPECT_EQ(zombie->transform().localPosition(), engine::Vector3::zero());
    EXPECT_EQ(stage->currentLiveZombie, 4);
    EXPECT_FALSE(zombie->isRevival);
    EXPECT_FALSE(zombie->isHitEffect);
    EXPECT_FALSE(zombie->isHitTNT);
    EXPECT_FLOAT_EQ(zombie->speed, zombie->defaultSpeed);
}

TEST_F(ZombieContactTest, ContactsWaitForTheWave) {
    // With the stage started, the same second costs such a walker 100 health.
    stage->isStart = false;
    ZombieMoveController* zombie = Walker(300);
    StepFor(1.0f);
    EXPECT_FLOAT_EQ(zombie->hp, 300);
}

class ZombieBarrelBlastTest : public ZombieDamageTest {
protected:
    // Each blast is a trigger that points by id to a controller on another object, and that
    // controller's gimmickType decides the effect. The spheres span z 34 to 30 and 12 to 8.
    std::string Children() const override {
        return R"({"name": "StopBarrel", "id": "stopBarrel",
                   "components": [{"type": "MapGimmickController", "gimmickType": "Stop", "stopTime": 1}]},
                  {"name": "BombBarrel", "id": "bombBarrel",
                   "components": [{"type": "MapGimmickController", "gimmickType": "Bomb"}]},
                  {"name": "StopBlast", "tag": "MapGimmickBomb", "position": [0, 1, 32],
                   "components": [{"type": "SphereCollider", "isTrigger": true, "radius": 2},
                                  {"type": "MapGimmickObject", "mapGimmickController": "@stopBarrel"}]},
                  {"name": "BombBlast", "tag": "MapGimmickBomb", "position": [0, 1, 10],
                   "components": [{"type": "SphereCollider", "isTrigger": true, "radius": 2},
                                  {"type": "MapGimmickObject", "mapGimmickController": "@bombBarrel"}]})";
    }
};

TEST_F(ZombieBarrelBlastTest, StopBlastHaltsForItsTimeBombBlastDealsAHundred) {
    ZombieMoveController* zombie = MakeZombie("Zombie_Fat", false);
    zombie->defaultHp = zombie->hp = 300;
    zombie->speed = 10;
    zombie->StartMove();
    StepFor(0.7f);  // into the stop blast at about z 34
    EXPECT_FLOAT_EQ(zombie->speed, 0);
    const float heldAt = zombie->transform().position().z;
    // The stop begins at about 0.6 s and lasts 1 s. This check at 1.4 s is still inside it, and
    // the one at 2.0 s is past it.
    StepFor(0.7f);
    EXPECT_FLOAT_EQ(zombie->transform().position().z, heldAt);
    StepFor(0.6f);
    EXPECT_FLOAT_EQ(zombie->speed, zombie->defaultSpeed);
    EXPECT_FLOAT_EQ(zombie->hp, 300) << "a stop blast does no damage";
    // The walk resumed at defaultSpeed, not at the 10 set above. Back at 10 m/s, the roughly 22 m
    // to the bomb sphere fit into the next three seconds.
    zombie->ChangeSpeed(10);
    StepFor(3.0f);
    EXPECT_FLOAT_EQ(zombie->hp, 200);
}

// Children() stays empty here, so the neighbour can lose health only through the bomber.
class BombZombieTest : public ZombieDamageTest {};

TEST_F(BombZombieTest, DyingBombZombieBlastsItsNeighbour) {
    ZombieMoveController* bomber = MakeZombie("Zombie_Bomb", false);
    ZombieMoveController* neighbour = MakeZombie("Zombie_Fat", false);
    // Neither zombie walks, so they stay 1.5 m apart until the blast.
    bomber->transform().SetPosition({0, 0, 20});
    neighbour->transform().SetPosition({1.5f, 0, 20});
    neighbour->defaultHp = neighbour->hp = 300;
    Step();
    bomber->HitBullet(1000);
    // The blast falls between 3.0 and 3.4 s after the hit. The bomber is still active then, when
    // an ordinary body is already back in the pool, and is gone by 4.4 s.
    StepFor(3.0f);
    EXPECT_FLOAT_EQ(neighbour->hp, 300) << "the blast waits for the blink";
    StepFor(0.4f);
    EXPECT_FLOAT_EQ(neighbour->hp, 300 - bomber->dieBombDamage);
    EXPECT_TRUE(bomber->gameObject().activeSelf());
    StepFor(1.0f);
    EXPECT_FALSE(bomber->gameObject().activeSelf());
    EXPECT_EQ(stage->currentLiveZombie, 4) << "the bomber counts, the neighbour lives";
}

}  // namespace
}  // namespace game::testing
