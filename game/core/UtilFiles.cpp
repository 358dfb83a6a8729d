// Util's files under the persistent folder, zip packs, the expansion pack of the other mobile
// platform and the native device queries.
#include <sys/stat.h> // mkdir

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>

#include "Classes/KestoExports.h"
#include "Runtime/Utilities/UTF8.h" // ConvertUTF16toUTF8, as the script strings convert
#include "game/core/NeighbourServices.h"
#include "game/core/UpdatePatchManager.h" // the version built into the game
#include "game/core/Util.h"
#include "game/core/ZipInputStream.h"
#include "scripting-api/bindings/ScriptingFormat.h"
#include "scripting-api/input/Input.h" // KestoEngine.iPhone.SetNoBackupFlag
#include "scripting-api/services/Application.h"
#include "scripting-api/services/Debug.h"
#include "zunda/ZundaTools.h" // the toolkit's file-access switch

namespace game
{
namespace
{
// The package identifier of the other mobile platform's build, and the other app asked about.
constexpr const char* kAppName = "com.kesto.velmora";
constexpr const char* kFakeCDNAppName = "com.kesto.velmora.cdn";
constexpr const char* kAppVersionCode = "12";
// Chunk of the stream form of Save, and of UnZip.
constexpr int32_t kSaveChunk = 65536;
constexpr int32_t kUnZipChunk = 2048;

// A failed file operation: its text is what the log shows.
struct FileError
{
    std::string text;
};

void Log(const std::string& text)
{
    KestoEngine::Debug::Log(brask::String::New(text));
}

std::string Utf8(brask::String* text)
{
    if (text == nullptr)
        brask::RaiseByName("System", "ArgumentNullException", "Value cannot be null.");
    return text->ToUTF8();
}

std::string PersistentPath()
{
    return Utf8(KestoEngine::Application::get_persistentDataPath());
}

// base + "/" + name when name stays inside base: not empty, not absolute, no ".." part. Both
// separators count, so a name made for another platform cannot climb out either.
bool JoinInside(const std::string& base, std::string_view name, std::string& out)
{
    if (name.empty() || name.front() == '/' || name.front() == '\\' || name.find('\0') != std::string_view::npos)
        return false;
    size_t start = 0;
    while (start <= name.size())
    {
        size_t end = name.find_first_of("/\\", start);
        if (end == std::string_view::npos)
            end = name.size();
        if (name.substr(start, end - start) == "..")
            return false;
        start = end + 1;
    }
    out = base;
    if (!out.empty() && out.back() != '/')
        out += '/';
    out += name;
    return true;
}

std::string TargetInPersistent(brask::String* fileName)
{
    std::string path;
    if (!JoinInside(PersistentPath(), Utf8(fileName), path))
        throw FileError{"Save refused \"" + Utf8(fileName) + "\": the name leads outside the persistent folder"};
    return path;
}

std::string ErrnoText(const char* what, const std::string& path)
{
    return std::string(what) + " " + path + ": " + std::strerror(errno);
}

// One file written with every step checked; closing it twice is harmless. A file left unclosed
// (a write failed, the disk is full) is removed, so no half-written file stays behind looking whole.
class Writer
{
public:
    explicit Writer(const std::string& path) : m_Path(path), m_File(std::fopen(path.c_str(), "wb"))
    {
        if (m_File == nullptr)
            throw FileError{ErrnoText("Could not create", path)};
    }
    ~Writer()
    {
        if (m_File != nullptr)
        {
            std::fclose(m_File);
            std::remove(m_Path.c_str());
        }
    }
    void Write(const uint8_t* data, size_t size)
    {
        if (size != 0 && std::fwrite(data, 1, size, m_File) != size)
            throw FileError{ErrnoText("Could not write", m_Path)};
    }
    void Close()
    {
        FILE* file = m_File;
        m_File = nullptr;
        if (std::fclose(file) != 0)
        {
            const FileError failure{ErrnoText("Could not close", m_Path)};
            std::remove(m_Path.c_str());
            throw failure;
        }
    }

private:
    std::string m_Path;
    FILE* m_File;
};

std::string ExceptionText(const brask::ScriptException& e)
{
    char* text = brask_string_to_utf8(brask_exception_get_message(e.Exception()));
    std::string result = text != nullptr ? text : "";
    brask_free(text);
    return result;
}

// Runs `work`; a failure is logged, reported through ActionFail and answered false.
template <class F> bool Guarded(System::Action* ActionFail, F&& work, void (*onFail)() = nullptr)
{
    std::string failure;
    try
    {
        work();
        return true;
    }
    catch (const FileError& e)
    {
        failure = e.text;
    }
    catch (const brask::ScriptException& e)
    {
        failure = ExceptionText(e);
    }
    catch (const std::exception& e)
    {
        failure = e.what();
    }
    if (onFail != nullptr)
        onFail();
    Log(failure);
    if (ActionFail != nullptr)
        ActionFail->Invoke();
    return false;
}

bool IsFolder(const std::string& path)
{
    std::error_code ec;
    return std::filesystem::is_directory(path, ec);
}
// A regular file at `path`, links followed (as std::filesystem asks stat, without a copy of the path).
bool IsFile(const char* path)
{
    struct stat status;
    return ::stat(path, &status) == 0 && S_ISREG(status.st_mode);
}
bool IsFile(const std::string& path)
{
    return IsFile(path.c_str());
}

// `text` as UTF-8 written at `out`, which has room for four bytes a unit.
size_t WriteUtf8(brask::String* text, char* out)
{
    int written = 0;
    ConvertUTF16toUTF8(text->Chars(), text->Length(), out, written);
    return size_t(written);
}
} // namespace

bool Util::Save(brask::String* fileName, ByteArray* bytes, System::Action* ActionFail)
{
    return Guarded(ActionFail, [&] {
        const std::string path = TargetInPersistent(fileName);
        if (bytes == nullptr)
        {
            std::error_code ec;
            std::filesystem::remove(path, ec);
            return;
        }
        Writer file(path);
        file.Write(bytes->Data(), bytes->Length());
        file.Close();
    });
}

bool Util::Save(brask::String* fileName, ZipInputStream* zipStream, bool& bStopSave, System::Action* ActionFail)
{
    // One buffer serves every call: a pack of many entries allocates it once.
    static brask::Ref<ByteArray> s_Buffer;
    const bool saved = Guarded(ActionFail, [&] {
        const std::string path = TargetInPersistent(fileName);
        if (zipStream == nullptr)
            throw FileError{"Save of \"" + Utf8(fileName) + "\" has no stream to read"};
        if (s_Buffer.Get() == nullptr)
            s_Buffer = ByteArray::New(kSaveChunk);
        Writer file(path);
        for (;;)
        {
            const int32_t got = zipStream->Read(s_Buffer.Get(), 0, kSaveChunk);
            if (got < 1)
                break;
            file.Write(s_Buffer->Data(), static_cast<size_t>(got));
        }
        file.Close();
        KestoEngine::iPhone::SetNoBackupFlag(brask::String::New(path));
    });
    if (!saved)
        bStopSave = true;
    return saved;
}

bool Util::IsNameInsidePersistent(brask::String* fileName)
{
    std::string ignored;
    return JoinInside(std::string(), Utf8(fileName), ignored);
}

bool Util::IsFileExists(brask::String* FileName)
{
    // A bundle's load asks before every load: the path is written on the stack when it fits.
    brask::String* base = KestoEngine::Application::get_persistentDataPath();
    char path[1024];
    if (base == nullptr || FileName == nullptr || (size_t(base->Length()) + FileName->Length()) * 4 + 2 > sizeof(path))
        return IsFile(PersistentPath() + "/" + Utf8(FileName));
    size_t at = WriteUtf8(base, path);
    path[at++] = '/';
    at += WriteUtf8(FileName, path + at);
    path[at] = 0;
    return IsFile(path);
}

void Util::DeleteFile(brask::String* Path)
{
    const std::string path = Utf8(Path);
    if (IsFile(path))
    {
        std::error_code ec;
        std::filesystem::remove(path, ec);
    }
}

ByteArray* Util::LoadFromPath(brask::String* TotalPath)
{
    if (!zunda::ZundaTools::get_fileAccess())
        return nullptr;
    const std::string path = Utf8(TotalPath);
    FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr)
        return nullptr;
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    ByteArray* bytes = ByteArray::New(ec ? 0 : static_cast<uintptr_t>(size));
    const size_t got = bytes->Length() != 0 ? std::fread(bytes->Data(), 1, bytes->Length(), file) : 0;
    std::fclose(file);
    if (got != bytes->Length())
        return nullptr; // changed or unreadable while being read: as good as missing
    return bytes;
}

void Util::UnZip(brask::String* strZipFilePath, brask::String* UnZipPath)
{
    ByteArray* packBytes = LoadFromPath(strZipFilePath);
    if (packBytes == nullptr)
        brask::RaiseByName("System", "InvalidOperationException", "The zip file could not be read.");
    brask::Ref<ZipInputStream> pack = ZipInputStream::New(packBytes);
    if (pack == nullptr)
        brask::RaiseByName("System", "InvalidOperationException", "The file is not a zip archive.");
    const std::string base = Utf8(UnZipPath);
    brask::Ref<ByteArray> chunk = ByteArray::New(kUnZipChunk);
    while (brask::String* entry = pack->GetNextEntry())
    {
        const std::string name = entry->ToUTF8();
        std::string target;
        // The target is UnZipPath followed directly by the entry's name.
        if (!JoinInside("", name, target))
        {
            Log("UnZip skips \"" + name + "\": the entry leads outside " + base);
            continue;
        }
        target = base + name;
        const std::filesystem::path targetPath(target);
        std::error_code ec;
        std::filesystem::create_directories(targetPath.parent_path(), ec);
        if (!targetPath.has_filename())
            continue; // a folder entry makes only its folder
        Writer file(target);
        for (;;)
        {
            const int32_t got = pack->Read(chunk, 0, kUnZipChunk);
            if (got < 1)
                break;
            file.Write(chunk->Data(), static_cast<size_t>(got));
        }
        file.Close();
    }
    pack->Close();
}

brask::String* Util::GetAndroidPath()
{
    const std::string persistent = PersistentPath();
    const size_t at = persistent.find("Android");
    if (at != std::string::npos && at > 0)
        return brask::String::New(persistent.substr(0, at) + "Android");
    return brask::String::New(persistent);
}

brask::String* Util::GetOBBPath()
{
    return brask::String::New(Utf8(GetAndroidPath()) + "/obb/" + kAppName);
}

brask::String* Util::GetBundleIdentifier()
{
    return brask::String::New(kAppName);
}

brask::String* Util::GetOBBFilePath()
{
    return brask::String::New(Utf8(GetOBBPath()) + "/" + FormatValues("main.{0}.", kAppVersionCode) + kAppName +
                              ".obb");
}

bool Util::SaveOBB(ByteArray* bytes, System::Action* ActionFail)
{
    static std::string s_Partial;
    s_Partial.clear();
    return Guarded(
        ActionFail,
        [&] {
            if (bytes == nullptr)
                throw FileError{"SaveOBB has no bytes to write"};
            const std::string root = Utf8(GetAndroidPath());
            for (const std::string& folder : {root + "/obb", root + "/obb/" + kAppName})
                if (!IsFolder(folder) && ::mkdir(folder.c_str(), 0755) != 0)
                    throw FileError{ErrnoText("Could not create the folder", folder)};
            const std::string path = Utf8(GetOBBFilePath());
            Log(path);
            s_Partial = path;
            Writer file(path);
            file.Write(bytes->Data(), bytes->Length());
            file.Close();
        },
        [] {
            // A partly written pack would pass the existence check of the next start.
            if (!s_Partial.empty())
            {
                std::error_code ec;
                std::filesystem::remove(s_Partial, ec);
            }
        });
}

bool Util::IsDownloadOBBFile(int32_t ClientOBBVersion, int32_t ServerOBBVersion)
{
    if (ClientOBBVersion < ServerOBBVersion)
        return true;
    const std::string folder = Utf8(GetOBBPath());
    if (!IsFolder(folder))
        return true;
    std::error_code ec;
    if (std::filesystem::is_empty(folder, ec) || ec)
        return true;
    return !IsFile(Utf8(GetOBBFilePath()));
}

brask::String* Util::GetAppName()
{
    return brask::String::New(kAppName);
}

brask::String* Util::GetAppVersionCode()
{
    return brask::String::New(kAppVersionCode);
}

// ---- Native device queries ---------------------------------------------------------------------

int32_t Util::Call_IsWifiConnect()
{
    return ::Call_IsWifiConnect();
}

brask::String* Util::Call_GetBundleVersion()
{
    char* text = ::Call_GetBundleVersion();
    if (text == nullptr)
        return nullptr;
    brask::String* version = brask::String::New(text);
    std::free(text);
    return version;
}

brask::String* Util::GetAppVersion()
{
    if (brask::String* version = Call_GetBundleVersion(); version != nullptr && version->Length() != 0)
        return version;
    return brask::String::New(UpdatePatchManager::c_BundleVersion);
}

int32_t Util::Call_IsAppInstalled(brask::String* /*appId: the native side asks for the companion app*/)
{
    return ::Call_IsAppInstalled() ? 1 : 0;
}

bool Util::IsFakeCDNAppInstalled()
{
    return IsAppInstalled(brask::String::New(kFakeCDNAppName));
}

int32_t Util::Call_IsInAppRestricted()
{
    return ::Call_IsInAppRestricted();
}

void Util::Call_Log(brask::String* msg)
{
    ::Call_Log(msg != nullptr ? msg->ToUTF8().c_str() : "");
}

int32_t Util::GetWifiRssi()
{
    Log(FormatValues("Wifi Rssi : {0}", 0));
    return 0;
}

int32_t Util::GetMobileDbm()
{
    Log(FormatValues("MobileDbm : {0}", -1));
    return -1;
}

void Util::PlayPromoMovie()
{
    KestoEngine::Application::OpenURL(services::GetText(brask::String::New("option_movie_link")));
}
} // namespace game
