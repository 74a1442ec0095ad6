/*
 * Sums voices into stereo and keeps each voice's place in its clip. Mix, which writes samples, and
 * Advance, which only moves the clock, both go through Render and RenderVoice, so delays, pauses,
 * loops and endings follow one path. Play hands out ids, and calls that take an id do nothing, or
 * read false or 0, once that voice is gone. Render, RenderVoice and Find expect mutex_ to be held
 * already; the mutex is not recursive, so they must not call the members that lock it.
 */
#include "engine/audio/audio_mixer.h"

#include <algorithm>
#include <atomic>
#include <cmath>

namespace engine {

namespace {
std::atomic<int> gOutputRate{44100};
}

int AudioMixer::outputRate() { return gOutputRate.load(); }
void AudioMixer::SetOutputRate(int hz) {
    if (hz > 0) gOutputRate.store(hz);
}

AudioMixer::AudioMixer() : AudioMixer(outputRate()) {}
AudioMixer::AudioMixer(int sampleRate) : sampleRate_(sampleRate > 0 ? sampleRate : 44100) {}

int AudioMixer::sampleRate() const {
    std::lock_guard lock(mutex_);
    return sampleRate_;
}

void AudioMixer::SetSampleRate(int hz) {
    if (hz <= 0) return;
    std::lock_guard lock(mutex_);
    // Delays are counted in output frames, so they are rescaled before the old rate is lost: 22050
    // frames at 44100 become 24000 at 48000, still half a second. Positions are in clip frames and
    // need no change.
    for (Voice& v : voices_) v.delayFrames = v.delayFrames * hz / sampleRate_;
    sampleRate_ = hz;
}

void AudioMixer::Mix(float* out, int frames) {
    if (frames <= 0) return;
    std::fill(out, out + static_cast<size_t>(frames) * 2, 0.0f);
    std::lock_guard lock(mutex_);
    Render(out, frames);
    for (int i = 0; i < frames * 2; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

void AudioMixer::Advance(double seconds) {
    if (seconds <= 0) return;
    std::lock_guard lock(mutex_);
    // Whole frames are rendered and the fraction waits for the next call, so short steps lose no
    // time: 0.001 s at 44100 is 44.1 frames, so 44 go now and 0.1 carries over.
    pendingFrames_ += seconds * sampleRate_;
    const double whole = std::floor(pendingFrames_);
    pendingFrames_ -= whole;
    // Chunks of at most 1048576 frames keep the count within an int however long the step is.
    constexpr double kChunk = 1 << 20;
    for (double left = whole; left > 0;) {
        int chunk = static_cast<int>(std::min(left, kChunk));
        Render(nullptr, chunk);
        left -= chunk;
    }
}

void AudioMixer::Render(float* out, int frames) {
    // Leaving before a voice is touched freezes positions and delays alike. Advance has already
    // taken these frames off its count, so paused time is not made up later.
    if (pausedAll_) return;
    std::erase_if(voices_, [&](Voice& v) { return !RenderVoice(v, out, frames); });
}

bool AudioMixer::RenderVoice(Voice& v, float* out, int frames) {
    if (v.paused) return true;
    int start = 0;
    if (v.delayFrames > 0) {
        // A delay can end inside the block: with 100 frames left and 512 asked for, frames 0 to 99
        // get nothing from this voice and the clip starts at frame 100.
        int64_t wait = std::min<int64_t>(v.delayFrames, frames);
        v.delayFrames -= wait;
        start = static_cast<int>(wait);
        if (start == frames) return true;
    }
    const AudioSamples& s = *v.samples;
    const int64_t length = s.frames();
    if (length == 0) return false;
    // Clip frames moved per output frame: a 22050 Hz clip at pitch 2 in a 44100 Hz mix steps by 1.
    // A negative pitch counts as 0 and so holds the voice too.
    const double step = static_cast<double>(s.sampleRate) / sampleRate_ * std::max(v.settings.pitch, 0.0f);
    if (step <= 0) return true;  // pitch 0: holds still
    if (!out) {
        v.position += step * (frames - start);
        if (v.position < static_cast<double>(length)) return true;
        if (!v.settings.loop) return false;
        // The remainder keeps the overshoot, even over several laps: position 250 in a clip of 100
        // frames goes on from 50.
        v.position = std::fmod(v.position, static_cast<double>(length));
        return true;
    }
    const float gain = v.settings.gain * master_;
    const float* data = s.data.data();
    for (int f = start; f < frames; ++f) {
        if (v.position >= static_cast<double>(length)) {
            if (!v.settings.loop) return false;
            v.position = std::fmod(v.position, static_cast<double>(length));
        }
        const int64_t a = static_cast<int64_t>(v.position);
        // The frame to blend towards. After the last frame a loop takes the first one, for a
        // smooth seam, and a clip played once repeats the last, so the read stays inside the data.
        const int64_t b = a + 1 < length ? a + 1 : (v.settings.loop ? 0 : a);
        const float t = static_cast<float>(v.position - static_cast<double>(a));
        float left, right;
        if (s.channels == 1) {
            left = right = data[a] + (data[b] - data[a]) * t;
        } else {
            left = data[a * 2] + (data[b * 2] - data[a * 2]) * t;
            right = data[a * 2 + 1] + (data[b * 2 + 1] - data[a * 2 + 1]) * t;
        }
        out[f * 2] += left * gain;
        out[f * 2 + 1] += right * gain;
        v.position += step;
    }
    // A clip that ran out on the block's last frame ends now, not one block later; a loop stays
    // and wraps when it is next rendered.
    return v.settings.loop || v.position < static_cast<double>(length);
}

uint32_t AudioMixer::Play(std::shared_ptr<const AudioSamples> samples, const VoiceSettings& settings,
                          double delaySeconds) {
    if (!samples) return 0;
    std::lock_guard lock(mutex_);
    Voice v;
    v.id = nextId_++;
    // Callers take 0 to mean no voice, so the counter skips it when it wraps.
    if (nextId_ == 0) nextId_ = 1;
    v.samples = std::move(samples);
    v.settings = settings;
    v.delayFrames = static_cast<int64_t>(std::llround(std::max(delaySeconds, 0.0) * sampleRate_));
    voices_.push_back(std::move(v));
    return voices_.back().id;
}

AudioMixer::Voice* AudioMixer::Find(uint32_t voice) {
    for (Voice& v : voices_)
        if (v.id == voice) return &v;
    return nullptr;
}
const AudioMixer::Voice* AudioMixer::Find(uint32_t voice) const { return const_cast<AudioMixer*>(this)->Find(voice); }

void AudioMixer::Stop(uint32_t voice) {
    std::lock_guard lock(mutex_);
    std::erase_if(voices_, [voice](const Voice& v) { return v.id == voice; });
}

void AudioMixer::SetPaused(uint32_t voice, bool paused) {
    std::lock_guard lock(mutex_);
    if (Voice* v = Find(voice)) v->paused = paused;
}

void AudioMixer::Update(uint32_t voice, const VoiceSettings& settings) {
    std::lock_guard lock(mutex_);
    if (Voice* v = Find(voice)) v->settings = settings;
}

bool AudioMixer::IsPlaying(uint32_t voice) const {
    std::lock_guard lock(mutex_);
    const Voice* v = Find(voice);
    return v && !v->paused;
}

bool AudioMixer::IsAlive(uint32_t voice) const {
    std::lock_guard lock(mutex_);
    return Find(voice) != nullptr;
}

double AudioMixer::Position(uint32_t voice) const {
    std::lock_guard lock(mutex_);
    const Voice* v = Find(voice);
    return v ? v->position / v->samples->sampleRate : 0.0;
}

int AudioMixer::voiceCount() const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(voices_.size());
}

void AudioMixer::SetMasterVolume(float volume) {
    std::lock_guard lock(mutex_);
    master_ = std::max(volume, 0.0f);
}

float AudioMixer::masterVolume() const {
    std::lock_guard lock(mutex_);
    return master_;
}

void AudioMixer::SetPausedAll(bool paused) {
    std::lock_guard lock(mutex_);
    pausedAll_ = paused;
}

bool AudioMixer::pausedAll() const {
    std::lock_guard lock(mutex_);
    return pausedAll_;
}

}  // namespace engine
