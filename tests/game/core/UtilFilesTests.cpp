// Util's files under the persistent folder: both Save forms (a libzip pack made here streams its
// entries through Save), path safety, UnZip, LoadFromPath and the expansion-pack paths.
#include <gtest/gtest.h>
#include <sys/resource.h> // setrlimit
#include <sys/xattr.h>    // getxattr
#include <zip.h>

#include <csignal>
#include <filesystem>
#include <functional>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "Runtime/File/PlatformFolders.h"
#include "tests/game/core/GameCoreTestSupport.h"
#include "game/core/Util.h"
#include "game/core/ZipInputStream.h"
#include "scripting-api/application/TimeAndRandom.h"
#include "scripting-api/input/Input.h"
#include "tests/Support/LogCapture.h"
#include "tests/Support/TestFolders.h"

using game::ByteArray;
using game::Util;
namespace fs = std::filesystem;

namespace UtilFilesProbes
{
// Counts the calls of the failure action. SetUp zeroes it, and tests that loop over cases zero it
// again for each one, so an expected 1 means exactly one call in that step.
int gFails = 0;
// Fail is a static script method, so SetUp can bind it into a delegate without a target object. It
// reports through gFails because there is no instance to hold a count.
class FailProbe : public brask::Object
{
    BRASK_CLASS(FailProbe, brask::Object)
public:
    static void Fail() { ++gFails; }
};
void FailProbe::Register(brask::ClassBuilder<FailProbe>& c)
{
    // The name given here is the one SetUp looks the method up by; the two strings have to stay
    // the same.
    c.Name("", "FailProbe").Method("Fail", &FailProbe::Fail, BRASK_METHOD_PUBLIC | BRASK_METHOD_STATIC);
}
} // namespace UtilFilesProbes

namespace
{
using namespace UtilFilesProbes;

brask::String* S(const std::string& text)
{
    return brask::String::New(text);
}
// Copies by size and not up to a zero byte, so binary data such as a whole zip pack arrives
// unchanged.
ByteArray* Bytes(const std::string& text)
{
    ByteArray* array = ByteArray::New(text.size());
    std::copy(text.begin(), text.end(), array->Data());
    return array;
}
// A file that cannot be opened reads as an empty string. An empty result therefore does not prove
// that the file exists; the test of the empty entry asks the file system as well.
std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}
// The temporary stream is destroyed at the end of the statement, which flushes and closes the file
// before the caller looks at it.
void WriteFile(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}
bool MarkedNoBackup(const std::string& path)
{
    char mark = 0;
    // getxattr returns the length of the value, or -1 when the attribute is missing or does not
    // fit the one-byte buffer. Only a mark of exactly one byte holding 1 passes.
    return ::getxattr(path.c_str(), "user.com.apple.MobileBackup", &mark, 1) == 1 && mark == 1;
}

// A zip archive with the given entries (name, data), deflated (or stored), written to `path`.
std::string MakePack(const std::string& path, const std::vector<std::pair<std::string, std::string>>& entries,
                     int32_t method = ZIP_CM_DEFLATE)
{
    int error = 0;
    // ZIP_TRUNCATE drops what an earlier pack left at the same path, so a test may build pack
    // after pack under one name.
    zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    EXPECT_NE(archive, nullptr);
    for (const auto& [name, data] : entries)
    {
        // libzip keeps a pointer to the data and does not copy it. The last argument 0 leaves the
        // memory with the caller, so the entries have to live until zip_close.
        zip_source_t* source = zip_source_buffer(archive, data.data(), data.size(), 0);
        const zip_int64_t index = zip_file_add(archive, name.c_str(), source, ZIP_FL_ENC_UTF_8);
        EXPECT_GE(index, 0) << name;
        zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), method, 0);
    }
    // The sources are read, compressed and written only here, so the file must not be read back
    // before this call.
    EXPECT_EQ(zip_close(archive), 0);
    return ReadFile(path);
}

class UtilFiles : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        StartGameCoreScripting();
        KestoEngine::RegisterInputScripting();
    }
    void SetUp() override
    {
        gFails = 0;
        m_Persistent = testfolders::NewFolder("persistent");
        systeminfo::SetPersistentDataPath(m_Persistent);
        // The delegate has a null target because Fail is static. The Ref in the fixture holds it
        // for the length of the test.
        m_Fail = static_cast<System::Action*>(
            System::MulticastDelegate::Create(System::Action::StaticClass(), nullptr,
                                              brask_class_get_method_from_name(FailProbe::StaticClass(), "Fail", 0)));
    }
    std::string InPersistent(const std::string& name) const { return m_Persistent + "/" + name; }

    std::string m_Persistent;
    brask::Ref<System::Action> m_Fail;
};

TEST_F(UtilFiles, AStreamedPackEntryIsSavedWhole)
{
    // Larger than one chunk, and not a multiple of it.
    std::string card(150000, '\0');
    // i * 7 alone repeats every 256 bytes; the slow i / 251 term shifts each round. Byte 0 is 0,
    // while byte 256 is 1792 + 1 = 1793, which is 1 after the cast. A chunk that is lost, repeated
    // or swapped therefore shows in the comparison.
    for (size_t i = 0; i < card.size(); ++i)
        card[i] = static_cast<char>(i * 7 + i / 251);
    const std::string pack =
        MakePack(testfolders::TestPath("pack.zip"), {{"Bundlescard_001", card}, {"empty", ""}, {"../evil", "x"}});
    brask::Ref<game::ZipInputStream> stream = game::ZipInputStream::New(Bytes(pack));
    ASSERT_NE(stream, nullptr);

    bool stop = false;
    // GetNextEntry moves the stream to an entry and Save then takes the data from wherever the
    // stream stands, so each save has to follow its own GetNextEntry.
    ASSERT_EQ(Utf8(stream->GetNextEntry()), "Bundlescard_001");
    EXPECT_TRUE(Util::Save(S("Bundlescard_001"), stream.Get(), stop, m_Fail));
    EXPECT_EQ(ReadFile(InPersistent("Bundlescard_001")), card);
    EXPECT_TRUE(MarkedNoBackup(InPersistent("Bundlescard_001")));
    EXPECT_FALSE(stop);

    ASSERT_EQ(Utf8(stream->GetNextEntry()), "empty");
    EXPECT_TRUE(Util::Save(S("empty"), stream.Get(), stop, m_Fail));
    // An entry without data must still create a file. ReadFile could not tell an empty file from a
    // missing one, so existence and size are checked directly.
    EXPECT_TRUE(fs::is_regular_file(InPersistent("empty")));
    EXPECT_EQ(fs::file_size(InPersistent("empty")), 0u);
    EXPECT_TRUE(MarkedNoBackup(InPersistent("empty")));

    // The capture begins after the two good saves, so the single line counted below belongs to the
    // refused entry.
    LogCapture log;
    ASSERT_EQ(Utf8(stream->GetNextEntry()), "../evil");
    EXPECT_FALSE(Util::Save(S("../evil"), stream.Get(), stop, m_Fail));
    EXPECT_TRUE(stop);
    EXPECT_EQ(gFails, 1);
    EXPECT_FALSE(fs::exists(fs::path(m_Persistent).parent_path() / "evil"));
    EXPECT_EQ(log.Size(), 1u) << log.All();
    // A refused save leaves the stream usable: it still moves on and reports the end of the pack
    // with null.
    EXPECT_EQ(stream->GetNextEntry(), nullptr);
    // The archive is released now rather than by a finalizer that never runs in this program.
    stream->Close();
}

// Reads the stream's current entry to its end in reads of `chunk` bytes.
std::string ReadEntry(game::ZipInputStream& stream, int32_t chunk)
{
    brask::Ref<ByteArray> buffer = ByteArray::New(static_cast<uintptr_t>(chunk));
    std::string data;
    // Only the bytes of this read are appended, since a read may fill less than the buffer. If
    // each read fills it, 200000 bytes in chunks of 65536 take three full reads, 196608 bytes, and
    // one of 3392.
    for (int32_t got; (got = stream.Read(buffer.Get(), 0, chunk)) > 0;)
        data.append(reinterpret_cast<const char*>(buffer->Data()), static_cast<size_t>(got));
    return data;
}

// Where the first entry's stored bytes begin (after its local header: 30 bytes, the name and the
// extra field) and how many there are.
struct StoredBytes
{
    size_t at, size;
};
StoredBytes FirstEntryData(const std::string& pack)
{
    // Reads a 16-bit little-endian number. The cast to uint8_t comes first because a plain char of
    // 0x80 or more may be negative and would spread its sign over the upper bits.
    auto field = [&](size_t at) { return size_t(uint8_t(pack[at])) | size_t(uint8_t(pack[at + 1])) << 8; };
    // Bytes 26 and 28 of a local header hold the lengths of the name and the extra field, bytes 18
    // and 20 the two halves of the compressed size. The name "entry" with no extra field puts the
    // data at 30 + 5 = 35.
    return {30 + field(26) + field(28), field(18) | field(20) << 16};
}

TEST_F(UtilFiles, PackEntriesReadWholeAndDamagedOnesRaise)
{
    std::string text;
    for (int i = 0; text.size() < 300000; ++i)
        text += "card " + std::to_string(i) + " of the set;";
    std::string noise(200000, '\0');
    // The seed is fixed, so each run tests the same bytes. It must not be zero: xorshift never
    // leaves the state 0.
    uint32_t state = 2463534242u; // xorshift: bytes deflate cannot shrink
    for (char& byte : noise)
    {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        byte = static_cast<char>(state >> 24);
    }
    struct Case
    {
        const char* name;
        int32_t method;
        // Refers to text or noise above and does not copy them; both outlive the table.
        const std::string& data;
        int32_t chunk;
    } cases[] = {
        {"deflated, read in chunks the inflater spans", ZIP_CM_DEFLATE, text, 65536},
        {"deflated, its end on a chunk's edge", ZIP_CM_DEFLATE, text, int32_t(text.size())},
        {"deflated noise (stored blocks)", ZIP_CM_DEFLATE, noise, 4096},
        {"stored", ZIP_CM_STORE, noise, 65536},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::string pack = MakePack(testfolders::TestPath("read.zip"), {{"entry", c.data}}, c.method);
        // The entry is read where it lies in the pack's bytes; bytes after the archive's end
        // record (which libzip accepts) make it read through libzip instead.
        for (const std::string& bytes : {pack, pack + "trailing bytes"})
        {
            brask::Ref<game::ZipInputStream> whole = game::ZipInputStream::New(Bytes(bytes));
            ASSERT_NE(whole, nullptr);
            ASSERT_EQ(Utf8(whole->GetNextEntry()), "entry");
            // Compared inside EXPECT_TRUE so that a mismatch does not print two texts of 200000
            // bytes or more.
            EXPECT_TRUE(ReadEntry(*whole, c.chunk) == c.data);
            EXPECT_EQ(whole->GetNextEntry(), nullptr);
            whole->Close();
        }

        // One byte of the entry's stored data changed, or a run of it zeroed: reading the
        // entry raises before its end instead of handing out wrong bytes.
        const StoredBytes stored = FirstEntryData(pack);
        // Keeps the damage below inside the entry's data: with 1001 bytes the flipped one is at
        // 333 and the zeroed run covers 500 to 699. It also stops the test if the header gives the
        // size as 0, as it does when a data descriptor follows the entry.
        ASSERT_GT(stored.size, 1000u);
        std::string damaged = pack;
        // XOR with a non-zero value changes the byte whatever it was, so the copy is certain to
        // differ from the pack.
        damaged[stored.at + stored.size / 3] ^= 0x20;
        std::string zeroed = pack;
        for (size_t at = stored.at + stored.size / 2; at < stored.at + stored.size / 2 + 200; ++at)
            zeroed[at] = 0;
        // The trailing bytes send the same damage down the libzip path, so both ways of reading
        // have to detect it.
        std::string damagedTrailing = damaged + "trailing bytes";
        for (const std::string* bad : {&damaged, &zeroed, &damagedTrailing})
        {
            brask::Ref<game::ZipInputStream> stream = game::ZipInputStream::New(Bytes(*bad));
            ASSERT_NE(stream, nullptr);
            // The headers are untouched, so the entry still opens under its name; the exception is
            // expected from the reads that follow.
            ASSERT_EQ(Utf8(stream->GetNextEntry()), "entry");
            EXPECT_EQ(CatchScriptException([&] { ReadEntry(*stream, c.chunk); }).type,
                      "System.InvalidOperationException");
            stream->Close();
        }
    }
}

TEST_F(UtilFiles, NamesOutsideThePersistentFolderAreRefused)
{
    // The names climb out directly, after first entering a folder, by an absolute path, and with
    // backslashes. On this platform a backslash is an ordinary character in a file name, yet Save
    // has to treat it as a separator here.
    const char* names[] = {"../evil", "a/../../evil", "/etc/evil", "..", "sub\\..\\..\\evil", ""};
    for (const char* name : names)
    {
        SCOPED_TRACE(name);
        LogCapture log;
        gFails = 0;
        EXPECT_FALSE(Util::Save(S(name), Bytes("x"), m_Fail));
        EXPECT_EQ(gFails, 1);
        bool stop = false;
        // Stream and action are both null, so on a refused name neither may be used without a
        // check. stop starts false, which shows that Save itself sets it.
        EXPECT_FALSE(Util::Save(S(name), static_cast<game::ZipInputStream*>(nullptr), stop, nullptr));
        EXPECT_TRUE(stop);
    }
    // The three relative names that end in evil would all land at this one path.
    EXPECT_FALSE(fs::exists(fs::path(m_Persistent).parent_path() / "evil"));
}

TEST_F(UtilFiles, SaveWritesDeletesAndReportsErrors)
{
    EXPECT_TRUE(Util::Save(S("data.bin"), Bytes("abc"), m_Fail));
    EXPECT_EQ(ReadFile(InPersistent("data.bin")), "abc");
    EXPECT_TRUE(Util::IsFileExists(S("data.bin")));
    // LoadFromPath takes a full path, while Save and IsFileExists take a name under the persistent
    // folder.
    EXPECT_EQ(Utf8(Util::GetString(Util::LoadFromPath(S(InPersistent("data.bin"))))), "abc");
    // Only a regular file counts, at any length of name and in any script.
    fs::create_directories(InPersistent("folder"));
    // 250 + 4 = 254 characters, just below the usual limit of 255 bytes for one file name. The
    // table below also asks for a name one character shorter, which must not be found.
    const std::string longName = std::string(250, 'n') + ".bin"; // written the long way
    const std::string accented = "caf\xC3\xA9.bin";
    for (const std::string& name : {longName, accented})
        EXPECT_TRUE(Util::Save(S(name.c_str()), Bytes("abc"), m_Fail)) << name;
    const struct
    {
        std::string name;
        bool exists;
    } cases[] = {{"data.bin", true}, {"folder", false}, {"missing.bin", false},
                 {longName, true},   {accented, true},  {std::string(249, 'n') + ".bin", false}};
    for (const auto& c : cases)
        EXPECT_EQ(Util::IsFileExists(S(c.name.c_str())), c.exists) << c.name;

    // Missing bytes delete the file, answer true and never call the failure action.
    EXPECT_TRUE(Util::Save(S("data.bin"), static_cast<ByteArray*>(nullptr), m_Fail));
    EXPECT_FALSE(fs::exists(InPersistent("data.bin")));
    EXPECT_EQ(gFails, 0);
    // A missing file loads as null and not as an empty array.
    EXPECT_EQ(Util::LoadFromPath(S(InPersistent("data.bin"))), nullptr);

    // A folder in the way: the create fails.
    fs::create_directory(InPersistent("taken"));
    LogCapture log;
    EXPECT_FALSE(Util::Save(S("taken"), Bytes("abc"), m_Fail));
    EXPECT_EQ(gFails, 1);
    EXPECT_EQ(log.Size(), 1u);

    WriteFile(InPersistent("gone"), "1");
    Util::DeleteFile(S(InPersistent("gone")));
    // The second delete finds no file and has to pass without an error.
    Util::DeleteFile(S(InPersistent("gone")));
    EXPECT_FALSE(fs::exists(InPersistent("gone")));
}

// Files of this process may not grow past `bytes` while it lives (the system refuses the write as a
// full disk would); writing past it fails instead of raising the file-size signal.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &m_Old);
        // By default SIGXFSZ ends the process. Ignoring it before the limit is lowered turns an
        // oversized write into an ordinary error that Save can report.
        m_OldSignal = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_Old;
        // Only the soft limit moves. A process without privileges could not raise a lowered hard
        // limit again, and the destructor would then fail to restore it.
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        // The limit goes back first, while the signal is still ignored, so no write can meet the
        // low limit with the old signal handling in place.
        setrlimit(RLIMIT_FSIZE, &m_Old);
        std::signal(SIGXFSZ, m_OldSignal);
    }

private:
    rlimit m_Old{};
    void (*m_OldSignal)(int) = nullptr;
};

TEST_F(UtilFiles, AWriteTheDiskRefusesLeavesNoFileBehind)
{
    const std::string large(200000, 'x');
    const std::string pack = MakePack(testfolders::TestPath("large.zip"), {{"large.bin", large}});
    struct Case
    {
        const char* form;
        std::function<bool(bool& stop)> save;
    };
    const Case cases[] = {
        {"bytes", [&](bool&) { return Util::Save(S("large.bin"), Bytes(large), m_Fail); }},
        {"pack entry",
         [&](bool& stop) {
             brask::Ref<game::ZipInputStream> stream = game::ZipInputStream::New(Bytes(pack));
             EXPECT_EQ(Utf8(stream->GetNextEntry()), "large.bin");
             const bool saved = Util::Save(S("large.bin"), stream.Get(), stop, m_Fail);
             stream->Close();
             return saved;
         }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.form);
        gFails = 0;
        bool stop = false;
        LogCapture log;
        bool saved = true;
        {
            // 65536 is less than the 200000 bytes to save, so a part fits before the write is
            // refused. The inner block ends the limit before the checks run and the test prints
            // anything.
            FileSizeLimit full(65536);
            saved = c.save(stop);
        }
        EXPECT_FALSE(saved);
        EXPECT_EQ(gFails, 1);
        EXPECT_NE(log.All().find("large.bin"), std::string::npos) << log.All();
        // Nothing half-written stays to be taken for the whole file later.
        EXPECT_FALSE(fs::exists(InPersistent("large.bin")));
    }
}

TEST_F(UtilFiles, UnZipMakesFoldersAndSkipsEntriesThatLeaveTheTarget)
{
    const std::string packPath = testfolders::TestPath("pack.zip");
    // The escaping entry stands before b.txt, so b.txt on disk shows that UnZip skips the one
    // entry and carries on.
    MakePack(packPath, {{"dir/", ""}, {"dir/a.txt", "alpha"}, {"../escape.txt", "no"}, {"b.txt", "beta"}});
    const std::string target = testfolders::NewFolder("unzip") + "/";
    LogCapture log;
    Util::UnZip(S(packPath), S(target));
    EXPECT_EQ(ReadFile(target + "dir/a.txt"), "alpha");
    EXPECT_EQ(ReadFile(target + "b.txt"), "beta");
    // The target ends in a slash, so the first parent_path only removes the slash and the second
    // goes up one folder, to where "../escape.txt" would land.
    EXPECT_FALSE(fs::exists(fs::path(target).parent_path().parent_path() / "escape.txt"));
    EXPECT_EQ(log.Count("UnZip skips \"../escape.txt\": the entry leads outside " + target), 1) << log.All();
}

TEST_F(UtilFiles, ExpansionPackPathsAndTheDownloadDecision)
{
    systeminfo::SetPersistentDataPath("/storage/emulated/0/Android/data/com.kesto/files");
    EXPECT_EQ(Utf8(Util::GetAndroidPath()), "/storage/emulated/0/Android");
    EXPECT_EQ(Utf8(Util::GetOBBFilePath()), "/storage/emulated/0/Android/obb/" + Utf8(Util::GetAppName()) +
                                                "/main.12." + Utf8(Util::GetAppName()) + ".obb");
    systeminfo::SetPersistentDataPath("Android/x");
    EXPECT_EQ(Utf8(Util::GetAndroidPath()), "Android/x") << "the word at position 0 does not count";
    // The version check comes first: no file-system access (the path cannot exist).
    systeminfo::SetPersistentDataPath("/nonexistent/Android/data");
    EXPECT_TRUE(Util::IsDownloadOBBFile(11, 12));

    systeminfo::SetPersistentDataPath(m_Persistent);
    // The path is returned whole when it holds no Android part to cut at, so this check needs a
    // test folder whose path lacks that word.
    EXPECT_EQ(Utf8(Util::GetAndroidPath()), m_Persistent);
    // With equal versions the answer depends on the disk. The steps below add the folder, a
    // foreign file and then the pack; only the last one ends the need to download.
    EXPECT_TRUE(Util::IsDownloadOBBFile(12, 12)) << "no folder";
    fs::create_directories(Utf8(Util::GetOBBPath()));
    EXPECT_TRUE(Util::IsDownloadOBBFile(12, 12)) << "empty folder";
    WriteFile(Utf8(Util::GetOBBPath()) + "/other", "x");
    EXPECT_TRUE(Util::IsDownloadOBBFile(12, 12)) << "no pack file";
    EXPECT_TRUE(Util::SaveOBB(Bytes("pack"), m_Fail));
    EXPECT_EQ(ReadFile(Utf8(Util::GetOBBFilePath())), "pack");
    EXPECT_FALSE(Util::IsDownloadOBBFile(12, 12));

    // Null bytes are a failure here, unlike in Save, where they delete the file and succeed. The
    // count of 1 also shows that the successful SaveOBB above did not call the action.
    EXPECT_FALSE(Util::SaveOBB(nullptr, m_Fail));
    EXPECT_EQ(gFails, 1);
}
} // namespace
