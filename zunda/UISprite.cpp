/*
 * Builds the quads that show one atlas entry whole, cut into nine, repeated as tiles or partly
 * filled. GetAtlasSprite resolves the atlas and name to an entry, UpdateUVs derives the texture
 * rectangles from it, and OnFill passes these to the filler for the type. mSprite and mSpriteSet
 * cache the lookup: setters that change the atlas or name drop it, and Update refreshes it.
 * Positions are laid out on a unit rectangle from (0, 0) at the top left to (1, -1) at the bottom
 * right.
 */
#include "zunda/UISprite.h"

#include <algorithm>
#include <cmath>

#include "scripting-api/gameobjects/Attributes.h" // SerializeField
#include "scripting-api/gameobjects/Transform.h"
#include "scripting-api/rendering/Graphics.h" // Material, Texture
#include "scripting-api/services/Debug.h"
#include "zunda/UIPanel.h"
#include "zunda/ZundaMath.h"
#include "zunda/ZundaTools.h"
#include "zunda/ZundaStrings.h"

BRASK_ENUM_REGISTER(zunda::UISprite::Type)
{
    c.Name("", "Type").EnumOf<int32_t>();
}
BRASK_ENUM_REGISTER(zunda::UISprite::FillDirection)
{
    c.Name("", "FillDirection").EnumOf<int32_t>();
}

namespace zunda
{
using KestoEngine::Mathf;
using Vector2 = UIWidget::Vector2;
using Vector3 = UIWidget::Vector3;

namespace
{
// Below this share of the widget a tile is too small to draw: about 100 x 100 tiles at most.
constexpr float kSmallestTile = 0.01f;
constexpr float kDeg2Rad = Mathf::PI / 180.0f;

// The quarters of a full circle fill, as the part of the unit square each covers:
// x from, x to, y from, y to.
constexpr float kQuarters[4][4] = {
    {0.5f, 1.0f, 0.0f, 0.5f},
    {0.5f, 1.0f, 0.5f, 1.0f},
    {0.0f, 0.5f, 0.5f, 1.0f},
    {0.0f, 0.5f, 0.0f, 0.5f},
};

// The three lists grow together, so one index finds a corner's position, texture coordinate and
// colour. The order of the four corners is the caller's.
void AddQuad(BetterList<Vector3>* verts, BetterList<Vector2>* uvs, BetterList<UIWidget::Color32>* cols,
             const Vector2* xy, const Vector2* uv, UIWidget::Color32 c)
{
    for (int i = 0; i < 4; ++i)
    {
        verts->Add(Vector3(xy[i].x, xy[i].y, 0.0f));
        uvs->Add(uv[i]);
        cols->Add(c);
    }
}
} // namespace

// The fields are set directly, without marking a change. A fill amount of 1 shows the whole
// sprite, so switching the type to Filled hides nothing until the amount is lowered.
void UISprite::Ctor()
{
    UIWidget::Ctor();
    mFillCenter = true;
    mType = Type::Simple;
    mFillDirection = FillDirection::Radial360;
    mFillAmount = 1.0f;
    mScale = Vector3(1.0f, 1.0f, 1.0f);
}

void UISprite::set_atlas(UIAtlas* value)
{
    if (brask::ReferencesEqual(mAtlas.Get(), value))
        return;
    mAtlas = value;
    // The old entry belongs to the old atlas, so it is dropped before anything below can read it.
    // GetAtlasSprite would otherwise hand it out again from its cache.
    mSpriteSet = false;
    mSprite = nullptr;
    WakeUpdate();
    set_material(mAtlas != nullptr ? mAtlas->get_spriteMaterial() : nullptr);
    // A sprite that has no name yet takes the first entry of the new atlas and its name. A name
    // already set is kept and looked up below.
    if (IsEmpty(mSpriteName.Get()) && mAtlas != nullptr)
    {
        UIAtlas::SpriteList* list = mAtlas->get_spriteList();
        if (list != nullptr && list->get_Count() > 0)
        {
            SetAtlasSprite(list->get_Item(0).Get());
            mSpriteName = mSprite != nullptr ? mSprite->name.Get() : nullptr;
        }
    }
    if (!IsEmpty(mSpriteName.Get()))
    {
        // Assigning the name afresh looks the entry up in the new atlas.
        brask::Ref<brask::String> name = mSpriteName;
        // set_spriteName returns early for an equal name, so the field is blanked first. The local
        // reference keeps the name for the call.
        mSpriteName = brask::String::New("");
        UISprite::set_spriteName(name.Get());
        MarkAsChangedLite();
        UpdateUVs(true);
    }
}

// Null and empty both clear the name, and an equal name does nothing. Clearing does not leave the
// sprite blank for good: with an atlas that has entries, the next lookup takes the first one and
// its name.
void UISprite::set_spriteName(brask::String* value)
{
    if (IsEmpty(value))
    {
        if (IsEmpty(mSpriteName.Get()))
            return;
        mSpriteName = brask::String::New("");
        mSprite = nullptr;
        MarkAsChangedLite();
        mSpriteSet = false;
        return;
    }
    if (brask::String::Equal(mSpriteName.Get(), value))
        return;
    mSpriteName = value;
    mSprite = nullptr;
    MarkAsChangedLite();
    mSpriteSet = false;
    if (get_isValid())
        UpdateUVs(true);
}

// Returns the cached entry when one is set, and otherwise looks it up by name, or takes the first
// entry when the name is empty. Null means that there is no atlas, no entry or no match for the
// name. A successful lookup also refreshes the material and rectangles, so callers need not do so.
UIAtlas::Sprite* UISprite::GetAtlasSprite()
{
    if (!mSpriteSet)
        mSprite = nullptr;
    else if (mSprite != nullptr)
        return mSprite.Get();
    if (mAtlas == nullptr)
        return nullptr;
    if (!IsEmpty(mSpriteName.Get()))
    {
        UIAtlas::Sprite* sp = FindNamedSprite();
        // A name the atlas lacks resolves to nothing: the rectangles stay as they were.
        if (sp == nullptr)
            return nullptr;
        SetAtlasSprite(sp);
    }
    if (mSprite == nullptr)
    {
        UIAtlas::SpriteList* list = mAtlas->get_spriteList();
        if (list == nullptr || list->get_Count() == 0)
            return nullptr;
        UIAtlas::Sprite* first = list->get_Item(0).Get();
        if (first == nullptr)
            return nullptr;
        SetAtlasSprite(first);
        mSpriteName = first->name;
    }
    // UpdateUVs calls this method again. That ends at once, because SetAtlasSprite has already
    // filled mSprite and set mSpriteSet, and the inner call returns the cached entry.
    if (mSprite != nullptr)
    {
        set_material(mAtlas->get_spriteMaterial());
        UpdateUVs(true);
    }
    return mSprite.Get();
}

// Remembers a failed search, because a sprite without an entry asks again on each Update. The
// search is repeated once the name object, the list or the list's version differs.
UIAtlas::Sprite* UISprite::FindNamedSprite()
{
    UIAtlas::SpriteList* list = mAtlas->get_spriteList();
    const int32_t version = list != nullptr ? list->_version : 0;
    // Strings do not change, so the same string object is the same name.
    if (mMissed && mMissedName.Get() == mSpriteName.Get() && mMissedList.Get() == list && mMissedVersion == version)
        return nullptr;
    UIAtlas::Sprite* sp = mAtlas->GetSprite(mSpriteName.Get());
    mMissed = sp == nullptr;
    mMissedName = mMissed ? mSpriteName.Get() : nullptr;
    // The list and version are recorded after a hit as well as after a miss. Update compares them
    // to decide whether the entry it holds is still good, so they must not be cleared when a name
    // is found.
    mMissedList = list;
    mMissedVersion = version;
    return sp;
}

// Takes the entry and its name together, so that both refer to the same string object, which
// Update relies on. With null, the name of the entry held so far is kept, or an empty one if there
// was none, and the entry is dropped. Either way the lookup counts as done.
void UISprite::SetAtlasSprite(UIAtlas::Sprite* sp)
{
    MarkAsChangedLite();
    mSpriteSet = true;
    if (sp != nullptr)
    {
        mSprite = sp;
        mSpriteName = sp->name;
    }
    else
    {
        mSpriteName = mSprite != nullptr ? mSprite->name.Get() : brask::String::New("");
        mSprite = nullptr;
    }
}

UISprite::Rect UISprite::get_innerUV()
{
    // Without force this still resolves a pending name, and a lookup that succeeds recomputes the
    // rectangles, so the value returned below belongs to the current entry.
    UpdateUVs(false);
    return mInnerUV;
}

UISprite::Rect UISprite::get_outerUV()
{
    UpdateUVs(false);
    return mOuterUV;
}

void UISprite::set_fillCenter(bool value)
{
    if (mFillCenter != value)
    {
        mFillCenter = value;
        MarkAsChanged();
    }
}

void UISprite::set_type(Type value)
{
    if (mType != value)
    {
        mType = value;
        MarkAsChanged();
    }
}

void UISprite::set_fillDirection(FillDirection value)
{
    if (mFillDirection != value)
    {
        mFillDirection = value;
        MarkAsChangedLite();
    }
}

void UISprite::set_fillAmount(float value)
{
    // Clamping comes before the comparison, so asking for 1.5 when the amount is already 1 marks
    // no change.
    const float val = Mathf::Clamp01(value);
    if (mFillAmount != val)
    {
        mFillAmount = val;
        MarkAsChangedLite();
    }
}

void UISprite::set_invert(bool value)
{
    if (mInvert != value)
    {
        mInvert = value;
        MarkAsChangedLite();
    }
}

UIWidget::Material* UISprite::get_material()
{
    if (mMat == nullptr)
    {
        // The atlas's material, once it has one, is taken and the entry looked up again for it.
        // An atlas without a material keeps the entry found: forgetting it here made every
        // lookup of the entry lose it again as its rectangles were read.
        Material* mat = mAtlas != nullptr ? mAtlas->get_spriteMaterial() : nullptr;
        if (mat != nullptr)
        {
            mSprite = nullptr;
            WakeUpdate();
            set_material(mat);
            UpdateUVs(true);
        }
    }
    return mMat.Get();
}

// Tells whether a sliced or tiled sprite has a new scale, and uses up the answer: a second call
// returns false until the scale changes again. The caller that gets true must therefore mark the
// widget changed itself, or the resize is lost. Simple and filled sprites need no check, as their
// geometry does not depend on the scale.
bool UISprite::Resized()
{
    const Type type = get_type();
    if (type != Type::Sliced && type != Type::Tiled)
        return false;
    // The border proportions follow the size, so a resize rebuilds the geometry. The scale is
    // read only when some transform changed since it last matched.
    const uint32_t changes = Transform::GetAnyChangeStamp();
    if (changes == mScaleCheckedAt)
        return false;
    // The stamp moves when some transform changes, perhaps not this one. Storing it before the
    // comparison saves reading the scale again until the next change.
    mScaleCheckedAt = changes;
    const Vector3 scale = get_cachedTransform()->get_localScale();
    if (scale.x == mScale.x && scale.y == mScale.y && scale.z == mScale.z)
        return false;
    mScale = scale;
    return true;
}

void UISprite::CheckResize()
{
    // The walk is about to look at the widget's geometry: a changed widget is filled in it.
    if (Resized())
        mChanged = true;
}

// Without force this checks for a resize and resolves the entry; with force it also recomputes the
// four rectangles. If there is no entry or no live texture, the previous rectangles remain.
void UISprite::UpdateUVs(bool force)
{
    if (Resized())
        MarkAsChangedLite();
    UIAtlas::Sprite* sp = GetAtlasSprite();
    if (!force || sp == nullptr)
        return;
    Texture* tex = get_mainTexture();
    if (!brask::IsAlive(tex))
        return;
    const bool pixels = mAtlas->get_coordinates() == UIAtlas::Coordinates::Pixels;
    // One pixel narrower than the entry. In texture coordinates a pixel is 1 / width of the
    // texture, so both kinds of atlas draw the same part of the texture.
    const int32_t w = tex->get_width(), h = tex->get_height();
    // For a texture 256 wide this is 1 in pixel coordinates and 1/256, about 0.0039, in texture
    // coordinates. A width of 0 takes nothing off instead of dividing by zero.
    const float onePixel = pixels ? 1.0f : (w > 0 ? 1.0f / static_cast<float>(w) : 0.0f);
    // mInner and mOuter stay in the atlas's own units, which TiledFill converts itself, while the
    // two UV rectangles end up as texture coordinates. Both lose the same width, so the right
    // border between them keeps its size.
    mInner = sp->inner;
    mOuter = sp->outer;
    mInner.set_width(mInner.width() - onePixel);
    mOuter.set_width(mOuter.width() - onePixel);
    mInnerUV = mInner;
    mOuterUV = mOuter;
    if (pixels)
    {
        mOuterUV = ZundaMath::ConvertToTexCoords(mOuterUV, w, h);
        mInnerUV = ZundaMath::ConvertToTexCoords(mInnerUV, w, h);
    }
}

void UISprite::Update()
{
    UIWidget::Update();
    if (mChanged || !mSpriteSet)
    {
        // A change looks the entry up again (and takes the atlas's material), unless it is the
        // entry the name was just found as, in a list that has not changed since, with the atlas's
        // material: a flip-book's frame, set by name, is found once.
        UIAtlas::SpriteList* list = mAtlas != nullptr ? mAtlas->get_spriteList() : nullptr;
        // Names are compared as objects, not by text. SetAtlasSprite shares one string between
        // entry and sprite, so a different object on either side means that the name was assigned
        // since and must be looked up again.
        const bool stillFound = mSpriteSet && mSprite != nullptr && list != nullptr &&
                                mSprite->name.Get() == mSpriteName.Get() && mMissedList.Get() == list &&
                                mMissedVersion == list->_version &&
                                brask::ReferencesEqual(mMat.Get(), mAtlas->get_spriteMaterial());
        // Set even if the lookup below fails, so later updates take the cheaper branch and not
        // this one, unless the widget changes. There the remembered miss answers quickly until the
        // atlas list changes.
        mSpriteSet = true;
        if (!stillFound)
            mSprite = nullptr;
        MarkAsChangedLite();
        UpdateUVs(true);
    }
    else
        UpdateUVs(false);
}

// A sprite without an entry is not idle: it must keep updating to notice when its atlas gains the
// entry it names.
bool UISprite::UpdateIsIdle()
{
    return !mChanged && mSpriteSet && mSprite != nullptr && UIWidget::UpdateIsIdle();
}

void UISprite::OnStart()
{
    if (mAtlas != nullptr)
        UpdateUVs(true);
}

// Padding applies to the simple type alone. The four values are in the order left, top, right,
// bottom, and are zero when no entry is found.
UIWidget::Vector4 UISprite::get_relativePadding()
{
    UIAtlas::Sprite* sp = get_isValid() && get_type() == Type::Simple ? GetAtlasSprite() : nullptr;
    if (sp == nullptr)
        return Vector4(0, 0, 0, 0);
    return Vector4(sp->paddingLeft, sp->paddingTop, sp->paddingRight, sp->paddingBottom);
}

// Border widths in the order left, top, right, bottom, taken from the entry itself and not from
// the narrowed mInner and mOuter. With outer x from 0 to 64, inner x from 8 to 56 and a pixel size
// of 2, left and right are both 16.
UIWidget::Vector4 UISprite::get_border()
{
    if (get_type() != Type::Sliced)
        return Vector4(0, 0, 0, 0);
    UIAtlas::Sprite* sp = GetAtlasSprite();
    if (sp == nullptr)
        return Vector4(0, 0, 0, 0);
    Rect outer = sp->outer;
    Rect inner = sp->inner;
    Texture* tex = get_mainTexture();
    // The subtraction below is meant for pixels, so an atlas in texture coordinates is converted
    // first. This needs the texture's size.
    if (mAtlas->get_coordinates() == UIAtlas::Coordinates::TexCoords && brask::IsAlive(tex))
    {
        outer = ZundaMath::ConvertToPixels(outer, tex->get_width(), tex->get_height(), true);
        inner = ZundaMath::ConvertToPixels(inner, tex->get_width(), tex->get_height(), true);
    }
    const float pixelSize = mAtlas->get_pixelSize();
    return Vector4(inner.xMin() - outer.xMin(), inner.yMin() - outer.yMin(), outer.xMax() - inner.xMax(),
                   outer.yMax() - inner.yMax()) *
           pixelSize;
}

// Snaps position and scale to whole units. Sliced and tiled sprites keep their own size, rounded;
// other types take the size of their part of the texture, times the atlas's pixel size.
void UISprite::MakePixelPerfect()
{
    if (!get_isValid())
        return;
    UpdateUVs(false);
    Transform* t = get_cachedTransform();
    const Type type = get_type();
    if (type == Type::Sliced || type == Type::Tiled)
    {
        Vector3 pos = t->get_localPosition();
        pos = Vector3(Mathf::Round(pos.x), Mathf::Round(pos.y), Mathf::Round(pos.z));
        Vector3 scale = t->get_localScale();
        // A sliced sprite gets an even size, so that half of it is whole too: 51.3 becomes 2 *
        // Round(25.65) = 52. A tiled one goes to the nearest whole number, here 51.
        if (type == Type::Sliced)
            scale = Vector3(2.0f * Mathf::Round(scale.x * 0.5f), 2.0f * Mathf::Round(scale.y * 0.5f), 1.0f);
        else
            scale = Vector3(Mathf::Round(scale.x), Mathf::Round(scale.y), 1.0f);
        ZundaTools::SetSnappedPose(t, pos, scale);
        return;
    }
    Vector3 scale = t->get_localScale();
    Texture* tex = get_mainTexture();
    if (brask::IsAlive(tex))
    {
        const Rect rect = ZundaMath::ConvertToPixels(mOuterUV, tex->get_width(), tex->get_height(), true);
        const float pixelSize = mAtlas->get_pixelSize();
        // A zero scale counts as positive.
        const auto sign = [](float v) { return v < 0.0f ? -1.0f : 1.0f; };
        // The size comes from the texture and only the sign from the old scale, so a sprite
        // mirrored by a negative scale stays mirrored.
        scale = Vector3(Mathf::Round(rect.width() * pixelSize) * sign(scale.x),
                        Mathf::Round(rect.height() * pixelSize) * sign(scale.y), 1.0f);
    }
    UIAtlas::Sprite* sp = mSprite.Get();
    // Padding is a share of the drawn size, so a scale of 40 with 0.05 on both sides covers 44
    // units. This padded size decides below whether the sprite is odd.
    const float padX = sp != nullptr ? 1.0f + sp->paddingLeft + sp->paddingRight : 1.0f;
    const float padY = sp != nullptr ? 1.0f + sp->paddingTop + sp->paddingBottom : 1.0f;
    const int32_t width = Mathf::RoundToInt(std::fabs(scale.x) * padX);
    const int32_t height = Mathf::RoundToInt(std::fabs(scale.y) * padY);
    // For example 2.7 gives ceil(10.8) / 4 = 2.75 and then 2, while 2.8 gives ceil(11.2) / 4 = 3
    // and stays 3.
    Vector3 pos = t->get_localPosition();
    // Whole units: more than three quarters above an integer goes up, the rest down.
    pos.x = std::floor(std::ceil(pos.x * 4.0f) / 4.0f);
    pos.y = std::floor(std::ceil(pos.y * 4.0f) / 4.0f);
    pos.z = Mathf::Round(pos.z);
    // An odd size around a centred pivot would put both edges on half units. Width 45 centred at
    // 10 runs from -12.5 to 32.5; moved to 10.5 it runs from -12 to 33. Pivots on a side need no
    // shift along that axis.
    if (width % 2 == 1 && (mPivot == Pivot::Top || mPivot == Pivot::Center || mPivot == Pivot::Bottom))
        pos.x += 0.5f;
    if (height % 2 == 1 && (mPivot == Pivot::Left || mPivot == Pivot::Center || mPivot == Pivot::Right))
        pos.y += 0.5f;
    ZundaTools::SetSnappedPose(t, pos, scale);
}

void UISprite::OnFill(BetterList<Vector3>* verts, BetterList<Vector2>* uvs, BetterList<Color32>* cols)
{
    switch (get_type())
    {
        case Type::Simple: SimpleFill(verts, uvs, cols); break;
        case Type::Sliced: SlicedFill(verts, uvs, cols); break;
        case Type::Tiled: TiledFill(verts, uvs, cols); break;
        case Type::Filled: FilledFill(verts, uvs, cols); break;
    }
}

// The colours can be rewritten without rebuilding the geometry because the fillers give all their
// vertices the same colour. The count is that of the list as last filled.
bool UISprite::RefillColors(BetterList<Color32>* cols)
{
    FillOneColor(cols, 0, cols->size, SpriteFillColor());
    return true;
}

// One quad over the unit rectangle, its corners in the order top right, bottom right, bottom left,
// top left. The transform's scale gives it its size.
void UISprite::SimpleFill(BetterList<Vector3>* verts, BetterList<Vector2>* uvs, BetterList<Color32>* cols)
{
    const Rect& o = mOuterUV;
    const Vector2 xy[4] = {Vector2(1, 0), Vector2(1, -1), Vector2(0, -1), Vector2(0, 0)};
    const Vector2 uv[4] = {Vector2(o.xMax(), o.yMax()), Vector2(o.xMax(), o.yMin()), Vector2(o.xMin(), o.yMin()),
                           Vector2(o.xMin(), o.yMax())};
    AddQuad(verts, uvs, cols, xy, uv, SpriteFillColor());
}

void UISprite::SlicedFill(BetterList<Vector3>* verts, BetterList<Vector2>* uvs, BetterList<Color32>* cols)
{
    // Equal rectangles mean that there is no border, so one quad shows the same picture as nine.
    if (mOuterUV == mInnerUV)
    {
        SimpleFill(verts, uvs, cols);
        return;
    }
    // The edges of three columns and three rows. As they stand here the borders have no size and
    // the middle cell covers everything, which is what is drawn without a live texture.
    float cx[4] = {0, 0, 1, 1};
    float cy[4] = {0, 0, -1, -1};
    Vector2 t[4] = {Vector2(0, 0), Vector2(0, 0), Vector2(0, 0), Vector2(0, 0)};
    Texture* tex = get_mainTexture();
    if (brask::IsAlive(tex))
    {
        const float pixelSize = mAtlas != nullptr ? mAtlas->get_pixelSize() : 1.0f;
        // Borders are measured in texture coordinates. Top and bottom come out negative when the
        // inner rectangle lies within the outer, which suits rows that run from 0 down to -1.
        const float left = (mInnerUV.xMin() - mOuterUV.xMin()) * pixelSize;
        const float right = (mOuterUV.xMax() - mInnerUV.xMax()) * pixelSize;
        const float top = (mInnerUV.yMax() - mOuterUV.yMax()) * pixelSize;
        const float bottom = (mOuterUV.yMin() - mInnerUV.yMin()) * pixelSize;
        Vector3 scale = get_cachedTransform()->get_localScale();
        scale.x = std::max(0.0f, scale.x);
        scale.y = std::max(0.0f, scale.y);
        const float w = static_cast<float>(tex->get_width()), h = static_cast<float>(tex->get_height());
        // A border's share of the unit rectangle. A widget of no size gets no share: dividing by
        // its zero scale would put infinite or undefined positions into the panel's batch.
        const auto share = [](float border, float size, float texSize) {
            return size > 0.0f ? border / (size / texSize) : 0.0f;
        };
        // A border of 8 pixels in a texture 256 wide is 0.03125; on a widget 100 wide its share is
        // 0.03125 / (100 / 256) = 0.08. The border thus keeps its size when the widget is
        // stretched.
        const Vector2 tl(share(left, scale.x, w), share(top, scale.y, h));
        const Vector2 br(share(right, scale.x, w), share(bottom, scale.y, h));
        if (mPivot == Pivot::TopRight || mPivot == Pivot::Right || mPivot == Pivot::BottomRight)
        {
            // Borders wider than the widget spill over on the side away from the pivot. With
            // shares of 0.8 each, the columns become -0.6, 0.2, 0.2 and 1: the right edge stays
            // and the middle has no width. The other branch gives 0, 0.8, 0.8 and 1.6.
            cx[0] = std::min(0.0f, 1.0f - (br.x + tl.x));
            cx[1] = cx[0] + tl.x;
            cx[2] = cx[0] + std::max(tl.x, 1.0f - br.x);
            cx[3] = cx[0] + std::max(tl.x + br.x, 1.0f);
        }
        else
        {
            cx[1] = tl.x;
            cx[2] = std::max(tl.x, 1.0f - br.x);
            cx[3] = std::max(tl.x + br.x, 1.0f);
        }
        if (mPivot == Pivot::BottomLeft || mPivot == Pivot::Bottom || mPivot == Pivot::BottomRight)
        {
            // The same for rows, with signs turned: shares of -0.8 each give 0.6, -0.2, -0.2 and
            // -1, so the bottom edge stays in place and the surplus goes up.
            cy[0] = std::max(0.0f, -1.0f - (br.y + tl.y));
            cy[1] = cy[0] + tl.y;
            cy[2] = cy[0] + std::min(tl.y, -1.0f - br.y);
            cy[3] = cy[0] + std::min(tl.y + br.y, -1.0f);
        }
        else
        {
            cy[1] = tl.y;
            cy[2] = std::min(tl.y, -1.0f - br.y);
            cy[3] = std::min(tl.y + br.y, -1.0f);
        }
        // The x of t[i] belongs to column edge cx[i] and its y to row edge cy[i]. A cell combines
        // the x of one with the y of another.
        t[0] = Vector2(mOuterUV.xMin(), mOuterUV.yMax());
        t[1] = Vector2(mInnerUV.xMin(), mInnerUV.yMax());
        t[2] = Vector2(mInnerUV.xMax(), mInnerUV.yMin());
        t[3] = Vector2(mOuterUV.xMax(), mOuterUV.yMin());
    }
    const Color32 c = SpriteFillColor();
    for (int x = 0; x < 3; ++x)
    {
        const int x2 = x + 1;
        for (int y = 0; y < 3; ++y)
        {
            if (!mFillCenter && x == 1 && y == 1)
                continue;
            const int y2 = y + 1;
            const Vector2 xy[4] = {Vector2(cx[x2], cy[y]), Vector2(cx[x2], cy[y2]), Vector2(cx[x], cy[y2]),
                                   Vector2(cx[x], cy[y])};
            const Vector2 uv[4] = {Vector2(t[x2].x, t[y].y), Vector2(t[x2].x, t[y2].y), Vector2(t[x].x, t[y2].y),
                                   Vector2(t[x].x, t[y].y)};
            AddQuad(verts, uvs, cols, xy, uv, c);
        }
    }
}

void UISprite::TiledFill(BetterList<Vector3>* verts, BetterList<Vector2>* uvs, BetterList<Color32>* cols)
{
    Material* mat = get_material();
    Texture* tex = brask::IsAlive(mat) ? mat->get_mainTexture() : nullptr;
    if (!brask::IsAlive(tex))
        return;
    const int32_t texW = tex->get_width(), texH = tex->get_height();
    // Read after get_material, which may look the entry up again and so recompute mInner.
    Rect inner = mInner;
    if (mAtlas->get_coordinates() == UIAtlas::Coordinates::TexCoords)
        inner = ZundaMath::ConvertToPixels(inner, texW, texH, true);
    const Vector3 scale = get_cachedTransform()->get_localScale();
    const float pixelSize = mAtlas->get_pixelSize();
    // A tile's share of the widget: 32 pixels on a scale of 320 give 0.1, so ten tiles across. The
    // absolute value lets a mirrored widget tile too.
    float tileW = std::fabs(inner.width() / scale.x) * pixelSize;
    float tileH = std::fabs(inner.height() / scale.y) * pixelSize;
    // Written so that an undefined size (an empty entry on a widget of no size) counts as too
    // small as well.
    if (!(tileW >= kSmallestTile) || !(tileH >= kSmallestTile))
    {
        KestoEngine::Debug::LogWarning(brask::String::New("The tiled sprite (" +
                                                          ZundaTools::GetHierarchy(get_gameObject())->ToUTF8() +
                                                          ") is too small.\nConsider using a bigger one."),
                                       this);
        tileW = kSmallestTile;
        tileH = kSmallestTile;
    }
    const float w = static_cast<float>(texW), h = static_cast<float>(texH);
    const Vector2 min(inner.xMin() / w, inner.yMin() / h);
    const Vector2 max(inner.xMax() / w, inner.yMax() / h);
    const Color32 c = SpriteFillColor();
    Vector2 clipped = max;
    for (float y = 0.0f; y < 1.0f; y += tileH)
    {
        float y2 = y + tileH;
        // The cut must be undone at the start of each row and, for x, before each run of columns,
        // because the previous pass may have left a shortened value.
        clipped.y = max.y;
        if (y2 > 1.0f)
        {
            // The last tile is cut instead of squeezed. With a height of 0.4 the rows start at 0,
            // 0.4 and 0.8; the last would reach 1.2, so it shows (1 - 0.8) / 0.4, or half, of the
            // picture.
            clipped.y = min.y + (max.y - min.y) * (1.0f - y) / (y2 - y);
            y2 = 1.0f;
        }
        clipped.x = max.x;
        for (float x = 0.0f; x < 1.0f; x += tileW)
        {
            float x2 = x + tileW;
            if (x2 > 1.0f)
            {
                clipped.x = min.x + (max.x - min.x) * (1.0f - x) / (x2 - x);
                x2 = 1.0f;
            }
            const Vector2 xy[4] = {Vector2(x2, -y), Vector2(x2, -y2), Vector2(x, -y2), Vector2(x, -y)};
            // The pixel rectangle counts rows from the top and texture coordinates count from the
            // bottom, hence 1 minus the value.
            const Vector2 uv[4] = {Vector2(clipped.x, 1.0f - min.y), Vector2(clipped.x, 1.0f - clipped.y),
                                   Vector2(min.x, 1.0f - clipped.y), Vector2(min.x, 1.0f - min.y)};
            AddQuad(verts, uvs, cols, xy, uv, c);
        }
    }
}

// Positions and texture coordinates are cut by the same share, so the picture is revealed and not
// stretched. Straight fills shorten one quad; radial fills cut one, two or four pieces by angle.
void UISprite::FilledFill(BetterList<Vector3>* verts, BetterList<Vector2>* uvs, BetterList<Color32>* cols)
{
    float xL = 0.0f, xR = 1.0f, yT = 0.0f, yB = -1.0f;
    float uL = mOuterUV.xMin(), uR = mOuterUV.xMax(), vB = mOuterUV.yMin(), vT = mOuterUV.yMax();
    const float a = mFillAmount;
    if (mFillDirection == FillDirection::Horizontal)
    {
        // At 0.25 a horizontal fill covers x from 0 to 0.25, or from 0.75 to 1 when inverted. A
        // vertical one grows from the bottom, y from -1 to -0.75, or from the top when inverted.
        if (mInvert)
        {
            xL = 1.0f - a;
            uL = uR - (uR - uL) * a;
        }
        else
        {
            xR = a;
            uR = uL + (uR - uL) * a;
        }
    }
    else if (mFillDirection == FillDirection::Vertical)
    {
        if (mInvert)
        {
            yB = -a;
            vB = vT - (vT - vB) * a;
        }
        else
        {
            yT = -(1.0f - a);
            vT = vB + (vT - vB) * a;
        }
    }
    Vector2 xy[4] = {Vector2(xR, yT), Vector2(xR, yB), Vector2(xL, yB), Vector2(xL, yT)};
    Vector2 uv[4] = {Vector2(uR, vT), Vector2(uR, vB), Vector2(uL, vB), Vector2(uL, vT)};
    const Color32 c = SpriteFillColor();

    if (mFillDirection == FillDirection::Horizontal || mFillDirection == FillDirection::Vertical)
    {
        AddQuad(verts, uvs, cols, xy, uv, c);
        return;
    }
    if (mFillDirection == FillDirection::Radial90)
    {
        if (AdjustRadial(xy, uv, a, mInvert))
            AddQuad(verts, uvs, cols, xy, uv, c);
        return;
    }
    // A half or quarter: its corners ox (positions) and ou (texture coordinates) as parts of the
    // base quad, written in reverse order for every other piece so that none faces away.
    const auto emit = [&](const Vector2* ox, const Vector2* ou, bool odd) {
        // A piece's coordinates run from corner 0 of the base quad, the top right, to corner 2,
        // the bottom left. An x of 0 is therefore the right side and a y of 0 the top.
        for (int k = 0; k < 4; ++k)
        {
            const int b = odd ? k : 3 - k;
            verts->Add(Vector3(Mathf::Lerp(xy[0].x, xy[2].x, ox[b].x), Mathf::Lerp(xy[0].y, xy[2].y, ox[b].y), 0.0f));
            uvs->Add(Vector2(Mathf::Lerp(uv[0].x, uv[2].x, ou[b].x), Mathf::Lerp(uv[0].y, uv[2].y, ou[b].y)));
            cols->Add(c);
        }
    };
    const Vector2 unit[4] = {Vector2(0, 0), Vector2(0, 1), Vector2(1, 1), Vector2(1, 0)};
    if (mFillDirection == FillDirection::Radial180)
    {
        // The two halves fill one after the other: at 0.75 the first gets 1.5, which counts as
        // full, and the second 0.5. The bottom half comes first, or the top half when inverted.
        for (int i = 0; i < 2; ++i)
        {
            Vector2 ox[4] = {unit[0], unit[1], unit[2], unit[3]};
            Vector2 ou[4] = {unit[0], unit[1], unit[2], unit[3]};
            if (mInvert)
            {
                Rotate(ox, i);
                Rotate(ou, i);
            }
            else if (i == 0)
            {
                Rotate(ox, 1 - i);
                Rotate(ou, 1 - i);
            }
            float p, q;
            if (i == 1)
            {
                p = mInvert ? 0.5f : 1.0f;
                q = mInvert ? 1.0f : 0.5f;
            }
            else
            {
                p = mInvert ? 1.0f : 0.5f;
                q = mInvert ? 0.5f : 1.0f;
            }
            // Corners 1 and 2 move to the middle line while 0 and 3 stay on the outer edge, which
            // turns the full square into a half.
            for (int b = 1; b <= 2; ++b)
            {
                ox[b].y = Mathf::Lerp(p, q, ox[b].y);
                ou[b].y = Mathf::Lerp(p, q, ou[b].y);
            }
            if (AdjustRadial(ox, ou, a * 2.0f - static_cast<float>(i), i % 2 == 0))
                emit(ox, ou, (i % 2 == 1) != mInvert);
        }
        return;
    }
    if (mFillDirection == FillDirection::Radial360)
    {
        // The sweep starts at the top middle and runs anticlockwise, or clockwise when inverted.
        // At 0.6 the quarters get 2.4, 1.4, 0.4 and -0.6: two are full, the third is partly cut
        // and the fourth is not drawn.
        for (int i = 0; i < 4; ++i)
        {
            Vector2 ox[4] = {unit[0], unit[1], unit[2], unit[3]};
            Vector2 ou[4] = {unit[0], unit[1], unit[2], unit[3]};
            if (mInvert && i > 0)
            {
                Rotate(ox, i);
                Rotate(ou, i);
            }
            else if (!mInvert && i < 3)
            {
                Rotate(ox, 3 - i);
                Rotate(ou, 3 - i);
            }
            // Reading the table backwards takes the quarters in the opposite order. The rotation
            // above has put corner 2, the point AdjustRadial turns around, at the centre of the
            // circle.
            const float* row = kQuarters[mInvert ? 3 - i : i];
            for (int b = 0; b < 4; ++b)
            {
                ox[b] = Vector2(Mathf::Lerp(row[0], row[1], ox[b].x), Mathf::Lerp(row[2], row[3], ox[b].y));
                ou[b] = Vector2(Mathf::Lerp(row[0], row[1], ou[b].x), Mathf::Lerp(row[2], row[3], ou[b].y));
            }
            // Neighbouring pieces are cut with opposite flags because their corners are laid out
            // as mirror images. With one flag for all, every other piece would fill against the
            // sweep.
            if (AdjustRadial(ox, ou, a * 4.0f - static_cast<float>(i), i % 2 == 0))
                emit(ox, ou, (i % 2 == 1) != mInvert);
        }
    }
}

// Cuts a quad in place to a wedge around corner 2, which does not move. invert chooses the side
// from which the wedge opens. Returns false, leaving the quad alone, when there is too little to
// draw.
bool UISprite::AdjustRadial(Vector2* xy, Vector2* uv, float fill, bool invert)
{
    if (fill < 0.001f)
        return false;
    if (!invert && fill > 0.999f)
        return true;
    float angle = Mathf::Clamp01(fill);
    if (!invert)
        angle = 1.0f - angle;
    // The fill is a share of a right angle, not of the area. A fill of 0.25 gives 22.5 degrees
    // when inverted, and 67.5 degrees otherwise, as the angle is then measured from the other
    // side.
    angle *= 90.0f * kDeg2Rad;
    float fx = std::sin(angle);
    float fy = std::cos(angle);
    if (fx > fy)
    {
        // Dividing by the larger of the two moves the point from the circle out to the edge of the
        // square. At 67.5 degrees, 0.924 and 0.383 become 1 and 0.414.
        fy /= fx;
        fx = 1.0f;
        if (!invert)
        {
            // The cut meets the side below corner 0, so corners 0 and 3 are lowered to it. The
            // last step then puts 3 on top of 0, and the quad becomes a triangle.
            xy[0].y = Mathf::Lerp(xy[2].y, xy[0].y, fy);
            xy[3].y = xy[0].y;
            uv[0].y = Mathf::Lerp(uv[2].y, uv[0].y, fy);
            uv[3].y = uv[0].y;
        }
    }
    else if (fy > fx)
    {
        fx /= fy;
        fy = 1.0f;
        if (invert)
        {
            // The mirrored case: corners 0 and 1 slide along the edge towards corner 3, and the
            // last step raises 1 onto 0.
            xy[0].x = Mathf::Lerp(xy[2].x, xy[0].x, fx);
            xy[1].x = xy[0].x;
            uv[0].x = Mathf::Lerp(uv[2].x, uv[0].x, fx);
            uv[1].x = uv[0].x;
        }
    }
    else
    {
        // At exactly 45 degrees the cut runs through the corner itself, so both shares are whole
        // and one corner folds onto corner 0.
        fx = 1.0f;
        fy = 1.0f;
    }
    if (invert)
    {
        xy[1].y = Mathf::Lerp(xy[2].y, xy[0].y, fy);
        uv[1].y = Mathf::Lerp(uv[2].y, uv[0].y, fy);
    }
    else
    {
        xy[3].x = Mathf::Lerp(xy[2].x, xy[0].x, fx);
        uv[3].x = Mathf::Lerp(uv[2].x, uv[0].x, fx);
    }
    return true;
}

// One turn passes each corner on to the next place with x and y exchanged: (0,0), (0,1), (1,1),
// (1,0) becomes (0,1), (0,0), (1,0), (1,1). All four are read before any is written. An offset of
// 0 changes nothing.
void UISprite::Rotate(Vector2* v, int32_t offset)
{
    for (int32_t i = 0; i < offset; ++i)
    {
        const Vector2 v0(v[3].y, v[3].x);
        const Vector2 v1(v[0].y, v[0].x);
        const Vector2 v2(v[1].y, v[1].x);
        const Vector2 v3(v[2].y, v[2].x);
        v[0] = v0;
        v[1] = v1;
        v[2] = v2;
        v[3] = v3;
    }
}

void UISprite::Register(brask::ClassBuilder<UISprite>& c)
{
    using Self = UISprite;
    BraskClass* serialized = KestoEngine::SerializeField::StaticClass(); // the stored fields
    // Attribute follows the field it marks, so the order of these pairs matters. The fields from
    // mSprite on carry no mark: they are worked out again from the atlas, name and scale.
    c.Name("", "UISprite")
        .Field("mAtlas", &Self::mAtlas, BRASK_FIELD_PRIVATE)
        .Attribute(serialized)
        .Field("mSpriteName", &Self::mSpriteName, BRASK_FIELD_PRIVATE)
        .Attribute(serialized)
        .Field("mFillCenter", &Self::mFillCenter, BRASK_FIELD_PRIVATE)
        .Attribute(serialized)
        .Field("mType", &Self::mType, BRASK_FIELD_PRIVATE)
        .Attribute(serialized)
        .Field("mFillDirection", &Self::mFillDirection, BRASK_FIELD_PRIVATE)
        .Attribute(serialized)
        .Field("mFillAmount", &Self::mFillAmount, BRASK_FIELD_PRIVATE)
        .Attribute(serialized)
        .Field("mInvert", &Self::mInvert, BRASK_FIELD_PRIVATE)
        .Attribute(serialized)
        .Field("mSprite", &Self::mSprite, BRASK_FIELD_PRIVATE)
        .Field("mInner", &Self::mInner, BRASK_FIELD_PRIVATE)
        .Field("mInnerUV", &Self::mInnerUV, BRASK_FIELD_PRIVATE)
        .Field("mOuter", &Self::mOuter, BRASK_FIELD_PRIVATE)
        .Field("mOuterUV", &Self::mOuterUV, BRASK_FIELD_PRIVATE)
        .Field("mScale", &Self::mScale, BRASK_FIELD_PRIVATE)
        .Field("mSpriteSet", &Self::mSpriteSet, BRASK_FIELD_PRIVATE)
        .Field("mMissed", &Self::mMissed, BRASK_FIELD_PRIVATE)
        .Field("mMissedName", &Self::mMissedName, BRASK_FIELD_PRIVATE)
        .Field("mMissedList", &Self::mMissedList, BRASK_FIELD_PRIVATE)
        .Field("mMissedVersion", &Self::mMissedVersion, BRASK_FIELD_PRIVATE)
        .Constructor(&Self::Ctor)
        .Method("get_atlas", &Self::get_atlas)
        .Method("set_atlas", &Self::set_atlas)
        .Method("get_spriteName", &Self::get_spriteName)
        .Method("set_spriteName", &Self::set_spriteName)
        .Method("get_isValid", &Self::get_isValid)
        .Method("get_type", &Self::get_type)
        .Method("set_type", &Self::set_type)
        .Method("get_fillCenter", &Self::get_fillCenter)
        .Method("set_fillCenter", &Self::set_fillCenter)
        .Method("get_fillDirection", &Self::get_fillDirection)
        .Method("set_fillDirection", &Self::set_fillDirection)
        .Method("get_fillAmount", &Self::get_fillAmount)
        .Method("set_fillAmount", &Self::set_fillAmount)
        .Method("get_invert", &Self::get_invert)
        .Method("set_invert", &Self::set_invert)
        .Method("get_innerUV", &Self::get_innerUV)
        .Method("get_outerUV", &Self::get_outerUV)
        .Method("UpdateUVs", &Self::UpdateUVs)
        .Method("MakePixelPerfect", &Self::MakePixelPerfect);
}

// This class and the two below register just a name and a constructor here; the shared fields and
// properties are registered on UISprite.
void UISlicedSprite::Register(brask::ClassBuilder<UISlicedSprite>& c)
{
    c.Name("", "UISlicedSprite").Constructor(&UISlicedSprite::Ctor);
}

void UITiledSprite::Register(brask::ClassBuilder<UITiledSprite>& c)
{
    c.Name("", "UITiledSprite").Constructor(&UITiledSprite::Ctor);
}

void UIFilledSprite::Register(brask::ClassBuilder<UIFilledSprite>& c)
{
    c.Name("", "UIFilledSprite").Constructor(&UIFilledSprite::Ctor);
}
} // namespace zunda

namespace zunda
{
// The classes of this file, for the library's registration list.
void RegisterUISpriteClasses()
{
    brask::ClassOf<UISprite>();
    brask::ClassOf<UISlicedSprite>();
    brask::ClassOf<UITiledSprite>();
    brask::ClassOf<UIFilledSprite>();
}
} // namespace zunda
