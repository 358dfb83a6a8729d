/*
 * Resolves a symbol's sprite name against an atlas and derives the texture coordinates and pixel
 * metrics used to draw it. Validate must succeed before the metric getters mean anything, and it
 * does the work once, returning early until MarkAsDirty is called. Failed attempts are not
 * remembered, so they are retried on the next call.
 */
#include "zunda/BMSymbol.h"

#include "scripting-api/rendering/Texture.h"
#include "zunda/ZundaMath.h"

namespace zunda
{
BMSymbol* BMSymbol::New()
{
    BMSymbol* symbol = brask::NewObject<BMSymbol>();
    symbol->Ctor();
    return symbol;
}

int32_t BMSymbol::get_length()
{
    // Counted from the sequence in place now, so a sequence assigned directly (not through the
    // font's rename, which resets the count) never leaves a stale length behind.
    mLength = sequence != nullptr ? sequence->Length() : 0;
    return mLength;
}

bool BMSymbol::Validate(UIAtlas* atlas)
{
    if (atlas == nullptr)
        return false;
    // The atlas is not compared with the one used before, so switching atlases or changing
    // spriteName needs MarkAsDirty first.
    if (mIsValid)
        return mSprite != nullptr;
    if (spriteName == nullptr || spriteName->Length() == 0)
        return false;
    mSprite = atlas->GetSprite(spriteName.Get());
    if (mSprite == nullptr)
        return false; // not marked valid: the next use looks again
    KestoEngine::Texture* texture = atlas->get_texture();
    if (!brask::IsAlive(texture))
    {
        // Drops the sprite just found, so no record stays behind without matching metrics.
        mSprite = nullptr;
        return false;
    }
    const int32_t texWidth = texture->get_width();
    const int32_t texHeight = texture->get_height();
    KestoEngine::Rect pixels = mSprite->outer;
    // Both forms of the rectangle are needed: texture coordinates for mUV and pixels for the
    // metrics. The atlas stores only one of them, so the other is converted using the texture
    // size.
    if (atlas->get_coordinates() == UIAtlas::Coordinates::Pixels)
        mUV = ZundaMath::ConvertToTexCoords(pixels, texWidth, texHeight);
    else
    {
        mUV = pixels;
        pixels = ZundaMath::ConvertToPixels(pixels, texWidth, texHeight, true);
    }
    const float w = pixels.width();
    const float h = pixels.height();
    const UIAtlas::Sprite* sprite = mSprite.Get();
    using KestoEngine::Mathf;
    // Paddings are fractions of the sprite's size, hence the multiplication. With w 20,
    // paddingLeft 0.1 and paddingRight 0.2, the offset is 2, the width 20 and the advance 26.
    mOffsetX = Mathf::RoundToInt(sprite->paddingLeft * w);
    mOffsetY = Mathf::RoundToInt(sprite->paddingTop * h);
    mWidth = Mathf::RoundToInt(w);
    mHeight = Mathf::RoundToInt(h);
    // Rounded once over the whole sum; rounding each padding separately could shift the advance by
    // a pixel.
    mAdvance = Mathf::RoundToInt(w + (sprite->paddingRight + sprite->paddingLeft) * w);
    // Set last, so the flag only ever covers a completely filled cache.
    mIsValid = true;
    return true;
}

void BMSymbol::Register(brask::ClassBuilder<BMSymbol>& c)
{
    c.Name("", "BMSymbol")
        .Flags(BRASK_CLASS_SERIALIZABLE)
        .Field("sequence", &BMSymbol::sequence)
        .Field("spriteName", &BMSymbol::spriteName)
        .Field("mSprite", &BMSymbol::mSprite, BRASK_FIELD_PRIVATE)
        .Field("mIsValid", &BMSymbol::mIsValid, BRASK_FIELD_PRIVATE)
        .Field("mLength", &BMSymbol::mLength, BRASK_FIELD_PRIVATE)
        .Field("mOffsetX", &BMSymbol::mOffsetX, BRASK_FIELD_PRIVATE)
        .Field("mOffsetY", &BMSymbol::mOffsetY, BRASK_FIELD_PRIVATE)
        .Field("mWidth", &BMSymbol::mWidth, BRASK_FIELD_PRIVATE)
        .Field("mHeight", &BMSymbol::mHeight, BRASK_FIELD_PRIVATE)
        .Field("mAdvance", &BMSymbol::mAdvance, BRASK_FIELD_PRIVATE)
        .Field("mUV", &BMSymbol::mUV, BRASK_FIELD_PRIVATE)
        .Constructor(&BMSymbol::Ctor)
        .Method("get_length", &BMSymbol::get_length)
        .Method("get_offsetX", &BMSymbol::get_offsetX)
        .Method("get_offsetY", &BMSymbol::get_offsetY)
        .Method("get_width", &BMSymbol::get_width)
        .Method("get_height", &BMSymbol::get_height)
        .Method("get_advance", &BMSymbol::get_advance)
        .Method("get_uvRect", &BMSymbol::get_uvRect)
        .Method("MarkAsDirty", &BMSymbol::MarkAsDirty)
        .Method("Validate", &BMSymbol::Validate);
}
} // namespace zunda

namespace zunda
{
// The classes of this file, for the library's registration list.
void RegisterBMSymbolClasses()
{
    brask::ClassOf<BMSymbol>();
}
} // namespace zunda
