#include "game/core/ZipInputStream.h"

#include <libdeflate.h> // crc32
#include <zip.h>        // libzip
#include <zlib.h>       // inflate

#include <algorithm> // min
#include <cstring>   // memcpy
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
// What one read of an entry's stored bytes takes from the archive through libzip.
constexpr size_t kRawChunk = 64u << 10;
// What inflate is handed at once of stored bytes read where they lie.
constexpr uint64_t kDirectChunk = 1u << 30;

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
    // The entry's stored bytes where they lie in the archive's bytes, when they were found there;
    // null: read through libzip.
    const uint8_t* direct = nullptr;
    uint64_t directLeft = 0;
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
        if (!deflated && direct != nullptr)
        {
            got = static_cast<int32_t>(std::min<uint64_t>(directLeft, static_cast<uint64_t>(count)));
            std::memcpy(out, direct, static_cast<size_t>(got));
            direct += got;
            directLeft -= static_cast<uint64_t>(got);
        }
        else if (!deflated)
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
                if (inflater.avail_in == 0 && direct != nullptr)
                {
                    // The stored bytes end before the deflate stream does.
                    if (directLeft == 0)
                        RaiseIO(kCorruptEntry);
                    const uInt take = static_cast<uInt>(std::min<uint64_t>(directLeft, kDirectChunk));
                    inflater.next_in = const_cast<uint8_t*>(direct);
                    inflater.avail_in = take;
                    direct += take;
                    directLeft -= take;
                }
                else if (inflater.avail_in == 0)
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

// Little-endian fields of the zip format's records.
uint32_t Le16(const uint8_t* p)
{
    return uint32_t(p[0]) | uint32_t(p[1]) << 8;
}
uint32_t Le32(const uint8_t* p)
{
    return Le16(p) | Le16(p + 2) << 16;
}

constexpr uint32_t kEndRecordSignature = 0x06054b50, kCentralSignature = 0x02014b50, kLocalSignature = 0x04034b50;
constexpr size_t kEndRecordBytes = 22, kCentralBytes = 46, kLocalBytes = 30;

// Where the central directory starts in the archive's bytes, when its end record holds `entries`
// entries and names a directory inside the bytes; -1 otherwise (also for a zip64 archive, whose
// end record holds placeholders: libzip reads those).
int64_t FindCentralDirectory(const uint8_t* bytes, size_t size, zip_int64_t entries)
{
    if (size < kEndRecordBytes)
        return -1;
    // The end record closes the archive, followed only by its comment (at most 65535 bytes).
    const size_t lowest = size > kEndRecordBytes + 0xffff ? size - kEndRecordBytes - 0xffff : 0;
    for (size_t at = size - kEndRecordBytes + 1; at-- > lowest;)
    {
        const uint8_t* end = bytes + at;
        if (Le32(end) != kEndRecordSignature || at + kEndRecordBytes + Le16(end + 20) != size)
            continue;
        const uint64_t count = Le16(end + 10), length = Le32(end + 12), start = Le32(end + 16);
        if (count != static_cast<uint64_t>(entries) || count == 0xffff || start == 0xffffffff || start + length > at)
            return -1;
        return static_cast<int64_t>(start);
    }
    return -1;
}

// The stored bytes of the entry whose central record lies at `central` (libzip's `stat` of it), and
// where the next central record lies; both are left as they are when the record is not that
// entry's or the records do not lead to bytes inside the archive.
void FindStoredBytes(const uint8_t* bytes, size_t size, int64_t central, const zip_stat_t& stat, const uint8_t*& stored,
                     int64_t& nextCentral)
{
    if (central < 0 || static_cast<uint64_t>(central) + kCentralBytes > size)
        return;
    const uint8_t* record = bytes + central;
    // The record of the entry libzip opened: its checksum and compressed size as libzip read them.
    const uint64_t compressed = stat.comp_size;
    if (Le32(record) != kCentralSignature || Le32(record + 16) != stat.crc || Le32(record + 20) != compressed)
        return;
    const uint64_t local = Le32(record + 42);
    if (local == 0xffffffff || local + kLocalBytes > size || Le32(bytes + local) != kLocalSignature)
        return;
    const uint64_t data = local + kLocalBytes + Le16(bytes + local + 26) + Le16(bytes + local + 28);
    if (data > size || compressed > size - data)
        return;
    stored = bytes + data;
    nextCentral =
        central + static_cast<int64_t>(kCentralBytes + Le16(record + 28) + Le16(record + 30) + Le16(record + 32));
}

// The entry at `index` opened for reading, or null when libzip cannot open it. Its stored bytes
// are read where they lie when `stored` is set.
EntryReader* OpenEntry(zip_t* archive, zip_uint64_t index, const uint8_t* bytes, size_t size, int64_t& centralAt)
{
    zip_stat_t stat;
    zip_stat_init(&stat);
    constexpr zip_uint64_t kNeeded =
        ZIP_STAT_COMP_METHOD | ZIP_STAT_SIZE | ZIP_STAT_COMP_SIZE | ZIP_STAT_CRC | ZIP_STAT_ENCRYPTION_METHOD;
    const bool known = zip_stat_index(archive, index, 0, &stat) == 0 && (stat.valid & kNeeded) == kNeeded;
    auto reader = std::make_unique<EntryReader>();
    reader->own = known && stat.encryption_method == ZIP_EM_NONE &&
                  (stat.comp_method == ZIP_CM_STORE || stat.comp_method == ZIP_CM_DEFLATE);
    reader->file = zip_fopen_index(archive, index, reader->own ? ZIP_FL_COMPRESSED : 0);
    if (reader->file == nullptr)
        return nullptr;
    // The next entry's central record follows this one's; once the records stop leading inside the
    // archive, the rest is read through libzip.
    const uint8_t* stored = nullptr;
    int64_t nextCentral = -1;
    if (known)
        FindStoredBytes(bytes, size, centralAt, stat, stored, nextCentral);
    centralAt = nextCentral;
    if (reader->own)
    {
        reader->direct = stored;
        reader->directLeft = stored != nullptr ? stat.comp_size : 0;
        reader->deflated = stat.comp_method == ZIP_CM_DEFLATE;
        reader->expectedCrc = stat.crc;
        reader->expectedSize = stat.size;
        if (reader->deflated)
        {
            if (inflateInit2(&reader->inflater, -MAX_WBITS) != Z_OK)
                return nullptr;
            reader->inflating = true;
            if (stored == nullptr)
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
    stream->m_CentralAt = FindCentralDirectory(zipBytes->Data(), zipBytes->Length(), zip_get_num_entries(archive, 0));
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
    EntryReader* entry =
        name != nullptr ? OpenEntry(archive, index, m_Bytes->Data(), m_Bytes->Length(), m_CentralAt) : nullptr;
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
        .Field("m_CentralAt", &ZipInputStream::m_CentralAt, BRASK_FIELD_PRIVATE)
        .Method("GetNextEntry", &ZipInputStream::GetNextEntry)
        .Method("Read", &ZipInputStream::Read)
        .Method("Close", &ZipInputStream::Close)
        .Finalizer(&ZipInputStream::Finalize);
}
} // namespace game
