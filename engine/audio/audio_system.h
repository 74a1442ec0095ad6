// The world's sound: the mixer, handed to the backend to play; without a sound device the
// mixer's clock moves by the frame's unscaled time instead, because sound is not slowed or
// stopped by the game's time scale.
#pragma once

#include "engine/audio/audio_mixer.h"
#include "engine/core/object.h"
#include "engine/core/world.h"

#include <vector>

namespace engine {

class AudioSource;
class Backend;

class AudioSystem : public WorldSystem {
public:
    AudioSystem();
    ~AudioSystem() override;
    int order() const override { return 400; }
    void Advance(float deltaTime, float unscaledDeltaTime) override;

    AudioMixer& mixer() { return mixer_; }
    void Add(AudioSource* source);
    void Remove(AudioSource* source);

private:
    AudioMixer mixer_;
    Backend* backend_ = nullptr;
    std::vector<Ptr<AudioSource>> sources_;
};

}  // namespace engine
