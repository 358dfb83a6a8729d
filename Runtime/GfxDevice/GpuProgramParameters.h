#pragma once
// What a GPU program reads, and the block of values a draw hands it.
//
// GpuProgramParameters is built once while a program is created (the back ends' reflection adds
// every uniform, texture, compute buffer and constant buffer), made ready (sorted for lookup by
// property name) at first use, then read only. PrepareValues turns a property sheet into the flat
// block the back end uploads, in a fixed order: the plain value parameters, each constant
// buffer's values, the textures (one TexEnvData each), the compute buffers. GfxPatchInfo records
// which of those values came from properties that can change later (global values, the device's
// built-in values, defaults), so that a kept block can be refreshed in place.
//
// Sections: property-name sets; parameters; patches.
#include <cstdint> // uint8_t, int16_t, uint16_t
#include <vector>

#include "External/fennic/Library/FastPropertyName.h"
#include "Runtime/GfxDevice/BuiltinShaderParams.h" // BuiltinShaderParamIndices
#include "Runtime/GfxDevice/GfxDeviceTypes.h"      // TextureDimension
#include "Runtime/Math/Vector4.h"

namespace Fennic
{
class PropertySheet;
class TexEnv;
struct TexEnvData;
struct FloatVal;
struct VectorVal;
} // namespace Fennic

// How a uniform's components are stored on the GPU.
enum ShaderParamType
{
    kShaderParamFloat = 0,
    kShaderParamInt = 1,
    kShaderParamBool = 2,
    kShaderParamHalf = 3,
    kShaderParamShort = 4,
};

// The ordinary (non built-in) property names a shader's programs read, and the bytes their values
// take, counted once per name. Filled while the programs are created; owned by the shader.
struct PropertyNamesSet
{
    std::vector<int> names; // sorted
    int valueSize = 0;

    // Inserts the name when it is new (then adds bytes to the total); true when it was new.
    bool Add(int name, int bytes);
};

class GpuProgramParameters
{
public:
    // Bytes each kind of parameter takes in a prepared block.
    enum
    {
        kVectorValueSize = 16,                                 // four floats
        kMatrixValueSize = static_cast<int>(sizeof(int)) + 64, // a float count, then 16 floats
        kTextureValueSize = 88,                                // one TexEnvData
        kBufferValueSize = 8,                                  // one 64-bit compute-buffer value
    };
    enum Status
    {
        kStatusEmpty = 0,
        kStatusDirty = 1, // parameters were added since the last MakeReady
        kStatusReady = 2,
    };

    struct ValueParameter
    {
        int name = -1;
        int index = -1; // the GPU's index (location, register or byte offset)
        int arraySize = 1;
        ShaderParamType type = kShaderParamFloat;
        uint8_t rows = 1;
        uint8_t cols = 1;
    };
    struct NameToValueIndex
    {
        int name = -1;
        int16_t cbIndex = -1; // -1: the plain value parameters
        uint16_t index = 0;   // position in that list
    };
    struct TextureParameter
    {
        int name = -1;
        int index = -1;
        int samplerIndex = -1;
        TextureDimension dim = kTexDimNone;
    };
    struct BufferParameter
    {
        int name = -1;
        int index = -1;
    };
    struct ConstantBuffer
    {
        int name = -1;
        std::vector<ValueParameter> valueParams;
        int size = 0;
        int bindIndex = -1;
    };
    typedef std::vector<ValueParameter> ValueParameterArray;

    // Each Add reads the name as a property name; a per-draw built-in (the model-view-projection
    // matrix and its kin) is recorded in the built-in indices and is no value parameter. cbIndex
    // is a constant buffer's position, or negative for the plain list.
    void AddVectorParam(int gpuIndex, ShaderParamType type, int dimension, const char* name, int cbIndex,
                        PropertyNamesSet* outNames);
    void AddMatrixParam(int gpuIndex, ShaderParamType type, const char* name, int rows, int cols, int cbIndex,
                        PropertyNamesSet* outNames);
    void AddTextureParam(int gpuIndex, int samplerIndex, const char* name, TextureDimension dim,
                         PropertyNamesSet* outNames);
    void AddBufferParam(int gpuIndex, const char* name, PropertyNamesSet* outNames);
    // Appends a constant buffer (the back ends' reflection); its values are added with its index.
    ConstantBuffer& AddConstantBuffer(int name, int size, int bindIndex);

    // Sorts every list by name and rebuilds the name index.
    void MakeReady();
    bool IsReady() const { return m_Status == kStatusReady; }
    Status GetStatus() const { return m_Status; }
    // Taken anew from one count for all parameter sets whenever the lists are made ready: the
    // layout of the prepared block stands while the stamp does, and no two layouts share one.
    uint64_t GetLayoutStamp() const { return m_LayoutStamp; }

    // The plain value parameters in name order (made ready first when parameters were added).
    const ValueParameterArray& GetValueParams() const;
    const std::vector<TextureParameter>& GetTextureParams() const { return m_TextureParams; }
    const std::vector<BufferParameter>& GetBufferParams() const { return m_BufferParams; }
    const std::vector<ConstantBuffer>& GetConstantBuffers() const { return m_ConstantBuffers; }
    std::vector<ConstantBuffer>& GetConstantBuffers() { return m_ConstantBuffers; }
    const BuiltinShaderParamIndices& GetBuiltinParams() const { return m_BuiltinParams; }
    BuiltinShaderParamIndices& GetBuiltinParams() { return m_BuiltinParams; }
    // The bytes PrepareValues writes.
    int GetValuesSize() const { return m_ValuesSize; }

    // The first parameter of that name (in the plain list or a constant buffer, whose position goes
    // to *cbIndex, -1 for the plain list); null when none. Expects the parameters ready.
    const ValueParameter* FindParam(Fennic::FastPropertyName name, int* cbIndex = nullptr) const;
    // The first texture with that name and dimension; null when none.
    const TextureParameter* FindTextureParam(Fennic::FastPropertyName name, TextureDimension dim) const;

    // Writes the values the sheet (then the global sheet, the built-ins, the defaults) gives every
    // parameter into out, which holds GetValuesSize() bytes; returns the end of what was written.
    // With a patch list, values that can change are recorded, at offsets from blockStart, and a
    // texture property found nowhere sets *missingTexture. Allocates nothing without a patch list.
    uint8_t* PrepareValues(const Fennic::PropertySheet* sheet, uint8_t* out, const uint8_t* blockStart = nullptr,
                           class GfxPatchInfo* patchInfo = nullptr, bool* missingTexture = nullptr) const;

    // What the values of a prepared block were read from besides the given sheet.
    enum
    {
        kReadsBuiltins = 1, // the device's built-in values (or a buffer parameter): no stamp covers them
        kReadsGlobals = 2,  // the global sheet, or a default that stands until the global sheet has the name
    };
    // PrepareValues without a patch list; `reads` is set to the kReads flags of the block.
    uint8_t* PrepareValuesTellingReads(const Fennic::PropertySheet* sheet, uint8_t* out, int& reads) const;

private:
    uint8_t* PrepareValues(const Fennic::PropertySheet* sheet, uint8_t* out, const uint8_t* blockStart,
                           class GfxPatchInfo* patchInfo, bool* missingTexture, int* reads) const;
    void MakeReadyIfDirty() const;
    void AddValueParam(const ValueParameter& param, int cbIndex, int bytes, PropertyNamesSet* outNames);
    void CountName(Fennic::FastPropertyName name, int bytes, PropertyNamesSet* outNames);

    // Mutable: lookups make the parameters ready on first use.
    mutable ValueParameterArray m_ValueParams;
    mutable std::vector<NameToValueIndex> m_NamedParams;
    std::vector<TextureParameter> m_TextureParams;
    std::vector<BufferParameter> m_BufferParams;
    mutable std::vector<ConstantBuffer> m_ConstantBuffers;
    BuiltinShaderParamIndices m_BuiltinParams;
    int m_ValuesSize = 0;
    mutable Status m_Status = kStatusEmpty;
    mutable uint64_t m_LayoutStamp = NextLayoutStamp();

    static uint64_t NextLayoutStamp();
};

// One value of a prepared block that follows a property: where it comes from (null when it must be
// looked up again, because a default was used) and its byte offset in the block.
struct GfxPatch
{
    int name = -1;
    const void* source = nullptr;
    uint32_t offset = 0;
};

// A texture stage of a prepared block that may change: its texture (flag 1) or its matrix (flag 2).
struct GfxTexEnvPatch
{
    enum
    {
        kPatchTexture = 1,
        kPatchMatrix = 2,
    };
    int nameIndex = -1;
    int matrixName = -1;
    Fennic::TexEnv* texEnv = nullptr;
    TextureDimension dim = kTexDimNone;
    uint32_t offset = 0;
    uint32_t patchFlags = 0;
};

class GfxPatchInfo
{
public:
    enum PatchType
    {
        kPatchFloat = 0,
        kPatchVector,
        kPatchValueBlock,
        kPatchBuffer,
        kPatchTypeCount
    };

    // Empties every list, keeping their room.
    void Reset();

    // Writes the value to out; a property value from a changeable place adds a patch at out's
    // offset from blockStart. A vector without a property name goes component by component.
    void AddPatchableFloat(const Fennic::FloatVal& value, float& out, const void* blockStart,
                           const Fennic::PropertySheet* sheet);
    void AddPatchableVector(const Fennic::VectorVal& value, Vector4f& out, const void* blockStart,
                            const Fennic::PropertySheet* sheet);
    // Fills out for the texture (and the matrix property, when named); false when the texture is
    // found nowhere (no patch then).
    bool AddPatchableTexEnv(Fennic::FastPropertyName textureName, Fennic::FastPropertyName matrixName,
                            TextureDimension dim, Fennic::TexEnvData* out, const void* blockStart,
                            const Fennic::PropertySheet* sheet);
    // The same for a record prepared apart and copied to `offset` afterwards (a prepared block is
    // only byte aligned after a matrix's count).
    bool AddPatchableTexEnvAt(Fennic::FastPropertyName textureName, Fennic::FastPropertyName matrixName,
                              TextureDimension dim, Fennic::TexEnvData& out, uint32_t offset,
                              const Fennic::PropertySheet* sheet);

    void AddPatch(PatchType type, const GfxPatch& patch) { m_Patches[type].push_back(patch); }
    const std::vector<GfxPatch>& GetPatches(PatchType type) const { return m_Patches[type]; }
    const std::vector<GfxTexEnvPatch>& GetTexEnvPatches() const { return m_TexEnvPatches; }
    size_t GetPatchCount(PatchType type) const { return m_Patches[type].size(); }

private:
    std::vector<GfxPatch> m_Patches[kPatchTypeCount];
    std::vector<GfxTexEnvPatch> m_TexEnvPatches;
};
