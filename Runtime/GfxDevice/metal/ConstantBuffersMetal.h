#pragma once
// Per-draw constant memory: each draw's block (one part per shader stage) is sub-allocated in
// 64-byte steps from four 512 KiB buffers, and starts as a copy of the previous draw's block, so
// values written for one draw are never overwritten while the GPU may read them. A buffer used in
// a frame not yet known finished is replaced, never waited for. A block bound for a draw is copied
// only when the next write to it comes: draws that change no constant share one block.
#include <atomic>
#include <cstdint>
#include <memory>

#include "Runtime/GfxDevice/GfxDeviceTypes.h" // ShaderType
#include "stand-ins/metal/Metal.h"

class ConstantBuffersMetal
{
public:
    enum
    {
        kBufferCount = 4,
        kBufferSize = 524288,
        kAlignment = 64,
    };

    void NewFrame(int frame);
    // From the completion thread.
    void SetSafeFrame(int frame) { m_SafeFrame.store(frame, std::memory_order_relaxed); }
    void BeginAllocConstants();
    void AllocConstantSpace(ShaderType stage, int bytes);
    void EndAllocConstants();
    // Vertex stage: vertex buffer 0; any other stage: fragment buffer 0.
    void BindBuffer(ShaderType stage, int unused, MTLRenderCommandEncoder* encoder);
    void CopyPreviousBlockForNewDrawCall();
    void Clear();

    // Where the current draw's part of a stage starts, to be written (null before the first frame).
    uint8_t* GetStageBlock(ShaderType stage)
    {
        MakePendingCopy();
        return m_Contents != nullptr ? m_Contents + m_BlockStart + m_StageOffsets[stage] : nullptr;
    }
    // The values the current draw's part of a stage starts with, to be compared before writing.
    const uint8_t* PeekStageBlock(ShaderType stage) const
    {
        return m_Contents != nullptr ? m_Contents + m_BlockStart + m_StageOffsets[stage] : nullptr;
    }
    uint32_t GetBlockStart()
    {
        MakePendingCopy();
        return m_BlockStart;
    }
    uint32_t GetBlockSize() const { return m_BlockSize; }
    uint32_t GetStageOffset(ShaderType stage) const { return m_StageOffsets[stage]; }
    int GetBufferIndex()
    {
        MakePendingCopy();
        return m_Index;
    }
    const std::shared_ptr<MTLBuffer>& GetBuffer(int index) const { return m_Buffers[index]; }

private:
    void PrepareNewBuffer();
    void CopyBlock();
    void MakePendingCopy()
    {
        if (m_CopyPending)
        {
            m_CopyPending = false;
            CopyBlock();
        }
    }

    uint32_t m_BlockStart = 0;
    uint32_t m_BlockSize = 0;
    uint32_t m_StageOffsets[kShaderTypeCount] = {};
    std::shared_ptr<MTLBuffer> m_Buffers[kBufferCount];
    uint8_t* m_Contents = nullptr;
    int m_Index = kBufferCount - 1;
    int m_CurrentFrame = 0;
    std::atomic<int> m_SafeFrame{0};
    int m_BufferFrames[kBufferCount] = {};
    // The current block is bound for a draw; a copy of it waits for the next write.
    bool m_Bound = false;
    bool m_CopyPending = false;
};
