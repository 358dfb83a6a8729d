#pragma once
// The scenes make-sprite-fixtures writes for the sprite, trail and line acceptance. Every drawn
// object lies on kSpriteLayer, seen by the pixel camera (one unit per screen pixel, the origin at
// the middle of the screen); all renderers use the built-in "Sprites-Default.mat".
namespace accept
{
constexpr int kSpriteLayer = 29;

// "sprites.kesto": a 32 x 32 texture of four 16 x 16 quadrants (kQuadrantColours, bottom-left,
// bottom-right, top-left, top-right), one sprite of it at one pixel per unit (pivot in the middle,
// texture coordinates computed from the positions), and kSpriteCount sprite renderers "Sprite 0"
// ... drawing it at (kSpriteFirstX + kSpriteStepX * i, kSpriteY), renderer i tinted
// kSpriteTints[i] (bytes; alpha 255).
constexpr const char* kSpritesScene = "sprites.kesto";
constexpr int kSpriteCount = 10;
constexpr int kSpriteSide = 32;
constexpr int kQuadrantColours[4][3] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 255}};
constexpr float kSpriteFirstX = -200.0f;
constexpr float kSpriteStepX = 40.0f;
constexpr float kSpriteY = 0.0f;
constexpr int kSpriteTints[kSpriteCount][3] = {{255, 255, 255}, {255, 128, 64},  {200, 100, 50}, {51, 102, 153},
                                               {255, 0, 255},   {128, 128, 128}, {10, 250, 90},  {77, 177, 227},
                                               {240, 15, 120},  {1, 2, 3}};

// "trail.kesto": kTrailObject at (kTrailStartX, kTrailY) with a trail renderer of kTrailTime
// seconds, widths kTrailHeadWidth at the head and kTrailTailWidth at the tail, five opaque white
// keys, a minimum vertex distance of 1 and autodestruct on.
constexpr const char* kTrailScene = "trail.kesto";
constexpr const char* kTrailObject = "Trail Head";
constexpr float kTrailStartX = -150.0f;
constexpr float kTrailY = 100.0f;
constexpr float kTrailTime = 0.5f;
constexpr float kTrailHeadWidth = 40.0f;
constexpr float kTrailTailWidth = 8.0f;

// "line.kesto": kLineObject with a world-space line renderer through kLinePoints, from
// kLineStartWidth to 0, opaque white.
constexpr const char* kLineScene = "line.kesto";
constexpr const char* kLineObject = "Line";
constexpr float kLinePoints[3][2] = {{-100.0f, -100.0f}, {0.0f, -100.0f}, {100.0f, -100.0f}};
constexpr float kLineStartWidth = 20.0f;
} // namespace accept
