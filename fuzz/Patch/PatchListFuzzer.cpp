// Fuzz target: the app-info file and the patch list as downloaded bytes. The first byte picks the
// document; the rest goes through the client's reading, the entry choice with its pack-set
// defaults, forced server and maintenance end, and the patch merge with the changed-file choice.
#include <cstdio>
#include <string>

#include "fuzz/Common/FuzzTarget.h"
#include "game/core/UpdatePatchManager.h"
#include "tests/game/core/GameCoreTestSupport.h"
#include "tools/content/ContentBuilder.h"

using game::AppInfoFile;
using game::PatchFile;
using game::UpdatePatchManager;

namespace
{
size_t g_AppInfoEntries = 0;
size_t g_PatchEntries = 0;

void AppInfo(const std::string& xml)
{
    UpdatePatchManager::AppInfoList* list = UpdatePatchManager::CustomParseXml<AppInfoFile>(xml);
    if (list == nullptr)
        return;
    g_AppInfoEntries += static_cast<size_t>(list->get_Count());
    int64_t installed = 0;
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
    UpdatePatchManager::PatchList* merged = UpdatePatchManager::MergePatchFiles(list, brask::String::New("0.5.51"));
    UpdatePatchManager::PatchList* changed = UpdatePatchManager::SelectNewUpdates(merged, 0.5f);
    for (int32_t i = 0; i < changed->get_Count(); ++i)
    {
        PatchFile* entry = changed->get_Item(i).Get();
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
}

void KestoFuzzOne(const uint8_t* data, size_t size)
{
    if (size == 0)
        return;
    const std::string xml(reinterpret_cast<const char*>(data + 1), size - 1);
    if (data[0] % 2 == 0)
        AppInfo(xml);
    else
        Patch(xml);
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
    tree.AddPatchFile({std::nullopt, "1.0", "Texture", "A", std::nullopt}, content::FileKind::Bundle, {1, 2, 3});
    tree.AddPatchFile({"0.5.40", "2.10", "Texture", "A", std::nullopt}, content::FileKind::Bundle, {4});
    tree.AddPatchFile({"0.6.0", "3", "DB", "Text", std::nullopt}, content::FileKind::Table, {5}, {6});
    tree.ListOnly({std::nullopt, "x", "Sound", "A", std::string("00")});
    const auto files = tree.Files();
    const auto& patch = files.at(content::ContentTree::kPatchLivePath);
    return {
        seed(0, content::AppInfoXml({full, newer})),
        seed(0, content::AppInfoXml({content::AppInfoRecord()})),
        seed(1, std::string(patch.begin(), patch.end())),
    };
}

bool KestoFuzzReplayReached()
{
    if (g_AppInfoEntries > 0 && g_PatchEntries > 0)
        return true;
    std::fprintf(stderr, "reached %zu app-info and %zu patch entries\n", g_AppInfoEntries, g_PatchEntries);
    return false;
}
