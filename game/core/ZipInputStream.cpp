#include "game/core/ZipInputStream.h"

#include <zip.h> // libzip

namespace game
{
namespace
{
[[noreturn]] void RaiseIO(const char* message)
{
    brask::RaiseByName("System", "InvalidOperationException", message);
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
    if (m_Entry != 0)
    {
        zip_fclose(reinterpret_cast<zip_file_t*>(m_Entry));
        m_Entry = 0;
    }
    if (m_NextIndex >= zip_get_num_entries(archive, 0))
        return nullptr;
    const zip_uint64_t index = static_cast<zip_uint64_t>(m_NextIndex++);
    const char* name = zip_get_name(archive, index, ZIP_FL_ENC_GUESS);
    zip_file_t* entry = zip_fopen_index(archive, index, 0);
    if (name == nullptr || entry == nullptr)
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
    if (m_Entry == 0)
        return 0;
    const zip_int64_t got = zip_fread(reinterpret_cast<zip_file_t*>(m_Entry), buffer->Data() + offset, count);
    if (got < 0)
        RaiseIO("A zip entry could not be read (corrupt data or checksum mismatch).");
    return static_cast<int32_t>(got);
}

void ZipInputStream::Close()
{
    if (m_Entry != 0)
        zip_fclose(reinterpret_cast<zip_file_t*>(m_Entry));
    m_Entry = 0;
    if (m_Archive != 0)
        zip_discard(reinterpret_cast<zip_t*>(m_Archive));
    m_Archive = 0;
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
