/*
 * Decodes the values that cannot be used as they stand in the stream: array counts are checked
 * against the bytes left, references become instance ids, and resource image arrays are located by
 * count and offset. All reads advance m_Cache, so their order is the format.
 */
#include "Runtime/Serialize/TransferFunctions/StreamedBinaryRead.h"

#include "Runtime/Serialize/PersistentManager.h"

SInt32 StreamedBinaryRead<false>::ReadArraySize(size_t minimumElementBytes)
{
    size_t position = m_Cache.GetPosition();
    SInt32 size = 0;
    m_Cache.Read(size);
    if (size == 0)
        return 0;
    size_t perElement = minimumElementBytes > 0 ? minimumElementBytes : 1;
    size_t left = m_Cache.GetBytesLeftInRange();
    // Dividing avoids an overflow in the product. With 40 bytes left and 8-byte elements, 5 passes
    // and 6 is reported.
    if (size < 0 || (size_t)size > left / perElement)
    {
        // Report as what it is: the array would reach past the end of the object.
        size_t need = size < 0 ? SIZE_MAX : (size_t)size * perElement;
        // The elements start after the 4-byte count, hence position + 4.
        m_Cache.ReportOverrun(position + 4, need);
        return 0;
    }
    return size;
}

bool StreamedBinaryRead<false>::ReadResourceImageArray(UInt32& count, UInt32& offset)
{
    count = 0;
    offset = 0;
    m_Cache.Read(count);
    m_Cache.Read(offset);
    m_Cache.ClearActiveResourceImage();
    return true;
}

const UInt8* StreamedBinaryRead<false>::FetchResourceImageBytes(ResourceImage* image, UInt32 offset, UInt32 count)
{
    // FetchResourceImageData works on the active image, which the array read has just cleared.
    m_Cache.SetActiveResourceImagePointer(image);
    const UInt8* bytes = m_Cache.FetchResourceImageData(offset, count);
    m_Cache.ClearActiveResourceImage();
    return bytes;
}

bool StreamedBinaryRead<false>::ReadStreamingInfo(StreamingInfo* info)
{
    if (m_Cache.GetActiveResourceImage() == nullptr)
        return false;
    UInt32 size = 0, offset = 0;
    m_Cache.Read(size);
    m_Cache.Read(offset);
    // The stream holds size before offset, but this call takes offset first.
    m_Cache.GetStreamingInfo(offset, size, info);
    return true;
}

void StreamedBinaryRead<false>::TransferTypelessData(unsigned byteSize, void* data, int)
{
    if (data != nullptr)
        ReadDirect(data, (int)byteSize);
    else
        m_Cache.Skip((int)byteSize);
    // Runs after a skip too, so both paths end at the same position.
    Align();
}

SInt32 StreamedBinaryRead<false>::ReadPPtrInstanceID()
{
    SInt32 fileID = 0, pathID = 0;
    m_Cache.Read(fileID);
    m_Cache.Read(pathID);
    // The first number is then already the instance id; the second had to be read anyway to keep
    // the position right.
    if (!NeedsInstanceIDRemapping())
        return fileID;
    LocalSerializedObjectIdentifier local;
    local.localSerializedFileIndex = fileID;
    local.localIdentifierInFile = pathID;
    SInt32 instanceID = 0;
    LocalSerializedObjectIdentifierToInstanceID(local, instanceID);
    return instanceID;
}
