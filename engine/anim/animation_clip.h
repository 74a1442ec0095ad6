// A keyframe clip: tracks that move child transforms (by path below the animated object), tint
// materials or switch objects on and off, plus events that call methods by name at marked
// times. Read from JSON files with the extension ".anim":
//
//   {"length": 0.6, "wrapMode": "Loop",
//    "tracks": [{"path": "Arm/Hand", "property": "localRotation", "interpolation": "smooth",
//                "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 0.3, "value": [-40, 0, 0]}]},
//               {"path": "Body", "property": "material._Color", "keys": [{"time": 0, "value": [1, 1, 1, 1]}]},
//               {"path": "Flash", "property": "active", "keys": [{"time": 0, "value": false}]}],
//    "events": [{"time": 0.3, "function": "OnStep", "argument": "left"}]}
//
// Rotations are Euler degrees and are interpolated per angle, so a key may turn past 180.
#pragma once

#include "engine/core/enum_names.h"
#include "engine/core/object.h"
#include "engine/core/value.h"
#include "engine/math/vector4.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

struct ResourceFile;

// Default: the player's own wrap mode decides (and Once when that is Default too).
ENGINE_ENUM(WrapMode, Default, Once, Loop, PingPong, ClampForever)

ENGINE_ENUM(KeyInterpolation, linear, step, smooth)

enum class AnimatedProperty { LocalPosition, LocalRotation, LocalScale, MaterialColor, Active };

struct Keyframe {
    float time = 0;
    Vector4 value;  // xyz for vectors, rgba for colours, x > 0.5 for active
};

struct AnimationTrack {
    std::string path;  // "" for the animated object itself
    AnimatedProperty property = AnimatedProperty::LocalPosition;
    std::string materialProperty;  // "_Color", "_EmissionColor" for MaterialColor tracks
    KeyInterpolation interpolation = KeyInterpolation::linear;
    std::vector<Keyframe> keys;  // sorted by time, at least one

    // The value at `time`, clamped to the first and last key.
    Vector4 Evaluate(float time) const;
};

struct AnimationEvent {
    float time = 0;
    std::string function;
    Value argument;
};

class AnimationClip : public Object {
public:
    // Reads the asset from its file; engine::RegisterComponents() registers it as the loader.
    static std::unique_ptr<Object> LoadFile(const ResourceFile& file);
    AnimationClip(std::string name, float length, WrapMode wrapMode, std::vector<AnimationTrack> tracks,
                  std::vector<AnimationEvent> events);

    // The state name a player gives it: the file's name ("Walk" for "Models/Zombie/Walk").
    const std::string& name() const { return name_; }
    float length() const { return length_; }
    WrapMode wrapMode() const { return wrapMode_; }
    const std::vector<AnimationTrack>& tracks() const { return tracks_; }
    const std::vector<AnimationEvent>& events() const { return events_; }  // sorted by time

    // Parses a clip file; throws LoadError naming `displayName` and the faulty key.
    static std::unique_ptr<AnimationClip> Parse(const std::string& text, const std::string& displayName,
                                                const std::string& name);

private:
    std::string name_;
    float length_;
    WrapMode wrapMode_;
    std::vector<AnimationTrack> tracks_;
    std::vector<AnimationEvent> events_;
};

}  // namespace engine
