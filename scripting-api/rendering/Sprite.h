#pragma once
// KestoEngine.Sprite: the script handle of a sprite (its rectangle, pixels per unit, the texture
// its render data samples, its rectangle there and its nine-slice border), and
// KestoEngine.Sprites.DataUtility: a sprite's texture-coordinate rectangles, padding and minimum
// size. A null or destroyed sprite raises System.NullReferenceException.
#include "scripting-api/math/Shapes.h" // Rect
#include "scripting-api/rendering/Texture.h"

namespace KestoEngine
{
class Sprite : public Object
{
    BRASK_CLASS(Sprite, Object)
public:
    Rect get_rect();
    float get_pixelsPerUnit();
    // The texture of the render data: the atlas page when the sprite is packed.
    Texture2D* get_texture();
    // The sprite's rectangle in that texture; a tightly packed sprite has none and raises
    // KestoException "Sprite is not rectangle-packed. TextureRect is invalid.".
    Rect get_textureRect();
    // Left, bottom, right, top in pixels.
    Vector4 get_border();
};

namespace Sprites
{
class DataUtility : public brask::Object
{
    BRASK_CLASS(DataUtility, brask::Object)
public:
    static Vector4 GetInnerUV(Sprite* sprite);
    static Vector4 GetOuterUV(Sprite* sprite);
    static Vector4 GetPadding(Sprite* sprite);
    // (left + right border, bottom + top border).
    static Vector2 GetMinSize(Sprite* sprite);
    static void Internal_GetMinSize(Sprite* sprite, Vector2* output);
};
} // namespace Sprites
} // namespace KestoEngine
