#pragma once
// Quantised, bit-packed vectors (stored type name "PackedBitVector") and the compressed form of a
// mesh and of a rotation curve built from them. Value 0 starts at bit 0 of byte 0; each value
// follows the previous one directly, least significant bit first, and may straddle bytes.
#include <cstdint>
#include <string>
#include <vector>

#include "Runtime/Math/AnimationCurve.h"
#include "Runtime/Math/Quaternion.h"
#include "Runtime/Serialize/SerializeTraits.h"

class Mesh;

class PackedFloatVector
{
public:
    // Packs the first itemCountInChunk floats of chunkCount chunks chunkStride bytes apart, with
    // bitSize bits (plus ceil(log2(range)) when adjustBitSize), at least 1 and at most 32.
    void PackFloats(float* data, int itemCountInChunk, int chunkStride, int chunkCount, int bitSize,
                    bool adjustBitSize);
    // Writes chunkCount chunks (-1: all) of itemCountInChunk values from value startItem on.
    void UnpackFloats(float* data, int itemCountInChunk, int chunkStride, int startItem = 0, int chunkCount = -1) const;
    // The bit size is at most 32 and the data holds numItems values.
    bool IsValid() const;
    bool IsEmpty() const { return m_NumItems == 0; }

    static const char* GetTypeString() { return "PackedBitVector"; }
    static constexpr bool MightContainPPtr() { return false; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_NumItems, "m_NumItems");
        transfer.Transfer(m_Range, "m_Range");
        transfer.Transfer(m_Start, "m_Start");
        transfer.Transfer(m_Data, "m_Data", kAlignBytesFlag);
        transfer.Transfer(m_BitSize, "m_BitSize", kAlignBytesFlag);
    }

    uint32_t m_NumItems = 0;
    float m_Range = 0;
    float m_Start = 0;
    std::vector<uint8_t> m_Data;
    uint8_t m_BitSize = 0;
};

class PackedIntVector
{
public:
    template <class T> void PackInts(const T* data, int count);
    template <class T> void UnpackInts(T* data) const;
    bool IsValid() const;
    bool IsEmpty() const { return m_NumItems == 0; }

    static const char* GetTypeString() { return "PackedBitVector"; }
    static constexpr bool MightContainPPtr() { return false; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_NumItems, "m_NumItems");
        transfer.Transfer(m_Data, "m_Data", kAlignBytesFlag);
        transfer.Transfer(m_BitSize, "m_BitSize", kAlignBytesFlag);
    }

    uint32_t m_NumItems = 0;
    std::vector<uint8_t> m_Data;
    uint8_t m_BitSize = 0;
};

// Every quaternion takes 32 bits: the 3-bit code of the dropped (largest) component and its sign,
// then the other three in 9 (the one after the dropped one) or 10 bits.
class PackedQuatVector
{
public:
    void PackQuats(const Quaternionf* data, int count);
    void UnpackQuats(Quaternionf* data) const;
    bool IsValid() const { return m_Data.size() >= size_t(m_NumItems) * 4; }

    static const char* GetTypeString() { return "PackedBitVector"; }
    static constexpr bool MightContainPPtr() { return false; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_NumItems, "m_NumItems");
        transfer.Transfer(m_Data, "m_Data", kAlignBytesFlag);
        transfer.Align();
    }

    uint32_t m_NumItems = 0;
    std::vector<uint8_t> m_Data;
};

class CompressedMesh
{
public:
    // Fills the members from mesh at compression level 1, 2 or 3 (other levels give 0 bits).
    void Compress(Mesh& mesh, int level);
    // Rebuilds the mesh's vertices, indices, skin and bind poses. A member that is malformed
    // (bits above 32, data short of its items, indices past the vertices) is refused with an
    // error naming it; the mesh is then left empty and false returned.
    bool Decompress(Mesh& mesh) const;

    PackedFloatVector m_Vertices;
    PackedFloatVector m_UV;
    PackedFloatVector m_BindPoses;
    PackedFloatVector m_Normals;
    PackedFloatVector m_Tangents;
    PackedIntVector m_Weights;
    PackedIntVector m_NormalSigns;
    PackedIntVector m_TangentSigns;
    PackedIntVector m_BoneIndices;
    PackedIntVector m_Triangles;
    PackedIntVector m_Colors;
};

// The compressed form of one rotation curve: its path, key times in hundredths of a second, the
// key values at 32 bits a quaternion, the slopes at 6 bits, and the wrap modes.
class CompressedAnimationCurve
{
public:
    // Key times in hundredths from min(0, earliest) as differences; decoding sums them back.
    static void CompressTimeKeys(const std::vector<float>& times, PackedIntVector& out);
    static void DecompressTimeKeys(const PackedIntVector& packed, std::vector<float>& times);

    // A rotation curve record (its `curve` and `path`) compressed into this, and back.
    template <class QuaternionCurve> void CompressQuatCurve(const QuaternionCurve& record)
    {
        CompressQuatKeys(record.curve);
        m_Path = record.path;
    }
    template <class QuaternionCurve> void DecompressQuatCurve(QuaternionCurve& record) const
    {
        DecompressQuatKeys(record.curve);
        record.path = m_Path;
    }
    // The slopes hold in- and out-slopes (8 items a key) unless every key's two agree (4 items).
    void CompressQuatKeys(const AnimationCurveQuat& curve);
    // The key count is the times'; keys that the values do not hold are dropped, slopes of
    // neither 4 nor 8 items a key read 0.
    void DecompressQuatKeys(AnimationCurveQuat& curve) const;

    static const char* GetTypeString() { return "CompressedAnimationCurve"; }
    static constexpr bool MightContainPPtr() { return false; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_Path, "m_Path", kAlignBytesFlag);
        transfer.Transfer(m_Times, "m_Times");
        transfer.Transfer(m_Values, "m_Values");
        transfer.Transfer(m_Slopes, "m_Slopes");
        transfer.Transfer(m_PreInfinity, "m_PreInfinity");
        transfer.Transfer(m_PostInfinity, "m_PostInfinity");
    }

    std::string m_Path;
    PackedIntVector m_Times;
    PackedQuatVector m_Values;
    PackedFloatVector m_Slopes;
    int32_t m_PreInfinity = 0;
    int32_t m_PostInfinity = 0;
};
