#pragma once
// The scenes make-ui-layout-fixtures writes for the UI layout acceptance. Each holds the overlay
// canvas "Graphics Canvas" (scale 1) of the graphics scenes; its elements are anchored at the
// canvas's lower-left corner with pivot 0, so an element's rectangle is (x, y) to (x + width,
// y + height) in screen pixels from the bottom-left. The images are plain images of one 8 x 8
// white sprite, tinted, on the play data's "UI/Default".
// The default device shows 1136 x 640 pixels (landscape).
#include "tests/Acceptance/UIGraphicsFixtures.h" // the canvas's name, TintBytes

namespace accept
{
// "ui-layout-row.kesto": the element "Row" at kRowRect with a row group (padding left and right
// kRowPadding, top and bottom 0, spacing kRowSpacing, upper-left alignment, force-expand of the
// width off and of the height on) over two images "Row Cell 0" and "Row Cell 1" (kRowColours),
// each with a layout element of minimum width kRowCellMin and preferred width kRowCellPreferred.
// The children are written at the row's lower-left corner, 1 x 1: only the layout places them.
constexpr const char* kRowScene = "ui-layout-row.kesto";
constexpr const char* kRowName = "Row";
constexpr float kRowRect[4] = {20.0f, 400.0f, 300.0f, 100.0f}; // x, y, width, height
constexpr int kRowPadding = 10;
constexpr float kRowSpacing = 5.0f;
constexpr float kRowCellMin = 50.0f;
constexpr float kRowCellPreferred = 100.0f;
constexpr TintBytes kRowColours[2] = {{255, 0, 0}, {0, 255, 0}};

// "ui-layout-grid.kesto": the element "Grid" at kGridRect with a grid group (cells kGridCell
// square, spacing kGridSpacing both ways, no padding, upper-left corner, horizontal axis,
// upper-left alignment, flexible constraint) over kGridCount images "Grid Cell 0" ... coloured
// GridColour(i), written like the row's children.
constexpr const char* kGridScene = "ui-layout-grid.kesto";
constexpr const char* kGridName = "Grid";
constexpr float kGridRect[4] = {20.0f, 100.0f, 250.0f, 400.0f};
constexpr float kGridCell = 100.0f;
constexpr float kGridSpacing = 10.0f;
constexpr int kGridCount = 5;
constexpr TintBytes GridColour(int i)
{
    return {255 - 40 * i, 60 * i, 255};
}

// "ui-layout-mask.kesto": the image "Mask" at kMaskRect (kMaskColour) with a mask showing its
// graphic, and under it the image "Masked" of kMaskedColour over kMaskedRect of the screen,
// reaching kMaskedOverhang past the mask on every side.
constexpr const char* kMaskScene = "ui-layout-mask.kesto";
constexpr const char* kMaskName = "Mask";
constexpr const char* kMaskedName = "Masked";
constexpr float kMaskRect[4] = {100.0f, 100.0f, 100.0f, 100.0f};
constexpr float kMaskedOverhang = 50.0f;
constexpr float kMaskedRect[4] = {kMaskRect[0] - kMaskedOverhang, kMaskRect[1] - kMaskedOverhang,
                                  kMaskRect[2] + 2 * kMaskedOverhang, kMaskRect[3] + 2 * kMaskedOverhang};
constexpr TintBytes kMaskColour = {0, 0, 255};
constexpr TintBytes kMaskedColour = {255, 255, 0};
} // namespace accept
