#pragma once
// GlyphInfo: one positioned glyph as the text engine hands it out: the quad's opposite corners
// relative to the pen (y up), their texture coordinates, the pen advance, the colour channel of a
// packed font and whether the glyph is stored flipped in the texture. One instance is reused for
// every glyph.
#include <cstdint>

#include "scripting-api/math/Vector.h" // Vector2
#include "stand-ins/brask/Brask.h"

namespace zunda
{
class GlyphInfo : public brask::Object
{
    BRASK_CLASS(GlyphInfo, brask::Object)
public:
    KestoEngine::Vector2 v0;
    KestoEngine::Vector2 v1;
    KestoEngine::Vector2 u0;
    KestoEngine::Vector2 u1;
    float advance;
    int32_t channel;
    bool rotatedUVs;

    void Ctor() {}
    static GlyphInfo* New();
};
} // namespace zunda
