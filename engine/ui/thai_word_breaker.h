// Where the words of Thai text end. Thai puts no spaces between words, so lines can only wrap
// at word boundaries found with a dictionary: libthai's, from Debian's libthai-data.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

typedef struct _ThBrk ThBrk;

namespace engine {

class ThaiWordBreaker {
public:
    // The program's one breaker: its dictionary is loaded once, when first needed.
    static ThaiWordBreaker& Shared();

    ThaiWordBreaker();
    ~ThaiWordBreaker();
    ThaiWordBreaker(const ThaiWordBreaker&) = delete;
    ThaiWordBreaker& operator=(const ThaiWordBreaker&) = delete;

    // Appends the offsets (code points, between 1 and the text's length - 1) where a word of
    // `text` ends and the next begins. Without a dictionary nothing is found.
    void FindBreaks(std::u32string_view text, std::vector<size_t>& out);
    bool ready() const { return breaker_ != nullptr; }

private:
    ThBrk* breaker_ = nullptr;
    std::vector<wchar_t> text_;
    std::vector<int> positions_;
};

}  // namespace engine
