/*
 * Feeds hand-built SDL events to an EventTranslator, one event at a time, and checks the
 * BackendEvents that come out. The translator keeps state between events (the pressed button, the
 * fingers that are down, whether it has paused), so the order of the Send calls within a test is
 * part of what is tested: the same motion is a drag after a press and a hover after a release. The
 * screen size is set before the first event, because positions are scaled from window units or
 * fractions to drawable pixels and flipped to count from the bottom.
 */
#include "engine/backend/sdl/event_translator.h"

#include "engine/input/input.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

namespace engine {
namespace {

using T = BackendEvent::Type;

class EventTranslatorTest : public ::testing::Test {
protected:
    // A 640 x 480 drawable in a 320 x 240 window: a high-density screen, two pixels a unit.
    void SetUp() override { events_.SetScreen(640, 480, 320, 240); }

    // Starts from an empty vector, so the result holds just what this one event produced; whatever
    // earlier events left behind lives in events_.
    std::vector<BackendEvent> Send(const SDL_Event& e) {
        std::vector<BackendEvent> out;
        events_.Translate(e, out);
        return out;
    }
    // The zeroed event leaves button.which at 0, an ordinary mouse, until a test sets it to
    // SDL_TOUCH_MOUSEID.
    static SDL_Event Button(bool down, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
        SDL_Event e{};
        e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.button = button;
        e.button.x = x;
        e.button.y = y;
        return e;
    }
    static SDL_Event Motion(int x, int y) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.x = x;
        e.motion.y = y;
        return e;
    }
    static SDL_Event Window(Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        return e;
    }
    // Here x and y are fractions of the window, 0 to 1 from the top left, as SDL reports fingers;
    // the mouse helpers take window units.
    static SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        return e;
    }
    static SDL_Event Key(bool down, SDL_Keycode key, bool repeat = false) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.keysym.sym = key;
        e.key.repeat = repeat;
        return e;
    }

    EventTranslator events_;
};

TEST_F(EventTranslatorTest, TheLeftMouseButtonIsTouchZeroInPixelsFromTheBottomLeft) {
    auto down = Send(Button(true, 10, 20));
    ASSERT_EQ(down.size(), 1u);
    EXPECT_EQ(down[0].type, T::TouchDown);
    EXPECT_EQ(down[0].touchId, 0);
    // Two pixels a unit: x 10 becomes 20, and y 20 is 40 pixels below the top, so 440 above the
    // bottom.
    EXPECT_FLOAT_EQ(down[0].x, 20);
    EXPECT_FLOAT_EQ(down[0].y, 480 - 40);

    auto drag = Send(Motion(30, 40));
    ASSERT_EQ(drag.size(), 1u);
    EXPECT_EQ(drag[0].type, T::TouchMove);
    EXPECT_FLOAT_EQ(drag[0].x, 60);

    auto up = Send(Button(false, 30, 40));
    ASSERT_EQ(up.size(), 1u);
    EXPECT_EQ(up[0].type, T::TouchUp);

    // The release above cleared the press, so the same SDL motion event now comes out as Hover
    // instead of TouchMove.
    auto hover = Send(Motion(50, 60));
    ASSERT_EQ(hover.size(), 1u);
    EXPECT_EQ(hover[0].type, T::Hover) << "moving with no button down hovers";
    EXPECT_FLOAT_EQ(hover[0].y, 480 - 120);
}

TEST_F(EventTranslatorTest, OtherButtonsAndUnmatchedReleasesAreIgnored) {
    EXPECT_TRUE(Send(Button(true, 5, 5, SDL_BUTTON_RIGHT)).empty());
    // The right press before this must not count as a press, or this left release would end a
    // touch that was never begun.
    EXPECT_TRUE(Send(Button(false, 5, 5)).empty()) << "a release whose press went elsewhere";
    SDL_Event synthetic = Button(true, 5, 5);
    synthetic.button.which = SDL_TOUCH_MOUSEID;
    EXPECT_TRUE(Send(synthetic).empty()) << "SDL's mouse copy of a finger";
}

TEST_F(EventTranslatorTest, FingersTakeTheLowestFreeIdAboveTheMouse) {
    auto a = Send(Finger(SDL_FINGERDOWN, 77, 0.25f, 0.25f));
    auto b = Send(Finger(SDL_FINGERDOWN, 91, 0.5f, 0.5f));
    ASSERT_EQ(a.size(), 1u);
    ASSERT_EQ(b.size(), 1u);
    EXPECT_EQ(a[0].touchId, 1);
    EXPECT_EQ(b[0].touchId, 2);
    // 0.25 of 640 is 160 across; 0.25 of 480 is 120 from the top, so 360 from the bottom.
    EXPECT_FLOAT_EQ(a[0].x, 160);
    EXPECT_FLOAT_EQ(a[0].y, 360);
    // SDL's own finger id, 91, is looked up to find the touch id handed out when it went down.
    auto move = Send(Finger(SDL_FINGERMOTION, 91, 0.5f, 0.0f));
    ASSERT_EQ(move.size(), 1u);
    EXPECT_EQ(move[0].type, T::TouchMove);
    EXPECT_EQ(move[0].touchId, 2);
    EXPECT_EQ(Send(Finger(SDL_FINGERUP, 77, 0.25f, 0.25f))[0].type, T::TouchUp);
    // Finger 91 still holds id 2, so the new finger gets 1, the lowest free, and not 3.
    EXPECT_EQ(Send(Finger(SDL_FINGERDOWN, 12, 0.1f, 0.1f))[0].touchId, 1) << "the freed id is reused";
    EXPECT_TRUE(Send(Finger(SDL_FINGERMOTION, 4242, 0.1f, 0.1f)).empty()) << "a finger never seen going down";
}

TEST_F(EventTranslatorTest, KeysCarryEngineCodesOncePerPress) {
    struct Row {
        SDL_Keycode sdl;
        KeyCode engine;
    };
    // Each key is released before the next row, so the two keys that share KeyCode::Escape don't
    // overlap.
    for (Row row : {Row{SDLK_ESCAPE, KeyCode::Escape}, Row{SDLK_AC_BACK, KeyCode::Escape}, Row{SDLK_SPACE, KeyCode::Space},
                    Row{SDLK_r, KeyCode::R}, Row{SDLK_1, KeyCode::Alpha1}, Row{SDLK_LEFT, KeyCode::LeftArrow},
                    Row{SDLK_F5, KeyCode::F5}, Row{SDLK_LSHIFT, KeyCode::LeftShift}}) {
        auto down = Send(Key(true, row.sdl));
        ASSERT_EQ(down.size(), 1u) << row.sdl;
        EXPECT_EQ(down[0].type, T::KeyDown);
        EXPECT_EQ(down[0].key, static_cast<int>(row.engine)) << row.sdl;
        EXPECT_EQ(Send(Key(false, row.sdl))[0].type, T::KeyUp);
    }
    // Space was released in the loop, so it is the repeat flag, not a held key, that drops this
    // event.
    EXPECT_TRUE(Send(Key(true, SDLK_SPACE, true)).empty()) << "auto-repeat";
    EXPECT_TRUE(Send(Key(true, SDLK_PRINTSCREEN)).empty()) << "a key the engine has no code for";
}

TEST_F(EventTranslatorTest, MinimiseAndRestorePauseAndResumeOnce) {
    auto pause = Send(Window(SDL_WINDOWEVENT_MINIMIZED));
    ASSERT_EQ(pause.size(), 1u);
    EXPECT_EQ(pause[0].type, T::Pause);
    // A second minimise while already paused must stay silent, or pauses and resumes would no
    // longer pair up.
    EXPECT_TRUE(Send(Window(SDL_WINDOWEVENT_MINIMIZED)).empty());
    auto resume = Send(Window(SDL_WINDOWEVENT_RESTORED));
    ASSERT_EQ(resume.size(), 1u);
    EXPECT_EQ(resume[0].type, T::Resume);
    EXPECT_TRUE(Send(Window(SDL_WINDOWEVENT_RESTORED)).empty()) << "restoring from maximised is no resume";
}

TEST_F(EventTranslatorTest, LosingFocusWhilePressedEndsThePress) {
    Send(Button(true, 10, 10));
    auto lost = Send(Window(SDL_WINDOWEVENT_FOCUS_LOST));
    ASSERT_EQ(lost.size(), 2u);
    // The touch is cancelled before the focus event, so a listener has no open touch left when it
    // hears of the lost focus.
    EXPECT_EQ(lost[0].type, T::TouchCancel);
    EXPECT_EQ(lost[0].touchId, 0);
    EXPECT_EQ(lost[1].type, T::FocusLost);
    EXPECT_TRUE(Send(Button(false, 10, 10)).empty()) << "the release after it is no second end";
    EXPECT_EQ(Send(Window(SDL_WINDOWEVENT_FOCUS_GAINED))[0].type, T::FocusGained);
}

}  // namespace
}  // namespace engine
