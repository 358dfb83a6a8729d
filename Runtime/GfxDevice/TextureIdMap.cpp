#include "Runtime/GfxDevice/TextureIdMap.h"

#include <cstddef> // size_t
#include <unordered_map>

namespace
{
struct TextureIdHash
{
    size_t operator()(int64_t id) const { return TextureIdMap::Hash(TextureID(id)); }
};

typedef std::unordered_map<int64_t, intptr_t, TextureIdHash> Map;

Map& Textures()
{
    static Map map;
    return map;
}

bool gInited = false;
} // namespace

void TextureIdMap::Initialize()
{
    if (gInited)
        return;
    Textures().reserve(64);
    gInited = true;
}

uint32_t TextureIdMap::Hash(TextureID id)
{
    uint32_t a = static_cast<uint32_t>(id.m_ID);
    a = (a + 0x7ed55d16) + (a << 12);
    a = (a ^ 0xc761c23c) ^ (a >> 19);
    a = (a + 0x165667b1) + (a << 5);
    a = (a + 0xd3a2646c) ^ (a << 9);
    a = (a + 0xfd7046c5) + (a << 3);
    a = (a ^ 0xb55a4f09) ^ (a >> 16);
    return a;
}

intptr_t TextureIdMap::QueryNativeTexture(TextureID id)
{
    const Map& map = Textures();
    auto found = map.find(id.m_ID);
    return found != map.end() ? found->second : 0;
}

void TextureIdMap::UpdateTexture(TextureID id, intptr_t nativeTexture)
{
    Textures()[id.m_ID] = nativeTexture;
}

void TextureIdMap::RemoveTexture(TextureID id)
{
    Textures().erase(id.m_ID);
}

void TextureIdMap::ResetForTests()
{
    Textures().clear();
}
