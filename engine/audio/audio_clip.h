// A sound: PCM samples decoded from a WAV resource ("Sound/SFX/std_zombie_hit"), mono or
// stereo, resampled once to the output rate so the mixer plays them without converting.
#pragma once

#include "engine/core/object.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct ResourceFile;

// Samples shared with the mixer's voices, so a clip dropped from the cache mid-play is safe.
struct AudioSamples {
    int sampleRate = 44100;
    int channels = 1;            // 1 or 2
    std::vector<float> data;     // interleaved
    int64_t frames() const { return static_cast<int64_t>(data.size()) / channels; }
};

class AudioClip : public Object {
public:
    // Reads the asset from its file; engine::RegisterComponents() registers it as the loader.
    static std::unique_ptr<Object> LoadFile(const ResourceFile& file);
    AudioClip(std::string name, std::shared_ptr<const AudioSamples> samples)
        : name_(std::move(name)), samples_(std::move(samples)) {}

    // The file's name: "std_zombie_hit" for "Sound/SFX/std_zombie_hit".
    const std::string& name() const { return name_; }
    float length() const { return static_cast<float>(samples_->frames()) / samples_->sampleRate; }
    int frequency() const { return samples_->sampleRate; }
    int channels() const { return samples_->channels; }
    int64_t samples() const { return samples_->frames(); }
    const std::shared_ptr<const AudioSamples>& data() const { return samples_; }

    // Decodes a WAV file in memory and resamples it to `outputRate`; throws LoadError naming
    // `displayName`.
    static std::unique_ptr<AudioClip> Decode(const std::string& bytes, const std::string& displayName,
                                             std::string name, int outputRate);

private:
    std::string name_;
    std::shared_ptr<const AudioSamples> samples_;
};

}  // namespace engine
