/*
 * Measures seconds from construction with SDL's performance counter and waits for a moment on that
 * same scale.
 */
#include "engine/backend/sdl/frame_clock.h"

#include <SDL2/SDL.h>

#include <thread>

namespace engine {

FrameClock::FrameClock()
    : start_(SDL_GetPerformanceCounter()), secondsPerTick_(1.0 / static_cast<double>(SDL_GetPerformanceFrequency())) {}

double FrameClock::Now() const { return static_cast<double>(SDL_GetPerformanceCounter() - start_) * secondsPerTick_; }

void FrameClock::WaitUntil(double seconds) const {
    for (;;) {
        const double left = seconds - Now();
        if (left <= 0) return;
        // With 10.5 ms left it sleeps 9 ms, then measures again; at 2 ms or less it only yields.
        if (left > 0.002) SDL_Delay(static_cast<Uint32>((left - 0.001) * 1000.0));
        else std::this_thread::yield();
    }
}

}  // namespace engine
