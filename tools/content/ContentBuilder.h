#pragma once
// Builds what the content server holds, as a tree of server paths and their bytes:
//   - the app-info file (one element per entry; an attribute left unset is not written, so the
//     client's start value shows);
//   - the patch lists (the live one and the forced-server one), each file's HashValue the MD5 of
//     its bytes as lower-case hexadecimal: a bundle's as stored, a table's after deciphering;
//   - the changed files under "/iOS/Live/ver{version}/{path}/{name}.scab" and the zip packs under
//     "/iOS/ZipFiles/NewZipFiles_{n}.zip".
// Libraries (OpenSSL, libzip) stay in the .cpp.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace content
{
using Bytes = std::vector<uint8_t>;

// MD5 of the bytes as 32 lower-case hexadecimal digits.
std::string Md5Hex(const Bytes& bytes);

struct AppInfoRecord
{
    std::optional<std::string> appVersion;
    std::optional<int> obbVersion;
    std::optional<int> serverStop;
    std::optional<std::string> maintenanceEndTime;
    std::optional<int> specServer;
    std::optional<int> specServerOnly;
    std::optional<int> maxTimeout;
    std::optional<int> retryCnt;
    std::optional<int> chatMaxTimeout;
    std::optional<int> chatRetryCnt;
    std::optional<std::string> zipFileVersion; // as written, e.g. "0.49"
    std::optional<int> zipFileCount;
};

struct PatchRecord
{
    std::optional<std::string> bundleVersion;
    std::string version; // as written, e.g. "1.230"
    std::string path;
    std::string fileName;
    std::optional<std::string> hashValue; // unset: the builder's MD5
};

// The documents, with the "AppInfoFiles"/"PatchFiles" root and a "DataList" around the entries;
// attribute values are escaped.
std::string AppInfoXml(const std::vector<AppInfoRecord>& entries);
std::string PatchListXml(const std::vector<PatchRecord>& entries);

// The version folder the client asks for: the decimal text without trailing zeros after the point
// (and without the point when nothing follows it): "1.230" is "1.23", "3.0" is "3".
std::string VersionFolder(const std::string& version);

struct ZipEntry
{
    std::string name; // as stored in the archive, any text (names that leave the folder included)
    Bytes bytes;
};
// A zip archive of the entries in order, deflated.
Bytes BuildZipPack(const std::vector<ZipEntry>& entries);

enum class FileKind
{
    Bundle, // hashed as stored
    Table,  // hashed after deciphering: the caller gives the deciphered bytes too
};

class ContentTree
{
public:
    static constexpr const char* kAppInfoPath = "/iOS/Live/AppInfoLive.xml";
    static constexpr const char* kPatchLivePath = "/iOS/Live/PatchLive.xml";
    static constexpr const char* kPatchReviewPath = "/iOS/Live/PatchReview.xml";

    void SetAppInfo(const std::vector<AppInfoRecord>& entries);
    // Lists the file in both patch lists and stores `stored` at its version folder; a Table is
    // hashed over `deciphered`. The record's own hashValue, when set, is written as it is.
    void AddPatchFile(const PatchRecord& record, FileKind kind, const Bytes& stored, const Bytes& deciphered = {});
    // Lists a file without storing it (the server answers 404 for it).
    void ListOnly(const PatchRecord& record);
    // Takes the file out of both patch lists and keeps it stored; false when no entry names it.
    bool Unlist(const std::string& path, const std::string& fileName);
    // Pack n (from 1).
    void AddZipPack(int n, const std::vector<ZipEntry>& entries);
    // Any other file.
    void Put(const std::string& path, Bytes bytes);

    // Every path with its bytes, the app-info file and both patch lists included.
    std::map<std::string, Bytes> Files() const;
    const std::vector<PatchRecord>& PatchRecords() const { return m_Patch; }
    static std::string PatchFilePath(const PatchRecord& record);
    static std::string ZipPackPath(int n);

private:
    std::vector<AppInfoRecord> m_AppInfo = {AppInfoRecord()};
    std::vector<PatchRecord> m_Patch;
    std::map<std::string, Bytes> m_Files;
};

// Bundle-like entries for pack n that hold `bytes` bytes in all: "Bundles\\FirstStart_{n}_{k}.scab"
// for k from 1, each at most kPackFillerEntryBytes, their data pseudo-random (the same for the same
// n, k and size; different packs and entries differ), so deflate cannot shrink it, as it cannot
// shrink the compressed bundles of a game's packs. None for 0 bytes.
constexpr size_t kPackFillerEntryBytes = 2u << 20;
std::vector<ZipEntry> PackFillerEntries(int n, size_t bytes);

// What a first start of the player meets on the loopback content server: one app-info entry for
// the installed app ("0.5.51", the forced server 5 alone, so the patch list read is
// "PatchReview.xml") whose pack set is version "0.49" of `packs` packs; those packs, each holding
// one small text file "FirstStart_{n}.txt"; and empty patch lists. With `packBytes` above the text
// file's size, every pack also holds filler entries (PackFillerEntries) that bring its entries to
// `packBytes` bytes in all, for game-sized packs.
ContentTree FirstStartTree(int packs, size_t packBytes = 0);
// The entries of pack n of that tree: its text file, then its filler.
std::vector<ZipEntry> FirstStartPackEntries(int n, size_t packBytes = 0);
} // namespace content
