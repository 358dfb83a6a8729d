// Fixed-function texture combiners on the OpenGL ES devices: the stages' texture environments and
// constant colours read from the property sheet, then applied unit by unit to the state mirror
// the generated fixed-function programs are made from.
#include <GLES2/gl2.h>

#include <algorithm> // std::min, std::max
#include <cstddef>   // size_t
#include <new>       // placement new

#include "External/fennic/Library/TextureBinding.h"
#include "External/fennic/Library/pass.h" // GetTexEnvForBinding
#include "External/fennic/Library/texenv.h"
#include "Runtime/Allocator/MemoryMacros.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/GraphicsHelper.h" // ResolveVectorVal
#include "Runtime/GfxDevice/opengles/CombinersGLES.h"
#include "Runtime/GfxDevice/opengles/GfxDeviceGLESCommon.h"
#include "stand-ins/uikit/gl/GLFunctions.h"

namespace
{
// Room for `count` records: on the stack up to StackCount, beyond that in temporary memory that
// is freed when the array goes out of scope.
template <class T, int StackCount> class ScratchArray
{
public:
    explicit ScratchArray(int count) : m_Count(std::max(count, 0))
    {
        if (m_Count <= StackCount)
            m_Data = m_Stack;
        else
        {
            m_Heap = static_cast<T*>(KESTO_MALLOC(kMemTempAlloc, sizeof(T) * static_cast<size_t>(m_Count)));
            for (int i = 0; i < m_Count; ++i)
                new (m_Heap + i) T();
            m_Data = m_Heap;
        }
    }
    ~ScratchArray()
    {
        if (m_Heap == nullptr)
            return;
        for (int i = 0; i < m_Count; ++i)
            m_Heap[i].~T();
        KESTO_FREE(kMemTempAlloc, m_Heap);
    }
    ScratchArray(const ScratchArray&) = delete;
    ScratchArray& operator=(const ScratchArray&) = delete;

    T* Data() { return m_Data; }
    T& operator[](int i) { return m_Data[i]; }

private:
    int m_Count;
    T m_Stack[StackCount];
    T* m_Heap = nullptr;
    T* m_Data = nullptr;
};

int TexCoordUnits()
{
    return std::clamp(gGraphicsCaps.maxTexCoords, 0, static_cast<int>(kMaxTextureUnitsGLES));
}
} // namespace

void GfxDeviceGLESCommon::SetTextureCombiners(TextureCombinersHandle textureCombiners,
                                              const Fennic::PropertySheet* props)
{
    const TextureCombinersGLES* combiners = static_cast<const TextureCombinersGLES*>(textureCombiners.object);
    if (combiners == nullptr)
        return;
    const int count = std::max(combiners->count, 0);
    const int units = std::min(count, TexCoordUnits());
    ScratchArray<Fennic::TexEnvData, 22> environments(units);
    for (int i = 0; i < units; ++i)
    {
        const Fennic::TextureBinding& binding = combiners->texEnvs[i];
        Fennic::GetTexEnvForBinding(binding, props)
            ->PrepareData(binding.texName.index, binding.matrixName, props, environments[i]);
    }
    // Every stage's colour is read, also of stages beyond the units the device can apply.
    ScratchArray<Vector4f, 124> colors(count);
    for (int i = 0; i < count; ++i)
        colors[i] = GraphicsHelper::ResolveVectorVal(combiners->texEnvs[i].constantColor, props);
    SetTextureCombinersThreadable(textureCombiners, environments.Data(), colors.Data());
}

void GfxDeviceGLESCommon::SetTextureCombinersThreadable(TextureCombinersHandle textureCombiners,
                                                        const Fennic::TexEnvData* texEnvData, const Vector4f* texColors)
{
    const TextureCombinersGLES* combiners = static_cast<const TextureCombinersGLES*>(textureCombiners.object);
    if (combiners == nullptr)
        return;
    const int texCoordUnits = TexCoordUnits();
    const int units = std::min(std::max(combiners->count, 0), texCoordUnits);
    for (int i = 0; i < units; ++i)
    {
        ApplyTexEnvData(*this, static_cast<unsigned>(i), static_cast<unsigned>(i), texEnvData[i]);
        TextureUnitStateGLES& unit = m_Common->textures[i];
        for (int c = 0; c < 4; ++c)
            unit.color[c] = texColors[i][c];
        unit.combColor = combiners->texEnvs[i].colorCombiner;
        unit.combAlpha = combiners->texEnvs[i].alphaCombiner;
    }
    m_Common->textureCount = units;
    for (int i = units; i < texCoordUnits; ++i)
        SetTexGenMaskBits(i, false, false);
    // Combiners are the fixed-function path: the next draws generate their program.
    m_Common->gpuProgram = nullptr;
    m_Common->gpuParams = nullptr;
    ActivateTextureUnit(0);
}
