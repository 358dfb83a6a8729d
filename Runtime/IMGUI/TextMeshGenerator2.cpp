#include "Runtime/IMGUI/TextMeshGenerator2.h"

#include <vector>

namespace
{
// Text layout does not generate meshes yet, so the cache stays empty until it does.
std::vector<TextMeshGenerator2*>& Cache()
{
    static std::vector<TextMeshGenerator2*> cache;
    return cache;
}
} // namespace

void TextMeshGenerator2::Flush()
{
    for (TextMeshGenerator2* generator : Cache())
        delete generator;
    Cache().clear();
}

int TextMeshGenerator2::GetCachedCount()
{
    return static_cast<int>(Cache().size());
}
