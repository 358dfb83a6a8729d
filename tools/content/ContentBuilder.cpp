#include "tools/content/ContentBuilder.h"

#include <openssl/evp.h>
#include <zip.h>

#include <algorithm> // std::min
#include <cstdio>
#include <cstring> // memcpy
#include <stdexcept>

namespace content
{
namespace
{
std::string Escape(const std::string& text)
{
    std::string out;
    for (char c : text)
    {
        switch (c)
        {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            default: out += c;
        }
    }
    return out;
}

class Element
{
public:
    explicit Element(const char* name) : m_Text(std::string("    <") + name) {}
    void Attr(const char* name, const std::optional<std::string>& value)
    {
        if (value)
            m_Text += std::string(" ") + name + "=\"" + Escape(*value) + "\"";
    }
    void Attr(const char* name, const std::optional<int>& value)
    {
        if (value)
            Attr(name, std::optional<std::string>(std::to_string(*value)));
    }
    std::string Close() const { return m_Text + " />\n"; }

private:
    std::string m_Text;
};

std::string Document(const char* root, const std::string& body)
{
    return std::string("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<") + root + ">\n  <DataList>\n" + body +
           "  </DataList>\n</" + root + ">\n";
}

Bytes ToBytes(const std::string& text)
{
    return Bytes(text.begin(), text.end());
}
} // namespace

std::string Md5Hex(const Bytes& bytes)
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_md5(), nullptr) != 1)
        throw std::runtime_error("MD5 digest failed");
    std::string hex;
    char pair[3];
    for (unsigned int i = 0; i < length; ++i)
    {
        std::snprintf(pair, sizeof pair, "%02x", digest[i]);
        hex += pair;
    }
    return hex;
}

std::string AppInfoXml(const std::vector<AppInfoRecord>& entries)
{
    std::string body;
    for (const AppInfoRecord& e : entries)
    {
        Element x("AppInfoFile");
        x.Attr("AppVersion", e.appVersion);
        x.Attr("ObbVersion", e.obbVersion);
        x.Attr("ServerStop", e.serverStop);
        x.Attr("MaintenanceEndTime", e.maintenanceEndTime);
        x.Attr("SpecServer", e.specServer);
        x.Attr("SpecServerOnly", e.specServerOnly);
        x.Attr("MaxTimeout", e.maxTimeout);
        x.Attr("RetryCnt", e.retryCnt);
        x.Attr("CMaxTimeout", e.chatMaxTimeout);
        x.Attr("CRetryCnt", e.chatRetryCnt);
        x.Attr("ZipFileVersion", e.zipFileVersion);
        x.Attr("ZipFileCount", e.zipFileCount);
        body += x.Close();
    }
    return Document("AppInfoFiles", body);
}

std::string PatchListXml(const std::vector<PatchRecord>& entries)
{
    std::string body;
    for (const PatchRecord& e : entries)
    {
        Element x("PatchFile");
        x.Attr("BundleVersion", e.bundleVersion);
        x.Attr("Version", std::optional<std::string>(e.version));
        x.Attr("Path", std::optional<std::string>(e.path));
        x.Attr("FileName", std::optional<std::string>(e.fileName));
        x.Attr("HashValue", e.hashValue);
        body += x.Close();
    }
    return Document("PatchFiles", body);
}

std::string VersionFolder(const std::string& version)
{
    const size_t point = version.find('.');
    if (point == std::string::npos)
        return version;
    size_t end = version.size();
    while (end > point + 1 && version[end - 1] == '0')
        --end;
    if (end == point + 1)
        --end;
    return version.substr(0, end);
}

Bytes BuildZipPack(const std::vector<ZipEntry>& entries)
{
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* buffer = zip_source_buffer_create(nullptr, 0, 0, &error);
    if (buffer == nullptr)
        throw std::runtime_error("zip buffer: " + std::string(zip_error_strerror(&error)));
    zip_t* archive = zip_open_from_source(buffer, ZIP_TRUNCATE, &error);
    if (archive == nullptr)
    {
        zip_source_free(buffer);
        throw std::runtime_error("zip open: " + std::string(zip_error_strerror(&error)));
    }
    // The buffer source outlives the archive so its bytes can be read back after closing.
    zip_source_keep(buffer);
    for (const ZipEntry& entry : entries)
    {
        zip_source_t* data = zip_source_buffer(archive, entry.bytes.data(), entry.bytes.size(), 0);
        if (data == nullptr || zip_file_add(archive, entry.name.c_str(), data, ZIP_FL_ENC_UTF_8) < 0)
        {
            if (data != nullptr)
                zip_source_free(data);
            const std::string reason = zip_strerror(archive);
            zip_discard(archive);
            zip_source_free(buffer);
            throw std::runtime_error("zip entry " + entry.name + ": " + reason);
        }
    }
    if (zip_close(archive) < 0)
    {
        const std::string reason = zip_strerror(archive);
        zip_discard(archive);
        zip_source_free(buffer);
        throw std::runtime_error("zip close: " + reason);
    }
    Bytes out;
    zip_stat_t stat;
    if (zip_source_stat(buffer, &stat) == 0 && zip_source_open(buffer) == 0)
    {
        out.resize(static_cast<size_t>(stat.size));
        const zip_int64_t read = zip_source_read(buffer, out.data(), out.size());
        zip_source_close(buffer);
        out.resize(read < 0 ? 0 : static_cast<size_t>(read));
    }
    zip_source_free(buffer);
    return out;
}

void ContentTree::SetAppInfo(const std::vector<AppInfoRecord>& entries)
{
    m_AppInfo = entries;
}

void ContentTree::AddPatchFile(const PatchRecord& record, FileKind kind, const Bytes& stored, const Bytes& deciphered)
{
    PatchRecord listed = record;
    if (!listed.hashValue)
        listed.hashValue = Md5Hex(kind == FileKind::Table ? deciphered : stored);
    m_Files[PatchFilePath(record)] = stored;
    m_Patch.push_back(listed);
}

void ContentTree::ListOnly(const PatchRecord& record)
{
    m_Patch.push_back(record);
}

bool ContentTree::Unlist(const std::string& path, const std::string& fileName)
{
    const size_t before = m_Patch.size();
    std::erase_if(m_Patch, [&](const PatchRecord& r) { return r.path == path && r.fileName == fileName; });
    return m_Patch.size() != before;
}

void ContentTree::AddZipPack(int n, const std::vector<ZipEntry>& entries)
{
    m_Files[ZipPackPath(n)] = BuildZipPack(entries);
}

void ContentTree::Put(const std::string& path, Bytes bytes)
{
    m_Files[path] = std::move(bytes);
}

std::map<std::string, Bytes> ContentTree::Files() const
{
    std::map<std::string, Bytes> files = m_Files;
    files[kAppInfoPath] = ToBytes(AppInfoXml(m_AppInfo));
    const Bytes patch = ToBytes(PatchListXml(m_Patch));
    files[kPatchLivePath] = patch;
    files[kPatchReviewPath] = patch;
    return files;
}

std::vector<ZipEntry> PackFillerEntries(int n, size_t bytes)
{
    std::vector<ZipEntry> entries;
    for (size_t k = 1, left = bytes; left > 0; ++k)
    {
        const size_t size = std::min(left, kPackFillerEntryBytes);
        left -= size;
        ZipEntry& entry = entries.emplace_back();
        entry.name = "Bundles\\FirstStart_" + std::to_string(n) + "_" + std::to_string(k) + ".scab";
        entry.bytes.resize(size);
        // splitmix64, seeded by the pack and the entry, eight bytes a step.
        uint64_t state = (static_cast<uint64_t>(n) << 32) ^ k;
        for (size_t at = 0; at < size; at += 8)
        {
            uint64_t z = (state += 0x9e3779b97f4a7c15ull);
            z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
            z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
            z ^= z >> 31;
            std::memcpy(entry.bytes.data() + at, &z, std::min<size_t>(8, size - at));
        }
    }
    return entries;
}

ContentTree FirstStartTree(int packs, size_t packBytes)
{
    AppInfoRecord entry;
    entry.appVersion = "0.5.51";
    entry.serverStop = 0;
    entry.specServer = 5;
    entry.specServerOnly = 1;
    entry.zipFileVersion = "0.49";
    entry.zipFileCount = packs;
    ContentTree tree;
    tree.SetAppInfo({entry});
    for (int n = 1; n <= packs; ++n)
        tree.AddZipPack(n, FirstStartPackEntries(n, packBytes));
    return tree;
}

std::vector<ZipEntry> FirstStartPackEntries(int n, size_t packBytes)
{
    const std::string name = "FirstStart_" + std::to_string(n) + ".txt";
    std::vector<ZipEntry> entries = {{name, ToBytes("pack " + std::to_string(n) + " of the first start\n")}};
    const size_t text = entries.front().bytes.size();
    for (ZipEntry& filler : PackFillerEntries(n, packBytes > text ? packBytes - text : 0))
        entries.push_back(std::move(filler));
    return entries;
}

std::string ContentTree::PatchFilePath(const PatchRecord& record)
{
    return "/iOS/Live/ver" + VersionFolder(record.version) + "/" + record.path + "/" + record.fileName + ".scab";
}

std::string ContentTree::ZipPackPath(int n)
{
    return "/iOS/ZipFiles/NewZipFiles_" + std::to_string(n) + ".zip";
}
} // namespace content
