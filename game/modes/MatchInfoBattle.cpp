/*
 * Fills the battle panels of the match popup and decides whether the player can pay to enter.
 * SetMatchInfoBattle comes first: it stores the chapter and match that the later entry check and
 * button handlers read, then writes the labels. The story and special panels take the match they
 * are given, the colosseum panel looks its own up through ColosseumManager, and the league and
 * arena panels clear the stored match and show the player's standing. When stamina or Vorn is
 * short, the check opens a notice box whose confirm action is a panel method found by its
 * registered name, and that method opens the matching shop page.
 */
#include "game/modes/MatchInfoBattle.h"

#include <string>

#include "game/core/AsClass.h"
#include "game/dbmanager/DBManager.h"
#include "game/player/MatchManager.h"
#include "game/player/PVPManager.h"
#include "game/player/PlayerState.h"
#include "game/core/OptionManager.h"
#include "game/shop/MissionListItem.h"
#include "game/shop/MissionRewardMsg.h"
#include "game/ui-widgets/boxes/BoxConventions.h"
#include "game/ui-widgets/boxes/MsgBoxManager.h"
#include "game/ui-widgets/boxes/MsgBoxYNBehaviour.h"
#include "game/ui-widgets/boxes/MsgBoxYN_ShopBehaviour.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "zunda/UILabel.h"
#include "zunda/UISprite.h"

namespace game
{
namespace
{
brask::String* S(const std::string& text)
{
    return brask::String::New(text);
}

void SetText(zunda::UILabel* label, brask::String* text)
{
    boxes::SetLabel(label, text);
}

// Does nothing when the box manager is not alive or has no shop box, so a button press during a
// scene change is harmless.
void OpenShop(eShopCategory category)
{
    MsgBoxManager* boxes = MsgBoxManager::get_Instance();
    if (brask::IsAlive(boxes) && boxes->MsgBoxYN_Shop != nullptr)
        boxes->MsgBoxYN_Shop->OpenBuyOther(category);
}

// The yes argument is a method name, resolved on the given class. It has to match a name passed to
// Method() in that panel's Register, or the box has nothing to call.
void OpenShortage(brask::Object* panel, BraskClass* klass, const char* title, const char* text, const char* yes)
{
    MsgBoxManager* boxes = MsgBoxManager::get_Instance();
    if (brask::IsAlive(boxes) && boxes->MsgBoxNotice != nullptr)
        boxes->MsgBoxNotice->Open(boxes::ActionOf(panel, klass, yes), S(title), S(text));
}

// "{0}" of a text key filled with one number.
brask::String* Formatted(const char* key, int64_t value)
{
    return boxes::TextWith(key, value);
}
} // namespace

// The overriding panels that call this do so first, because SetST and SetMissionItemList read
// m_MatchData. Without a chapter the hell flag keeps its last value; ClearBase is what resets it.
void MatchInfoBattle::SetMatchInfoBattle(Chapter* ChapterData, Match* MatchData)
{
    m_ChapterData = ChapterData;
    m_MatchData = MatchData;
    if (ChapterData != nullptr)
        m_IsHell = ChapterData->get_IsHell();
}

void MatchInfoBattle::DisableBattleGoButton()
{
    if (BattleGoBtnObject != nullptr)
        BattleGoBtnObject->SetActive(false);
}

// Used by panels that have no chapter or match of their own, so that nothing from an earlier match
// stays behind in the shared base fields.
void MatchInfoBattle::ClearBase()
{
    m_ChapterData = nullptr;
    m_MatchData = nullptr;
    m_IsHell = false;
}

bool MatchInfoBattle::CheckStamina()
{
    // Without a match the cost counts as 0, so the check passes for any stamina that is not
    // negative. With a cost of 8, a stamina of 8 passes and 7 opens the box.
    const int32_t required = m_MatchData != nullptr ? m_MatchData->get_match_req_st() : 0;
    if (PlayerState::Instance().assets.AssetInfo().Stamina >= required)
        return true;
    // The base class does not register MsgBoxShopST; the FREE, NORMAL and SPECIAL panels each do.
    // A further panel that uses this check needs a registered method of that name too.
    OpenShortage(this, GetClass(), "ui_n_error_shortage_st_title", "ui_n_error_req_st", "MsgBoxShopST");
    return false;
}

// Without a match the label keeps the text it had.
void MatchInfoBattle::SetST(zunda::UILabel* label)
{
    if (m_MatchData != nullptr)
        SetText(label, S("ST " + std::to_string(m_MatchData->get_match_req_st())));
}

// ---- FREE

void MatchInfoBattleFREE::Ctor()
{
    // Creates the array with empty places only. The items themselves come from outside this
    // method, which is why SetMissionItemList tests each place before using it.
    arMission = MissionArray::New(c_nMissionCount);
}

void MatchInfoBattleFREE::SetMatchInfoBattle(Chapter* ChapterData, Match* MatchData)
{
    MatchInfoBattle::SetMatchInfoBattle(ChapterData, MatchData);
    SetST(LabelST.Get());
    SetMissionItemList();
}

// Joins two sources by match id: the mission table gives type, target and reward, and the player's
// own match record gives progress and status.
void MatchInfoBattleFREE::SetMissionItemList()
{
    const int32_t matchId = m_MatchData != nullptr ? m_MatchData->get_match_id() : 0;
    const BasicMatch* info = PlayerState::Instance().matches.GetMatchInfo(matchId);
    DBManager* db = DBManager::get_Instance();
    // The table is not asked when there is no match, so the mission stays null and the panel is
    // hidden below, whatever the record lookup for id 0 returned.
    Mission* mission = brask::IsAlive(db) && m_MatchData != nullptr ? db->GetMission(matchId) : nullptr;
    if (info == nullptr || mission == nullptr)
    {
        // Hides the whole panel, not just the mission list. The early return also leaves
        // m_nMatchId and the stars untouched.
        get_gameObject()->SetActive(false);
        return;
    }
    // Kept for AllReceiveBtnClick, which has no other way to know the match.
    m_nMatchId = matchId;
    // The table has one numbered column per mission; these arrays let one loop read them by index.
    // Their size is written as 3, so a change of c_nMissionCount needs these four arrays changed
    // with it.
    const eMissionType types[3] = {mission->get_mission_type1(), mission->get_mission_type2(),
                                   mission->get_mission_type3()};
    const int32_t targets[3] = {mission->get_mission_target1(), mission->get_mission_target2(),
                                mission->get_mission_target3()};
    const eMissionRewardType rewards[3] = {mission->get_mission_reword1(), mission->get_mission_reword2(),
                                           mission->get_mission_reword3()};
    const int32_t rates[3] = {mission->get_mission_rewordrate1(), mission->get_mission_rewordrate2(),
                              mission->get_mission_rewordrate3()};
    int32_t stars = 0;
    for (int32_t k = 0; k < c_nMissionCount; ++k)
    {
        // Status 2 is the value that earns a star. It is counted before the item is looked at, so
        // a missing list item does not lower the star count: statuses 2, 1, 2 give two stars even
        // if arMission is empty.
        const uint8_t status = info->sMission.MissionStatus[k];
        if (status == 2)
            ++stars;
        // The array can be null, shorter than the mission count or hold a destroyed item; each
        // case skips only the display of that mission.
        CMissionListItem* item = arMission != nullptr && k < static_cast<int32_t>(arMission->Length())
                                     ? arMission->Data()[k].Get()
                                     : nullptr;
        if (!brask::IsAlive(item))
            continue;
        item->SetMissonInfo(types[k], targets[k], rewards[k], rates[k], info->sMission.Value[k], status);
        item->SetMissionListStatus(info->MatchId, info->sMission.MissionId, status, k);
        brask::Ref<KestoEngine::GameObject>(item->get_gameObject())->AddComponent(S("MissionRewardMsgNormal"));
    }
    SetStars(stars);
}

void MatchInfoBattleFREE::SetStars(int32_t stars)
{
    if (ParentStars == nullptr)
        return;
    const int32_t count = ParentStars->get_childCount();
    // Every child goes dark first, so a match with fewer stars does not keep those lit for the one
    // shown before.
    for (int32_t i = 0; i < count; ++i)
        brask::Ref<KestoEngine::GameObject>(
            brask::Ref<KestoEngine::Transform>(ParentStars->GetChild(i))->get_gameObject())
            ->SetActive(false);
    // Stars are found by name, counting from "Star0", so the order of the children does not
    // matter. With stars = 2, "Star0" and "Star1" light up. The child count caps the loop, and a
    // name that is not found is passed over.
    for (int32_t i = 0; i < count && i < stars; ++i)
        if (KestoEngine::Transform* star = ParentStars->Find(S("Star" + std::to_string(i))); brask::IsAlive(star))
            brask::Ref<KestoEngine::GameObject>(star->get_gameObject())->SetActive(true);
}

// Asks for the rewards of the match that SetMissionItemList last filled in successfully.
void MatchInfoBattleFREE::AllReceiveBtnClick()
{
    SendMissionRewardAll(m_nMatchId);
}

void MatchInfoBattleFREE::MsgBoxShopST()
{
    OpenShop(eShopCategory::ST);
}

// ---- NORMAL

void MatchInfoBattleNORMAL::SetMatchInfoBattle(Chapter* ChapterData, Match* MatchData)
{
    MatchInfoBattle::SetMatchInfoBattle(ChapterData, MatchData);
    SetST(LabelST.Get());
    // The stamina label is already set at this point; without a chapter the win, draw and lose
    // labels keep their old text.
    if (ChapterData == nullptr)
        return;
    const int32_t mode = static_cast<int32_t>(ChapterData->GetChapterStoryMode());
    const MatchManager& matches = PlayerState::Instance().matches;
    // The story mode indexes a fixed array of kStoryModes results. A mode outside it counts as
    // result 0, which shows no wins, draws or losses.
    const int32_t result = mode >= 0 && mode < kStoryModes ? matches.PlayerStoryModeLeagueResult[mode] : 0;
    SetRecord(CMatchRank(1, result, true));
}

// Picks one decimal digit out of a packed league result: hundreds are wins, tens draws, units
// losses. For 7210, Divide 100 gives 72 % 10 = 2 wins, 10 gives 721 % 10 = 1 draw and 1 gives 0
// losses. Each count therefore has to stay within 0 to 9. A Divide of 0 returns 0 instead of
// dividing.
int32_t MatchInfoBattleNORMAL::GetRecordValue(int32_t Result, int32_t Divide)
{
    return Divide == 0 ? 0 : (Result / Divide) % 10;
}

void MatchInfoBattleNORMAL::SetRecord(const CMatchRank& rank)
{
    SetText(LabelWin.Get(), Formatted("ui_match_ui_win", GetRecordValue(rank.m_nResult, 100)));
    SetText(LabelDraw.Get(), Formatted("ui_match_ui_draw", GetRecordValue(rank.m_nResult, 10)));
    SetText(LabelLose.Get(), Formatted("ui_match_ui_lose", GetRecordValue(rank.m_nResult, 1)));
}

void MatchInfoBattleNORMAL::MsgBoxShopST()
{
    OpenShop(eShopCategory::ST);
}

// ---- SPECIAL

void MatchInfoBattleSPECIAL::SetMatchInfoBattle(Chapter* ChapterData, Match* MatchData)
{
    MatchInfoBattle::SetMatchInfoBattle(ChapterData, MatchData);
    SetST(LabelST.Get());
    // Only an SMatch row carries a notice. For any other row, or none, the cast gives null and
    // LabelInfo is left alone.
    if (SMatch* special = As<SMatch>(static_cast<brask::Object*>(MatchData)))
    {
        DBManager* db = DBManager::get_Instance();
        brask::String* notice = special->get_match_notice();
        // The notice is a text key. Without a live database the key itself is shown, and a null
        // notice is passed on without a lookup.
        SetText(LabelInfo.Get(), brask::IsAlive(db) && notice != nullptr ? db->GetText(notice) : notice);
    }
}

void MatchInfoBattleSPECIAL::MsgBoxShopST()
{
    OpenShop(eShopCategory::ST);
}

// ---- COLOSSEUM

void MatchInfoBattleCOLOSSEUM::SetMatchInfoBattle(Chapter*, Match*)
{
    // Both arguments are ignored. The colosseum's current match id comes from its manager, so the
    // base method is not called and its three fields are set by hand here.
    ColosseumManager& colosseum = ColosseumManager::Instance();
    DBManager* db = DBManager::get_Instance();
    m_ChapterData = nullptr;
    m_MatchData = brask::IsAlive(db) ? db->GetGameMatch(colosseum.Match) : nullptr;
    m_IsHell = false;
    SetText(LabelRank.Get(), Formatted("ui_arena_ranking", colosseum.Rank));
    OptionManager* options = OptionManager::get_Instance();
    const bool global = options != nullptr && options->get_IsGlobalServer();
    SetText(LabelRankTitle.Get(), boxes::Text(S(global ? "ui_global_pvp_ranking_world" : "ui_arena_ranking_high")));
    // The BP price exists only on a CMatch row; without one the label keeps its text.
    if (CMatch* row = As<CMatch>(static_cast<brask::Object*>(m_MatchData.Get())))
        SetText(LabelBP.Get(), S(std::to_string(row->get_match_req_bp())));
}

// Compares the player's Vorn with the BP price of the row that SetMatchInfoBattle stored, so that
// method has to run before this one.
bool MatchInfoBattleCOLOSSEUM::IsValidBattleGO()
{
    CMatch* row = As<CMatch>(static_cast<brask::Object*>(m_MatchData.Get()));
    // Without a colosseum row there is no price to compare, and entry is allowed.
    if (row == nullptr)
        return true;
    if (PlayerState::Instance().assets.AssetInfo().Vorn >= row->get_match_req_bp())
        return true;
    OpenShortage(this, GetClass(), "ui_arena_start_fail_title", "ui_arena_start_fail", "MsgBoxShopBP");
    return false;
}

void MatchInfoBattleCOLOSSEUM::MsgBoxShopBP()
{
    OpenShop(eShopCategory::BP);
}

// ---- LEAGUE, ARENA

void MatchInfoBattleLEAGUE::SetMatchInfoBattle(Chapter*, Match*)
{
    ClearBase();
    const int32_t score = PVPManager::Instance().get_PVPScore();
    SetText(LabelLeagueGlobe.Get(), S("1"));
    SetText(LabelLeaguePoint.Get(), S(std::to_string(score)));
    // Name and emblem both derive from the same score, the emblem by way of GetLeague, so the two
    // agree with the points shown above.
    SetText(LabelLeague.Get(), PVPManager::GetLeagueName(score));
    if (SprLeague != nullptr)
        SprLeague->set_spriteName(PVPManager::GetLeagueSpriteName(PVPManager::GetLeague(score)));
}

void MatchInfoBattleARENA::SetMatchInfoBattle(Chapter*, Match*)
{
    ClearBase();
    SetText(LabelArenaGlobe.Get(), S("1"));
    SetText(LabelArenaVictories.Get(), S(std::to_string(PVPArenaManager::Instance().Victories)));
}

// ---- Registration

void MatchInfoBattle::Register(brask::ClassBuilder<MatchInfoBattle>& c)
{
    using Self = MatchInfoBattle;
    // These strings are the names the library knows the members by. They have to stay as they are
    // when a C++ member is renamed, since lookups by name depend on them.
    c.Name("", "MatchInfoBattle")
        .Field("BattleGoBtnObject", &Self::BattleGoBtnObject)
        .Field("m_ChapterData", &Self::m_ChapterData)
        .Field("m_MatchData", &Self::m_MatchData)
        .Field("m_IsHell", &Self::m_IsHell);
}

void MatchInfoBattleFREE::Register(brask::ClassBuilder<MatchInfoBattleFREE>& c)
{
    using Self = MatchInfoBattleFREE;
    // The only panel here with a registered constructor, because arMission needs its array before
    // the first use.
    c.Name("", "MatchInfoBattleFREE")
        .Constructor(&Self::Ctor)
        .Field("LabelST", &Self::LabelST)
        .Field("ParentStars", &Self::ParentStars)
        .Field("arMission", &Self::arMission)
        .Field("m_nMatchId", &Self::m_nMatchId)
        .Method("AllReceiveBtnClick", &Self::AllReceiveBtnClick)
        .Method("MsgBoxShopST", &Self::MsgBoxShopST);
}

void MatchInfoBattleNORMAL::Register(brask::ClassBuilder<MatchInfoBattleNORMAL>& c)
{
    using Self = MatchInfoBattleNORMAL;
    c.Name("", "MatchInfoBattleNORMAL")
        .Field("LabelST", &Self::LabelST)
        .Field("LabelWin", &Self::LabelWin)
        .Field("LabelDraw", &Self::LabelDraw)
        .Field("LabelLose", &Self::LabelLose)
        .Method("MsgBoxShopST", &Self::MsgBoxShopST);
}

void MatchInfoBattleSPECIAL::Register(brask::ClassBuilder<MatchInfoBattleSPECIAL>& c)
{
    using Self = MatchInfoBattleSPECIAL;
    c.Name("", "MatchInfoBattleSPECIAL")
        .Field("LabelST", &Self::LabelST)
        .Field("LabelInfo", &Self::LabelInfo)
        .Method("MsgBoxShopST", &Self::MsgBoxShopST);
}

// MsgBoxShopBP is listed because IsValidBattleGO hands that name to the shortage box.
void MatchInfoBattleCOLOSSEUM::Register(brask::ClassBuilder<MatchInfoBattleCOLOSSEUM>& c)
{
    using Self = MatchInfoBattleCOLOSSEUM;
    c.Name("", "MatchInfoBattleCOLOSSEUM")
        .Field("ParentRank", &Self::ParentRank)
        .Field("LabelBP", &Self::LabelBP)
        .Field("LabelRank", &Self::LabelRank)
        .Field("LabelRankTitle", &Self::LabelRankTitle)
        .Method("MsgBoxShopBP", &Self::MsgBoxShopBP);
}

void MatchInfoBattleLEAGUE::Register(brask::ClassBuilder<MatchInfoBattleLEAGUE>& c)
{
    using Self = MatchInfoBattleLEAGUE;
    c.Name("", "MatchInfoBattleLEAGUE")
        .Field("LabelLeagueGlobe", &Self::LabelLeagueGlobe)
        .Field("LabelLeaguePoint", &Self::LabelLeaguePoint)
        .Field("LabelLeague", &Self::LabelLeague)
        .Field("SprLeague", &Self::SprLeague);
}

void MatchInfoBattleARENA::Register(brask::ClassBuilder<MatchInfoBattleARENA>& c)
{
    using Self = MatchInfoBattleARENA;
    c.Name("", "MatchInfoBattleARENA")
        .Field("LabelArenaGlobe", &Self::LabelArenaGlobe)
        .Field("LabelArenaVictories", &Self::LabelArenaVictories);
}

void MatchInfoBattlePVP::Register(brask::ClassBuilder<MatchInfoBattlePVP>& c)
{
    using Self = MatchInfoBattlePVP;
    c.Name("", "MatchInfoBattlePVP")
        .Field("ParentLeague", &Self::ParentLeague)
        .Field("ParentArena", &Self::ParentArena)
        .Field("LabelLeagueGlobe", &Self::LabelLeagueGlobe)
        .Field("LabelLeaguePoint", &Self::LabelLeaguePoint)
        .Field("LabelLeague", &Self::LabelLeague)
        .Field("SprLeague", &Self::SprLeague)
        .Field("LabelArenaGlobe", &Self::LabelArenaGlobe)
        .Field("LabelArenaVictories", &Self::LabelArenaVictories)
        .Field("SprArenaRank", &Self::SprArenaRank);
}
} // namespace game

namespace game
{
// The classes of this file, for the library's registration list.
void RegisterMatchInfoBattleClasses()
{
    // A new panel class needs a line here besides its own Register.
    brask::ClassOf<MatchInfoBattle>();
    brask::ClassOf<MatchInfoBattleFREE>();
    brask::ClassOf<MatchInfoBattleNORMAL>();
    brask::ClassOf<MatchInfoBattleSPECIAL>();
    brask::ClassOf<MatchInfoBattleCOLOSSEUM>();
    brask::ClassOf<MatchInfoBattleLEAGUE>();
    brask::ClassOf<MatchInfoBattleARENA>();
    brask::ClassOf<MatchInfoBattlePVP>();
}
} // namespace game
