/*
 * Turns a string and its font settings into glyph quads and preferred sizes. Setters store a value
 * and mark the graphic dirty; a later rebuild reaches OnFillVBO, which populates the cached
 * generator with GetGenerationSettings and copies its vertices out, scaled and shifted. The
 * preferred sizes go through a second generator with the same settings but other extents.
 * get_pixelsPerUnit links all of these: it goes into the settings as the scale, and the results
 * are divided by it again. Font texture changes arrive through FontTextureChanged, which OnFillVBO
 * holds off while it is generating.
 */
#include "scripting-api/ui/graphics/Text.h"

#include "scripting-api/canvas/RectTransform.h"
#include "scripting-api/gameobjects/Attributes.h"
#include "scripting-api/rendering/Material.h"
#include "scripting-api/rendering/Texture.h"
#include "scripting-api/ui/graphics/FontUpdateTracker.h"
#include "scripting-api/ui/graphics/LayoutInterfaces.h"
#include "scripting-api/ui/layout/PackageImage.h"

namespace KestoEngine::UI
{
namespace
{
// One material shared by all Text objects, filled in by the first get_defaultMaterial call.
brask::StaticRef<Material> s_DefaultText;

// Treats null and a zero-length string alike, so callers can test m_Text before reading its
// length.
bool IsEmpty(brask::String* s)
{
    return s == nullptr || s->Length() == 0;
}
} // namespace

void Text::ResetDefaultMaterialForTests()
{
    s_DefaultText = nullptr;
}

// Runs the base constructor first, then gives the object font data and a non-null string. The
// inline getters and the setters dereference m_FontData without a check, so it must be set here.
void Text::Ctor()
{
    MaskableGraphic::Ctor();
    m_FontData = FontData::get_defaultFontData();
    m_Text = brask::String::Empty();
}

TextGenerator* Text::get_cachedTextGenerator()
{
    // The text length is passed only when the generator is first created. A later, longer string
    // keeps using the same generator.
    if (m_TextCache.Get() == nullptr)
        m_TextCache = IsEmpty(m_Text.Get()) ? TextGenerator::New() : TextGenerator::New(m_Text->Length());
    return m_TextCache.Get();
}

// Kept apart from the rendering generator so that measuring for layout does not replace the
// vertices or settings which that one holds.
TextGenerator* Text::get_cachedTextGeneratorForLayout()
{
    if (m_TextCacheForLayout.Get() == nullptr)
        m_TextCacheForLayout = TextGenerator::New();
    return m_TextCacheForLayout.Get();
}

Material* Text::get_defaultMaterial()
{
    if (s_DefaultText == nullptr)
        s_DefaultText = Canvas::GetDefaultCanvasTextMaterial();
    return s_DefaultText.Get();
}

// Prefers the texture of the font's material, since that is where the glyphs are. If the font, its
// material or its texture is null, it falls back to m_Material, and then to the base class.
Texture* Text::get_mainTexture()
{
    brask::Ref<Font> font = get_font();
    if (font != nullptr)
    {
        brask::Ref<Material> material = font->get_material();
        if (material != nullptr)
        {
            brask::Ref<Texture> texture = material->get_mainTexture();
            if (texture != nullptr)
                return texture.Get();
        }
    }
    if (m_Material != nullptr)
        return m_Material->get_mainTexture();
    return Graphic::get_mainTexture();
}

void Text::FontTextureChanged()
{
    // An object that compares as null removes itself from the tracker and goes no further, so none
    // of its other state is used.
    if (brask::Ref<Text>(this) == nullptr)
    {
        FontUpdateTracker::UntrackText(this);
        return;
    }
    // Set while OnFillVBO is generating. Without this test, a texture change raised by that work
    // would invalidate the generator whose vertices are about to be read.
    if (m_DisableFontTextureChangedCallback)
        return;
    // Done before the active test, so an inactive text also drops its cached result and does not
    // reuse old glyph coordinates later.
    get_cachedTextGenerator()->Invalidate();
    if (!IsActive())
        return;
    // Inside the rebuild loop a new mark would be refused: regenerate now instead.
    if (CanvasUpdateRegistry::IsRebuildingGraphics() || CanvasUpdateRegistry::IsRebuildingLayout())
        UpdateGeometry();
    else
        SetAllDirty();
}

void Text::set_font(Font* value)
{
    if (brask::Ref<Font>(value) == m_FontData->m_Font)
        return;
    // The tracker receives only the Text, so it must be untracked while m_Font is still the old
    // font and tracked again after the new one is stored. Swapping the order would leave it listed
    // under the font it no longer uses.
    FontUpdateTracker::UntrackText(this);
    m_FontData->m_Font = value;
    FontUpdateTracker::TrackText(this);
    SetAllDirty();
}

void Text::set_text(brask::String* value)
{
    // Null and empty input are the same value here: null is stored as the empty string, and going
    // from one to the other marks nothing.
    if (IsEmpty(value))
    {
        if (IsEmpty(m_Text.Get()))
            return;
        m_Text = brask::String::Empty();
        SetVerticesDirty();
        return;
    }
    // Compares contents, not pointers, so assigning an equal string held in another object causes
    // no rebuild.
    if (m_Text.Get() != nullptr && m_Text->Equals(value))
        return;
    m_Text = value;
    SetVerticesDirty();
    SetLayoutDirty();
}

// The setters below all pass through here. The field is taken by reference into the font data, and
// an equal value returns early, so setting the same value every frame costs no rebuild.
template <class T> void Text::SetFontValue(T& field, T value)
{
    if (field == value)
        return;
    field = value;
    SetVerticesDirty();
    SetLayoutDirty();
}

void Text::set_supportRichText(bool value)
{
    SetFontValue(m_FontData->m_RichText, value);
}
void Text::set_resizeTextForBestFit(bool value)
{
    SetFontValue(m_FontData->m_BestFit, value);
}
// The size limits reach the generator only with a dynamic font; GetGenerationSettings sends 0 for
// them otherwise.
void Text::set_resizeTextMinSize(int32_t value)
{
    SetFontValue(m_FontData->m_MinSize, value);
}
void Text::set_resizeTextMaxSize(int32_t value)
{
    SetFontValue(m_FontData->m_MaxSize, value);
}
void Text::set_alignment(TextAnchor value)
{
    SetFontValue(m_FontData->m_Alignment, value);
}
// With a dynamic font this size goes to the generator. With any other font the generator gets 0,
// and the size acts through the ratio in get_pixelsPerUnit instead.
void Text::set_fontSize(int32_t value)
{
    SetFontValue(m_FontData->m_FontSize, value);
}
void Text::set_horizontalOverflow(HorizontalWrapMode value)
{
    SetFontValue(m_FontData->m_HorizontalOverflow, value);
}
void Text::set_verticalOverflow(VerticalWrapMode value)
{
    SetFontValue(m_FontData->m_VerticalOverflow, value);
}
void Text::set_lineSpacing(float value)
{
    SetFontValue(m_FontData->m_LineSpacing, value);
}
void Text::set_fontStyle(FontStyle value)
{
    SetFontValue(m_FontData->m_FontStyle, value);
}

// Gives the number of generator pixels per canvas unit. A missing or dynamic font uses the canvas
// scale, because its glyphs are made for the screen size.
float Text::get_pixelsPerUnit()
{
    brask::Ref<Canvas> c = get_canvas();
    if (c == nullptr)
        return 1.0f;
    brask::Ref<Font> font = get_font();
    if (font == nullptr || font->get_dynamic())
        return c->get_scaleFactor();
    // Guards the division below, and also keeps the result from being 0, which OnFillVBO and the
    // preferred sizes would divide by.
    if (m_FontData->m_FontSize <= 0 || font->get_fontSize() <= 0)
        return 1.0f;
    // A font built at size 32 and shown at size 16 gives 2, so OnFillVBO multiplies its positions
    // by 0.5.
    return float(font->get_fontSize()) / float(m_FontData->m_FontSize);
}

void Text::OnEnable()
{
    MaskableGraphic::OnEnable();
    // Drops whatever was generated earlier, because texture changes may have gone unnoticed while
    // this text was not tracked.
    get_cachedTextGenerator()->Invalidate();
    FontUpdateTracker::TrackText(this);
}

void Text::OnDisable()
{
    FontUpdateTracker::UntrackText(this);
    MaskableGraphic::OnDisable();
}

// Without a font the base update is skipped altogether, so the geometry is left as it was and is
// not replaced by an empty one.
void Text::UpdateGeometry()
{
    if (get_font() != nullptr)
        Graphic::UpdateGeometry();
}

// Copies the font data into the generator's settings. The extents come from the caller: the rect
// size for drawing, zero or only a width for measuring.
TextGenerationSettings Text::GetGenerationSettings(Vector2 extents)
{
    FontData* data = m_FontData.Get();
    brask::Ref<Font> font = data->m_Font;
    // Only a dynamic font can be rendered at a requested size, so the three size settings below
    // become 0 for a fixed or missing one.
    const bool dynamic = font != nullptr && font->get_dynamic();
    TextGenerationSettings s{};
    s.font = data->m_Font;
    s.color = m_Color;
    s.fontSize = dynamic ? data->m_FontSize : 0;
    s.lineSpacing = data->m_LineSpacing;
    s.richText = data->m_RichText;
    s.scaleFactor = get_pixelsPerUnit();
    s.fontStyle = data->m_FontStyle;
    s.textAnchor = data->m_Alignment;
    s.resizeTextForBestFit = data->m_BestFit;
    s.resizeTextMinSize = dynamic ? data->m_MinSize : 0;
    s.resizeTextMaxSize = dynamic ? data->m_MaxSize : 0;
    s.updateBounds = false;
    s.verticalOverflow = data->m_VerticalOverflow;
    s.horizontalOverflow = data->m_HorizontalOverflow;
    s.generationExtents = extents;
    s.pivot = get_rectTransform()->get_pivot();
    s.generateOutOfBounds = false;
    return s;
}

// Maps the alignment to a corner or midpoint, with x running from 0 at the left to 1 at the right
// and y from 0 at the bottom to 1 at the top. A value outside the enum gives (0, 0), the same as
// LowerLeft.
Vector2 Text::GetTextAnchorPivot(TextAnchor anchor)
{
    switch (anchor)
    {
        case TextAnchor::UpperLeft: return Vector2(0, 1);
        case TextAnchor::UpperCenter: return Vector2(0.5f, 1);
        case TextAnchor::UpperRight: return Vector2(1, 1);
        case TextAnchor::MiddleLeft: return Vector2(0, 0.5f);
        case TextAnchor::MiddleCenter: return Vector2(0.5f, 0.5f);
        case TextAnchor::MiddleRight: return Vector2(1, 0.5f);
        case TextAnchor::LowerLeft: return Vector2(0, 0);
        case TextAnchor::LowerCenter: return Vector2(0.5f, 0);
        case TextAnchor::LowerRight: return Vector2(1, 0);
    }
    return Vector2(0, 0);
}

void Text::OnFillVBO(VertexList* vbo)
{
    if (get_font() == nullptr)
        return;
    // Raised only after the font test has passed, so the early return cannot leave it set; the
    // last line of the method lowers it.
    m_DisableFontTextureChangedCallback = true;
    const Rect r = get_rectTransform()->get_rect();
    get_cachedTextGenerator()->Populate(m_Text.Get(), GetGenerationSettings(r.size()));
    const Vector2 pivot = GetTextAnchorPivot(m_FontData->m_Alignment);
    // Picks a corner of the rect: the right edge only for right alignment and the bottom only for
    // lower alignment. For x from -50 to 50 and y from -10 to 10, UpperRight gives (50, 10) and
    // MiddleCenter gives (-50, 10).
    const Vector2 reference(pivot.x == 1.0f ? r.xMax() : r.xMin(), pivot.y == 0.0f ? r.yMin() : r.yMax());
    const Vector2 adjusted = PixelAdjustPoint(reference);
    // The shift that moves the reference corner onto the pixel grid. If (50, 10) is adjusted to
    // (50.25, 10), every vertex moves by (0.25, 0), which keeps the glyph spacing intact.
    const Vector2 offset(adjusted.x - reference.x, adjusted.y - reference.y);
    const bool snap = offset.x != 0.0f || offset.y != 0.0f;
    const float unitsPerPixel = 1.0f / get_pixelsPerUnit();
    VertexList* verts = get_cachedTextGenerator()->get_verts();
    const int32_t count = verts->get_Count();
    for (int32_t i = 0; i < count; ++i)
    {
        // Works on a local copy, so the generator's own vertices stay in pixels and are not scaled
        // twice when they are reused.
        UIVertex v = verts->get_Item(i);
        // Scaling comes before the shift because the offset is already in canvas units. At 2
        // pixels per unit, x = 100 becomes 50 and then 50.25 with an offset of 0.25.
        v.position = v.position * unitsPerPixel;
        if (snap)
        {
            v.position.x += offset.x;
            v.position.y += offset.y;
        }
        vbo->Add(v);
    }
    m_DisableFontTextureChangedCallback = false;
}

// Measures with zero extents, so the rect's present size has no influence. A result of 200 pixels
// at 2 pixels per unit is reported as 100.
float Text::get_preferredWidth()
{
    return get_cachedTextGeneratorForLayout()->GetPreferredWidth(m_Text.Get(), GetGenerationSettings(Vector2(0, 0))) /
           get_pixelsPerUnit();
}

float Text::get_preferredHeight()
{
    // Height depends on the present width, because wrapped lines need it. The rect's width must
    // therefore be settled before this is asked for.
    const float width = get_rectTransform()->get_rect().m_Width;
    return get_cachedTextGeneratorForLayout()->GetPreferredHeight(m_Text.Get(),
                                                                  GetGenerationSettings(Vector2(width, 0))) /
           get_pixelsPerUnit();
}

// The font data and string are marked SerializeField. The two generators are not, as their getters
// create them again on demand.
void Text::Register(brask::ClassBuilder<Text>& c)
{
    using Self = Text;
    c.Name("KestoEngine.UI", "Text", kPackageImage)
        .Implements(ILayoutElement::StaticClass())
        .Field("m_FontData", &Self::m_FontData, BRASK_FIELD_PRIVATE)
        .Attribute(SerializeField::StaticClass())
        .Field("m_Text", &Self::m_Text, BRASK_FIELD_FAMILY)
        .Attribute(SerializeField::StaticClass())
        .Field("m_TextCache", &Self::m_TextCache, BRASK_FIELD_PRIVATE)
        .Field("m_TextCacheForLayout", &Self::m_TextCacheForLayout, BRASK_FIELD_PRIVATE)
        .Field("m_DisableFontTextureChangedCallback", &Self::m_DisableFontTextureChangedCallback, BRASK_FIELD_FAMILY)
        .Constructor(&Self::Ctor)
        .Method("OnEnable", &Self::OnEnable)
        .Method("OnDisable", &Self::OnDisable)
        .Method("get_defaultMaterial", &Self::get_defaultMaterial)
        .Method("get_mainTexture", &Self::get_mainTexture)
        .Method("UpdateGeometry", &Self::UpdateGeometry)
        .Method("OnFillVBO", &Self::OnFillVBO)
        .Method("CalculateLayoutInputHorizontal", &Self::CalculateLayoutInputHorizontal)
        .Method("CalculateLayoutInputVertical", &Self::CalculateLayoutInputVertical)
        .Method("get_minWidth", &Self::get_minWidth)
        .Method("get_preferredWidth", &Self::get_preferredWidth)
        .Method("get_flexibleWidth", &Self::get_flexibleWidth)
        .Method("get_minHeight", &Self::get_minHeight)
        .Method("get_preferredHeight", &Self::get_preferredHeight)
        .Method("get_flexibleHeight", &Self::get_flexibleHeight)
        .Method("get_layoutPriority", &Self::get_layoutPriority)
        .Method("get_text", &Self::get_text)
        .Method("set_text", &Self::set_text)
        .Method("get_cachedTextGenerator", &Self::get_cachedTextGenerator)
        .Method("get_cachedTextGeneratorForLayout", &Self::get_cachedTextGeneratorForLayout)
        .Method("FontTextureChanged", &Self::FontTextureChanged)
        .Method("get_font", &Self::get_font)
        .Method("set_font", &Self::set_font)
        .Method("get_supportRichText", &Self::get_supportRichText)
        .Method("set_supportRichText", &Self::set_supportRichText)
        .Method("get_resizeTextForBestFit", &Self::get_resizeTextForBestFit)
        .Method("set_resizeTextForBestFit", &Self::set_resizeTextForBestFit)
        .Method("get_resizeTextMinSize", &Self::get_resizeTextMinSize)
        .Method("set_resizeTextMinSize", &Self::set_resizeTextMinSize)
        .Method("get_resizeTextMaxSize", &Self::get_resizeTextMaxSize)
        .Method("set_resizeTextMaxSize", &Self::set_resizeTextMaxSize)
        .Method("get_alignment", &Self::get_alignment)
        .Method("set_alignment", &Self::set_alignment)
        .Method("get_fontSize", &Self::get_fontSize)
        .Method("set_fontSize", &Self::set_fontSize)
        .Method("get_horizontalOverflow", &Self::get_horizontalOverflow)
        .Method("set_horizontalOverflow", &Self::set_horizontalOverflow)
        .Method("get_verticalOverflow", &Self::get_verticalOverflow)
        .Method("set_verticalOverflow", &Self::set_verticalOverflow)
        .Method("get_lineSpacing", &Self::get_lineSpacing)
        .Method("set_lineSpacing", &Self::set_lineSpacing)
        .Method("get_fontStyle", &Self::get_fontStyle)
        .Method("set_fontStyle", &Self::set_fontStyle)
        .Method("get_pixelsPerUnit", &Self::get_pixelsPerUnit)
        .Method("GetGenerationSettings", &Self::GetGenerationSettings)
        .Method("GetTextAnchorPivot", &Self::GetTextAnchorPivot);
}
} // namespace KestoEngine::UI

namespace KestoEngine::UI
{
// The classes of this file, for the library's registration list.
void RegisterTextClasses()
{
    // The returned class is ignored; the call is made for its effect of asking the library for the
    // class.
    brask::ClassOf<Text>();
}
} // namespace KestoEngine::UI
