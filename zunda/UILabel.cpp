/*
 * Turns a label's settings into measured text, and that text into vertices. Setters mark the label
 * as changed; the readers compare it with the snapshot in the mLast fields and call ProcessText,
 * which renews the snapshot and writes mProcessedText and mSize together. OnFill prints the
 * processed text, appends the copies an effect needs and records vertex counts, from which
 * RefillColors can later recolour the same buffer without printing again. ProcessText uses the
 * font unchecked, so a new caller must first make sure it is alive, as the present ones do.
 */
#include "zunda/UILabel.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "scripting-api/gameobjects/Transform.h"
#include "scripting-api/gameobjects/Attributes.h" // SerializeField
#include "scripting-api/rendering/Material.h"
#include "zunda/UIPanel.h"
#include "zunda/ZundaTools.h"
#include "zunda/ZundaStrings.h"

BRASK_ENUM_REGISTER(zunda::UILabel::Effect)
{
    c.Name("", "UILabel+Effect").EnumOf<int32_t>();
}

namespace zunda
{
using KestoEngine::Mathf;
using Vector2 = UIWidget::Vector2;
using Vector3 = UIWidget::Vector3;

namespace
{
// The wrap width of a label that limits lines but not their width, in font units.
constexpr float kUnlimitedWidth = 100000.0f;

// Unlike SameText, no text and an empty one count as the same: a label shows both alike.
bool SameShownText(brask::String* a, brask::String* b)
{
    const int32_t la = a != nullptr ? a->Length() : 0;
    const int32_t lb = b != nullptr ? b->Length() : 0;
    // Equal lengths are established first, so std::equal cannot run past the end of b, and a null
    // string is never dereferenced.
    return la == lb && (la == 0 || std::equal(a->Chars(), a->Chars() + la, b->Chars()));
}

bool SameColor(KestoEngine::Color a, KestoEngine::Color b)
{
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}
} // namespace

void UILabel::Ctor()
{
    UIWidget::Ctor();
    mText = brask::String::New("");
    mEncoding = true;
    mEffectStyle = Effect::None;
    mEffectColor = Color::black();
    mSymbols = SymbolStyle::Uncolored;
    mEffectDistance = Vector2(1.0f, 1.0f);
    mGradationColor = Color::white();
    // True has to be the default, because OnStart reads false as the older single-line setting and
    // would limit the label to one line.
    mMultiline = true;
    // Forces the first read to process the text even where the settings equal the snapshot.
    mShouldBeProcessed = true;
    mLastScale = Vector3(1.0f, 1.0f, 1.0f);
    mLastText = brask::String::New("");
    mLastEncoding = true;
    mLastEffect = Effect::None;
}

// ---- Properties ------------------------------------------------------------------------------

void UILabel::set_font(UIFont* value)
{
    if (brask::ReferencesEqual(mFont.Get(), value))
        return;
    mFont = value;
    // Without a live font the material is cleared; get_material looks for one again when it is
    // next asked.
    set_material(brask::IsAlive(value) ? value->get_material() : nullptr);
    set_hasChanged(true);
    MarkAsChanged();
}

void UILabel::set_text(brask::String* value)
{
    if (IsEmpty(value))
    {
        // An empty string already in place is kept, but the label is marked as changed in either
        // case. This path returns before the shrink step, as there is no text to fit.
        if (!IsEmpty(mText.Get()))
            mText = brask::String::New("");
        set_hasChanged(true);
        return;
    }
    if (SameShownText(mText.Get(), value))
        return;
    mText = value;
    set_hasChanged(true);
    // ProcessText writes the shrunken scale into the transform, so a new text has to start from
    // the font's full size again. Otherwise a short text would stay as small as the long one
    // before it.
    if (mShrinkToFit)
        MakePixelPerfect();
}

void UILabel::set_supportEncoding(bool value)
{
    if (mEncoding == value)
        return;
    mEncoding = value;
    set_hasChanged(true);
    // Encoding and masking exclude each other: set_password turns encoding off in the same way.
    if (value)
        mPassword = false;
}

void UILabel::set_symbolStyle(SymbolStyle value)
{
    if (mSymbols == value)
        return;
    mSymbols = value;
    set_hasChanged(true);
}

void UILabel::set_lineWidth(int32_t value)
{
    if (mMaxLineWidth == value)
        return;
    mMaxLineWidth = value;
    set_hasChanged(true);
    if (mShrinkToFit)
        MakePixelPerfect();
}

void UILabel::set_multiLine(bool value)
{
    if (get_multiLine() == value)
        return;
    // A count of 0 means no limit. Each count other than 1 already reads as multi-line, so asking
    // for multi-line on a label limited to 3 lines returns above and keeps the 3.
    mMaxLineCount = value ? 0 : 1;
    set_hasChanged(true);
    if (value)
        mPassword = false;
}

void UILabel::set_maxLineCount(int32_t value)
{
    // The line count alone never switches password mode; password mode sets the count itself.
    const int32_t count = std::max(value, 0);
    if (mMaxLineCount == count)
        return;
    mMaxLineCount = count;
    set_hasChanged(true);
}

void UILabel::set_maxShowCharCount(int32_t value)
{
    // Negative values become 0, which ProcessText takes as no limit.
    const int32_t count = std::max(value, 0);
    if (mMaxShowCharCount == count)
        return;
    mMaxShowCharCount = count;
    set_hasChanged(true);
    if (count >= 1)
        mPassword = false;
}

void UILabel::set_password(bool value)
{
    if (mPassword == value)
        return;
    if (value)
    {
        // Masked text is a single line without encoding. Turning the mode off later does not bring
        // the earlier line count or encoding back.
        mMaxLineCount = 1;
        mEncoding = false;
    }
    mPassword = value;
    set_hasChanged(true);
}

void UILabel::set_showLastPasswordChar(bool value)
{
    if (mShowLastChar == value)
        return;
    mShowLastChar = value;
    set_hasChanged(true);
}

void UILabel::set_effectStyle(Effect value)
{
    if (mEffectStyle == value)
        return;
    mEffectStyle = value;
    set_hasChanged(true);
}

void UILabel::set_effectColor(Color value)
{
    if (SameColor(mEffectColor, value))
        return;
    mEffectColor = value;
    // Without an effect no vertex has this colour, so no rebuild is needed. The stored value is
    // picked up by the next fill after set_effectStyle marks the label.
    if (mEffectStyle != Effect::None)
        set_hasChanged(true);
}

void UILabel::set_effectDistance(Vector2 value)
{
    if (mEffectDistance == value)
        return;
    mEffectDistance = value;
    set_hasChanged(true);
}

void UILabel::set_shrinkToFit(bool value)
{
    if (mShrinkToFit == value)
        return;
    mShrinkToFit = value;
    set_hasChanged(true);
}

void UILabel::set_useGradation(bool value)
{
    if (mUseGradation == value)
        return;
    mUseGradation = value;
    set_hasChanged(true);
}

void UILabel::set_gradationColor(Color value)
{
    if (SameColor(mGradationColor, value))
        return;
    mGradationColor = value;
    // As with the effect colour, the value matters only while gradation is on; set_useGradation
    // marks the label when it is switched.
    if (mUseGradation)
        set_hasChanged(true);
}

bool UILabel::get_hasChanged()
{
    // The comparison catches fields written without their setters, as OnStart does with the line
    // width and line count. Settings missing from it, such as mSymbols or mMaxShowCharCount, are
    // noticed only through the flag, so they must be changed through their setters.
    return mShouldBeProcessed || !SameShownText(mLastText.Get(), mText.Get()) || mLastWidth != mMaxLineWidth ||
           mLastEncoding != mEncoding || mLastCount != mMaxLineCount || mLastPass != mPassword ||
           mLastShow != mShowLastChar || mLastEffect != mEffectStyle;
}

void UILabel::set_hasChanged(bool value)
{
    if (value)
    {
        // Marking leaves the snapshot alone; only processing renews it.
        MarkAsChangedLite();
        mShouldBeProcessed = true;
        return;
    }
    // Clearing the flag also takes the snapshot. A field added to the comparison in get_hasChanged
    // must be copied here too, or the label would go on reading as changed after processing and be
    // processed at each read.
    mShouldBeProcessed = false;
    mLastText = mText;
    mLastWidth = mMaxLineWidth;
    mLastEncoding = mEncoding;
    mLastCount = mMaxLineCount;
    mLastPass = mPassword;
    mLastShow = mShowLastChar;
    mLastEffect = mEffectStyle;
}

brask::String* UILabel::get_processedText()
{
    const Vector3 scale = get_cachedTransform()->get_localScale();
    // The wrap width in font units depends on the scale, so a rescaled label may break its lines
    // elsewhere. ProcessText can itself change the scale when shrinking, in which case the next
    // read processes the text once more.
    if (mLastScale != scale)
    {
        mLastScale = scale;
        mShouldBeProcessed = true;
    }
    if (!brask::IsAlive(mFont.Get()))
        return brask::String::New(""); // nothing is processed without a font
    if (get_hasChanged())
        ProcessText();
    return mProcessedText.Get();
}

// ---- Widget overrides ------------------------------------------------------------------------

UILabel::Material* UILabel::get_material()
{
    // The label's own material wins; the font's is only the fallback, handed to set_material once
    // found.
    if (brask::IsAlive(mMat.Get()))
        return mMat.Get();
    Material* mat = brask::IsAlive(mFont.Get()) ? mFont->get_material() : nullptr;
    set_material(mat);
    return mat;
}

void UILabel::MarkAsChanged()
{
    // A general widget change also invalidates the processed text, so the next read rebuilds it.
    set_hasChanged(true);
    UIWidget::MarkAsChanged();
}

void UILabel::MakePixelPerfect()
{
    if (!brask::IsAlive(mFont.Get()))
    {
        UIWidget::MakePixelPerfect();
        return;
    }
    const float pixelSize = mFont->get_pixelSize();
    const float size = static_cast<float>(mFont->get_size());
    Transform* t = get_cachedTransform();
    Vector3 pos = t->get_localPosition();
    // Snap down to the pixel grid: ceil of four times the coordinate, then an arithmetic shift.
    const auto snap = [pixelSize](float v) {
        // With a pixel size of 1, 10.3 gives 42 quarters and snaps to 10, while 10.8 gives 44 and
        // snaps to 11: only a fraction above three quarters moves up. The shift rounds negative
        // numbers down as well, so -0.3 gives -1 quarter and snaps to -1.
        const int32_t quarters = static_cast<int32_t>(std::ceil(v / pixelSize * 4.0f));
        return pixelSize * static_cast<float>(quarters >> 2);
    };
    pos.x = snap(pos.x);
    pos.y = snap(pos.y);
    // Depth is rounded to a whole number and does not follow the pixel size.
    pos.z = static_cast<float>(Mathf::RoundToInt(pos.z));
    ZundaTools::SetSnappedPose(t, pos, Vector3(size * pixelSize, size * pixelSize, 1.0f));
    // This has to come after the scale was reset, because ProcessText starts from the transform's
    // current scale. It is called directly, since the flag may already be clear although the scale
    // has just changed.
    if (mShrinkToFit)
        ProcessText();
}

Vector2 UILabel::get_relativeSize()
{
    if (!brask::IsAlive(mFont.Get()))
        return Vector2(1.0f, 1.0f);
    if (get_hasChanged())
        ProcessText();
    return mSize;
}

void UILabel::OnStart()
{
    if (mLineWidth > 0.0f)
    {
        mMaxLineWidth = Mathf::RoundToInt(mLineWidth);
        // Zeroing the old field makes the move happen once; a later start cannot overwrite a width
        // set in the meantime.
        mLineWidth = 0.0f;
    }
    if (!mMultiline)
    {
        mMaxLineCount = 1;
        // True marks the old switch as converted, so a line count chosen later survives another
        // start.
        mMultiline = true;
    }
    Material* mat = brask::IsAlive(mFont.Get()) ? mFont->get_material() : nullptr;
    KestoEngine::Shader* shader = brask::IsAlive(mat) ? mat->get_shader() : nullptr;
    // Decided from the shader's name at start and handed to Print by OnFill. The fill colours do
    // not use it: they follow the font's own premultiplied flag.
    mPremultiply = brask::IsAlive(shader) && shader->get_name() != nullptr &&
                   shader->get_name()->ToUTF8().find("Premultiplied") != std::string::npos;
}

void UILabel::ProcessText()
{
    MarkAsChangedLite();
    // The snapshot is taken before the work, so the early return below counts as processed too.
    set_hasChanged(false);
    Transform* t = get_cachedTransform();
    const Vector3 localScale = t->get_localScale();
    // A mirrored label has a negative x scale; wrapping needs its magnitude.
    float scale = std::fabs(localScale.x);
    // The height allowed when shrinking: a font of size 20 with 2 lines gives 40. Without a line
    // limit it is 0, and the test below is skipped.
    const float maxY = static_cast<float>(mFont->get_size() * mMaxLineCount);
    // The wrap width is divided by the scale, so zero or NaN cannot be used. The label shows no
    // text this time and gets a tiny scale that later processing can divide by.
    if (localScale.x == 0.0f || std::isnan(localScale.x))
    {
        mSize.x = 1.0f;
        t->set_localScale(Vector3(0.01f, 0.01f, 1.0f));
        mProcessedText = brask::String::New("");
        mSize.y = std::max(mSize.y, 1.0f);
        return;
    }
    // A label that does not shrink passes once. A shrinking one repeats with a smaller scale while
    // it is too tall, wrapping afresh each time because a smaller scale lets more text into a
    // line.
    for (;;)
    {
        // Masking takes precedence, then a width limit, then a line limit alone; with none of
        // these the raw text is used as it is. Dividing the width by the scale gives font units:
        // 200 at scale 20 is 10. When unmasked text is to shrink, it is wrapped without a line
        // limit, so that its full height shows whether it fits.
        if (mPassword)
        {
            const int32_t length = mText != nullptr ? mText->Length() : 0;
            std::u16string hidden;
            if (mShowLastChar)
            {
                // On an empty text, length - 1 would turn into a huge size_t. Otherwise "abc"
                // becomes "**c".
                if (length > 0)
                {
                    hidden.assign(static_cast<size_t>(length - 1), u'*');
                    hidden.push_back(static_cast<char16_t>(mText->Chars()[length - 1]));
                }
            }
            else
                hidden.assign(static_cast<size_t>(length), u'*');
            mProcessedText = mFont->WrapText(NewText(hidden), static_cast<float>(mMaxLineWidth) / scale, mMaxLineCount,
                                             false, SymbolStyle::None);
        }
        else if (mMaxLineWidth > 0)
            mProcessedText = mFont->WrapText(mText.Get(), static_cast<float>(mMaxLineWidth) / scale,
                                             mShrinkToFit ? 0 : mMaxLineCount, mEncoding, mSymbols);
        else if (!mShrinkToFit && mMaxLineCount > 0)
            mProcessedText = mFont->WrapText(mText.Get(), kUnlimitedWidth, mMaxLineCount, mEncoding, mSymbols);
        else
            mProcessedText = mText;
        // The raw text may be null, and the length is read below.
        if (mProcessedText == nullptr)
            mProcessedText = brask::String::New("");

        // The limit counts the UTF-16 units of the processed text, line breaks included. The dots
        // are added on top, so a limit of 3 can show five characters.
        if (mMaxShowCharCount > 0 && mProcessedText->Length() > mMaxShowCharCount)
        {
            const std::u16string processed = Units(mProcessedText.Get());
            std::vector<std::u16string> lines;
            for (size_t start = 0;;)
            {
                const size_t at = processed.find(u'\n', start);
                lines.push_back(
                    processed.substr(start, at == std::u16string::npos ? std::u16string::npos : at - start));
                // The piece after the last break is pushed before leaving, even when empty, so
                // joining the pieces gives back a trailing line break.
                if (at == std::u16string::npos)
                    break;
                start = at + 1;
            }
            const size_t limit = static_cast<size_t>(mMaxShowCharCount);
            std::u16string cut;
            // With several lines and no wrap width, each line is cut separately: at a limit of 3,
            // the lines "abcd" and "xy" become "abc.." and "xy". Otherwise the limit runs over the
            // whole text, and what follows the cut, later lines included, is dropped.
            if (mMaxLineWidth <= 0 && lines.size() >= 2)
            {
                for (size_t i = 0; i < lines.size(); ++i)
                {
                    if (i > 0)
                        cut.push_back(u'\n');
                    cut += lines[i].size() > limit ? lines[i].substr(0, limit) + u".." : lines[i];
                }
            }
            else
                cut = processed.substr(0, limit) + u"..";
            mProcessedText = NewText(cut);
        }

        // Empty text measures 1 by 1, so the size never becomes zero and the width of a shrinking
        // label can be divided by it.
        mSize = mProcessedText->Length() > 0 ? mFont->CalculatePrintedSize(mProcessedText.Get(), mEncoding, mSymbols)
                                             : Vector2(1.0f, 1.0f);
        if (!mShrinkToFit)
            break;
        // Too tall for the line limit. With an allowed height of 40, scale 20 and a measured
        // height of 3, the label needs 60, so the scale drops by one per pass. At 13 it needs 39
        // and fits, or earlier if the wider wrap saves a line.
        if (mMaxLineCount > 0 && scale * mSize.y > maxY)
        {
            scale = Mathf::Round(scale - 1.0f);
            // At a scale of 1 or less the search ends, even if the text is still too tall, so the
            // loop cannot run for ever.
            if (scale > 1.0f)
                continue;
        }
        if (mMaxLineWidth > 0)
        {
            const float maxWidth = static_cast<float>(mMaxLineWidth) / scale;
            const float candidate = scale * mSize.x > maxWidth ? scale * (maxWidth / mSize.x) : scale;
            scale = std::min(candidate, scale);
        }
        scale = Mathf::Round(scale);
        // Only shrinking labels get this far, so others keep the scale they were given. The scale
        // written is equal in x and y, and no longer mirrored.
        t->set_localScale(Vector3(scale, scale, 1.0f));
        break;
    }
    // A wrap width also sets the least width of the label: 200 at scale 20 gives 10 font units,
    // even if the text takes only 4. Aligned text is therefore placed within the whole width. The
    // test on scale avoids a division by zero.
    mSize.x = std::max(mSize.x, scale > 0.0f ? static_cast<float>(mMaxLineWidth) / scale : 1.0f);
    mSize.y = std::max(mSize.y, 1.0f);
}

void UILabel::OnFill(BetterList<Vector3>* verts, BetterList<Vector2>* uvs, BetterList<Color32>* cols)
{
    if (!brask::IsAlive(mFont.Get()))
        return;
    // The lists may already hold vertices, so the counts and effect passes below start from this
    // index rather than 0.
    const int32_t offset = verts->size;
    const bool premultiplied = mFont->get_premultipliedAlpha();
    const Color32 color = FillColor(premultiplied);
    Color32 gradation;
    if (mUseGradation)
    {
        Color g = mGradationColor;
        // The gradation colour fades with the panel and mEffAlpha but not with the label's own
        // colour alpha, unlike the effect colour. A missing panel counts as opaque.
        g.a *= (mPanel != nullptr ? mPanel->get_alpha() : 1.0f) * mEffAlpha;
        if (premultiplied && g.a != 1.0f)
        {
            g.r *= g.a;
            g.g *= g.a;
            g.b *= g.a;
        }
        gradation = Color32(g);
    }

    UIFont::Alignment alignment = UIFont::Alignment::Left;
    int32_t lineWidth = 0;
    switch (mPivot)
    {
        case Pivot::TopRight:
        case Pivot::Right:
        case Pivot::BottomRight: alignment = UIFont::Alignment::Right; break;
        case Pivot::Top:
        case Pivot::Center:
        case Pivot::Bottom: alignment = UIFont::Alignment::Center; break;
        default: break;
    }
    // Centred and right-aligned text needs a width to be placed in. The relative size times the
    // font size gives it in the font's pixels: 10 times 20 is 200. Left-aligned text passes 0.
    if (alignment != UIFont::Alignment::Left)
        lineWidth = Mathf::RoundToInt(get_relativeSize().x * static_cast<float>(mFont->get_size()));
    mFilledOneColor = mFont->Print(get_processedText(), color, mUseGradation ? &gradation : nullptr, verts, uvs, cols,
                                   mEncoding, mSymbols, alignment, lineWidth, mPremultiply);
    // Both counts are set before the effect is considered: without one, all the vertices written
    // belong to the text.
    mFilledTextCount = verts->size - offset;
    mFilledCount = verts->size - offset;
    if (mEffectStyle == Effect::None)
        return;
    const float size = static_cast<float>(mFont->get_size());
    // The distance is given in font pixels and the vertices in font units, so a distance of 1 at
    // font size 20 moves the copy by 0.05.
    const float dx = mEffectDistance.x / size;
    const float dy = mEffectDistance.y / size;
    int32_t start = offset;
    int32_t end = verts->size;
    ApplyShadow(verts, uvs, cols, start, end, dx, -dy);
    if (mEffectStyle == Effect::Outline)
    {
        // The shadow pass above covered the first corner; these are the other three. An outlined
        // text is thus in the buffer five times, and 8 text vertices become 40.
        const float passes[3][2] = {{-dx, dy}, {dx, dy}, {-dx, -dy}};
        for (const auto& pass : passes)
        {
            // The next block to move is the one the previous pass appended, which still has the
            // text's original position and colours. Reusing the first block would shift the same
            // vertices again.
            start = end;
            end = verts->size;
            ApplyShadow(verts, uvs, cols, start, end, pass[0], pass[1]);
        }
    }
    // Each pass turned the block before it into the effect's and appended the text again: the
    // text's colours are the last block's.
    mFilledCount = verts->size - offset;
}

bool UILabel::RefillColors(BetterList<Color32>* cols)
{
    // Recolouring works only if the buffer has exactly the size of the last fill and that fill
    // used one colour for each part. The ranges below start at 0, so the list must hold this label
    // alone.
    if (!mFilledOneColor || cols->size != mFilledCount || !brask::IsAlive(mFont.Get()))
        return false;
    // The effect's vertices come first: with 40 filled and 8 of them text, the effect has 0 to 31
    // and the text 32 to 39.
    const int32_t effectEnd = mFilledCount - mFilledTextCount;
    if (effectEnd > 0)
        FillOneColor(cols, 0, effectEnd, EffectFillColor());
    FillOneColor(cols, effectEnd, mFilledCount, FillColor(mFont->get_premultipliedAlpha()));
    return true;
}

UILabel::Color32 UILabel::EffectFillColor()
{
    Color c = mEffectColor;
    // The effect fades along with its label: an opaque effect on a label of alpha 0.5 in a panel
    // of alpha 0.5 gets 0.25, if mEffAlpha is 1.
    c.a *= mColor.a * (mPanel != nullptr ? mPanel->get_alpha() : 1.0f) * mEffAlpha;
    // Premultiplied fonts expect the alpha already worked into the colour; at alpha 1 the products
    // would change nothing.
    if (mFont->get_premultipliedAlpha() && c.a != 1.0f)
    {
        c.r *= c.a;
        c.g *= c.a;
        c.b *= c.a;
    }
    return Color32(c);
}

void UILabel::ApplyShadow(BetterList<Vector3>* verts, BetterList<Vector2>* uvs, BetterList<Color32>* cols,
                          int32_t start, int32_t end, float x, float y)
{
    const Color32 shadow = EffectFillColor();
    // The caller fixed end before the lists grew, so the loop does not reach the vertices it
    // appends. Each copy is appended before its original is moved and recoloured, since it has to
    // keep the text's look.
    for (int32_t i = start; i < end; ++i)
    {
        const Vector3 v = (*verts)[i];
        verts->Add(v);
        uvs->Add((*uvs)[i]);
        cols->Add((*cols)[i]);
        (*verts)[i] = Vector3(v.x + x, v.y + y, v.z);
        (*cols)[i] = shadow;
    }
}

Vector2 UILabel::CalculateLineEndPos(int32_t line, bool isFromParent)
{
    return CalculateLineEndPositions({line}, isFromParent)[0];
}

std::vector<Vector2> UILabel::CalculateLineEndPositions(const std::vector<int32_t>& lines, bool isFromParent)
{
    if (!brask::IsAlive(mFont.Get()))
        return std::vector<Vector2>(lines.size(), Vector2(0.0f, 0.0f));
    // Line numbers refer to the processed text, whose breaks may differ from those of the raw
    // text, so it has to be current first.
    if (get_hasChanged())
        ProcessText();
    std::vector<Vector2> ends = mFont->CalculateLineEndPositions(lines, mProcessedText.Get(), mEncoding, mSymbols);
    Transform* t = get_cachedTransform();
    const Vector3 scale = t->get_localScale();
    const Vector3 pos = t->get_localPosition();
    for (Vector2& end : ends)
    {
        // Scaling comes first, because the local position added after it is already in the
        // parent's units.
        end = Vector2(end.x * scale.x, end.y * scale.y);
        if (isFromParent)
            end = Vector2(end.x + pos.x, end.y + pos.y);
    }
    return ends;
}

Vector2 UILabel::CalculateEndPos(brask::String* text)
{
    // The text is measured as given: wrapping, masking and the character limit are not applied, so
    // the result can be larger than what the label would show.
    const Vector2 size = mFont->CalculatePrintedSize(text, mEncoding, mSymbols);
    const Vector3 scale = get_cachedTransform()->get_localScale();
    return Vector2(size.x * scale.x, size.y * scale.y);
}

void UILabel::Register(brask::ClassBuilder<UILabel>& c)
{
    using Self = UILabel;
    // The attribute goes with the settings. The fields from mShouldBeProcessed on are registered
    // without it, as ProcessText and OnStart work them out again.
    BraskClass* serialized = KestoEngine::SerializeField::StaticClass(); // the stored fields
    c.Name("", "UILabel")
        .Field("mFont", &Self::mFont, BRASK_FIELD_PRIVATE)
        .Attribute(serialized)
        .Field("mText", &Self::mText, BRASK_FIELD_PRIVATE)
        .Attribute(serialized)
        .Field("mMaxLineWidth", &Self::mMaxLineWidth, BRASK_FIELD_PRIVATE)
        .Attribute(serialized)
        .Field("mEncoding", &Self::mEncoding, BRASK_FIELD_PRIVATE)
        .Attribute(serialized)
        .Field("mMaxLineCount", &Self::mMaxLineCount, BRASK_FIELD_PRIVATE)
        .Attribute(serialized)
        .Field("mMaxShowCharCount", &Self::mMaxShowCharCount, BRASK_FIELD_PRIVATE)
        .Attribute(serialized)
        .Field("mPassword", &Self::mPassword, BRASK_FIELD_PRIVATE)
        .Attribute(serialized)
        .Field("mShowLastChar", &Self::mShowLastChar, BRASK_FIELD_PRIVATE)
        .Attribute(serialized)
        .Field("mEffectStyle", &Self::mEffectStyle, BRASK_FIELD_PRIVATE)
        .Attribute(serialized)
        .Field("mEffectColor", &Self::mEffectColor, BRASK_FIELD_PRIVATE)
        .Attribute(serialized)
        .Field("mSymbols", &Self::mSymbols, BRASK_FIELD_PRIVATE)
        .Attribute(serialized)
        .Field("mEffectDistance", &Self::mEffectDistance, BRASK_FIELD_PRIVATE)
        .Attribute(serialized)
        .Field("mShrinkToFit", &Self::mShrinkToFit, BRASK_FIELD_PRIVATE)
        .Attribute(serialized)
        .Field("mUseGradation", &Self::mUseGradation, BRASK_FIELD_PRIVATE)
        .Attribute(serialized)
        .Field("mGradationColor", &Self::mGradationColor, BRASK_FIELD_PRIVATE)
        .Attribute(serialized)
        .Field("mLineWidth", &Self::mLineWidth, BRASK_FIELD_PRIVATE)
        .Attribute(serialized)
        .Field("mMultiline", &Self::mMultiline, BRASK_FIELD_PRIVATE)
        .Attribute(serialized)
        .Field("mShouldBeProcessed", &Self::mShouldBeProcessed, BRASK_FIELD_PRIVATE)
        .Field("mProcessedText", &Self::mProcessedText, BRASK_FIELD_PRIVATE)
        .Field("mLastScale", &Self::mLastScale, BRASK_FIELD_PRIVATE)
        .Field("mLastText", &Self::mLastText, BRASK_FIELD_PRIVATE)
        .Field("mLastWidth", &Self::mLastWidth, BRASK_FIELD_PRIVATE)
        .Field("mLastEncoding", &Self::mLastEncoding, BRASK_FIELD_PRIVATE)
        .Field("mLastCount", &Self::mLastCount, BRASK_FIELD_PRIVATE)
        .Field("mLastPass", &Self::mLastPass, BRASK_FIELD_PRIVATE)
        .Field("mLastShow", &Self::mLastShow, BRASK_FIELD_PRIVATE)
        .Field("mLastEffect", &Self::mLastEffect, BRASK_FIELD_PRIVATE)
        .Field("mSize", &Self::mSize, BRASK_FIELD_PRIVATE)
        .Field("mPremultiply", &Self::mPremultiply, BRASK_FIELD_PRIVATE)
        .Constructor(&Self::Ctor)
        .Method("get_font", &Self::get_font)
        .Method("set_font", &Self::set_font)
        .Method("get_text", &Self::get_text)
        .Method("set_text", &Self::set_text)
        .Method("get_supportEncoding", &Self::get_supportEncoding)
        .Method("set_supportEncoding", &Self::set_supportEncoding)
        .Method("get_symbolStyle", &Self::get_symbolStyle)
        .Method("set_symbolStyle", &Self::set_symbolStyle)
        .Method("get_lineWidth", &Self::get_lineWidth)
        .Method("set_lineWidth", &Self::set_lineWidth)
        .Method("get_multiLine", &Self::get_multiLine)
        .Method("set_multiLine", &Self::set_multiLine)
        .Method("get_maxLineCount", &Self::get_maxLineCount)
        .Method("set_maxLineCount", &Self::set_maxLineCount)
        .Method("get_maxShowCharCount", &Self::get_maxShowCharCount)
        .Method("set_maxShowCharCount", &Self::set_maxShowCharCount)
        .Method("get_password", &Self::get_password)
        .Method("set_password", &Self::set_password)
        .Method("get_showLastPasswordChar", &Self::get_showLastPasswordChar)
        .Method("set_showLastPasswordChar", &Self::set_showLastPasswordChar)
        .Method("get_effectStyle", &Self::get_effectStyle)
        .Method("set_effectStyle", &Self::set_effectStyle)
        .Method("get_effectColor", &Self::get_effectColor)
        .Method("set_effectColor", &Self::set_effectColor)
        .Method("get_effectDistance", &Self::get_effectDistance)
        .Method("set_effectDistance", &Self::set_effectDistance)
        .Method("get_shrinkToFit", &Self::get_shrinkToFit)
        .Method("set_shrinkToFit", &Self::set_shrinkToFit)
        .Method("get_useGradation", &Self::get_useGradation)
        .Method("set_useGradation", &Self::set_useGradation)
        .Method("get_gradationColor", &Self::get_gradationColor)
        .Method("set_gradationColor", &Self::set_gradationColor)
        .Method("get_hasChanged", &Self::get_hasChanged)
        .Method("set_hasChanged", &Self::set_hasChanged)
        .Method("get_processedText", &Self::get_processedText)
        .Method("get_material", &Self::get_material)
        .Method("MarkAsChanged", &Self::MarkAsChanged)
        .Method("MakePixelPerfect", &Self::MakePixelPerfect)
        .Method("get_relativeSize", &Self::get_relativeSize)
        .Method("CalculateLineEndPos", &Self::CalculateLineEndPos)
        .Method("CalculateEndPos", &Self::CalculateEndPos);
}
} // namespace zunda

namespace zunda
{
// The classes of this file, for the library's registration list.
void RegisterUILabelClasses()
{
    brask::ClassOf<UILabel>();
}
} // namespace zunda
