/*
 * Answers layout questions by measuring at the nearest whole pixel size, then scaling the result
 * linearly back to the requested size.
 */
#include "engine/backend/sdl/text/desktop_text_metrics.h"

#include "engine/core/field_codec.h"  // ui_atlas.h needs it first
#include "engine/ui/ui_atlas.h"

#include <algorithm>
#include <cmath>

namespace engine {

bool DesktopTextMetrics::IsBold(std::string_view font) {
    const FontRecipe* recipe = UIAtlas::Default().FindFont(font);
    return recipe && recipe->bold;
}

int DesktopTextMetrics::PixelSize(float size) { return std::max(1, static_cast<int>(std::lround(size))); }

void DesktopTextMetrics::Advances(std::string_view font, std::string_view utf8, float size, std::vector<float>& out) {
    const int pixels = PixelSize(size);
    // The caller's vector may already hold advances, so scaling starts at the first one added
    // here.
    const size_t first = out.size();
    text_.Advances(utf8, pixels, IsBold(font), out);
    // For size 10.4 the faces are measured at 10 pixels and the result is multiplied by 1.04.
    const float scale = size / static_cast<float>(pixels);
    for (size_t i = first; i < out.size(); ++i) out[i] *= scale;
}

LineMetrics DesktopTextMetrics::Line(std::string_view font, float size) {
    const int pixels = PixelSize(size);
    const TextLayer::LineMetrics m = text_.Metrics(pixels, IsBold(font));
    const float scale = size / static_cast<float>(pixels);
    return {m.lineHeight * scale, m.ascent * scale};
}

}  // namespace engine
