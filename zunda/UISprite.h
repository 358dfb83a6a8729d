#pragma once
// UISprite: the widget that draws one entry of a texture atlas. It resolves its sprite name in the
// atlas, keeps the entry's rectangles in texture coordinates, and fills its unit rectangle in one
// of four ways: stretched (Simple), as a nine-part frame whose borders keep their pixel size
// (Sliced), repeated from the top-left corner (Tiled), or cut by a fill amount along a direction or
// around a centre (Filled). UISlicedSprite, UITiledSprite and UIFilledSprite fix the drawing type.
#include <cstdint>

#include "zunda/UIAtlas.h" // UIAtlas::Sprite, the cached entry
#include "zunda/UIWidget.h"

namespace zunda
{

class UISprite : public UIWidget
{
    BRASK_CLASS(UISprite, UIWidget)
public:
    using Rect = KestoEngine::Rect;

    enum class Type : int32_t
    {
        Simple = 0,
        Sliced = 1,
        Tiled = 2,
        Filled = 3,
    };
    enum class FillDirection : int32_t
    {
        Horizontal = 0,
        Vertical = 1,
        Radial90 = 2,
        Radial180 = 3,
        Radial360 = 4,
    };

    brask::Ref<UIAtlas> mAtlas;
    brask::Ref<brask::String> mSpriteName;
    bool mFillCenter;
    Type mType;
    FillDirection mFillDirection;
    float mFillAmount;
    bool mInvert;
    // The atlas entry of mSpriteName; only meaningful while mSpriteSet is true.
    brask::Ref<UIAtlas::Sprite> mSprite;
    // The entry's rectangles in the atlas's units, one pixel narrower, and in texture coordinates.
    Rect mInner;
    Rect mInnerUV;
    Rect mOuter;
    Rect mOuterUV;
    // The local scale when the sliced or tiled geometry was last marked for rebuild.
    Vector3 mScale;
    // The count of transform changes when mScale last matched the local scale: while the count
    // holds, no transform changed, so it still does (0: never compared).
    uint32_t mScaleCheckedAt;
    bool mSpriteSet;
    // The last name the atlas lacked, remembered with the atlas's list of entries and that list's
    // version, so that a widget showing a missing sprite does not search the atlas on every update:
    // another name, another list (another atlas or replacement) or a changed list looks again. The
    // list and version are those of every lookup, found or not: an entry found in a list that has
    // not changed since is still the entry of its name.
    bool mMissed;
    brask::Ref<brask::String> mMissedName;
    brask::Ref<UIAtlas::SpriteList> mMissedList;
    int32_t mMissedVersion;

    void Ctor();

    UIAtlas* get_atlas() { return mAtlas.Get(); }
    void set_atlas(UIAtlas* value);
    // Virtual so that a localizing sprite can keep the base name and show its language's variant.
    virtual brask::String* get_spriteName() { return mSpriteName.Get(); }
    virtual void set_spriteName(brask::String* value);
    bool get_isValid() { return GetAtlasSprite() != nullptr; }
    // The atlas entry the name resolves to; null without atlas or for a name the atlas lacks.
    UIAtlas::Sprite* GetAtlasSprite();
    Rect get_innerUV();
    Rect get_outerUV();
    bool get_fillCenter() { return mFillCenter; }
    void set_fillCenter(bool value);
    virtual Type get_type() { return mType; }
    void set_type(Type value);
    FillDirection get_fillDirection() { return mFillDirection; }
    void set_fillDirection(FillDirection value);
    float get_fillAmount() { return mFillAmount; }
    void set_fillAmount(float value);
    bool get_invert() { return mInvert; }
    void set_invert(bool value);
    // Re-reads the entry's rectangles when forced; marks a resized sliced or tiled sprite changed.
    virtual void UpdateUVs(bool force);

    Material* get_material() override;
    void Update() override;
    void MakePixelPerfect() override;
    Vector4 get_relativePadding() override;
    Vector4 get_border() override;
    bool get_pixelPerfectAfterResize() override { return get_type() == Type::Sliced; }
    void OnStart() override;
    // A sliced or tiled sprite's borders keep their size as the sprite's grows: a resize fills it
    // again.
    void CheckResize() override;
    void OnFill(BetterList<Vector3>* verts, BetterList<Vector2>* uvs, BetterList<Color32>* cols) override;
    // Every kind of fill gives all its vertices one colour.
    bool RefillColors(BetterList<Color32>* cols) override;

protected:
    // Also the entry found and no change waiting (a sliced or tiled sprite's resize is seen by its
    // panel's walk, CheckResize).
    bool UpdateIsIdle() override;
    // True when the sprite is sliced or tiled and its local scale is not the one it was last
    // filled for (that scale then taken as the one).
    bool Resized();
    // The one colour of the sprite's vertices.
    Color32 SpriteFillColor() { return FillColor(mAtlas != nullptr && mAtlas->get_premultipliedAlpha()); }
    void SetAtlasSprite(UIAtlas::Sprite* sp);
    // The atlas's entry for mSpriteName, or null for a name it lacks (that answer remembered).
    UIAtlas::Sprite* FindNamedSprite();
    void SimpleFill(BetterList<Vector3>* verts, BetterList<Vector2>* uvs, BetterList<Color32>* cols);
    void SlicedFill(BetterList<Vector3>* verts, BetterList<Vector2>* uvs, BetterList<Color32>* cols);
    void TiledFill(BetterList<Vector3>* verts, BetterList<Vector2>* uvs, BetterList<Color32>* cols);
    void FilledFill(BetterList<Vector3>* verts, BetterList<Vector2>* uvs, BetterList<Color32>* cols);
    // Cuts a quad (four corners of xy and of uv) to a 90-degree wedge of `fill`; false when
    // nothing is left.
    static bool AdjustRadial(Vector2* xy, Vector2* uv, float fill, bool invert);
    // Turns the four corners `offset` quarter turns: each step moves every corner one place on
    // and swaps its x and y.
    static void Rotate(Vector2* v, int32_t offset);
};

// A sprite that is always drawn Sliced.
class UISlicedSprite : public UISprite
{
    BRASK_CLASS(UISlicedSprite, UISprite)
public:
    void Ctor() { UISprite::Ctor(); }
    Type get_type() override { return Type::Sliced; }
};

// A sprite that is always drawn Tiled.
class UITiledSprite : public UISlicedSprite
{
    BRASK_CLASS(UITiledSprite, UISlicedSprite)
public:
    void Ctor() { UISlicedSprite::Ctor(); }
    Type get_type() override { return Type::Tiled; }
};

// A sprite that is always drawn Filled.
class UIFilledSprite : public UISprite
{
    BRASK_CLASS(UIFilledSprite, UISprite)
public:
    void Ctor() { UISprite::Ctor(); }
    Type get_type() override { return Type::Filled; }
};
} // namespace zunda
BRASK_ENUM(zunda::UISprite::Type)
BRASK_ENUM(zunda::UISprite::FillDirection)
