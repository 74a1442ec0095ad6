/*
 * Polls a held-back scene load once a frame and publishes the stage record before letting the
 * scene in.
 */
#include "foundation/startup/battle_scene_load.h"

#include <memory>

#include "engine/core/scene.h"
#include "foundation/audio/sound_manager.h"
#include "foundation/startup/common.h"

namespace game {

// Taken by value because the coroutine goes on using the record in later frames, after the
// caller's own may be gone.
engine::Co LoadBattleScene(StageData stageData) {
    std::shared_ptr<engine::AsyncOperation> load = engine::SceneManager::LoadSceneAsync(stageData.mapSceneName);
    if (!load) co_return;
    load->SetAllowSceneActivation(false);
    while (!load->isDone()) {
        if (load->progress() >= 0.9f) {
            // Set before activation, so objects of the new scene can already read it.
            Common::nowStageData = std::make_shared<StageData>(stageData);
            load->SetAllowSceneActivation(true);
            SoundManager::Instance()->StopBGM();
            co_return;
        }
        co_await engine::NextFrame();
    }
}

}  // namespace game
