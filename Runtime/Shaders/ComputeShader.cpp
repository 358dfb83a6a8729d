/*
 * Turns the loaded kernel and constant buffer descriptions into run-time data: device programs,
 * binding tables of fixed size and one block of constant data. Awakening tears down what an
 * earlier load made before it builds anew, and the destructor uses the same teardown. Without a
 * graphics device the tables, offsets and data block are still filled, while the handles stay
 * empty.
 */
#include "Runtime/Shaders/ComputeShader.h"

#include <algorithm> // std::min, std::fill

#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Serialize/TransferFunctions/SerializeTransfer.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/Word.h" // Format

IMPLEMENT_CLASS(ComputeShader)
IMPLEMENT_OBJECT_SERIALIZE(ComputeShader)

namespace
{
// Copies at most kMaxSlots bind points; answers whether entries were left out.
template <class Entry> bool FillBindPoints(const std::vector<Entry>& entries, int* out)
{
    // Twenty entries fill 16 slots and return true; three entries leave slots 3 to 15 as the
    // caller initialised them.
    const size_t n = std::min(entries.size(), size_t(ComputeShader::kMaxSlots));
    for (size_t i = 0; i < n; ++i)
        out[i] = entries[i].bindPoint;
    return entries.size() > n;
}
} // namespace

std::vector<ComputeBufferID>& GetComputeBuffers()
{
    // Constructed on the first call, so it does not depend on the order of static initialisation.
    static std::vector<ComputeBufferID> buffers;
    return buffers;
}

ComputeShader::~ComputeShader()
{
    DestroyRuntimeData();
}

void ComputeShader::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    // Must come first: CreateRuntimeData overwrites the program and buffer handles, and the old
    // device objects could then no longer be destroyed.
    DestroyRuntimeData();
    CreateRuntimeData();
}

void ComputeShader::CreateRuntimeData()
{
    GfxDevice* device = IsGfxDevice() ? &GetGfxDevice() : nullptr;
    // Tables hold 16 entries of each kind and 16 constant buffers; the rest is left out, reported once.
    bool truncated = m_ConstantBuffers.size() > size_t(kMaxSlots);
    // This clamped count bounds every later walk over the offset, size and handle arrays.
    m_CBCount = int(std::min(m_ConstantBuffers.size(), size_t(kMaxSlots)));

    m_KernelRuntimes.assign(m_Kernels.size(), KernelRuntime());
    for (size_t k = 0; k < m_Kernels.size(); ++k)
    {
        const ComputeShaderKernel& kernel = m_Kernels[k];
        KernelRuntime& rt = m_KernelRuntimes[k];
        if (device != nullptr)
            rt.program = device->CreateComputeProgram(kernel.code.data(), kernel.code.size());
        // -1 marks a constant buffer this kernel does not use, since 0 can be a real bind point.
        std::fill(rt.cbBindPoints, rt.cbBindPoints + kMaxSlots, -1);
        // The table is indexed by the shader's constant buffer, not by the kernel's own list, so
        // slot i goes with offset i and size i. A name that matches none of the first 16 buffers
        // gets no slot.
        for (const ComputeShaderResource& cb : kernel.cbs)
            for (int i = 0; i < m_CBCount; ++i)
                if (m_ConstantBuffers[i].name == cb.name)
                {
                    rt.cbBindPoints[i] = cb.bindPoint;
                    break;
                }
        truncated |= kernel.cbs.size() > size_t(kMaxSlots);
        truncated |= FillBindPoints(kernel.textures, rt.textureBindPoints);
        const size_t samplers = std::min(kernel.builtinSamplers.size(), size_t(kMaxSlots));
        // Sampler 2 at bind point 3 is stored as (2 << 16) | 3 = 131075.
        for (size_t i = 0; i < samplers; ++i)
            rt.samplers[i] = (kernel.builtinSamplers[i].sampler << 16) | kernel.builtinSamplers[i].bindPoint;
        truncated |= kernel.builtinSamplers.size() > samplers;
        truncated |= FillBindPoints(kernel.inBuffers, rt.inBufferBindPoints);
        truncated |= FillBindPoints(kernel.outBuffers, rt.outBufferBindPoints);
    }

    unsigned offset = 0;
    for (int i = 0; i < m_CBCount; ++i)
    {
        // A negative size counts as empty; converted directly to unsigned it would become huge.
        const unsigned size = m_ConstantBuffers[i].byteSize > 0 ? unsigned(m_ConstantBuffers[i].byteSize) : 0u;
        // Buffers lie back to back: sizes 64, 16 and 32 give offsets 0, 64 and 80, and a block of
        // 112 bytes.
        m_CBOffsets[i] = offset;
        m_CBSizes[i] = size;
        offset += size;
    }
    m_CBData.assign(offset, 0);
    if (device != nullptr)
        device->CreateComputeConstantBuffers(unsigned(m_CBCount), m_CBSizes, m_CBHandles);
    if (truncated)
        DebugStringToFile(Format("Compute shader '%s' declares more than %d constant buffers or more than %d entries "
                                 "of one kind in a kernel; only the first %d are used",
                                 GetName(), kMaxSlots, kMaxSlots, kMaxSlots),
                          0, __FILE__, __LINE__, kError, GetInstanceID());
}

void ComputeShader::DestroyRuntimeData()
{
    GfxDevice* device = IsGfxDevice() ? &GetGfxDevice() : nullptr;
    // The handles live in the runtimes, so the programs go before the vector is cleared.
    if (device != nullptr)
        for (KernelRuntime& rt : m_KernelRuntimes)
            device->DestroyComputeProgram(rt.program);
    m_KernelRuntimes.clear();
    if (device != nullptr && m_CBCount > 0)
        device->DestroyComputeConstantBuffers(unsigned(m_CBCount), m_CBHandles);
    for (ConstantBufferHandle& handle : m_CBHandles)
        handle.Reset();
    // With the count at zero and the handles reset, a repeated teardown finds nothing left to
    // destroy.
    m_CBCount = 0;
    m_CBData.clear();
}
