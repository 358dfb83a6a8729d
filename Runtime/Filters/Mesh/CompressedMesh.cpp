/*
 * Packs mesh channels and quaternion curves into bit streams of reduced precision and restores
 * them. Floats are stored as fractions of their range, integers at the smallest width that holds
 * the largest, and quaternions in 32 bits each. Compress and Decompress share unwritten layouts,
 * such as the order of uv sets and the way skin weights end a vertex, so a change on one side
 * needs the same change on the other. The bit reader does not check bounds; the IsValid tests have
 * to come before unpacking data that was loaded.
 */
#include "Runtime/Filters/Mesh/CompressedMesh.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "Runtime/Filters/Mesh/Mesh.h"
#include "Runtime/Utilities/LogAssert.h"

namespace
{
// Bit-level writer and reader of a packed vector's bytes.
class BitWriter
{
public:
    BitWriter(std::vector<uint8_t>& bytes, size_t totalBits) : m_Bytes(bytes)
    {
        // Rounds up to whole bytes and zeroes them; Write just sets bits, so leftover ones would
        // corrupt values.
        m_Bytes.assign((totalBits + 7) / 8, 0);
    }
    // Lowest bit first, running across byte borders. Writing 5 in 3 bits at position 6 sets bit 6
    // of the first byte and bit 0 of the second. Bits of the value above the given width are
    // dropped.
    void Write(uint32_t value, int bits)
    {
        for (int b = 0; b < bits; ++b, ++m_Bit)
            if ((value >> b) & 1u)
                m_Bytes[m_Bit / 8] |= uint8_t(1u << (m_Bit % 8));
    }

private:
    std::vector<uint8_t>& m_Bytes;
    size_t m_Bit = 0;
};

class BitReader
{
public:
    BitReader(const std::vector<uint8_t>& bytes, size_t startBit) : m_Bytes(bytes), m_Bit(startBit) {}
    // Mirrors BitWriter::Write, so the widths must be asked for in the order in which they were
    // written. The caller guarantees that enough bytes remain.
    uint32_t Read(int bits)
    {
        uint32_t value = 0;
        for (int b = 0; b < bits; ++b, ++m_Bit)
            if ((m_Bytes[m_Bit / 8] >> (m_Bit % 8)) & 1u)
                value |= 1u << b;
        return value;
    }

private:
    const std::vector<uint8_t>& m_Bytes;
    size_t m_Bit;
};

// The largest code of the given width, for example 255 for 8 bits. The 32-bit case is 4294967295,
// which rounds up to 4294967296 as a float.
inline float MaxQuantised(int bits)
{
    return float(bits >= 32 ? 4294967295.0 : double((1ull << bits) - 1));
}

// The stride is in bytes while the item counts floats: chunk 2, stride 32, item 1 lies at byte 2 *
// 32 + 4 = 68. This lets one routine walk interleaved vertices and plain arrays.
inline float& FloatAt(float* data, int chunkStride, int chunk, int item)
{
    return *reinterpret_cast<float*>(reinterpret_cast<uint8_t*>(data) + size_t(chunk) * size_t(chunkStride) +
                                     size_t(item) * sizeof(float));
}

// A vector of 0 bits holds its items in no bytes at all; from a file its count is bounded by the
// most any member of a mesh of Mesh::kMaxVertexCount vertices needs (16 per bind pose aside, four
// values a vertex), so it never sizes a large buffer of zeros.
constexpr uint64_t kMaxZeroBitItems = 16ull * Mesh::kMaxVertexCount;

// Computed in 64 bits so that a huge item count cannot wrap and pass. Ten items of 3 bits take 30
// bits and need 4 bytes.
bool EnoughData(size_t bytes, uint32_t items, int bits)
{
    if (bits == 0 && items > kMaxZeroBitItems)
        return false;
    return bits <= 32 && bytes >= (uint64_t(items) * uint64_t(bits) + 7) / 8;
}
} // namespace

// Stores each value as a fraction of the span from the smallest to the largest. With a span of -1
// to 1 and 8 bits, 0.5 becomes 0.75 * 255 = 191.25, is cut to 191 and unpacks as about 0.498. The
// data is read and not changed.
void PackedFloatVector::PackFloats(float* data, int itemCountInChunk, int chunkStride, int chunkCount, int bitSize,
                                   bool adjustBitSize)
{
    float lo = INFINITY;
    float hi = -INFINITY;
    for (int c = 0; c < chunkCount; ++c)
        for (int i = 0; i < itemCountInChunk; ++i)
        {
            lo = std::min(lo, FloatAt(data, chunkStride, c, i));
            hi = std::max(hi, FloatAt(data, chunkStride, c, i));
        }
    m_NumItems = uint32_t(itemCountInChunk) * uint32_t(chunkCount);
    // Without items lo and hi are still infinite and would leave an unusable range.
    if (m_NumItems == 0)
        lo = hi = 0;
    m_Range = hi - lo;
    m_Start = lo;
    // Widens or narrows the code with the range so that the step size stays roughly the same: 16
    // bits become 18 for a range of 4, and 14 for a range of 0.2.
    if (adjustBitSize && m_Range > 0)
        bitSize += int(std::ceil(std::log2(m_Range)));
    m_BitSize = uint8_t(std::clamp(bitSize, 1, 32));
    // A constant input has range 0; scale 0 then writes zeros, and unpacking returns m_Start for
    // them.
    const float scale = m_Range > 0 ? 1.0F / m_Range : 0.0F;
    const float maxValue = MaxQuantised(m_BitSize);
    BitWriter writer(m_Data, size_t(m_NumItems) * m_BitSize);
    for (int c = 0; c < chunkCount; ++c)
        for (int i = 0; i < itemCountInChunk; ++i)
        {
            const float unit = std::clamp((FloatAt(data, chunkStride, c, i) - m_Start) * scale, 0.0F, 1.0F);
            const float q = unit * maxValue;
            // At 32 bits q can reach 4294967296, which does not fit the integer type, so the top
            // is written out directly.
            writer.Write(q >= 4294967295.0F ? 0xFFFFFFFFu : uint32_t(q), m_BitSize);
        }
}

// startItem counts single floats, not chunks, so a second block of data can be read from the
// middle. A chunkCount of -1 takes as many whole chunks as the vector holds.
void PackedFloatVector::UnpackFloats(float* data, int itemCountInChunk, int chunkStride, int startItem,
                                     int chunkCount) const
{
    if (chunkCount == -1)
        chunkCount = itemCountInChunk > 0 ? int(m_NumItems) / itemCountInChunk : 0;
    const float divisor = (1.0F / m_Range) * MaxQuantised(m_BitSize);
    BitReader reader(m_Data, size_t(startItem) * m_BitSize);
    for (int c = 0; c < chunkCount; ++c)
        for (int i = 0; i < itemCountInChunk; ++i)
        {
            // With range 0 the divisor is infinite and with 0 bits it is 0, so it must not be
            // used; each item is the start value.
            if (m_BitSize == 0 || m_Range == 0)
            {
                FloatAt(data, chunkStride, c, i) = m_Start;
                continue;
            }
            FloatAt(data, chunkStride, c, i) = float(reader.Read(m_BitSize)) / divisor + m_Start;
        }
}

bool PackedFloatVector::IsValid() const
{
    return EnoughData(m_Data.size(), m_NumItems, m_BitSize);
}

// Picks the width from the largest value: 5 needs 3 bits. If all values are 0 the width is 0 and
// no bytes are stored, leaving just the count.
template <class T> void PackedIntVector::PackInts(const T* data, int count)
{
    uint32_t largest = 0;
    for (int i = 0; i < count; ++i)
        largest = std::max(largest, uint32_t(data[i]));
    m_NumItems = uint32_t(count);
    m_BitSize = 0;
    while (m_BitSize < 32 && (largest >> m_BitSize) != 0)
        ++m_BitSize;
    BitWriter writer(m_Data, size_t(m_NumItems) * m_BitSize);
    for (int i = 0; i < count; ++i)
        writer.Write(uint32_t(data[i]), m_BitSize);
}

// Writes m_NumItems values, so the caller must have sized the target for that many. A narrower T
// keeps the low bits.
template <class T> void PackedIntVector::UnpackInts(T* data) const
{
    BitReader reader(m_Data, 0);
    for (uint32_t i = 0; i < m_NumItems; ++i)
        data[i] = T(reader.Read(m_BitSize));
}

bool PackedIntVector::IsValid() const
{
    return EnoughData(m_Data.size(), m_NumItems, m_BitSize);
}

// The template bodies live in this source file, so the element types used elsewhere have to be
// instantiated here.
template void PackedIntVector::PackInts<uint16_t>(const uint16_t*, int);
template void PackedIntVector::PackInts<uint32_t>(const uint32_t*, int);
template void PackedIntVector::UnpackInts<uint16_t>(uint16_t*) const;
template void PackedIntVector::UnpackInts<uint32_t>(uint32_t*) const;

// Spends 32 bits per quaternion: 3 for the index and sign of the largest component, then 9, 10 and
// 10 for the others. The largest is not stored, because it follows from unit length; the input
// must therefore be normalised.
void PackedQuatVector::PackQuats(const Quaternionf* data, int count)
{
    m_NumItems = uint32_t(count);
    BitWriter writer(m_Data, size_t(count) * 32);
    for (int q = 0; q < count; ++q)
    {
        const float c[4] = {data[q].x, data[q].y, data[q].z, data[q].w};
        int largest = 0;
        for (int k = 1; k < 4; ++k)
            if (std::fabs(c[k]) > std::fabs(c[largest]))
                largest = k;
        // The low two bits hold the index and 4 marks a negative value, so a largest w below 0
        // gives 3 + 4 = 7.
        writer.Write(uint32_t(largest + (c[largest] < 0 ? 4 : 0)), 3);
        for (int k = 0; k < 4; ++k)
        {
            if (k == largest)
                continue;
            // The component after the largest, wrapping from w to x, gets the 9 bits. UnpackQuats
            // has to use the same rule to stay aligned in the stream.
            const int bits = k == (largest + 1) % 4 ? 9 : 10;
            const float unit = std::clamp((c[k] + 1.0F) * 0.5F, 0.0F, 1.0F);
            writer.Write(uint32_t(unit * float((1u << bits) - 1)), bits);
        }
    }
}

// For the identity (0, 0, 0, 1) the stored codes are 255, 511 and 511, which come back as about
// -0.002, -0.001 and -0.001, and w is rebuilt as nearly 1.
void PackedQuatVector::UnpackQuats(Quaternionf* data) const
{
    BitReader reader(m_Data, 0);
    for (uint32_t q = 0; q < m_NumItems; ++q)
    {
        const uint32_t code = reader.Read(3);
        const int largest = int(code & 3);
        float c[4];
        float sum = 0;
        for (int k = 0; k < 4; ++k)
        {
            if (k == largest)
                continue;
            const int bits = k == (largest + 1) % 4 ? 9 : 10;
            c[k] = float(double(reader.Read(bits)) / (double((1u << bits) - 1) * 0.5) - 1.0);
            sum += c[k] * c[k];
        }
        // Rounding can push the sum slightly above 1; the clamp keeps the square root from seeing
        // a negative number.
        c[largest] = std::sqrt(std::max(0.0F, 1.0F - sum));
        if (code & 4)
            c[largest] = -c[largest];
        data[q] = Quaternionf(c[0], c[1], c[2], c[3]);
    }
}

// Stores times in hundredths as differences from the previous key, which need fewer bits than the
// full values. Times 0, 0.5 and 1.25 become 0, 50 and 125, then the differences 0, 50 and 75, at 7
// bits each.
void CompressedAnimationCurve::CompressTimeKeys(const std::vector<float>& times, PackedIntVector& out)
{
    float base = 0;
    for (float t : times)
        base = std::min(base, t);
    std::vector<uint32_t> deltas(times.size());
    uint32_t previous = 0;
    for (size_t i = 0; i < times.size(); ++i)
    {
        const uint32_t e = uint32_t((times[i] - base) * 100.0F);
        // Unsigned on purpose of the arithmetic: a key earlier than the one before wraps here and
        // wraps back in the running sum, at the cost of 32-bit entries.
        deltas[i] = e - previous;
        previous = e;
    }
    out.PackInts(deltas.data(), int(deltas.size()));
}

// Sums the integer differences before scaling, so rounding errors do not build up along the curve.
void CompressedAnimationCurve::DecompressTimeKeys(const PackedIntVector& packed, std::vector<float>& times)
{
    std::vector<uint32_t> deltas(packed.m_NumItems);
    packed.UnpackInts(deltas.data());
    times.resize(deltas.size());
    uint32_t sum = 0;
    for (size_t i = 0; i < deltas.size(); ++i)
    {
        sum += deltas[i];
        times[i] = float(double(sum) * 0.01);
    }
}

// Leaves out the out-slopes when they equal the in-slopes at every key. No flag records this; the
// reader tells from the number of slope values, 4 or 8 per key.
void CompressedAnimationCurve::CompressQuatKeys(const AnimationCurveQuat& curve)
{
    const int count = curve.GetKeyCount();
    std::vector<float> times(static_cast<size_t>(count));
    std::vector<Quaternionf> values(static_cast<size_t>(count));
    bool slopesAgree = true;
    for (int i = 0; i < count; ++i)
    {
        const KeyframeTpl<Quaternionf>& key = curve.GetKey(i);
        times[size_t(i)] = key.time;
        values[size_t(i)] = key.value;
        slopesAgree = slopesAgree && key.inSlope == key.outSlope;
    }
    CompressTimeKeys(times, m_Times);
    m_Values.PackQuats(values.data(), count);

    // In-slopes of all keys, then (unless they agree everywhere) the out-slopes.
    std::vector<float> slopes;
    slopes.reserve(size_t(count) * (slopesAgree ? 4 : 8));
    for (int half = 0; half < (slopesAgree ? 1 : 2); ++half)
        for (int i = 0; i < count; ++i)
        {
            const Quaternionf& q = half == 0 ? curve.GetKey(i).inSlope : curve.GetKey(i).outSlope;
            slopes.insert(slopes.end(), {q.x, q.y, q.z, q.w});
        }
    // One float per chunk with a 4-byte stride walks the slopes as a flat array, so all of them
    // share a single range at 6 bits each.
    m_Slopes.PackFloats(slopes.data(), 1, 4, int(slopes.size()), 6, false);
    m_PreInfinity = curve.GetPreInfinity();
    m_PostInfinity = curve.GetPostInfinity();
}

// Clears the old keys first, so data without usable times or values leaves an empty curve that
// still receives the infinity modes.
void CompressedAnimationCurve::DecompressQuatKeys(AnimationCurveQuat& curve) const
{
    AnimationCurveQuat::KeyframeContainer& keys = curve.GetKeys();
    keys.clear();
    const uint32_t timeCount = m_Times.IsValid() ? m_Times.m_NumItems : 0;
    const uint32_t valueCount = m_Values.IsValid() ? m_Values.m_NumItems : 0;
    const uint32_t count = std::min(timeCount, valueCount);
    if (count != 0)
    {
        // Only the keys both vectors hold: the first times of a longer list decode on their own.
        PackedIntVector timesHeld = m_Times;
        timesHeld.m_NumItems = count;
        std::vector<float> times;
        DecompressTimeKeys(timesHeld, times);
        PackedQuatVector valuesHeld = m_Values;
        valuesHeld.m_NumItems = count;
        std::vector<Quaternionf> values(count);
        valuesHeld.UnpackQuats(values.data());

        // Based on the number of times and not on count, since that is the layout of the stored
        // slopes. With 5 times but 3 values the out-slopes start at item 20, while 12 of them are
        // read.
        const uint64_t perKey4 = uint64_t(timeCount) * 4;
        const bool slopesReadable =
            m_Slopes.IsValid() && (m_Slopes.m_NumItems == perKey4 || m_Slopes.m_NumItems == perKey4 * 2);
        // Slopes that are invalid or of an unexpected length stay 0, and the keys are still
        // restored.
        std::vector<float> inSlopes(size_t(count) * 4, 0.0F), outSlopes;
        if (slopesReadable)
        {
            m_Slopes.UnpackFloats(inSlopes.data(), 1, 4, 0, int(count * 4));
            if (m_Slopes.m_NumItems == perKey4 * 2)
            {
                outSlopes.assign(size_t(count) * 4, 0.0F);
                m_Slopes.UnpackFloats(outSlopes.data(), 1, 4, int(perKey4), int(count * 4));
            }
        }
        // Without stored out-slopes the in-slopes serve for both sides.
        const std::vector<float>& out = outSlopes.empty() ? inSlopes : outSlopes;
        keys.resize_uninitialized(count);
        for (uint32_t i = 0; i < count; ++i)
        {
            KeyframeTpl<Quaternionf>& key = keys[i];
            key.time = times[i];
            key.value = values[i];
            const float* in = &inSlopes[size_t(i) * 4];
            const float* o = &out[size_t(i) * 4];
            key.inSlope = Quaternionf(in[0], in[1], in[2], in[3]);
            key.outSlope = Quaternionf(o[0], o[1], o[2], o[3]);
        }
    }
    curve.SetPreInfinity(m_PreInfinity);
    curve.SetPostInfinity(m_PostInfinity);
}

namespace
{
// Bits per value by level: positions, uvs (before adjustment), normals and tangents.
struct LevelBits
{
    int positions, uvs, directions;
};
// Higher levels mean fewer bits. An unlisted level yields 0, which PackFloats raises to at least
// 1.
LevelBits BitsForLevel(int level)
{
    switch (level)
    {
        case 1: return {20, 16, 8};
        case 2: return {16, 10, 8};
        case 3: return {10, 8, 6};
        default: return {0, 0, 0};
    }
}
} // namespace

// Packs the channels the mesh has and leaves the vectors of absent ones alone. Decompress infers
// the channels from which vectors are empty.
void CompressedMesh::Compress(Mesh& mesh, int level)
{
    const LevelBits bits = BitsForLevel(level);
    const int n = mesh.GetVertexCount();
    const VertexData& vd = mesh.GetVertexData();
    // Channels can share an interleaved stream, so the step between vertices is the stride of the
    // stream and not the size of the channel.
    auto strideOf = [&](int channel) { return int(vd.GetStream(vd.GetChannel(channel).stream).stride); };
    // The cast drops const because PackFloats takes a plain pointer, though it does not write
    // through it.
    auto floats = [](auto iterator) { return const_cast<float*>(reinterpret_cast<const float*>(iterator.GetBytes())); };

    if (vd.HasChannel(kShaderChannelVertex))
        m_Vertices.PackFloats(floats(mesh.GetVertexBegin()), 3, strideOf(kShaderChannelVertex), n, bits.positions,
                              false);
    m_Triangles.PackInts(mesh.GetIndexBuffer16(), int(mesh.GetTotalndexCount()));

    const bool uv0 = vd.HasChannel(kShaderChannelTexCoord0);
    const bool uv1 = vd.HasChannel(kShaderChannelTexCoord1);
    if (uv0 && uv1)
    {
        // All of the first set, then all of the second, giving 4 floats per vertex; that total is
        // how Decompress recognises two sets. Both share one range.
        std::vector<Vector2f> pairs(size_t(n) * 2);
        mesh.ExtractUvArray(0, pairs.data());
        mesh.ExtractUvArray(1, pairs.data() + n);
        m_UV.PackFloats(&pairs[0].x, 2, 8, n * 2, bits.uvs, true);
    }
    else if (uv0)
        m_UV.PackFloats(floats(mesh.GetUvBegin(0)), 2, strideOf(kShaderChannelTexCoord0), n, bits.uvs, true);
    else if (uv1)
        ErrorString("Mesh compression doesn't work on Meshes wich only have a UV1 channel but no UV0 channel. UVs "
                    "will be dropped.");

    // Keeps x and y and one sign bit for z, relying on unit length to rebuild z when unpacking.
    if (vd.HasChannel(kShaderChannelNormal))
    {
        std::vector<Vector3f> normals(n);
        mesh.ExtractNormalArray(normals.data());
        std::vector<float> xy(size_t(n) * 2);
        std::vector<uint32_t> signs(n);
        for (int i = 0; i < n; ++i)
        {
            xy[2 * i] = normals[i].x;
            xy[2 * i + 1] = normals[i].y;
            signs[i] = normals[i].z > 0 ? 1 : 0;
        }
        m_Normals.PackFloats(xy.data(), 2, 8, n, bits.directions, false);
        m_NormalSigns.PackInts(signs.data(), n);
    }
    if (vd.HasChannel(kShaderChannelTangent))
    {
        std::vector<Vector4f> tangents(n);
        mesh.ExtractTangentArray(tangents.data());
        std::vector<float> xy(size_t(n) * 2);
        // Two bits per vertex, interleaved: the sign of z at 2 * i and the sign of w at 2 * i + 1.
        std::vector<uint32_t> signs(size_t(n) * 2);
        for (int i = 0; i < n; ++i)
        {
            xy[2 * i] = tangents[i].x;
            xy[2 * i + 1] = tangents[i].y;
            signs[2 * i] = tangents[i].z > 0 ? 1 : 0;
            signs[2 * i + 1] = tangents[i].w > 0 ? 1 : 0;
        }
        m_Tangents.PackFloats(xy.data(), 2, 8, n, bits.directions, false);
        m_TangentSigns.PackInts(signs.data(), n * 2);
    }
    if (vd.HasChannel(kShaderChannelColor))
    {
        std::vector<ColorRGBA32> colors(n);
        mesh.ExtractColorArray(colors.data());
        std::vector<uint32_t> words(n);
        // Red goes into the lowest byte and alpha into the highest; Decompress takes them apart in
        // the same order.
        for (int i = 0; i < n; ++i)
            words[i] = uint32_t(colors[i].r) | uint32_t(colors[i].g) << 8 | uint32_t(colors[i].b) << 16 |
                       uint32_t(colors[i].a) << 24;
        m_Colors.PackInts(words.data(), n);
    }

    const std::vector<BoneInfluence>& skin = mesh.GetSkin();
    if (!skin.empty())
    {
        std::vector<uint32_t> weights;
        std::vector<uint32_t> indices;
        for (const BoneInfluence& influence : skin)
        {
            // Finds the last slot with a weight, so empty slots in the middle are still written
            // and keep their position.
            int last = 0;
            for (int j = 1; j < 4; ++j)
                if (influence.weight[j] != 0)
                    last = j;
            int k = 0;
            uint32_t sum = 0;
            // Weights are in units of 1/31, and a vertex ends once they total 31 or three have
            // been written. No count is stored, so the reader depends on exactly this rule.
            while (k <= last && sum <= 30 && k < 3)
            {
                const uint32_t q = uint32_t(influence.weight[k] * 31.0F);
                weights.push_back(q);
                indices.push_back(uint32_t(influence.boneIndex[k]));
                sum += q;
                ++k;
            }
            // Truncation leaves the total short; the last weight takes the rest so that the reader
            // sees 31 and ends the vertex. Weights 0.5, 0.3 and 0.2 become 15, 9 and 6, and the 6
            // turns into 7.
            if (last <= 2 && sum <= 30)
                weights.back() += 31 - sum;
            else if (last == 3 && sum <= 30)
                indices.push_back(uint32_t(influence.boneIndex[3]));
        }
        m_Weights.PackInts(weights.data(), int(weights.size()));
        m_BoneIndices.PackInts(indices.data(), int(indices.size()));
    }
}

// Checks the data before changing the mesh. On failure it reports the first offending vector,
// clears the mesh and returns false; otherwise the buffers are resized and filled.
bool CompressedMesh::Decompress(Mesh& mesh) const
{
    const struct
    {
        const char* name;
        bool valid;
    } members[] = {
        {"m_Vertices", m_Vertices.IsValid()},       {"m_UV", m_UV.IsValid()},
        {"m_BindPoses", m_BindPoses.IsValid()},     {"m_Normals", m_Normals.IsValid()},
        {"m_Tangents", m_Tangents.IsValid()},       {"m_Weights", m_Weights.IsValid()},
        {"m_NormalSigns", m_NormalSigns.IsValid()}, {"m_TangentSigns", m_TangentSigns.IsValid()},
        {"m_BoneIndices", m_BoneIndices.IsValid()}, {"m_Triangles", m_Triangles.IsValid()},
        {"m_Colors", m_Colors.IsValid()},
    };
    const uint32_t n = m_Vertices.m_NumItems / 3;
    const char* refused = nullptr;
    for (const auto& member : members)
        if (!member.valid && refused == nullptr)
            refused = member.name;
    if (refused == nullptr && n > Mesh::kMaxVertexCount)
        refused = "m_Vertices";
    // Sized from the stored count just when the vectors passed, so a bad count does not cause an
    // allocation.
    std::vector<uint16_t> indices(refused == nullptr ? m_Triangles.m_NumItems : 0);
    if (refused == nullptr)
    {
        m_Triangles.UnpackInts(indices.data());
        // An index must name an existing vertex; with n vertices the highest allowed is n - 1.
        for (uint16_t index : indices)
            if (index >= n)
                refused = "m_Triangles";
    }
    // Directions and colours may cover fewer vertices than the mesh has, but not more, and each
    // direction needs its signs: one per normal, two per tangent. Ten tangents are 20 floats and
    // require 20 sign entries.
    if (refused == nullptr &&
        (m_NormalSigns.m_NumItems < m_Normals.m_NumItems / 2 ||
         m_TangentSigns.m_NumItems < m_Tangents.m_NumItems / 2 * 2 || (m_Normals.m_NumItems / 2 > n) ||
         (m_Tangents.m_NumItems / 2 > n) || m_Colors.m_NumItems > n))
        refused = m_Normals.m_NumItems / 2 > n || m_NormalSigns.m_NumItems < m_Normals.m_NumItems / 2 ? "m_Normals"
                  : m_Colors.m_NumItems > n                                                           ? "m_Colors"
                                                                                                      : "m_Tangents";
    if (refused != nullptr)
    {
        ErrorString(std::string("Compressed mesh data is malformed (") + refused + "): the mesh is left empty.");
        mesh.Clear(false);
        return false;
    }

    // Comes before the first write to the buffers, which the render thread may still be using.
    mesh.WaitOnRenderThreadUse();
    mesh.m_IndexBuffer.resize(indices.size() * 2);
    if (!indices.empty())
        std::memcpy(mesh.m_IndexBuffer.data(), indices.data(), indices.size() * 2);

    const bool twoUvSets = m_UV.m_NumItems == 4 * n;
    uint32_t channels = 0;
    channels |= m_Vertices.IsEmpty() ? 0 : 1u << kShaderChannelVertex;
    channels |= m_Normals.IsEmpty() ? 0 : 1u << kShaderChannelNormal;
    channels |= m_Colors.IsEmpty() ? 0 : 1u << kShaderChannelColor;
    channels |= m_UV.IsEmpty() ? 0 : 1u << kShaderChannelTexCoord0;
    channels |= twoUvSets ? 1u << kShaderChannelTexCoord1 : 0;
    channels |= m_Tangents.IsEmpty() ? 0 : 1u << kShaderChannelTangent;
    // Whatever uvs the vector holds beyond the first set of every vertex are not a second set.
    if (!m_UV.IsEmpty() && m_UV.m_NumItems < 2 * n)
        channels &= ~(1u << kShaderChannelTexCoord0);
    // Must run before any pointer or stride is taken below, because it decides the layout of the
    // vertex data.
    mesh.ResizeVertices(n, channels, mesh.GetStreamsLayout(), mesh.GetChannelsLayout());
    VertexData& vd = mesh.m_VertexData;
    auto strideOf = [&](int channel) { return int(vd.GetStream(vd.GetChannel(channel).stream).stride); };
    auto floatsOf = [&](int channel) {
        return reinterpret_cast<float*>(vd.MakeStrideIterator<float>(channel).GetBytes());
    };

    if (n != 0)
        m_Vertices.UnpackFloats(floatsOf(kShaderChannelVertex), 3, strideOf(kShaderChannelVertex), 0, int(n));
    if ((channels & (1u << kShaderChannelTexCoord0)) != 0)
    {
        m_UV.UnpackFloats(floatsOf(kShaderChannelTexCoord0), 2, strideOf(kShaderChannelTexCoord0), 0, int(n));
        // The second set starts after the 2 * n floats of the first.
        if (twoUvSets)
            m_UV.UnpackFloats(floatsOf(kShaderChannelTexCoord1), 2, strideOf(kShaderChannelTexCoord1), int(2 * n),
                              int(n));
    }
    if (!m_BindPoses.IsEmpty())
    {
        // Sixteen floats per matrix, and an incomplete one at the end is dropped: 35 items give 2
        // poses.
        mesh.m_BindPose.assign(m_BindPoses.m_NumItems / 16, Matrix4x4f());
        for (Matrix4x4f& pose : mesh.m_BindPose)
            pose.SetZero();
        if (!mesh.m_BindPose.empty())
            m_BindPoses.UnpackFloats(mesh.m_BindPose[0].m_Data, 16, sizeof(Matrix4x4f), 0, int(mesh.m_BindPose.size()));
    }
    auto decodeDirections = [&](const PackedFloatVector& packed, const PackedIntVector& packedSigns, int channel,
                                bool tangents) {
        const uint32_t count = packed.m_NumItems / 2;
        std::vector<float> xy(size_t(count) * 2);
        if (count != 0)
            packed.UnpackFloats(xy.data(), 2, 8, 0, int(count));
        std::vector<uint32_t> signs(packedSigns.m_NumItems);
        packedSigns.UnpackInts(signs.data());
        StrideIterator<float> out = vd.MakeStrideIterator<float>(channel);
        for (uint32_t i = 0; i < count; ++i)
        {
            float x = xy[2 * i];
            float y = xy[2 * i + 1];
            float z;
            // Quantised x and y can fall just outside the unit circle. For 0.8 and 0.61, s is
            // -0.0121, so the pair is scaled back to about 0.795 and 0.606 and z is 0. The length
            // exceeds 1 on that path, so the division is well defined.
            const float s = 1.0F - x * x - y * y;
            if (s >= 0)
                z = std::sqrt(s);
            else
            {
                const float l = std::sqrt(x * x + y * y);
                x /= l;
                y /= l;
                z = 0;
            }
            const uint32_t sign = signs[tangents ? 2 * i : i];
            if (sign == 0)
                z = -z;
            float* at = &out[i];
            at[0] = x;
            at[1] = y;
            at[2] = z;
            if (tangents)
                at[3] = signs[2 * i + 1] != 0 ? 1.0F : -1.0F;
        }
    };
    if (!m_Normals.IsEmpty())
        decodeDirections(m_Normals, m_NormalSigns, kShaderChannelNormal, false);
    if (!m_Tangents.IsEmpty())
        decodeDirections(m_Tangents, m_TangentSigns, kShaderChannelTangent, true);
    if (!m_Colors.IsEmpty())
    {
        std::vector<uint32_t> words(m_Colors.m_NumItems);
        m_Colors.UnpackInts(words.data());
        StrideIterator<ColorRGBA32> out = vd.MakeStrideIterator<ColorRGBA32>(kShaderChannelColor);
        for (size_t i = 0; i < words.size(); ++i)
            out[i] = ColorRGBA32(uint8_t(words[i]), uint8_t(words[i] >> 8), uint8_t(words[i] >> 16),
                                 uint8_t(words[i] >> 24));
    }

    // Cleared even when no weights are stored, so a mesh does not keep the skin it had before.
    mesh.m_Skin.clear();
    if (!m_Weights.IsEmpty())
    {
        // A short list leaves the remaining vertices at weight 0.
        mesh.m_Skin.assign(n, BoneInfluence{{0, 0, 0, 0}, {0, 0, 0, 0}});
        std::vector<uint32_t> weights(m_Weights.m_NumItems);
        std::vector<uint32_t> bones(m_BoneIndices.m_NumItems);
        m_Weights.UnpackInts(weights.data());
        m_BoneIndices.UnpackInts(bones.data());
        size_t cursor = 0;
        // A bone list that runs short supplies bone 0 instead of reading past its end.
        auto nextBone = [&]() { return cursor < bones.size() ? int(bones[cursor++]) : 0; };
        uint32_t v = 0;
        int slot = 0;
        uint32_t sum = 0;
        // Walks the weights with v, slot and sum describing the vertex being filled. Surplus
        // weights after the last vertex are ignored.
        for (size_t w = 0; w < weights.size() && v < n; ++w)
        {
            BoneInfluence& influence = mesh.m_Skin[v];
            influence.weight[slot] = float(double(weights[w]) / 31.0);
            influence.boneIndex[slot] = nextBone();
            sum += weights[w];
            // A total of 31 ends the vertex early, and its unused slots are zeroed.
            if (sum >= 31)
            {
                for (int rest = slot + 1; rest < 4; ++rest)
                {
                    influence.weight[rest] = 0;
                    influence.boneIndex[rest] = 0;
                }
                ++v;
                slot = 0;
                sum = 0;
            }
            else if (slot == 2)
            {
                // Third weight read and the total still below 31: the remainder is the fourth
                // weight, whose bone comes next in the list. Codes 12, 9 and 6 leave 4, so about
                // 0.129.
                influence.weight[3] = float(double(31 - sum) / 31.0);
                influence.boneIndex[3] = nextBone();
                ++v;
                slot = 0;
                sum = 0;
            }
            else
                ++slot;
        }
    }
    // The skin and vertex data were written directly into the mesh, so what was derived from the
    // old skin is dropped and the channels are marked as changed once everything is in place.
    mesh.ClearDerivedSkinData();
    mesh.SetChannelsDirty(mesh.m_VertexData.m_CurrentChannels, true);
    return true;
}
