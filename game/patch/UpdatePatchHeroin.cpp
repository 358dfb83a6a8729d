// The patch scene's texts and heroine: the built-in tables loaded before any download, and the
// heroine row, line and loading tip shown at start and at each touch.
#include <string>

#include "game/core/NeighbourServices.h"
#include "game/resources/ResourceManager.h"
#include "game/core/UpdatePatchManager.h"
#include "game/dbmanager/DBManager.h"
#include "game/patch/PatchSceneText.h"
#include "zunda/UILabel.h"
#include "zunda/UISprite.h"

namespace game
{
namespace
{
// A face name holding this shows no face sprite.
constexpr const char* kNoFace = "face1";
} // namespace

void UpdatePatchManager::LoadSceneTables()
{
    // Texts and heroine rows exist before anything is downloaded.
    DBManager* db = DBManager::get_Instance();
    if (m_PreLoadXMLText != nullptr)
        db->LoadUpdateSceneTextXML(m_PreLoadXMLText.Get());
    if (m_PreLoadXMLHeroin != nullptr)
        db->LoadUpdateSceneHeroinXML(m_PreLoadXMLHeroin.Get());
}

void UpdatePatchManager::ShowHeroin(int32_t touchCount)
{
    // The heroine table is shipped with the scene; without rows the scene goes on without a
    // heroine instead of stopping its start before the checks (the row index divides by the count).
    brask::Ref<Updateheroin> row;
    try
    {
        row = DBManager::get_Instance()->GetUpdateHeroinIndex(touchCount);
    }
    catch (const brask::ScriptException&)
    {
        row = nullptr;
    }
    if (row == nullptr)
    {
        patchtext::Log("The patch scene has no heroine rows to show");
        return;
    }
    const std::string face = patchtext::Text(row->get_mc_illust_face());
    if (m_SprHeroin != nullptr)
    {
        m_SprHeroin->set_enabled(face.find(kNoFace) == std::string::npos);
        m_SprHeroin->set_spriteName(row->get_mc_illust_face());
        m_SprHeroin->MakePixelPerfect();
    }
    if (m_LabelHeroin != nullptr)
        m_LabelHeroin->set_text(services::GetText(row->get_mc_script()));
    if (m_GameTip != nullptr)
        m_GameTip->set_text(
            ResourceManager::get_Instance()->GetLoadingTip((touchCount + m_nTouchRand) % c_nTipCount + 1));
}

} // namespace game
