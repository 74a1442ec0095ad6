/*
 * Finds word boundaries by passing a wide-character copy of the text to libthai. The constructor
 * opens the breaker and the destructor releases it. FindBreaks reuses member buffers, so calls on
 * one instance must not overlap.
 */
#include "engine/ui/thai_word_breaker.h"

#include "engine/core/log.h"

#include <thai/thbrk.h>
#include <thai/thwbrk.h>

namespace engine {

static_assert(sizeof(wchar_t) == sizeof(char32_t), "libthai reads UTF-32 text as wchar_t");

ThaiWordBreaker& ThaiWordBreaker::Shared() {
    static ThaiWordBreaker breaker;
    return breaker;
}

ThaiWordBreaker::ThaiWordBreaker() : breaker_(th_brk_new(nullptr)) {
    if (!breaker_)
        Log::Error("Thai text wraps only at spaces: libthai found no word dictionary (install the package libthai-data)");
}

ThaiWordBreaker::~ThaiWordBreaker() {
    if (breaker_) th_brk_delete(breaker_);
}

void ThaiWordBreaker::FindBreaks(std::u32string_view text, std::vector<size_t>& out) {
    if (!breaker_ || text.size() < 2) return;
    text_.assign(text.begin(), text.end());
    // The library call takes no text length; the terminating zero marks the end.
    text_.push_back(0);
    positions_.resize(text.size());
    const int found = th_brk_wc_find_breaks(breaker_, text_.data(), positions_.data(), positions_.size());
    for (int i = 0; i < found; ++i) {
        const int at = positions_[static_cast<size_t>(i)];
        // Offsets at the very start or end separate no two words and are dropped.
        if (at > 0 && static_cast<size_t>(at) < text.size()) out.push_back(static_cast<size_t>(at));
    }
}

}  // namespace engine
