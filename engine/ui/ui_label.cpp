/*
 * Holds a label's text settings and turns them into text runs in local pixels. Setters mark the
 * widget changed only when a value really differs. OnUpdateSize parses the markup and fills
 * marked_ and layout_; OnFill reads both, so it depends on that step having run for the current
 * text. The layout accessors call geometry() before they read the results.
 */
#include "engine/ui/ui_label.h"

#include "engine/math/mathf.h"

namespace engine {

namespace {
// A function-local static is built on first use, so a translator can be set during static
// initialisation.
UILabel::Translator& TranslatorSlot() {
    static UILabel::Translator translator;
    return translator;
}
}  // namespace

// Affects labels whose Awake runs later; those already awake keep their text.
void UILabel::SetTranslator(Translator translator) { TranslatorSlot() = std::move(translator); }

void UILabel::Awake() {
    // Only the authored text is translated. Text passed to SetText afterwards is shown as given.
    if (const Translator& translate = TranslatorSlot()) SetText(translate(text_));
}

// Stores the value and tells whether it changed, which lets setters skip needless rebuilds.
template <class T>
static bool Assign(T& field, T value) {
    if (field == value) return false;
    field = std::move(value);
    return true;
}

void UILabel::SetText(std::string text) {
    if (Assign(text_, std::move(text))) MarkAsChanged();
}
void UILabel::SetFont(std::string font) {
    if (Assign(font_.value, std::move(font))) MarkAsChanged();
}
void UILabel::SetFontSize(int size) {
    if (Assign(fontSize_, std::max(1, size))) MarkAsChanged();
}
void UILabel::SetAlignment(TextAlignment alignment) {
    if (Assign(alignment_, alignment)) MarkAsChanged();
}
void UILabel::SetOverflowMethod(LabelOverflow overflow) {
    if (Assign(overflow_, overflow)) MarkAsChanged();
}
void UILabel::SetSpacing(int x, int y) {
    // The single | evaluates both sides. With || a change in x would leave y unstored.
    if (Assign(spacingX_, x) | Assign(spacingY_, y)) MarkAsChanged();
}
void UILabel::SetMaxLineCount(int lines) {
    if (Assign(maxLineCount_, std::max(0, lines))) MarkAsChanged();
}
void UILabel::SetSupportEncoding(bool on) {
    if (Assign(supportEncoding_, on)) MarkAsChanged();
}
void UILabel::SetApplyGradient(bool on) {
    if (Assign(applyGradient_, on)) MarkAsChanged();
}
void UILabel::SetGradientTop(Color c) {
    if (Assign(gradientTop_, c)) MarkAsChanged();
}
void UILabel::SetGradientBottom(Color c) {
    if (Assign(gradientBottom_, c)) MarkAsChanged();
}
void UILabel::SetEffectStyle(LabelEffect effect) {
    if (Assign(effect_, effect)) MarkAsChanged();
}
void UILabel::SetEffectColor(Color c) {
    if (Assign(effectColor_, c)) MarkAsChanged();
}

const std::string& UILabel::processedText() {
    Refresh();
    return marked_.plain;
}

Vector2 UILabel::printedSize() {
    Refresh();
    return layout_.printedSize;
}

const TextLayout& UILabel::layout() {
    Refresh();
    return layout_;
}

// Called for its effect on marked_ and layout_; the returned geometry is not needed here.
void UILabel::Refresh() { geometry(); }

TextAlignment UILabel::ResolvedAlignment() const {
    if (alignment_ != TextAlignment::Automatic) return alignment_;
    const float x = pivotOffset().x;
    // Pivot x 0 gives Left, 0.5 Center and 1 Right.
    return x < 0.25f ? TextAlignment::Left : x > 0.75f ? TextAlignment::Right : TextAlignment::Center;
}

void UILabel::OnUpdateSize() {
    // Comes before the layout, whose runs index into marked_.spans and cut their text from
    // marked_.plain.
    marked_ = ParseColorMarkup(text_, supportEncoding_);
    TextLayoutRequest request;
    request.font = font_.value;
    request.fontSize = static_cast<float>(fontSize_);
    request.width = static_cast<float>(width());
    request.height = static_cast<float>(height());
    request.overflow = overflow_;
    request.alignment = ResolvedAlignment();
    request.spacingX = static_cast<float>(spacingX_);
    request.spacingY = static_cast<float>(spacingY_);
    request.maxLineCount = maxLineCount_;
    LayOutText(marked_, request, TextMetrics::Current(), layout_);
    // Rounded up so the box holds the whole text: a printed width of 120.3 becomes 121.
    if (overflow_ == LabelOverflow::ResizeFreely)
        SetDimensionsQuiet(Mathf::CeilToInt(layout_.printedSize.x), Mathf::CeilToInt(layout_.printedSize.y));
    else if (overflow_ == LabelOverflow::ResizeHeight)
        SetDimensionsQuiet(width(), Mathf::CeilToInt(layout_.printedSize.y));
}

void UILabel::OnFill(UiGeometry& out) {
    const Rect rect = localRect();
    const float pivotY = pivotOffset().y;
    // The pivot picks the edge the text block hangs on. In a rect from y 0 to 100 with 30 of
    // printed height, the top is 100 for a top pivot, 30 for a bottom one and 50 + 15 = 65 for a
    // centred one.
    const float top = pivotY > 0.75f  ? rect.yMax()
                      : pivotY < 0.25f ? rect.yMin() + layout_.printedSize.y
                                       : rect.center().y + layout_.printedSize.y * 0.5f;
    out.font = font_.value;
    if (const FontRecipe* recipe = UIAtlas::Default().FindFont(font_.value)) out.bold = recipe->bold;
    // The size comes from the layout result, not from the requested fontSize_.
    out.textSize = layout_.fontSize;
    out.effect = effect_;
    out.effectColor = effectColor_;
    out.effectDistance = effectDistance_;
    const Color own = color();
    for (const TextRun& run : layout_.runs) {
        const MarkupSpan& span = marked_.spans[static_cast<size_t>(run.span)];
        Color base = own;
        // Markup replaces the colour but still fades with the label: span alpha 1 and own alpha
        // 0.5 give 0.5.
        if (span.hasColor) base = Color(span.color.r, span.color.g, span.color.b, span.color.a * own.a);
        UiLocalText text;
        text.text.assign(marked_.plain, run.begin, run.end - run.begin);
        text.origin = {rect.xMin() + run.x, top - static_cast<float>(run.line) * layout_.lineHeight - layout_.ascent};
        // The gradient tints the base colour of each run, so it starts afresh on every line.
        text.top = applyGradient_ ? base * gradientTop_ : base;
        text.bottom = applyGradient_ ? base * gradientBottom_ : base;
        out.texts.push_back(std::move(text));
    }
}

}  // namespace engine
