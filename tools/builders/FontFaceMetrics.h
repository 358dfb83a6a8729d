#pragma once
// The line metrics a dynamic font asset carries from its face at its own size.
class Font;

namespace builders
{
// Sets the font's ascent (the distance from a line's top to the baseline, the face's ascender) and
// its line height from the face in its font data at `size` pixels, in whole pixels as FreeType
// rounds them. Without them text sits above its line with no height between lines. Nothing
// changes when the bytes are no face.
void SetFaceMetrics(Font& font, int size);
} // namespace builders
