#pragma once
// BMSymbol: a character sequence that a bitmap font draws as an atlas sprite instead (an emoticon,
// a button icon). The sequence and the sprite name persist; the sprite's record, texture
// coordinates and pixel metrics are a cache filled by Validate and dropped by MarkAsDirty.
#include <cstdint>

#include "scripting-api/math/Shapes.h" // Rect
#include "zunda/UIAtlas.h"

namespace zunda
{
class BMSymbol : public brask::Object
{
    BRASK_CLASS(BMSymbol, brask::Object)
public:
    brask::Ref<brask::String> sequence;
    brask::Ref<brask::String> spriteName;
    brask::Ref<UIAtlas::Sprite> mSprite;
    bool mIsValid;
    int32_t mLength; // of sequence; 0 = not yet counted
    int32_t mOffsetX;
    int32_t mOffsetY;
    int32_t mWidth;
    int32_t mHeight;
    int32_t mAdvance;
    KestoEngine::Rect mUV; // texture coordinates of the sprite

    void Ctor() {}
    static BMSymbol* New();

    int32_t get_length();
    int32_t get_offsetX() { return mOffsetX; }
    int32_t get_offsetY() { return mOffsetY; }
    int32_t get_width() { return mWidth; }
    int32_t get_height() { return mHeight; }
    int32_t get_advance() { return mAdvance; }
    KestoEngine::Rect get_uvRect() { return mUV; }

    // The next Validate looks the sprite up again.
    void MarkAsDirty() { mIsValid = false; }
    // Resolves the sprite in atlas and fills the cache; true when the symbol has a usable sprite.
    bool Validate(UIAtlas* atlas);
};
} // namespace zunda
