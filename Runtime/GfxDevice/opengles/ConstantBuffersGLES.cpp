// Uniform buffers of the OpenGL ES 3.0 device, matched by block name and size.
#include "Runtime/GfxDevice/opengles/ConstantBuffersGLES.h"

#include <cstdint> // uint32_t, uintptr_t
#include <cstring> // memcmp, memcpy, memset

#include "Runtime/Allocator/MemoryMacros.h"            // KESTO_MALLOC, KESTO_FREE
#include "Runtime/Allocator/MemoryManager.h"           // register_external_gfx_allocation
#include "Runtime/GfxDevice/opengles/ExtensionsGLES.h" // gExtFuncGLES
#include "stand-ins/uikit/gl/GLFunctions.h"            // gGL

namespace
{
int MakeKey(int name, int size)
{
    return int(uint32_t(name) | (uint32_t(size) << 16));
}

// The memory statistics know a uniform buffer by its GL name with these top bits.
void* ProfilerKey(unsigned buffer)
{
    return reinterpret_cast<void*>(uintptr_t(0xB0000000u | buffer));
}
} // namespace

ConstantBuffersGLES::~ConstantBuffersGLES()
{
    for (ConstBuffer& cb : m_Buffers)
        KESTO_FREE(kMemGfxDevice, cb.data);
}

void ConstantBuffersGLES::SetCBInfo(int name, int size)
{
    if (size <= 0)
        return;
    const int key = MakeKey(name, size);
    // The size is compared as well: the key holds only its low 16 bits.
    for (size_t i = 0; i < m_Keys.size(); ++i)
        if (m_Keys[i] == key && m_Buffers[i].size == size)
            return;

    ConstBuffer cb;
    cb.size = size;
    cb.data = static_cast<uint8_t*>(KESTO_MALLOC(kMemGfxDevice, size_t(size)));
    memset(cb.data, 0, size_t(size));
    gGL.GenBuffers(1, &cb.buffer);
    gGL.BindBuffer(GL_UNIFORM_BUFFER, cb.buffer);
    gGL.BufferData(GL_UNIFORM_BUFFER, size, nullptr, GL_DYNAMIC_DRAW);
    // A driver that made no buffer has no GPU memory to account for.
    if (cb.buffer != 0)
        register_external_gfx_allocation(ProfilerKey(cb.buffer), size_t(size), reinterpret_cast<size_t>(this), __FILE__,
                                         __LINE__);
    cb.bindIndex = -1;
    cb.dirty = true;
    m_Keys.push_back(key);
    m_Buffers.push_back(cb);
}

int ConstantBuffersGLES::FindAndBindCB(int name, int bindIndex, int size)
{
    const int key = MakeKey(name, size);
    for (size_t i = 0; i < m_Keys.size(); ++i)
    {
        if (m_Keys[i] != key || m_Buffers[i].size != size)
            continue;
        if (bindIndex >= 0)
            m_Buffers[i].bindIndex = int16_t(bindIndex);
        return int(i);
    }
    return -1;
}

void ConstantBuffersGLES::SetCBConstant(int row, int offset, const void* data, int bytes)
{
    if (row < 0 || size_t(row) >= m_Buffers.size() || offset < 0 || bytes < 0)
        return;
    ConstBuffer& cb = m_Buffers[size_t(row)];
    // A member offset from reflection that reaches past the block is not written.
    if (offset > cb.size - bytes)
        return;
    uint8_t* dst = cb.data + offset;
    if (memcmp(dst, data, size_t(bytes)) == 0)
        return;
    memcpy(dst, data, size_t(bytes));
    cb.dirty = true;
}

void ConstantBuffersGLES::ResetBinds()
{
    for (ConstBuffer& cb : m_Buffers)
        cb.bindIndex = -1;
}

void ConstantBuffersGLES::UpdateBuffers()
{
    for (ConstBuffer& cb : m_Buffers)
    {
        if (cb.dirty)
        {
            gGL.BindBuffer(GL_UNIFORM_BUFFER, cb.buffer);
            gGL.BufferData(GL_UNIFORM_BUFFER, cb.size, cb.data, GL_DYNAMIC_DRAW);
        }
        if (cb.bindIndex >= 0 && gExtFuncGLES != nullptr && gExtFuncGLES->glBindBufferBase != nullptr)
            gExtFuncGLES->glBindBufferBase(GL_UNIFORM_BUFFER, GLuint(cb.bindIndex), cb.buffer);
        cb.dirty = false;
    }
}

void ConstantBuffersGLES::Clear()
{
    for (ConstBuffer& cb : m_Buffers)
    {
        KESTO_FREE(kMemGfxDevice, cb.data);
        if (cb.buffer != 0)
        {
            register_external_gfx_deallocation(ProfilerKey(cb.buffer), __FILE__, __LINE__);
            gGL.DeleteBuffers(1, &cb.buffer);
        }
    }
    m_Keys.clear();
    m_Buffers.clear();
}
