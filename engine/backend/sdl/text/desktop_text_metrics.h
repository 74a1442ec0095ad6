// The UI's text measuring backed by the real faces: a font name picks regular or bold (the
// atlas's font recipes), and sizes between whole pixels scale the nearest whole size.
#pragma once

#include "engine/backend/sdl/text/text_layer.h"
#include "engine/ui/text_metrics.h"

namespace engine {

class DesktopTextMetrics : public TextMetrics {
public:
    explicit DesktopTextMetrics(TextLayer& text) : text_(text) {}

    void Advances(std::string_view font, std::string_view utf8, float size, std::vector<float>& out) override;
    LineMetrics Line(std::string_view font, float size) override;

    // Whether a UI font name is bold.
    static bool IsBold(std::string_view font);
    // The whole pixel size that draws `size`.
    static int PixelSize(float size);

private:
    TextLayer& text_;
};

}  // namespace engine
