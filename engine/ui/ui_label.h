// A text widget: font and size, alignment, overflow (shrink, clamp, resize), spacing, colour
// with an optional top-to-bottom gradient, shadow or outline, line breaks and inline colour
// markup. The authored text passes through the game's translator when the label is created.
#pragma once

#include "engine/ui/text_layout.h"
#include "engine/ui/ui_atlas.h"
#include "engine/ui/ui_widget.h"

#include <functional>
#include <string>

namespace engine {

class UILabel : public UIWidget {
public:
    // Turns an authored text (a string key, say) into the text shown; run once per label, in
    // Awake. Empty: texts show as authored.
    using Translator = std::function<std::string(const std::string& authored)>;
    static void SetTranslator(Translator translator);

    const std::string& text() const { return text_; }
    void SetText(std::string text);
    const std::string& font() const { return font_.value; }
    void SetFont(std::string font);
    int fontSize() const { return fontSize_; }
    void SetFontSize(int size);
    TextAlignment alignment() const { return alignment_; }
    void SetAlignment(TextAlignment alignment);
    LabelOverflow overflowMethod() const { return overflow_; }
    void SetOverflowMethod(LabelOverflow overflow);
    void SetSpacing(int x, int y);
    int spacingX() const { return spacingX_; }
    int spacingY() const { return spacingY_; }
    int maxLineCount() const { return maxLineCount_; }
    void SetMaxLineCount(int lines);
    bool supportEncoding() const { return supportEncoding_; }
    void SetSupportEncoding(bool on);

    bool applyGradient() const { return applyGradient_; }
    void SetApplyGradient(bool on);
    Color gradientTop() const { return gradientTop_; }
    Color gradientBottom() const { return gradientBottom_; }
    void SetGradientTop(Color c);
    void SetGradientBottom(Color c);

    LabelEffect effectStyle() const { return effect_; }
    void SetEffectStyle(LabelEffect effect);
    Color effectColor() const { return effectColor_; }
    void SetEffectColor(Color c);

    // The text without its markup, and how it was laid out at the last layout.
    const std::string& processedText();
    Vector2 printedSize();
    const TextLayout& layout();

    static void Describe(TypeInfo<UILabel>& t) {
        t.Inherit<UIWidget>()
            .Field("text", &UILabel::text_)
            .Field("font", &UILabel::font_)
            .Field("fontSize", &UILabel::fontSize_)
            .Field("alignment", &UILabel::alignment_)
            .Field("overflow", &UILabel::overflow_)
            .Field("spacingX", &UILabel::spacingX_)
            .Field("spacingY", &UILabel::spacingY_)
            .Field("maxLineCount", &UILabel::maxLineCount_)
            .Field("supportEncoding", &UILabel::supportEncoding_)
            .Field("applyGradient", &UILabel::applyGradient_)
            .Field("gradientTop", &UILabel::gradientTop_)
            .Field("gradientBottom", &UILabel::gradientBottom_)
            .Field("effectStyle", &UILabel::effect_)
            .Field("effectColor", &UILabel::effectColor_)
            .Field("effectDistance", &UILabel::effectDistance_);
    }

protected:
    void Awake() override;
    void OnUpdateSize() override;
    void OnFill(UiGeometry& out) override;

private:
    TextAlignment ResolvedAlignment() const;
    void Refresh();

    std::string text_;
    FontName font_{"Default"};
    int fontSize_ = 20;
    TextAlignment alignment_ = TextAlignment::Automatic;
    LabelOverflow overflow_ = LabelOverflow::ShrinkContent;
    int spacingX_ = 0;
    int spacingY_ = 0;
    int maxLineCount_ = 0;
    bool supportEncoding_ = true;
    bool applyGradient_ = false;
    Color gradientTop_ = Color::white();
    Color gradientBottom_{0.7f, 0.7f, 0.7f, 1.0f};
    LabelEffect effect_ = LabelEffect::None;
    Color effectColor_ = Color::black();
    Vector2 effectDistance_{1, 1};

    MarkedText marked_;
    TextLayout layout_;
};

}  // namespace engine
