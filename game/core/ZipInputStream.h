#pragma once
// A zip pack read from bytes in memory, entry by entry, each entry a readable stream: the reader
// that the patch scene hands to Util.Save once per entry. Over libzip (the archive's directory and
// entries), zlib (inflate) and libdeflate (checksums); the native archive is closed by Close() or,
// at the latest, by the finalizer.
#include <cstdint>

#include "stand-ins/brask/Brask.h"

namespace game
{
class ZipInputStream : public brask::Object
{
    BRASK_CLASS(ZipInputStream, brask::Object)
public:
    // Null when the bytes are not a zip archive.
    static ZipInputStream* New(brask::Array<uint8_t>* zipBytes);
    // The name of the next entry (its stream opened), or null after the last one. A broken entry
    // raises System.InvalidOperationException.
    brask::String* GetNextEntry();
    // Up to `count` bytes of the current entry into buffer[offset...]; 0 at its end. A read error
    // (a corrupt entry) raises System.InvalidOperationException.
    int32_t Read(brask::Array<uint8_t>* buffer, int32_t offset, int32_t count);
    void Close();
    void Finalize() { Close(); }

private:
    brask::Ref<brask::Array<uint8_t>> m_Bytes; // the archive's bytes; libzip reads them in place
    intptr_t m_Archive;                        // zip_t*
    intptr_t m_Entry;                          // the current entry's native reader
    int64_t m_NextIndex;
    // Where the central directory's record of entry m_NextIndex lies in m_Bytes, so the entry's
    // stored bytes are read where they lie; -1 when they are read through libzip instead.
    int64_t m_CentralAt;
};
} // namespace game
