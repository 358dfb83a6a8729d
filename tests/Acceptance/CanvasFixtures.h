#pragma once
// What make-canvas-fixtures writes and the canvas drawing acceptance reads.
namespace accept
{
// An overlay canvas "Overlay Canvas" (rect transform and canvas, on kCanvasLayer) with elements
// "Quad 0" to "Quad 2": each a rect transform anchored at the canvas's lower-left corner (pivot 0,
// size 0, so its vertices are screen pixels) and a canvas renderer without geometry.
constexpr const char* kCanvasOverlayScene = "canvas-overlay.kesto";
constexpr const char* kCanvasObjectName = "Overlay Canvas";
constexpr int kCanvasElements = 3;
constexpr int kCanvasLayer = 29;
} // namespace accept
