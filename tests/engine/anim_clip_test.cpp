// Clip files: what they animate, how keys interpolate, and how a broken file is reported.
#include "engine/anim/animation_clip.h"
#include "engine/io/resources.h"
#include "tests/support/world_fixture.h"

#include <gmock/gmock.h>

using namespace engine;
using engine::testing::WorldTest;
using ::testing::HasSubstr;

namespace {

// Adds nothing to WorldTest, which supplies the resource writer and the error list. The tests here
// write clip text to a resource and load it, except for the interpolation test, which builds its
// track in memory.
class AnimClipTest : public WorldTest {};

TEST_F(AnimClipTest, ReadsTracksEventsLengthAndWrapMode) {
    WriteResource("Models/Gun/Shoot.anim", R"({
        "wrapMode": "PingPong",
        "tracks": [
          {"path": "Slide", "property": "localPosition", "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 0.4, "value": [0, 0, -1]}]},
          {"property": "material._EmissionColor", "keys": [{"time": 0, "value": "#ff000080"}]},
          {"path": "Flash", "property": "active", "interpolation": "linear", "keys": [{"time": 0, "value": true}, {"time": 0.1, "value": false}]}
        ],
        "events": [{"time": 0.3, "function": "Late", "argument": 2}, {"time": 0.1, "function": "Early"}]})");
    // Loaded without the ".anim" ending that the file was written with.
    AnimationClip* clip = Resources::Load<AnimationClip>("Models/Gun/Shoot");
    ASSERT_NE(clip, nullptr) << AllErrors();
    EXPECT_EQ(clip->name(), "Shoot");
    EXPECT_EQ(clip->wrapMode(), WrapMode::PingPong);
    EXPECT_FLOAT_EQ(clip->length(), 0.4f) << "the last key sets the length";
    ASSERT_EQ(clip->tracks().size(), 3u);
    EXPECT_EQ(clip->tracks()[1].property, AnimatedProperty::MaterialColor);
    EXPECT_EQ(clip->tracks()[1].materialProperty, "_EmissionColor");
    // The colour's last two digits are its alpha: hex 80 is 128, and 128 / 255 is about 0.502.
    EXPECT_NEAR(clip->tracks()[1].keys[0].value.w, 128.0f / 255.0f, 1e-3f);
    // The file asks for "linear" on this track, and the loader overrides it.
    EXPECT_EQ(clip->tracks()[2].interpolation, KeyInterpolation::step) << "on/off never blends";
    ASSERT_EQ(clip->events().size(), 2u);
    EXPECT_EQ(clip->events()[0].function, "Early") << "events are kept in time order";
    // The file lists "Late" first. Sorting puts it at index 1, and its argument has to move with
    // it.
    EXPECT_EQ(clip->events()[1].argument, Value(2));
}

TEST_F(AnimClipTest, KeysInterpolateLinearSteppedOrSmoothAndClampAtTheEnds) {
    auto track = [](KeyInterpolation mode) {
        AnimationTrack t;
        t.interpolation = mode;
        // The keys start at 1 s rather than 0, so that time 0 lies before the first key and tests
        // the lower clamp.
        t.keys = {{1.0f, Vector4(0, 0, 0, 0)}, {2.0f, Vector4(10, 0, 0, 0)}};
        return t;
    };
    // Smooth follows 3t² - 2t³: at 1.25 s t is 0.25, giving 0.1875 - 0.03125 = 0.15625 of the way
    // to 10. Step still holds the first key's 0 at 1.99 s, and 9 s clamps to the last key.
    struct Case {
        KeyInterpolation mode;
        float at;
        float expected;
    } cases[] = {
        {KeyInterpolation::linear, 1.25f, 2.5f}, {KeyInterpolation::step, 1.99f, 0.0f},
        {KeyInterpolation::smooth, 1.25f, 10 * 0.15625f}, {KeyInterpolation::smooth, 1.5f, 5.0f},
        {KeyInterpolation::linear, 0.0f, 0.0f}, {KeyInterpolation::linear, 9.0f, 10.0f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(track(c.mode).Evaluate(c.at).x, c.expected, 1e-4f) << EnumName(c.mode) << " at " << c.at;
}

TEST_F(AnimClipTest, BrokenFilesFailWithTheirNameAndTheFaultMissingOnesGiveNull) {
    // Each text holds one fault, paired with a fragment its message must contain. The first pair
    // checks only that unparsable text is reported under the file's name.
    struct Case {
        const char* text;
        const char* fault;
    } cases[] = {
        {R"({"tracks": [ )", "Anim/Bad.anim"},
        {R"([1, 2])", "expected a clip object"},
        {R"({"tracks": [{"property": "colour", "keys": [{"time": 0, "value": [1, 1, 1]}]}]})", "'colour' is not one of"},
        {R"({"tracks": [{"property": "localScale", "keys": []}]})", "non-empty array of keys"},
        {R"({"tracks": [{"property": "localScale", "keys": [{"time": 1, "value": [1, 1, 1]}, {"time": 0.5, "value": [1, 1, 1]}]}]})", "time order"},
        {R"({"tracks": [{"property": "localScale", "keys": [{"time": 0, "value": [1, 1]}]}]})", "tracks[0].keys[0].value"},
        {R"({"tracks": [{"property": "localScale", "keys": [{"time": -1, "value": [1, 1, 1]}]}]})", "seconds from 0"},
        {R"({"events": [{"time": 0.2}]})", "missing \"function\""},
        {R"({"events": [{"time": 0.2, "function": "F", "argument": "@player"}]})", "cannot be a reference"},
        {R"({"length": 0.1, "events": [{"time": 0.2, "function": "F"}]})", "shorter than its last key"},
        {R"({"wrapMode": "Forever"})", "wrapMode"},
        {R"({"lenght": 1})", "unknown key \"lenght\""},
    };
    for (const Case& c : cases) {
        // Every case reuses one path, so the cache is emptied to have the new text read.
        Resources::UnloadAll();
        size_t before = errors().size();
        WriteResource("Anim/Bad.anim", c.text);
        EXPECT_EQ(Resources::Load<AnimationClip>("Anim/Bad"), nullptr) << c.text;
        // Exactly one error per load. This must be an ASSERT because back() below needs a
        // non-empty list.
        ASSERT_EQ(errors().size(), before + 1) << c.text;
        EXPECT_THAT(errors().back(), HasSubstr("Anim/Bad.anim")) << c.text;
        EXPECT_THAT(errors().back(), HasSubstr(c.fault)) << c.text;
    }
    // Counted afresh, since the cases above have already added their errors.
    size_t before = errors().size();
    EXPECT_EQ(Resources::Load<AnimationClip>("Anim/Missing"), nullptr);
    EXPECT_EQ(errors().size(), before) << "a missing clip is no error";
}

}  // namespace
