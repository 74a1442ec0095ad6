/*
 * Reads a clip from JSON and samples its tracks. Parse checks the root object, hands each track
 * and event to its reader, then sorts the events and settles the length, so the clip it returns
 * has ordered keys and events that fit inside its length. The readers share one LoadContext, on
 * which nested KeyScopes mark the place in the file, so that a failure names the faulty key.
 * Evaluate relies on the key order checked there.
 */
#include "engine/anim/animation_clip.h"

#include "engine/core/field_codec.h"
#include "engine/io/object_file.h"
#include "engine/io/resources.h"
#include "engine/math/mathf.h"

#include <algorithm>

namespace engine {

// Finds the two keys around the time by binary search and blends them. The early returns must come
// first: they leave times strictly between the first and last key, for which both `next` and the
// key before it exist.
Vector4 AnimationTrack::Evaluate(float time) const {
    if (keys.empty()) return Vector4();
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    // Takes the first key later than `time`, so two inner keys may share a time to make a jump:
    // with A and then B at 0.2, the value runs up to A and is B from 0.2 on.
    auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                 [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& b = *next;
    const Keyframe& a = *(next - 1);
    if (interpolation == KeyInterpolation::step) return a.value;
    float span = b.time - a.time;
    float t = span > 0 ? (time - a.time) / span : 1.0f;
    // Eases in and out, leaving 0, 0.5 and 1 in place: a quarter of the way becomes 0.0625 * 2.5 =
    // 0.156.
    if (interpolation == KeyInterpolation::smooth) t = t * t * (3.0f - 2.0f * t);
    return Vector4::LerpUnclamped(a.value, b.value, t);
}

// Takes the parts as they are, without sorting or checking; a caller other than Parse must bring
// keys and events already in time order.
AnimationClip::AnimationClip(std::string name, float length, WrapMode wrapMode, std::vector<AnimationTrack> tracks,
                             std::vector<AnimationEvent> events)
    : name_(std::move(name)),
      length_(length),
      wrapMode_(wrapMode),
      tracks_(std::move(tracks)),
      events_(std::move(events)) {}

namespace {

struct PropertyName {
    const char* name;
    AnimatedProperty property;
};
// A property added here also needs its name in ReadTrack's error text, and its own case in
// ReadKeyValue unless its value is three numbers.
constexpr PropertyName kProperties[] = {
    {"localPosition", AnimatedProperty::LocalPosition},
    {"localRotation", AnimatedProperty::LocalRotation},
    {"localScale", AnimatedProperty::LocalScale},
    {"active", AnimatedProperty::Active},
};
constexpr std::string_view kMaterialPrefix = "material.";

// "[i]" built by appending: g++ 12 at -O2 warns falsely (-Wrestrict) on "[" + std::string.
std::string IndexKey(size_t i) {
    std::string key = "[";
    key += std::to_string(i);
    key += ']';
    return key;
}

// Relies on Fail throwing, since `it` is the end iterator there. The result points into `object`,
// which must outlive it.
const Json& Require(const Json& object, const char* key, LoadContext& ctx) {
    auto it = object.find(key);
    if (it == object.end()) ctx.Fail(std::string("missing \"") + key + "\"");
    return *it;
}

float ReadSeconds(const Json& j, LoadContext& ctx) {
    float t = 0;
    FieldCodec<float>::Read(j, t, ctx);
    // Written as !(t >= 0) rather than t < 0 so that NaN is refused too; the upper bound also
    // stops infinity.
    if (!(t >= 0) || t > 1e6f) ctx.Fail("a time must be a number of seconds from 0");
    return t;
}

// Packs every kind of value into four floats, so that Evaluate can blend them without knowing the
// property; unused components are 0.
Vector4 ReadKeyValue(const Json& j, AnimatedProperty property, LoadContext& ctx) {
    LoadContext::KeyScope scope(ctx, "value");
    switch (property) {
        case AnimatedProperty::Active: {
            bool on = false;
            FieldCodec<bool>::Read(j, on, ctx);
            return Vector4(on ? 1.0f : 0.0f, 0, 0, 0);
        }
        case AnimatedProperty::MaterialColor: {
            Color c;
            FieldCodec<Color>::Read(j, c, ctx);
            return Vector4(c.r, c.g, c.b, c.a);
        }
        default: {
            float v[3];
            detail::ReadNumbers(j, v, 3, 3, ctx);
            return Vector4(v[0], v[1], v[2], 0);
        }
    }
}

AnimationTrack ReadTrack(const Json& j, LoadContext& ctx) {
    if (!j.is_object()) ctx.Fail("expected a track object, found " + detail::JsonKind(j));
    AnimationTrack track;
    if (auto it = j.find("path"); it != j.end()) {
        LoadContext::KeyScope scope(ctx, "path");
        FieldCodec<std::string>::Read(*it, track.path, ctx);
    }
    {
        LoadContext::KeyScope scope(ctx, "property");
        std::string name;
        FieldCodec<std::string>::Read(Require(j, "property", ctx), name, ctx);
        auto known = std::find_if(std::begin(kProperties), std::end(kProperties),
                                  [&](const PropertyName& p) { return name == p.name; });
        if (known != std::end(kProperties)) {
            track.property = known->property;
        } else if (name.starts_with(kMaterialPrefix) && name.size() > kMaterialPrefix.size()) {
            track.property = AnimatedProperty::MaterialColor;
            // Keeps what follows the prefix: "material._Color" gives "_Color". The bare prefix has
            // been refused above.
            track.materialProperty = name.substr(kMaterialPrefix.size());
        } else {
            ctx.Fail("'" + name +
                     "' is not one of localPosition, localRotation, localScale, active, material.<colour name>");
        }
    }
    if (auto it = j.find("interpolation"); it != j.end()) {
        LoadContext::KeyScope scope(ctx, "interpolation");
        FieldCodec<KeyInterpolation>::Read(*it, track.interpolation, ctx);
    }
    // Overrides the file's choice. Blended from false at 0 s to true at 1 s, the value would pass
    // the 0.5 threshold halfway and switch the object early.
    if (track.property == AnimatedProperty::Active) track.interpolation = KeyInterpolation::step;

    LoadContext::KeyScope keysScope(ctx, "keys");
    const Json& keys = Require(j, "keys", ctx);
    // Parse takes keys.back() of each track unchecked, so an empty list must fail here.
    if (!keys.is_array() || keys.empty()) ctx.Fail("expected a non-empty array of keys");
    for (size_t i = 0; i < keys.size(); ++i) {
        LoadContext::KeyScope scope(ctx, IndexKey(i));
        if (!keys[i].is_object()) ctx.Fail("expected {\"time\": ..., \"value\": ...}");
        Keyframe key;
        {
            LoadContext::KeyScope scope(ctx, "time");
            key.time = ReadSeconds(Require(keys[i], "time", ctx), ctx);
        }
        key.value = ReadKeyValue(Require(keys[i], "value", ctx), track.property, ctx);
        // Equal times pass, which allows a jump; only a step back, such as 0.3 after 0.5, fails.
        if (!track.keys.empty() && key.time < track.keys.back().time) ctx.Fail("keys must be in time order");
        track.keys.push_back(key);
    }
    return track;
}

AnimationEvent ReadEvent(const Json& j, LoadContext& ctx) {
    if (!j.is_object()) ctx.Fail("expected an event object, found " + detail::JsonKind(j));
    AnimationEvent event;
    {
        LoadContext::KeyScope scope(ctx, "time");
        event.time = ReadSeconds(Require(j, "time", ctx), ctx);
    }
    {
        LoadContext::KeyScope scope(ctx, "function");
        FieldCodec<std::string>::Read(Require(j, "function", ctx), event.function, ctx);
        if (event.function.empty()) ctx.Fail("an event needs a method name");
    }
    if (auto it = j.find("argument"); it != j.end()) {
        LoadContext::KeyScope scope(ctx, "argument");
        // A clip is shared by every model that plays it, so it cannot name an object of one file.
        if (it->is_string() && it->get<std::string>().starts_with("@")) ctx.Fail("an event argument cannot be a reference");
        FieldCodec<Value>::Read(*it, event.argument, ctx);
    }
    return event;
}

}  // namespace

std::unique_ptr<Object> AnimationClip::LoadFile(const ResourceFile& file) {
    std::string text = ReadFileBytes(file.file, file.displayName);
    // "Models/Zombie/Walk" gives "Walk". Without a slash, npos + 1 wraps to 0 and the whole path
    // is the name.
    std::string name = file.path.substr(file.path.find_last_of('/') + 1);
    return Parse(text, file.displayName, name);
}

std::unique_ptr<AnimationClip> AnimationClip::Parse(const std::string& text, const std::string& displayName,
                                                    const std::string& name) {
    Json root = ObjectFile::Parse(text, displayName);
    LoadContext ctx(displayName);
    if (!root.is_object()) ctx.Fail("expected a clip object, found " + detail::JsonKind(root));
    static const char* const kKeys[] = {"name", "length", "wrapMode", "tracks", "events"};
    // A misspelt root key fails here instead of silently leaving its default in force.
    for (auto it = root.begin(); it != root.end(); ++it)
        if (std::find(std::begin(kKeys), std::end(kKeys), it.key()) == std::end(kKeys))
            ctx.Fail("unknown key \"" + it.key() + "\"");

    std::string clipName = name;
    if (auto it = root.find("name"); it != root.end()) {
        LoadContext::KeyScope scope(ctx, "name");
        FieldCodec<std::string>::Read(*it, clipName, ctx);
    }
    WrapMode wrapMode = WrapMode::Default;
    if (auto it = root.find("wrapMode"); it != root.end()) {
        LoadContext::KeyScope scope(ctx, "wrapMode");
        FieldCodec<WrapMode>::Read(*it, wrapMode, ctx);
    }

    std::vector<AnimationTrack> tracks;
    if (auto it = root.find("tracks"); it != root.end()) {
        LoadContext::KeyScope scope(ctx, "tracks");
        if (!it->is_array()) ctx.Fail("expected an array of tracks");
        for (size_t i = 0; i < it->size(); ++i) {
            LoadContext::KeyScope item(ctx, IndexKey(i));
            tracks.push_back(ReadTrack((*it)[i], ctx));
        }
    }
    std::vector<AnimationEvent> events;
    if (auto it = root.find("events"); it != root.end()) {
        LoadContext::KeyScope scope(ctx, "events");
        if (!it->is_array()) ctx.Fail("expected an array of events");
        for (size_t i = 0; i < it->size(); ++i) {
            LoadContext::KeyScope item(ctx, IndexKey(i));
            events.push_back(ReadEvent((*it)[i], ctx));
        }
    }
    // Unlike keys, events may stand in any order in the file. The stable sort keeps those at the
    // same time in file order.
    std::stable_sort(events.begin(), events.end(),
                     [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });

    // The length defaults to the latest key or event: a track ending at 0.3 and an event at 0.5
    // give 0.5. A stated 0.6 holds the last pose for the rest, while 0.4 is refused because it
    // would cut the event off.
    float lastKey = 0;
    for (const AnimationTrack& t : tracks) lastKey = std::max(lastKey, t.keys.back().time);
    for (const AnimationEvent& e : events) lastKey = std::max(lastKey, e.time);
    float length = lastKey;
    if (auto it = root.find("length"); it != root.end()) {
        LoadContext::KeyScope scope(ctx, "length");
        length = ReadSeconds(*it, ctx);
        if (length < lastKey) ctx.Fail("shorter than its last key or event");
    }
    return std::make_unique<AnimationClip>(std::move(clipName), length, wrapMode, std::move(tracks), std::move(events));
}

}  // namespace engine
