// The window itself: its size and resizes, screenshots, pacing and the sound device.
#include "tests/backend/desktop_fixture.h"

#include "engine/audio/audio_mixer.h"
#include "engine/core/log.h"
#include "engine/ui/ui_draw_list.h"

#include <stb_image.h>

#include <chrono>
#include <filesystem>
#include <thread>

namespace engine::testing {
namespace {

// A list with one plain quad over a screen rectangle (origin bottom left).
UiDrawList OneQuad(Rect r, Color color, Rect viewport) {
    // The corners run bottom left, top left, top right, bottom right. The viewport also serves as
    // the only clip rectangle, and the command's 0 is the quad's index in the camera's list.
    UiDrawList list;
    UiCameraDraw& camera = list.cameras.emplace_back();
    camera.viewport = viewport;
    camera.clips = {viewport};
    UiQuad q;
    q.position[0] = {r.xMin(), r.yMin()};
    q.position[1] = {r.xMin(), r.yMax()};
    q.position[2] = {r.xMax(), r.yMax()};
    q.position[3] = {r.xMax(), r.yMin()};
    for (Color& c : q.color) c = color;
    camera.quads.push_back(q);
    camera.commands.push_back({UiDrawCommand::Kind::Quad, 0});
    return list;
}

std::vector<BackendEvent> Poll(SdlBackend& backend) {
    // Starts from an empty list, so the result holds just what this one poll delivered.
    std::vector<BackendEvent> events;
    backend.PollEvents(events);
    return events;
}

TEST_F(DesktopTest, TheScreenIsTheWindowsDrawableAndAResizeIsReported) {
    EXPECT_FALSE(backend().isHeadless());
    EXPECT_EQ(backend().screenWidth(), kWidth);
    EXPECT_EQ(backend().screenHeight(), kHeight);
    backend().ResizeWindow(400, 300);
    std::vector<BackendEvent> events = Poll(backend());
    auto resize = std::find_if(events.begin(), events.end(), [](const BackendEvent& e) { return e.type == BackendEvent::Type::Resize; });
    ASSERT_NE(resize, events.end());
    EXPECT_EQ(resize->width, 400);
    EXPECT_EQ(resize->height, 300);
    EXPECT_EQ(backend().screenWidth(), 400);
    // The square covers x 380 to 400 and y 280 to 300 from the bottom, wholly outside the first
    // 320 by 240 window. Counted from the top, that is rows 0 to 20, and 20 by 20 gives the 400
    // pixels expected below.
    UiDrawList list = OneQuad(Rect(380, 280, 20, 20), Color(0, 1, 0), Rect(0, 0, 400, 300));
    FrameOutput output;
    output.ui = &list;
    const Image& frame = Draw(output);
    ASSERT_EQ(frame.width, 400);
    ASSERT_EQ(frame.height, 300);
    EXPECT_EQ(CountColor(frame, 0, 255, 0, 2, 380, 0, 400, 20), 400) << "the corner beyond the old size is drawn";
}

TEST_F(DesktopTest, AScreenshotIsThePresentedFrameTopRowFirst) {
    const std::filesystem::path file = std::filesystem::temp_directory_path() / "barricade-desktop-test" / "shot.png";
    // An old file must go first, or a save that wrote nothing could still pass. The folder is not
    // created here either, so on a clean machine the save has to make it.
    std::filesystem::remove(file);
    // A red square in the top left corner of the screen.
    UiDrawList list = OneQuad(Rect(0, kHeight - 20, 20, 20), Color(1, 0, 0), Rect(0, 0, kWidth, kHeight));
    FrameOutput frame;
    frame.ui = &list;
    backend().Present(frame);
    std::string error;
    ASSERT_TRUE(backend().SaveLastFrame(file.string(), error)) << error;

    int w = 0, h = 0, channels = 0;
    // The 4 asks for four channels whatever the file holds, which fixes the offsets below at four
    // bytes a pixel.
    unsigned char* pixels = stbi_load(file.string().c_str(), &w, &h, &channels, 4);
    ASSERT_NE(pixels, nullptr) << file;
    EXPECT_EQ(w, kWidth);
    EXPECT_EQ(h, kHeight);
    EXPECT_EQ(pixels[0], 255);  // top left: red
    EXPECT_EQ(pixels[1], 0);
    EXPECT_EQ(pixels[3], 255) << "opaque";
    // The last row starts at 239 * 320 * 4 = 305920. A picture stored upside down would have its
    // red square there instead of at offset 0.
    const size_t bottomLeft = static_cast<size_t>(kHeight - 1) * kWidth * 4;
    EXPECT_EQ(pixels[bottomLeft], 0);
    stbi_image_free(pixels);
    std::filesystem::remove_all(file.parent_path());
}

TEST_F(DesktopTest, AScreenshotThatCannotBeWrittenIsAnError) {
    int errors = 0;
    // The sink adds 1 for an error and 0 for other levels. It refers to a local variable, so it
    // has to be removed before the test ends; the check in between is an EXPECT, which lets the
    // removal run even when it fails.
    const int sink = Log::AddSink([&](LogLevel level, std::string_view) { errors += level == LogLevel::Error; });
    // Presents a frame first, so that the path is what makes the save fail and not the lack of a
    // picture.
    backend().Present({});
    std::string error;
    EXPECT_FALSE(backend().SaveLastFrame("/proc/no-such-dir/shot.png", error));
    Log::RemoveSink(sink);
    EXPECT_NE(error, "");
    EXPECT_EQ(errors, 1);
}

TEST_F(DesktopTest, WaitUntilReturnsNoEarlierThanAsked) {
    // Times are in seconds: the wait is 30 ms, and the past target below must return within 10 ms.
    const double target = backend().Now() + 0.03;
    backend().WaitUntil(target);
    EXPECT_GE(backend().Now(), target);
    const double before = backend().Now();
    backend().WaitUntil(before - 1);  // in the past: no wait at all
    EXPECT_LT(backend().Now() - before, 0.01);
}

double SecondsSince(std::chrono::steady_clock::time_point start) {
    // The steady clock does not jump when the system time is changed, so the differences are true
    // durations.
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

TEST_F(DesktopTest, TheGpuIsNeverMoreThanTwoFramesBehind) {
    // Frames that cost the GPU far more than the CPU: the whole screen blended over many times.
    UiDrawList layers = OneQuad(Rect(0, 0, kWidth, kHeight), Color(0, 1, 0, 0.05f), Rect(0, 0, kWidth, kHeight));
    UiCameraDraw& camera = layers.cameras.front();
    // Starts at 1 because the list already holds quad 0, which makes 50 layers in all. Each
    // command names its own copy by index.
    for (uint32_t i = 1; i < 50; ++i) {
        camera.quads.push_back(camera.quads.front());
        camera.commands.push_back({UiDrawCommand::Kind::Quad, i});
    }
    FrameOutput output;
    output.ui = &layers;
    // One frame is drawn and waited for before timing, so first-use costs stay out and the queue
    // starts empty.
    backend().Present(output);
    backend().WaitForGpu();
    // Nothing throttles the offscreen swap: a backend that never waits for the GPU would queue
    // every frame in the driver (which holds each one's memory) and only start to wait here.
    constexpr int kFrames = 20;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kFrames; ++i) backend().Present(output);
    const double presenting = SecondsSince(start);
    const auto drainStart = std::chrono::steady_clock::now();
    backend().WaitForGpu();
    const double draining = SecondsSince(drainStart);
    // One frame takes about presenting / 20, so the limit is five frames' time, leaving slack
    // above the two expected. If presenting took 200 ms, draining must stay under 50 ms; a backend
    // that queued everything would present quickly and drain for long.
    EXPECT_LT(draining, presenting * 5 / kFrames) << "what is left to draw after the last present is about two frames";
}

TEST_F(DesktopTest, TheSoundDevicePullsTheAttachedMixer) {
    // Without an open device nothing would pull the mixer, and the wait below would only run out.
    ASSERT_TRUE(backend().pullsAudio()) << "the dummy driver opens a device";
    AudioMixer mixer(AudioMixer::outputRate());
    auto samples = std::make_shared<AudioSamples>();
    samples->sampleRate = mixer.sampleRate();
    samples->data.assign(static_cast<size_t>(mixer.sampleRate()) * 2, 0.25f);
    const uint32_t voice = mixer.Play(samples, {});
    backend().AttachMixer(&mixer);
    // Waits for the audio thread in steps of 10 ms, about one second at most, and leaves as soon
    // as the voice has moved.
    for (int i = 0; i < 100 && mixer.Position(voice) <= 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // The mixer is local to this test, so the device must let go of it before it is destroyed.
    backend().AttachMixer(nullptr);
    EXPECT_GT(mixer.Position(voice), 0.0) << "the audio thread mixed the voice";
    const double detached = mixer.Position(voice);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    // Exact equality is right here: with the mixer detached, nothing should write the position
    // during the 100 ms.
    EXPECT_EQ(mixer.Position(voice), detached) << "a detached mixer is left alone";
}

}  // namespace
}  // namespace engine::testing
