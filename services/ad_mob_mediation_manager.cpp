/*
 * Keeps a rewarded video loaded and plays it on request, with its state in flags that loading,
 * showing and the ad's events share. A request stores its callbacks, has the sound muted and
 * starts a coroutine that waits for a running load and then shows the video. A reward is only
 * noted when it arrives; the close event turns it into the answer. Answers go out through Deliver,
 * and a finished request leads to an attempt at the next load and to the sound being restored.
 */
#include "services/ad_mob_mediation_manager.h"

#include "engine/audio/audio_listener.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "foundation/audio/sound_manager.h"
#include "foundation/data/game_data_base.h"
#include "foundation/profile/prefs.h"
#include "foundation/util/debug.h"
#include "foundation/util/persistent_instance.h"
#include "platform/platform.h"
#include "services/ump_manager.h"

namespace game {

namespace {
// Used for muting and restoring alike: were restoring quicker, a request that fails at once could
// restore the sound before it was muted and leave it off.
constexpr float kSoundDelaySeconds = 0.5f;
constexpr float kFailureDelaySeconds = 0.5f;

bool Online() { return platform::Current().Network().IsReachable(); }
}  // namespace

AdMobMediationManager* AdMobMediationManager::Instance() {
    return PersistentInstance(_instance, "AdMobMediationManager");
}

void AdMobMediationManager::Initialize() {
    // A repeated call resets the wait and may start a load, but does not set the ads up again.
    timer = 0;
    waitingTime = 10;
    if (!isInitialized) {
        platform::Current().Ads().Initialize({});
        IsPlayingBGM = IsPlayingSFX = false;
        isPlayReward = isRewardVideoLoadStart = isRewardVideoLoadLoaded = false;
        engine::DontDestroyOnLoad(&gameObject());
        _strAdRewardedUnitID = GameDataBase::GetInstance().admob_Android_Reward;
        isInitialized = true;
    }
    LoadRewarded();
}

std::string AdMobMediationManager::TimeoutMessage() const {
    return "Waiting TimeOut " + std::to_string(waitingTime) + "Sec";
}

void AdMobMediationManager::DropVideo() {
    // The ad may have other owners, so its events are cleared before this share is given up; a
    // late one could otherwise change the state of the next video.
    if (_RewardBasedVideo) _RewardBasedVideo->SetEvents({});
    _RewardBasedVideo.reset();
}

void AdMobMediationManager::LoadRewarded() {
    // The two load flags differ in two states: true and false while a load runs, false and true
    // once a video is ready. Equal flags mean idle, so calling this repeatedly starts no second
    // load.
    if (!Online() || isPlayReward || isRewardVideoLoadStart != isRewardVideoLoadLoaded) return;
    const UmpManager::AdRequests consent = UmpManager::Instance()->adRequests();
    // The flags stay idle here, so a request made in this state fails in StartShowAd without
    // waiting.
    if (consent == UmpManager::AdRequests::NotRequested) return;
    isRewardVideoLoadStart = true;
    isRewardVideoLoadLoaded = false;
    _RewardBasedVideoResult.reset();
    DropVideo();
    // The load callback tests this pointer before use, because the result may arrive after the
    // manager is gone.
    engine::Ptr<AdMobMediationManager> self = this;
    platform::AdRequest request{consent == UmpManager::AdRequests::NonPersonalised};
    platform::Current().Ads().Load(_strAdRewardedUnitID, request,
                                   [self](std::shared_ptr<platform::RewardedAd> ad, const std::string& error) {
                                       if (AdMobMediationManager* manager = self.get())
                                           manager->HandleRewardedAdLoad(std::move(ad), error);
                                   });
}

void AdMobMediationManager::HandleRewardedAdLoad(std::shared_ptr<platform::RewardedAd> ad, const std::string& error) {
    if (!ad || !error.empty()) {
        // Back to idle, so that a later LoadRewarded gets past its guard. With no request waiting,
        // the failure is only logged.
        isRewardVideoLoadStart = isRewardVideoLoadLoaded = false;
        if (resultCallback && !isPlayReward) {
            StartCoroutine(DeliverLoadFailure(error));
            StartCoroutine(SoundCheck(true));
        }
        Debug::LogError(kLoadFailedLog + error);
        return;
    }
    _RewardBasedVideo = std::move(ad);
    isRewardVideoLoadStart = false;
    isRewardVideoLoadLoaded = true;
    engine::Ptr<AdMobMediationManager> self = this;
    platform::RewardedAdEvents events;
    events.opened = [] {};
    events.closed = [self] {
        if (AdMobMediationManager* manager = self.get()) manager->OnRewardBasedVideoClosed();
    };
    events.showFailed = [self](const std::string& why) {
        if (AdMobMediationManager* manager = self.get()) manager->OnRewardBasedVideoShowFailed(why);
    };
    _RewardBasedVideo->SetEvents(std::move(events));
}

// The error is taken by value: the coroutine outlives the call that started it, and a reference
// could dangle during the wait.
engine::Co AdMobMediationManager::DeliverLoadFailure(std::string error) {
    co_await engine::WaitForSecondsRealtime(kFailureDelaySeconds);
    // Tested again after the wait, since StartShowAd may have answered the request in the
    // meantime.
    if (resultCallback) Deliver(AdsResult::LoadFail, error);
    LoadRewarded();
}

void AdMobMediationManager::ShowRewardBasedVideo(ResultCallback onResult, CloseCallback onClose) {
    if (!Online()) {
        if (onClose) onClose();
        return;
    }
    // A scene started on its own may ask before any start-up set the ads up.
    if (!isInitialized) Initialize();
    resultCallback = std::move(onResult);
    closeCallback = std::move(onClose);
    StartCoroutine(SoundCheck(false));
    // Also reached while a video is still loading; LoadRewarded then returns at its guard and
    // StartShowAd waits for that load.
    if (!_RewardBasedVideo || !_RewardBasedVideo->CanShowAd()) LoadRewarded();
    isPlayReward = false;
    StartCoroutine(StartShowAd());
}

engine::Co AdMobMediationManager::StartShowAd() {
    timer = 0;
    while (LoadInProgress()) {
        co_await engine::WaitForEndOfFrame();
        if (!LoadInProgress()) break;
        timer += engine::Time::unscaledDeltaTime();
        // With a limit of 10 and frames of 0.5 s, 20 frames give exactly 10, which is not over it;
        // the 21st times out. The load itself is not cancelled, so a video that arrives late is
        // kept.
        if (timer > static_cast<float>(waitingTime)) {
            OnSewardBasedVideoShowFail();
            break;
        }
    }
    if (_RewardBasedVideo && _RewardBasedVideo->CanShowAd() && !isRewardVideoLoadStart && isRewardVideoLoadLoaded &&
        !isPlayReward) {
        // Set before Show, so the ad's events find the playing state and can clear it. While it is
        // set, LoadRewarded returns and does not drop the video being played.
        isPlayReward = true;
        engine::Ptr<AdMobMediationManager> self = this;
        _RewardBasedVideo->Show([self](const platform::AdReward& reward) {
            if (AdMobMediationManager* manager = self.get()) manager->OnRewardBasedVideoRewarded(reward);
        });
        co_return;
    }
    // A load that ended without a video, or never began, fails the request here with the timeout
    // text, even if hardly any time has passed.
    if (resultCallback && !isPlayReward) OnSewardBasedVideoShowFail();
}

void AdMobMediationManager::OnSewardBasedVideoShowFail() {
    if (resultCallback) Deliver(AdsResult::LoadFail, TimeoutMessage());
    LoadRewarded();
    StartCoroutine(SoundCheck(true));
}

void AdMobMediationManager::OnRewardBasedVideoRewarded(const platform::AdReward& reward) {
    // Kept for OnRewardBasedVideoClosed; the caller hears nothing yet.
    _RewardBasedVideoResult = reward;
    isPlayReward = false;
    isRewardVideoLoadStart = isRewardVideoLoadLoaded = false;
}

void AdMobMediationManager::OnRewardBasedVideoClosed() {
    // An amount of 1 gives Rewarded; an amount of 0, or no reward before the close, gives Closed.
    const bool rewarded = _RewardBasedVideoResult && _RewardBasedVideoResult->amount > 0;
    if (resultCallback) Deliver(rewarded ? AdsResult::Rewarded : AdsResult::Closed, "");
    // The flags must be cleared before LoadRewarded, whose guard would otherwise return. The
    // reward is cleared too, so it cannot count for the next video.
    isPlayReward = false;
    isRewardVideoLoadStart = isRewardVideoLoadLoaded = false;
    _RewardBasedVideoResult.reset();
    LoadRewarded();
    StartCoroutine(SoundCheck(true));
}

// The service could not play the video it had loaded: the request fails with its text instead of
// waiting for a close that never comes.
void AdMobMediationManager::OnRewardBasedVideoShowFailed(const std::string& error) {
    if (resultCallback) Deliver(AdsResult::LoadFail, error);
    isPlayReward = false;
    isRewardVideoLoadStart = isRewardVideoLoadLoaded = false;
    _RewardBasedVideoResult.reset();
    LoadRewarded();
    StartCoroutine(SoundCheck(true));
}

void AdMobMediationManager::Deliver(AdsResult result, const std::string& message) {
    // Dropped first, so the answer may ask for the next video at once.
    ResultCallback answer = std::move(resultCallback);
    // A moved-from std::function has an unspecified state, so it is emptied explicitly; other
    // methods test it to see whether a request is waiting.
    resultCallback = nullptr;
    closeCallback = nullptr;
    if (answer) answer(result, message);
}

// Muting notes in IsPlayingBGM and IsPlayingSFX what it turned off, and restoring turns on only
// that. With music disabled in the settings, IsPlayingBGM stays false and the music stays off
// afterwards. The listener volume follows the effects flag.
engine::Co AdMobMediationManager::SoundCheck(bool isOn) {
    if (!isOn) {
        IsPlayingBGM = IsPlayingSFX = false;
        co_await engine::WaitForSecondsRealtime(kSoundDelaySeconds);
        SoundManager* sound = SoundManager::Instance();
        if (Prefs::GetBoolean(PrefsKeys::SettingBGM, true) && sound->IsPlayBGM()) {
            IsPlayingBGM = true;
            sound->SetEnableBGM(false);
        }
        if (Prefs::GetBoolean(PrefsKeys::SettingSFX, true)) {
            IsPlayingSFX = true;
            sound->SetEnableSFX(false);
            engine::AudioListener::SetVolume(0);
        }
        co_return;
    }
    co_await engine::WaitForSecondsRealtime(kSoundDelaySeconds);
    SoundManager* sound = SoundManager::Instance();
    if (IsPlayingBGM) sound->SetEnableBGM(true);
    if (IsPlayingSFX) {
        sound->SetEnableSFX(true);
        engine::AudioListener::SetVolume(1);
    }
    // Cleared so that a second restore changes nothing.
    IsPlayingBGM = IsPlayingSFX = false;
}


}  // namespace game
