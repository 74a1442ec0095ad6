// A battle's shooting end without its stage: the real player rig (look camera, gun rig, shot
// point) under a hub whose HUD holds the aim marker and the two weapon slot widgets, four small
// test weapons whose clips have known lengths, and helpers that place zombies and barrels in
// front of the camera. The hub finds no stage and stops its own set-up; the tests drive the
// weapon system themselves.
#pragma once

#include <memory>
#include <string>

#include "battle/barrel_map_gimmick_controller.h"
#include "battle/gun_controller.h"
#include "battle/in_game_controller.h"
#include "battle/player_camera_controller.h"
#include "battle/player_controller.h"
#include "battle/zombie_move_controller.h"
#include "engine/anim/animation.h"
#include "engine/ui/ui_sprite.h"
#include "foundation/audio/sound_manager.h"
#include "foundation/startup/game_manager.h"
#include "foundation/util/vx_util.h"
#include "tests/foundation/game_ui_test.h"

namespace game::testing {

// Weapon rows in the data file's units (hundredths for the timings and aim values).
inline nlohmann::json TestWeaponRow(int index, const std::string& prefab, const std::string& type) {
    // The row starts as a copy of the first weapon row in MinimalGameData(), so a field that is
    // not set here keeps that row's value. Callers then override single fields on the returned
    // copy.
    nlohmann::json row = MinimalGameData()["WeaponData"][0];
    row["index"] = index;
    row["name"] = prefab;
    row["prefab"] = prefab;
    row["type"] = type;
    row["maxDistance"] = 100;
    row["gunDamage"] = 1000;  // 10; bands 100 % up to 30 m, 50 % up to 70 m, 30 % beyond
    row["shotGunFireBullet"] = 0;
    row["fireSpeed"] = 10;
    row["slidBackWaitTime"] = 0;
    row["aimDefaultSize"] = 120;
    row["bounceAimValue"] = 40;
    row["bounceValueX"] = 0;
    row["bounceValueY"] = 0;
    // Sound names are built from the prefab name, so "TestRifle" gives "t_TestRifle_shoot" and
    // "t_TestRifle_reload". The reload names must match the clip names that SetUp() writes, and a
    // renamed weapon has to change in both places.
    row["shotSoundName"] = "t_" + prefab + "_shoot";
    row["slidBackSoundName"] = "none";
    row["reloadSoundName"] = "t_" + prefab + "_reload";
    return row;
}

// Builds the full game data with the weapon table replaced by the four test rows. Position in the
// array, the "index" field and the TestWeapon value are the same number for each row, so a new
// weapon goes at the end with the next index.
inline nlohmann::json WeaponGameData() {
    nlohmann::json data = MinimalGameData();
    nlohmann::json rifle = TestWeaponRow(0, "TestRifle", "Assault");
    rifle["bulletCount"] = 30;
    rifle["reloadSpeed"] = 100;
    rifle["disableReloadTime"] = 1.5;
    rifle["disableReloadCount"] = 5;
    nlohmann::json sniper = TestWeaponRow(1, "TestSniper", "Sniper");
    sniper["bulletCount"] = 5;
    sniper["reloadSpeed"] = 200;
    // In hundredths, 50 stands for 0.5 and the shotgun's 40 for 0.4. The rifle and pistol keep the
    // 0 from TestWeaponRow(), along with its "none" as slide sound.
    sniper["slidBackWaitTime"] = 50;
    sniper["slidBackSoundName"] = "t_TestSniper_slide";
    sniper["disableReloadTime"] = 2.0;
    sniper["disableReloadCount"] = 1;
    nlohmann::json shotgun = TestWeaponRow(2, "TestShotgun", "ShotGun");
    shotgun["bulletCount"] = 6;
    shotgun["shotGunFireBullet"] = 6;
    shotgun["reloadSpeed"] = 50;
    shotgun["slidBackWaitTime"] = 40;
    shotgun["aimDefaultSize"] = 100;  // pellets spread 0.3 m at a settled marker
    shotgun["bounceAimValue"] = 0;
    shotgun["slidBackSoundName"] = "t_TestShotgun_slide";
    nlohmann::json pistol = TestWeaponRow(3, "TestPistol", "Pistol");
    pistol["bulletCount"] = 8;
    pistol["reloadSpeed"] = 120;
    data["WeaponData"] = nlohmann::json::array({rifle, sniper, shotgun, pistol});
    // These are weapon indices as well: 3 is the pistol and 2 the shotgun, so they differ from the
    // rifle and sniper that SetUp() puts in the user's slots.
    data["MiniGameSettingData"]["WeaponIndex_1"] = 3;
    data["MiniGameSettingData"]["WeaponIndex_2"] = 2;
    return data;
}

// The values double as row positions in WeaponGameData() and go straight into currentWeapons, so
// they must not be renumbered alone. No row has index -1, which leaves it free to mark a slot
// without a weapon.
enum TestWeapon { kRifle = 0, kSniper = 1, kShotgun = 2, kPistol = 3, kNoWeapon = -1 };

// Fixture for tests that fire, reload and swap weapons. SetUp() prepares data, user and resource
// files, LoadBattle() builds the scene and fills the pointers below, and LoadWeapons() then puts
// guns into the two slots. The order matters: the helpers that reach through hub, player, gun or
// camera need LoadBattle() first, and those that look at a slot's gun need LoadWeapons() too.
class WeaponWorld : public GameUiTest {
protected:
    // Lengths of the weapons' animation clips, from which WriteTestWeapons() writes its files.
    // Tests can time their steps by them, but the sound clips are separate and last 0.2 s.
    static constexpr float kShootSeconds = 0.2f;
    static constexpr float kMagazineSeconds = 0.5f;
    static constexpr float kReloadSeconds = 0.3f;

    void SetUp() override {
        GameUiTest::SetUp();
        LoadGameData(WeaponGameData());
        // Each test gets a new user object, since mainUserInfo is shared state and a slot or HP
        // change from an earlier test would otherwise carry over.
        Common::mainUserInfo = std::make_shared<UserInfo>();
        Common::mainUserInfo->currentWeapons = {kRifle, kSniper};
        Common::mainUserInfo->currentHP = 100;
        Common::mainUserInfo->isClearStageTuto = true;
        Common::mainUserInfo->isClearWeaponChangeTuto = true;
        GameManager* manager = GameManager::Instance();
        manager->gamePlayMode = GamePlayMode::Single;
        // This is the slot in hand, not a weapon index: 0 means the first entry of currentWeapons.
        // LoadWeapons() overwrites it.
        manager->gameEquipGunIndex = 0;
        manager->isGetInfinitiMagazine = false;
        // The weapon templates and sounds are written before a scene exists, so they can be found
        // by the time the player loads its guns.
        WriteTestWeapons();
        for (const char* name : {"t_TestRifle_reload", "t_TestSniper_reload", "t_TestSniper_slide", "t_TestShotgun_reload",
                                 "t_TestShotgun_slide", "t_TestPistol_reload"})
            WriteClip(std::string("Sound/SFX/") + name, 0.2f);
    }

    // The scene: hub, HUD bits and the player rig; `extra` adds objects (JSON, comma separated).
    void LoadBattle(const std::string& extra = "") {
        // The player comes first: its objects are live when the hub's set-up starts.
        LoadSceneFromText("Weapons", R"({"name": "Weapons", "children": [
            {"template": "Prefabs/Battle/PlayerRig", "id": "player"},
            {"name": "InGameController", "components": [{"type": "InGameController", "aimPointSR": "@aim",
               "weapon": ["@slot0", "@slot1"], "gunRemainBulletGage": ["@slot0/IconGroup/Gage", "@slot1/IconGroup/Gage"],
               "infinitiMagazine": ["@inf0", "@inf1"], "warringUI": "@warring", "hpLabel": "@hp", "playerController": "@player"}]},
            {"name": "UI Root", "layer": 5, "components": [{"type": "UIRoot"}], "children": [
              {"name": "Camera", "layer": 5, "components": [{"type": "Camera", "orthographic": true, "orthographicSize": 1,
                 "nearClipPlane": -10, "farClipPlane": 10, "depth": 1, "clearFlags": "Depth", "cullingMask": 32},
                 {"type": "UICamera"}]},
              {"name": "AimPointSR", "id": "aim", "layer": 5, "children": [
                {"name": "Mark", "layer": 5, "components": [{"type": "UISprite", "spriteName": "aim"}]}]},
              )" + SlotWidget(0) + ", " + SlotWidget(1) + R"(,
              {"name": "Warring", "id": "warring", "layer": 5, "active": false},
              {"name": "HP", "id": "hp", "layer": 5, "components": [{"type": "UILabel"}]},
              {"name": "Infiniti0", "id": "inf0", "layer": 5, "active": false},
              {"name": "Infiniti1", "id": "inf1", "layer": 5, "active": false},
              {"name": "Look", "layer": 5, "position": [-400, -200, 0], "components": [
                 {"type": "UISprite", "width": 200, "height": 200}, {"type": "BoxCollider", "size": [200, 200, 1]},
                 {"type": "UIJoystick", "stickName": "Look", "radius": 100, "deadZone": 0}]}
            ]})" +
                                          (extra.empty() ? "" : ", " + extra) + "]}");
        // The pointers are fetched only after this step, because the hub and the rig do their
        // set-up in their start steps.
        Step();  // the objects' start steps
        hub = Common::InGameController();
        // The lookup goes by the object name "Player", which the rig template provides; the id
        // "player" in the scene text serves only the "@player" reference.
        player = engine::GameObject::Find("Player")->GetComponent<PlayerController>();
        gun = player->gunController.get();
        camera = player->playerCameraController.get();
        // Cleared after the start step, so a value set during the hub's own set-up does not
        // survive into the test.
        hub->isGameStart = false;
    }

    // Loads the two slots as the battle's set-up does and lets the holstered warm-up finish.
    void LoadWeapons(int slot0, int slot1, int inHand = 0) {
        // The slots and the slot in hand are set before Initialize(), which takes no arguments and
        // so can learn of them only through shared state. LoadWeapons(kSniper, kPistol, 1) puts
        // the sniper in slot 0, the pistol in slot 1 and slot 1 in hand.
        Common::mainUserInfo->currentWeapons = {slot0, slot1};
        GameManager::Instance()->gameEquipGunIndex = inHand;
        player->Initialize();
        StepFor(0.2f);
        // Sounds asked for while loading are dropped, so Played() answers only for what the test
        // itself causes.
        ClearSoundLog();
    }

    // A zombie with a 1.2 m body box (centred at `y`) and a head box on top, `z` metres ahead.
    static std::string Zombie(const std::string& id, float x, float z, const std::string& fields = "", float y = 1.2f) {
        // With the default y of 1.2 the body box spans 0.6 to 1.8 m. The head sits 0.8 m higher,
        // at 2.0, and spans 1.8 to 2.2 m, so the two boxes meet without a gap or an overlap.
        const std::string at = "[" + std::to_string(x) + ", " + std::to_string(y) + ", " + std::to_string(z) + "]";
        // The id serves as object name, scene id and the target of both colliders' references, so
        // it has to be unique within a scene. Text in `fields` is pasted behind bodyShotScore and
        // must therefore begin with a comma.
        return R"({"name": ")" + id + R"(", "id": ")" + id + R"(", "position": )" + at +
               R"(, "components": [{"type": "ZombieMoveController", "headShotScore": 30, "bodyShotScore": 10)" + fields +
               R"(}], "children": [
                  {"name": "Body", "tag": "Zombie", "components": [{"type": "BoxCollider", "size": [0.8, 1.2, 0.4]},
                     {"type": "ZombieColliderController", "hitType": "BODY", "zombieMoveController": "@)" + id + R"("}]},
                  {"name": "Head", "tag": "ZombieHead", "position": [0, 0.8, 0], "components": [
                     {"type": "BoxCollider", "size": [0.4, 0.4, 0.4]},
                     {"type": "ZombieColliderController", "hitType": "HEAD", "zombieMoveController": "@)" + id + R"("}]}]})";
    }

    // A box 20 m wide and high and 0.2 m thick, centred at z. Its near face is 0.1 m closer, so
    // Wall(10) is hit at 9.9 m.
    static std::string Wall(float z) {
        return R"({"name": "Wall", "position": [0, 1.6, )" + std::to_string(z) +
               R"(], "components": [{"type": "BoxCollider", "size": [20, 20, 0.2]}]})";
    }

    // Needs the name of a zombie in the loaded scene, as the result of Find() is used directly.
    ZombieMoveController* ZombieNamed(const std::string& name) {
        return engine::GameObject::Find(name)->GetComponent<ZombieMoveController>();
    }

    // Turns the look camera so that it looks at a world point.
    void AimAt(engine::Vector3 point) {
        engine::Transform& cam = *camera->cam();
        cam.LookAt(point);
    }

    // Passing true includes inactive objects, so the holstered gun's player is found too. The slot
    // must hold a weapon.
    engine::Animation& AnimationOf(int slot) {
        return *gun->gunObject[slot]->GetComponentInChildren<engine::Animation>(true);
    }
    // Answers false for a gun whose model is inactive, even if the clip was running when it was
    // hidden.
    bool Plays(int slot, const char* clip) { return AnimationOf(slot).IsPlaying(clip); }

    // Reading x is enough because SetBloom() scales x and y alike and leaves z at 1.
    float Bloom() { return hub->aimPointSR->transform().localScale().x; }
    void SetBloom(float bloom) { hub->aimPointSR->transform().SetLocalScale({bloom, bloom, 1}); }

    // Every effect name asked of the sound manager since the log was cleared.
    bool Played(const std::string& name) { return SoundManager::Instance()->lastSFXPlayTime.contains(name); }
    // The log is keyed by name, so Played() cannot tell one shot from two. Clear it between
    // actions to see whether the second made its own sound.
    void ClearSoundLog() { SoundManager::Instance()->lastSFXPlayTime.clear(); }
    std::string ReloadChannelClip() {
        engine::AudioSource* channel = SoundManager::Instance()->sfxAudioSourceWeaponReload.get();
        // Empty when the channel is absent, has no clip or is silent. The isPlaying() check keeps
        // a finished clip that is still assigned from being reported.
        return channel && channel->clip && channel->isPlaying() ? channel->clip->name() : "";
    }

    // The path is relative to the slot widget, such as "IconGroup/RemainBullet/Slash", and an
    // unknown path gives null.
    engine::GameObject* SlotChild(int slot, const std::string& path) {
        engine::Transform* child = hub->weapon[slot]->transform().Find(path);
        return child ? &child->gameObject() : nullptr;
    }
    // The path must lead to an object with a widget, such as "IconGroup/Icon"; IconGroup itself
    // carries only a tween.
    engine::Color SlotColour(int slot, const std::string& path) {
        return SlotChild(slot, path)->GetComponent<engine::UIWidget>()->color();
    }

    // Borrowed pointers into the loaded scene, null until LoadBattle() runs and replaced when it
    // runs again.
    InGameController* hub = nullptr;
    PlayerController* player = nullptr;
    GunController* gun = nullptr;
    PlayerCameraController* camera = nullptr;

private:
    // A HUD slot: icon and gauge background with colour tweens whose start colours the widget
    // returns to, the gauge and the three bullet labels.
    static std::string SlotWidget(int slot) {
        // LoadBattle() refers to "@slot0/IconGroup/Gage" and its twin, so the ids and the nesting
        // here must stay in step with it. The parts are on layer 5 because the UI camera's
        // cullingMask of 32 is 1 << 5, and it would not draw another layer.
        const std::string s = std::to_string(slot);
        return R"({"name": "Weapon_)" + s + R"(", "id": "slot)" + s + R"(", "layer": 5, "children": [
            {"name": "IconGroup", "layer": 5, "components": [{"type": "TweenScale", "from": [1, 1, 1], "to": [1.2, 1.2, 1],
               "duration": 0.3, "style": "PingPong", "enabled": false}], "children": [
              {"name": "Icon", "layer": 5, "components": [{"type": "UISprite", "spriteName": "icon"},
                 {"type": "TweenColor", "from": [1, 1, 1, 0.5], "to": [1, 0, 0, 1], "duration": 0.3, "enabled": false}]},
              {"name": "GageBG", "layer": 5, "components": [{"type": "UISprite", "spriteName": "bg"},
                 {"type": "TweenColor", "from": [0.5, 0.5, 0.5, 0.5], "to": [1, 0, 0, 1], "duration": 0.3, "enabled": false}]},
              {"name": "Gage", "layer": 5, "components": [{"type": "UISprite", "spriteName": "gage", "spriteType": "Filled"}]},
              {"name": "RemainBullet", "layer": 5, "children": [
                {"name": "RemainBulletLabel", "layer": 5, "components": [{"type": "UILabel"}]},
                {"name": "TotalBulletLabel", "layer": 5, "components": [{"type": "UILabel"}]},
                {"name": "Slash", "layer": 5, "components": [{"type": "UILabel", "text": "/"}]}]}]}]})";
    }

    // One template per test weapon, all with the same clips: Idle loops, the others play once.
    void WriteTestWeapons() {
        // The length and the last key's time are made from the same number, because a clip shorter
        // than its last key is rejected. The track path "Model" has to match the child's name in
        // the templates below.
        auto clip = [](float length, const char* wrap) {
            return R"({"length": )" + std::to_string(length) + R"(, "wrapMode": ")" + wrap +
                   R"(", "tracks": [{"path": "Model", "property": "localPosition", "keys": [
                       {"time": 0, "value": [0, 0, 0]}, {"time": )" + std::to_string(length) + R"(, "value": [0, 0, -0.01]}]}]})";
        };
        // A clip takes its name from its file, so these file names are what Plays() expects.
        WriteResource("Clips/TestGun/Idle.anim", clip(1.0f, "Loop"));
        WriteResource("Clips/TestGun/Shoot.anim", clip(kShootSeconds, "Once"));
        WriteResource("Clips/TestGun/Magazine.anim", clip(kMagazineSeconds, "Once"));
        WriteResource("Clips/TestGun/Reload.anim", clip(kReloadSeconds, "Once"));
        // The file name must equal the row's "prefab" value. With playAutomatically off, a gun
        // stays still until the weapon code plays a clip.
        for (const char* name : {"TestRifle", "TestSniper", "TestShotgun", "TestPistol"})
            WriteResource(std::string("Prefabs/Weapon/") + name + ".json", R"({"name": ")" + std::string(name) + R"(", "layer": 10,
                "components": [{"type": "Animation", "playAutomatically": false,
                   "clips": ["Clips/TestGun/Idle", "Clips/TestGun/Shoot", "Clips/TestGun/Magazine", "Clips/TestGun/Reload"]},
                   {"type": "MuzzleFlash", "flash": "@flash"}],
                "children": [{"name": "Model", "layer": 10, "children": [{"name": "Flash", "id": "flash", "layer": 10}]}]})");
    }
};

}  // namespace game::testing
