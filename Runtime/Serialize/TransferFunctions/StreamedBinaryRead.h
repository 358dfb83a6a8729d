#pragma once
// Reads the streamed binary encoding of serialized files (little-endian, no implicit padding,
// explicit 4-byte alignment relative to the start of the source). Only the non-swapping variant
// exists: objects are read only from little-endian files.
#include <iterator>

#include "Runtime/Serialize/CacheWrap.h"
#include "Runtime/Serialize/SerializeTraits.h"
#include "Runtime/Serialize/TransferFunctions/TransferBase.h"

template <bool kSwap> class StreamedBinaryRead;

template <> class StreamedBinaryRead<false> : public TransferBase
{
public:
    CachedReader& Init(int flags)
    {
        m_Flags = flags;
        return m_Cache;
    }
    CachedReader& GetCachedReader() { return m_Cache; }

    bool IsReading() const { return true; }

    template <class T> void Transfer(T& data, const char*, TransferMetaFlags metaFlags = kNoTransferFlags)
    {
        SerializeTraits<T>::Transfer(data, *this);
        if (metaFlags & kAlignBytesFlag)
            Align();
    }
    template <class T>
    void TransferWithTypeString(T& data, const char*, const char*, TransferMetaFlags metaFlags = kNoTransferFlags)
    {
        Transfer(data, nullptr, metaFlags);
    }

    template <class T> void TransferBasicData(T& data) { m_Cache.Read(data); }

    void Align() { m_Cache.Align4Read(); }

    void ReadDirect(void* data, int byteSize) { m_Cache.Read(data, (size_t)byteSize); }

    // Reads an i32 element count and checks it against the bytes the object has left; a count
    // that cannot fit is reported as a corrupt file and read as 0, so it never sizes a container.
    SInt32 ReadArraySize(size_t minimumElementBytes);

    // With an active resource image: reads u32 size and u32 offset and describes where the bytes lie.
    bool ReadStreamingInfo(StreamingInfo* info);

    void TransferTypeless(unsigned* byteSize, const char*, TransferMetaFlags = kNoTransferFlags)
    {
        *byteSize = (unsigned)ReadArraySize(1);
    }
    // Reads the bytes into data, or skips them when data is null; then aligns.
    void TransferTypelessData(unsigned byteSize, void* data, int = 0);

    template <class T> void TransferSTLStyleArray(T& data, TransferMetaFlags = kNoTransferFlags);
    template <class T> void TransferSTLStyleSet(T& data, TransferMetaFlags = kNoTransferFlags);
    template <class T> void TransferSTLStyleMap(T& data, TransferMetaFlags = kNoTransferFlags);

    // Reference: i32 file id, i32 path id; translated to an instance id when the references are
    // file-local. Returns the instance id.
    SInt32 ReadPPtrInstanceID();

    template <class P> void TransferPPtr(P& reference) { reference.SetInstanceID(ReadPPtrInstanceID()); }

private:
    const UInt8* FetchResourceImageBytes(ResourceImage* image, UInt32 offset, UInt32 count);
    // Reads the two numbers that stand for an array held in the active resource image.
    bool ReadResourceImageArray(UInt32& count, UInt32& offset);
    // Reads a count and that many elements of type V, inserting each into the emptied container.
    template <class V, class T> void ReadInsertedElements(T& data);

    CachedReader m_Cache;
};

template <class T> void StreamedBinaryRead<false>::TransferSTLStyleArray(T& data, TransferMetaFlags)
{
    typedef typename NonConstContainerValueType<T>::type value_type;
    if (m_Cache.GetActiveResourceImage() != nullptr)
    {
        // Containers other than the engine's byte arrays take nothing from the image. A byte
        // array takes the image's bytes at the offset (bounds-checked against the image).
        UInt32 count, offset;
        ResourceImage* image = m_Cache.GetActiveResourceImage();
        ReadResourceImageArray(count, offset);
        data.clear();
        if constexpr (IsDynamicByteArray<T>::value)
        {
            const UInt8* bytes = FetchResourceImageBytes(image, offset, count);
            if (bytes != nullptr && count != 0)
            {
                data.resize_uninitialized(count);
                std::memcpy(data.data(), bytes, count);
            }
        }
        (void)image;
        return;
    }
    SInt32 size = ReadArraySize(SerializeTraits<value_type>::MinimumStreamedSize());
    if constexpr (IsMemcpyArray<T>())
    {
        data.resize((size_t)size);
        if (size != 0)
            ReadDirect(&*data.begin(), size * (int)sizeof(value_type));
    }
    else
    {
        data.clear();
        data.resize((size_t)size);
        for (auto it = data.begin(); it != data.end(); ++it)
            Transfer(*it, "data");
    }
}

template <class V, class T> void StreamedBinaryRead<false>::ReadInsertedElements(T& data)
{
    SInt32 size = ReadArraySize(SerializeTraits<V>::MinimumStreamedSize());
    data.clear();
    for (SInt32 i = 0; i < size; i++)
    {
        V element{};
        Transfer(element, "data");
        data.insert(std::move(element));
    }
}

// A repeated element keeps the first one read.
template <class T> void StreamedBinaryRead<false>::TransferSTLStyleSet(T& data, TransferMetaFlags)
{
    ReadInsertedElements<typename T::value_type>(data);
}

// A map keeps the first of equal keys; a multimap keeps them all. Keys are read as non-const.
template <class T> void StreamedBinaryRead<false>::TransferSTLStyleMap(T& data, TransferMetaFlags)
{
    ReadInsertedElements<typename NonConstContainerValueType<T>::type>(data);
}
