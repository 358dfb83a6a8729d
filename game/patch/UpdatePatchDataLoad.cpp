// The patch scene's last loads before the login scene: the design-data tables (with their
// progress on the scene's bars) and the start-up music, started side by side in one fixed step.
#include <string>

#include "game/core/CSoundManager.h"
#include "game/core/ResourceDownLoadManager.h"
#include "game/core/UpdatePatchManager.h"
#include "game/dbmanager/DBManager.h"
#include "game/patch/PatchSceneText.h"
#include "scripting-api/bindings/ScriptingFormat.h" // FormatValues

namespace game
{
void patchtext::RoadTablesLoaded()
{
    const int32_t tables = static_cast<int32_t>(eDB::MAX);
    const int32_t loaded = static_cast<int32_t>(DBManager::get_Instance()->GetRateLoadXml() * tables + 0.5f);
    Road("tables", std::to_string(loaded) + " of " + std::to_string(tables) + " loaded");
}

brask::Enumerator UpdatePatchManager::XmlLoadCoroutine()
{
    // A table downloaded again that cannot be stored (full storage) shows the storage notice, as
    // the pack and bundle steps do, instead of a download retried without end.
    ResourceDownLoadManager::get_Instance()->SetSaveFailureAction(Action("ActionSaveExeption"));
    co_yield nullptr;
    DBManager* db = DBManager::get_Instance();
    patchtext::Road("tables",
                    DontLoadPatchServerXml ? "loading from the built-in rows" : "loading the downloaded rows");
    if (DontLoadPatchServerXml)
        db->AllLoadResourceXml(static_cast<eBinaryLoad>(eResourceLoad), Action("LoadCompleteAction"));
    else
        db->LoadAllBinary(Action("LoadCompleteAction"));
}

brask::Enumerator UpdatePatchManager::BgmLoadCoroutine()
{
    co_yield nullptr;
    if (CSoundManager* sound = CSoundManager::get_Instance())
    {
        sound->LoadAllBgm();
        patchtext::Road("start-up music", "asked for");
    }
    else
        patchtext::Log("There is no sound manager to load the start-up music");
}

void UpdatePatchManager::UpdateXmlLoadProgress()
{
    DBManager* db = DBManager::get_Instance();
    // A table that still failed after its downloads: the same retry notice as a failed download,
    // whose button fetches it again, instead of a load that waits without a word. A table the
    // patch list does not name can never be downloaded in this run: the data notice, whose button
    // ends the app (a new start reads the patch list anew), instead of a retry without end.
    if (!m_bTableNoticeOpen && db->HasUnlistedGivenUpLoads())
    {
        m_bTableNoticeOpen = true;
        patchtext::Road("tables", "a table the patch list does not name could not be loaded; the app ends");
        NoticePopup(Action("OkMsgBoxSaveExeption"), patchtext::Str(""), patchtext::Str("ui_data_incomplete"),
                    patchtext::Str("ui_button_confirm"));
    }
    if (!m_bTableNoticeOpen && db->HasGivenUpLoads())
    {
        m_bTableNoticeOpen = true;
        patchtext::Road("tables", "a table could not be loaded; the player is asked to try again");
        NoticePopup(Action("RetryGivenUpTables"), patchtext::Str("error_network_1_title"),
                    patchtext::Str("error_network_1"), patchtext::Str("error_network_btn"));
    }
    const float rate = db->GetRateLoadXml();
    const int64_t percent = static_cast<int64_t>(rate * 100.0f);
    // Each table moves the percentage; between tables, and once every table is loaded, the text
    // and the bars already show it.
    if (m_bLoadPercentShown && percent == m_nShownLoadPercent)
        return;
    m_bLoadPercentShown = true;
    m_nShownLoadPercent = percent;
    SetProgressText(patchtext::Str(FormatValues(patchtext::Text(patchtext::Key("ui_updatesys_apply")), percent)));
    // The second bar blinks while the percentage moves, and is full once every table is.
    SetBars(rate, static_cast<float>(percent % 2));
    if (rate >= 1.0f)
        SetOneFileBar(1.0f);
}

void UpdatePatchManager::OnDestroy()
{
    // The storage notice goes with the scene.
    ResourceDownLoadManager::get_Instance()->SetSaveFailureAction(nullptr);
}

void UpdatePatchManager::RetryGivenUpTables()
{
    m_bTableNoticeOpen = false;
    patchtext::Road("tables", "asked for again");
    DBManager::get_Instance()->RetryGivenUpLoads();
}
} // namespace game
