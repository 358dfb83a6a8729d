/*
 * Decides whether the computer plays the user's cards and keeps the auto button in step with that
 * decision. Start settles the flags from the match type and the stored preference; a click then
 * changes the wish or, while the command panel is open, hands over the running turn. The wish in
 * m_ReserveAuto becomes the state in m_EnableAuto when the next card's turn begins, where
 * BattleCard::SetActionOrder copies it. A league match has both flags on from the start and
 * ignores clicks.
 */
#include "game/match/BattleAutoAIManager.h"

#include "game/battle-ui/BattleInfo.h"
#include "game/battle-ui/PopupPanelManager.h"
#include "game/core/Chapter.h"
#include "game/dbmanager/DBManager.h" // eCONTENT
#include "game/match/BattleCard.h"
#include "game/match/BattleSceneManager.h"
#include "game/match/CardPanelManager.h"
#include "game/match/CommandPanelManager.h"
#include "game/match/states/BattleState_Intro.h"
#include "game/ui-widgets/boxes/MsgBoxYNBehaviour.h"
#include "scripting-api/application/TimeAndRandom.h" // PlayerPrefs
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "scripting-api/services/Debug.h"
#include "zunda/UIButtonMessage.h" // the auto button

namespace game
{
namespace
{
brask::String* Str(const char* text)
{
    return brask::String::New(text);
}

// The player-versus-player league plays automatically, whatever was asked or stored.
bool IsLeague()
{
    BattleInfo* info = BattleInfo::get_Instance();
    return info->m_eContentType == eCONTENT::PVP && info->m_eChapterType == eCHAPTER::LEAGUE;
}
} // namespace

void BattleAutoAIManager::OnDestroy()
{
    // Cleared only while the slot still points at this object, so the late destruction of an old
    // manager does not wipe out a newer one whose Awake has already run.
    if (s_Instance.Get() == this)
        s_Instance = nullptr;
}

bool BattleAutoAIManager::IsValidAutoAI(Match* /*MatchData*/, eCHAPTER ChapterType)
{
    switch (ChapterType)
    {
        case eCHAPTER::FREE:
        case eCHAPTER::SPECIAL:
        case eCHAPTER::COLOSSEUM:
        case eCHAPTER::LEAGUE:
        case eCHAPTER::ARENA: return true;
        // A chapter type not listed above stays manual, so a new kind of match has to be added
        // here before it can play itself.
        default: return false;
    }
}

void BattleAutoAIManager::ShowButton(bool on)
{
    if (m_BtnAutoAI == nullptr)
        return;
    KestoEngine::Transform* button = m_BtnAutoAI->get_transform();
    // Each child is looked up by itself, so a button that lacks one of them still updates the
    // other.
    if (KestoEngine::Transform* enable = button->Find(Str("Enable")))
        enable->get_gameObject()->SetActive(on);
    if (KestoEngine::Transform* disable = button->Find(Str("Disable")))
        disable->get_gameObject()->SetActive(!on);
}

void BattleAutoAIManager::Start()
{
    if (IsLeague())
    {
        // The wish is set along with the state because the first turn copies it over m_EnableAuto;
        // a wish left false would end automatic play there. This branch neither reads nor writes
        // the stored preference.
        m_ReserveAuto = true;
        m_EnableAuto = true;
        AutoAIPlaying = false;
        ShowButton(true);
        return;
    }
    BattleInfo* info = BattleInfo::get_Instance();
    // Only 1 counts as on; nothing stored reads as 0.
    m_EnableAuto = IsValidAutoAI(info->get_BattleMatch(), info->m_eChapterType) &&
                   KestoEngine::PlayerPrefs::GetInt(Str(c_strSaveAutoAI), 0) == 1;
    ShowButton(m_EnableAuto);
    // The result is written back, so a stored 1 met in a chapter type without automatic play turns
    // into 0.
    KestoEngine::PlayerPrefs::SetInt(Str(c_strSaveAutoAI), m_EnableAuto ? 1 : 0);
    m_ReserveAuto = m_EnableAuto;
}

void BattleAutoAIManager::AutoAIBtnClick()
{
    if (IsLeague())
        return;
    BattleInfo* info = BattleInfo::get_Instance();
    // A refused click shows the notice and leaves the flags, the button and the preference as they
    // were.
    if (!IsValidAutoAI(info->get_BattleMatch(), info->m_eChapterType))
    {
        PopupPanelManager* popups = PopupPanelManager::get_Instance();
        if (popups->MsgBoxNotice != nullptr)
        {
            MsgBoxYNBehaviour* notice = popups->MsgBoxNotice.Get();
            notice->Open(nullptr, Str("auto_warning_title"), Str("auto_warning"), nullptr, nullptr, false);
            notice->HideCloseBtn();
        }
        return;
    }
    CommandPanelManager* commands = CommandPanelManager::get_Instance();
    if (m_EnableAuto || AutoAIPlaying)
    {
        // The current turn stays as it is; the next card's turn takes the new wish.
        m_ReserveAuto = !m_ReserveAuto;
    }
    else if (commands != nullptr && commands->IsEnableCommand())
    {
        // The user was choosing: the computer takes this very turn and the ones that follow.
        KestoEngine::Debug::Log(Str("AutoAIBtnClick"));
        // With this flag and m_EnableAuto set, a further click in the same turn takes the first
        // branch and flips the wish, so the card's AI is not started twice.
        AutoAIPlaying = true;
        m_ReserveAuto = true;
        m_EnableAuto = true;
        BattleSceneManager* scene = BattleSceneManager::get_Instance();
        // While the scene object carries BattleState_Intro the kick-off pass is issued; otherwise
        // the acting card's own AI chooses the command. Without an acting card nothing is started,
        // yet the panel still closes.
        if (scene != nullptr && scene->get_gameObject()->GetComponent<BattleState_Intro>() != nullptr)
            commands->KickOffPassCommandClick();
        else if (BattleCard* acting = CardPanelManager::get_Instance()->m_BattleActionCard.Get())
            acting->StartBattleAI();
        commands->HideCommand();
        commands->CommandClick = true;
    }
    else
    {
        // No command is open to take over, so the wish alone flips; two clicks before the next
        // turn cancel out.
        m_ReserveAuto = !m_ReserveAuto;
    }
    // The button shows the wish, which can differ from the state in force until the next turn
    // begins.
    ShowButton(m_ReserveAuto);
}

void BattleAutoAIManager::SaveAutoAI()
{
    // Stores the state in force and not the wish: a click that SetActionOrder or SetEnableAutoAI
    // has not copied yet is not remembered.
    KestoEngine::PlayerPrefs::SetInt(Str(c_strSaveAutoAI), m_EnableAuto ? 1 : 0);
}

void BattleAutoAIManager::Register(brask::ClassBuilder<BattleAutoAIManager>& c)
{
    using Self = BattleAutoAIManager;
    c.Name("", "BattleAutoAIManager")
        .Field("m_BtnAutoAI", &Self::m_BtnAutoAI)
        .Field("m_ReserveAuto", &Self::m_ReserveAuto)
        .Field("m_EnableAuto", &Self::m_EnableAuto)
        .Field("AutoAIPlaying", &Self::AutoAIPlaying)
        .Method("Awake", &Self::Awake)
        .Method("OnDestroy", &Self::OnDestroy)
        .Method("Start", &Self::Start)
        .Method("AutoAIBtnClick", &Self::AutoAIBtnClick)
        .Method("SetEnableAutoAI", &Self::SetEnableAutoAI)
        .Method("SaveAutoAI", &Self::SaveAutoAI);
}
} // namespace game
