/*
 * Fills the pause menu's two ace panels once, in Start, and runs the exchange that gives a match
 * up. StopBtnClick hides the menu and sends the report chosen by BuildBattleStopResult, while
 * ReplyOf turns the report's kind into the message to wait for. The handler of that message
 * deregisters itself and loads the lobby, except in the colosseum, where a second request and
 * reply come in between. The small helpers at the top accept null, so a missing child or label is
 * skipped instead of ending the whole fill.
 */
#include "game/battle-ui/BattleMenuPopup.h"

#include "game/battle-ui/BattleInfo.h"
#include "game/battle-ui/PopupPanelManager.h"
#include "game/core/AppBackButtonManager.h"
#include "game/core/Chapter.h"
#include "game/core/NeighbourServices.h" // GetText
#include "game/dbmanager/DBManager.h"
#include "game/player/PvpModeReplies.h" // BuildColosseumInfo
#include "game/ui-widgets/boxes/MatchWeather.h"
#include "game/match/Card.h"
#include "game/match/MatchReports.h"
#include "game/match/User.h"
#include "game/messages/Messages.gen.h"
#include "game/player/ServerLink.h"
#include "game/player/CashPriceManager.h"
#include "game/player/FriendInfo.h"
#include "game/player/HeldCards.h"
#include "game/player/InvenCard.h"
#include "game/player/PVPManager.h"
#include "game/resources/ResourceManager.h"
#include "game/tables/MatchesRows.gen.h"
#include "game/tables/SkillsRows.gen.h"
#include "game/ui-widgets/scenes/LoadSceneManager.h"
#include "scripting-api/assets/Resources.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "zunda/UILabel.h"
#include "zunda/UISprite.h"

namespace game
{
namespace
{
brask::String* Str(const char* text)
{
    return brask::String::New(text);
}

// A null parent gives null, so lookups can be chained without a check at each step.
KestoEngine::Transform* Child(KestoEngine::Transform* parent, const char* name)
{
    return parent != nullptr ? parent->Find(Str(name)) : nullptr;
}

zunda::UILabel* LabelAt(KestoEngine::Transform* parent, const char* name)
{
    KestoEngine::Transform* t = Child(parent, name);
    return t != nullptr ? t->GetComponent<zunda::UILabel>() : nullptr;
}

void SetText(zunda::UILabel* label, brask::String* text)
{
    if (label != nullptr)
        label->set_text(text != nullptr ? text : Str(""));
}

void SetShown(KestoEngine::Transform* t, bool shown)
{
    if (t != nullptr)
        t->get_gameObject()->SetActive(shown);
}

// Gives an empty text when there is no database or no id, so a label is cleared rather than left
// with its old text.
brask::String* TextOf(Symbol* id)
{
    DBManager* db = DBManager::get_Instance();
    return db != nullptr && id != nullptr ? db->GetText(id) : Str("");
}

// Name and description of the skill on an ace entry, the description at the card's level and
// skill level 1.
void ShowSkill(KestoEngine::Transform* entry, Skill* skill, int32_t cardLv)
{
    SetText(LabelAt(entry, "LabelName"), TextOf(skill->get_Sk_na_id_Symbol()));
    SetText(LabelAt(entry, "LabelDesc"), skill->GetDescStr(cardLv, 1));
}

// The entry's thumbnail shows the card with its rarity stars.
void ShowThumb(KestoEngine::Transform* entry, InvenCard* card)
{
    KestoEngine::Transform* thumb = Child(entry, "SprThumb");
    zunda::UISprite* sprite = thumb != nullptr ? thumb->GetComponent<zunda::UISprite>() : nullptr;
    ResourceManager* resources = ResourceManager::get_Instance();
    // Without a held card the sprite keeps the picture it already has.
    if (sprite != nullptr && card != nullptr && resources != nullptr)
        resources->SetCharThumbnailImgSpr(sprite, card, true, nullptr);
}

InvenCard* HeldOf(Card* card)
{
    return card != nullptr ? RawOf(card->data) : nullptr;
}

Skill* AceSkillOf(Card* ace)
{
    InvenCard* held = HeldOf(ace);
    return held != nullptr ? held->get_AceSkill() : nullptr;
}

MSG_COMMAND ReplyOf(eMatchReportKind kind)
{
    // MATCH leaves the switch for the shared return below, which would also serve a value outside
    // the four cases.
    switch (kind)
    {
        case eMatchReportKind::COLOSSEUM: return MSG_COMMAND::SC_COLOSSEUM_COMPLETE;
        case eMatchReportKind::LEAGUE: return MSG_COMMAND::SC_GALAXY_MATCH_COMPLETE;
        case eMatchReportKind::ARENA: return MSG_COMMAND::SC_ARENA_MATCH_COMPLETE;
        case eMatchReportKind::MATCH: break;
    }
    return MSG_COMMAND::SC_MATCH_COMPLETE;
}
} // namespace

// While enabled, the menu is on the back button manager's list; its AppBackButtonClick does the
// same as the play button. OnDisable is the counterpart, and hiding the menu object triggers it.
void BattleMenuPopup::OnEnable()
{
    if (AppBackButtonManager* back = AppBackButtonManager::get_Instance())
        back->AddObject(this);
}

void BattleMenuPopup::OnDisable()
{
    if (AppBackButtonManager* back = AppBackButtonManager::get_Instance())
        back->RemoveObject(this);
}

void BattleMenuPopup::Start()
{
    SetText(LabelAt(m_ParentUser.Get(), "LabelAce"), services::GetText(Str("ui_match_menu_ace_ally")));
    SetText(LabelAt(m_ParentRival.Get(), "LabelAce"), services::GetText(Str("ui_match_menu_ace_enemy")));
    BattleInfo* info = BattleInfo::get_Instance();
    SetAceSkillInfo(m_ParentUser.Get(), info->get_UserPlayer(), info->get_Friend());
    // The rival side has no help friend, so the null hides its "Ace1" entry.
    SetAceSkillInfo(m_ParentRival.Get(), info->get_RivalPlayer(), nullptr);
    if (m_MatchWeather != nullptr)
        m_MatchWeather->SetWeather(info->get_Weather(), false, true, true);
}

// The player's side shows the ace card's own skill at the card's level. The other side takes the
// ace card's skill in PVP and the skill named by the match's table row in other content. An entry
// that ends up without a skill is hidden.
void BattleMenuPopup::SetAceSkillInfo(KestoEngine::Transform* Parent, User* player, FriendInfo* Friend)
{
    if (Parent == nullptr)
        return;
    KestoEngine::Transform* ace0 = Child(Parent, "Ace0");
    KestoEngine::Transform* ace1 = Child(Parent, "Ace1");
    BattleInfo* info = BattleInfo::get_Instance();
    Card* ace = player != nullptr ? player->GetAceCard() : nullptr;
    ShowThumb(ace0, HeldOf(ace));
    // A null player takes the other branch, where outside PVP the match row can still supply a
    // skill.
    if (player != nullptr && player == info->get_UserPlayer())
    {
        Skill* skill = AceSkillOf(ace);
        // A skill exists only when HeldOf(ace) is not null, which is why the level can be read
        // without another check.
        if (skill != nullptr)
            ShowSkill(ace0, skill, HeldOf(ace)->get_Lv());
        else
            SetShown(ace0, false);
    }
    else
    {
        Skill* skill = nullptr;
        if (info->m_eContentType == eCONTENT::PVP)
            skill = AceSkillOf(ace);
        else if (Match* match = info->get_BattleMatch(); match != nullptr && DBManager::get_Instance() != nullptr)
            skill = DBManager::get_Instance()->GetSkill(match->get_match_player_ace_skill());
        if (skill != nullptr)
        {
            // On this side the description is made for card level 1, whichever source the skill
            // came from.
            ShowSkill(ace0, skill, 1);
            SetShown(ace0, true);
        }
        else
        {
            SetText(LabelAt(ace0, "LabelName"), Str(""));
            SetText(LabelAt(ace0, "LabelDesc"), Str(""));
            SetShown(ace0, false);
        }
    }

    // No friend, or one in the ADVENTURER state, leaves no second ace to show.
    if (Friend == nullptr || Friend->State == FriendState::ADVENTURER)
    {
        SetShown(ace1, false);
        return;
    }
    // Shown first and hidden again at the end if the friend's card is missing or has no ace skill.
    SetShown(ace1, true);
    InvenCard* lent = Friend->CardInfo.Get();
    ShowThumb(ace1, lent);
    Skill* friendSkill = lent != nullptr ? lent->get_AceSkill() : nullptr;
    if (friendSkill != nullptr)
        ShowSkill(ace1, friendSkill, lent->get_Lv());
    else
        SetShown(ace1, false);
}

void BattleMenuPopup::PlayBtnClick()
{
    // Hides the menu at once, since Destroy takes effect only later; the popup manager's reference
    // is dropped in between so that it does not keep pointing at a destroyed menu.
    get_gameObject()->SetActive(false);
    if (PopupPanelManager* popups = PopupPanelManager::get_Instance())
        popups->set_TransformMenu(nullptr);
    KestoEngine::Object::Destroy(get_gameObject());
}

void BattleMenuPopup::StopBtnClick()
{
    // Only hidden, not destroyed as in PlayBtnClick, because this object still has to receive the
    // reply.
    get_gameObject()->SetActive(false);
    SendBattleStopResult();
}

// Fills in just the team number and what the mode is identified by: the colosseum's match id, the
// league or arena opponent's sid, or the match row's id. The rest of the tally keeps its initial
// values. PVP with a chapter other than LEAGUE or ARENA falls through to the match row.
PickedMatchReport BattleMenuPopup::BuildBattleStopResult()
{
    BattleInfo* info = BattleInfo::get_Instance();
    const eCONTENT content = info->m_eContentType;
    const eCHAPTER chapter = info->m_eChapterType;
    MatchReportTally tally;
    tally.teamNumber = info->get_SelectedTeamIdx();
    if (content == eCONTENT::COLOSSEUM)
        tally.matchId = ColosseumManager::Instance().BattleMatchId;
    else if (content == eCONTENT::PVP && chapter == eCHAPTER::LEAGUE)
    {
        // Without a target slot the sid keeps its initial value; the match id is not used in its
        // place.
        if (const GalaxySlot* slot = PVPLeagueManager::Instance().GetMatchTargetSlotInfo())
            tally.targetSid = slot->sid;
    }
    else if (content == eCONTENT::PVP && chapter == eCHAPTER::ARENA)
        tally.targetSid = PVPArenaManager::Instance().ArenaMatchTargetSID;
    else if (Match* match = info->get_BattleMatch())
        tally.matchId = match->get_match_id();
    return PickMatchGiveUp(content, chapter, tally);
}

void BattleMenuPopup::SendBattleStopResult()
{
    // One give-up per menu: a second press while the reply is awaited sends nothing.
    if (m_bStopSent)
        return;
    const PickedMatchReport picked = BuildBattleStopResult();
    // This and the match type below are recorded before the connection is checked, so they change
    // even when nothing can be sent.
    if (picked.kind == eMatchReportKind::LEAGUE || picked.kind == eMatchReportKind::ARENA)
        FriendListManager::Instance().set_LastPlayedPartner(nullptr);
    CashPriceManager::Instance().PrevPlayedMatchType = picked.prevPlayedMatchType;
    // Returns with m_bStopSent still false, so a later call is not blocked.
    if (!ServerLink::Screens::Reachable())
        return;
    // Registered before sending, so that the reply cannot arrive with nobody listening.
    ServerLink::Screens::RegMsgReceiver(static_cast<uint16_t>(ReplyOf(picked.kind)), this);
    // The flag takes the result of the send: a refused send leaves it false, and another try stays
    // possible.
    m_bStopSent = ServerLink::Screens::ReqSendMsg(picked.report, false);
}

void BattleMenuPopup::OnRecv_SC_MatchComplete(SC_MatchComplete* /*RepData*/)
{
    // Deregistered before the scene changes, so the message's receiver list does not keep a popup
    // that goes away with the match.
    ServerLink::Screens::DeregMsgReceiver(static_cast<uint16_t>(MSG_COMMAND::SC_MATCH_COMPLETE), this);
    LoadMainScene();
}

// Does not load the lobby yet: it asks for fresh colosseum info, and the reply to that request,
// SC_COLOSSEUM_INFO, is what leads to LoadMainScene. The new receiver is again registered before
// the request goes out.
void BattleMenuPopup::OnRecv_SC_ColosseumComplete(SC_ColosseumComplete* /*msg*/)
{
    ServerLink::Screens::DeregMsgReceiver(static_cast<uint16_t>(MSG_COMMAND::SC_COLOSSEUM_COMPLETE), this);
    ServerLink::Screens::RegMsgReceiver(static_cast<uint16_t>(MSG_COMMAND::SC_COLOSSEUM_INFO), this);
    ServerLink::Screens::ReqSendMsg(BuildColosseumInfo(), false);
}

void BattleMenuPopup::OnRecv_SC_ColosseumInfo(SC_ColosseumInfo* /*msg*/, int32_t /*attachedInfoStartOffset*/)
{
    // The network manager's own handling of the reply hands it to the colosseum manager.
    ServerLink::Screens::DeregMsgReceiver(static_cast<uint16_t>(MSG_COMMAND::SC_COLOSSEUM_INFO), this);
    LoadMainScene();
}

// League and arena need no second request, so their replies lead straight to the lobby.
void BattleMenuPopup::OnRecv_SC_GalaxyMatchComplete(SC_GalaxyMatchComplete* /*msg*/)
{
    ServerLink::Screens::DeregMsgReceiver(static_cast<uint16_t>(MSG_COMMAND::SC_GALAXY_MATCH_COMPLETE), this);
    LoadMainScene();
}

void BattleMenuPopup::OnRecv_SC_ArenaMatchComplete(SC_ArenaMatchComplete* /*msg*/)
{
    ServerLink::Screens::DeregMsgReceiver(static_cast<uint16_t>(MSG_COMMAND::SC_ARENA_MATCH_COMPLETE), this);
    LoadMainScene();
}

void BattleMenuPopup::LoadMainScene()
{
    // The card lists are emptied before the unload below, so that they no longer hold references
    // when it looks for unused assets.
    BattleInfo::get_Instance()->InitAllCards();
    LoadSceneManager::get_Instance()->LoadScene(eSCENE::MAIN);
    KestoEngine::Resources::UnloadUnusedAssets();
}

void BattleMenuPopup::Register(brask::ClassBuilder<BattleMenuPopup>& c)
{
    using Self = BattleMenuPopup;
    // RegMsgReceiver is given only a message number and this object, with no handler, so a new
    // reply needs its OnRecv method listed here too. LoadMainScene carries the static flag because
    // it runs without an instance.
    c.Name("", "BattleMenuPopup")
        .Field("m_ParentUser", &Self::m_ParentUser)
        .Field("m_ParentRival", &Self::m_ParentRival)
        .Field("m_MatchWeather", &Self::m_MatchWeather)
        .Method("OnEnable", &Self::OnEnable)
        .Method("OnDisable", &Self::OnDisable)
        .Method("Start", &Self::Start)
        .Method("PlayBtnClick", &Self::PlayBtnClick)
        .Method("AppBackButtonClick", &Self::AppBackButtonClick)
        .Method("StopBtnClick", &Self::StopBtnClick)
        .Method("OnRecv_SC_MatchComplete", &Self::OnRecv_SC_MatchComplete)
        .Method("OnRecv_SC_ColosseumComplete", &Self::OnRecv_SC_ColosseumComplete)
        .Method("OnRecv_SC_ColosseumInfo", &Self::OnRecv_SC_ColosseumInfo)
        .Method("OnRecv_SC_GalaxyMatchComplete", &Self::OnRecv_SC_GalaxyMatchComplete)
        .Method("OnRecv_SC_ArenaMatchComplete", &Self::OnRecv_SC_ArenaMatchComplete)
        .Method("LoadMainScene", &Self::LoadMainScene, BRASK_METHOD_PUBLIC | BRASK_METHOD_STATIC);
}
} // namespace game
