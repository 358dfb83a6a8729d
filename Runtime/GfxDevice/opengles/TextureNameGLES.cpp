#include "Runtime/GfxDevice/opengles/TextureNameGLES.h"

#include <cmath>   // INFINITY
#include <cstddef> // size_t
#include <cstdint> // uintptr_t

#include "Runtime/Allocator/MemoryManager.h" // register_external_gfx_allocation
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/TextureIdMap.h"
#include "stand-ins/uikit/gl/GLFunctions.h"

unsigned TextureNameOfGLES(TextureID id)
{
    return static_cast<unsigned>(TextureIdMap::QueryNativeTexture(id));
}

unsigned PrepareTextureGLES(TextureID id, TextureDimension dimension)
{
    GLuint name = TextureNameOfGLES(id);
    if (name == 0)
    {
        gGL.GenTextures(1, &name);
        TextureIdMap::UpdateTexture(id, static_cast<intptr_t>(name));
    }
    if (IsGfxDevice())
        GetRealGfxDevice().SetTexture(kShaderFragment, 0, 0, id, dimension, INFINITY);
    return name;
}

void ReportTextureMemoryGLES(TextureID id, int bytes)
{
    // Texture ids count up from 11 in 32 bits; the top bit keeps them apart from heap addresses
    // and from the buffer names reported with the two top bits set.
    void* key =
        reinterpret_cast<void*>(static_cast<uintptr_t>((static_cast<uint32_t>(id.m_ID) & 0x3FFFFFFFu) | 0x80000000u));
    register_external_gfx_deallocation(key, __FILE__, __LINE__);
    if (bytes > 0)
        register_external_gfx_allocation(key, static_cast<size_t>(bytes), 0, __FILE__, __LINE__);
}
