#pragma once
// The uniform buffers of an OpenGL ES 3.0 device: one GL buffer with a CPU copy per distinct
// uniform block (property name and size), shared by every program that declares such a block.
// The draw path writes members into the copies and sends a copy to the GPU at most once per draw,
// only when a byte of it changed.
#include <cstdint> // uint8_t, int16_t
#include <vector>

class ConstantBuffersGLES
{
public:
    struct ConstBuffer
    {
        uint8_t* data = nullptr;
        unsigned buffer = 0;
        // Binding point in the current draw; -1 when not bound.
        int16_t bindIndex = -1;
        bool dirty = false;
        // Bytes of the copy (the key's upper half holds it too, cut to 16 bits).
        int size = 0;
    };

    ConstantBuffersGLES() = default;
    ConstantBuffersGLES(const ConstantBuffersGLES&) = delete;
    ConstantBuffersGLES& operator=(const ConstantBuffersGLES&) = delete;
    // Frees the CPU copies left; the GL buffers go with Clear, which the device calls while its
    // context is current.
    ~ConstantBuffersGLES();

    // Makes the buffer for a block of this property name and size unless one exists.
    void SetCBInfo(int name, int size);
    // The row of the buffer for this name and size, or -1; a bindIndex of 0 or more becomes the
    // buffer's binding point.
    int FindAndBindCB(int name, int bindIndex, int size);
    // Writes bytes at offset into the copy of row, marking it dirty only when they differ. Row -1
    // and writes that do not fit the copy write nothing.
    void SetCBConstant(int row, int offset, const void* data, int bytes);
    // No buffer bound in the next draw.
    void ResetBinds();
    // Sends dirty copies and binds every buffer that has a binding point.
    void UpdateBuffers();
    // Deletes every buffer.
    void Clear();

    const std::vector<int>& GetKeys() const { return m_Keys; }
    const std::vector<ConstBuffer>& GetBuffers() const { return m_Buffers; }

private:
    // Property name OR-ed with the size shifted left by 16.
    std::vector<int> m_Keys;
    std::vector<ConstBuffer> m_Buffers;
};
