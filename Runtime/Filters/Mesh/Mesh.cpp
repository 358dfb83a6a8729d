/*
 * Holds a mesh's vertex channels, 16-bit indices, sub-meshes, skin and bounds, and keeps a device
 * buffer in step with them. The vertex and index setters wait for the render thread, change the
 * processor copy and report the change through SetChannelsDirty, which drops dependent data and
 * tells the users. Uploading is deferred: GetSharedVBO compares the dirty flags and the requested
 * channels, and CreateSharedVBO sends either one vertex range or whole buffers. Sub-meshes lie one
 * after the other in the index buffer, so resizing one moves those behind it. UploadMeshData can
 * free the processor copy after the upload.
 */
#include "Runtime/Filters/Mesh/Mesh.h"

#include <algorithm> // std::min, std::max
#include <array>
#include <cmath>       // std::sqrt
#include <cstring>     // memcpy, memset
#include <emmintrin.h> // SSE2
#include <xmmintrin.h>
#include <limits>

#include "Runtime/Allocator/MemoryMacros.h"
#include "Runtime/BaseClasses/IsPlaying.h"
#include "Runtime/BaseClasses/MessageIdentifier.h"
#include "Runtime/Filters/Mesh/TriangleStrips.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Math/Matrix3x3.h"
#include "Runtime/Shaders/VBO.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/UniqueIDGenerator.h"
#include "Runtime/Utilities/Word.h" // Format

IMPLEMENT_CLASS(Mesh)

namespace
{
// One bit a channel. Sets of channels travel in this form through ResizeVertices, SetChannelsDirty
// and the buffer upload, and m_CurrentChannels uses the same bits.
constexpr uint32_t kPositionBit = 1u << kShaderChannelVertex;
constexpr uint32_t kNormalBit = 1u << kShaderChannelNormal;
constexpr uint32_t kColorBit = 1u << kShaderChannelColor;
constexpr uint32_t kUV0Bit = 1u << kShaderChannelTexCoord0;
constexpr uint32_t kUV1Bit = 1u << kShaderChannelTexCoord1;
constexpr uint32_t kTangentBit = 1u << kShaderChannelTangent;

// Normals and tangents shorter than this after a transform are set to zero instead of being
// blown up by normalisation.
constexpr float kMinTransformedNormalLength = 0.00001F;

// Per-vertex temporaries up to this size (with 15 bytes of alignment slack) live on the stack.
constexpr size_t kMaxStackTempBytes = 1999;

// Made by the first GetIDGenerator call. AwakeFromLoad draws an id from it for a mesh whose id is
// still 0, and MainThreadCleanup hands the id back.
UniqueIDGenerator* gMeshIDGenerator = nullptr;

AABB BoundsOf(const MinMaxAABB& box)
{
    return AABB(box.GetCenter(), box.GetExtent());
}

// The box of a mesh or sub-mesh that has no positions or no indices. It stands in for the
// inverted, infinite box that PositionExtremes holds before it has seen a position.
const AABB kZeroBounds(Vector3f(0, 0, 0), Vector3f(0, 0, 0));

// Refusals are errors carrying the mesh's instance id.
void ReportError(const Mesh& mesh, const std::string& message)
{
    DebugStringToFile(message, 0, "", __LINE__, kError, mesh.GetInstanceID());
}

// A temporary array of count elements: on the stack when small, else from the temporary
// allocator.
template <class T> class TempArray
{
public:
    // The memory is raw: no element constructor or destructor runs, so T must be a plain type and
    // the user has to write an element before reading it. For a 12-byte vector, 165 elements need
    // 1980 + 15 = 1995 bytes and stay on the stack; 166 need 2007 and are allocated.
    explicit TempArray(size_t count)
    {
        const size_t bytes = count * sizeof(T);
        if (bytes + 15 <= kMaxStackTempBytes)
            m_Data = reinterpret_cast<T*>(m_Stack.data());
        else
            m_Data = m_Heap = static_cast<T*>(KESTO_MALLOC(kMemTempAlloc, bytes));
    }
    ~TempArray()
    {
        if (m_Heap != nullptr)
            KESTO_FREE(kMemTempAlloc, m_Heap);
    }
    // A copy would point into the other object's stack array, or free the same allocation a second
    // time.
    TempArray(const TempArray&) = delete;
    TempArray& operator=(const TempArray&) = delete;
    T& operator[](size_t i) { return m_Data[i]; }

private:
    alignas(16) std::array<uint8_t, kMaxStackTempBytes> m_Stack;
    T* m_Data = nullptr;
    T* m_Heap = nullptr;
};

// Which bytes of the index buffer a sub-mesh covers, kept inside the buffer.
struct IndexRange
{
    // Both fields keep these values for a sub-mesh that starts at or past the end of the buffer,
    // so callers test count before they read through begin.
    const uint16_t* begin = nullptr;
    uint32_t count = 0;
};
// Cuts the sub-mesh's index count down to what the buffer really holds. With 20 bytes in the
// buffer, a sub-mesh of 6 indices from byte 12 yields min(6, (20 - 12) / 2) = 4. The pointer goes
// into the buffer and is good only until the buffer is changed.
IndexRange RangeOf(const std::vector<uint8_t>& buffer, const SubMesh& subMesh)
{
    IndexRange range;
    if (subMesh.firstByte >= buffer.size())
        return range;
    const size_t available = (buffer.size() - subMesh.firstByte) / 2;
    range.begin = reinterpret_cast<const uint16_t*>(buffer.data() + subMesh.firstByte);
    range.count = static_cast<uint32_t>(std::min<size_t>(subMesh.indexCount, available));
    return range;
}

// The smallest and largest of count (at least one) indices.
template <class T> void IndexExtremes(const T* indices, uint32_t count, uint32_t& lowest, uint32_t& highest);

// Minimum and maximum of eight 16-bit lanes: biased by 32,768, unsigned order becomes the signed
// order SSE2 compares in.
uint16_t LowestLane16(__m128i biased)
{
    // Each step folds the candidates in half: the two 64-bit halves leave four, the 32-bit
    // neighbours two, the 16-bit neighbours one, which ends in lane 0. The exclusive or takes the
    // bias off again, and the cast drops the bits of lane 1 that came along in the 32-bit read.
    biased = _mm_min_epi16(biased, _mm_shuffle_epi32(biased, _MM_SHUFFLE(1, 0, 3, 2)));
    biased = _mm_min_epi16(biased, _mm_shuffle_epi32(biased, _MM_SHUFFLE(2, 3, 0, 1)));
    biased = _mm_min_epi16(biased, _mm_shufflelo_epi16(biased, _MM_SHUFFLE(2, 3, 0, 1)));
    return static_cast<uint16_t>(_mm_cvtsi128_si32(biased) ^ 0x8000);
}
uint16_t HighestLane16(__m128i biased)
{
    // The same three folds as in LowestLane16, with the maximum; the input must carry the same
    // bias.
    biased = _mm_max_epi16(biased, _mm_shuffle_epi32(biased, _MM_SHUFFLE(1, 0, 3, 2)));
    biased = _mm_max_epi16(biased, _mm_shuffle_epi32(biased, _MM_SHUFFLE(2, 3, 0, 1)));
    biased = _mm_max_epi16(biased, _mm_shufflelo_epi16(biased, _MM_SHUFFLE(2, 3, 0, 1)));
    return static_cast<uint16_t>(_mm_cvtsi128_si32(biased) ^ 0x8000);
}

// The 16-bit form, eight indices a step.
template <> void IndexExtremes(const uint16_t* indices, uint32_t count, uint32_t& lowest, uint32_t& highest)
{
    // Flipping the top bit keeps the order under signed comparison: 5 becomes -32763 and 40000
    // becomes 7232, whereas unbiased 40000 would read as a negative number and rank below 5.
    const __m128i bias = _mm_set1_epi16(int16_t(-32768));
    // Seeding every lane with the first index means no artificial start value can leak into the
    // result. It is also why count must be at least one.
    __m128i lo = _mm_xor_si128(_mm_set1_epi16(int16_t(indices[0])), bias), hi = lo;
    uint32_t i = 0;
    for (; i + 8 <= count; i += 8)
    {
        const __m128i v = _mm_xor_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(indices + i)), bias);
        lo = _mm_min_epi16(lo, v);
        hi = _mm_max_epi16(hi, v);
    }
    uint32_t l = LowestLane16(lo), h = HighestLane16(hi);
    // Up to seven indices are left after the blocks of eight; they are compared unbiased, since
    // the lane helpers have already removed the bias.
    for (; i < count; ++i)
    {
        l = std::min<uint32_t>(l, indices[i]);
        h = std::max<uint32_t>(h, indices[i]);
    }
    lowest = l;
    highest = h;
}

// The 32-bit form: indices below 65,536 (every index a mesh can use) are packed to 16 bits and
// compared eight at a time, while their high halves are gathered; only when some high half is
// set does the exact scan over all 32 bits run.
template <> void IndexExtremes(const uint32_t* indices, uint32_t count, uint32_t& lowest, uint32_t& highest)
{
    const __m128i bias = _mm_set1_epi16(int16_t(-32768));
    const __m128i low16 = _mm_set1_epi32(0xffff);
    // Collects the bits of every index read in blocks, so that one test after the loop tells
    // whether 16 bits were enough for all of them.
    __m128i high = _mm_setzero_si128();
    __m128i lo = _mm_xor_si128(_mm_set1_epi16(int16_t(indices[0])), bias), hi = lo;
    uint32_t i = 0;
    for (; i + 8 <= count; i += 8)
    {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(indices + i));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(indices + i + 4));
        high = _mm_or_si128(high, _mm_or_si128(a, b));
        // The low halves, sign-extended so the signed pack keeps them, then biased.
        const __m128i packed =
            _mm_packs_epi32(_mm_srai_epi32(_mm_slli_epi32(a, 16), 16), _mm_srai_epi32(_mm_slli_epi32(b, 16), 16));
        const __m128i v = _mm_xor_si128(packed, bias);
        lo = _mm_min_epi16(lo, v);
        hi = _mm_max_epi16(hi, v);
    }
    uint32_t l = indices[0], h = indices[0];
    // The and-not leaves just the bits above the low 16. If none is set, the eight-lane results
    // stand and i stays at the first unread index, so the loop below handles the tail. Otherwise i
    // returns to 0 and the loop scans the full 32-bit values from the start, beginning with
    // indices[0] as both extremes.
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_andnot_si128(low16, high), _mm_setzero_si128())) == 0xffff)
    {
        l = LowestLane16(lo);
        h = HighestLane16(hi);
    }
    else
        i = 0;
    for (; i < count; ++i)
    {
        l = std::min(l, indices[i]);
        h = std::max(h, indices[i]);
    }
    lowest = l;
    highest = h;
}

// Keeps the low 16 bits of each index, eight a step: each low half is sign-extended in its
// 32-bit lane, so the signed saturating pack passes it through unchanged.
void NarrowIndices(const uint32_t* in, uint16_t* out, uint32_t count)
{
    // For example 40000 (0x9C40) becomes -25536 in its lane, and the pack stores the same 16 bits
    // 0x9C40. Packed without the two shifts it would saturate to 32767.
    const auto lowHalves = [](const uint32_t* at) {
        return _mm_srai_epi32(_mm_slli_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(at)), 16), 16);
    };
    uint32_t i = 0;
    for (; i + 8 <= count; i += 8)
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i),
                         _mm_packs_epi32(lowHalves(in + i), lowHalves(in + i + 4)));
    for (; i < count; ++i)
        out[i] = static_cast<uint16_t>(in[i]);
}

// The inverse transpose keeps a normal perpendicular to its surface under uneven scaling:
// stretching x by 2 halves the normal's x part, so (1, 1, 0) turns to (0.5, 1, 0). Since that
// changes the length, the result is normalised afterwards.
Vector3f TransformDirection(const Matrix3x3f& inverseTranspose, const Vector3f& v)
{
    const Vector3f t = inverseTranspose.MultiplyVector3(v);
    const float length = Magnitude(t);
    return length > kMinTransformedNormalLength ? t / length : Vector3f(0, 0, 0);
}
} // namespace

// ---------------------------------------------------------------------------------------------
// Construction and queries

Mesh::Mesh(MemLabelId label, ObjectCreationMode mode) : Super(label, mode)
{
    // A new mesh owns one empty sub-mesh, so SetIndices can fill sub-mesh 0 without a
    // SetSubMeshCount call first. Clear returns to the same state.
    m_SubMeshes.resize(1);
}

Mesh::~Mesh()
{
    // Covers a mesh whose cleanup has not run yet. After an earlier cleanup the id is 0 and the
    // buffer pointer null, so neither is released twice. The user list is emptied last because the
    // cleanup still walks it to send its messages.
    MainThreadCleanup();
    m_ObjectUsers.clear();
}

UniqueIDGenerator& Mesh::GetIDGenerator()
{
    if (gMeshIDGenerator == nullptr)
        gMeshIDGenerator = new UniqueIDGenerator();
    return *gMeshIDGenerator;
}

void Mesh::ResetIDGeneratorForTests()
{
    delete gMeshIDGenerator;
    gMeshIDGenerator = new UniqueIDGenerator();
}

// Gives a pointer into m_IndexBuffer, which an index edit can invalidate. Null is returned for a
// bad sub-mesh number and also for a sub-mesh that starts at the very end of the buffer, as an
// empty last one does.
const uint16_t* Mesh::GetSubMeshBuffer16(int i) const
{
    if (m_IndexBuffer.empty() || i < 0 || i >= GetSubMeshCount() || m_SubMeshes[i].firstByte >= m_IndexBuffer.size())
        return nullptr;
    return reinterpret_cast<const uint16_t*>(m_IndexBuffer.data() + m_SubMeshes[i].firstByte);
}

const uint16_t* Mesh::GetIndexBuffer16() const
{
    return m_IndexBuffer.empty() ? nullptr : reinterpret_cast<const uint16_t*>(m_IndexBuffer.data());
}

// Counts quads as two triangles each and drops incomplete primitives: 10 triangle indices give 3,
// a strip of 5 gives 3, and 9 quad indices give 4. The guards on the strips keep the unsigned
// subtraction from wrapping for very short ones.
uint32_t Mesh::GetPrimitiveCount() const
{
    uint32_t total = 0;
    for (const SubMesh& sm : m_SubMeshes)
    {
        const uint32_t n = sm.indexCount;
        switch (sm.topology)
        {
            case kPrimitiveTriangles: total += n / 3; break;
            case kPrimitiveTriangleStrip: total += n >= 2 ? n - 2 : 0; break;
            case kPrimitiveQuads: total += (n / 4) * 2; break;
            case kPrimitiveLines: total += n / 2; break;
            case kPrimitiveLineStrip: total += n >= 1 ? n - 1 : 0; break;
            case kPrimitivePoints: total += n; break;
            default: break;
        }
    }
    return total;
}

StrideIterator<const Vector3f> Mesh::GetVertexBegin() const
{
    return m_VertexData.MakeStrideIterator<const Vector3f>(kShaderChannelVertex);
}
StrideIterator<const Vector3f> Mesh::GetNormalBegin() const
{
    return m_VertexData.MakeStrideIterator<const Vector3f>(kShaderChannelNormal);
}
StrideIterator<const Vector4f> Mesh::GetTangentBegin() const
{
    return m_VertexData.MakeStrideIterator<const Vector4f>(kShaderChannelTangent);
}
// Every index other than 0 reads the second set, whereas SetUv ignores indices other than 0 and 1.
StrideIterator<const Vector2f> Mesh::GetUvBegin(int uvIndex) const
{
    return m_VertexData.MakeStrideIterator<const Vector2f>(uvIndex == 0 ? kShaderChannelTexCoord0
                                                                        : kShaderChannelTexCoord1);
}
StrideIterator<const ColorRGBA32> Mesh::GetColorBegin() const
{
    return m_VertexData.MakeStrideIterator<const ColorRGBA32>(kShaderChannelColor);
}

VertexStreamsLayout Mesh::GetStreamsLayout() const
{
    // The answer depends on the skin and the blend shapes, so it can change without any vertex
    // edit. The next ResizeVertices call then finds that the streams no longer conform and
    // converts the data, even for an unchanged count and channel set.
    if (!m_Skin.empty() || !m_Shapes.channels.empty())
        return VertexDataInfo::kVertexStreamsSkinnedHotColdSplit;
    return VertexDataInfo::kVertexStreamsDefault;
}

VertexChannelsLayout Mesh::GetChannelsLayout() const
{
    // Without half-float support the default formats are used whatever m_StreamCompression says.
    // The vertex setters test m_StreamCompression itself, so they turn down edits of such a mesh
    // on either kind of device.
    if (gGraphicsCaps.hasHalfFloatVertexAttributes)
    {
        if (m_StreamCompression == 1)
            return VertexDataInfo::kVertexChannelsCompressed;
        if (m_StreamCompression == 2)
            return VertexDataInfo::kVertexChannelsCompressedAggressive;
    }
    return VertexDataInfo::kVertexChannelsDefault;
}

uint32_t Mesh::ResizeVertices(uint32_t count, uint32_t channels)
{
    return ResizeVertices(count, channels, GetStreamsLayout(), GetChannelsLayout());
}

uint32_t Mesh::ResizeVertices(uint32_t count, uint32_t channels, const VertexStreamsLayout& streams,
                              const VertexChannelsLayout& formats)
{
    // The old channel set has to be noted before the resize, because the return value is the set
    // of channels that were added: going from position to position and colour returns the colour
    // bit. The added channels are left for the caller to fill.
    const uint32_t oldChannels = m_VertexData.m_CurrentChannels;
    // Nothing is touched, and the render thread is not waited for, when count, channels and both
    // layouts already fit. That makes the call cheap enough to use as a plain check of the layout.
    if (count != m_VertexData.m_VertexCount || channels != oldChannels ||
        !m_VertexData.ConformsToStreamsLayout(streams) || !m_VertexData.ConformsToChannelsLayout(formats))
    {
        WaitOnRenderThreadUse();
        m_VertexData.Resize(count, channels, streams, formats);
        // The skin keeps one entry a vertex. Vertices added here get weights of zero on bone 0,
        // which ComputeBoneBindPoseAABB skips.
        if (!m_Skin.empty())
            m_Skin.resize(count, BoneInfluence{{0, 0, 0, 0}, {0, 0, 0, 0}});
    }
    return m_VertexData.m_CurrentChannels & ~oldChannels;
}

// ---------------------------------------------------------------------------------------------
// Device side

void Mesh::InitVertexBufferData(uint32_t channels)
{
    // Colour is the one channel that is added on request; others stay absent. A mesh whose vertex
    // data has been freed is left alone, since there is nothing to extend.
    if (m_VertexData.m_DataPtr == nullptr || (channels & kColorBit) == 0 ||
        m_VertexData.HasChannel(kShaderChannelColor))
        return;
    // The channel must exist before its defaults are written, because InitChannelsToDefault writes
    // through iterators of the new layout.
    ResizeVertices(m_VertexData.m_VertexCount, m_VertexData.m_CurrentChannels | kColorBit);
    InitChannelsToDefault(0, m_VertexData.m_VertexCount, kColorBit);
}

void Mesh::GetVertexBufferData(VertexBufferData& data, uint32_t channels)
{
    InitVertexBufferData(channels);
    // The descriptions are copied, so the UV substitution below changes what the buffer is told
    // and not the mesh's own layout. The vertex bytes are not copied: data.buffer points at the
    // mesh's memory and must be used before the next resize.
    std::memcpy(data.channels, m_VertexData.m_Channels, sizeof(data.channels));
    std::memcpy(data.streams, m_VertexData.m_Streams, sizeof(data.streams));
    // Consumers of the second UV set read the first when the mesh has only that one.
    int lastUV = -1;
    for (int c = kShaderChannelTexCoord0; c <= kShaderChannelTexCoord1; ++c)
    {
        if (data.channels[c].dimension != 0)
            lastUV = c;
        else if (c == kShaderChannelTexCoord1 && lastUV == kShaderChannelTexCoord0)
        {
            // The second set takes over the first one's description, so both read the same bytes
            // and no data is duplicated. The stream's mask has to name the second set as well, or
            // the stream would not list a channel that refers to it.
            data.channels[c] = data.channels[lastUV];
            data.streams[data.channels[lastUV].stream].channelMask |= kUV1Bit;
        }
    }
    data.buffer = m_VertexData.m_DataPtr;
    data.bufferSize = m_VertexData.m_DataSize;
    data.vertexCount = m_VertexData.m_VertexCount;
}

void Mesh::GetIndexBufferData(IndexBufferData& data) const
{
    data.indices = m_IndexBuffer.empty() ? nullptr : m_IndexBuffer.data();
    // The count is in indices of two bytes, not in bytes.
    data.count = static_cast<int>(m_IndexBuffer.size() / 2);
    data.hasTopologies = 0;
    for (const SubMesh& sm : m_SubMeshes)
        data.hasTopologies |= 1u << sm.topology;
}

void Mesh::FillVBO(VBO& vbo, uint32_t channels, bool vertices, bool indices)
{
    // The dirty flags are left as they are, because CopyToVBO uses this for buffers other than the
    // shared one. CreateSharedVBO clears them itself after filling.
    if (vertices)
    {
        if (m_IsDynamic)
            vbo.SetVertexStreamMode(0, kStreamModeStreamed);
        VertexBufferData data;
        GetVertexBufferData(data, channels);
        vbo.UpdateVertexData(data);
    }
    if (indices)
    {
        if (m_IsDynamic)
            vbo.SetIndicesDynamic(true);
        IndexBufferData data;
        GetIndexBufferData(data);
        vbo.UpdateIndexData(data);
    }
}

bool Mesh::HasIndicesToDraw() const
{
    if (!m_IndexBuffer.empty())
        return true;
    // A non-readable mesh may have released its indices after uploading them: the buffer still
    // holds them, so the mesh keeps drawing.
    if (m_VBO == nullptr || m_IndicesDirty)
        return false;
    for (const SubMesh& sm : m_SubMeshes)
    {
        if (sm.indexCount != 0)
            return true;
    }
    return false;
}

void Mesh::DeleteSharedVBO()
{
    // A buffer belongs to the device that made it; after a device change the old device has
    // freed it with itself, so only the pointer is forgotten.
    if (m_VBO != nullptr && IsGfxDevice() && &GetGfxDevice() == m_VBODevice)
        GetGfxDevice().DeleteVBO(m_VBO);
    // Clearing the channel set together with the pointer makes the next GetSharedVBO call see its
    // channels as missing.
    m_VBO = nullptr;
    m_VBODevice = nullptr;
    m_VBOChannels = 0;
}

void Mesh::CreateSharedVBO(uint32_t channels)
{
    // A buffer made by another device cannot be refilled by the current one. It is dropped, and
    // vertices and indices are both marked so that the replacement gets everything.
    if (m_VBO != nullptr && (!IsGfxDevice() || &GetGfxDevice() != m_VBODevice))
    {
        DeleteSharedVBO();
        m_VerticesDirty = m_IndicesDirty = true;
        m_DirtyVertexEnd = kAllVertices;
    }
    if (!HasIndicesToDraw())
    {
        DeleteSharedVBO();
        return;
    }
    if (!IsGfxDevice())
        return;
    if (m_VBO == nullptr)
    {
        m_VBO = GetGfxDevice().CreateVBO();
        m_VBODevice = &GetGfxDevice();
        m_VBOChannels = 0;
        m_VerticesDirty = m_IndicesDirty = true;
        m_DirtyVertexEnd = kAllVertices;
    }
    // The set of uploaded channels only grows while a buffer lives. If one user asks for positions
    // and another for positions and UVs, the buffer ends up with both, and later requests for
    // either cause no new fill.
    const uint32_t mask = channels | m_VBOChannels;
    if (m_VerticesDirty && !m_IndicesDirty && mask == m_VBOChannels && m_DirtyVertexEnd != kAllVertices)
    {
        // Only vertices of the range changed, in the layout the buffer holds: only they go up.
        VertexBufferData data;
        GetVertexBufferData(data, mask);
        m_VBO->UpdateVertexRange(data, m_DirtyVertexBegin, m_DirtyVertexEnd - m_DirtyVertexBegin);
    }
    else
        FillVBO(*m_VBO, mask, m_VerticesDirty || mask != m_VBOChannels, m_IndicesDirty);
    // The dirty range itself need not be reset: it counts only while m_VerticesDirty is set, and
    // SetVertexRange starts a new one when the flag was clear.
    m_VerticesDirty = false;
    m_IndicesDirty = false;
    m_VBOChannels = mask;
}

VBO* Mesh::GetSharedVBO(uint32_t channels)
{
    // A request for no channels is treated as one for positions, so that a buffer is still made.
    const uint32_t required = channels != 0 ? channels : kPositionBit;
    const bool sameDevice = m_VBO != nullptr && IsGfxDevice() && &GetGfxDevice() == m_VBODevice;
    // Such a mesh may have freed its vertices after the upload, so there may be nothing to refill
    // from. The existing buffer is returned as it is, even if it lacks a requested channel.
    if (!m_IsReadable && !m_KeepVertices && sameDevice)
        return m_VBO;
    // A dynamic buffer can lose its contents without any edit of the mesh. Marking the whole range
    // makes the call below send all vertices again and not just a pending part.
    if (m_IsDynamic && sameDevice && m_VBO->IsVertexBufferLost())
    {
        m_VerticesDirty = true;
        m_DirtyVertexEnd = kAllVertices;
    }
    if (!sameDevice || (required & ~m_VBOChannels) != 0 || m_VerticesDirty || m_IndicesDirty)
        CreateSharedVBO(required);
    return m_VBO;
}

bool Mesh::CopyToVBO(uint32_t channels, VBO& vbo)
{
    // Fills a buffer the caller owns with all vertices and indices, whatever the dirty flags say.
    // Without processor-side indices nothing is written and false is returned, which includes a
    // mesh that freed them after its upload.
    if (m_IndexBuffer.empty())
        return false;
    FillVBO(vbo, channels, true, true);
    return true;
}

void Mesh::SwizzleVertexColorsIfNeeded()
{
    // No back end asks for swapped colour bytes, so the channel keeps r, g, b, a; only the flag
    // follows the device.
    m_ColorsSwizzled = gGraphicsCaps.needsVertexColorSwizzle;
}

void Mesh::UploadMeshData(bool markNoLongerReadable)
{
    if (markNoLongerReadable)
        m_IsReadable = false;
    // The count and channels are unchanged, so the resize below serves to bring the data into the
    // stream and format layout that the skin, blend shapes and compression now ask for. It has to
    // happen before the upload, which sends the layout it finds.
    ClearDerivedSkinData();
    ResizeVertices(m_VertexData.m_VertexCount, m_VertexData.m_CurrentChannels);
    SwizzleVertexColorsIfNeeded();
    // Skinned meshes are uploaded by their skinned renderers and keep their processor copy.
    if (!m_Skin.empty())
        return;
    if (m_IsReadable)
    {
        CreateSharedVBO(m_VertexData.m_CurrentChannels);
        return;
    }
    // The colour channel joins the upload before the data goes, since it cannot be added later.
    CreateSharedVBO(m_VertexData.m_CurrentChannels | (m_KeepVertices ? 0u : kColorBit));
    // The processor copy goes only if a buffer exists and reports that it does not work from that
    // copy; otherwise the buffer would be left pointing at freed memory. With no device there is
    // no buffer, and the data stays.
    if (!m_KeepVertices && m_VBO != nullptr && !m_VBO->IsUsingSourceVertices())
    {
        m_VertexData.Deallocate();
        m_VBO->UnloadSourceVertices();
    }
    // Swapping with an empty vector gives the memory back, which clear() would not do.
    // HasIndicesToDraw then relies on the index counts that remain in the sub-meshes.
    if (!m_KeepIndices && m_VBO != nullptr && !m_VBO->IsUsingSourceIndices())
        std::vector<uint8_t>().swap(m_IndexBuffer);
}

// ---------------------------------------------------------------------------------------------
// Lifecycle

void Mesh::AwakeFromLoadThreaded()
{
    Super::AwakeFromLoadThreaded();
    m_CollisionMesh.AwakeFromLoadThreaded(*this);
}

void Mesh::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    // The collision mesh is woken before the upload, since for a non-readable mesh the upload may
    // free the vertices and indices.
    m_CollisionMesh.AwakeFromLoad(mode);
    UploadMeshData(!m_IsReadable);
    // Waking again, as after a reload, keeps the id the mesh already has.
    if (m_InternalID == 0)
        m_InternalID = GetIDGenerator().AllocateID();
}

bool Mesh::MainThreadCleanup()
{
    // The wait comes first because the render thread may still be reading data that is about to
    // go. Users are told next, while the buffer and the collision data still exist, and only then
    // are those released.
    WaitOnRenderThreadUse();
    NotifyObjectUsers(kDidDeleteMesh);
    m_IntermediateUsers.Notify(kImNotifyAssetDeleted);
    m_CollisionMesh.Cleanup();
    DeleteSharedVBO();
    if (m_InternalID != 0)
    {
        GetIDGenerator().RemoveID(m_InternalID);
        m_InternalID = 0;
    }
    return Super::MainThreadCleanup();
}

void Mesh::WaitOnRenderThreadUse()
{
    // The setters call this before touching data that the render thread may be reading. The fence
    // is waited for once and then forgotten, so further edits cost only this test.
    if (!m_HasRenderFence)
        return;
    if (IsGfxDevice())
        GetGfxDevice().WaitOnCPUFence(m_RenderFence);
    m_HasRenderFence = false;
}

void Mesh::NotifyObjectUsers(const MessageIdentifier& message)
{
    MessageData data;
    data.SetData(this, ClassID(Mesh));
    for (ListNode<Object>* node = m_ObjectUsers.begin(); node != m_ObjectUsers.end();)
    {
        // The user may unlink itself while it handles the message.
        ListNode<Object>* next = node->GetNext();
        SendMessageDirect(*node->GetData(), message, data);
        node = next;
    }
}

// The common exit of the editing methods. Changed positions or indices also discard the collision
// data and the cached bone boxes, which are computed from them. With no channels and no index
// change, as SetSkin calls it, no upload is caused and only the users are told.
void Mesh::SetChannelsDirty(uint32_t channels, bool indicesChanged)
{
    if (channels != 0)
    {
        m_VerticesDirty = true;
        // The whole vertex range is assumed to have changed. SetVertexRange calls this too and
        // afterwards narrows the range to what it wrote.
        m_DirtyVertexBegin = 0;
        m_DirtyVertexEnd = kAllVertices;
    }
    if (indicesChanged)
        m_IndicesDirty = true;
    if ((channels & kPositionBit) != 0 || indicesChanged)
    {
        m_CollisionMesh.VertexDataHasChanged();
        m_CachedBonesBounds.clear();
    }
    NotifyObjectUsers(kDidModifyMesh);
}

void Mesh::NotifyBoundsChanged()
{
    // Bounds changes go to both kinds of user and mark nothing dirty, because the device buffer
    // does not hold the bounds.
    NotifyObjectUsers(kDidModifyBounds);
    m_IntermediateUsers.Notify(kImNotifyBoundsChanged);
}

Mesh* Mesh::GetInstantiatedMesh(Mesh* mesh, Object* object)
{
    // An owner id equal to the object's instance id marks a mesh as already belonging to it. The
    // first call makes a copy and stamps it with that id; passing the copy in again returns it
    // unchanged, so repeated calls do not pile up copies. A null object counts as owner 0.
    const int ownerID = object != nullptr ? object->GetInstanceID() : 0;
    if (mesh != nullptr && mesh->m_OwnerID == ownerID)
        return mesh;
    if (!IsWorldPlaying())
    {
        DebugStringToFile("Instantiating mesh due to calling MeshFilter.mesh during edit mode. This will leak "
                          "meshes. Please use MeshFilter.sharedMesh instead.",
                          0, "", __LINE__, kError, ownerID);
    }
    if (mesh != nullptr && mesh->m_VertexData.m_DataPtr != nullptr)
    {
        Mesh* copy = static_cast<Mesh*>(Object::Produce(ClassID(Mesh)));
        copy->CopyMeshDataFrom(*mesh);
        // Waking follows the copying, because it uploads the data and gives the copy an id of its
        // own.
        copy->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
        copy->SetName((std::string(mesh->GetName()) + " Instance").c_str());
        copy->m_OwnerID = ownerID;
        return copy;
    }
    // A mesh whose vertex data was freed is taken over in place rather than copied.
    if (mesh == nullptr)
        mesh = static_cast<Mesh*>(Object::Produce(ClassID(Mesh)));
    mesh->Reset();
    mesh->SetName(object != nullptr ? object->GetName() : "");
    mesh->m_OwnerID = ownerID;
    mesh->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
    return mesh;
}

void Mesh::CopyMeshDataFrom(const Mesh& source)
{
    // The fields a serialized copy carries (no device buffer, no id, no users, no fences).
    WaitOnRenderThreadUse();
    // If this mesh already has a device buffer, it is kept: the call at the end marks the copied
    // channels and the indices dirty, and the next GetSharedVBO call refills it.
    m_VertexData = source.m_VertexData;
    m_MeshCompression = source.m_MeshCompression;
    m_StreamCompression = source.m_StreamCompression;
    m_IsReadable = source.m_IsReadable;
    m_KeepVertices = source.m_KeepVertices;
    m_KeepIndices = source.m_KeepIndices;
    m_MeshUsageFlags = source.m_MeshUsageFlags;
    m_IndexBuffer = source.m_IndexBuffer;
    m_SubMeshes = source.m_SubMeshes;
    m_BindPose = source.m_BindPose;
    m_Shapes = source.m_Shapes;
    m_BoneNameHashes = source.m_BoneNameHashes;
    m_RootBoneNameHash = source.m_RootBoneNameHash;
    m_Skin = source.m_Skin;
    m_LocalAABB = source.m_LocalAABB;
    ClearDerivedSkinData();
    SetChannelsDirty(m_VertexData.m_CurrentChannels, true);
}

// ---------------------------------------------------------------------------------------------
// Editing: channels

void Mesh::InitChannelsToDefault(uint32_t first, uint32_t count, uint32_t channels)
{
    // Fills vertices first up to but not including end. Each channel named must already be part of
    // the layout, since the iterators are written through without a test for presence.
    const uint32_t end = first + count;
    if ((channels & kPositionBit) != 0)
    {
        auto it = m_VertexData.MakeStrideIterator<Vector3f>(kShaderChannelVertex);
        for (uint32_t i = first; i < end; ++i)
            it[i] = Vector3f(0, 0, 0);
    }
    if ((channels & kNormalBit) != 0)
    {
        auto it = m_VertexData.MakeStrideIterator<Vector3f>(kShaderChannelNormal);
        for (uint32_t i = first; i < end; ++i)
            it[i] = Vector3f(0, 0, 0);
    }
    if ((channels & kColorBit) != 0)
    {
        auto it = m_VertexData.MakeStrideIterator<ColorRGBA32>(kShaderChannelColor);
        for (uint32_t i = first; i < end; ++i)
            it[i] = ColorRGBA32(255, 255, 255, 255);
    }
    if ((channels & kUV0Bit) != 0)
    {
        auto it = m_VertexData.MakeStrideIterator<Vector2f>(kShaderChannelTexCoord0);
        for (uint32_t i = first; i < end; ++i)
            it[i] = Vector2f(0, 0);
    }
    if ((channels & kUV1Bit) != 0)
    {
        // The second UV set starts as a copy of the first. When both are requested, the step above
        // has already filled the first for these vertices, so the order of the two steps matters.
        auto it = m_VertexData.MakeStrideIterator<Vector2f>(kShaderChannelTexCoord1);
        auto uv0 = m_VertexData.MakeStrideIterator<Vector2f>(kShaderChannelTexCoord0);
        for (uint32_t i = first; i < end; ++i)
            it[i] = uv0.IsPresent() ? uv0[i] : Vector2f(0, 0);
    }
    if ((channels & kTangentBit) != 0)
    {
        auto it = m_VertexData.MakeStrideIterator<Vector4f>(kShaderChannelTangent);
        for (uint32_t i = first; i < end; ++i)
            it[i] = Vector4f(0, 0, 0, 0);
    }
}

void Mesh::SetVertices(const Vector3f* positions, uint32_t count)
{
    // Edits of a stream-compressed mesh are dropped without an error. The code below writes plain
    // float vectors, which compressed formats would not hold.
    if (m_StreamCompression != 0)
        return;
    WaitOnRenderThreadUse();
    if (count > kMaxVertexCount)
    {
        ReportError(*this, "Mesh.vertices is too large. A mesh may not have more than 65000 vertices.");
        return;
    }
    const uint32_t oldCount = m_VertexData.m_VertexCount;
    // Shrinking must not leave an index without its vertex: going from 8 to 4 vertices is refused
    // if any index is 4 or more. The test runs over the whole index buffer and before any change,
    // so a refusal leaves the mesh as it was.
    if (count < oldCount)
    {
        const uint16_t* indices = GetIndexBuffer16();
        for (uint32_t i = 0, n = GetTotalndexCount(); i < n; ++i)
        {
            if (indices[i] >= count)
            {
                ReportError(*this, "Mesh.vertices is too small. The supplied vertex array has less vertices than are "
                                   "referenced by the triangles array.");
                return;
            }
        }
    }
    if (count != oldCount || !m_VertexData.HasChannel(kShaderChannelVertex))
    {
        // Positions are left out of the channels to default, because all of them are overwritten
        // by the copy below.
        const uint32_t others = m_VertexData.m_CurrentChannels & ~kPositionBit;
        ResizeVertices(count, m_VertexData.m_CurrentChannels | kPositionBit);
        // Growing from no vertices leaves the other channels' new values as they come.
        if (oldCount != 0 && count > oldCount && others != 0)
            InitChannelsToDefault(oldCount, count - oldCount, others);
    }
    CopyToStrided(m_VertexData.MakeStrideIterator<Vector3f>(kShaderChannelVertex), positions, count);
    SetChannelsDirty(kPositionBit, false);
    // Bounds are renewed only when the count changes. After moving the same number of vertices,
    // the caller has to call RecalculateBounds or set the bounds itself.
    if (count != oldCount)
    {
        RecalculateBoundsInternal();
        NotifyBoundsChanged();
    }
}

// The shared body of the normal, tangent, UV and colour setters. A null array or a count of 0
// removes the channel from the layout; otherwise the count must equal the vertex count, so
// positions have to be set first. T must be the type the channel holds, because the values are
// copied as they are.
template <class T> void Mesh::SetChannel(int channel, const T* values, uint32_t count, const char* word)
{
    if (m_StreamCompression != 0)
        return;
    WaitOnRenderThreadUse();
    const uint32_t bit = 1u << channel;
    const uint32_t vertexCount = m_VertexData.m_VertexCount;
    if (count != 0 && values != nullptr)
    {
        if (count != vertexCount)
        {
            ReportError(*this, Format("Mesh.%s is out of bounds. The supplied array needs to be the same size as the "
                                      "Mesh.vertices array.",
                                      word)
                                   .c_str());
            return;
        }
        if (!m_VertexData.HasChannel(channel))
            ResizeVertices(vertexCount, m_VertexData.m_CurrentChannels | bit);
        CopyToStrided(m_VertexData.MakeStrideIterator<T>(channel), values, count);
    }
    else
    {
        ResizeVertices(vertexCount, m_VertexData.m_CurrentChannels & ~bit);
    }
    SetChannelsDirty(bit, false);
}

bool Mesh::SetVertexRange(uint32_t first, uint32_t count, const Vector3f* positions, const Vector2f* uvs,
                          const ColorRGBA32* colors)
{
    const uint32_t vertexCount = m_VertexData.m_VertexCount;
    // The room is compared by subtraction, since first + count could wrap: 10 + 4294967295 gives 9
    // and would pass. Testing first > vertexCount beforehand keeps the subtraction from wrapping
    // in turn. A missing channel is refused and not added, as the partial upload needs the layout
    // the buffer already holds.
    if (m_StreamCompression != 0 || count == 0 || first > vertexCount || count > vertexCount - first ||
        (positions != nullptr && !m_VertexData.HasChannel(kShaderChannelVertex)) ||
        (uvs != nullptr && !m_VertexData.HasChannel(kShaderChannelTexCoord0)) ||
        (colors != nullptr && !m_VertexData.HasChannel(kShaderChannelColor)))
        return false;
    WaitOnRenderThreadUse();
    uint32_t channels = 0;
    if (positions != nullptr)
    {
        // The source arrays begin with the value for vertex first, not for vertex 0; only the
        // destination is offset.
        CopyToStrided(m_VertexData.MakeStrideIterator<Vector3f>(kShaderChannelVertex) + first, positions, count);
        channels |= kPositionBit;
    }
    if (uvs != nullptr)
    {
        CopyToStrided(m_VertexData.MakeStrideIterator<Vector2f>(kShaderChannelTexCoord0) + first, uvs, count);
        channels |= kUV0Bit;
    }
    if (colors != nullptr)
    {
        CopyToStrided(m_VertexData.MakeStrideIterator<ColorRGBA32>(kShaderChannelColor) + first, colors, count);
        channels |= kColorBit;
        m_ColorsSwizzled = gGraphicsCaps.needsVertexColorSwizzle;
    }
    if (channels == 0)
        return true;
    // The range joins the one written since the last fill; any other change since leaves the
    // whole to go up.
    const bool wasDirty = m_VerticesDirty;
    // These must be read before SetChannelsDirty, which resets the range to the whole mesh.
    const uint32_t begin = m_DirtyVertexBegin, end = m_DirtyVertexEnd;
    SetChannelsDirty(channels, false);
    if (!wasDirty)
    {
        m_DirtyVertexBegin = first;
        m_DirtyVertexEnd = first + count;
    }
    else if (end != kAllVertices)
    {
        // The two ranges merge into the smallest one around both: a pending 4 to 8 joined with 20
        // to 24 becomes 4 to 24, and the untouched vertices between them are sent along. Bounds
        // are not renewed here and stay the caller's task.
        m_DirtyVertexBegin = std::min(begin, first);
        m_DirtyVertexEnd = std::max(end, first + count);
    }
    return true;
}

void Mesh::SetNormals(const Vector3f* normals, uint32_t count)
{
    SetChannel(kShaderChannelNormal, normals, count, "normals");
}

void Mesh::SetTangents(const Vector4f* tangents, uint32_t count)
{
    SetChannel(kShaderChannelTangent, tangents, count, "tangents");
}

void Mesh::SetUv(int uvIndex, const Vector2f* uvs, uint32_t count)
{
    if (uvIndex == 0)
        SetChannel(kShaderChannelTexCoord0, uvs, count, "uv");
    else if (uvIndex == 1)
        SetChannel(kShaderChannelTexCoord1, uvs, count, "uv2");
}

void Mesh::SetColors(const ColorRGBA32* colors, uint32_t count)
{
    if (m_StreamCompression != 0)
        return;
    SetChannel(kShaderChannelColor, colors, count, "colors");
    m_ColorsSwizzled = gGraphicsCaps.needsVertexColorSwizzle;
}

void Mesh::SetSkin(const BoneInfluence* influences, uint32_t count)
{
    WaitOnRenderThreadUse();
    if (influences == nullptr || count == 0)
        m_Skin.clear();
    else
        m_Skin.assign(influences, influences + count);
    // One entry per vertex, as every other path keeps it.
    if (!m_Skin.empty())
        m_Skin.resize(m_VertexData.m_VertexCount, BoneInfluence{{0, 0, 0, 0}, {0, 0, 0, 0}});
    ClearDerivedSkinData();
    // Influences are not a vertex channel, so the shared buffer needs no refill; the users still
    // have to learn of the change.
    SetChannelsDirty(0, false);
}

// ---------------------------------------------------------------------------------------------
// Editing: indices and sub-meshes

bool Mesh::SetIndices(const uint32_t* indices, uint32_t count, uint32_t subMesh, GfxPrimitiveType topology)
{
    return SetIndicesComplex(indices, count, subMesh, topology, kIndicesTouchCollision);
}

bool Mesh::SetIndicesComplex(const void* indices, uint32_t count, uint32_t subMesh, GfxPrimitiveType topology,
                             int flags)
{
    WaitOnRenderThreadUse();
    // With this flag only the room is made and the values are written later. The pointer may then
    // be null, and the range check is skipped because there is nothing to check yet.
    const bool reserveOnly = (flags & kIndicesReserveOnly) != 0;
    if (indices == nullptr && count != 0 && !reserveOnly)
    {
        ReportError(*this, "failed setting triangles. triangles is NULL");
        return false;
    }
    if (subMesh >= m_SubMeshes.size())
    {
        ReportError(*this, "Failed setting triangles. Submesh index is out of bounds.");
        return false;
    }
    if (topology == kPrimitiveTriangles && count % 3 != 0)
    {
        ReportError(*this,
                    "Failed setting triangles. The number of supplied triangle indices must be a multiple of 3.");
        return false;
    }
    // The smallest and largest index: the check needs the largest, the vertex range both.
    uint32_t lowest = 0, highest = 0;
    if (!reserveOnly && count != 0)
    {
        if ((flags & kIndicesAre16Bit) != 0)
            IndexExtremes(static_cast<const uint16_t*>(indices), count, lowest, highest);
        else
            IndexExtremes(static_cast<const uint32_t*>(indices), count, lowest, highest);
        // The check comes before SetIndexData, so refused indices leave both the buffer and the
        // sub-mesh unchanged.
        if (highest >= m_VertexData.m_VertexCount)
        {
            ReportError(*this, "Failed setting triangles. Some indices are referencing out of bounds vertices.");
            return false;
        }
    }
    SetIndexData(static_cast<int>(subMesh), count, indices, topology, flags);
    SubMesh& sm = m_SubMeshes[subMesh];
    if ((flags & kIndicesWholeMeshRange) != 0)
    {
        // The caller declares that the sub-mesh spans the whole mesh, which saves a scan of its
        // positions. SetBoundsOfEveryVertex later recognises such a sub-mesh by exactly this
        // range.
        sm.firstVertex = 0;
        sm.vertexCount = m_VertexData.m_VertexCount;
        sm.localAABB = m_LocalAABB;
    }
    else
    {
        if (reserveOnly || count == 0)
            UpdateSubMeshVertexRange(static_cast<int>(subMesh));
        else
        {
            // The stored indices are the checked ones (all below 65,536), so their range is known.
            sm.firstVertex = lowest;
            // Indices 4, 9 and 6 give a first vertex of 4 and a count of 6, which covers vertices
            // 4 to 9 whether or not each of them is used.
            sm.vertexCount = highest - lowest + 1;
        }
        if ((flags & kIndicesKeepBounds) == 0)
        {
            // The second argument tells the bounds loop that each index has just been checked, so
            // it can skip its own test. For reserved room that does not hold, and the loop must
            // test them.
            RecalculateSubmeshBoundsInternal(static_cast<int>(subMesh), !reserveOnly);
            NotifyBoundsChanged();
        }
    }
    if ((flags & kIndicesTouchCollision) != 0)
        m_CollisionMesh.VertexDataHasChanged();
    SetChannelsDirty(0, true);
    return true;
}

void Mesh::SetIndexData(int subMesh, uint32_t count, const void* indices, GfxPrimitiveType topology, int flags)
{
    SubMesh& sm = m_SubMeshes[subMesh];
    // Start and old size are held inside the buffer, so a sub-mesh that claims more than is stored
    // cannot make the erase or insert below run past the end.
    const size_t first = std::min<size_t>(sm.firstByte, m_IndexBuffer.size());
    const size_t oldBytes = std::min<size_t>(size_t(sm.indexCount) * 2, m_IndexBuffer.size() - first);
    const size_t newBytes = size_t(count) * 2;
    // Only the difference in size is cut out or added. If sub-mesh 0 grows from 6 to 9 indices, 6
    // bytes go in at byte 12 and sub-mesh 1 moves from byte 12 to byte 18. The bytes kept may hold
    // old indices, which the copy at the end overwrites unless room was only reserved.
    if (newBytes <= oldBytes)
        m_IndexBuffer.erase(m_IndexBuffer.begin() + first, m_IndexBuffer.begin() + first + (oldBytes - newBytes));
    else
        m_IndexBuffer.insert(m_IndexBuffer.begin() + first + oldBytes, newBytes - oldBytes, uint8_t(0));
    sm.firstByte = static_cast<uint32_t>(first);
    sm.indexCount = count;
    sm.topology = topology;
    // The starts behind the edited sub-mesh are rebuilt as a chain, each one following its
    // predecessor. This keeps the buffer free of gaps, which SetSubMeshCount relies on when it
    // cuts off the tail.
    for (size_t k = size_t(subMesh) + 1; k < m_SubMeshes.size(); ++k)
        m_SubMeshes[k].firstByte = m_SubMeshes[k - 1].firstByte + 2 * m_SubMeshes[k - 1].indexCount;
    if ((flags & kIndicesReserveOnly) != 0 || count == 0)
        return;
    // Taken after the splice, which may have moved the buffer to new memory.
    uint16_t* out = reinterpret_cast<uint16_t*>(m_IndexBuffer.data() + first);
    if ((flags & kIndicesAre16Bit) != 0)
        std::memcpy(out, indices, newBytes);
    else
    {
        NarrowIndices(static_cast<const uint32_t*>(indices), out, count);
    }
}

void Mesh::SetSubMeshCount(uint32_t count, bool recalculateBounds)
{
    WaitOnRenderThreadUse();
    const size_t current = m_SubMeshes.size();
    // Zero removes every sub-mesh, unlike Clear, which leaves one. SetIndices then refuses any
    // sub-mesh number until sub-meshes are added again.
    if (count == 0)
    {
        m_IndexBuffer.clear();
        m_SubMeshes.clear();
    }
    else if (count < current)
    {
        // Everything from the start of the first dropped sub-mesh is cut off. That is correct
        // because sub-meshes are stored in order and without gaps.
        m_IndexBuffer.resize(std::min<size_t>(m_SubMeshes[count].firstByte, m_IndexBuffer.size()));
        m_SubMeshes.resize(count);
    }
    else if (count > current)
    {
        SubMesh added;
        // New sub-meshes are empty and all start at the end of the buffer. When one of them is
        // filled, SetIndexData shifts the starts of those behind it.
        added.firstByte = static_cast<uint32_t>(m_IndexBuffer.size());
        m_SubMeshes.resize(count, added);
        if (recalculateBounds)
        {
            RecalculateBoundsInternal();
            NotifyBoundsChanged();
        }
    }
}

void Mesh::Clear(bool keepVertexLayout)
{
    WaitOnRenderThreadUse();
    // Noted before the vertex data is replaced, since the swap below empties the channel set and
    // SetChannelsDirty at the end still has to name what was removed.
    const uint32_t oldChannels = m_VertexData.m_CurrentChannels;
    m_SubMeshes.assign(1, SubMesh());
    ClearBlendShapes(m_Shapes);
    m_IndexBuffer.clear();
    if (m_VertexData.m_VertexCount != 0)
    {
        // Resizing to zero vertices keeps the channels for the next fill, whereas the swap drops
        // the layout along with the memory.
        if (keepVertexLayout)
            ResizeVertices(0, oldChannels);
        else
        {
            VertexData empty;
            swap(m_VertexData, empty);
        }
    }
    m_Skin.clear();
    m_ColorsSwizzled = false;
    ClearDerivedSkinData();
    SetChannelsDirty(oldChannels, true);
}

void Mesh::UpdateSubMeshVertexRange(int subMesh)
{
    SubMesh& sm = m_SubMeshes[subMesh];
    const IndexRange range = RangeOf(m_IndexBuffer, sm);
    // With no indices there is no lowest or highest, and IndexExtremes must not be called because
    // it reads the first element.
    if (sm.indexCount == 0 || range.count == 0)
    {
        sm.firstVertex = 0;
        sm.vertexCount = 0;
        return;
    }
    uint32_t lo = 0, hi = 0;
    IndexExtremes(range.begin, range.count, lo, hi);
    sm.firstVertex = lo;
    sm.vertexCount = hi - lo + 1;
}

// ---------------------------------------------------------------------------------------------
// Bounds

namespace
{
// The minima and maxima of positions read as four floats each (the vertex buffer's 16 spare bytes
// keep the last read inside it; the fourth lane is ignored), kept in four independent minimum and
// maximum pairs so that a loop over many is not bound by one comparison chain. The new value is
// the first operand: a NaN coordinate leaves the running extreme as it was.
class PositionExtremes
{
public:
    PositionExtremes(const uint8_t* base, size_t stride) : m_Base(base), m_Stride(stride)
    {
        // Starting from plus and minus infinity, the first real coordinate replaces both extremes,
        // so no separate first step is needed.
        const __m128 none = _mm_set1_ps(std::numeric_limits<float>::infinity());
        const __m128 noneBelow = _mm_sub_ps(_mm_setzero_ps(), none);
        for (int k = 0; k < 4; ++k)
        {
            m_Lo[k] = none;
            m_Hi[k] = noneBelow;
        }
    }
    // Each argument goes to its own pair of extremes, so a processor can work on the four without
    // one waiting for another. AddOne uses the first pair only; which pair a position lands in
    // makes no difference, since Box merges them.
    void AddFour(uint32_t a, uint32_t b, uint32_t c, uint32_t d)
    {
        const __m128 p[4] = {At(a), At(b), At(c), At(d)};
        for (int k = 0; k < 4; ++k)
        {
            m_Lo[k] = _mm_min_ps(p[k], m_Lo[k]);
            m_Hi[k] = _mm_max_ps(p[k], m_Hi[k]);
        }
    }
    void AddOne(uint32_t index)
    {
        const __m128 p = At(index);
        m_Lo[0] = _mm_min_ps(p, m_Lo[0]);
        m_Hi[0] = _mm_max_ps(p, m_Hi[0]);
    }
    // Merges the four pairs and drops the unused fourth lane. If no position was added, the minima
    // are still plus infinity and the maxima minus infinity, so callers have to rule that out
    // first.
    MinMaxAABB Box() const
    {
        alignas(16) float lo[4], hi[4];
        _mm_store_ps(lo, _mm_min_ps(_mm_min_ps(m_Lo[0], m_Lo[1]), _mm_min_ps(m_Lo[2], m_Lo[3])));
        _mm_store_ps(hi, _mm_max_ps(_mm_max_ps(m_Hi[0], m_Hi[1]), _mm_max_ps(m_Hi[2], m_Hi[3])));
        return MinMaxAABB(Vector3f(lo[0], lo[1], lo[2]), Vector3f(hi[0], hi[1], hi[2]));
    }

private:
    __m128 At(uint32_t index) const
    {
        return _mm_loadu_ps(reinterpret_cast<const float*>(m_Base + size_t(index) * m_Stride));
    }
    const uint8_t* m_Base;
    size_t m_Stride;
    __m128 m_Lo[4], m_Hi[4];
};
} // namespace

void Mesh::RecalculateBoundsInternal()
{
    const uint32_t vertexCount = m_VertexData.m_VertexCount;
    auto positions = GetVertexBegin();
    if (vertexCount == 0 || !positions.IsPresent())
        m_LocalAABB = kZeroBounds;
    else
    {
        // Four positions a step, as the sub-meshes' bounds are taken: a toolkit batch of a
        // thousand vertices is bounded again whenever one of its widgets moves.
        PositionExtremes extremes(positions.GetBytes(), positions.GetStride());
        uint32_t i = 0;
        for (; i + 4 <= vertexCount; i += 4)
            extremes.AddFour(i, i + 1, i + 2, i + 3);
        for (; i < vertexCount; ++i)
            extremes.AddOne(i);
        MinMaxAABB box = extremes.Box();
        // Blend shape vertices are offsets from the base position, so each is added to its own
        // vertex before it widens the box. Each offset counts alone and at full strength. Entries
        // that name a vertex past the end are skipped.
        for (const BlendShapeVertex& v : m_Shapes.vertices)
        {
            if (v.index < vertexCount)
                box.Encapsulate(positions[v.index] + v.vertex);
        }
        m_LocalAABB = BoundsOf(box);
    }
    // The sub-mesh boxes are taken from the positions their indices name, without blend shape
    // offsets. Telling the users is left to the caller.
    for (int i = 0; i < GetSubMeshCount(); ++i)
        RecalculateSubmeshBoundsInternal(i);
}

void Mesh::RecalculateSubmeshBoundsInternal(int subMesh, bool indicesInRange)
{
    SubMesh& sm = m_SubMeshes[subMesh];
    const IndexRange range = RangeOf(m_IndexBuffer, sm);
    auto positions = GetVertexBegin();
    // Freed or missing positions and an empty index range both give the zero box, so the loops
    // below have at least one index and a valid base address.
    if (!positions.IsPresent() || range.count == 0)
    {
        sm.localAABB = kZeroBounds;
        return;
    }
    // Plain float minima and maxima over the gathered positions: this runs for every index edit
    // of the toolkit's meshes.
    const uint32_t vertexCount = m_VertexData.m_VertexCount;
    PositionExtremes extremes(positions.GetBytes(), positions.GetStride());
    // Stays false if every index lay past the vertices; the extremes would then still be infinite,
    // and the zero box is used in their place.
    bool any = false;
    // Indices reserved but not yet written may lie past the vertices: they are skipped, unless the
    // caller has just checked every index.
    const auto addOne = [&](uint32_t index) {
        if (index >= vertexCount)
            return;
        extremes.AddOne(index);
        any = true;
    };
    const uint16_t* indices = range.begin;
    uint32_t i = 0;
    for (; i + 4 <= range.count; i += 4)
    {
        const uint32_t a = indices[i], b = indices[i + 1], c = indices[i + 2], d = indices[i + 3];
        // One index past the end sends its whole block of four through addOne, which drops just
        // the bad ones. With 100 vertices, the block 5, 6, 200, 7 still contributes vertices 5, 6
        // and 7.
        if (!indicesInRange && (a >= vertexCount || b >= vertexCount || c >= vertexCount || d >= vertexCount))
        {
            addOne(a);
            addOne(b);
            addOne(c);
            addOne(d);
            continue;
        }
        extremes.AddFour(a, b, c, d);
        any = true;
    }
    for (; i < range.count; ++i)
        addOne(indices[i]);
    sm.localAABB = any ? BoundsOf(extremes.Box()) : kZeroBounds;
}

void Mesh::RecalculateBounds()
{
    RecalculateBoundsInternal();
    NotifyBoundsChanged();
}

void Mesh::SetBoundsOfEveryVertex(const MinMaxAABB& box)
{
    // For callers that already know a box around all vertices and want to save the scan. The box
    // is taken as given and not checked. Blend shapes would reach outside it, so a mesh that has
    // them, or one without positions, goes through the full calculation.
    const uint32_t vertexCount = m_VertexData.m_VertexCount;
    if (vertexCount == 0 || !m_Shapes.vertices.empty() || !GetVertexBegin().IsPresent())
    {
        RecalculateBounds();
        return;
    }
    m_LocalAABB = BoundsOf(box);
    for (int i = 0; i < GetSubMeshCount(); ++i)
    {
        SubMesh& sm = m_SubMeshes[i];
        if (RangeOf(m_IndexBuffer, sm).count == 0)
            sm.localAABB = kZeroBounds;
        else if (sm.firstVertex == 0 && sm.vertexCount == vertexCount)
            sm.localAABB = m_LocalAABB;
        else
            RecalculateSubmeshBoundsInternal(i);
    }
    NotifyBoundsChanged();
}

void Mesh::SetBounds(const AABB& aabb)
{
    // Stored as given. The sub-mesh boxes stay as they are, and a later recalculation, such as
    // after a change of vertex count, replaces this box.
    m_LocalAABB = aabb;
    NotifyBoundsChanged();
}

// ---------------------------------------------------------------------------------------------
// Triangles and extraction

void Mesh::GetTriangles(std::vector<uint32_t>& list) const
{
    list.clear();
    // The sub-meshes are joined into one list in their stored order. One made of lines or points
    // logs an error and adds nothing, and the others are still collected.
    for (int i = 0; i < GetSubMeshCount(); ++i)
        AppendTriangles(list, i);
}

void Mesh::AppendTriangles(std::vector<uint32_t>& list, int subMesh) const
{
    if (subMesh < 0 || subMesh >= GetSubMeshCount())
    {
        ReportError(*this, "Failed getting triangles. Submesh index is out of bounds.");
        return;
    }
    const SubMesh& sm = m_SubMeshes[subMesh];
    const IndexRange range = RangeOf(m_IndexBuffer, sm);
    switch (sm.topology)
    {
        case kPrimitiveTriangles: list.insert(list.end(), range.begin, range.begin + range.count); break;
        case kPrimitiveTriangleStrip: Destripify(range.begin, range.count, list); break;
        case kPrimitiveQuads: QuadsToTriangles(range.begin, range.count, list); break;
        default: ReportError(*this, "Failed getting triangles. Submesh topology is lines or points."); break;
    }
}

void Mesh::QuadsToTriangles(const uint16_t* indices, uint32_t count, std::vector<uint32_t>& list)
{
    // One to three indices left over at the end form no quad and are ignored.
    const uint32_t quads = count / 4;
    list.reserve(list.size() + size_t(quads) * 6);
    for (uint32_t q = 0; q < quads; ++q)
    {
        // The quad is split along the diagonal from its first to its third corner: 4, 5, 6, 7
        // becomes 4, 5, 6 and 4, 6, 7, so both triangles keep the quad's winding.
        const uint16_t* i = indices + q * 4;
        list.insert(list.end(), {i[0], i[1], i[2], i[0], i[2], i[3]});
    }
}

namespace
{
// Copies value by value because the channel may be interleaved with others. The output must have
// room for count values. If the channel is absent it is left untouched, so a caller cannot tell
// the two cases apart from here.
template <class T> void ExtractChannel(StrideIterator<const T> it, uint32_t count, T* out)
{
    if (!it.IsPresent())
        return;
    for (uint32_t i = 0; i < count; ++i)
        out[i] = it[i];
}
} // namespace

void Mesh::ExtractVertexArray(Vector3f* out) const
{
    ExtractChannel(GetVertexBegin(), m_VertexData.m_VertexCount, out);
}
void Mesh::ExtractUvArray(int uvIndex, Vector2f* out) const
{
    ExtractChannel(GetUvBegin(uvIndex), m_VertexData.m_VertexCount, out);
}
void Mesh::ExtractNormalArray(Vector3f* out) const
{
    ExtractChannel(GetNormalBegin(), m_VertexData.m_VertexCount, out);
}
void Mesh::ExtractTangentArray(Vector4f* out) const
{
    ExtractChannel(GetTangentBegin(), m_VertexData.m_VertexCount, out);
}
void Mesh::ExtractColorArray(ColorRGBA32* out) const
{
    ExtractChannel(GetColorBegin(), m_VertexData.m_VertexCount, out);
}

void Mesh::CopyTransformed(const Mesh& source, const Matrix4x4f& matrix)
{
    WaitOnRenderThreadUse();
    const uint32_t count = source.m_VertexData.m_VertexCount;
    const uint32_t mask = source.m_VertexData.m_CurrentChannels;
    // Reads go through float formats: a source in compressed formats is converted first.
    const VertexData* from = &source.m_VertexData;
    VertexData converted;
    if (!from->ConformsToChannelsLayout(VertexDataInfo::kVertexChannelsDefault))
    {
        converted = source.m_VertexData;
        converted.Resize(count, mask, VertexDataInfo::kVertexStreamsDefault, VertexDataInfo::kVertexChannelsDefault);
        from = &converted;
    }
    // The destination takes the source's count and channels but its own layout, which is why both
    // sides are walked with their own strides below.
    ResizeVertices(count, mask);

    auto srcPositions = from->MakeStrideIterator<const Vector3f>(kShaderChannelVertex);
    auto dstPositions = m_VertexData.MakeStrideIterator<Vector3f>(kShaderChannelVertex);
    if (srcPositions.IsPresent() && dstPositions.IsPresent())
        TransformPoints3x4(matrix, srcPositions.GetPointer(), srcPositions.GetStride(), dstPositions.GetPointer(),
                           dstPositions.GetStride(), static_cast<int>(count));

    // Normals and tangents share this matrix, so it is inverted once for the mesh and not for each
    // vertex.
    Matrix3x3f inverseTranspose(matrix);
    inverseTranspose.InvertTranspose();
    auto srcNormals = from->MakeStrideIterator<const Vector3f>(kShaderChannelNormal);
    auto dstNormals = m_VertexData.MakeStrideIterator<Vector3f>(kShaderChannelNormal);
    if (srcNormals.IsPresent() && dstNormals.IsPresent())
    {
        for (uint32_t i = 0; i < count; ++i)
            dstNormals[i] = TransformDirection(inverseTranspose, srcNormals[i]);
    }
    auto srcTangents = from->MakeStrideIterator<const Vector4f>(kShaderChannelTangent);
    auto dstTangents = m_VertexData.MakeStrideIterator<Vector4f>(kShaderChannelTangent);
    if (srcTangents.IsPresent() && dstTangents.IsPresent())
    {
        for (uint32_t i = 0; i < count; ++i)
        {
            const Vector4f t = srcTangents[i];
            const Vector3f xyz = TransformDirection(inverseTranspose, Vector3f(t.x, t.y, t.z));
            // Only the direction in x, y and z is transformed; w is a separate value and is
            // carried over unchanged.
            dstTangents[i] = Vector4f(xyz.x, xyz.y, xyz.z, t.w);
        }
    }
    // UVs and colours do not depend on the matrix and are copied as they are. The presence tests
    // sit in the loop conditions, so an absent channel ends its loop at once.
    for (int uv = kShaderChannelTexCoord0; uv <= kShaderChannelTexCoord1; ++uv)
    {
        auto src = from->MakeStrideIterator<const Vector2f>(uv);
        auto dst = m_VertexData.MakeStrideIterator<Vector2f>(uv);
        for (uint32_t i = 0; src.IsPresent() && dst.IsPresent() && i < count; ++i)
            dst[i] = src[i];
    }
    auto srcColors = from->MakeStrideIterator<const ColorRGBA32>(kShaderChannelColor);
    auto dstColors = m_VertexData.MakeStrideIterator<ColorRGBA32>(kShaderChannelColor);
    for (uint32_t i = 0; srcColors.IsPresent() && dstColors.IsPresent() && i < count; ++i)
        dstColors[i] = srcColors[i];

    m_IndexBuffer = source.m_IndexBuffer;
    m_SubMeshes = source.m_SubMeshes;
    m_Skin = source.m_Skin;
    m_ColorsSwizzled = source.m_ColorsSwizzled;
    m_LocalAABB = source.m_LocalAABB;
    SetChannelsDirty(m_VertexData.m_CurrentChannels, true);
    ClearDerivedSkinData();
}

// ---------------------------------------------------------------------------------------------
// Derived skin data

void Mesh::ClearDerivedSkinData()
{
    // An empty vector or a largest index of -1 means not yet computed, and the getters below fill
    // them again on demand. Whatever changes the skin has to call this, or those getters would go
    // on returning values for the old influences.
    m_CachedBonesBounds.clear();
    m_CachedSkin2.clear();
    m_CachedSkin1.clear();
    m_MaxBoneIndex = -1;
}

// The element type behind the pointer depends on the argument: BoneInfluence for 4, BoneInfluence2
// for 2, and bare bone indices for 1. Any other number, or a mesh without a skin, gives null. The
// reduced forms are built once and stay until ClearDerivedSkinData, after which earlier pointers
// must not be used.
const void* Mesh::GetSkinInfluence(int bonesPerVertex)
{
    if (m_Skin.empty())
        return nullptr;
    switch (bonesPerVertex)
    {
        case 4: return m_Skin.data();
        case 2:
            if (m_CachedSkin2.empty())
            {
                m_CachedSkin2.resize(m_Skin.size());
                for (size_t i = 0; i < m_Skin.size(); ++i)
                {
                    const BoneInfluence& in = m_Skin[i];
                    BoneInfluence2& out = m_CachedSkin2[i];
                    // The first two influences are taken as they stand, with no search for the
                    // heaviest, and scaled to sum to 1: weights 0.6, 0.2, 0.1 and 0.1 become 0.75
                    // and 0.25.
                    const float sum = in.weight[0] + in.weight[1];
                    // Both first weights zero: the vertex follows its first bone rather than
                    // dividing by zero.
                    out.weight[0] = sum != 0.0F ? in.weight[0] / sum : 1.0F;
                    out.weight[1] = sum != 0.0F ? in.weight[1] / sum : 0.0F;
                    out.boneIndex[0] = in.boneIndex[0];
                    out.boneIndex[1] = in.boneIndex[1];
                }
            }
            return m_CachedSkin2.data();
        case 1:
            if (m_CachedSkin1.empty())
            {
                m_CachedSkin1.resize(m_Skin.size());
                for (size_t i = 0; i < m_Skin.size(); ++i)
                    m_CachedSkin1[i] = m_Skin[i].boneIndex[0];
            }
            return m_CachedSkin1.data();
        default: return nullptr;
    }
}

int Mesh::GetMaxBoneIndex()
{
    if (m_MaxBoneIndex == -1)
    {
        // Starting from 0 keeps the result from being -1, the mark for not computed, so a mesh
        // without a skin is scanned once and then reports 0. Weights are not looked at: an index
        // with weight 0 counts too.
        int largest = 0;
        for (const BoneInfluence& influence : m_Skin)
        {
            for (int k = 0; k < 4; ++k)
                largest = std::max(largest, influence.boneIndex[k]);
        }
        m_MaxBoneIndex = largest;
    }
    return m_MaxBoneIndex;
}

const std::vector<MinMaxAABB>& Mesh::GetCachedBonesBounds()
{
    // One box a bind pose means the cache is filled, since invalidating empties it. A mesh without
    // bind poses matches at once and returns the empty list.
    if (m_CachedBonesBounds.size() == m_BindPose.size())
        return m_CachedBonesBounds;
    m_CachedBonesBounds.assign(m_BindPose.size(), MinMaxAABB());
    // The skin must have exactly one entry a vertex, as both are read with the same index. If not,
    // or if the positions have been freed, each box stays as its default constructor made it.
    if (m_Skin.size() == m_VertexData.m_VertexCount && GetVertexBegin().IsPresent())
        ComputeBoneBindPoseAABB(m_BindPose.data(), m_BindPose.size(), GetVertexBegin(), m_Skin.data(),
                                m_VertexData.m_VertexCount, m_Shapes.vertices, m_CachedBonesBounds.data());
    return m_CachedBonesBounds;
}

// Finds, for each bone, the box of the vertices it influences, measured in the bone's own space
// through its bind pose. The caller supplies poseCount boxes in out, and this only widens them, so
// they must start empty. A vertex counts for each bone that holds a weight above 0 on it, however
// small.
void ComputeBoneBindPoseAABB(const Matrix4x4f* bindPoses, size_t poseCount, StrideIterator<const Vector3f> positions,
                             const BoneInfluence* influences, uint32_t vertexCount,
                             const dynamic_array<BlendShapeVertex>& blendShapeVertices, MinMaxAABB* out)
{
    // Bone indices outside the bind poses name no box.
    auto boneOf = [poseCount](int bone) { return bone >= 0 && size_t(bone) < poseCount; };
    if (blendShapeVertices.empty())
    {
        for (uint32_t v = 0; v < vertexCount; ++v)
        {
            for (int k = 0; k < 4; ++k)
            {
                const int bone = influences[v].boneIndex[k];
                if (influences[v].weight[k] > 0.0F && boneOf(bone))
                    out[bone].Encapsulate(bindPoses[bone].MultiplyPoint3(positions[v]));
            }
        }
        return;
    }
    TempArray<Vector3f> mins(vertexCount);
    TempArray<Vector3f> maxs(vertexCount);
    // With blend shapes a vertex has no single position, so each gets a small box that starts at
    // its rest position. The loop below widens it by every position that one shape alone can move
    // the vertex to.
    for (uint32_t v = 0; v < vertexCount; ++v)
        mins[v] = maxs[v] = positions[v];
    for (const BlendShapeVertex& shape : blendShapeVertices)
    {
        // An entry that names a vertex past the end would index outside the temporary arrays.
        if (shape.index >= vertexCount)
            continue;
        const Vector3f moved = positions[shape.index] + shape.vertex;
        mins[shape.index] = Min(mins[shape.index], moved);
        maxs[shape.index] = Max(maxs[shape.index], moved);
    }
    for (uint32_t v = 0; v < vertexCount; ++v)
    {
        for (int k = 0; k < 4; ++k)
        {
            const int bone = influences[v].boneIndex[k];
            if (influences[v].weight[k] <= 0.0F || !boneOf(bone))
                continue;
            out[bone].Encapsulate(bindPoses[bone].MultiplyPoint3(mins[v]));
            out[bone].Encapsulate(bindPoses[bone].MultiplyPoint3(maxs[v]));
        }
    }
}
