// The colosseum page of the lobby's game list and its panel.
#include <algorithm>
#include <cstdio>
#include <string>

#include "game/core/AppBackButtonManager.h"
#include "game/core/AsClass.h"
#include "game/core/OptionManager.h"
#include "game/core/SubScenes.h" // eSUBSCENE
#include "game/dbmanager/DBManager.h"
#include "game/modes/ModesLobby.h"
#include "game/messages/ColosseumMessages.gen.h"
#include "game/modes/GameList.h"
#include "game/modes/MatchRowCards.h"
#include "game/modes/ScreenChildren.h"
#include "game/player/ServerLink.h"
#include "game/player/ClubManager.h"
#include "game/player/FriendInfo.h"
#include "game/player/InvenCard.h"
#include "game/player/MatchManager.h"
#include "game/player/PVPManager.h"
#include "game/player/PlayerState.h"
#include "game/player/PvpModeReplies.h"
#include "game/player/TeamFormation.h"
#include "game/player/ReplyOutcomes.h"
#include "game/resources/ResourceManager.h"
#include "game/subscenes/SubSceneManager.h"
#include "game/tables/MatchesRows.gen.h"
#include "game/ui-widgets/UIUtil.h"
#include "game/ui-widgets/boxes/BoxConventions.h"
#include "game/ui-widgets/boxes/MsgBoxManager.h"
#include "game/ui-widgets/boxes/MsgBoxRewardBehaviour.h"
#include "game/ui-widgets/boxes/MsgBoxYNBehaviour.h"
#include "game/ui-widgets/boxes/MsgBoxYN_ShopBehaviour.h"
#include "game/ui-widgets/boxes/NeighbourScreens.h"
#include "game/player/ScreenServices.h"
#include "game/ui-widgets/controls/TweenAlphaGroup.h"
#include "scripting-api/application/TimeAndRandom.h" // KestoEngine.PlayerPrefs
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "scripting-api/physics/Collider.h"
#include "zunda/TweenAlpha.h"
#include "zunda/TweenPosition.h"
#include "zunda/UILabel.h"
#include "zunda/UIPanel.h"
#include "zunda/UISlider.h"
#include "zunda/UISprite.h"

namespace game
{
namespace
{
using KestoEngine::GameObject;
using KestoEngine::Transform;
using KestoEngine::Vector3;
using screens::Child;
using screens::On;
using screens::S;
using screens::SetLabelAt;

// Drives the colosseum screen in two parts: a panel that draws battle info, ranking, season info
// and title bar, and a list object that moves between that panel, the match info and the team
// view. Server replies are written into one ColosseumManager and the drawing methods read it back,
// so a reply has to be applied before the redraw. Show brings up the title bar; the rest appears
// when the info reply leads to ShowColosseumInfo. CurPage, TabPage and CurMaxList describe the
// ranking on view, and ColosseumStep decides what the back key does.
ColosseumManager& Colosseum()
{
    return ColosseumManager::Instance();
}

PlayerAssetManager& Assets()
{
    return PlayerState::Instance().assets;
}

// Counts as not global while there is no OptionManager, so such a call gets the other tab set.
bool GlobalServer()
{
    OptionManager* options = OptionManager::get_Instance();
    return options != nullptr && options->get_IsGlobalServer();
}

ModesLobby* Lobby()
{
    return ModesLobby::Running();
}

// Gives null for a dead or missing object, so fields can be passed in without a test.
Transform* TransformOf(GameObject* obj)
{
    return brask::IsAlive(obj) ? brask::Ref<Transform>(obj->get_transform()).Get() : nullptr;
}

// Takes a GameObject; the calls written as screens::SetActive pass a Transform.
void SetActive(GameObject* obj, bool flag)
{
    if (brask::IsAlive(obj))
        obj->SetActive(flag);
}

// A null string reads as empty, so callers can compare or test the result directly.
std::string Utf8(brask::String* text)
{
    return text != nullptr ? text->ToUTF8() : std::string();
}

std::string Num(int64_t value)
{
    return std::to_string(value);
}

// Plays the tween forward from its start.
template <class Tween> void Replay(Tween* tween)
{
    if (!brask::IsAlive(tween))
        return;
    tween->set_enabled(true);
    tween->Play(true);
    tween->Reset();
}

// Null without a database, and also when the current match id names a row that is not a CMatch.
CMatch* ColosseumMatch()
{
    DBManager* db = DBManager::get_Instance();
    return brask::IsAlive(db) ? As<CMatch>(static_cast<brask::Object*>(db->GetGameMatch(Colosseum().Match))) : nullptr;
}

// The pending champion match; none without one.
RMatch* ChampionMatch()
{
    DBManager* db = DBManager::get_Instance();
    if (!brask::IsAlive(db) || Colosseum().ChampMatch == 0)
        return nullptr;
    return As<RMatch>(static_cast<brask::Object*>(db->GetGameMatch(Colosseum().ChampMatch)));
}

// Builds a temporary card for a match slot, with the specialize levels taken from row m. The level
// is narrowed to 16 bits, so 65536 would become 0.
InvenCard* MatchCard(int32_t id, int32_t level, Match* m)
{
    return InvenCard::New(0, id, static_cast<uint16_t>(level), 0, 0, 0, 0, 0, 0, 0, SpecializeLevels(m), nullptr, 0, 0,
                          0, false);
}

// A null yes action is allowed and is what plain notices pass.
void OpenNotice(const char* title, const char* text, System::Action* yes)
{
    MsgBoxManager* boxes = MsgBoxManager::get_Instance();
    if (brask::IsAlive(boxes) && boxes->MsgBoxNotice != nullptr)
        boxes->MsgBoxNotice->Open(yes, S(title), S(text));
}

void OpenVornShop()
{
    MsgBoxManager* boxes = MsgBoxManager::get_Instance();
    if (brask::IsAlive(boxes) && boxes->MsgBoxYN_Shop != nullptr)
        boxes->MsgBoxYN_Shop->OpenBuyOther(eShopCategory::BP);
}

// Registers first, then sends, so the reply finds its receiver. Both the panel and the list use
// this, and each removes its own registration in its OnRecv_SC_ColosseumInfo.
void SendInfoRequest(brask::Object* receiver)
{
    ServerLink::RegMsgReceiver(static_cast<uint16_t>(MSG_COMMAND::SC_COLOSSEUM_INFO),
                               static_cast<KestoEngine::Object*>(receiver));
    ServerLink::ReqSendMsg(BuildColosseumInfo(), false);
}

void Deregister(MSG_COMMAND command, KestoEngine::Object* receiver)
{
    ServerLink::DeregMsgReceiver(static_cast<uint16_t>(command), receiver);
}

// The info reply applied to the manager, read from the frame in the receive buffer. The
// connection applies it again after its receivers; applying twice gives the same state.
void ApplyInfo(SC_ColosseumInfo* msg, int32_t attachedInfoStartOffset)
{
    const uint8_t* frame = nullptr;
    size_t length = 0;
    // The offset points just past the fixed part of the message, so subtracting the packed size
    // leads back to the start of the frame: offset 90 with a size of 30 gives 60. Without a
    // message or a frame the manager keeps its old state.
    if (msg == nullptr ||
        !ServerLink::ReplyFrame(attachedInfoStartOffset - SC_ColosseumInfo::kPackedSize, frame, length))
        return;
    ApplyColosseumInfo(*msg, frame, length, Colosseum());
}

// The list calls this on opening and again when the info reply arrives; the test keeps it from
// being entered twice.
void AddToBackButtons(brask::Object* obj)
{
    AppBackButtonManager* back = AppBackButtonManager::get_Instance();
    if (brask::IsAlive(back) && !back->IsHaveObject(obj))
        back->AddObject(obj);
}

void UnloadSubScene(eSUBSCENE scene)
{
    if (SubSceneManager* manager = SubSceneManager::get_Instance(); brask::IsAlive(manager))
        manager->UnloadSubScene(scene, true);
}

// An unknown character id leaves the sprite with the picture it had.
void DrawCharacter(zunda::UISprite* sprite, int32_t characterId)
{
    DBManager* db = DBManager::get_Instance();
    ResourceManager* resources = ResourceManager::get_Instance();
    if (sprite == nullptr || !brask::IsAlive(db) || !brask::IsAlive(resources))
        return;
    if (Character* character = db->GetCharacter(characterId))
        resources->SetCharThumbnailImgSpr(sprite, character, 0, true, nullptr, 0, 0);
}

// The ace of the team the player plays with: the team of the per-user "PlayTeamIdx" (0 when
// missing, and 0 counts as the first team); none when that team has no ace.
InvenCard* PlayTeamAce()
{
    OptionManager* options = OptionManager::get_Instance();
    int32_t index = 0;
    // Without options the index stays 0, which ends at the first team just like a missing
    // preference.
    if (options != nullptr)
        index = KestoEngine::PlayerPrefs::GetInt(
            options->GetPlayerPrefsKey(S(TeamFormationManager::c_strSavePlayTeamIndex)), 0);
    TeamFormation* team = PlayerState::Instance().teams.GetFormation(index == 0 ? 1 : index);
    return team != nullptr ? RawOf(team->get_Ace()) : nullptr;
}
} // namespace

// ---- The panel

void GameListColosseumInfo::Show()
{
    screens::SetActive(ParentTitleBar.Get(), true);
    Replay(On<zunda::TweenPosition>(ParentTitleBar.Get()));
    // Stays hidden until the GroupFlag slide ends, when SetChampionBG decides whether it belongs
    // on screen.
    SetActive(SprChampionBG.Get(), false);
    SetTitleBarInfo();
}

// Draws the whole panel from the manager and starts over at the first page of the default tab: 2
// on the global server, 0 elsewhere. The info reply has to be applied before this, since the page
// count, match and season figures are all read from the manager.
void GameListColosseumInfo::ShowColosseumInfo()
{
    const bool global = GlobalServer();
    CurPage = 0;
    TabPage = global ? 2 : 0;
    CurMaxList = Colosseum().MaxList;
    screens::SetActive(ParentGlobalBtnsRank.Get(), global);
    screens::SetActive(ParentKrBtnsRank.Get(), !global);
    Transform* tabs = global ? ParentGlobalBtnsRank.Get() : ParentKrBtnsRank.Get();
    // Gives null when the button or its background is not found, and SetRankBtn copes with that.
    auto background = [tabs](const char* button) -> GameObject* {
        Transform* t = Child(Child(tabs, button), "Background");
        return t != nullptr ? brask::Ref<GameObject>(t->get_gameObject()).Get() : nullptr;
    };
    // These are looked up in the tab set chosen above and have to be stored before SetRankBtn
    // switches them.
    BtnHighRankBackground = background("BtnHighRank");
    BtnFriendRankBackground = background("BtnFriendRank");
    BtnGlobalRankBackground = global ? background("BtnGlobalRank") : nullptr;
    screens::SetActive(ParentBattleInfo.Get(), true);
    screens::SetActive(ParentRanking.Get(), true);
    screens::SetActive(ParentSeasonInfo.Get(), true);
    SetShowSlideAnim();
    SetBattleInfo();
    SetRankBtn(TabPage);
    UpdateRankPage(CurPage);
    SetSeasonInfo();
    SetTitleBarInfo();
    PlayerState::Instance().matches.m_PlayStartChapterId = 0;
}

// Hides the three sections and resets the page and tab. The title bar is left as it is.
void GameListColosseumInfo::UnShow()
{
    CurPage = 0;
    TabPage = 0;
    screens::SetActive(ParentBattleInfo.Get(), false);
    screens::SetActive(ParentRanking.Get(), false);
    screens::SetActive(ParentSeasonInfo.Get(), false);
}

void GameListColosseumInfo::SetTitleBarInfo()
{
    // Vorn is split over two labels: 7 of 10 is written as "7" and "/10". Cash and GP get
    // thousands separators instead.
    const auto& asset = Assets().AssetInfo();
    Transform* bar = ParentTitleBar.Get();
    SetLabelAt(bar, "BP/Label", S(Num(asset.Vorn)));
    SetLabelAt(bar, "BP/LabelTotal", S("/" + Num(asset.MaxVorn)));
    SetLabelAt(bar, "CRY/Label", UIUtil::ConvertToNumStrWithComma(asset.Cash));
    SetLabelAt(bar, "GP/Label", UIUtil::ConvertToNumStrWithComma(asset.GP));
}

// Replays the slide of each battle child that has a position tween, then those of the ranking and
// season sections. Children without a tween stay where they are.
void GameListColosseumInfo::SetShowSlideAnim()
{
    if (Transform* battle = ParentBattleInfo.Get(); brask::IsAlive(battle))
        for (int32_t i = 0; i < battle->get_childCount(); ++i)
        {
            Transform* child = battle->GetChild(i);
            zunda::TweenPosition* tween = On<zunda::TweenPosition>(child);
            if (tween == nullptr)
                continue;
            // Only the flag group reports its end, and the callback is set before the replay
            // starts. SetChampionBG is bound by name, so it has to stay in Register.
            if (Utf8(brask::Ref<GameObject>(child->get_gameObject())->get_name()) == "GroupFlag")
                tween->onFinished = zunda::UITweener::OnFinished::Create(this, "SetChampionBG");
            Replay(tween);
        }
    Replay(On<zunda::TweenPosition>(ParentRanking.Get()));
    Replay(On<zunda::TweenPosition>(ParentSeasonInfo.Get()));
}

// Shows and fades in the champion background for the CHAMPION type and hides it for others. The
// tween argument is not used; it is there for the callback's signature.
void GameListColosseumInfo::SetChampionBG(zunda::UITweener* tween)
{
    const bool champion = Colosseum().get_ChampType() == eCOLOSSEUM::CHAMPION;
    SetActive(SprChampionBG.Get(), champion);
    if (champion)
        Replay(On<zunda::TweenAlpha>(TransformOf(SprChampionBG.Get())));
}

// Adds up the capacity of the filled slots among the row's 13; an id of 0 is an empty slot. A
// non-zero nLevel replaces the level of each card: with 30 they all count at level 30, with 0 a
// slot stored at level 12 counts at 12.
int32_t GameListColosseumInfo::GetCMatchTeamCapacity(Match* MatchData, int32_t nLevel)
{
    if (MatchData == nullptr)
        return 0;
    const RowSlots s = SlotsOf(MatchData);
    int32_t sum = 0;
    for (int32_t i = 0; i < 13; ++i)
        if (s.id[i] != 0)
            sum += UIUtil::GetCardCapacity(MatchCard(s.id[i], nLevel != 0 ? nLevel : s.lv[i], MatchData));
    return sum;
}

// A row of another type is not a CMatch and so counts as not ended.
bool GameListColosseumInfo::IsEnd(Match* CMatchData)
{
    CMatch* row = As<CMatch>(static_cast<brask::Object*>(CMatchData));
    return row != nullptr && row->get_match_open() == 0;
}

// Draws the opponent, the start button and the open or closed state. The NORMAL or CHAMPION flag
// is chosen before the match is tested, so it is right even when no match row is found.
void GameListColosseumInfo::SetBattleInfo()
{
    ColosseumManager& c = Colosseum();
    CMatch* m = ColosseumMatch();
    Transform* battle = ParentBattleInfo.Get();
    Transform* flag = Child(battle, "GroupFlag");
    screens::SetActive(Child(flag, "NORMAL"), false);
    screens::SetActive(Child(flag, "CHAMPION"), false);
    screens::SetActive(Child(flag, c.get_ChampType() == eCOLOSSEUM::CHAMPION ? "CHAMPION" : "NORMAL"), true);
    if (m == nullptr)
        return;
    SetLabelAt(flag, "LabelRound", boxes::TextWith("ui_arena_order_game", m->get_match_number()));
    Match* rival = m;
    int32_t value = 0;
    // The champion replaces the rival only if the type is CHAMPION and its row exists. Otherwise
    // the value and portrait come from the normal match, with the levels stored in that row.
    if (Match* champion = c.get_ChampType() == eCOLOSSEUM::CHAMPION ? ChampionMatch() : nullptr)
    {
        rival = champion;
        value = GetCMatchTeamCapacity(champion, c.ChampMatchLv);
    }
    else
        value = GetCMatchTeamCapacity(m, 0);
    SetLabelAt(flag, "LabelTeamValue", S(Num(value)));
    DrawCharacter(On<zunda::UISprite>(Child(flag, "SprEnemy")), rival->get_match_player_ace());
    SetLabelAt(flag, "LabelChampLevel", boxes::TextWith("ui_arena_next_challenge_champion_lv", c.ChampMatchLv));
    Transform* group = Child(battle, "GroupBtn");
    Transform* start = Child(group, "BtnBattleStart");
    SetLabelAt(start, "LabelBP", S(Num(m->get_match_req_bp())));
    // A closed match shows GroupEnd and hides the flag and decoration. The button group is dimmed
    // to 0.6 and the start button's collider is switched off, so it stays visible but takes no
    // taps.
    const bool open = m->get_match_open() != 0;
    Transform* end = Child(battle, "GroupEnd");
    screens::SetActive(end, !open);
    screens::SetActive(Child(battle, "GroupDeco"), open);
    screens::SetActive(flag, open);
    zunda::UIPanel* panel = On<zunda::UIPanel>(group);
    KestoEngine::BoxCollider* collider = On<KestoEngine::BoxCollider>(start);
    if (panel != nullptr)
        panel->set_alpha(open ? 1.0f : 0.6f);
    if (collider != nullptr)
        collider->set_enabled(open);
    if (!open)
        Replay(On<zunda::TweenAlpha>(end));
}

// Fills the season section: names, rank, own ace, records, reward button and time left. Off the
// global server the player's nickname is shown; on it, LabelGlobalRank takes that place.
void GameListColosseumInfo::SetSeasonInfo()
{
    ColosseumManager& c = Colosseum();
    Transform* season = ParentSeasonInfo.Get();
    const bool global = GlobalServer();
    SetLabelAt(season, "LabelSeason", boxes::TextWith("ui_arena_season_number", c.Season));
    Transform* name = Child(season, "LabelName");
    screens::SetActive(name, !global);
    if (!global)
        boxes::SetLabel(On<zunda::UILabel>(name), S(Assets().get_NickName()));
    screens::SetActive(Child(season, "LabelGlobalRank"), global);
    Transform* rank = Child(season, "LabelRank");
    Transform* rate = Child(season, "LabelRank1");
    zunda::UILabel* rankLabel = On<zunda::UILabel>(rank);
    boxes::SetLabel(rankLabel, boxes::TextWith("ui_arena_ranking", c.Rank));
    // A high rank is drawn in the larger size and its share label is hidden. Other ranks use the
    // normal size with the share beside them.
    if (ColosseumManager::IsRateHighRank(c.Rank))
    {
        if (rank != nullptr)
            rank->set_localScale(Vector3(c_nHighFontSize, c_nHighFontSize, 1));
        screens::SetActive(rate, false);
    }
    else if (rank != nullptr)
    {
        rank->set_localScale(Vector3(c_nNorFontSize, c_nNorFontSize, 1));
        screens::SetActive(rate, true);
        const Vector3 at = rank->get_localPosition();
        // The label's width is relative to its scale, so multiplying by the font size gives the
        // distance to step right. With a width of 3, a size of 20 and the rank at x 10, the share
        // starts at 70. A missing label counts as width 1.
        const float width = rankLabel != nullptr ? rankLabel->get_relativeSize().x : 1.0f;
        if (rate != nullptr)
            rate->set_localPosition(Vector3(width * c_nNorFontSize + at.x, at.y, at.z));
        // Above 50 entries only: a ranking of 50 or fewer has no share to show.
        if (c.MaxList > ColosseumManager::c_nRateRank)
        {
            // The first 50 places are left out of both sides of the division: rank 151 of 1050
            // gives 100 / 1000 and shows "(10.000%)". Both sides are converted to float first, as
            // integer division would lose the fraction.
            char text[48];
            std::snprintf(text, sizeof text, "(%.3f%%)",
                          static_cast<float>(c.Rank - 51) / static_cast<float>(c.MaxList - 50) * 100.0f);
            boxes::SetLabel(On<zunda::UILabel>(rate), S(text));
        }
        else
            boxes::SetLabel(On<zunda::UILabel>(rate), S(""));
    }
    ResourceManager* resources = ResourceManager::get_Instance();
    zunda::UISprite* ownCard = On<zunda::UISprite>(Child(season, "SprCard"));
    // If the team has no ace, the card sprite keeps its earlier picture.
    if (InvenCard* ace = PlayTeamAce(); ace != nullptr && ownCard != nullptr && brask::IsAlive(resources))
        resources->SetCharThumbnailImgSpr(ownCard, ace, true, nullptr);
    CMatch* m = ColosseumMatch();
    // Shows the matches before the current one: at match 5 the label says 4. A missing match row
    // gives 0, and the lower bound keeps it from going negative.
    SetLabelAt(season, "GroupBattle/LabelCountValue",
               S(Num(std::max(0, m != nullptr ? m->get_match_number() - 1 : 0))));
    SetLabelAt(season, "GroupBattle/LabelBestValue", S(Num(std::max(0, c.HighMatch))));
    SetLabelAt(season, "GroupScore/LabelScoreValue", S(Num(std::max(0, c.Score))));
    SetLabelAt(season, "GroupScore/LabelBestValue", S(Num(std::max(0, c.HighScore))));
    SetRewardStateType();
    SetRemainDate();
}

// The reward button pulses only while RewardType is 1. In other states the tween is stopped first
// and the alpha set after, because a running tween would overwrite the fixed 0.5.
void GameListColosseumInfo::SetRewardStateType()
{
    TweenAlphaGroup* tween = BtnPrevSeasonRewardTw.Get();
    if (!brask::IsAlive(tween))
        return;
    if (Colosseum().RewardType == 1)
        Replay(tween);
    else
    {
        tween->set_enabled(false);
        tween->set_alpha(0.5f);
    }
}

void GameListColosseumInfo::SetRemainDate()
{
    ColosseumManager& c = Colosseum();
    Transform* slider = Child(ParentSeasonInfo.Get(), "SliderTime");
    // The slider shows the time already gone: 3000 minutes left of 10000 gives 0.7. A total of 0
    // would divide by zero, so it is drawn as a full bar.
    const float total = static_cast<float>(c.TotalRemainMinutes);
    const float value = total != 0 ? 1.0f - static_cast<float>(c.RemainMinutes) / total : 1.0f;
    if (zunda::UISlider* bar = On<zunda::UISlider>(slider))
        bar->set_sliderValue(value);
    SetLabelAt(slider, "LabelTime", UIUtil::ConvertToRemainTime(S("ui_arena_season_end_time"), c.RemainMinutes));
}

// Redraws with the current tab and page kept and no slide animation, unlike ShowColosseumInfo. The
// notice after a completed reset calls it by name.
void GameListColosseumInfo::RefreshInfo()
{
    SetBattleInfo();
    SetRankBtn(TabPage);
    UpdateRankPage(CurPage);
    SetSeasonInfo();
    SetTitleBarInfo();
}

void GameListColosseumInfo::SetRankingInfo()
{
    SetRankBtn(TabPage);
    UpdateRankPage(CurPage);
}

// Highlights one tab. A number outside 0 to 2 changes nothing, and the global button is tested
// because it is found only on the global server.
void GameListColosseumInfo::SetRankBtn(int32_t nTabPage)
{
    if (nTabPage < 0 || nTabPage > 2)
        return;
    SetActive(BtnHighRankBackground.Get(), nTabPage == 0);
    SetActive(BtnFriendRankBackground.Get(), nTabPage == 1);
    if (BtnGlobalRankBackground != nullptr)
        SetActive(BtnGlobalRankBackground.Get(), nTabPage == 2);
}

// ---- The ranking

void GameListColosseumInfo::UpdateRankPage(int32_t nPage)
{
    // The friends tab pages through a full list held locally. The other two draw from a list that
    // holds just the page the server sent last.
    if (TabPage == 1)
        UpdateFriendRankPage(nPage);
    else
        UpdateHighRankPage(nPage);
    UpdatePageLabel();
}

// The count is capped at c_nExceptionShowRank, so the pages end there however long the ranking is.
int32_t GameListColosseumInfo::GetTotalRankCount()
{
    const int32_t count = TabPage == 1 ? Colosseum().FriendCount : CurMaxList;
    return std::min(count, c_nExceptionShowRank);
}

// Returns the index of the last page, not the number of pages. With 10 rows to a page, 10 entries
// give 0 and 11 give 1; an empty list gives -1 / 10, which integer division turns into 0.
int32_t GameListColosseumInfo::GetTotalPage()
{
    const int32_t count = GetTotalRankCount();
    return count == 1 ? 0 : std::max(0, (count - 1) / c_nMaxCountOnePage);
}

// Page numbers are kept from 0 and shown from 1.
void GameListColosseumInfo::UpdatePageLabel()
{
    SetLabelAt(ParentRanking.Get(), "LabelPageCur", S(Num(CurPage + 1)));
    SetLabelAt(ParentRanking.Get(), "LabelPageTotal", S(Num(GetTotalPage() + 1)));
}

namespace
{
// The "ColosseumRankItem" of row i, activated.
Transform* RankRow(Transform* ranking, int32_t i)
{
    // The row is switched on here before it is filled, so a caller with nothing to put in it has
    // to switch it off again.
    Transform* item = Child(Child(Child(ranking, "RankingItems"), "Item" + std::to_string(i)), "ColosseumRankItem");
    screens::SetActive(item, true);
    return item;
}

// "High" with its medal child `medal` showing the rank, or "Normal" with the ranking text.
void RankMedal(Transform* row, int32_t rank, int32_t medal)
{
    Transform* high = Child(row, "High");
    if (ColosseumManager::IsHighRank(rank))
    {
        screens::SetActive(high, true);
        // Rows are reused from page to page, so every medal is hidden before the right one is
        // shown; otherwise an older one could stay on top.
        for (int32_t i = 0; high != nullptr && i < high->get_childCount(); ++i)
            screens::SetActive(high->GetChild(i), false);
        Transform* child = Child(high, "Rank" + std::to_string(medal));
        screens::SetActive(child, true);
        SetLabelAt(child, "LabelRank", S(Num(rank)));
    }
    else
    {
        screens::SetActive(Child(row, "Normal"), true);
        SetLabelAt(row, "Normal/LabelRank", boxes::TextWith("ui_arena_ranking", rank));
    }
}

// The icon shows only on the global server and for a country that is not empty. In other cases it
// is hidden, because a reused row may still carry the last player's flag.
void CountryIcon(Transform* row, brask::String* country)
{
    Transform* icon = Child(Child(row, "CountryIconParent"), "CountryIcon");
    const bool shown = GlobalServer() && !Utf8(country).empty();
    screens::SetActive(icon, shown);
    ResourceManager* resources = ResourceManager::get_Instance();
    zunda::UISprite* sprite = On<zunda::UISprite>(icon);
    if (!shown || sprite == nullptr || !brask::IsAlive(resources))
        return;
    sprite->set_spriteName(resources->GetCountryIconSprName(country));
    sprite->MakePixelPerfect();
}

// The colour is set on each call, since a reused row may have belonged to the player, whose name
// has its own colour.
void RowName(Transform* row, brask::String* name, KestoEngine::Color color)
{
    zunda::UILabel* label = On<zunda::UILabel>(Child(row, "LabelName"));
    boxes::SetLabel(label, name);
    if (label != nullptr)
        label->set_color(color);
}

// RankMedal switches on one of the two variants but does not hide the other, so both are hidden
// before it is called.
void HideRankRow(Transform* row)
{
    screens::SetActive(Child(row, "High"), false);
    screens::SetActive(Child(row, "Normal"), false);
}
} // namespace

// Draws the page held in arRankList. The page argument is ignored; CurPage is used to tell whether
// this is the last page.
void GameListColosseumInfo::UpdateHighRankPage(int32_t)
{
    ColosseumManager& c = Colosseum();
    const int32_t me = Assets().AssetInfo().UserHandle;
    // The global high-rank tab is a ranking of its own: the player's rank is not in it.
    const bool ownRowAllowed = !(GlobalServer() && TabPage == 0);
    bool placed = false;
    for (int32_t i = 0; i < c_nMaxCountOnePage; ++i)
    {
        Transform* row = RankRow(ParentRanking.Get(), i);
        const BasicColosseumRank& r = c.arRankList[i];
        // A player ranked beyond the cap is not among the listed records, so the last page gives
        // up one row for them: the first empty one, or the last row if the page is full. With 10
        // rows and 7 records, rows 0 to 6 are records, row 7 is the player, and rows 8 and 9 are
        // hidden.
        if (ownRowAllowed && CurPage == GetTotalPage() && !placed && c.Rank > c_nExceptionShowRank &&
            (i == c_nMaxCountOnePage - 1 || r.sid == 0))
        {
            SetRankItemMe(row, i, c.Rank);
            placed = true;
        }
        else if (r.sid != 0 && !placed)
        {
            // When the player is among the records, that record is drawn in the player's own style
            // with its listed rank.
            if (r.sid == me)
                SetRankItemMe(row, i, r.rank);
            else
                SetRankItem(row, r, r.rank, i);
        }
        else
            screens::SetActive(row, false);
    }
}

// Draws a page of friends with the player pinned to the top row of page 0. GetMyFriendRank counts
// from 0, so a value of 7 is shown as rank 8.
void GameListColosseumInfo::UpdateFriendRankPage(int32_t nPage)
{
    ColosseumManager& c = Colosseum();
    const int32_t count = static_cast<int32_t>(c.arFriendRankList.size());
    const int32_t mine = c.GetMyFriendRank();
    const int32_t me = Assets().AssetInfo().UserHandle;
    // The pinned row takes a place on page 0, which shifts the start of page 1 if the player
    // stands further down. With 5 rows and the player at index 7, page 0 shows records 0 to 3 and
    // page 1 starts at 4. With the player at index 2, page 0 reaches record 4 and page 1 starts at
    // 5.
    int32_t p = c_nMaxCountOnePage * nPage - (nPage != 0 && mine >= c_nMaxCountOnePage ? 1 : 0);
    for (int32_t i = 0; i < c_nMaxCountOnePage; ++i)
    {
        Transform* row = RankRow(ParentRanking.Get(), i);
        if (nPage == 0 && i == 0)
        {
            SetRankItemMe(row, i, mine + 1);
            continue;
        }
        // The player's own record is skipped: the same row takes the next one.
        while (p < count && c.arFriendRankList[p].sid != 0 && c.arFriendRankList[p].sid == me)
            ++p;
        // The list ends at its size or at the first record without a sid. The index stays put
        // there, so the remaining rows are hidden as well.
        if (p >= count || c.arFriendRankList[p].sid == 0)
        {
            screens::SetActive(row, false);
            continue;
        }
        // Here the position in the list is the rank: index 4 is shown as rank 5.
        SetRankItem(row, c.arFriendRankList[p], p + 1, p);
        ++p;
    }
}

// Fills a row for another player. The mark for the own row is switched off, because the same row
// may have shown the player on the page before.
void GameListColosseumInfo::SetRankItem(Transform* ParentRankItem, const BasicColosseumRank& ColoRank, int32_t nRank,
                                        int32_t index)
{
    Transform* row = ParentRankItem;
    HideRankRow(row);
    screens::SetActive(Child(row, "Mine"), false);
    RankMedal(row, nRank, index);
    DBManager* db = DBManager::get_Instance();
    ResourceManager* resources = ResourceManager::get_Instance();
    zunda::UISprite* card = On<zunda::UISprite>(Child(row, "SprCard"));
    // An unknown card id leaves the sprite unchanged, while the text fields are still filled.
    if (card != nullptr && brask::IsAlive(db) && brask::IsAlive(resources))
        if (Character* character = db->GetCharacter(ColoRank.card_id))
            resources->SetCharThumbnailImgSpr(card, character, ColoRank.special_lv, true, nullptr,
                                              ColoRank.basic_skin_equip, ColoRank.special_skin_equip);
    SetLabelAt(row, "LabelBattle", boxes::TextWith("ui_arena_ranking_game", ColoRank.match));
    CountryIcon(row, ColoRank.country.Get());
    RowName(row, ColoRank.strNickName.Get(), KestoEngine::Color(1, 1, 1, 1));
    SetLabelAt(row, "ClubName", ColoRank.club_name.Get());
    SetLabelAt(row, "LabelPoint", boxes::TextWith("ui_arena_ranking_score", ColoRank.score));
}

// Fills the player's row from the manager, nickname and club instead of from a ranking record, so
// it can be drawn when the player is not in the list. The second parameter is not used.
void GameListColosseumInfo::SetRankItemMe(Transform* ParentRankItem, int32_t, int32_t Rank)
{
    ColosseumManager& c = Colosseum();
    Transform* row = ParentRankItem;
    HideRankRow(row);
    screens::SetActive(Child(row, "Mine"), true);
    // Medal children are numbered from 0, so rank 1 uses the child "Rank0".
    RankMedal(row, Rank, Rank - 1);
    // A negative best match or score is shown as 0.
    SetLabelAt(row, "LabelBattle", boxes::TextWith("ui_arena_ranking_game", std::max(0, c.HighMatch)));
    CountryIcon(row, ServerLink::Country());
    RowName(row, S(Assets().get_NickName()), KestoEngine::Color(254.0f / 255, 238.0f / 255, 99.0f / 255, 1));
    ClubManager* club = ClubManager::get_Instance();
    // Without a ClubManager the name is blank, which also clears a name left in the row.
    SetLabelAt(row, "ClubName", S(club != nullptr ? club->GetClubName() : ""));
    SetLabelAt(row, "LabelPoint", boxes::TextWith("ui_arena_ranking_score", std::max(0, c.HighScore)));
}

// Sends the current tab and page, so both have to be set before the call. The rows keep their old
// content until the reply redraws them.
void GameListColosseumInfo::RequestRankPage()
{
    ServerLink::RegMsgReceiver(static_cast<uint16_t>(MSG_COMMAND::SC_COLOSSEUM_CHANGE_RANK_PAGE), this);
    // Only the high-rank and global tabs come here; the friends tab pages locally.
    ServerLink::ReqSendMsg(BuildColosseumChangeRankPage(TabPage, CurPage, GlobalServer()), false);
}

// A click on the open tab is ignored, so it sends no second request. The highlight moves at once,
// while the rows wait for the reply.
void GameListColosseumInfo::HighRankBtnClick()
{
    if (TabPage == 0)
        return;
    CurPage = 0;
    TabPage = 0;
    RequestRankPage();
    SetRankBtn(0);
}

void GameListColosseumInfo::GlobalRankBtnClick()
{
    if (TabPage == 2)
        return;
    CurPage = 0;
    TabPage = 2;
    RequestRankPage();
    SetRankBtn(2);
}

// Needs no request: the friends are already in the manager, so the page is drawn at once.
void GameListColosseumInfo::FriendRankBtnClick()
{
    if (TabPage == 1)
        return;
    CurPage = 0;
    TabPage = 1;
    UpdateRankPage(0);
    SetRankBtn(1);
}

// On the first page the click does nothing beyond keeping the index at 0. Friends are redrawn
// locally; the other tabs ask the server for the page.
void GameListColosseumInfo::LeftPageBtnClick()
{
    if (CurPage <= 0)
    {
        CurPage = 0;
        return;
    }
    --CurPage;
    if (TabPage == 1)
        UpdateRankPage(CurPage);
    else
        RequestRankPage();
}

void GameListColosseumInfo::RightPageBtnClick()
{
    // GetTotalPage is the last valid index, so with three pages the click stops at 2.
    if (CurPage >= GetTotalPage())
    {
        CurPage = GetTotalPage();
        return;
    }
    ++CurPage;
    if (TabPage == 1)
        UpdateRankPage(CurPage);
    else
        RequestRankPage();
}

// The registration is removed before the null test, so an unreadable reply does not leave it
// behind.
void GameListColosseumInfo::OnRecv_SC_ColosseumChangeRankPage(SC_ColosseumChangeRankPage* msg)
{
    Deregister(MSG_COMMAND::SC_COLOSSEUM_CHANGE_RANK_PAGE, this);
    if (msg == nullptr)
        return;
    ApplyColosseumChangeRankPage(*msg, Colosseum());
    // The new length is stored before the redraw, because the page total and the choice of the
    // last page depend on it. The page comes from the reply and replaces the one asked for.
    CurMaxList = msg->max_list;
    CurPage = msg->page;
    UpdateRankPage(CurPage);
}

// ---- Previous season's reward

void GameListColosseumInfo::PrevSeasonRewardBtnClick()
{
    ServerLink::RegMsgReceiver(static_cast<uint16_t>(MSG_COMMAND::SC_COLOSSEUM_REWARD), this);
    ServerLink::ReqSendMsg(CS_ColosseumReward::New(), false);
}

void GameListColosseumInfo::OnRecv_SC_ColosseumReward(SC_ColosseumReward* msg)
{
    Deregister(MSG_COMMAND::SC_COLOSSEUM_REWARD, this);
    if (msg == nullptr)
        return;
    // The reply's rule with every outcome asked for: its boxes and the reward box show only while
    // the lobby is up, and the reward state refreshes either way.
    ReplyOutcomes out;
    ApplyColosseumReward(*msg, true, Colosseum(), out);
    const bool lobby = Lobby() != nullptr;
    for (const ReplyOutcomes::Box& box : out.boxes)
        if (lobby)
            OpenNotice(box.title.c_str(), box.text.c_str(), nullptr);
    for (const ScreenCall& call : out.screenCalls)
    {
        // Refreshing the reward button is the panel's own work and needs no lobby, so it is done
        // here. Other calls are carried out only while the lobby runs.
        if (call.kind == ScreenCallKind::ColosseumPage_RefreshReward)
            SetRewardStateType();
        else if (lobby)
            CarryOutScreenCall(call); // the reward box, on the scene's boxes
    }
}

// ---- Reset of the run

void GameListColosseumInfo::ResetBtnClick()
{
    // Only asks for confirmation; OkColosseumInfoReset sends the request after a yes. With at
    // least one free reset left the question uses the free text, otherwise the paid one.
    MsgBoxManager* boxes = MsgBoxManager::get_Instance();
    if (Lobby() == nullptr || !brask::IsAlive(boxes) || boxes->MsgBoxYN == nullptr)
        return;
    boxes->MsgBoxYN->Open(boxes::ActionOf(this, GetClass(), "OkColosseumInfoReset"), S(""),
                          S(Colosseum().FreeReset >= 1 ? "ui_arena_reset_popup_free" : "ui_arena_reset_popup_pay"));
}

void GameListColosseumInfo::OkColosseumInfoReset()
{
    ServerLink::RegMsgReceiver(static_cast<uint16_t>(MSG_COMMAND::SC_COLOSSEUM_RESET), this);
    ServerLink::ReqSendMsg(CS_ColosseumReset::New(), false);
    RequestInfo = true;
}

void GameListColosseumInfo::OnRecv_SC_ColosseumReset(SC_ColosseumReset* msg)
{
    Deregister(MSG_COMMAND::SC_COLOSSEUM_RESET, this);
    // With a null message this stays empty, so the loop below does not run and msg->result is not
    // touched.
    ReplyOutcomes out;
    if (msg != nullptr)
        ApplyColosseumReset(*msg, out);
    // The completed reset's box refreshes the panel when it closes.
    if (Lobby() != nullptr)
        for (const ReplyOutcomes::Box& box : out.boxes)
            OpenNotice(box.title.c_str(), box.text.c_str(),
                       msg->result == 0 ? boxes::ActionOf(this, GetClass(), "RefreshInfo") : nullptr);
    // Whatever the result, the panel ends with the server's state (the applier's follow-up).
    SendInfoRequest(this);
}

// Takes the info reply that follows a reset. ShowColosseumInfo puts the ranking back on the
// default tab's first page.
void GameListColosseumInfo::OnRecv_SC_ColosseumInfo(SC_ColosseumInfo* msg, int32_t attachedInfoStartOffset)
{
    Deregister(MSG_COMMAND::SC_COLOSSEUM_INFO, this);
    ApplyInfo(msg, attachedInfoStartOffset);
    ShowColosseumInfo();
    RequestInfo = false;
}

void GameListColosseumInfo::RestoreLPBtnClick()
{
    OpenVornShop();
}

// ---- The list

GameListColosseumInfo* GameListCOLOSSEUM::Panel()
{
    // Looked up on each call and may be null, so callers test the result.
    return On<GameListColosseumInfo>(TransformOf(GameListObject.Get()));
}

// Shows the panel with only its title bar; the sections wait for the info reply. MATCHINFO is
// unloaded here, and MainBackBtnClick relies on whether that scene is loaded to tell its two cases
// apart. The parameters are not used.
void GameListCOLOSSEUM::SetGameList(Chapter*, eCHAPTER, bool)
{
    SetActive(GameListObject.Get(), true);
    if (GameListColosseumInfo* panel = Panel())
        panel->Show();
    AddToBackButtons(this);
    UnloadSubScene(eSUBSCENE::MATCHINFO);
    UnloadSubScene(eSUBSCENE::TEAM_PREVIEW);
}

void GameListCOLOSSEUM::OnRecv_SC_ColosseumInfo(SC_ColosseumInfo* msg, int32_t attachedInfoStartOffset)
{
    Deregister(MSG_COMMAND::SC_COLOSSEUM_INFO, this);
    ApplyInfo(msg, attachedInfoStartOffset);
    if (GameListColosseumInfo* panel = Panel())
        panel->ShowColosseumInfo();
    // From this step on, the back key leaves for the lobby through BackBtnClick.
    ColosseumStep = eSTEP::COLOSSEUMINFO;
    AddToBackButtons(this);
}

// Checks everything that can refuse a start before any state is changed, then sets the opponent,
// hides the panel and loads the match info.
void GameListCOLOSSEUM::StartBtnClick()
{
    GameListColosseumInfo* panel = Panel();
    if (panel != nullptr && !panel->IsValidStart())
        return;
    ColosseumManager& c = Colosseum();
    CMatch* m = ColosseumMatch();
    if (m == nullptr)
        return;
    // Having exactly the cost is enough: with a cost of 5, 5 passes and 4 opens the notice. The
    // cost is read from the colosseum row even when a champion is pending.
    if (Assets().AssetInfo().Vorn < m->get_match_req_bp())
    {
        if (Lobby() != nullptr)
            OpenNotice("ui_arena_start_fail_title", "ui_arena_start_fail",
                       boxes::ActionOf(this, GetClass(), "MsgBoxShopBP"));
        return;
    }
    RMatch* champion = ChampionMatch();
    // A champion's hero plays at the champion level held by the manager; a normal match uses the
    // hero level in its own row.
    InvenCard* hero = champion != nullptr ? MatchCard(champion->get_match_hero(), c.ChampMatchLv, champion)
                                          : MatchCard(m->get_match_hero(), m->get_match_hero_lv(), m);
    FriendInfo = game::FriendInfo::New(FriendState::ADVENTURER, hero);
    MatchManager& matches = PlayerState::Instance().matches;
    matches.m_PlayStartContent = eCONTENT::COLOSSEUM;
    matches.m_PlayStartChapterType = eCHAPTER::COLOSSEUM;
    ChapterType = eCHAPTER::COLOSSEUM;
    ChapterInfo = nullptr;
    // Both sides are cast to Match because the two row types are unrelated pointers to the
    // conditional operator.
    MatchInfo = champion != nullptr ? static_cast<Match*>(champion) : static_cast<Match*>(m);
    // UnShow also resets the tab and page. The match info is loaded only after the panel is out of
    // the way.
    if (panel != nullptr)
        panel->UnShow();
    SetActive(GameListObject.Get(), false);
    LoadMainMatchInfo(nullptr);
    ColosseumStep = eSTEP::TEAMFORMATION;
}

void GameListCOLOSSEUM::ItemClick(MenuMatchListItem*, brask::String* _Background)
{
    Background = _Background;
    ShowBattleMatch(nullptr, _Background);
}

// The end is the same for every match, since it belongs to the season; the argument is ignored.
std::optional<System::DateTime> GameListCOLOSSEUM::GetEndTime(int32_t)
{
    return Colosseum().EndSeason;
}

// Steps back one view. With the match info loaded, it returns to the panel and asks for fresh
// data; otherwise it closes the team view and loads the match info again.
void GameListCOLOSSEUM::MainBackBtnClick()
{
    SubSceneManager* manager = SubSceneManager::get_Instance();
    if (brask::IsAlive(manager) && brask::IsAlive(manager->GetLoadedSubScene(eSUBSCENE::MATCHINFO)))
    {
        manager->UnloadSubScene(eSUBSCENE::MATCHINFO, true);
        SetActive(GameListObject.Get(), true);
        SendInfoRequest(this);
        if (ModesLobby* menu = Lobby())
            menu->SetGameList(eCONTENT::COLOSSEUM, nullptr, eCHAPTER::NOTHING, false);
        ColosseumStep = eSTEP::COLOSSEUMINFO;
        return;
    }
    LobbyScreen* lobby = LobbyScreen::get_Instance();
    MainBattleTeamFormationView* view = lobby != nullptr ? lobby->get_teamformationView() : nullptr;
    // With neither the match info nor a team view there is nothing to step back from, so the state
    // stays as it is.
    if (view == nullptr)
        return;
    MainBattleTeamFormationViewExt::setCloseSafe(view);
    get_gameObject()->SetActive(true);
    LoadMainMatchInfo(nullptr);
    ColosseumStep = eSTEP::MATCHINFO;
}

// Leaves the colosseum: the panel is hidden, this object switched off, and the back key entry
// removed so later presses no longer come here.
void GameListCOLOSSEUM::BackBtnClick()
{
    if (GameListColosseumInfo* panel = Panel())
        panel->UnShow();
    get_gameObject()->SetActive(false);
    LeaveForLobby();
    ExcuteContentNothing();
    ShowLobbyBackground();
}

void GameListCOLOSSEUM::SeasonRewardBtnClick()
{
    SetActive(SeasonRewardPopup.Get(), true);
}

void GameListCOLOSSEUM::MsgBoxShopBP()
{
    OpenVornShop();
}

void GameListCOLOSSEUM::ExcuteContentNothing()
{
    if (AppBackButtonManager* back = AppBackButtonManager::get_Instance(); brask::IsAlive(back))
        back->RemoveObject(this);
}

void GameListCOLOSSEUM::AppBackButtonClick()
{
    // Only the panel step leads out to the lobby; any other step goes back one view. The waiting
    // mark is cleared after both.
    if (ColosseumStep == eSTEP::COLOSSEUMINFO)
        BackBtnClick();
    else
        MainBackBtnClick();
    if (AppBackButtonManager* back = AppBackButtonManager::get_Instance(); brask::IsAlive(back))
        back->set_Waiting(false);
}

// ---- Registration

void GameListColosseumInfo::Register(brask::ClassBuilder<GameListColosseumInfo>& c)
{
    using Self = GameListColosseumInfo;
    // Names that this class passes as text, such as SetChampionBG, RefreshInfo and
    // OkColosseumInfoReset, have to match the ones bound here.
    c.Name("", "GameListColosseumInfo")
        .Field("ParentBattleInfo", &Self::ParentBattleInfo)
        .Field("ParentRanking", &Self::ParentRanking)
        .Field("ParentKrBtnsRank", &Self::ParentKrBtnsRank)
        .Field("ParentGlobalBtnsRank", &Self::ParentGlobalBtnsRank)
        .Field("ParentSeasonInfo", &Self::ParentSeasonInfo)
        .Field("ParentTitleBar", &Self::ParentTitleBar)
        .Field("SprChampionBG", &Self::SprChampionBG)
        .Field("BtnPrevSeasonRewardTw", &Self::BtnPrevSeasonRewardTw)
        .Field("CurPage", &Self::CurPage, BRASK_FIELD_PRIVATE)
        .Field("TabPage", &Self::TabPage, BRASK_FIELD_PRIVATE)
        .Field("CurMaxList", &Self::CurMaxList, BRASK_FIELD_PRIVATE)
        .Field("RequestInfo", &Self::RequestInfo, BRASK_FIELD_PRIVATE)
        .Method("Show", &Self::Show)
        .Method("ShowColosseumInfo", &Self::ShowColosseumInfo)
        .Method("UnShow", &Self::UnShow)
        .Method("SetChampionBG", &Self::SetChampionBG)
        .Method("RefreshInfo", &Self::RefreshInfo)
        .Method("PrevSeasonRewardBtnClick", &Self::PrevSeasonRewardBtnClick)
        .Method("OnRecv_SC_ColosseumReward", &Self::OnRecv_SC_ColosseumReward)
        .Method("ResetBtnClick", &Self::ResetBtnClick)
        .Method("OkColosseumInfoReset", &Self::OkColosseumInfoReset)
        .Method("OnRecv_SC_ColosseumReset", &Self::OnRecv_SC_ColosseumReset)
        .Method("OnRecv_SC_ColosseumInfo", &Self::OnRecv_SC_ColosseumInfo)
        .Method("RestoreLPBtnClick", &Self::RestoreLPBtnClick)
        .Method("HighRankBtnClick", &Self::HighRankBtnClick)
        .Method("FriendRankBtnClick", &Self::FriendRankBtnClick)
        .Method("GlobalRankBtnClick", &Self::GlobalRankBtnClick)
        .Method("LeftPageBtnClick", &Self::LeftPageBtnClick)
        .Method("RightPageBtnClick", &Self::RightPageBtnClick)
        .Method("OnRecv_SC_ColosseumChangeRankPage", &Self::OnRecv_SC_ColosseumChangeRankPage);
}

void GameListCOLOSSEUM::Register(brask::ClassBuilder<GameListCOLOSSEUM>& c)
{
    using Self = GameListCOLOSSEUM;
    // MsgBoxShopBP is listed because StartBtnClick names it as the action of its notice.
    c.Name("", "GameListCOLOSSEUM")
        .Field("GameListObject", &Self::GameListObject)
        .Field("SeasonRewardPopup", &Self::SeasonRewardPopup)
        .Method("OnRecv_SC_ColosseumInfo", &Self::OnRecv_SC_ColosseumInfo)
        .Method("StartBtnClick", &Self::StartBtnClick)
        .Method("BackBtnClick", &Self::BackBtnClick)
        .Method("SeasonRewardBtnClick", &Self::SeasonRewardBtnClick)
        .Method("MsgBoxShopBP", &Self::MsgBoxShopBP)
        .Method("AppBackButtonClick", &Self::AppBackButtonClick);
}
} // namespace game

namespace game
{
// The classes of this file, for the library's registration list.
void RegisterGameListColosseumClasses()
{
    brask::ClassOf<GameListColosseumInfo>();
    brask::ClassOf<GameListCOLOSSEUM>();
}
} // namespace game
