/*
 * Hands out and moves the block that holds one draw's constants. A layout is made by
 * BeginAllocConstants, one AllocConstantSpace per stage that has constants, and EndAllocConstants,
 * in that order; GetStageBlock then gives the address to write to. BindBuffer marks the block as
 * read by the GPU, and CopyPreviousBlockForNewDrawCall turns that mark into a waiting copy, which
 * the header's GetStageBlock carries out.
 */
#include "Runtime/GfxDevice/metal/ConstantBuffersMetal.h"

#include <cstring>
#include <string>

#include "Runtime/GfxDevice/metal/MetalSupport.h"

namespace
{
uint32_t Align(uint32_t bytes)
{
    // Rounds up: 0 stays 0, 1 to 64 give 64, and 65 gives 128.
    return (bytes + ConstantBuffersMetal::kAlignment - 1) / ConstantBuffersMetal::kAlignment *
           ConstantBuffersMetal::kAlignment;
}
} // namespace

void ConstantBuffersMetal::NewFrame(int frame)
{
    m_CurrentFrame = frame;
    m_Bound = m_CopyPending = false;
    PrepareNewBuffer();
    // Zero, so that the next BeginAllocConstants adds nothing to the start at 0.
    m_BlockSize = 0;
    memset(m_StageOffsets, 0, sizeof m_StageOffsets);
}

void ConstantBuffersMetal::PrepareNewBuffer()
{
    m_Index = (m_Index + 1) % kBufferCount;
    std::shared_ptr<MTLBuffer>& buffer = m_Buffers[m_Index];
    // A slot's buffer is kept only if the last frame that used it is no later than the safe frame:
    // with frame 5 recorded and 4 safe, the slot gets a new one.
    if ((!buffer || m_BufferFrames[m_Index] > m_SafeFrame.load(std::memory_order_relaxed)) && metal::g_Device)
    {
        buffer = metal::g_Device->newBufferWithLength(kBufferSize, 0);
        buffer->setLabel("ConstBuffer_" + std::to_string(m_CurrentFrame));
    }
    m_BufferFrames[m_Index] = m_CurrentFrame;
    m_Contents = buffer ? static_cast<uint8_t*>(buffer->contents()) : nullptr;
    m_BlockStart = 0;
}

void ConstantBuffersMetal::BeginAllocConstants()
{
    // A new layout is written afresh: a waiting copy is not needed.
    m_Bound = m_CopyPending = false;
    m_BlockStart += m_BlockSize;
    m_BlockSize = 0;
    memset(m_StageOffsets, 0, sizeof m_StageOffsets);
}

void ConstantBuffersMetal::AllocConstantSpace(ShaderType stage, int bytes)
{
    m_StageOffsets[stage] = m_BlockSize;
    m_BlockSize += static_cast<uint32_t>(bytes > 0 ? bytes : 0);
}

void ConstantBuffersMetal::EndAllocConstants()
{
    m_BlockSize = Align(m_BlockSize);
    // PrepareNewBuffer resets the start but not the size or the stage offsets, so the layout stays
    // valid in the new buffer.
    if (m_BlockStart + m_BlockSize > kBufferSize)
        PrepareNewBuffer();
}

void ConstantBuffersMetal::BindBuffer(ShaderType stage, int unused, MTLRenderCommandEncoder* encoder)
{
    (void)unused;
    if (encoder == nullptr)
        return;
    const std::shared_ptr<MTLBuffer>& buffer = m_Buffers[m_Index];
    m_Bound = true;
    if (stage == kShaderVertex)
        encoder->setVertexBuffer(buffer, m_BlockStart + m_StageOffsets[kShaderVertex], 0);
    else
        encoder->setFragmentBuffer(buffer, m_BlockStart + m_StageOffsets[kShaderFragment], 0);
}

void ConstantBuffersMetal::CopyPreviousBlockForNewDrawCall()
{
    if (m_BlockSize == 0 || m_Contents == nullptr)
        return;
    if (m_Bound)
    {
        // The GPU reads this block: the next write goes to a copy, made when it comes.
        m_Bound = false;
        m_CopyPending = true;
        return;
    }
    MakePendingCopy();
    CopyBlock();
}

void ConstantBuffersMetal::CopyBlock()
{
    const uint32_t oldStart = m_BlockStart;
    const uint32_t newStart = m_BlockStart + m_BlockSize;
    // With 256-byte blocks, a block at 523776 moves to 524032 and ends exactly at 524288; the next
    // move goes to another buffer.
    if (newStart + m_BlockSize > kBufferSize)
    {
        // The old buffer stays alive (the GPU reads it) while its block moves to the next one.
        std::shared_ptr<MTLBuffer> old = m_Buffers[m_Index];
        const uint8_t* from = static_cast<const uint8_t*>(old->contents()) + oldStart;
        PrepareNewBuffer();
        if (m_Contents != nullptr)
            memcpy(m_Contents, from, m_BlockSize);
        return;
    }
    memcpy(m_Contents + newStart, m_Contents + oldStart, m_BlockSize);
    m_BlockStart = newStart;
}

void ConstantBuffersMetal::Clear()
{
    for (int i = 0; i < kBufferCount; ++i)
    {
        m_Buffers[i].reset();
        m_BufferFrames[i] = 0;
    }
    m_Index = 0;
    m_Contents = nullptr;
    m_Bound = m_CopyPending = false;
    m_BlockStart = m_BlockSize = 0;
    memset(m_StageOffsets, 0, sizeof m_StageOffsets);
}
