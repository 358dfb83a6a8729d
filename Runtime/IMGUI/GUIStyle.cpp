/*
 * Measures and draws styled GUI boxes and runs the button and label on top of them. A draw picks
 * one style state, paints its background, then lays out image and text through CalcContentRects
 * and clips them when they don't fit. Text goes through GetGenerator for drawing and for most of
 * the measuring, so both share the same font choice and wrapping. Clipping is a matrix kept in the
 * graphics device, which holds for the draws after it. Transfer fixes the order in which a style
 * is stored.
 */
#include "Runtime/IMGUI/GUIStyle.h"

#include <algorithm>
#include <cmath>

#include "External/fennic/Library/FastPropertyName.h"
#include "Runtime/Camera/CameraUtil.h" // DeviceMVPMatricesState
#include "Runtime/Filters/Misc/Font.h"
#include "Runtime/GfxDevice/BuiltinShaderParams.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/IMGUI/DrawGUITexture.h"
#include "Runtime/IMGUI/GUIContent.h"
#include "Runtime/IMGUI/GUIState.h"
#include "Runtime/IMGUI/TextMeshGenerator2.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Serialize/TransferFunctions/ProxyTransfer.h"
#include "Runtime/Serialize/TransferFunctions/RemapPPtrTransfer.h"
#include "Runtime/Serialize/TransferFunctions/StreamedBinaryRead.h"
#include "Runtime/Serialize/TransferFunctions/StreamedBinaryWrite.h"

namespace
{
// Both are resolved on each use, so a font that no longer exists reads as null and the next choice
// in GetCurrentFont takes over.
PPtr<Font> s_DefaultFont;
PPtr<Font> s_BuiltinFont;

// Transfer stores m_ImagePosition as a plain number, so the values must stay as they are.
enum ImagePosition
{
    kImageLeft = 0,
    kImageAbove = 1,
    kImageOnly = 2,
    kTextOnly = 3,
};

// Halves go up for either sign: 2.5 becomes 3 and -2.5 becomes -2, so rounding doesn't change
// direction at zero.
float Round(float v)
{
    return std::floor(v + 0.5F);
}

// Left and top edges count, right and bottom don't, so a point on the border of two touching
// rectangles belongs to only one of them.
bool Contains(const Rectf& r, float x, float y)
{
    return x >= r.x && y >= r.y && x < r.x + r.width && y < r.y + r.height;
}

ColorRGBAf Multiply(const ColorRGBAf& a, const ColorRGBAf& b)
{
    return ColorRGBAf(a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a);
}

ColorRGBA32 ToRGBA32(const ColorRGBAf& c)
{
    auto byte = [](float v) { return static_cast<UInt8>(std::clamp(v, 0.0F, 1.0F) * 255.0F); };
    return ColorRGBA32(byte(c.r), byte(c.g), byte(c.b), byte(c.a));
}

// Null marks a state as not set up: GetGUIStyleState passes over hover, active and focused states
// without a background, along with their text colour.
Texture2D* LiveBackground(const GUIStyleState& state)
{
    return state.background.Resolve();
}

Texture* ContentImage(const GUIContent& content)
{
    if (content.m_Image == 0)
        return nullptr;
    PPtr<Texture> image;
    image.SetInstanceID(content.m_Image);
    return image.Resolve();
}

// Not clamped: a width of 10 with 6 of padding on either side gives -2, so users of the result
// have to allow for negative sizes.
Rectf Padded(const Rectf& rect, const RectOffset& padding)
{
    return Rectf(rect.x + padding.left, rect.y + padding.top, rect.width - padding.left - padding.right,
                 rect.height - padding.top - padding.bottom);
}
} // namespace

GUIStyle::GUIStyle() = default;

// Fonts are compared by instance id, without resolving them. A field added to the style has to be
// added here and in Transfer.
bool GUIStyle::operator==(const GUIStyle& o) const
{
    for (int i = 0; i < kGUIStyleStateCount; ++i)
        if (!(m_States[i] == o.m_States[i]))
            return false;
    return m_Name == o.m_Name && m_Border == o.m_Border && m_Margin == o.m_Margin && m_Padding == o.m_Padding &&
           m_Overflow == o.m_Overflow && m_Font.GetInstanceID() == o.m_Font.GetInstanceID() &&
           m_FontSize == o.m_FontSize && m_FontStyle == o.m_FontStyle && m_Alignment == o.m_Alignment &&
           m_WordWrap == o.m_WordWrap && m_RichText == o.m_RichText && m_TextClipping == o.m_TextClipping &&
           m_ImagePosition == o.m_ImagePosition && m_ContentOffset == o.m_ContentOffset &&
           m_FixedWidth == o.m_FixedWidth && m_FixedHeight == o.m_FixedHeight && m_StretchWidth == o.m_StretchWidth &&
           m_StretchHeight == o.m_StretchHeight;
}

void GUIStyle::SetDefaultFont(Font* font)
{
    s_DefaultFont = font != nullptr ? font : GetBuiltinFont();
}

Font* GUIStyle::GetDefaultFont()
{
    return s_DefaultFont.Resolve();
}

// Looks the font up on first use and again whenever the stored one is gone; if that fails, each
// call logs the error and returns null.
Font* GUIStyle::GetBuiltinFont()
{
    if (s_BuiltinFont.Resolve() == nullptr)
    {
        s_BuiltinFont = TextMeshGenerator2::GetBuiltinFont();
        if (s_BuiltinFont.Resolve() == nullptr)
            DebugStringToFile("Couldn't load default font or font material!", 0, "", 0, kError);
    }
    return s_BuiltinFont.Resolve();
}

Font* GUIStyle::GetCurrentFont() const
{
    if (Font* font = m_Font.Resolve())
        return font;
    if (Font* font = s_DefaultFont.Resolve())
        return font;
    return GetBuiltinFont();
}

// Changes device-wide state for the draws that follow, so whoever narrows the rectangle has to put
// it back. Without a graphics device nothing happens.
void GUIStyle::SetGUIClipRect(const Rectf& rect)
{
    if (IsGfxDevice())
        GetGfxDevice().GetBuiltinParamValues().SetMatrixParam(GUIClipTextureMatrixIndex(),
                                                              CalculateGUIClipTextureMatrix(rect));
}

// -- Drawing --------------------------------------------------------------------------------

void GUIStyle::Draw(GUIState& state, const Rectf& rect, const GUIContent& content, int controlID, bool on) const
{
    const InputEvent& event = state.GetCurrentEvent();
    const bool inside = Contains(rect, event.mousePosition[0], event.mousePosition[1]);
    const int hot = state.GetHotControl();
    bool hover = false, hoverable = false;
    if (inside && state.m_GUIClipState.GetMouseInsideClip())
    {
        // Set before the hot control is looked at, so the GUI claims the mouse even over a control
        // that can't light up because another one is pressed.
        state.m_MouseUsed = 1;
        hover = hot == controlID || hot == 0;
        hoverable = true;
    }
    const bool active = controlID == hot && state.GetEnabled() && inside;
    const bool focus =
        controlID == state.GetKeyboardControl() && state.GetEnabled() && state.m_OnGUIState.m_ShowKeyboardControl != 0;
    Draw(state, rect, content, hover, active, on, focus);
    if (!content.m_Tooltip.empty())
    {
        // The hot control keeps its tooltip with the pointer outside. Each call replaces the
        // stored text, so of overlapping controls the one drawn last wins.
        if (hoverable || active || controlID == hot)
            state.m_OnGUIState.SetMouseTooltip(content.m_Tooltip);
        if (focus)
            state.m_OnGUIState.SetKeyTooltip(content.m_Tooltip);
    }
}

void GUIStyle::Draw(GUIState& state, const Rectf& rect, const GUIContent& content, bool isHover, bool isActive, bool on,
                    bool hasKeyboardFocus) const
{
    const float width = m_FixedWidth != 0.0F ? m_FixedWidth : rect.width;
    const float height = m_FixedHeight != 0.0F ? m_FixedHeight : rect.height;
    // Rounds the edges instead of the size, so boxes that share an edge still meet. With x = 10.4
    // and width 20.3 the edges are 10 and 31, a width of 21, where rounding the size would give
    // 20.
    const float x0 = Round(rect.x), y0 = Round(rect.y);
    const float x1 = Round(rect.x + width), y1 = Round(rect.y + height);
    const Rectf visible = state.m_GUIClipState.GetVisibleRect();
    // Skips boxes wholly above or below the visible area; those off to the side are left to the
    // clip matrix.
    if (y1 < visible.y || y0 > visible.y + visible.height)
        return;
    const Rectf snapped(x0, y0, x1 - x0, y1 - y0);
    // GetGUIStyleState wants hover as well as active for the pressed look, so turning m_AllowHover
    // off suppresses both.
    const GUIStyleState& styleState =
        GetGUIStyleState(state, state.m_EternalGUIState->m_AllowHover && isHover, isActive, on, hasKeyboardFocus);
    DrawBackground(state, snapped, styleState);
    DrawContent(state, snapped, content, styleState);
}

const GUIStyleState& GUIStyle::GetGUIStyleState(GUIState& state, bool isHover, bool isActive, bool on,
                                                bool hasKeyboardFocus) const
{
    // The four looks of each half follow one another as normal, hover, active, focused, and the
    // offsets below depend on that order.
    const int base = on ? kGUIStyleOnNormal : kGUIStyleNormal;
    const GUIStyleState& hover = m_States[base + 1];
    const GUIStyleState& active = m_States[base + 2];
    const GUIStyleState& focused = m_States[base + 3];
    const GUIStyleState* candidate = nullptr;
    if (isHover && LiveBackground(hover))
        candidate = &hover;
    // Focus beats hover. A style without a focused background borrows the hover one, even with the
    // pointer elsewhere.
    if (hasKeyboardFocus)
    {
        if (LiveBackground(focused))
            candidate = &focused;
        else if (LiveBackground(hover))
            candidate = &hover;
    }
    if (isActive && isHover && LiveBackground(active))
        candidate = &active;
    // A disabled control falls through to the normal states whatever the flags say; an on control
    // without an on-background then ends with the plain normal state.
    if (state.GetEnabled() && candidate != nullptr)
        return *candidate;
    if (on && LiveBackground(m_States[kGUIStyleOnNormal]))
        return m_States[kGUIStyleOnNormal];
    return m_States[kGUIStyleNormal];
}

void GUIStyle::DrawBackground(GUIState& state, const Rectf& rect, const GUIStyleState& styleState) const
{
    SetGUIClipRect(state.m_GUIClipState.GetVisibleRect());
    Texture2D* background = LiveBackground(styleState);
    if (background == nullptr)
        return;
    ColorRGBAf color = Multiply(state.m_OnGUIState.m_Color, state.m_OnGUIState.m_BackgroundColor);
    if (!state.GetEnabled())
        color.a *= 0.5F;
    // The overflow widens the background alone; DrawContent still gets the original rectangle. An
    // overflow of 2 on all sides turns (10, 10, 100, 20) into (8, 8, 104, 24).
    const Rectf grown(rect.x - m_Overflow.left, rect.y - m_Overflow.top,
                      rect.width + m_Overflow.left + m_Overflow.right,
                      rect.height + m_Overflow.top + m_Overflow.bottom);
    DrawGUITexture(grown, background, m_Border.left, m_Border.right, m_Border.top, m_Border.bottom, ToRGBA32(color),
                   GetGUIBlendMaterial());
}

namespace
{
void RenderText(const Rectf& textRect, TextMeshGenerator2& generator, const ColorRGBAf& color, Font* font)
{
    static Fennic::FastPropertyName colorName("_Color");
    static Fennic::FastPropertyName mainTex("_MainTex");
    Material* material = GetGUITextMaterial();
    if (material == nullptr || !IsGfxDevice())
        return;
    material->SetColor(colorName, color);
    Texture* fontTexture = font != nullptr ? font->GetTexture().Resolve() : nullptr;
    if (fontTexture == nullptr && font != nullptr)
        if (Material* fontMaterial = font->GetMaterial().Resolve())
            fontTexture = fontMaterial->GetTexture(mainTex);
    material->SetTexture(mainTex, fontTexture);
    material->MarkPropertiesChanged();
    GfxDevice& device = GetGfxDevice();
    DeviceMVPMatricesState saved(device);
    // The mesh is placed through the view matrix, so its geometry needn't be rebuilt when the same
    // text moves.
    const Vector2f offset = generator.GetTextOffset(textRect);
    Matrix4x4f view;
    view.SetTranslate(Vector3f(offset.x, offset.y, 0.0F));
    device.SetViewMatrix(view.GetPtr());
    const int passes = material->GetPassCount();
    for (int pass = 0; pass < passes; ++pass)
        if (const ChannelAssigns* channels = material->SetPass(pass))
            generator.RenderRaw(*channels);
}
} // namespace

void GUIStyle::DrawContent(GUIState& state, const Rectf& rect, const GUIContent& content,
                           const GUIStyleState& styleState) const
{
    const OnGUIState& onGUI = state.m_OnGUIState;
    const ColorRGBAf tint = Multiply(onGUI.m_Color, onGUI.m_ContentColor);
    ColorRGBAf textColor = Multiply(styleState.textColor, tint);
    ColorRGBAf imageColor = tint;
    if (!state.GetEnabled())
    {
        textColor.a *= 0.5F;
        imageColor.a *= 0.5F;
    }
    TextMeshGenerator2* text = nullptr;
    Vector2f textSize(0.0F, 0.0F);
    if (m_ImagePosition != kImageOnly && !content.m_Text.empty())
    {
        text = GetGenerator(rect, content, textColor);
        if (text != nullptr)
            textSize = Vector2f(text->GetBounds().width, text->GetBounds().height);
    }
    Texture* image = m_ImagePosition != kTextOnly ? ContentImage(content) : nullptr;
    const Vector2f imageSize = image != nullptr ? Vector2f(static_cast<float>(image->GetDataWidth()),
                                                           static_cast<float>(image->GetDataHeight()))
                                                : Vector2f(0.0F, 0.0F);
    const Rectf contentRect = Padded(rect, m_Padding);
    Rectf imageRect, textRect;
    Vector2f total;
    CalcContentRects(contentRect, imageSize, textSize, m_ImagePosition, m_Alignment, m_ContentOffset, imageRect,
                     textRect, total);
    const Rectf visible = state.m_GUIClipState.GetVisibleRect();
    bool narrowed = false;
    if (m_TextClipping != 0 && (total.x > contentRect.width || total.y > contentRect.height))
    {
        // The clip box is shifted by the same offset that CalcContentRects adds to the content, so
        // the two stay in line.
        Rectf clip(contentRect.x + m_ContentOffset.x, contentRect.y + m_ContentOffset.y, contentRect.width,
                   contentRect.height);
        clip.Clamp(visible);
        if (clip.width <= 0.0F || clip.height <= 0.0F)
            return;
        SetGUIClipRect(clip);
        narrowed = true;
    }
    else
        SetGUIClipRect(visible);
    if (textRect.width != 0.0F && text != nullptr)
        RenderText(textRect, *text, textColor, GetCurrentFont());
    // A missing image was measured as 0 by 0, which gives a zero-width imageRect, so image can't
    // be null inside.
    if (imageRect.width != 0.0F)
        DrawGUITexture(imageRect, image, ToRGBA32(imageColor), GetGUIBlendMaterial());
    if (narrowed)
        SetGUIClipRect(visible);
}

// -- Measuring --------------------------------------------------------------------------------

TextMeshGenerator2* GUIStyle::GetGenerator(GUIState& state, const Rectf& rect, const GUIContent& content) const
{
    ColorRGBAf color = Multiply(Multiply(state.m_OnGUIState.m_Color, state.m_OnGUIState.m_ContentColor),
                                m_States[kGUIStyleNormal].textColor);
    if (!state.GetEnabled())
        color.a *= 0.5F;
    return GetGenerator(rect, content, color);
}

// Returns null only for a word-wrapped image-only style. The caller doesn't own the generator.
TextMeshGenerator2* GUIStyle::GetGenerator(const Rectf& rect, const GUIContent& content, const ColorRGBAf& color) const
{
    const Rectf padded = Padded(rect, m_Padding);
    float wrapWidth = 0.0F;
    if (m_WordWrap)
    {
        if (m_ImagePosition == kImageOnly)
            return nullptr;
        wrapWidth = padded.width;
        Texture* image = ContentImage(content);
        if (m_ImagePosition == kImageLeft && image != nullptr)
        {
            // Takes away the width the image will use once shrunk to fit. A padded box of 200 by
            // 40 with an 80 by 80 image gives k = min(2.5, 0.5) = 0.5, so the image is 40 wide and
            // the text wraps at 160. The clamp rules out enlarging, and also negative factors from
            // large padding.
            const float iw = static_cast<float>(image->GetDataWidth()), ih = static_cast<float>(image->GetDataHeight());
            float k = std::min(iw > 0.0F ? padded.width / iw : 1.0F, ih > 0.0F ? padded.height / ih : 1.0F);
            k = std::clamp(k, 0.0F, 1.0F);
            wrapWidth -= Round(iw * k);
        }
    }
    return &TextMeshGenerator2::Get(content.m_Text, GetCurrentFont(), m_Alignment, 3, wrapWidth, 16.0F, 1.0F,
                                    m_RichText, true, ToRGBA32(color), m_FontSize, m_FontStyle);
}

Vector2f GUIStyle::CalcSize(GUIState& state, const GUIContent& content) const
{
    if (m_FixedWidth != 0.0F && m_FixedHeight != 0.0F)
        return Vector2f(m_FixedWidth, m_FixedHeight);
    Vector2f text(0.0F, 0.0F), image(0.0F, 0.0F);
    if (!content.m_Text.empty() && m_ImagePosition != kImageOnly)
        if (TextMeshGenerator2* generator = GetGenerator(state, Rectf(), content))
            text = Vector2f(generator->GetBounds().width, generator->GetBounds().height);
    Texture* picture = ContentImage(content);
    if (picture != nullptr && m_ImagePosition != kTextOnly)
        image = Vector2f(static_cast<float>(picture->GetDataWidth()), static_cast<float>(picture->GetDataHeight()));
    Vector2f size(0.0F, 0.0F);
    // Text of 50 by 16 and an image of 20 by 20 give 70 by 20 side by side and 50 by 36 stacked.
    // The image counts at full size, since there is no box to fit it to.
    switch (m_ImagePosition)
    {
        case kImageLeft: size = Vector2f(text.x + image.x, std::max(text.y, image.y)); break;
        case kImageAbove: size = Vector2f(std::max(text.x, image.x), text.y + image.y); break;
        case kImageOnly: size = image; break;
        case kTextOnly: size = text; break;
        default: break;
    }
    // Empty content still takes one line of height, so a control doesn't collapse when its text is
    // cleared.
    if (m_ImagePosition != kImageOnly && content.m_Text.empty() && picture == nullptr)
        size.y = GetLineHeight();
    size.x = m_FixedWidth != 0.0F ? m_FixedWidth : size.x + m_Padding.left + m_Padding.right;
    size.y = m_FixedHeight != 0.0F ? m_FixedHeight : size.y + m_Padding.top + m_Padding.bottom;
    return size;
}

float GUIStyle::CalcHeight(GUIState& state, const GUIContent& content, float width) const
{
    if (m_FixedHeight != 0.0F)
        return m_FixedHeight;
    Texture* picture = ContentImage(content);
    const float ih = picture != nullptr ? static_cast<float>(picture->GetDataHeight()) : 0.0F;
    float th = 0.0F;
    // The height of 1000 only enters GetGenerator's image scale. With a 64-pixel-high image and
    // ordinary padding that factor stays far above 1, so the width alone decides how much the
    // image shrinks and where the text wraps.
    if (!content.m_Text.empty())
        if (TextMeshGenerator2* generator = GetGenerator(state, Rectf(0.0F, 0.0F, width, 1000.0F), content))
            th = generator->GetBounds().height;
    float height = 0.0F;
    switch (m_ImagePosition)
    {
        case kImageLeft: height = std::max(ih, th); break;
        case kImageAbove: height = ih + th; break;
        case kImageOnly: height = ih; break;
        case kTextOnly: height = th; break;
        default: break;
    }
    return height + m_Padding.top + m_Padding.bottom;
}

void GUIStyle::CalcMinMaxWidth(GUIState& state, const GUIContent& content, float& minWidth, float& maxWidth) const
{
    (void)state;
    if (m_FixedWidth != 0.0F)
    {
        minWidth = maxWidth = m_FixedWidth;
        return;
    }
    const bool ownFont = m_Font.Resolve() != nullptr;
    TextMeshGenerator2& generator =
        TextMeshGenerator2::Get(content.m_Text, GetCurrentFont(), m_Alignment, 3, 0.0F, 16.0F, 1.0F, m_RichText, true,
                                ColorRGBA32(255, 255, 255, 255), ownFont ? m_FontSize : 0, ownFont ? m_FontStyle : 0);
    const float textWidth = generator.GetBounds().width;
    maxWidth = textWidth;
    // Wrapped text can be squeezed down to 32: a 120-wide text gives 32 and 120, a 20-wide one
    // gives 20 for both. Without wrapping the minimum is the full text width.
    minWidth = m_WordWrap && textWidth >= 32.0F ? 32.0F : textWidth;
    if (Texture* picture = ContentImage(content))
    {
        const float iw = static_cast<float>(picture->GetDataWidth());
        switch (m_ImagePosition)
        {
            case kImageOnly: minWidth = maxWidth = iw; break;
            case kImageAbove:
                minWidth = std::max(minWidth, iw);
                maxWidth = std::max(maxWidth, iw);
                break;
            case kImageLeft:
                minWidth += iw;
                maxWidth += iw;
                break;
            default: break;
        }
    }
    minWidth += m_Padding.left + m_Padding.right;
    maxWidth += m_Padding.left + m_Padding.right;
}

float GUIStyle::GetLineHeight() const
{
    Font* font = GetCurrentFont();
    return font != nullptr ? font->GetLineSpacing(m_FontSize) : 0.0F;
}

// The generator gets the padded box but not m_ContentOffset, so the offset is added here, as
// CalcContentRects does for the drawn text. A null generator gives the origin.
Vector2f GUIStyle::GetCursorPixelPosition(GUIState& state, const Rectf& rect, const GUIContent& content,
                                          int cursorIndex) const
{
    TextMeshGenerator2* generator = GetGenerator(state, rect, content);
    if (generator == nullptr)
        return Vector2f(0.0F, 0.0F);
    return generator->GetCursorPosition(Padded(rect, m_Padding), cursorIndex) + m_ContentOffset;
}

// Works in three steps: shrink the image to what the text leaves free, align the combined block in
// r, then place both parts in the block. For a 100 by 20 box at the origin, a 40 by 40 image, 30
// by 10 text, image left and alignment 4, k is 0.5, the image 20 by 20 and the total 50 by 20. The
// block starts at x = 25 and the text at (46, 5).
void CalcContentRects(const Rectf& r, Vector2f imageSize, Vector2f textSize, int imagePosition, int alignment,
                      Vector2f contentOffset, Rectf& imageRect, Rectf& textRect, Vector2f& total)
{
    imageRect = Rectf();
    textRect = Rectf();
    total = Vector2f(0.0F, 0.0F);
    const float iw = imageSize.x, ih = imageSize.y, tw = textSize.x, th = textSize.y;
    Vector2f image(0.0F, 0.0F);
    switch (imagePosition)
    {
        case kImageLeft:
            if (iw > 0.0F)
            {
                // Text wider than the box makes the first factor negative; the clamp turns that
                // into a zero-sized image, which the placing step then leaves out.
                const float k = std::clamp(std::min((r.width - tw) / iw, r.height / ih), 0.0F, 1.0F);
                image = Vector2f(Round(k * iw), Round(k * ih));
            }
            total = Vector2f(image.x + tw, std::max(th, image.y));
            break;
        case kImageAbove:
            if (iw > 0.0F)
            {
                const float k = std::clamp(std::min((r.height - th) / ih, r.width / iw), 0.0F, 1.0F);
                image = Vector2f(Round(k * iw), Round(k * ih));
            }
            total = Vector2f(std::max(tw, image.x), image.y + th);
            break;
        case kImageOnly:
            if (iw > 0.0F)
            {
                const float k = std::min(std::min(r.width / iw, r.height / ih), 1.0F);
                image = Vector2f(Round(k * iw), Round(k * ih));
            }
            total = image;
            break;
        case kTextOnly: total = Vector2f(tw, th); break;
        default: return;
    }
    // Alignments run row by row from the top left, so 5 is the middle row at the right edge;
    // values outside 0 to 8 count as top left.
    static const float kHorizontal[9] = {0, 0.5F, 1, 0, 0.5F, 1, 0, 0.5F, 1};
    static const float kVertical[9] = {0, 0, 0, 0.5F, 0.5F, 0.5F, 1, 1, 1};
    const bool known = alignment >= 0 && alignment <= 8;
    const float h = known ? kHorizontal[alignment] : 0.0F, v = known ? kVertical[alignment] : 0.0F;
    // Content larger than the box gives negative slack: 120 in 100, centred, starts 10 to the left
    // and sticks out equally on both sides.
    const float ox = Round(r.x + h * (r.width - total.x) + contentOffset.x);
    const float oy = Round(r.y + v * (r.height - total.y) + contentOffset.y);
    switch (imagePosition)
    {
        case kImageLeft:
            if (image.x > 0.0F)
                imageRect = Rectf(ox, oy + (total.y - image.y) * 0.5F, image.x, image.y);
            // One pixel separates the text from the image; without an image the text starts at the
            // block's edge.
            if (tw > 0.0F)
                textRect = Rectf(image.x > 0.0F ? ox + image.x + 1.0F : ox, oy + (total.y - th) * 0.5F, tw, th);
            break;
        case kImageAbove:
            imageRect = Rectf(Round(ox + (total.x - image.x) * 0.5F), oy, image.x, image.y);
            textRect = Rectf(Round(ox + (total.x - tw) * 0.5F), oy + image.y, tw, th);
            break;
        case kImageOnly: imageRect = Rectf(Round(ox + (total.x - image.x) * 0.5F), oy, image.x, image.y); break;
        case kTextOnly: textRect = Rectf(ox, oy, tw, th); break;
        default: break;
    }
}

// -- Built-in controls ------------------------------------------------------------------------

namespace IMGUI
{
bool GUIButton(GUIState& state, const Rectf& rect, const GUIContent& content, const GUIStyle& style)
{
    // Native focus keeps the button out of the Tab order. The id is asked for whatever the event
    // type, or the next button would be matched to this one's entry.
    const int id = state.GetControlID(kButtonHint, kFocusNative, rect);
    return GUIButton(state, rect, content, style, id);
}

// True once per click: mouse-down inside makes the button hot, and mouse-up inside completes it.
// Setting the type to used keeps later controls from reacting to the same event.
bool GUIButton(GUIState& state, const Rectf& rect, const GUIContent& content, const GUIStyle& style, int id)
{
    InputEvent& event = state.GetCurrentEvent();
    const bool inside = Contains(rect, event.mousePosition[0], event.mousePosition[1]);
    switch (GetEventTypeForControl(state, event, id))
    {
        case InputEvent::kMouseDown:
            if (inside)
            {
                state.SetHotControl(id);
                event.type = InputEvent::kUsed;
            }
            return false;
        case InputEvent::kMouseUp:
            if (state.GetHotControl() != id)
                return false;
            // Let go before the inside test, so a release outside cancels the click without
            // leaving the button hot.
            state.SetHotControl(0);
            event.type = InputEvent::kUsed;
            if (!inside)
                return false;
            state.m_OnGUIState.m_Changed = 1;
            return true;
        case InputEvent::kMouseDrag:
            if (state.GetHotControl() == id)
                event.type = InputEvent::kUsed;
            return false;
        case InputEvent::kKeyDown:
            if (event.character == ' ' && state.GetKeyboardControl() == id)
            {
                event.type = InputEvent::kUsed;
                state.m_OnGUIState.m_Changed = 1;
                return true;
            }
            return false;
        case InputEvent::kRepaint: style.Draw(state, rect, content, id, false); return false;
        default: return false;
    }
}

// Asks for no control id, so labels can come and go without disturbing the ids of other controls.
void GUILabel(GUIState& state, const Rectf& rect, const GUIContent& content, const GUIStyle& style)
{
    const InputEvent& event = state.GetCurrentEvent();
    if (event.type != InputEvent::kRepaint)
        return;
    style.Draw(state, rect, content, false, false, false, false);
    // The clip rectangle is tested too, or a label scrolled out of view would still show its
    // tooltip.
    if (!content.m_Tooltip.empty() && Contains(rect, event.mousePosition[0], event.mousePosition[1]) &&
        Contains(state.m_GUIClipState.GetVisibleRect(), event.mousePosition[0], event.mousePosition[1]))
        state.m_OnGUIState.SetMouseTooltip(content.m_Tooltip);
}
} // namespace IMGUI

// One body serves reading, writing, proxy and reference remapping. The order of the calls is the
// binary layout, so moving, adding or dropping a line changes how stored data is read.
template <class TransferFunction> void GUIStyle::Transfer(TransferFunction& transfer)
{
    static const char* const kStateNames[kGUIStyleStateCount] = {
        "m_Normal", "m_Hover", "m_Active", "m_Focused", "m_OnNormal", "m_OnHover", "m_OnActive", "m_OnFocused"};
    // The name carries its own alignment; the second one keeps older readers in step.
    transfer.Transfer(m_Name, "m_Name");
    transfer.Align();
    for (int i = 0; i < kGUIStyleStateCount; ++i)
        transfer.Transfer(m_States[i], kStateNames[i]);
    transfer.Transfer(m_Border, "m_Border");
    transfer.Transfer(m_Margin, "m_Margin");
    transfer.Transfer(m_Padding, "m_Padding");
    transfer.Transfer(m_Overflow, "m_Overflow");
    transfer.Transfer(m_Font, "m_Font");
    transfer.Transfer(m_FontSize, "m_FontSize");
    transfer.Transfer(m_FontStyle, "m_FontStyle");
    transfer.Transfer(m_Alignment, "m_Alignment");
    transfer.Transfer(m_WordWrap, "m_WordWrap");
    transfer.Transfer(m_RichText, "m_RichText");
    // The flags above may end off a boundary, and reader and writer have to pad at the same point.
    transfer.Align();
    transfer.Transfer(m_TextClipping, "m_TextClipping");
    transfer.Transfer(m_ImagePosition, "m_ImagePosition");
    transfer.Transfer(m_ContentOffset, "m_ContentOffset", kGUIStyleFlowMappingFlag);
    transfer.Transfer(m_FixedWidth, "m_FixedWidth");
    transfer.Transfer(m_FixedHeight, "m_FixedHeight");
    transfer.Transfer(m_StretchWidth, "m_StretchWidth");
    transfer.Transfer(m_StretchHeight, "m_StretchHeight");
    transfer.Align();
}

// The template body lives in this source file, so a further transfer type needs its own line here
// to link.
template void GUIStyle::Transfer(StreamedBinaryRead<false>&);
template void GUIStyle::Transfer(StreamedBinaryWrite<false>&);
template void GUIStyle::Transfer(ProxyTransfer&);
template void GUIStyle::Transfer(RemapPPtrTransfer&);
