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

// A game object "Event Holder" with two behaviours: an "EventHolder" whose event "m_OnFire" (a
// parameterless KestoEvent) holds two persistent calls on the other behaviour, a "FireTarget":
// "Fire" in mode Int with 7, and "Never" in mode Int with 8 in state Off. The script fields are
// stored bytes assembled by hand (the writer runs no scripts).
constexpr const char* kEventScene = "event-holder.kesto";
constexpr const char* kEventObjectName = "Event Holder";
} // namespace accept
