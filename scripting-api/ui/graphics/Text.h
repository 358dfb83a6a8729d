#pragma once
// KestoEngine.UI.Text: the string graphic. It hands its string and font settings to the engine's
// text generator, scales the glyph quads from font pixels to canvas units, snaps them to the
// canvas's pixel grid by the alignment's reference corner, and reports its preferred size to the
// layout system. It stays tracked under its font while enabled, so a rebuilt glyph texture
// regenerates it.
#include "scripting-api/text/TextGenerator.h"
#include "scripting-api/ui/graphics/FontData.h"
#include "scripting-api/ui/graphics/MaskableGraphic.h"

namespace KestoEngine::UI
{
class Text : public MaskableGraphic
{
    BRASK_CLASS(Text, MaskableGraphic)
public:
    brask::Ref<FontData> m_FontData;
    brask::Ref<brask::String> m_Text;
    brask::Ref<TextGenerator> m_TextCache;
    brask::Ref<TextGenerator> m_TextCacheForLayout;
    bool m_DisableFontTextureChangedCallback;

    void Ctor();

    TextGenerator* get_cachedTextGenerator();
    TextGenerator* get_cachedTextGeneratorForLayout();
    Material* get_defaultMaterial() override;
    Texture* get_mainTexture() override;
    void FontTextureChanged();

    Font* get_font() { return m_FontData->m_Font.Get(); }
    void set_font(Font* value);
    virtual brask::String* get_text() { return m_Text.Get(); }
    virtual void set_text(brask::String* value);
    bool get_supportRichText() { return m_FontData->m_RichText; }
    void set_supportRichText(bool value);
    bool get_resizeTextForBestFit() { return m_FontData->m_BestFit; }
    void set_resizeTextForBestFit(bool value);
    int32_t get_resizeTextMinSize() { return m_FontData->m_MinSize; }
    void set_resizeTextMinSize(int32_t value);
    int32_t get_resizeTextMaxSize() { return m_FontData->m_MaxSize; }
    void set_resizeTextMaxSize(int32_t value);
    TextAnchor get_alignment() { return m_FontData->m_Alignment; }
    void set_alignment(TextAnchor value);
    int32_t get_fontSize() { return m_FontData->m_FontSize; }
    void set_fontSize(int32_t value);
    HorizontalWrapMode get_horizontalOverflow() { return m_FontData->m_HorizontalOverflow; }
    void set_horizontalOverflow(HorizontalWrapMode value);
    VerticalWrapMode get_verticalOverflow() { return m_FontData->m_VerticalOverflow; }
    void set_verticalOverflow(VerticalWrapMode value);
    float get_lineSpacing() { return m_FontData->m_LineSpacing; }
    void set_lineSpacing(float value);
    FontStyle get_fontStyle() { return m_FontData->m_FontStyle; }
    void set_fontStyle(FontStyle value);
    float get_pixelsPerUnit();

    void OnEnable() override;
    void OnDisable() override;
    void UpdateGeometry() override;
    void OnFillVBO(VertexList* vbo) override;

    TextGenerationSettings GetGenerationSettings(Vector2 extents);
    static Vector2 GetTextAnchorPivot(TextAnchor anchor);

    // ILayoutElement.
    virtual void CalculateLayoutInputHorizontal() {}
    virtual void CalculateLayoutInputVertical() {}
    virtual float get_minWidth() { return 0.0f; }
    virtual float get_preferredWidth();
    virtual float get_flexibleWidth() { return -1.0f; }
    virtual float get_minHeight() { return 0.0f; }
    virtual float get_preferredHeight();
    virtual float get_flexibleHeight() { return -1.0f; }
    virtual int32_t get_layoutPriority() { return 0; }

    static void ResetDefaultMaterialForTests();

private:
    // Stores a changed font-data value, then marks vertices and layout.
    template <class T> void SetFontValue(T& field, T value);
};
} // namespace KestoEngine::UI
