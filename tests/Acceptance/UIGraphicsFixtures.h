#pragma once
// The scenes make-ui-graphics-fixtures writes for the UI graphics acceptance. Each holds one
// overlay canvas "Graphics Canvas" (scale 1) whose elements are anchored at its lower-left corner
// with pivot 0, so an element's rectangle is (x, y) to (x + width, y + height) in screen pixels
// from the bottom-left. The graphics are the package's script components, their fields stored in
// the scene; with no material they draw on the play data's "UI/Default" (texts on "UI/Default Font").
namespace accept
{
constexpr const char* kGraphicsCanvasName = "Graphics Canvas";

// "ui-sliced.kesto": a 32 x 32 texture, a red ring 8 texels wide around a green centre, a sprite of
// it with borders of 8 on every side (100 pixels per unit), and the element "Sliced" at
// kSlicedRect drawing it as a sliced image with its centre filled.
constexpr const char* kSlicedScene = "ui-sliced.kesto";
constexpr const char* kSlicedName = "Sliced";
constexpr int kSlicedTextureSide = 32;
constexpr int kSlicedBorder = 8;
constexpr float kSlicedRect[4] = {40.0f, 30.0f, 200.0f, 100.0f}; // x, y, width, height

// "ui-text.kesto": the element "Label" at kLabelRect with a text "HI" of size kLabelFontSize (upper
// left) on the scene's dynamic font "DejaVu Sans" of that size (the bytes of kLabelFontFile, the
// face's line metrics, its cache texture and a material showing it).
constexpr const char* kTextScene = "ui-text.kesto";
constexpr const char* kLabelName = "Label";
constexpr float kLabelRect[4] = {40.0f, 30.0f, 200.0f, 100.0f};
constexpr int kLabelFontSize = 32;
constexpr const char* kLabelFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// "ui-tints.kesto": an 8 x 8 white texture and one sprite of it, and kTintCount simple images
// "Tint 0" ... of that sprite, kTintSide square, in rows of kTintsPerRow from kTintOrigin every
// kTintStep pixels, image i tinted TintColour(i).
constexpr const char* kTintsScene = "ui-tints.kesto";
constexpr int kTintCount = 50;
constexpr int kTintsPerRow = 10;
constexpr float kTintSide = 16.0f;
constexpr float kTintStep = 24.0f;
constexpr float kTintOrigin[2] = {20.0f, 20.0f};
// Opaque colours as bytes, each image's own.
struct TintBytes
{
    int r, g, b;
};
constexpr TintBytes TintColour(int i)
{
    return {(i * 5) % 256, 255 - (i * 5) % 256, 64 + (i % 5) * 40};
}
// The lower-left corner of image i.
constexpr float TintX(int i)
{
    return kTintOrigin[0] + kTintStep * float(i % kTintsPerRow);
}
constexpr float TintY(int i)
{
    return kTintOrigin[1] + kTintStep * float(i / kTintsPerRow);
}
} // namespace accept
