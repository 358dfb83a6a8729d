#pragma once
// The records the threaded client hands out as device handles. The client makes a record at once
// and passes its address in the creation command; the worker stores the real device object in the
// record's internal field when it runs that command, and reads it back from every later command
// that names the record. The stream is replayed in order, so a record is filled before its use.
#include <atomic>
#include <cstdint>

#include "Runtime/GfxDevice/GPUSkinningInfo.h"
#include "Runtime/GfxDevice/GfxDevice.h"

struct ClientDeviceBlendState : DeviceBlendState
{
    explicit ClientDeviceBlendState(const GfxBlendState& state) : DeviceBlendState{state} {}
    DeviceBlendState* internalState = nullptr;
};
struct ClientDeviceDepthState : DeviceDepthState
{
    explicit ClientDeviceDepthState(const GfxDepthState& state) : DeviceDepthState{state} {}
    DeviceDepthState* internalState = nullptr;
};
struct ClientDeviceStencilState : DeviceStencilState
{
    explicit ClientDeviceStencilState(const GfxStencilState& state) : DeviceStencilState{state} {}
    DeviceStencilState* internalState = nullptr;
};
struct ClientDeviceRasterState : DeviceRasterState
{
    explicit ClientDeviceRasterState(const GfxRasterState& state) : DeviceRasterState{state} {}
    DeviceRasterState* internalState = nullptr;
};

struct ClientDeviceTextureCombiners
{
    TextureCombinersHandle internalHandle;
    Fennic::TextureBinding* bindings = nullptr; // a copy of the caller's array
    int count = 0;
};

struct ClientDeviceRenderSurface : RenderSurfaceBase
{
    RenderSurfaceBase* internalHandle = nullptr;
    int format = 0; // the depth format of a depth surface; 0 for colour surfaces
    uint32_t reserved = 0;
};

struct ClientDeviceConstantBuffer
{
    ConstantBufferHandle internalHandle;
    uint32_t size = 0;
};

struct ClientDeviceComputeProgram
{
    ComputeProgramHandle internalHandle;
};

// The one-pointer cell of a threaded vertex buffer: the worker's VBO. Written once by the worker
// and read by the client's memory-size query, hence atomic.
struct ClientDeviceVBO
{
    std::atomic<VBO*> internalVBO{nullptr};
};

// A real device's skinning record seen from the client: the getters and setters reach the real
// record at once, except the destination buffer, which is the client's threaded VBO.
class ClientGPUSkinningInfo : public GPUSkinningInfo
{
public:
    explicit ClientGPUSkinningInfo(GPUSkinningInfo* real) : m_Real(real) {}

    unsigned GetVertexCount() const override { return m_Real->GetVertexCount(); }
    unsigned GetChannelMap() const override { return m_Real->GetChannelMap(); }
    int GetStride() const override { return m_Real->GetStride(); }
    VBO* GetDestVBO() const override { return m_DestVBO; }
    unsigned GetBonesPerVertex() const override { return m_Real->GetBonesPerVertex(); }
    void SetVertexCount(unsigned count) override { m_Real->SetVertexCount(count); }
    void SetChannelMap(unsigned channels) override { m_Real->SetChannelMap(channels); }
    void SetStride(int stride) override { m_Real->SetStride(stride); }
    void SetDestVBO(VBO* vbo) override { m_DestVBO = vbo; }
    void SetBonesPerVertex(unsigned bones) override { m_Real->SetBonesPerVertex(bones); }

    GPUSkinningInfo* GetRealInfo() const { return m_Real; }

private:
    GPUSkinningInfo* m_Real;
};
