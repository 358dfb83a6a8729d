// Fuzz target: the app-info file, the patch list and a zip pack as downloaded bytes. The first
// byte picks the kind; the rest goes through the client's reading, the entry choice with its
// pack-set defaults, forced server and maintenance end, the patch merge with the changed-file
// choice, or the pack's unpacking as the patch scene does it (names cleaned, names that would
// leave the storage folder skipped, each entry copied to its file).
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "Runtime/File/PlatformFolders.h"
#include "fuzz/Common/FuzzTarget.h"
#include "game/core/UpdatePatchManager.h"
#include "game/core/Util.h"
#include "game/core/ZipInputStream.h"
#include "tests/game/core/GameCoreTestSupport.h"
#include "tools/content/ContentBuilder.h"

using game::AppInfoFile;
using game::PatchFile;
using game::UpdatePatchManager;

namespace
{
// Entries each kind has yielded over the whole run. Nothing resets them between inputs, so
// KestoFuzzReplayReached can judge a whole replay by them.
size_t g_AppInfoEntries = 0;
size_t g_PatchEntries = 0;
size_t g_PackEntries = 0;

// KestoFuzzInitialize makes this folder the persistent data path and Pack checks targets against
// it, so both have to take it from here; with two different folders the check in Pack would abort
// on good names.
std::string StorageFolder()
{
    return FuzzScratchFolder() + "/storage";
}

void Pack(const uint8_t* data, size_t size)
{
    auto* bytes = brask::Array<uint8_t>::New(static_cast<int32_t>(size));
    std::copy(data, data + size, bytes->Data());
    game::ZipInputStream* zip = game::ZipInputStream::New(bytes);
    if (zip == nullptr)
        return;
    bool stop = false;
    for (;;)
    {
        brask::String* entry = nullptr;
        try
        {
            entry = zip->GetNextEntry();
        }
        catch (const brask::ScriptException&)
        {
            // A script exception while stepping to the next entry ends the pack just as a null
            // entry does: what was already saved stays, and Close still runs.
            break;
        }
        if (entry == nullptr)
            break;
        // Counted before the name checks, so a pack whose names are all skipped still counts as
        // reached.
        ++g_PackEntries;
        const std::string name = UpdatePatchManager::CleanZipEntryName(entry->ToUTF8());
        if (name.empty() || !game::Util::IsNameInsidePersistent(brask::String::New(name)))
            continue;
        // Whatever the name, the file lands inside the storage folder.
        const std::filesystem::path target = std::filesystem::path(StorageFolder() + "/" + name).lexically_normal();
        // The trailing slash matters: without it a sibling such as "storage2/a" would pass as a
        // prefix match. Both paths are normalised as text first, so "storage/../outside" becomes
        // "outside" beside the folder and fails the test.
        const std::string inside = std::filesystem::path(StorageFolder() + "/").lexically_normal().string();
        if (target.string().rfind(inside, 0) != 0)
        {
            // Getting here means IsNameInsidePersistent accepted a name that resolves outside the
            // folder. The abort turns that disagreement into a crash the fuzzer can report with
            // its input.
            std::fprintf(stderr, "pack entry %s would be stored at %s\n", name.c_str(), target.c_str());
            std::abort();
        }
        game::Util::Save(brask::String::New(name), zip, stop, nullptr);
    }
    zip->Close();
}

void AppInfo(const std::string& xml)
{
    UpdatePatchManager::AppInfoList* list = UpdatePatchManager::CustomParseXml<AppInfoFile>(xml);
    if (list == nullptr)
        return;
    g_AppInfoEntries += static_cast<size_t>(list->get_Count());
    int64_t installed = 0;
    // The bundle version is the same for each input, so only the parsed list varies the choice.
    // The result is ignored, and installed starts at 0 so it holds a value either way.
    UpdatePatchManager::TryVersionNumber(brask::String::New(UpdatePatchManager::c_BundleVersion), installed);
    AppInfoFile* entry = UpdatePatchManager::ChooseAppInfo(list, installed);
    if (entry == nullptr)
        return;
    (void)UpdatePatchManager::ForcedServer(entry);
    (void)UpdatePatchManager::EffectiveZipFileVersion(entry);
    (void)UpdatePatchManager::EffectiveZipFileCount(entry);
    (void)UpdatePatchManager::ParseMaintenanceEndTime(entry->get_MaintenanceEndTime());
    int64_t number = 0;
    (void)UpdatePatchManager::TryVersionNumber(entry->get_AppVersion(), number);
}

void Patch(const std::string& xml)
{
    UpdatePatchManager::PatchList* list = UpdatePatchManager::CustomParseXml<PatchFile>(xml);
    if (list == nullptr)
        return;
    g_PatchEntries += static_cast<size_t>(list->get_Count());
    // The version and the 0.5 below are fixed, so an input changes the outcome only through its
    // own entries.
    UpdatePatchManager::PatchList* merged = UpdatePatchManager::MergePatchFiles(list, brask::String::New("0.5.51"));
    UpdatePatchManager::PatchList* changed = UpdatePatchManager::SelectNewUpdates(merged, 0.5f);
    for (int32_t i = 0; i < changed->get_Count(); ++i)
    {
        PatchFile* entry = changed->get_Item(i).Get();
        // Either text can be null in a parsed entry, and an empty string then stands in for it in
        // the URL.
        const std::string path = entry->get_Path() != nullptr ? entry->get_Path()->ToUTF8() : std::string();
        const std::string name = entry->get_FileName() != nullptr ? entry->get_FileName()->ToUTF8() : std::string();
        (void)UpdatePatchManager::ChangedBundleURL(1.5f, path, name);
    }
}
} // namespace

void KestoFuzzInitialize()
{
    StartGameCoreScripting();
    SilenceFuzzConsole();
    std::filesystem::create_directories(StorageFolder());
    systeminfo::SetPersistentDataPath(StorageFolder());
}

// The empty check protects both data[0] and size - 1, which would wrap around at zero. A single
// byte is valid and gives its handler an empty payload.
void KestoFuzzOne(const uint8_t* data, size_t size)
{
    if (size == 0)
        return;
    const std::string xml(reinterpret_cast<const char*>(data + 1), size - 1);
    // The remainder lets any first byte pick a handler, so a mutated one still does work: 7 % 3 is
    // 1 and goes to Patch.
    if (data[0] % 3 == 0)
        AppInfo(xml);
    else if (data[0] % 3 == 1)
        Patch(xml);
    else
        Pack(data + 1, size - 1);
}

std::vector<std::vector<uint8_t>> KestoFuzzSeeds()
{
    const auto seed = [](uint8_t kind, const std::string& xml) {
        std::vector<uint8_t> bytes{kind};
        bytes.insert(bytes.end(), xml.begin(), xml.end());
        return bytes;
    };
    content::AppInfoRecord full;
    full.appVersion = "0.5.51";
    full.obbVersion = 3;
    full.serverStop = 0;
    full.maintenanceEndTime = "2026-01-02 03:04:05 +09:00";
    full.specServer = 5;
    full.specServerOnly = 1;
    full.maxTimeout = 3;
    full.retryCnt = 2;
    full.chatMaxTimeout = 3;
    full.chatRetryCnt = 2;
    full.zipFileVersion = "0.49";
    full.zipFileCount = 20;
    content::AppInfoRecord newer;
    newer.appVersion = "0.6.0";
    content::ContentTree tree;
    // Texture "A" appears twice, giving the merge a duplicate to settle. The first fields are
    // absent, below and above the "0.5.51" that Patch passes.
    tree.AddPatchFile({std::nullopt, "1.0", "Texture", "A", std::nullopt}, content::FileKind::Bundle, {1, 2, 3});
    tree.AddPatchFile({"0.5.40", "2.10", "Texture", "A", std::nullopt}, content::FileKind::Bundle, {4});
    tree.AddPatchFile({"0.6.0", "3", "DB", "Text", std::nullopt}, content::FileKind::Table, {5}, {6});
    tree.ListOnly({std::nullopt, "x", "Sound", "A", std::string("00")});
    const auto files = tree.Files();
    const auto& patch = files.at(content::ContentTree::kPatchLivePath);
    // Names that stay inside are mixed with ones that leave: in "nested/../../up" the first ".."
    // cancels "nested" and the second climbs out of the folder.
    const content::Bytes pack = content::BuildZipPack({{"Bundles\\card_001.scab", {1, 2}},
                                                       {".scab", {3}},
                                                       {"../outside", {4}},
                                                       {"/absolute", {5}},
                                                       {"nested/../../up", {6}},
                                                       {"plain", {7, 8, 9}}});
    return {
        seed(2, std::string(pack.begin(), pack.end())),
        seed(0, content::AppInfoXml({full, newer})),
        seed(0, content::AppInfoXml({content::AppInfoRecord()})),
        seed(1, std::string(patch.begin(), patch.end())),
    };
}

// One kind without entries is enough to fail the replay, and the printed counts show which one it
// was.
bool KestoFuzzReplayReached()
{
    if (g_AppInfoEntries > 0 && g_PatchEntries > 0 && g_PackEntries > 0)
        return true;
    std::fprintf(stderr, "reached %zu app-info, %zu patch and %zu pack entries\n", g_AppInfoEntries, g_PatchEntries,
                 g_PackEntries);
    return false;
}
