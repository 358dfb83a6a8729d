/*
 * Collects the inputs of a GPU program in lists and, for a draw, looks each one up through a
 * property sheet and writes the values back to back into a flat block. The add methods also sum
 * the bytes such a block needs, so the sizes they count and the sizes the writers advance by have
 * to agree. Adding value or texture parameters marks the set dirty, and the next prepare sorts the
 * value lists before it writes, since their order is the block's layout. When a patch list is
 * passed along, the same lookups also record which bytes may have to be refreshed later.
 */
#include "Runtime/GfxDevice/GpuProgramParameters.h"

#include <algorithm> // sort, lower_bound, max
#include <atomic>
#include <cstring> // memcpy

#include "External/fennic/Library/SLParserData.h" // FloatVal, VectorVal
#include "External/fennic/Library/properties.h"
#include "External/fennic/Library/texenv.h"

// PrepareValues copies sizeof(TexEnvData) bytes but advances by kTextureValueSize. If the two
// differed, records would overlap or leave gaps, and m_ValuesSize would no longer match what is
// written.
static_assert(sizeof(Fennic::TexEnvData) == GpuProgramParameters::kTextureValueSize,
              "a prepared texture is one TexEnvData");

using Fennic::FastPropertyName;
namespace shaderprops = Fennic::shaderprops;

namespace
{
// Values from the global sheet, the device's built-ins or a default can change after a block was
// prepared; values of the drawn sheet and unset names cannot.
bool IsChangeable(shaderprops::PropertyLocation where)
{
    return where == shaderprops::kGlobalProperty || where == shaderprops::kBuiltinProperty ||
           where == shaderprops::kNotFound;
}

// Ordinary property names sit below the built-in tags; -1 (unset) counts as ordinary.
bool IsOrdinaryName(FastPropertyName name)
{
    return !name.IsBuiltin();
}

// Both pointers must lie in the same block, with `at` not before its start. The callers with an
// optional patch list evaluate this only when they have one, so a null blockStart is fine without
// it.
uint32_t OffsetFrom(const void* blockStart, const void* at)
{
    return static_cast<uint32_t>(static_cast<const uint8_t*>(at) - static_cast<const uint8_t*>(blockStart));
}

// The stable sort keeps parameters of equal name in the order they were added, so the layout and
// the first match of a lookup do not vary from run to run.
template <class Param> void SortByName(std::vector<Param>& params)
{
    std::stable_sort(params.begin(), params.end(), [](const Param& a, const Param& b) { return a.name < b.name; });
}
} // namespace

// The binary search needs the names sorted, and inserting at the found place keeps them so. With
// names {3, 7}, Add(5, 16) gives {3, 5, 7} and 16 more bytes. A later Add(5, 68) returns false and
// changes nothing, so the size given first is the one that counts.
bool PropertyNamesSet::Add(int name, int bytes)
{
    const auto at = std::lower_bound(names.begin(), names.end(), name);
    if (at != names.end() && *at == name)
        return false;
    names.insert(at, name);
    valueSize += bytes;
    return true;
}

// A null set means that the caller wants no count. Built-in names are left out of it even when
// they are ordinary value parameters of the block.
void GpuProgramParameters::CountName(FastPropertyName name, int bytes, PropertyNamesSet* outNames)
{
    if (outNames != nullptr && IsOrdinaryName(name))
        outNames->Add(name.index, bytes);
}

// `bytes` must be what PrepareValueList writes for this parameter, because m_ValuesSize is how
// callers size the block. A cbIndex that is not negative must be the position of a buffer already
// added.
void GpuProgramParameters::AddValueParam(const ValueParameter& param, int cbIndex, int bytes,
                                         PropertyNamesSet* outNames)
{
    if (cbIndex < 0)
        m_ValueParams.push_back(param);
    else
        m_ConstantBuffers[cbIndex].valueParams.push_back(param);
    m_ValuesSize += bytes;
    m_Status = kStatusDirty;
    FastPropertyName name;
    name.index = param.name;
    CountName(name, bytes, outNames);
}

void GpuProgramParameters::AddVectorParam(int gpuIndex, ShaderParamType type, int dimension, const char* name,
                                          int cbIndex, PropertyNamesSet* outNames)
{
    const int cbID = cbIndex < 0 ? -1 : m_ConstantBuffers[cbIndex].name;
    // A uniform that the built-in indices accept is finished here: it gets no place in the block,
    // adds no bytes and is not counted among the names.
    if (m_BuiltinParams.CheckVectorParam(name, gpuIndex, dimension, cbID))
        return;
    ValueParameter param;
    param.name = FastPropertyName(name).index;
    param.index = gpuIndex;
    param.type = type;
    param.rows = 1;
    param.cols = static_cast<uint8_t>(dimension);
    AddValueParam(param, cbIndex, kVectorValueSize, outNames);
}

// A parameter with more than one row is written as a float count and its floats. The 68 bytes
// counted here are 4 for the count and 64 for 16 floats, which also holds for a smaller matrix
// such as 3x3, since at least 16 floats are requested.
void GpuProgramParameters::AddMatrixParam(int gpuIndex, ShaderParamType type, const char* name, int rows, int cols,
                                          int cbIndex, PropertyNamesSet* outNames)
{
    const int cbID = cbIndex < 0 ? -1 : m_ConstantBuffers[cbIndex].name;
    if (m_BuiltinParams.CheckMatrixParam(name, gpuIndex, rows, cols, cbID))
        return;
    ValueParameter param;
    param.name = FastPropertyName(name).index;
    param.index = gpuIndex;
    param.type = type;
    param.rows = static_cast<uint8_t>(rows);
    param.cols = static_cast<uint8_t>(cols);
    AddValueParam(param, cbIndex, kMatrixValueSize, outNames);
}

// Textures stay in the order they were added, as MakeReady does not sort them, and their records
// follow that order in the block. One name may appear several times with different dimensions,
// which FindTextureParam tells apart.
void GpuProgramParameters::AddTextureParam(int gpuIndex, int samplerIndex, const char* name, TextureDimension dim,
                                           PropertyNamesSet* outNames)
{
    const FastPropertyName property(name);
    TextureParameter param;
    param.name = property.index;
    param.index = gpuIndex;
    param.samplerIndex = samplerIndex;
    param.dim = dim;
    m_TextureParams.push_back(param);
    m_ValuesSize += kTextureValueSize;
    m_Status = kStatusDirty;
    CountName(property, kTextureValueSize, outNames);
}

void GpuProgramParameters::AddBufferParam(int gpuIndex, const char* name, PropertyNamesSet* outNames)
{
    const FastPropertyName property(name);
    BufferParameter param;
    param.name = property.index;
    param.index = gpuIndex;
    m_BufferParams.push_back(param);
    m_ValuesSize += kBufferValueSize;
    CountName(property, kBufferValueSize, outNames);
}

// The new buffer's position, the cbIndex for its values, is the number of buffers before the call.
// The returned reference holds only until the next buffer is added, because the vector may then
// move its elements. The block size does not grow here but as the values are added.
GpuProgramParameters::ConstantBuffer& GpuProgramParameters::AddConstantBuffer(int name, int size, int bindIndex)
{
    ConstantBuffer buffer;
    buffer.name = name;
    buffer.size = size;
    buffer.bindIndex = bindIndex;
    m_ConstantBuffers.push_back(buffer);
    return m_ConstantBuffers.back();
}

// A set that is not dirty keeps its index and still takes a new stamp, so calling this again
// without need makes layouts remembered by stamp look outdated.
void GpuProgramParameters::MakeReady()
{
    if (m_Status == kStatusDirty)
    {
        m_NamedParams.clear();
        // Each list is sorted before its positions are written to the index, or the entries would
        // point at the wrong parameters. Plain names {9, 4} become {4, 9} with entries (4, -1, 0)
        // and (9, -1, 1), and a first constant buffer holding 4 adds (4, 0, 0).
        SortByName(m_ValueParams);
        for (size_t i = 0; i < m_ValueParams.size(); ++i)
            m_NamedParams.push_back({m_ValueParams[i].name, -1, static_cast<uint16_t>(i)});
        for (size_t cb = 0; cb < m_ConstantBuffers.size(); ++cb)
        {
            ValueParameterArray& params = m_ConstantBuffers[cb].valueParams;
            SortByName(params);
            for (size_t i = 0; i < params.size(); ++i)
                m_NamedParams.push_back({params[i].name, static_cast<int16_t>(cb), static_cast<uint16_t>(i)});
        }
    }
    // Plain entries were pushed first and the sort is stable, so for a name found in both places
    // the plain parameter comes before the one in a constant buffer.
    SortByName(m_NamedParams);
    m_Status = kStatusReady;
    m_LayoutStamp = NextLayoutStamp();
}

// One counter serves all sets, and the first stamp is 1, so 0 is not handed out. Relaxed order is
// enough because the stamps only have to differ; no other data is published through them.
uint64_t GpuProgramParameters::NextLayoutStamp()
{
    static std::atomic<uint64_t> stamps{0};
    return stamps.fetch_add(1, std::memory_order_relaxed) + 1;
}

// The first const read after an add changes the lists, so a set read by several threads has to be
// made ready before they share it.
void GpuProgramParameters::MakeReadyIfDirty() const
{
    // Readiness only orders the lists; the parameters themselves stay what they are.
    if (m_Status == kStatusDirty)
        const_cast<GpuProgramParameters*>(this)->MakeReady();
}

const GpuProgramParameters::ValueParameterArray& GpuProgramParameters::GetValueParams() const
{
    MakeReadyIfDirty();
    return m_ValueParams;
}

// Scans the index from the front and returns the first entry of that name. It does not make the
// set ready itself, so parameters added since the last MakeReady are not found reliably. Without a
// match *cbIndex is left as it was.
const GpuProgramParameters::ValueParameter* GpuProgramParameters::FindParam(FastPropertyName name, int* cbIndex) const
{
    for (const NameToValueIndex& entry : m_NamedParams)
    {
        if (entry.name != name.index)
            continue;
        if (cbIndex != nullptr)
            *cbIndex = entry.cbIndex;
        const ValueParameterArray& params =
            entry.cbIndex < 0 ? m_ValueParams : m_ConstantBuffers[entry.cbIndex].valueParams;
        return &params[entry.index];
    }
    return nullptr;
}

const GpuProgramParameters::TextureParameter* GpuProgramParameters::FindTextureParam(FastPropertyName name,
                                                                                     TextureDimension dim) const
{
    for (const TextureParameter& param : m_TextureParams)
        if (param.name == name.index && param.dim == dim)
            return &param;
    return nullptr;
}

namespace
{
// What a lookup's outcome makes a prepared value depend on besides the sheet: a value of the sheet
// itself wins over the global sheet's; a default stands only until the global sheet has the name.
int ReadFrom(shaderprops::PropertyLocation where)
{
    switch (where)
    {
        case shaderprops::kLocalProperty: return 0;
        case shaderprops::kBuiltinProperty: return GpuProgramParameters::kReadsBuiltins;
        default: return GpuProgramParameters::kReadsGlobals;
    }
}

// Writes the value parameters of one list; see PrepareValues.
uint8_t* PrepareValueList(const GpuProgramParameters::ValueParameterArray& params, const Fennic::PropertySheet* sheet,
                          uint8_t* out, const uint8_t* blockStart, GfxPatchInfo* patchInfo, int* reads)
{
    for (const GpuProgramParameters::ValueParameter& param : params)
    {
        FastPropertyName name;
        name.index = param.name;
        shaderprops::PropertyLocation where = shaderprops::kLocalProperty;
        // A single row that is no array takes a fixed 16 bytes without a count; everything else is
        // written as a count followed by that many floats.
        if (param.rows == 1 && param.arraySize < 2)
        {
            const bool single = param.cols == 1;
            const float* source;
            if (single)
            {
                source = shaderprops::GetFloat(sheet, name, where);
                // A lone float is padded with zeros to fill the same 16 bytes as a vector: 0.5 is
                // written as {0.5, 0, 0, 0}. Vectors copy all four components whatever their
                // dimension.
                const float value[4] = {*source, 0.0F, 0.0F, 0.0F};
                std::memcpy(out, value, sizeof(value));
            }
            else
            {
                source = &shaderprops::GetVector(sheet, name, where)->x;
                std::memcpy(out, source, 4 * sizeof(float));
            }
            if (reads != nullptr)
                *reads |= ReadFrom(where);
            // The offset is taken before `out` moves on, so it names the start of this value. A
            // value found nowhere gets a null source, which makes a refresh look the name up again
            // instead of reading the default.
            if (patchInfo != nullptr && IsChangeable(where))
                patchInfo->AddPatch(
                    single ? GfxPatchInfo::kPatchFloat : GfxPatchInfo::kPatchVector,
                    {param.name, where == shaderprops::kNotFound ? nullptr : source, OffsetFrom(blockStart, out)});
            out += GpuProgramParameters::kVectorValueSize;
            continue;
        }
        // At least 16 floats are requested: a 3x3 matrix asks for 16 rather than 9, and an array
        // of three 4x4 matrices for 48.
        const int wanted = std::max(param.rows * param.cols * param.arraySize, 16);
        int count = 0;
        const float* values = shaderprops::GetValueProp(sheet, name, wanted, &count, where);
        std::memcpy(out, &count, sizeof(count));
        out += sizeof(count);
        std::memcpy(out, values, size_t(count) * sizeof(float));
        if (reads != nullptr)
            *reads |= ReadFrom(where);
        // `out` is already past the count, so the patch covers the floats alone. For a record that
        // starts at offset 32 the count is at 32, the patch points to 36, and with 16 floats the
        // next value starts at 100.
        if (patchInfo != nullptr && IsChangeable(where))
            patchInfo->AddPatch(
                GfxPatchInfo::kPatchValueBlock,
                {param.name, where == shaderprops::kNotFound ? nullptr : values, OffsetFrom(blockStart, out)});
        out += size_t(count) * sizeof(float);
    }
    return out;
}
} // namespace

uint8_t* GpuProgramParameters::PrepareValues(const Fennic::PropertySheet* sheet, uint8_t* out,
                                             const uint8_t* blockStart, GfxPatchInfo* patchInfo,
                                             bool* missingTexture) const
{
    return PrepareValues(sheet, out, blockStart, patchInfo, missingTexture, nullptr);
}

uint8_t* GpuProgramParameters::PrepareValuesTellingReads(const Fennic::PropertySheet* sheet, uint8_t* out,
                                                         int& reads) const
{
    // The buffer loop in PrepareValues reports no reads, so the flag for buffer parameters is set
    // up front. The lists then add their own flags to it.
    reads = m_BufferParams.empty() ? 0 : kReadsBuiltins;
    return PrepareValues(sheet, out, nullptr, nullptr, nullptr, &reads);
}

uint8_t* GpuProgramParameters::PrepareValues(const Fennic::PropertySheet* sheet, uint8_t* out,
                                             const uint8_t* blockStart, GfxPatchInfo* patchInfo, bool* missingTexture,
                                             int* reads) const
{
    // The lists must be in their final order before the first byte is written, since the order of
    // the values is the only thing that tells a reader of the block which value is which.
    MakeReadyIfDirty();
    out = PrepareValueList(m_ValueParams, sheet, out, blockStart, patchInfo, reads);
    for (const ConstantBuffer& buffer : m_ConstantBuffers)
        out = PrepareValueList(buffer.valueParams, sheet, out, blockStart, patchInfo, reads);

    for (const TextureParameter& param : m_TextureParams)
    {
        FastPropertyName name;
        name.index = param.name;
        // The block is only byte aligned: prepare the record apart and copy it in.
        Fennic::TexEnvData data;
        if (patchInfo != nullptr)
        {
            // The record is filled even when the texture is missing. *missingTexture is only ever
            // set to true, so the caller clears it beforehand and can gather the result of several
            // calls in one flag.
            if (!patchInfo->AddPatchableTexEnvAt(name, FastPropertyName(), param.dim, data, OffsetFrom(blockStart, out),
                                                 sheet) &&
                missingTexture != nullptr)
                *missingTexture = true;
        }
        else
        {
            shaderprops::PropertyLocation where;
            Fennic::TexEnv* env = shaderprops::GetTexEnv(sheet, name, param.dim, where);
            env->PrepareData(param.name, FastPropertyName(), sheet, data);
            if (reads != nullptr)
            {
                *reads |= ReadFrom(where);
                // The stage's matrix is looked up in the sheet, then the global sheet, then the
                // built-in values.
                if (env->GetMatrixName().IsValid())
                    *reads |= env->GetMatrixName().IsBuiltin() ? kReadsBuiltins : kReadsGlobals;
            }
        }
        std::memcpy(out, &data, sizeof(data));
        out += kTextureValueSize;
    }

    for (const BufferParameter& param : m_BufferParams)
    {
        FastPropertyName name;
        name.index = param.name;
        shaderprops::PropertyLocation where;
        const ComputeBufferID* buffer = shaderprops::GetComputeBuffer(sheet, name, where);
        // The value is widened to 64 bits so that it fills kBufferValueSize, while the patch below
        // keeps the address of the ComputeBufferID it came from.
        const uint64_t value = *buffer;
        std::memcpy(out, &value, sizeof(value));
        if (patchInfo != nullptr && IsChangeable(where))
            patchInfo->AddPatch(
                GfxPatchInfo::kPatchBuffer,
                {param.name, where == shaderprops::kNotFound ? nullptr : buffer, OffsetFrom(blockStart, out)});
        out += kBufferValueSize;
    }
    return out;
}

// Offsets are relative to one block, so patches left from an earlier block would point into the
// wrong places of the next one.
void GfxPatchInfo::Reset()
{
    for (std::vector<GfxPatch>& patches : m_Patches)
        patches.clear();
    m_TexEnvPatches.clear();
}

void GfxPatchInfo::AddPatchableFloat(const Fennic::FloatVal& value, float& out, const void* blockStart,
                                     const Fennic::PropertySheet* sheet)
{
    // A value without a property name is a constant and needs no patch. Otherwise `out` must lie
    // inside the block that begins at blockStart, as its address gives the patch offset.
    if (!value.name.IsValid())
    {
        out = value.val;
        return;
    }
    shaderprops::PropertyLocation where;
    const float* source = shaderprops::GetFloat(sheet, value.name, where);
    out = *source;
    if (IsChangeable(where))
        AddPatch(kPatchFloat,
                 {value.name.index, where == shaderprops::kNotFound ? nullptr : source, OffsetFrom(blockStart, &out)});
}

void GfxPatchInfo::AddPatchableVector(const Fennic::VectorVal& value, Vector4f& out, const void* blockStart,
                                      const Fennic::PropertySheet* sheet)
{
    // Each component may name its own property, so one vector can add up to four float patches.
    // For a vector at offset 32 where only y names a global property, a single float patch at 36
    // results.
    if (!value.name.IsValid())
    {
        AddPatchableFloat(value.val[0], out.x, blockStart, sheet);
        AddPatchableFloat(value.val[1], out.y, blockStart, sheet);
        AddPatchableFloat(value.val[2], out.z, blockStart, sheet);
        AddPatchableFloat(value.val[3], out.w, blockStart, sheet);
        return;
    }
    shaderprops::PropertyLocation where;
    const Vector4f* source = shaderprops::GetVector(sheet, value.name, where);
    out = *source;
    if (IsChangeable(where))
        AddPatch(kPatchVector,
                 {value.name.index, where == shaderprops::kNotFound ? nullptr : source, OffsetFrom(blockStart, &out)});
}

bool GfxPatchInfo::AddPatchableTexEnv(FastPropertyName textureName, FastPropertyName matrixName, TextureDimension dim,
                                      Fennic::TexEnvData* out, const void* blockStart,
                                      const Fennic::PropertySheet* sheet)
{
    return AddPatchableTexEnvAt(textureName, matrixName, dim, *out, OffsetFrom(blockStart, out), sheet);
}

bool GfxPatchInfo::AddPatchableTexEnvAt(FastPropertyName textureName, FastPropertyName matrixName, TextureDimension dim,
                                        Fennic::TexEnvData& out, uint32_t offset, const Fennic::PropertySheet* sheet)
{
    shaderprops::PropertyLocation where;
    Fennic::TexEnv* env = shaderprops::GetTexEnv(sheet, textureName, dim, where);
    env->PrepareData(textureName.index, matrixName, sheet, out);
    // Unlike a float or a vector, a texture found nowhere leaves no patch to look it up again.
    // `out` is filled by then, and the false result is what tells the caller.
    if (where == shaderprops::kNotFound)
        return false;
    uint32_t flags = 0;
    if (where == shaderprops::kGlobalProperty || where == shaderprops::kBuiltinProperty)
        flags |= GfxTexEnvPatch::kPatchTexture;
    // A matrix name passed in wins over the one the texture stage carries itself.
    const FastPropertyName stageMatrix = matrixName.IsValid() ? matrixName : env->GetMatrixName();
    if (stageMatrix.IsValid())
    {
        int count = 0;
        shaderprops::PropertyLocation matrixWhere;
        // Only the place where the matrix was found matters here; the returned values and the
        // count are not used. A matrix found nowhere also counts as changeable. A texture from the
        // drawn sheet with a global matrix gives flags 2, and with both global it is 3.
        shaderprops::GetValueProp(sheet, stageMatrix, 16, &count, matrixWhere);
        if (IsChangeable(matrixWhere))
            flags |= GfxTexEnvPatch::kPatchMatrix;
    }
    if (flags == 0)
        return true;
    GfxTexEnvPatch patch;
    patch.nameIndex = textureName.index;
    // Stores the name as it was passed, not the one chosen above, so an unset name still shows
    // that the stage's own matrix was used.
    patch.matrixName = matrixName.index;
    patch.texEnv = env;
    patch.dim = dim;
    patch.offset = offset;
    patch.patchFlags = flags;
    m_TexEnvPatches.push_back(patch);
    return true;
}
