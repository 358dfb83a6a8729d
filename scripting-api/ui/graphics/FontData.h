#pragma once
// KestoEngine.UI.FontData: the serialized block of font settings a text carries (font, size,
// style, best fit, alignment, rich text, overflow, line spacing). Loaded sizes are clamped to
// what the text generator accepts.
#include "scripting-api/text/Font.h"
#include "scripting-api/text/TextGenerator.h"

namespace KestoEngine::UI
{
class FontData : public brask::Object
{
    BRASK_CLASS(FontData, brask::Object)
public:
    // Sizes a loaded block may hold; the generator renders nothing larger.
    static constexpr int32_t kMaxFontSize = 300;

    brask::Ref<Font> m_Font;
    int32_t m_FontSize;
    FontStyle m_FontStyle;
    bool m_BestFit;
    int32_t m_MinSize;
    int32_t m_MaxSize;
    TextAnchor m_Alignment;
    bool m_RichText;
    HorizontalWrapMode m_HorizontalOverflow;
    VerticalWrapMode m_VerticalOverflow;
    float m_LineSpacing;

    // A block with the defaults: size 14, best fit from 10 to 40, upper left, rich text, wrapped
    // and truncated, line spacing 1.
    static FontData* get_defaultFontData();
    void Ctor() {}

    Font* get_font() { return m_Font.Get(); }
    void set_font(Font* value) { m_Font = value; }
    int32_t get_fontSize() const { return m_FontSize; }
    void set_fontSize(int32_t value) { m_FontSize = value; }
    FontStyle get_fontStyle() const { return m_FontStyle; }
    void set_fontStyle(FontStyle value) { m_FontStyle = value; }
    bool get_bestFit() const { return m_BestFit; }
    void set_bestFit(bool value) { m_BestFit = value; }
    int32_t get_minSize() const { return m_MinSize; }
    void set_minSize(int32_t value) { m_MinSize = value; }
    int32_t get_maxSize() const { return m_MaxSize; }
    void set_maxSize(int32_t value) { m_MaxSize = value; }
    TextAnchor get_alignment() const { return m_Alignment; }
    void set_alignment(TextAnchor value) { m_Alignment = value; }
    bool get_richText() const { return m_RichText; }
    void set_richText(bool value) { m_RichText = value; }
    HorizontalWrapMode get_horizontalOverflow() const { return m_HorizontalOverflow; }
    void set_horizontalOverflow(HorizontalWrapMode value) { m_HorizontalOverflow = value; }
    VerticalWrapMode get_verticalOverflow() const { return m_VerticalOverflow; }
    void set_verticalOverflow(VerticalWrapMode value) { m_VerticalOverflow = value; }
    float get_lineSpacing() const { return m_LineSpacing; }
    void set_lineSpacing(float value) { m_LineSpacing = value; }

    void OnBeforeSerialize() {}
    void OnAfterDeserialize();
};
} // namespace KestoEngine::UI
