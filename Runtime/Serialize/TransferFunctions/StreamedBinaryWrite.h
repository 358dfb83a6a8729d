/*
 * Passes each field to its SerializeTraits, which calls back into the methods here until plain
 * values reach m_Cache; names and type strings are dropped. Init comes first: it sets flags and
 * target and hands out the writer, which the caller attaches to a destination, as
 * WriteObjectToVector does with InitWrite. Padding appears only where a field's flag, a direct
 * Align call or the end of a raw block asks for it.
 */
#pragma once
// Writes the streamed binary encoding; the exact mirror of StreamedBinaryRead<false>.
#include "Runtime/Serialize/CacheWrap.h"
#include "Runtime/Serialize/SerializeTraits.h"
#include "Runtime/Serialize/TransferFunctions/TransferBase.h"

template <bool kSwap> class StreamedBinaryWrite;

template <> class StreamedBinaryWrite<false> : public TransferBase
{
public:
    CachedWriter& Init(int flags, BuildTargetSelection target)
    {
        m_Flags = flags;
        m_Target = target;
        return m_Cache;
    }
    CachedWriter& GetCachedWriter() { return m_Cache; }
    const BuildTargetSelection& GetBuildTarget() const { return m_Target; }

    bool IsWriting() const { return true; }

    template <class T> void Transfer(T& data, const char*, TransferMetaFlags metaFlags = kNoTransferFlags)
    {
        SerializeTraits<T>::Transfer(data, *this);
        // Padding follows the field: a flagged one-byte value written at position 8 ends at 9 and
        // is padded to 12.
        if (metaFlags & kAlignBytesFlag)
            Align();
    }
    template <class T>
    void TransferWithTypeString(T& data, const char*, const char*, TransferMetaFlags metaFlags = kNoTransferFlags)
    {
        Transfer(data, nullptr, metaFlags);
    }

    template <class T> void TransferBasicData(T& data) { m_Cache.Write(data); }

    void Align() { m_Cache.Align4Write(); }

    // Writes the count alone; TransferTypelessData must follow with the same size, or the reader
    // loses its place.
    void TransferTypeless(unsigned* byteSize, const char*, TransferMetaFlags = kNoTransferFlags)
    {
        SInt32 size = (SInt32)*byteSize;
        m_Cache.Write(size);
    }
    void TransferTypelessData(unsigned byteSize, void* data, int = 0)
    {
        if (byteSize != 0)
            m_Cache.Write(data, byteSize);
        Align();
    }

    template <class T> void TransferSTLStyleArray(T& data, TransferMetaFlags = kNoTransferFlags)
    {
        SInt32 size = (SInt32)data.size();
        m_Cache.Write(size);
        if constexpr (IsMemcpyArray<T>())
        {
            // An empty container has no first element to take the address of. Three 4-byte values
            // give a count and one 12-byte block.
            if (size != 0)
                m_Cache.Write(&*data.begin(), (size_t)size * sizeof(typename T::value_type));
        }
        else
        {
            // Set elements and map keys are const while Transfer takes a plain reference, hence
            // the casts.
            for (auto it = data.begin(); it != data.end(); ++it)
                Transfer(const_cast<typename NonConstContainerValueType<T>::type&>(
                             reinterpret_cast<const typename NonConstContainerValueType<T>::type&>(*it)),
                         "data");
        }
    }
    // Elements go out in iteration order, and the reader inserts them one by one.
    template <class T> void TransferSTLStyleSet(T& data, TransferMetaFlags flags = kNoTransferFlags)
    {
        TransferSTLStyleArray(data, flags);
    }
    template <class T> void TransferSTLStyleMap(T& data, TransferMetaFlags flags = kNoTransferFlags)
    {
        TransferSTLStyleArray(data, flags);
    }

    // Reference: with file-local references the instance id is translated to (local file index,
    // local path id) of the file being written; otherwise the instance id and 0 are written.
    void WritePPtrInstanceID(SInt32 instanceID);

    template <class P> void TransferPPtr(P& reference) { WritePPtrInstanceID(reference.GetInstanceID()); }

private:
    CachedWriter m_Cache;
    BuildTargetSelection m_Target;
};
