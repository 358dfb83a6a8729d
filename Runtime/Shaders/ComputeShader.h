/*
 * Joins the serialized description of a compute shader to the run-time tables derived from it. The
 * description is a tree of plain structs, each streaming its own fields, and the two halves are
 * matched by index: kernel k with runtime k, constant buffer i with offset, size and handle i.
 * Run-time accessors have content only after CreateRuntimeData. A change made through the mutable
 * getters reaches the tables only when that method runs again.
 */
#pragma once
// The compute shader asset: compiled kernels with the binding points of their constant buffers,
// textures, samplers and buffers, and the layout of the shader's constant buffers. Loading makes
// one device program per kernel and the shader's constant buffers through the graphics device,
// and per kernel a table of 16 binding slots of each kind; unloading destroys them. A device that
// cannot make compute programs hands out empty handles, which the asset keeps unused.
#include <string>
#include <vector>

#include "External/fennic/Library/FastPropertyName.h"
#include "Runtime/BaseClasses/NamedObject.h"
#include "Runtime/GfxDevice/GfxDeviceTypes.h"   // ComputeProgramHandle, ConstantBufferHandle, TextureID
#include "Runtime/Serialize/SerializeTypes.h"   // UInt8
#include "Runtime/Shaders/KestoPropertySheet.h" // FastPropertyName's stored form

// One member of a constant buffer's layout. CreateRuntimeData does not look at these; it sizes a
// buffer by its byteSize alone.
struct ComputeShaderParam
{
    Fennic::FastPropertyName name;
    int type = 0;
    int offset = 0;
    int arraySize = 0;
    int rowCount = 0;
    int colCount = 0;

    static const char* GetTypeString() { return "ComputeShaderParam"; }
    // States that no object reference lies below this struct. A PPtr member added later would make
    // this answer wrong.
    static constexpr bool MightContainPPtr() { return false; }
    // The order of the calls is the order of the values in the streamed form, so moving or
    // inserting one changes the layout of the data.
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(name, "name");
        transfer.Transfer(type, "type");
        transfer.Transfer(offset, "offset");
        transfer.Transfer(arraySize, "arraySize");
        transfer.Transfer(rowCount, "rowCount");
        transfer.Transfer(colCount, "colCount");
    }
};

struct ComputeShaderCB
{
    // The key by which kernels find their constant buffers.
    Fennic::FastPropertyName name;
    // Zero or less takes no room in the constant data block.
    int byteSize = 0;
    std::vector<ComputeShaderParam> params;

    static const char* GetTypeString() { return "ComputeShaderCB"; }
    static constexpr bool MightContainPPtr() { return false; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(name, "name");
        transfer.Transfer(byteSize, "byteSize");
        transfer.Transfer(params, "params");
    }
};

// Shared by four lists of a kernel: constant buffers, textures, input buffers and output buffers.
// Only for constant buffers does building the tables use the name; the others keep their place in
// the list.
struct ComputeShaderResource
{
    Fennic::FastPropertyName name;
    int bindPoint = 0;

    static const char* GetTypeString() { return "ComputeShaderResource"; }
    static constexpr bool MightContainPPtr() { return false; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(name, "name");
        transfer.Transfer(bindPoint, "bindPoint");
    }
};

// Has no name: both numbers are packed into one int when the runtime table is built.
struct ComputeShaderBuiltinSampler
{
    int sampler = 0;
    int bindPoint = 0;

    static const char* GetTypeString() { return "ComputeShaderBuiltinSampler"; }
    static constexpr bool MightContainPPtr() { return false; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(sampler, "sampler");
        transfer.Transfer(bindPoint, "bindPoint");
    }
};

// List order matters here, because entry i of the texture, sampler and buffer lists becomes slot i
// of the runtime table, and entries from the 17th on get no slot.
struct ComputeShaderKernel
{
    Fennic::FastPropertyName name;
    std::vector<ComputeShaderResource> cbs;
    std::vector<ComputeShaderResource> textures;
    std::vector<ComputeShaderBuiltinSampler> builtinSamplers;
    std::vector<ComputeShaderResource> inBuffers;
    std::vector<ComputeShaderResource> outBuffers;
    // Handed to the graphics device as one block with its length.
    std::vector<UInt8> code;

    static const char* GetTypeString() { return "ComputeShaderKernel"; }
    static constexpr bool MightContainPPtr() { return false; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(name, "name");
        transfer.Transfer(cbs, "cbs");
        transfer.Transfer(textures, "textures");
        transfer.Transfer(builtinSamplers, "builtinSamplers");
        transfer.Transfer(inBuffers, "inBuffers");
        transfer.Transfer(outBuffers, "outBuffers");
        transfer.Transfer(code, "code");
        // Byte data can end anywhere: 5 bytes of code need 3 bytes of padding before the next
        // kernel starts on a 4-byte boundary.
        transfer.Align();
    }
};

class ComputeShader : public NamedObject
{
    REGISTER_DERIVED_CLASS(ComputeShader, NamedObject)
    DECLARE_OBJECT_SERIALIZE()

public:
    // Slots per kind in a kernel's table, and constant buffers per shader.
    static constexpr int kMaxSlots = 16;

    // Tables of one kernel. CreateRuntimeData fills the bind points and samplers, and leaves the
    // texture and buffer ids and outBufferExtra at their defaults.
    struct KernelRuntime
    {
        ComputeProgramHandle program;
        // Indexed by the shader's constant buffer; -1 where this kernel does not use it.
        int cbBindPoints[kMaxSlots] = {};
        // Unused slots hold 0, which looks like a real bind point, so the number in use has to
        // come from the kernel's list, capped at 16.
        int textureBindPoints[kMaxSlots] = {};
        TextureID textures[kMaxSlots] = {};
        // Sampler number in the upper 16 bits, bind point in the lower 16.
        int samplers[kMaxSlots] = {};
        int inBufferBindPoints[kMaxSlots] = {};
        ComputeBufferID inBuffers[kMaxSlots] = {};
        int outBufferBindPoints[kMaxSlots] = {};
        ComputeBufferID outBuffers[kMaxSlots] = {};
        unsigned outBufferExtra[kMaxSlots] = {};
    };

    ComputeShader(MemLabelId label, ObjectCreationMode mode) : Super(label, mode) {}
    ~ComputeShader() override;

    void AwakeFromLoad(AwakeFromLoadMode mode) override;

    void CreateRuntimeData();
    void DestroyRuntimeData();

    // Adding or removing kernels here leaves m_KernelRuntimes at its old length until the runtime
    // data is rebuilt.
    std::vector<ComputeShaderKernel>& GetKernels() { return m_Kernels; }
    std::vector<ComputeShaderCB>& GetConstantBuffers() { return m_ConstantBuffers; }

    // Run-time data as CreateRuntimeData made it.
    const std::vector<KernelRuntime>& GetKernelRuntimes() const { return m_KernelRuntimes; }
    int GetRuntimeCBCount() const { return m_CBCount; }
    // The index is not checked here or in the two getters below; it must be from 0 to
    // GetRuntimeCBCount() - 1.
    unsigned GetCBOffset(int i) const { return m_CBOffsets[i]; }
    unsigned GetCBSize(int i) const { return m_CBSizes[i]; }
    const ConstantBufferHandle& GetCBHandle(int i) const { return m_CBHandles[i]; }
    const std::vector<UInt8>& GetCBData() const { return m_CBData; }
    size_t GetCBTotalSize() const { return m_CBData.size(); }

private:
    std::vector<ComputeShaderKernel> m_Kernels;
    std::vector<ComputeShaderCB> m_ConstantBuffers;

    std::vector<KernelRuntime> m_KernelRuntimes;
    // Number of valid entries in the three arrays below. Teardown sets it to 0 but leaves old
    // offsets and sizes in place.
    int m_CBCount = 0;
    // Byte position of each buffer within m_CBData.
    unsigned m_CBOffsets[kMaxSlots] = {};
    unsigned m_CBSizes[kMaxSlots] = {};
    ConstantBufferHandle m_CBHandles[kMaxSlots];
    // The contents of all constant buffers back to back, zeroed when built.
    std::vector<UInt8> m_CBData;
};

template <class TransferFunction> void ComputeShader::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    // Remapping only visits object references, and kernels and constant buffers hold none.
    if (transfer.IsRemapPPtrTransfer())
        return;
    transfer.Transfer(m_Kernels, "kernels");
    transfer.Transfer(m_ConstantBuffers, "constantBuffers");
}

// The process-wide list of compute buffers; nothing in this system makes one.
std::vector<ComputeBufferID>& GetComputeBuffers();

void RegisterClass_ComputeShader();
