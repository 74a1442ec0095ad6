/*
 * Turns the bytes of a sound file into interleaved float samples ready for the mixer. LoadFile
 * reads the bytes and passes them to Decode, which lets libsndfile read them through the small
 * in-memory callbacks, checks the format, reduces it to mono or stereo and resamples to the output
 * rate if needed. Each failure in Decode throws LoadError, so a clip is built from a complete read
 * or not at all.
 */
#include "engine/audio/audio_clip.h"

#include "engine/audio/audio_mixer.h"
#include "engine/core/type_info.h"
#include "engine/io/resources.h"

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace engine {

namespace {

// libsndfile reads through these from the bytes already in memory.
struct MemoryFile {
    // Borrowed, not copied: the string must outlive the open sound handle.
    const std::string* bytes;
    sf_count_t offset = 0;
};

sf_count_t Length(void* user) { return static_cast<sf_count_t>(static_cast<MemoryFile*>(user)->bytes->size()); }
sf_count_t Seek(sf_count_t offset, int whence, void* user) {
    auto* f = static_cast<MemoryFile*>(user);
    const sf_count_t size = static_cast<sf_count_t>(f->bytes->size());
    sf_count_t base = whence == SEEK_CUR ? f->offset : whence == SEEK_END ? size : 0;
    // Clamping keeps the offset within 0..size, which Read relies on when it works out what is
    // left.
    f->offset = std::clamp<sf_count_t>(base + offset, 0, size);
    return f->offset;
}
sf_count_t Read(void* out, sf_count_t count, void* user) {
    auto* f = static_cast<MemoryFile*>(user);
    const sf_count_t size = static_cast<sf_count_t>(f->bytes->size());
    // Near the end fewer bytes are returned than asked for, and 0 at the end, which tells the
    // library there is no more.
    sf_count_t n = std::clamp<sf_count_t>(count, 0, size - f->offset);
    std::memcpy(out, f->bytes->data() + f->offset, static_cast<size_t>(n));
    f->offset += n;
    return n;
}
// The callback table has a slot for writing, but the file is opened for reading.
sf_count_t Write(const void*, sf_count_t, void*) { return 0; }
sf_count_t Tell(void* user) { return static_cast<MemoryFile*>(user)->offset; }

// Linear interpolation is plenty for effects generated at nearly the output rate.
std::vector<float> Resample(const std::vector<float>& in, int channels, int fromRate, int toRate) {
    // Works in frames (one sample per channel), so channels stay aligned. Going from 22050 to
    // 44100, 4 frames become 8 with a step of 0.5: output frame 3 falls at 1.5, halfway between
    // input frames 1 and 2.
    const int64_t inFrames = static_cast<int64_t>(in.size()) / channels;
    const int64_t outFrames = static_cast<int64_t>(std::llround(static_cast<double>(inFrames) * toRate / fromRate));
    std::vector<float> out(static_cast<size_t>(outFrames * channels));
    const double step = static_cast<double>(fromRate) / toRate;
    for (int64_t i = 0; i < outFrames; ++i) {
        double pos = static_cast<double>(i) * step;
        int64_t a = std::min(static_cast<int64_t>(pos), inFrames - 1);
        // Past the last input frame both neighbours are that frame, so its value is held. In the
        // example above, output frame 7 falls at 3.5 and repeats frame 3.
        int64_t b = std::min(a + 1, inFrames - 1);
        float t = static_cast<float>(pos - static_cast<double>(a));
        for (int c = 0; c < channels; ++c)
            out[static_cast<size_t>(i * channels + c)] =
                in[static_cast<size_t>(a * channels + c)] * (1 - t) + in[static_cast<size_t>(b * channels + c)] * t;
    }
    return out;
}

}  // namespace

std::unique_ptr<Object> AudioClip::LoadFile(const ResourceFile& file) {
    std::string bytes = ReadFileBytes(file.file, file.displayName);
    // Without a slash the search gives npos, and adding 1 wraps to 0, so the whole path becomes
    // the name.
    std::string name = file.path.substr(file.path.find_last_of('/') + 1);
    return Decode(bytes, file.displayName, std::move(name), AudioMixer::outputRate());
}

std::unique_ptr<AudioClip> AudioClip::Decode(const std::string& bytes, const std::string& displayName,
                                             std::string name, int outputRate) {
    MemoryFile memory{&bytes};
    SF_VIRTUAL_IO io{Length, Seek, Read, Write, Tell};
    SF_INFO info{};
    SNDFILE* sound = sf_open_virtual(&io, SFM_READ, &info, &memory);
    // With no handle to ask, sf_strerror(nullptr) reports why the open failed.
    if (!sound) throw LoadError(displayName + ": not a readable sound file (" + sf_strerror(nullptr) + ")");
    // Closes the handle on every way out, including the throws below.
    struct Closer {
        SNDFILE* s;
        ~Closer() { sf_close(s); }
    } closer{sound};

    if (info.channels < 1 || info.samplerate < 1000 || info.samplerate > 384000 || info.frames < 0)
        throw LoadError(displayName + ": unusable sound format (" + std::to_string(info.channels) + " channels at " +
                        std::to_string(info.samplerate) + " Hz)");
    // Dividing the limit avoids overflow in the product; the channel count is known to be at least
    // 1 here. For stereo the limit is 1073741823 frames.
    if (info.frames > std::numeric_limits<int32_t>::max() / info.channels)
        throw LoadError(displayName + ": too long to play");

    std::vector<float> raw(static_cast<size_t>(info.frames) * static_cast<size_t>(info.channels));
    // Counts frames, not single samples, so the result compares directly with info.frames.
    const sf_count_t read = sf_readf_float(sound, raw.data(), info.frames);
    if (read != info.frames)
        throw LoadError(displayName + ": cut short (" + std::to_string(read) + " of " + std::to_string(info.frames) +
                        " frames)");

    auto samples = std::make_shared<AudioSamples>();
    samples->channels = info.channels == 1 ? 1 : 2;
    if (info.channels <= 2) {
        samples->data = std::move(raw);
    } else {
        // Beyond stereo: the first two channels are the front pair.
        samples->data.resize(static_cast<size_t>(info.frames) * 2);
        for (sf_count_t i = 0; i < info.frames; ++i) {
            samples->data[static_cast<size_t>(i * 2)] = raw[static_cast<size_t>(i * info.channels)];
            samples->data[static_cast<size_t>(i * 2 + 1)] = raw[static_cast<size_t>(i * info.channels + 1)];
        }
    }
    samples->sampleRate = info.samplerate;
    // An output rate of 0 or less keeps the file's own rate. An empty sound is left as it is too.
    if (outputRate > 0 && info.samplerate != outputRate && info.frames > 0) {
        samples->data = Resample(samples->data, samples->channels, info.samplerate, outputRate);
        samples->sampleRate = outputRate;
    }
    // From here the samples are held as const, so the clip and its voices can share them without
    // copying.
    return std::make_unique<AudioClip>(std::move(name), std::move(samples));
}

}  // namespace engine
