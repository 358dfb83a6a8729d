#include "zunda/GlyphInfo.h"

namespace zunda
{
GlyphInfo* GlyphInfo::New()
{
    GlyphInfo* info = brask::NewObject<GlyphInfo>();
    info->Ctor();
    return info;
}

void GlyphInfo::Register(brask::ClassBuilder<GlyphInfo>& c)
{
    c.Name("", "GlyphInfo")
        .Field("v0", &GlyphInfo::v0)
        .Field("v1", &GlyphInfo::v1)
        .Field("u0", &GlyphInfo::u0)
        .Field("u1", &GlyphInfo::u1)
        .Field("advance", &GlyphInfo::advance)
        .Field("channel", &GlyphInfo::channel)
        .Field("rotatedUVs", &GlyphInfo::rotatedUVs)
        .Constructor(&GlyphInfo::Ctor);
}
} // namespace zunda

namespace zunda
{
// The classes of this file, for the library's registration list.
void RegisterGlyphInfoClasses()
{
    brask::ClassOf<GlyphInfo>();
}
} // namespace zunda
