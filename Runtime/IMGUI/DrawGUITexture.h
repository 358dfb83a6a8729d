#pragma once
// Drawing a texture into a screen rectangle for the immediate-mode GUI and scripts
// (Graphics.DrawTexture). Until the GUI draws, each accepted draw is recorded with its arguments
// instead of drawn; a draw without a texture is refused with "DrawGUITexture: texture is null".
#include <vector>

#include "Runtime/Math/Color.h"
#include "Runtime/Math/Rect.h"

class Material;
class Texture;

// One accepted draw: the texture and the material by instance id (0 for no material).
struct GUITextureDraw
{
    Rectf screenRect;
    int textureID = 0;
    Rectf sourceRect;
    int leftBorder = 0, rightBorder = 0, topBorder = 0, bottomBorder = 0;
    ColorRGBA32 color;
    int materialID = 0;
};

// Draws the texture's source rectangle (normalized texture coordinates) into the screen
// rectangle, tinted by the colour, with the material or, for null, the GUI's texture material;
// with a border as a 3 × 3 grid whose border cells keep their pixel size.
void DrawGUITexture(const Rectf& screenRect, Texture* texture, const Rectf& sourceRect, int leftBorder, int rightBorder,
                    int topBorder, int bottomBorder, ColorRGBA32 color, Material* material);

// The draws accepted so far, in order; cleared by the caller.
const std::vector<GUITextureDraw>& GetRecordedGUITextureDraws();
void ClearRecordedGUITextureDraws();
