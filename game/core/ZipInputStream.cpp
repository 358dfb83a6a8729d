#include "game/core/ZipInputStream.h"

#include <libdeflate.h> // crc32
#include <zip.h>        // libzip
#include <zlib.h>       // inflate

#include <memory>
#include <vector>

namespace game
{
namespace
{
[[noreturn]] void RaiseIO(const char* message)
{
    brask::RaiseByName("System", "InvalidOperationException", message);
}

constexpr const char* kCorruptEntry = "A zip entry could not be read (corrupt data or checksum mismatch).";
// What one read of an entry's stored bytes takes from the archive.
constexpr size_t kRawChunk = 64u << 10;

// The current entry. A stored or deflated entry is read as it lies in the archive and unpacked
// here, its checksum taken with libdeflate's CRC-32 (several times zlib's speed, which libzip
// uses); any other method goes through libzip, which unpacks and checks it itself.
struct EntryReader
{
    zip_file_t* file = nullptr;
    bool own = false; // unpacked and checked here (stored or deflated)
    bool deflated = false;
    bool ended = false;       // the whole entry was read and checked
    bool streamEnded = false; // the deflate stream's last block was unpacked
    z_stream inflater{};
    bool inflating = false;
    std::vector<uint8_t> raw;
    uint32_t crc = 0, expectedCrc = 0;
    uint64_t produced = 0, expectedSize = 0;

    ~EntryReader()
    {
        if (inflating)
            inflateEnd(&inflater);
        if (file != nullptr)
            zip_fclose(file);
    }

    // The entry's end: every byte it declares, with its checksum.
    void CheckEnd()
    {
        if (produced != expectedSize || crc != expectedCrc)
            RaiseIO(kCorruptEntry);
        ended = true;
    }

    int32_t ReadOwn(uint8_t* out, int32_t count)
    {
        if (ended || count == 0)
            return 0;
        int32_t got = 0;
        if (!deflated)
        {
            const zip_int64_t read = zip_fread(file, out, static_cast<zip_uint64_t>(count));
            if (read < 0)
                RaiseIO(kCorruptEntry);
            got = static_cast<int32_t>(read);
        }
        else if (!streamEnded)
        {
            inflater.next_out = out;
            inflater.avail_out = static_cast<uInt>(count);
            while (inflater.avail_out > 0)
            {
                if (inflater.avail_in == 0)
                {
                    const zip_int64_t read = zip_fread(file, raw.data(), raw.size());
                    // A read error, or the stored bytes end before the deflate stream does.
                    if (read <= 0)
                        RaiseIO(kCorruptEntry);
                    inflater.next_in = raw.data();
                    inflater.avail_in = static_cast<uInt>(read);
                }
                const int result = inflate(&inflater, Z_NO_FLUSH);
                if (result == Z_STREAM_END)
                {
                    streamEnded = true;
                    break;
                }
                if (result != Z_OK)
                    RaiseIO(kCorruptEntry);
            }
            got = count - static_cast<int32_t>(inflater.avail_out);
        }
        // More bytes than the entry declares is as corrupt as fewer.
        if (produced + static_cast<uint64_t>(got) > expectedSize)
            RaiseIO(kCorruptEntry);
        crc = libdeflate_crc32(crc, out, static_cast<size_t>(got));
        produced += static_cast<uint64_t>(got);
        if (got < count)
            CheckEnd();
        return got;
    }
};

EntryReader* Reader(intptr_t entry)
{
    return reinterpret_cast<EntryReader*>(entry);
}

// The entry at `index` opened for reading, or null when libzip cannot open it.
EntryReader* OpenEntry(zip_t* archive, zip_uint64_t index)
{
    zip_stat_t stat;
    zip_stat_init(&stat);
    constexpr zip_uint64_t kNeeded = ZIP_STAT_COMP_METHOD | ZIP_STAT_SIZE | ZIP_STAT_CRC | ZIP_STAT_ENCRYPTION_METHOD;
    const bool known = zip_stat_index(archive, index, 0, &stat) == 0 && (stat.valid & kNeeded) == kNeeded;
    auto reader = std::make_unique<EntryReader>();
    reader->own = known && stat.encryption_method == ZIP_EM_NONE &&
                  (stat.comp_method == ZIP_CM_STORE || stat.comp_method == ZIP_CM_DEFLATE);
    reader->file = zip_fopen_index(archive, index, reader->own ? ZIP_FL_COMPRESSED : 0);
    if (reader->file == nullptr)
        return nullptr;
    if (reader->own)
    {
        reader->deflated = stat.comp_method == ZIP_CM_DEFLATE;
        reader->expectedCrc = stat.crc;
        reader->expectedSize = stat.size;
        if (reader->deflated)
        {
            if (inflateInit2(&reader->inflater, -MAX_WBITS) != Z_OK)
                return nullptr;
            reader->inflating = true;
            reader->raw.resize(kRawChunk);
        }
    }
    return reader.release();
}
} // namespace

ZipInputStream* ZipInputStream::New(brask::Array<uint8_t>* zipBytes)
{
    if (zipBytes == nullptr)
        brask::RaiseByName("System", "ArgumentNullException", "Value cannot be null.");
    zip_error_t error;
    zip_error_init(&error);
    // The collector does not move objects, so libzip may read the array where it lies while this
    // stream keeps it alive.
    zip_source_t* source = zip_source_buffer_create(zipBytes->Data(), zipBytes->Length(), 0, &error);
    zip_t* archive = source != nullptr ? zip_open_from_source(source, ZIP_RDONLY, &error) : nullptr;
    zip_error_fini(&error);
    if (archive == nullptr)
    {
        if (source != nullptr)
            zip_source_free(source);
        return nullptr;
    }
    ZipInputStream* stream = brask::NewObject<ZipInputStream>();
    stream->m_Bytes = zipBytes;
    stream->m_Archive = reinterpret_cast<intptr_t>(archive);
    return stream;
}

brask::String* ZipInputStream::GetNextEntry()
{
    zip_t* archive = reinterpret_cast<zip_t*>(m_Archive);
    if (archive == nullptr)
        RaiseIO("The zip stream is closed.");
    delete Reader(m_Entry);
    m_Entry = 0;
    if (m_NextIndex >= zip_get_num_entries(archive, 0))
        return nullptr;
    const zip_uint64_t index = static_cast<zip_uint64_t>(m_NextIndex++);
    const char* name = zip_get_name(archive, index, ZIP_FL_ENC_GUESS);
    EntryReader* entry = name != nullptr ? OpenEntry(archive, index) : nullptr;
    if (entry == nullptr)
        RaiseIO("A zip entry could not be opened (unsupported method or corrupt header).");
    m_Entry = reinterpret_cast<intptr_t>(entry);
    return brask::String::New(name);
}

int32_t ZipInputStream::Read(brask::Array<uint8_t>* buffer, int32_t offset, int32_t count)
{
    if (buffer == nullptr)
        brask::RaiseByName("System", "ArgumentNullException", "Value cannot be null.");
    if (offset < 0 || count < 0 || static_cast<uintptr_t>(offset) + static_cast<uintptr_t>(count) > buffer->Length())
        brask::RaiseByName("System", "ArgumentOutOfRangeException", "Offset and count exceed the buffer.");
    EntryReader* entry = Reader(m_Entry);
    if (entry == nullptr)
        return 0;
    if (entry->own)
        return entry->ReadOwn(buffer->Data() + offset, count);
    const zip_int64_t got = zip_fread(entry->file, buffer->Data() + offset, static_cast<zip_uint64_t>(count));
    if (got < 0)
        RaiseIO(kCorruptEntry);
    return static_cast<int32_t>(got);
}

void ZipInputStream::Close()
{
    delete Reader(m_Entry);
    m_Entry = 0;
    if (m_Archive != 0)
        zip_discard(reinterpret_cast<zip_t*>(m_Archive));
    m_Archive = 0;
    // The archive's bytes are not needed any more: a closed stream no longer keeps them.
    m_Bytes = nullptr;
}

void ZipInputStream::Register(brask::ClassBuilder<ZipInputStream>& c)
{
    c.Name("", "ZipInputStream")
        .Field("m_Bytes", &ZipInputStream::m_Bytes, BRASK_FIELD_PRIVATE)
        .Field("m_Archive", &ZipInputStream::m_Archive, BRASK_FIELD_PRIVATE)
        .Field("m_Entry", &ZipInputStream::m_Entry, BRASK_FIELD_PRIVATE)
        .Field("m_NextIndex", &ZipInputStream::m_NextIndex, BRASK_FIELD_PRIVATE)
        .Method("GetNextEntry", &ZipInputStream::GetNextEntry)
        .Method("Read", &ZipInputStream::Read)
        .Method("Close", &ZipInputStream::Close)
        .Finalizer(&ZipInputStream::Finalize);
}
} // namespace game
