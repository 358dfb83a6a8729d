#pragma once
// The scene make-gui-fixtures writes for the GUI acceptance.
namespace accept
{
// "textmesh.kesto": the game object "Text" on layer 29 at the origin with a text mesh "HI" (the
// built-in font at 48 pixels, character size 10, so one unit per font pixel; middle-centre anchor)
// and a MeshRenderer without materials.
inline const char* const kTextMeshScene = "textmesh.kesto";
constexpr int kTextMeshLayer = 29;
constexpr int kTextMeshFontSize = 48;
} // namespace accept
