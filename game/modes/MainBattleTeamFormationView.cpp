/*
 * Runs the screen that shows the player's line-up and the rival's before a match, lets thumbnails
 * be dragged to new places and sends the start request of the chosen mode. SetView or SetPVPView
 * fills the match, team and weather fields, then builds card lines, thumbnails and panels from
 * them. Update follows the moving thumbnail and keeps thumbnail indices, card lines and a working
 * copy of the formation in step. StartBtnClick turns the lines into battle cards for BattleInfo,
 * StartBattlePlay sends the request, and OnGameStart loads the battle scene. Lines are numbered 0
 * forwards, 1 midfield, 2 defence, 3 goalkeeper.
 */
#include "game/modes/MainBattleTeamFormationView.h"
#include "game/modes/ScreenChildren.h"
#include "game/modes/MatchRowCards.h"

#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "game/core/AsClass.h"
#include "game/battle-ui/BattleInfo.h"
#include "game/dbmanager/DBManager.h"
#include "game/ui-widgets/boxes/MatchWeather.h"
#include "game/modes/MenuCardThumb.h"
#include "game/modes/ModesLobby.h"
#include "game/match/Card.h"
#include "game/match/User.h"
#include "game/messages/AllStarMessages.gen.h"
#include "game/modes/AllStarRoomPanel.h"
#include "game/messages/ArenaMessages.gen.h"
#include "game/messages/ColosseumMessages.gen.h"
#include "game/messages/LeagueMessages.gen.h"
#include "game/messages/MatchesMessages.gen.h"
#include "game/player/AllStarReplies.h" // BuildAllStarMatchStart
#include "game/player/FlagManager.h"    // HandleGenerator
#include "game/player/FriendInfo.h"
#include "game/player/MatchManager.h"
#include "game/player/PVPManager.h"
#include "game/player/PvpModeReplies.h" // the match-start requests of the colosseum, arena and league
#include "game/player/PlayerAssetManager.h"
#include "game/player/PlayerState.h"
#include "game/player/RootedAllocator.h" // RootedNew
#include "game/player/ReplyOutcomes.h"
#include "game/player/ScreenServices.h"
#include "game/player/ServerLink.h"
#include "game/modes/StoryEventManager.h"
#include "game/player/TeamFormation.h"
#include "game/player/UserPrefs.h"
#include "game/resources/ResourceManager.h"
#include "game/core/AssetBundleManager.h"
#include "game/core/TutorialService.h"
#include "game/subscenes/SubSceneCards.h"
#include "game/subscenes/SubSceneManager.h"
#include "game/tables/SkillTables.h"
#include "game/ui-widgets/UIUtil.h"
#include "game/ui-widgets/boxes/BoxConventions.h"
#include "game/ui-widgets/boxes/MsgBoxManager.h"
#include "game/ui-widgets/boxes/MsgBoxYNBehaviour.h"
#include "game/ui-widgets/controls/UIDragObjectLimit.h"
#include "game/ui-widgets/scenes/LoadSceneManager.h"
#include "scripting-api/assets/Resources.h"
#include "scripting-api/core/Object.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "scripting-api/services/Debug.h"
#include "scripting-api/application/TimeAndRandom.h" // WaitForSeconds
#include "zunda/TweenPosition.h"
#include "zunda/UICheckbox.h"
#include "zunda/UILabel.h"
#include "zunda/UISprite.h"
#include "zunda/UITexture.h"

namespace game
{
namespace
{
using KestoEngine::GameObject;
using KestoEngine::Transform;
using KestoEngine::Vector3;

// Both paths go through InstantiateThumb. The second prefab is expected to carry a
// MenuCardThumbFriend, which CreateCardThumbnailFriend looks up and keeps; without it the support
// card has no known place and the getters for it give -1.
constexpr const char* kCardThumbPrefab = "Prefab/Main/CardThumb";
constexpr const char* kCardThumbFriendPrefab = "Prefab/Main/CardThumbFriend";
// The alpha of a partner's ace-skill description that an adventurer's card cannot use.
constexpr float kAdventurerSkillAlpha = 0.3f;
// The normal tutorial's step at which the match starts.
constexpr int32_t kStepMatch8 = 51;

using screens::Child;
using screens::On;
using screens::S;
using screens::SetActive;

// Local x of the leftmost of n places in a line centred on 0. Place i then stands at FirstX(n) +
// kStep * i, so when a line's count changes, the x of its other cards must be worked out again
// too.
float FirstX(int32_t n)
{
    return UIUtil::GetFirstPositionByCenterAlign(0.0f, MainBattleTeamFormationView::c_fCardItemWidth, n,
                                                 MainBattleTeamFormationView::c_fCardSpace);
}

// Distance between the centres of neighbouring places: one card's width and one gap. Drawing, drag
// limits and line changes share it, so the places they compute agree.
constexpr float kStep = MainBattleTeamFormationView::c_fCardItemWidth + MainBattleTeamFormationView::c_fCardSpace;

eChElement FirstElement(Character* row)
{
    // A missing row, a missing list and an empty list end as nothing. Of several elements the
    // first counts; the extras that fill empty places in a line-up take it from the ace.
    if (row == nullptr || row->get_Ch_Elements() == nullptr || row->get_Ch_Elements()->get_Count() == 0)
        return eChElement::nothing;
    return static_cast<eChElement>(row->get_Ch_Elements()->get_Item(0));
}

// The line a card of that character joins: its position's line, a goalkeeper the defence.
int32_t LineOfPosition(InvenCard* card)
{
    // A missing card or row counts as position 2, the midfield.
    Character* row = card != nullptr ? card->get_CharInfo() : nullptr;
    const int32_t pos = row != nullptr ? static_cast<int32_t>(row->get_Ch_Position()) : 2;
    if (pos >= 4)
        return 2;
    return pos >= 1 ? pos - 1 : 1;
}

// A null title or button is handed on as null and not as an empty string. Without a living box
// manager no notice opens and the action is handed to nobody.
void OpenNotice(const char* title, const char* text, const char* yes = nullptr, System::Action* action = nullptr)
{
    MsgBoxManager* boxes = MsgBoxManager::get_Instance();
    if (brask::IsAlive(boxes) && boxes->MsgBoxNotice != nullptr)
        boxes->MsgBoxNotice->Open(action, title != nullptr ? S(title) : nullptr, S(text),
                                  yes != nullptr ? S(yes) : nullptr);
}

// Folds three failures into nullptr: a dead object, one without the component, and one whose
// component is dead. Loops over the object lists rely on this to step over thumbnails that are
// gone.
MenuCardThumbBase* ThumbOf(GameObject* obj)
{
    if (!brask::IsAlive(obj))
        return nullptr;
    MenuCardThumbBase* thumb = obj->GetComponent<MenuCardThumbBase>();
    return brask::IsAlive(thumb) ? thumb : nullptr;
}

// A position tween counts as running while its component is enabled. An object without one is at
// rest.
bool TweenRunning(GameObject* obj)
{
    zunda::TweenPosition* tween = brask::IsAlive(obj) ? obj->GetComponent<zunda::TweenPosition>() : nullptr;
    return brask::IsAlive(tween) && tween->get_enabled();
}

// A glide of a thumbnail from where it stands to x on its line (its y and z kept).
void GlideTo(GameObject* obj, float x)
{
    brask::Ref<Transform> t = obj->get_transform();
    const Vector3 at = t->get_localPosition();
    zunda::TweenPosition::Begin(obj, MainBattleTeamFormationView::c_fThumbMoveTime, Vector3(x, at.y, at.z));
}

// Keeps the line numbers: a null line still adds an empty vector, so entry i of the result is line
// i of the input. A null array gives no lines at all.
std::vector<std::vector<InvenCardRef>> AsVectors(MainBattleTeamFormationView::CardLines* lines)
{
    std::vector<std::vector<InvenCardRef>> out;
    if (lines == nullptr)
        return out;
    for (int32_t i = 0; i < static_cast<int32_t>(lines->Length()); ++i)
    {
        std::vector<InvenCardRef> line;
        if (MainBattleTeamFormationView::CardLine* l = lines->Data()[i].Get())
            for (int32_t k = 0; k < l->get_Count(); ++k)
                line.push_back(l->get_Item(k));
        out.push_back(std::move(line));
    }
    return out;
}

// A null array, an index outside it and a null line count as 0, so callers need no checks of their
// own.
int32_t LineCount(MainBattleTeamFormationView::CardLines* lines, int32_t i)
{
    if (lines == nullptr || i < 0 || i >= static_cast<int32_t>(lines->Length()) || lines->Data()[i] == nullptr)
        return 0;
    return lines->Data()[i]->get_Count();
}

// The formation type named by the line that holds four cards; `otherwise` when none does.
FormationType TypeOfLines(MainBattleTeamFormationView::CardLines* lines, FormationType otherwise)
{
    // The lines are tested from the forwards back, and the first with four cards decides. The
    // digits of a type read the other way, from the defence forward: counts 4, 3, 3, 1 give f334
    // and counts 3, 4, 3, 1 give f343.
    if (LineCount(lines, 0) == 4)
        return FormationType::f334;
    if (LineCount(lines, 1) == 4)
        return FormationType::f343;
    if (LineCount(lines, 2) == 4)
        return FormationType::f433;
    return otherwise;
}

} // namespace

// Flattens the row's columns into 13 slots in blocks of four: 0-3 forwards, 4-7 midfield, 8-11
// defence and 12 the goalkeeper. An id of 0 marks an empty slot. Three forwards, four midfielders,
// three defenders and a goalkeeper give the sizes 3, 4, 3, 1. Code that reads slot 4 * g + k for k
// below size[g] needs the filled columns to stand at the front of their block.
RowSlots SlotsOf(Match* m)
{
    RowSlots s;
    if (m == nullptr)
        return s;
    const int32_t ids[13] = {m->get_match_player_f1(), m->get_match_player_f2(), m->get_match_player_f3(),
                             m->get_match_player_f4(), m->get_match_player_m1(), m->get_match_player_m2(),
                             m->get_match_player_m3(), m->get_match_player_m4(), m->get_match_player_d1(),
                             m->get_match_player_d2(), m->get_match_player_d3(), m->get_match_player_d4(),
                             m->get_match_player_g()};
    // The order must match the ids above entry for entry, since both arrays are read with the same
    // index.
    const int32_t lvs[13] = {m->get_match_player_f1_lv(), m->get_match_player_f2_lv(), m->get_match_player_f3_lv(),
                             m->get_match_player_f4_lv(), m->get_match_player_m1_lv(), m->get_match_player_m2_lv(),
                             m->get_match_player_m3_lv(), m->get_match_player_m4_lv(), m->get_match_player_d1_lv(),
                             m->get_match_player_d2_lv(), m->get_match_player_d3_lv(), m->get_match_player_d4_lv(),
                             m->get_match_player_g_lv()};
    for (int32_t i = 0; i < 13; ++i)
    {
        s.id[i] = ids[i];
        s.lv[i] = lvs[i];
        if (ids[i] != 0)
            ++s.size[i / 4];
    }
    return s;
}

// A row carries one skill level for its whole line-up. Above 0 it fills all entries; at 0, or
// without a match, the first entry is 1 and the rest are 0. Entries are bytes, so a level must
// stay within 255. Callers build the array once and pass it to the cards of the whole line-up.
InvenCard::ByteArray* SpecializeLevels(Match* m)
{
    const int32_t skillLv = m != nullptr ? m->get_match_skill_lv() : 0;
    auto* levels = InvenCard::ByteArray::New(InvenCard::kSpecializeLvCnt);
    for (int32_t i = 0; i < InvenCard::kSpecializeLvCnt; ++i)
        levels->Data()[i] = static_cast<uint8_t>(skillLv > 0 ? skillLv : (i == 0 ? 1 : 0));
    return levels;
}

namespace
{

// A card made up from a row, owned by nobody.
InvenCard* RowCard(int32_t id, int32_t level, InvenCard::ByteArray* specialize)
{
    // The handle is newly generated, so it says nothing about the character: two cards made from
    // the same id differ in it. Cards from a row are therefore compared by character id, as
    // PlaceThumbnails does for the rival's ace. The level is cut to 16 bits.
    InvenCard* card = InvenCard::New(HandleGenerator::Instance().Gen(), id, static_cast<uint16_t>(level), 0, 0, 0, 0, 0,
                                     0, 0, specialize, nullptr, 0, 0, 0, false);
    card->set_CardOwner(eINVENCARD_OWN::NONE);
    return card;
}

// Decided by the row's runtime type. For such a match CreateRivalPlayerCards puts ChampMatchLv in
// place of the levels stored in the row.
bool IsRoomMatch(Match* m)
{
    return As<RMatch>(static_cast<brask::Object*>(m)) != nullptr;
}

SMatch* AsSpecial(Match* m)
{
    return As<SMatch>(static_cast<brask::Object*>(m));
}

// Without a living database the result is null, which callers treat like a missing skill by
// leaving their text empty.
Skill* SkillOf(int32_t id)
{
    DBManager* db = DBManager::get_Instance();
    return brask::IsAlive(db) ? db->GetSkill(id) : nullptr;
}

// Turns a destroyed view into null, so the functions below need one test to choose between calling
// the view and loading a new one.
MainBattleTeamFormationView* LiveView(MainBattleTeamFormationView* view)
{
    return brask::IsAlive(view) ? view : nullptr;
}

// Loads the team view's sub-scene under the lobby's scene root; `open` runs on the new view.
void LoadViewThen(std::function<void(MainBattleTeamFormationView*)> open)
{
    // The callback is stored before the load is asked for, so it is in place when the scene
    // reports in. It captures open by value because it may run after this function has returned. A
    // screen of another class, or one already destroyed, is ignored.
    SubSceneCard::OpenFunc(eSUBSCENE::TEAM_PREVIEW) = [open](KestoEngine::ZedaDurerurod* screen) {
        if (auto* view = As<MainBattleTeamFormationView>(screen); brask::IsAlive(view))
            open(view);
    };
    SubSceneManager* manager = SubSceneManager::get_Instance();
    ModesLobby* menu = ModesLobby::Running();
    if (brask::IsAlive(manager))
        manager->LoadSubScene(eSUBSCENE::TEAM_PREVIEW, menu != nullptr ? menu->get_MainSceneRootTrans() : nullptr,
                              nullptr, nullptr);
}

// Holds script objects for a deferred call.
struct Held
{
    // The handle keeps its object reachable while a callback waits for the sub-scene. As casts
    // without a check, so ask for the type that was stored. Callers share a Held through a
    // shared_ptr, so copies of the callback use the same handle.
    brask::GCHandle handle;
    explicit Held(void* object) : handle(static_cast<brask::Object*>(object)) {}
    template <class T> T* As() const { return static_cast<T*>(handle.Target()); }
};
} // namespace

// ---- Ext

void MainBattleTeamFormationViewExt::SetViewSafe(MainBattleTeamFormationView* view, eCONTENT content,
                                                 eCHAPTER chapterType, Chapter* chapter, Match* match,
                                                 FriendInfo* friendInfo, TeamFormation* team,
                                                 bool isForCreateAllStarMatch, brask::String* background)
{
    if (MainBattleTeamFormationView* live = LiveView(view))
    {
        live->SetView(content, chapterType, chapter, match, friendInfo, team, isForCreateAllStarMatch, background);
        return;
    }
    // The sub-scene may come up well after this call has returned, so these four are held by
    // handle and unwrapped inside the callback.
    auto c = std::make_shared<Held>(chapter);
    auto m = std::make_shared<Held>(match);
    auto f = std::make_shared<Held>(friendInfo);
    auto b = std::make_shared<Held>(background);
    LoadViewThen([=](MainBattleTeamFormationView* v) {
        v->SetView(content, chapterType, c->As<Chapter>(), m->As<Match>(), f->As<FriendInfo>(), team,
                   isForCreateAllStarMatch, b->As<brask::String>());
    });
}

void MainBattleTeamFormationViewExt::SetPVPViewSafe(MainBattleTeamFormationView* view, brask::String* background)
{
    if (MainBattleTeamFormationView* live = LiveView(view))
    {
        live->SetPVPView(background);
        return;
    }
    // As in SetViewSafe, the string is held by handle until the new view takes it.
    auto b = std::make_shared<Held>(background);
    LoadViewThen([b](MainBattleTeamFormationView* v) { v->SetPVPView(b->As<brask::String>()); });
}

void MainBattleTeamFormationViewExt::OnGameStartSafe(MainBattleTeamFormationView* view)
{
    if (MainBattleTeamFormationView* live = LiveView(view))
    {
        live->OnGameStart();
        return;
    }
    LoadViewThen([](MainBattleTeamFormationView* v) { v->OnGameStart(); });
}

void MainBattleTeamFormationViewExt::ResetMovThumbDragObjectSafe(MainBattleTeamFormationView* view)
{
    // Unlike its neighbours this does not load a missing view: drag limits belong to a thumbnail
    // on screen, and without a view there is none to limit.
    if (MainBattleTeamFormationView* live = LiveView(view))
        live->ResetMovThumbDragObject();
}

// ---- Backup data

TeamFormationViewBackupData::TeamFormationViewBackupData() : m_TeamFormation(TeamFormation::New()) {}

// Copies the formation into the backup's own object, so later swaps in the working copy leave the
// backup as it was. A position and index of -1 record that no support card was shown.
void TeamFormationViewBackupData::SetData(const TeamFormation& team, int32_t friendPos, int32_t friendIndex)
{
    m_TeamFormation->Copy(team);
    FriendPos = friendPos;
    FriendIndex = friendIndex;
}

// ---- Construction and life

void MainBattleTeamFormationView::Ctor()
{
    // Gives the lists an empty, non-null state, on which the loops over them depend without
    // checking.
    m_UserPosInvenCardList = NewLines();
    m_RivalPosInvenCardList = NewLines();
    m_UserCardObjectList = ObjectList::New();
    m_RivalCardObjectList = ObjectList::New();
    m_arUserCardList = MatchCardList::New();
    m_arRivalCardList = MatchCardList::New();
    m_eGameType = eCONTENT::NOTHING;
    m_nTeamIndex = 1;
}

// Creates the working copy and the backup map on first use. The block comes from RootedNew and is
// not freed by collection, so it lives until ReleaseState runs. References taken from here end
// with it; a later call would make a fresh, empty state.
MainBattleTeamFormationView::Formations& MainBattleTeamFormationView::State()
{
    if (m_Formations == nullptr)
    {
        m_Formations = RootedNew<Formations>();
        m_Formations->copy = TeamFormation::New();
    }
    return *m_Formations;
}

void MainBattleTeamFormationView::ReleaseState()
{
    if (m_Formations == nullptr)
        return;
    // Freeing the block does not run destructors, so the members are destroyed by hand first. Both
    // OnDestroy and Finalize come here; the null pointer left behind makes the second call do
    // nothing instead of freeing twice.
    m_Formations->~Formations();
    brask::gc::FreeUncollectable(m_Formations);
    m_Formations = nullptr;
}

MainBattleTeamFormationView::CardLines* MainBattleTeamFormationView::NewLines()
{
    // Four lines, none of them null. Code that indexes the array by line number counts on that.
    CardLines* lines = CardLines::New(4);
    for (int32_t i = 0; i < 4; ++i)
        lines->Data()[i] = CardLine::New();
    return lines;
}

const TeamFormationViewBackupData* MainBattleTeamFormationView::BackupOf(int32_t teamIndex) const
{
    // Looks without creating: with no state yet, or no entry for the team, the answer is null. The
    // pointer leads into the map and is good until OnDisable empties it.
    if (m_Formations == nullptr)
        return nullptr;
    auto it = m_Formations->backups.find(teamIndex);
    return it != m_Formations->backups.end() ? &it->second : nullptr;
}

void MainBattleTeamFormationView::Awake()
{
    // Null lists mean the constructor has not run for this instance, so it is run here before
    // anything uses them.
    if (m_UserCardObjectList == nullptr)
        Ctor();
    SimpleComeOutBehaviour::Awake();
    m_transform = get_transform();
    set_OnEndCloseFunc(boxes::ActionOf(this, StaticClass(), "OnEndCloseTeamPreview"));
    if (m_BtnCheckUserTeam != nullptr)
    {
        // The handlers are named by string and must match the names given in Register. The
        // player's own side is the one shown first, so its box starts checked and the rival's is
        // left alone.
        m_BtnCheckUserTeam->onStateChange = zunda::UICheckbox::OnStateChange::Create(this, "OnUserTeamCheckBtn");
        m_BtnCheckUserTeam->set_isChecked(true);
    }
    if (m_BtnCheckRivalTeam != nullptr)
        m_BtnCheckRivalTeam->onStateChange = zunda::UICheckbox::OnStateChange::Create(this, "OnRivalTeamCheckBtn");
}

void MainBattleTeamFormationView::OnEnable()
{
    // A lock left from an earlier start must not carry over to the next showing; the timer that
    // would have cleared it may have been stopped by OnGameStart.
    m_StartBtnClick = false;
}

void MainBattleTeamFormationView::OnDisable()
{
    SimpleComeOutBehaviour::OnDisable();
    // The moving thumbnail is kept in MenuCardThumbBase, outside this view. It is dropped here, or
    // the next showing would begin with a thumbnail of this one.
    MenuCardThumbBase::ClearPrevMovingThumb();
    // Edits to the teams last for one showing; the next one begins from the stored teams again.
    if (m_Formations != nullptr)
        m_Formations->backups.clear();
    m_StartBtnClick = false;
}

void MainBattleTeamFormationView::OnDestroy()
{
    ReleaseState();
}

void MainBattleTeamFormationView::Finalize()
{
    ReleaseState();
}

// A team without a chosen ace falls back to the card that GetExceptionAceCard names. Panels,
// thumbnails and battle cards go through here, so they agree on the ace.
InvenCard* MainBattleTeamFormationView::AceOf(TeamFormation* team)
{
    if (team == nullptr)
        return nullptr;
    InvenCardRef ace = team->get_Ace();
    if (ace == nullptr)
        ace = team->GetExceptionAceCard();
    return RawOf(ace);
}

// Null without a partner and in PVP, where SetPVPView clears m_Friend and the support card is kept
// in m_PVPSupport instead.
InvenCard* MainBattleTeamFormationView::get_CurFriendCard()
{
    return m_Friend != nullptr ? m_Friend->CardInfo.Get() : nullptr;
}

// Hands out the working copy, not the stored team. Swaps made by dragging go into this copy and
// leave m_TeamFormation as it is.
TeamFormation* MainBattleTeamFormationView::get_CurUserTeamFormation()
{
    return State().copy.get();
}

// ---- Opening and closing

void MainBattleTeamFormationView::BeginOpening()
{
    // Keeps Update from handling drags until FinishOpening sets the flag again.
    m_CreateCompleteThumbnail = false;
    m_ShowPlayer = ePLAYER::PLAYER_USER;
    if (m_BtnCheckUserTeam != nullptr)
        m_BtnCheckUserTeam->set_isChecked(true);
    m_StartBtnClick = false;
}

// The steps below read m_eWeather and m_Match, so both must be set before the call.
void MainBattleTeamFormationView::ShowWeather()
{
    if (m_MatchWeather != nullptr)
        m_MatchWeather->SetWeather(m_eWeather, false, true, true);
    if (m_MatchWeatherInfoDetail != nullptr)
        m_MatchWeatherInfoDetail->SetWeather(m_eWeather, true, false, false);
    SetWeatherEffect();
    SetRevisionMatch();
}

void MainBattleTeamFormationView::FinishOpening()
{
    // No match is in play while the line-up is shown; StartBattlePlay sets the id once a request
    // has gone out.
    PlayerState::Instance().matches.PlayMatchId = 0;
    m_CreateCompleteThumbnail = true;
    UpdateBackGround(ePLAYER::PLAYER_USER);
    setOpen();
    if (LobbyScreen* lobby = LobbyScreen::get_Instance())
    {
        // The view has its own ground pictures, so the lobby's backgrounds are switched off behind
        // it.
        lobby->SetShowParentBackGround(false);
        if (GameObject* bg = lobby->get_subContentsMenuBg(); brask::IsAlive(bg))
            bg->SetActive(false);
    }
}

// Opens the view for the modes outside PVP. The order matters: the fields and the working copy
// come first because later steps read them, and the rival's battle cards are built before the
// player's thumbnails because PlaceThumbnails hands them to the chain effects. The rival's
// thumbnails are not made here; they wait for OnRivalTeamCheckBtn. A null team stands for the
// player's current stored team.
void MainBattleTeamFormationView::SetView(eCONTENT gameType, eCHAPTER ChapterType, Chapter* chapter, Match* match,
                                          FriendInfo* friendInfo, TeamFormation* team, bool isForCreateAllStarMatch,
                                          brask::String* _Background)
{
    BeginOpening();
    m_eGameType = gameType;
    m_eChapterType = ChapterType;
    m_Chapter = chapter;
    m_Match = match;
    m_Friend = friendInfo;
    m_Background = _Background;
    m_IsForCreateAllStarMatch = isForCreateAllStarMatch;
    if (match != nullptr)
        m_eWeather = static_cast<eWEATHER>(match->get_match_weather());
    TeamFormationManager& teams = PlayerState::Instance().teams;
    if (team != nullptr)
    {
        // A team handed in is shown alone: the index is fixed at 1, and the arrows and dots that
        // switch teams are hidden below.
        m_nTeamIndex = 1;
        m_TeamFormation = team;
    }
    else
    {
        m_nTeamIndex = teams.CurTeamIdx();
        m_TeamFormation = teams.GetFormation(m_nTeamIndex);
        UpdateTeamIndexLabel();
    }
    if (m_TeamFormation != nullptr)
        State().copy->Copy(*m_TeamFormation);
    BattleInfo* battle = BattleInfo::get_Instance();
    const MyAllStarRoomInfo& room = PlayerState::Instance().matches.m_MyAllStarRoomInfo;
    // Carries the room's id when playing in a room. Creating a room and the other modes write 0,
    // which also clears an id left from an earlier all-star match.
    battle->AllStarRoomSID = gameType == eCONTENT::ALLSTAR && !isForCreateAllStarMatch ? room.SID : 0;
    for (const char* name : {"BtnLeft", "BtnRight", "FormationIndex"})
        SetActive(Child(m_ParentBack.Get(), name), team == nullptr);
    ShowWeather();
    SetRestrictMatch();
    // A champion match gives the rival's cards one common level. The false keeps the cards out of
    // BattleInfo until the start button is pressed.
    if (gameType == eCONTENT::COLOSSEUM && ColosseumManager::Instance().ChampMatch != 0)
        SetChampColosseumRivalPlayerCards(false);
    else
        SetRivalPlayerCards(false);
    SetUserPlayerCardObject();
    SetPanel(m_ParentLeftPanel.Get(), AceOf(m_TeamFormation), std::nullopt, nullptr);
    // A virtual hero gets the hero mark, another partner the friend mark. SetPanel also stores the
    // kind in BattleInfo when there is a card to show.
    const bool hero = friendInfo != nullptr && friendInfo->State == FriendState::VIRTUAL_HERO;
    SetPanel(m_ParentRightPanel.Get(), get_CurFriendCard(), hero ? eHELPCARD::HERO : eHELPCARD::FRIEND, friendInfo);
    FinishOpening();
    if (TutorialService::Current().IsProgressTutorial(eTutorialType::NORMAL))
        if (SubSceneManager* manager = SubSceneManager::get_Instance(); brask::IsAlive(manager))
        {
            manager->UnloadSubScene(eSUBSCENE::FRIEND, true);
            manager->UnloadSubScene(eSUBSCENE::CARDMANAGE, true);
        }
}

// PVP has no match row, chapter or partner. The weather, the rival team and the support card come
// from PVPManager, and the team is the fixed PVP one, so the arrows that switch teams are hidden.
// League and arena share this path and differ here in the chapter type.
void MainBattleTeamFormationView::SetPVPView(brask::String* _Background)
{
    BeginOpening();
    PVPManager& pvp = PVPManager::Instance();
    m_Match = nullptr;
    m_Chapter = nullptr;
    m_eGameType = eCONTENT::PVP;
    m_eWeather = pvp.get_PVPWeather();
    m_Background = _Background;
    m_eChapterType = pvp.PVPType == ePVPTYPE::LEAGUE ? eCHAPTER::LEAGUE : eCHAPTER::ARENA;
    m_Friend = nullptr;
    m_PVPSupport = pvp.get_PVPSupportCard();
    m_IsForCreateAllStarMatch = false;
    m_nTeamIndex = TeamFormation::kPVPTeamIdx;
    m_TeamFormation = PlayerState::Instance().teams.GetFormation(m_nTeamIndex);
    if (m_TeamFormation != nullptr)
        State().copy->Copy(*m_TeamFormation);
    UpdateTeamIndexLabel();
    BattleInfo::get_Instance()->AllStarRoomSID = 0;
    for (const char* name : {"BtnLeft", "BtnRight", "FormationIndex"})
        SetActive(Child(m_ParentBack.Get(), name), false);
    ShowWeather();
    if (SprStart != nullptr)
        brask::Ref<GameObject>(SprStart->get_gameObject())->SetActive(true);
    SetActive(ParentRestrict.Get(), false);
    // These three calls cannot change places. SetPVPRivalPlayerCards builds its battle cards and
    // the formation type from the lines made here, and the player's thumbnails need those battle
    // cards to work out their chain effects.
    SetRivalPlayerCardObject();
    SetPVPRivalPlayerCards(false);
    SetUserPlayerCardObject();
    SetPanel(m_ParentLeftPanel.Get(), AceOf(m_TeamFormation), std::nullopt, nullptr);
    SetPanel(m_ParentRightPanel.Get(), nullptr, std::nullopt, nullptr);
    FinishOpening();
}

void MainBattleTeamFormationView::setOpen()
{
    // The bar at the top opens and closes along with the view, provided it carries the same
    // component.
    SimpleComeOutBehaviour::setOpen();
    if (SimpleComeOutBehaviour* top = On<SimpleComeOutBehaviour>(m_ParentTopInfo.Get()))
        top->setOpen();
}

void MainBattleTeamFormationView::setClose()
{
    SimpleComeOutBehaviour::setClose();
    if (SimpleComeOutBehaviour* top = On<SimpleComeOutBehaviour>(m_ParentTopInfo.Get()))
        top->setClose();
}

void MainBattleTeamFormationView::OnEndCloseTeamPreview()
{
    // Runs when closing has ended, through the function set in Awake. After the unload there is no
    // view, and the Ext helpers load a new one at the next request.
    if (SubSceneManager* manager = SubSceneManager::get_Instance(); brask::IsAlive(manager))
        manager->UnloadSubScene(eSUBSCENE::TEAM_PREVIEW, true);
}

void MainBattleTeamFormationView::PrevBtnClick()
{
    // Going back is refused while the lock of a start request holds.
    if (m_StartBtnClick)
        return;
    LobbyScreen* lobby = LobbyScreen::get_Instance();
    if (m_IsForCreateAllStarMatch)
    {
        // Back to the room being created: the view closes and the lobby's room panel reopens for
        // the same match and partner (loaded anew when the lobby holds none).
        setClose();
        InvenCard* partner = get_CurFriendCard();
        AllStarRoomPanelExt::OpenForCreateRoomSafe(AllStarRoomPanelExt::LobbyPanel(),
                                                   m_Match != nullptr ? m_Match->get_Key() : 0,
                                                   partner != nullptr ? partner->get_Lv() : 0,
                                                   m_Friend != nullptr && m_Friend->State == FriendState::VIRTUAL_HERO);
        return;
    }
    if (lobby != nullptr)
        lobby->onGotoBack();
}

// ---- Toggles and team switch

void MainBattleTeamFormationView::OnUserTeamCheckBtn(bool bState)
{
    KestoEngine::Debug::Log(S(std::string("OnUserTeamCheckBtn ") + (bState ? "True" : "False")));
    // A checkbox reports turning off as well as turning on. Acting on the second alone keeps the
    // report of the box being left from undoing the switch.
    if (!bState)
        return;
    SetActive(m_ParentUserCards.Get(), true);
    SetActive(m_ParentRivalCards.Get(), false);
    // The ace comes from the working copy. The thumbnails are shown again as they were left,
    // without a rebuild, so places changed by dragging survive a look at the rival.
    SetPanel(m_ParentLeftPanel.Get(), AceOf(State().copy.get()), std::nullopt, nullptr);
    if (m_eGameType == eCONTENT::PVP)
        SetPanel(m_ParentRightPanel.Get(), nullptr, std::nullopt, nullptr);
    else
    {
        const bool hero = m_Friend != nullptr && m_Friend->State == FriendState::VIRTUAL_HERO;
        SetPanel(m_ParentRightPanel.Get(), get_CurFriendCard(), hero ? eHELPCARD::HERO : eHELPCARD::FRIEND,
                 m_Friend.Get());
    }
    m_ShowPlayer = ePLAYER::PLAYER_USER;
    UpdateTeamCapacity(m_UserPosInvenCardList.Get());
    SetTeamRank(true, m_UserPosInvenCardList.Get());
    UpdateBackGround(ePLAYER::PLAYER_USER);
}

void MainBattleTeamFormationView::OnRivalTeamCheckBtn(bool bState)
{
    KestoEngine::Debug::Log(S(std::string("OnRivalTeamCheckBtn ") + (bState ? "True" : "False")));
    if (!bState)
        return;
    SetActive(m_ParentUserCards.Get(), false);
    SetActive(m_ParentRivalCards.Get(), true);
    // Rebuilt each time the rival is shown. It must come before SetRivalPanel, which looks for the
    // ace among the thumbnails made here.
    SetRivalPlayerCardObject();
    // In PVP the ace comes from the target's data, otherwise from the match row. If no thumbnail
    // shows the id, SetRivalPanel hides the panel.
    int32_t aceId = 0;
    if (m_eGameType == eCONTENT::PVP)
    {
        InvenCard* ace = PVPManager::Instance().GetPVPTargetAceInfo();
        aceId = ace != nullptr ? ace->get_ID() : 0;
    }
    else if (m_Match != nullptr)
        aceId = m_Match->get_match_player_ace();
    SetRivalPanel(m_ParentLeftPanel.Get(), aceId);
    SetPanel(m_ParentRightPanel.Get(), nullptr, std::nullopt, nullptr);
    m_ShowPlayer = ePLAYER::PLAYER_RIVAL;
    UpdateTeamCapacity(m_RivalPosInvenCardList.Get());
    SetTeamRank(false, m_RivalPosInvenCardList.Get());
    UpdateBackGround(ePLAYER::PLAYER_RIVAL);
}

void MainBattleTeamFormationView::TeamChangeBtnClick(int32_t step)
{
    if (m_ShowPlayer == ePLAYER::PLAYER_RIVAL)
        return;
    // Teams run from 1 to 5: a step left needs index 2 or more, a step right index 4 or less. At
    // team 1 the left arrow does nothing, at team 5 the right one.
    if ((step < 0 && m_nTeamIndex < 2) || (step > 0 && m_nTeamIndex > 4))
        return;
    // Update leaves drags alone until EndThumbsMoveOut has run and a frame has passed.
    m_CreateCompleteThumbnail = false;
    const float shift = step < 0 ? -c_fMoveDistance : c_fMoveDistance;
    // The previous thumbnails go with the rebuild at the end of the frame; their tween callbacks
    // still run (they only touch the copies, the new thumbnails and the view).
    std::vector<brask::Ref<MenuCardThumbBase>> previous;
    // The fading copies are taken before SetTeamChange, since that destroys these thumbnails and
    // empties the list. They are remembered in previous because the list holds the new ones
    // afterwards.
    for (int32_t i = 0; i < m_UserCardObjectList->get_Count(); ++i)
        if (MenuCardThumbBase* thumb = ThumbOf(m_UserCardObjectList->get_Item(i).Get()))
        {
            thumb->CopyAndFadeOut(shift, c_fMoveTime);
            previous.emplace_back(thumb);
        }
    SetTeamChange(m_nTeamIndex + step);
    // The i-th old thumbnail is paired with the i-th new one; when there are fewer new ones, the
    // target is null. The first alone carries the end action, so EndThumbsMoveOut runs once per
    // switch and not once per card.
    for (size_t i = 0; i < previous.size(); ++i)
    {
        MenuCardThumbBase* thumb = previous[i].Get();
        if (i == 0)
            thumb->EndMoveOutAction = boxes::ActionOf(this, StaticClass(), "EndThumbsMoveOut");
        GameObject* target = static_cast<int32_t>(i) < m_UserCardObjectList->get_Count()
                                 ? m_UserCardObjectList->get_Item(static_cast<int32_t>(i)).Get()
                                 : nullptr;
        thumb->MoveFadeOut(target, -shift, c_fMoveTime);
    }
    // With no old thumbnail there is no tween to report its end, and the flag cleared above would
    // stay off.
    if (previous.empty())
        EndThumbsMoveOut();
}

void MainBattleTeamFormationView::EndThumbsMoveOut()
{
    StartCoroutine(CreateSameFriendLineTweenPosition());
}

brask::Enumerator MainBattleTeamFormationView::CreateSameFriendLineTweenPosition()
{
    // Lets one frame pass before Update may handle drags again.
    co_yield nullptr;
    m_CreateCompleteThumbnail = true;
}

void MainBattleTeamFormationView::SetTeamChange(int32_t _TeamIndex)
{
    // Comes first, while m_nTeamIndex still names the old team and m_ThumbFriend still points to
    // its support thumbnail; the rebuild below clears that pointer. The index in turn must change
    // before LoadBackupFormationData, which looks up the new team by it.
    BackupFormationData();
    m_nTeamIndex = _TeamIndex;
    m_TeamFormation = PlayerState::Instance().teams.GetFormation(m_nTeamIndex);
    // Brings back edits made to this team earlier in the same showing, or the stored team when
    // there is no backup.
    LoadBackupFormationData(*State().copy);
    UpdateTeamIndexLabel();
    SetUserPlayerCardObject();
    SetPanel(m_ParentLeftPanel.Get(), AceOf(m_TeamFormation), std::nullopt, nullptr);
    UpdateTeamCapacity(m_UserPosInvenCardList.Get());
}

void MainBattleTeamFormationView::BackupFormationData()
{
    // An index of 0 or below names no team, so nothing is kept. A later backup of the same team
    // replaces the earlier one.
    if (m_nTeamIndex <= 0)
        return;
    State().backups[m_nTeamIndex].SetData(*State().copy, get_ThumbFriendCardPos(), get_ThumbFriendCardIndex());
}

bool MainBattleTeamFormationView::LoadBackupFormationData(TeamFormation& outTeam)
{
    // True means a backup was found. Otherwise the stored team is copied, and without a stored
    // team the output is cleared, so it does not keep the cards of the team shown before.
    if (const TeamFormationViewBackupData* backup = BackupOf(m_nTeamIndex))
    {
        outTeam.Copy(backup->get_TeamFormation());
        return true;
    }
    if (m_TeamFormation != nullptr)
        outTeam.Copy(*m_TeamFormation);
    else
        outTeam.Clear();
    return false;
}

bool MainBattleTeamFormationView::LoadBackupFormationData(int32_t& friendPos, int32_t& friendIndex)
{
    // Looks first in the backup of this showing and then, for PVP, in the saved preferences. In
    // other modes a missing backup gives -1 and false. A backup counts as found even when it holds
    // -1, so callers must still check the range, as FillUserLines does.
    if (const TeamFormationViewBackupData* backup = BackupOf(m_nTeamIndex))
    {
        friendPos = backup->FriendPos;
        friendIndex = backup->FriendIndex;
        return true;
    }
    friendPos = friendIndex = -1;
    if (m_eGameType != eCONTENT::PVP)
        return false;
    const std::string team = std::to_string(m_nTeamIndex);
    // The team number ends the key, so teams do not share a place: for team 3 the two keys end in
    // 3. Both values must be present for the place to count.
    friendPos = UserPrefs::GetInt(std::string(c_strSavePvPSupportCardPos) + team, -1);
    friendIndex = UserPrefs::GetInt(std::string(c_strSavePvPSupportCardIndex) + team, -1);
    return friendPos != -1 && friendIndex != -1;
}

// ---- Panels and labels

void MainBattleTeamFormationView::UpdateTeamIndexLabel()
{
    Transform* dots = Child(m_ParentBack.Get(), "FormationIndex");
    if (dots == nullptr)
        return;
    // Dots are numbered from 0 and teams from 1, so team 1 lights Index0 and team 5 lights Index4.
    for (int32_t i = 0; i < dots->get_childCount(); ++i)
        SetActive(Child(Child(dots, "Index" + std::to_string(i)), "On"), m_nTeamIndex == i + 1);
}

void MainBattleTeamFormationView::UpdateTeamCapacity(CardLines* lists)
{
    // Summed over the card lines and not over the formation, so the support card is included.
    if (zunda::UILabel* label = On<zunda::UILabel>(Child(m_ParentCapacity.Get(), "ValLabel")))
        label->set_text(S(std::to_string(TeamFormationManager::GetTeamCapacity(AsVectors(lists)))));
}

void MainBattleTeamFormationView::SetTeamRank(bool bUserTeam, CardLines* lists)
{
    Transform* capacity = Child(m_ParentTopInfo.Get(), "TeamCapacity");
    Transform* grade = Child(capacity, "CapacityIcon");
    Transform* icon = Child(capacity, "Icon");
    // The graded icon is shown for the player's own team and for both teams in PVP. A rival from a
    // match row gets the plain icon, and no grade is worked out for it.
    const bool showGrade = m_eGameType == eCONTENT::PVP || bUserTeam;
    SetActive(grade, showGrade);
    SetActive(icon, !showGrade);
    ResourceManager* resources = ResourceManager::get_Instance();
    if (showGrade && brask::IsAlive(resources))
        if (zunda::UISprite* sprite = On<zunda::UISprite>(grade))
            resources->SetSprTeamCapacity(sprite, TeamFormationManager::GetTeamCapacity(AsVectors(lists)));
}

void MainBattleTeamFormationView::UpdateBackGround(ePLAYER player)
{
    Transform* bg = Child(m_ParentBack.Get(), "BG");
    // One of the two grounds is visible at a time, following the side being shown.
    SetActive(Child(bg, "GroundUser"), player == ePLAYER::PLAYER_USER);
    SetActive(Child(bg, "GroundRival"), player == ePLAYER::PLAYER_RIVAL);
}

namespace
{
// Steps 2 and 3 of a panel: the element's icon, frame and level colour, the picture's frame and
// the picture (texture loaded as the device does; `checked` adds the load check and hides it first).
void FillPanelCard(Transform* card, InvenCard* invenCard, bool checked)
{
    // Needs a non-null card. A card without a character row is drawn with the nothing element and
    // value 0.
    Character* row = invenCard->get_CharInfo();
    const eChElement element = row != nullptr ? row->get_Ch_Element() : eChElement::nothing;
    ResourceManager* resources = ResourceManager::get_Instance();
    if (!brask::IsAlive(resources))
        return;
    if (zunda::UISprite* icon = On<zunda::UISprite>(Child(card, "ElementIcon")))
        icon->set_spriteName(resources->GetFriendElementIconSprName(element));
    if (zunda::UISprite* frame = On<zunda::UISprite>(Child(card, "Frame")))
        frame->set_spriteName(resources->GetFriendElementFrameSprName(element));
    const KestoEngine::Color colour = resources->GetElementColor(element);
    if (zunda::UILabel* level = On<zunda::UILabel>(Child(card, "LabelLevel")))
    {
        level->set_text(S(std::to_string(invenCard->get_Lv())));
        level->set_color(colour);
    }
    if (zunda::UISprite* levelBg = On<zunda::UISprite>(Child(card, "SprLevel")))
        levelBg->set_color(colour);
    Transform* panelBg = Child(card, "PanelBG");
    if (zunda::UISprite* back = On<zunda::UISprite>(Child(panelBg, "BgTexture")))
        back->set_spriteName(
            resources->GetCardFrameBackSpriteName(element, row != nullptr ? row->get_Ch_Value() : 0, false, false));
    Transform* tex = Child(panelBg, "TexCard");
    zunda::UITexture* texture = On<zunda::UITexture>(tex);
    // What follows works on the picture, so a panel without a texture ends here with its labels
    // and frames already set.
    if (texture == nullptr)
        return;
    brask::String* image = resources->GetCardImageCSName(invenCard);
    if (checked)
        texture->set_enabled(false);
    if (AssetBundleManager* bundles = AssetBundleManager::get_Instance(); brask::IsAlive(bundles))
        bundles->ExecutePlayTextureAssetLoad(brask::Ref<GameObject>(tex->get_gameObject()).Get(), image,
                                             KestoEngine::TypeOfClass(brask::ClassOf<zunda::UITexture>()),
                                             eASSETSHADER::NONE);
    resources->AdjustPositionFriendListCardImg(tex, invenCard);
}

void SetSkillLabels(Transform* card, brask::String* name, brask::String* desc, float alpha)
{
    Transform* info = Child(card, "SkillInfo");
    zunda::UILabel* nameLabel = On<zunda::UILabel>(Child(info, "LabelName"));
    zunda::UILabel* descLabel = On<zunda::UILabel>(Child(info, "LabelDesc"));
    // A null text empties the label, so the panel drops the skill of the card shown before. The
    // alpha goes to the description and not to the name, and it is written on each call so that an
    // earlier fade does not stay.
    if (nameLabel != nullptr)
        nameLabel->set_text(name != nullptr ? name : S(""));
    if (descLabel != nullptr)
    {
        descLabel->set_text(desc != nullptr ? desc : S(""));
        descLabel->set_alpha(alpha);
    }
}
} // namespace

// Without a card the panel is hidden, which is how PVP empties the right side. A help-card kind
// does more than choose an icon: it is also written to BattleInfo, so pass nullopt for a card that
// is not a partner's.
void MainBattleTeamFormationView::SetPanel(Transform* Parent, InvenCard* InvenCardInfo,
                                           std::optional<eHELPCARD> HelpCard, FriendInfo* _FriendInfo)
{
    if (!brask::IsAlive(Parent))
        return;
    SetActive(Parent, InvenCardInfo != nullptr);
    if (InvenCardInfo == nullptr)
        return;
    Transform* card = Child(Parent, "Card");
    FillPanelCard(card, InvenCardInfo, true);
    Skill* skill = InvenCardInfo->get_AceSkill();
    DBManager* db = DBManager::get_Instance();
    // Three cases: an adventurer's skill gets a general caption instead of its name and a faded
    // description, a card without a skill gets empty labels, and other cards show their skill at
    // full strength.
    if (_FriendInfo != nullptr && skill != nullptr && _FriendInfo->State == FriendState::ADVENTURER)
        SetSkillLabels(Parent, boxes::Text(S("preview_friend_skill")), skill->GetDescStr(InvenCardInfo->get_Lv(), 1),
                       kAdventurerSkillAlpha);
    else if (skill == nullptr)
        SetSkillLabels(Parent, nullptr, nullptr, 1.0f);
    else
        SetSkillLabels(Parent, brask::IsAlive(db) ? db->GetText(skill->get_Sk_na_id_Symbol()) : nullptr,
                       skill->GetDescStr(InvenCardInfo->get_Lv(), 1), 1.0f);
    Transform* clover = Child(card, "Clover");
    // A count of 0 hides the badge instead of showing a 0.
    const uint16_t clovers = InvenCardInfo->get_CloverCntWithSkinInc();
    SetActive(clover, clovers != 0);
    if (clovers != 0)
        if (zunda::UILabel* label = On<zunda::UILabel>(Child(clover, "Label")))
            label->set_text(S(std::to_string(clovers)));
    if (HelpCard.has_value())
    {
        if (zunda::UISprite* type = On<zunda::UISprite>(Child(card, "Type")))
            if (ResourceManager* resources = ResourceManager::get_Instance(); brask::IsAlive(resources))
                type->set_spriteName(resources->GetHelpCardTypeSprName(HelpCard));
        BattleInfo::get_Instance()->m_eHelpCard = *HelpCard;
    }
}

void MainBattleTeamFormationView::SetRivalPanel(Transform* Parent, int32_t nAceId)
{
    DBManager* db = DBManager::get_Instance();
    Character* row = brask::IsAlive(db) ? db->GetCharacter(nAceId) : nullptr;
    InvenCard* ace = nullptr;
    // The ace is found through the thumbnails, so they must already be built. The loop runs to its
    // end, so if the character appears twice the later thumbnail wins. Without a database or a row
    // for the id the search is skipped and the panel is hidden.
    if (row != nullptr)
        for (int32_t i = 0; i < m_RivalCardObjectList->get_Count(); ++i)
            if (MenuCardThumbBase* thumb = ThumbOf(m_RivalCardObjectList->get_Item(i).Get()))
                if (thumb->m_InvenCard != nullptr && thumb->m_InvenCard->get_ID() == nAceId)
                    ace = thumb->m_InvenCard.Get();
    SetActive(Parent, ace != nullptr);
    if (ace == nullptr)
        return;
    Transform* card = Child(Parent, "Card");
    FillPanelCard(card, ace, false);
    // In PVP the skill is that of the ace's character, while a match row names an ace skill of its
    // own. Past the return above, an ace was found, which means that row and db are both usable
    // here.
    Skill* skill =
        SkillOf(m_eGameType == eCONTENT::PVP ? row->get_Skill_Ace_ID()
                                             : (m_Match != nullptr ? m_Match->get_match_player_ace_skill() : 0));
    if (skill != nullptr)
        SetSkillLabels(Parent, db->GetText(skill->get_Sk_na_id_Symbol()), skill->GetDescStr(ace->get_Lv(), 1), 1.0f);
    else
        SetSkillLabels(Parent, nullptr, nullptr, 1.0f);
    SetActive(Child(card, "Clover"), false);
}

void MainBattleTeamFormationView::SetWeatherEffect()
{
    if (LabelWeatherEffect == nullptr)
        return;
    // Cleared first, so a weather without a skill does not keep the text of the previous one.
    LabelWeatherEffect->set_text(S(""));
    if (Skill* skill = SkillOf(MatchManager::GetWeatherSkillId(m_eWeather)))
        LabelWeatherEffect->set_text(skill->GetDescStr(1, 1));
}

void MainBattleTeamFormationView::SetRevisionMatch()
{
    // Hidden at first and shown again when four conditions hold: a match, a skill for it, a stored
    // state of the match and a level above 0. The level is worked out from the number of lost
    // attempts.
    SetActive(m_ParentRevisionMatch.Get(), false);
    if (m_Match == nullptr)
        return;
    Skill* skill = MatchManager::GetRevisionMatchSkill(m_Match.Get());
    const BasicSpecialMatch* state = PlayerState::Instance().matches.GetSpecialMatchInfo(m_Match->get_match_id());
    if (skill == nullptr || state == nullptr)
        return;
    const int32_t level = MatchManager::GetRevisionMatchSkillLevel(m_Match.Get(), state->iLose_Cnt);
    if (level <= 0)
        return;
    SetActive(m_ParentRevisionMatch.Get(), true);
    if (zunda::UILabel* label = On<zunda::UILabel>(Child(m_ParentRevisionMatch.Get(), "Label")))
        label->set_text(MatchManager::GetRevisionMatchDesc(skill, state->iLose_Cnt, level));
}

void MainBattleTeamFormationView::SetRestrictMatch()
{
    // Starts from the look of an unrestricted match, with the box off and the start picture on. A
    // limit type other than 0 swaps the two. Both are set on each call because one view can be
    // opened for different matches.
    SetActive(ParentRestrict.Get(), false);
    if (SprStart != nullptr)
        brask::Ref<GameObject>(SprStart->get_gameObject())->SetActive(true);
    SMatch* special = AsSpecial(m_Match.Get());
    if (special == nullptr || special->get_match_limit_type() == 0)
        return;
    SetActive(ParentRestrict.Get(), true);
    if (SprStart != nullptr)
        brask::Ref<GameObject>(SprStart->get_gameObject())->SetActive(false);
    if (LabelRestrictMatch == nullptr)
        return;
    const int32_t type = special->get_match_limit_type();
    // Being over the limit changes the colours here and nothing else. What stops the start is the
    // check by IsValidEnterRestrictMatch in StartBtnClick.
    const bool over = MatchManager::IsOverRestrictMatch(type);
    LabelRestrictMatch->set_text(MatchManager::GetRestrictMatchStartTitle(type, special->get_match_limit_value()));
    const auto colour = MatchManager::RestrictMatchColor(over);
    const auto outline = MatchManager::RestrictMatchOutColor(over);
    LabelRestrictMatch->set_color(KestoEngine::Color(colour.r, colour.g, colour.b, 1.0f));
    LabelRestrictMatch->set_effectColor(KestoEngine::Color(outline.r, outline.g, outline.b, 1.0f));
}

void MainBattleTeamFormationView::WeatherDetailClick()
{
    if (TwPosWeatherDetail == nullptr)
        return;
    // The factor is 0 at one end of the slide and 1 at the other. A click at 1 sends the box back
    // and a click at 0 sends it out; one made during the slide is ignored.
    const float factor = TwPosWeatherDetail->get_tweenFactor();
    if (factor >= 1.0f)
        TwPosWeatherDetail->Play(false);
    else if (factor <= 0.0f)
        TwPosWeatherDetail->Play(true);
}

void MainBattleTeamFormationView::RevisionMatchBtnClick()
{
    OpenNotice("ui_match_ui_space_transcendence_buff_title", "ui_match_ui_space_transcendence_buff_content");
}

// ---- Line-up thumbnails and support placement

void MainBattleTeamFormationView::SetUserPlayerCardObject()
{
    // The objects themselves last until the end of the frame, so the list is emptied at once and
    // the thumbnails made below do not mix with the old ones.
    for (int32_t i = 0; i < m_UserCardObjectList->get_Count(); ++i)
        if (GameObject* obj = m_UserCardObjectList->get_Item(i).Get(); brask::IsAlive(obj))
            KestoEngine::Object::Destroy(obj);
    m_UserCardObjectList->Clear();
    // Both references may point to thumbnails just destroyed. They are cleared before the new ones
    // are made, because CreateCardThumbnailFriend sets m_ThumbFriend again.
    m_ThumbFriend = nullptr;
    MenuCardThumbBase::ClearPrevMovingThumb();
    m_UserPosInvenCardList = NewLines();
    if (m_eGameType == eCONTENT::PVP)
        CreatePVPUserPlayerCards();
    else
        CreateUserPlayerCards();
    SetTeamRank(true, m_UserPosInvenCardList.Get());
}

brask::Ref<InvenCard::CardList> MainBattleTeamFormationView::RivalInvenCards()
{
    // Reads m_arRivalCardList as it is now, so the method that fills it for the current mode must
    // have run before. Entries without card data are left out.
    brask::Ref<InvenCard::CardList> cards = InvenCard::CardList::New();
    for (int32_t i = 0; i < m_arRivalCardList->get_Count(); ++i)
        if (Card* c = m_arRivalCardList->get_Item(i).Get(); c != nullptr && c->data != nullptr)
            cards->Add(c->data);
    return cards;
}

namespace
{
// Lines of the player's own cards (extras in empty places), then the support card at its
// remembered place (lines 0-2, a place no further than the line's end) or in the line of its
// position.
void FillUserLines(MainBattleTeamFormationView::CardLines* lines, TeamFormation* team, uint16_t extraLv,
                   eChElement extraElement, InvenCard* support, bool remembered, int32_t pos, int32_t idx)
{
    for (int32_t i = 0; i < 4; ++i)
        for (int32_t j = 0; j < MainBattleTeamFormationView::c_LineSizes[i]; ++j)
        {
            InvenCardRef card =
                team != nullptr ? team->GetCardExceptionExtra(static_cast<eChPosition>(i + 1), j, extraLv, extraElement)
                                : InvenCardRef(TeamFormationManager::CreateExceptitonExtra(
                                      static_cast<eChPosition>(i + 1), extraLv, extraElement));
            lines->Data()[i]->Add(card);
        }
    // Lines without a support card are finished here. Below, a place equal to the line's count is
    // allowed and appends: with three cards in the line, 0 to 3 are valid and 4 is not.
    if (support == nullptr)
        return;
    // A stored place outside the lines the support card can reach, or past its line's end, is
    // ignored: the card goes to the line of its position.
    if (remembered && pos >= 0 && pos <= 2 && idx >= 0 && idx <= lines->Data()[pos]->get_Count())
        lines->Data()[pos]->Insert(idx, support);
    else
        lines->Data()[LineOfPosition(support)]->Add(support);
}
} // namespace

void MainBattleTeamFormationView::CreateUserPlayerCards()
{
    TeamFormation* copy = State().copy.get();
    InvenCard* ace = AceOf(copy);
    const bool tutorial = TutorialService::Current().IsProgressTutorial(eTutorialType::NORMAL);
    // Extras follow the ace's level and first element, or level 1 and no element without an ace.
    // The normal tutorial uses a fixed level and no element, whatever the ace is.
    const uint16_t level = tutorial ? c_nUserExtraLevel : (ace != nullptr ? ace->get_Lv() : 1);
    const eChElement element =
        tutorial ? eChElement::nothing : FirstElement(ace != nullptr ? ace->get_CharInfo() : nullptr);
    InvenCard* support = get_CurFriendCard();
    int32_t pos = -1, idx = -1;
    // True if this team has a backup from the same showing, so switching away and back returns the
    // support to where it was dragged.
    const bool remembered = LoadBackupFormationData(pos, idx);
    FillUserLines(m_UserPosInvenCardList.Get(), copy, level, element, support, remembered, pos, idx);
    PlaceThumbnails(m_UserPosInvenCardList.Get(), m_ParentUserCards.Get(), true, support, ace, 0, 0, true);
    // Comes last, because the drag limits are computed from the finished lines.
    ResetMovThumbDragObject();
}

void MainBattleTeamFormationView::CreatePVPUserPlayerCards()
{
    TeamFormation* copy = State().copy.get();
    InvenCard* ace = AceOf(copy);
    const uint16_t level = ace != nullptr ? ace->get_Lv() : 1;
    const eChElement element = FirstElement(ace != nullptr ? ace->get_CharInfo() : nullptr);
    // The PVP support comes from PVPManager. It is recognised later by its handle and not as the
    // same object, which is why its card id is passed to PlaceThumbnails.
    InvenCard* support = m_PVPSupport.Get();
    int32_t pos = -1, idx = -1;
    const bool remembered = LoadBackupFormationData(pos, idx);
    FillUserLines(m_UserPosInvenCardList.Get(), copy, level, element, support, remembered, pos, idx);
    PlaceThumbnails(m_UserPosInvenCardList.Get(), m_ParentUserCards.Get(), true, support, ace,
                    PVPManager::Instance().get_SupportCardID(), 0, true);
    ResetMovThumbDragObject();
}

// Turns the card lines of either side into thumbnails. The line, place and x given to a thumbnail
// must agree with the list it came from, since the drag code uses them to find the card again.
// Thumbnails are added to the side's object list line by line, and TeamChangeBtnClick pairs old
// and new ones by that order. support, supportHandle and ace serve the player's side, aceCharId a
// rival from a match row.
void MainBattleTeamFormationView::PlaceThumbnails(CardLines* lines, Transform* parent, bool user, InvenCard* support,
                                                  InvenCard* ace, int64_t supportHandle, int32_t aceCharId, bool forum)
{
    const bool pvp = m_eGameType == eCONTENT::PVP;
    brask::Ref<InvenCard::CardList> rivals = user ? RivalInvenCards() : brask::Ref<InvenCard::CardList>();
    InvenCard* rivalAce = !user && pvp ? PVPManager::Instance().GetPVPTargetAceInfo() : nullptr;
    for (int32_t line = 0; line < 4; ++line)
    {
        // The rival's forwards stand at "POS_3" facing the player's, its goalkeeper at "POS_0".
        Transform* at = Child(parent, "POS_" + std::to_string(user ? line : 3 - line));
        CardLine* cards = lines->Data()[line].Get();
        const int32_t n = cards->get_Count();
        const float first = FirstX(n);
        for (int32_t place = 0; place < n; ++place)
        {
            InvenCard* card = cards->get_Item(place).Get();
            // The support is made from its own prefab. PVP tells it by handle, the other modes by
            // being the partner's very card object. A null card is not the support.
            const bool isSupport =
                user && card != nullptr &&
                (pvp ? (support != nullptr && card->get_Handle() == supportHandle) : card == support);
            GameObject* obj = isSupport ? CreateCardThumbnailFriend(card, at) : CreateCardThumbnail(card, at);
            MenuCardThumbBase* thumb = ThumbOf(obj);
            // A thumbnail that could not be made is skipped and does not enter the object list,
            // while the places of the others stay as counted.
            if (thumb == nullptr)
                continue;
            // How the ace is known depends on where the cards come from: the same object for the
            // player, the handle for a PVP rival, and the character id for a match row, whose
            // cards have fresh handles.
            bool isAce = false;
            if (user)
                isAce = card == ace;
            else if (pvp)
                isAce = rivalAce != nullptr && card != nullptr && card->get_Handle() == rivalAce->get_Handle();
            else
                isAce = card != nullptr && card->get_ID() == aceCharId;
            thumb->Init(card, line, place, isAce, isSupport, user, m_eWeather, forum);
            // Chain effects are worked out for the player's side alone. They read the working
            // copy, which must hold the team being shown by now.
            if (user)
                thumb->UpdateChainEff(State().copy.get(), pvp ? nullptr : get_CurFriendCard(), rivals.Get(), pvp);
            const float x = first + kStep * static_cast<float>(place);
            brask::Ref<Transform> t = obj->get_transform();
            // Place 0 stands at first and place 2 at first + 2 * kStep. The support stands at z
            // -1, the depth that the drag limits also use.
            t->set_localPosition(Vector3(x, 0.0f, isSupport ? -1.0f : 0.0f));
            // Records the home x of the place. Swaps, line changes and the glide after release
            // read it as ColliderPosX and not from the transform, which changes during a drag.
            thumb->SetColliderPos(x);
            if (isSupport)
                thumb->SetMoving(true);
            (user ? m_UserCardObjectList : m_RivalCardObjectList)->Add(brask::Ref<GameObject>(obj));
        }
    }
}

namespace
{
GameObject* InstantiateThumb(const char* path, Transform* parent)
{
    auto* prefab = As<GameObject>(KestoEngine::Resources::Load(S(path)));
    // A missing prefab is logged and gives null, which the two makers of thumbnails pass on to
    // PlaceThumbnails.
    if (!brask::IsAlive(prefab))
    {
        KestoEngine::Debug::LogError(
            S(std::string("The thumbnail prefab ") + path + " is missing; no thumbnail is made"));
        return nullptr;
    }
    auto* obj = As<GameObject>(KestoEngine::Object::Instantiate(prefab));
    if (!brask::IsAlive(obj))
        return nullptr;
    brask::Ref<Transform> t = obj->get_transform();
    if (brask::IsAlive(parent))
        t->set_parent(parent);
    // Scale and position are relative to the parent, so they are set after it.
    t->set_localScale(Vector3(1.0f, 1.0f, 1.0f));
    t->set_localPosition(Vector3(0.0f, 0.0f, 0.0f));
    obj->SetActive(true);
    return obj;
}
} // namespace

KestoEngine::GameObject* MainBattleTeamFormationView::CreateCardThumbnail(InvenCard* InvenCardData, Transform* Parent)
{
    GameObject* obj = InstantiateThumb(kCardThumbPrefab, Parent);
    if (obj == nullptr)
        return nullptr;
    // Both kinds of thumbnail report their release to the same method, which then acts on
    // whichever one is marked as moving.
    if (UIDragObjectLimit* drag = obj->GetComponent<UIDragObjectLimit>(); brask::IsAlive(drag))
        drag->ActionUnPress = boxes::ActionOf(this, StaticClass(), "FriendThumbUnPress");
    return obj;
}

KestoEngine::GameObject* MainBattleTeamFormationView::CreateCardThumbnailFriend(InvenCard* InvenCardData,
                                                                                Transform* Parent)
{
    GameObject* obj = InstantiateThumb(kCardThumbFriendPrefab, Parent);
    if (obj == nullptr)
        return nullptr;
    if (UIDragObjectLimit* drag = obj->GetComponent<UIDragObjectLimit>(); brask::IsAlive(drag))
        drag->ActionUnPress = boxes::ActionOf(this, StaticClass(), "FriendThumbUnPress");
    // The one place where m_ThumbFriend receives a thumbnail. Backups, the saved preferences and
    // the swap code ask it for the support card's line and place.
    MenuCardThumbFriend* thumb = obj->GetComponent<MenuCardThumbFriend>();
    m_ThumbFriend = brask::IsAlive(thumb) ? thumb : nullptr;
    return obj;
}

int32_t MainBattleTeamFormationView::get_ThumbFriendCardPos()
{
    // Gives -1 when no support thumbnail is shown; a stored -1 is later taken as no remembered
    // place.
    return m_ThumbFriend != nullptr ? m_ThumbFriend->m_nPos : -1;
}

int32_t MainBattleTeamFormationView::get_ThumbFriendCardIndex()
{
    return m_ThumbFriend != nullptr ? m_ThumbFriend->m_nIndex : -1;
}

KestoEngine::GameObject* MainBattleTeamFormationView::get_MovingThumbObject()
{
    // With nothing moving the answer is null here and -1 in the two getters below.
    MenuCardThumbBase* moving = MenuCardThumbBase::get_PrevMovingThumb();
    return moving != nullptr ? moving->get_gameObject() : nullptr;
}

int32_t MainBattleTeamFormationView::get_MovingThumbCardPos()
{
    MenuCardThumbBase* moving = MenuCardThumbBase::get_PrevMovingThumb();
    return moving != nullptr ? moving->m_nPos : -1;
}

int32_t MainBattleTeamFormationView::get_MovingThumbCardIndex()
{
    MenuCardThumbBase* moving = MenuCardThumbBase::get_PrevMovingThumb();
    return moving != nullptr ? moving->m_nIndex : -1;
}

void MainBattleTeamFormationView::SaveSupportCardPosIndex()
{
    // Writes the pair of preferences that LoadBackupFormationData reads in PVP, under the same
    // keys. Without a support thumbnail both become -1, which reads back as no saved place.
    const std::string team = std::to_string(m_nTeamIndex);
    UserPrefs::SetInt(std::string(c_strSavePvPSupportCardPos) + team, get_ThumbFriendCardPos());
    UserPrefs::SetInt(std::string(c_strSavePvPSupportCardIndex) + team, get_ThumbFriendCardIndex());
}

// Sets how far the moving thumbnail may be dragged, in coordinates local to its line. The line's
// card count and the thumbnail's m_nPos both enter, so this must run again after a rebuild or a
// change of line. With no moving thumbnail it does nothing.
void MainBattleTeamFormationView::ResetMovThumbDragObject()
{
    MenuCardThumbBase* moving = MenuCardThumbBase::get_PrevMovingThumb();
    if (moving == nullptr)
        return;
    const int32_t line = moving->m_nPos;
    const int32_t n = LineCount(m_UserPosInvenCardList.Get(), line);
    const float first = FirstX(n);
    Transform* own = Child(m_ParentUserCards.Get(), "POS_" + std::to_string(line));
    const float py = own != nullptr ? own->get_localPosition().y : 0.0f;
    // For an own card both stay 0, so it can slide along its line but has no room to leave it.
    float low = 0.0f, high = 0.0f;
    if (As<MenuCardThumbFriend>(moving) != nullptr)
    {
        // The support may go from the defence to the forwards; the goalkeeper's line is left out.
        // Taking off the own line's y makes the range local: with lines at 100, 0 and -100, a
        // support in the midfield gets -100 to 100 and one in the defence 0 to 200.
        Transform* defence = Child(m_ParentUserCards.Get(), "POS_2");
        Transform* forwards = Child(m_ParentUserCards.Get(), "POS_0");
        low = (defence != nullptr ? defence->get_localPosition().y : 0.0f) - py;
        high = (forwards != nullptr ? forwards->get_localPosition().y : 0.0f) - py;
    }
    UIDragObjectLimit* drag = brask::Ref<GameObject>(moving->get_gameObject())->GetComponent<UIDragObjectLimit>();
    if (!brask::IsAlive(drag))
        return;
    // The last place is n - 1 steps from the first, so four cards leave a range of three steps.
    drag->LimitStartPos = Vector3(first, low, -1.0f);
    drag->LimitEndPos = Vector3(first + kStep * static_cast<float>(n - 1), high, -1.0f);
}

void MainBattleTeamFormationView::FriendThumbUnPress()
{
    // On release the thumbnail glides to the home x of its place and to height 0 of its line,
    // wherever it was let go. Swaps made during the drag have already changed that home.
    MenuCardThumbBase* moving = MenuCardThumbBase::get_PrevMovingThumb();
    if (moving != nullptr)
        zunda::TweenPosition::Begin(moving->get_gameObject(), c_fThumbMoveTime,
                                    Vector3(moving->ColliderPosX, 0.0f, -1.0f));
}

// Follows the moving thumbnail frame by frame. A change of line is tried first and ends the
// frame's work; otherwise the thumbnail may trade places with one card of its line. The first test
// keeps this to times when the player's side is shown and its thumbnails are complete, so a team
// switch in progress is not disturbed.
void MainBattleTeamFormationView::Update()
{
    MenuCardThumbBase* moving = MenuCardThumbBase::get_PrevMovingThumb();
    if (!m_CreateCompleteThumbnail || m_ShowPlayer != ePLAYER::PLAYER_USER || moving == nullptr)
        return;
    if (CheckMovModifiedPosY())
        return;
    Transform* line = Child(m_ParentUserCards.Get(), "POS_" + std::to_string(moving->m_nPos));
    if (line == nullptr)
        return;
    // Local to the line, as are the home positions it is compared with.
    const float x = brask::Ref<Transform>(moving->get_transform())->get_localPosition().x;
    const int32_t count = line->get_childCount();
    for (int32_t i = 0; i < count; ++i)
    {
        brask::Ref<Transform> child = line->GetChild(i);
        GameObject* obj = child->get_gameObject();
        MenuCardThumbBase* other = ThumbOf(obj);
        if (other == nullptr || other == moving)
            continue;
        // A card still gliding is left alone, so it cannot be swapped again before it has arrived.
        // The distance is measured between the two home places, so cards more than
        // c_fMaxSwapDistance apart do not trade, however far the thumbnail was dragged in one
        // frame.
        zunda::TweenPosition* tween = obj->GetComponent<zunda::TweenPosition>();
        if (!brask::IsAlive(tween) || tween->get_enabled() || !other->IsMoveCollider(x) ||
            std::fabs(other->ColliderPosX - moving->ColliderPosX) > c_fMaxSwapDistance)
            continue;
        // Home x and index change hands first, so a and b below are already the new places.
        // Exchanging the two list entries afterwards brings the card line in step with the
        // thumbnails.
        std::swap(other->ColliderPosX, moving->ColliderPosX);
        std::swap(other->m_nIndex, moving->m_nIndex);
        CardLine* cards = m_UserPosInvenCardList->Data()[moving->m_nPos].Get();
        const int32_t a = other->m_nIndex, b = moving->m_nIndex;
        if (a < cards->get_Count() && b < cards->get_Count())
        {
            InvenCardRef held = cards->get_Item(a);
            cards->set_Item(a, cards->get_Item(b));
            cards->set_Item(b, held);
        }
        // The support is not part of the formation, and when it trades places with its neighbour
        // the order of the own cards stays the same, so the copy needs no change.
        const bool supportInvolved = other == m_ThumbFriend.Get() || moving == m_ThumbFriend.Get();
        if (!supportInvolved)
        {
            // The formation counts only the player's own cards: places after the support card's
            // are one lower there.
            const int32_t supportIdx = get_ThumbFriendCardPos() == moving->m_nPos ? get_ThumbFriendCardIndex() : -1;
            // With the support at place 1, the own cards at places 2 and 3 are numbers 1 and 2 in
            // the formation, while place 0 stays 0. With the support in another line supportIdx is
            // -1 and the places are used as they are.
            const int32_t fa = supportIdx >= 0 && a > supportIdx ? a - 1 : a;
            const int32_t fb = supportIdx >= 0 && b > supportIdx ? b - 1 : b;
            State().copy->SwapCard(static_cast<eChPosition>(moving->m_nPos + 1), fa, fb);
        }
        const Vector3 at = child->get_localPosition();
        // The other card glides from where it stands to the place it has just been given. The
        // moving thumbnail stays where it is dragged and goes to its new home on release.
        tween->from = at;
        tween->to = Vector3(other->ColliderPosX, at.y, 0.0f);
        tween->Reset();
        tween->Play(true);
        // One swap per frame: the home places have just changed, so the remaining children wait
        // for the next frame.
        break;
    }
}

// Moves the thumbnail to another line once it is nearer to that line than to its own, and returns
// true if it did. While a tween moves it, as after a release, nothing is decided. Own cards have
// no vertical room in their drag limits, so in effect this concerns the support.
bool MainBattleTeamFormationView::CheckMovModifiedPosY()
{
    MenuCardThumbBase* moving = MenuCardThumbBase::get_PrevMovingThumb();
    if (moving == nullptr || TweenRunning(moving->get_gameObject()))
        return false;
    const int32_t own = moving->m_nPos;
    Transform* ownLine = Child(m_ParentUserCards.Get(), "POS_" + std::to_string(own));
    const float localY = brask::Ref<Transform>(moving->get_transform())->get_localPosition().y;
    // The height in the coordinates of the lines' parent, where it can be compared with the y of
    // each line.
    const float height = localY + (ownLine != nullptr ? ownLine->get_localPosition().y : 0.0f);
    int32_t nearest = own;
    float best = std::fabs(localY);
    for (int32_t i = 0; i < 4; ++i)
    {
        Transform* line = Child(m_ParentUserCards.Get(), "POS_" + std::to_string(i));
        if (line == nullptr)
            continue;
        const float d = std::fabs(line->get_localPosition().y - height);
        // Strictly nearer, so a thumbnail halfway stays in its line. With lines at 100 and 0 and
        // the thumbnail in the lower one at local y 60, the distances are 40 and 60 and it moves
        // up; at 50 it stays.
        if (d < best)
        {
            best = d;
            nearest = i;
        }
    }
    if (nearest == own)
        return false;
    MoveThumbPosY(own, nearest);
    return true;
}

// Takes the moving thumbnail out of one line and puts it into another, keeping indices, home
// positions, card lists and the transform's parent in step. The formation copy is not touched,
// because the support, which it does not hold, is the card that can cross lines. Neighbours in
// both lines are renumbered while the thumbnail still has its old index.
void MainBattleTeamFormationView::MoveThumbPosY(int32_t from, int32_t to)
{
    MenuCardThumbBase* moving = MenuCardThumbBase::get_PrevMovingThumb();
    Transform* oldLine = Child(m_ParentUserCards.Get(), "POS_" + std::to_string(from));
    Transform* newLine = Child(m_ParentUserCards.Get(), "POS_" + std::to_string(to));
    if (moving == nullptr || oldLine == nullptr || newLine == nullptr)
        return;
    CardLine* oldCards = m_UserPosInvenCardList->Data()[from].Get();
    CardLine* newCards = m_UserPosInvenCardList->Data()[to].Get();
    // The old line closes the gap.
    const float oldFirst = FirstX(oldCards->get_Count() - 1);
    // The card is still in the old list, so the line's first x above was taken for one card fewer.
    // Cards beyond the gap move down by one: taking place 1 out of four turns places 2 and 3 into
    // 1 and 2.
    for (int32_t i = 0; i < oldLine->get_childCount(); ++i)
    {
        brask::Ref<Transform> child = oldLine->GetChild(i);
        MenuCardThumbBase* other = ThumbOf(child->get_gameObject());
        if (other == nullptr || other == moving)
            continue;
        if (other->m_nIndex > moving->m_nIndex)
            --other->m_nIndex;
        other->SetColliderPos(oldFirst + kStep * static_cast<float>(other->m_nIndex));
        GlideTo(child->get_gameObject(), other->ColliderPosX);
    }
    // The new place: the nearest of the m + 1 places to where the thumbnail stands.
    const int32_t m = newCards->get_Count();
    const float newFirst = FirstX(m + 1);
    // Still local to the old line. Comparing it with places of the new line takes it that both
    // lines stand at the same x.
    const float x = brask::Ref<Transform>(moving->get_transform())->get_localPosition().x;
    int32_t place = 0;
    // With newFirst at -150 and steps of 100, a line of three cards offers places at -150, -50, 50
    // and 150. A thumbnail at 70 is 20 away from place 2 and takes it. On a tie the lower place
    // stays.
    for (int32_t j = 1; j <= m; ++j)
        if (std::fabs(newFirst + kStep * static_cast<float>(j) - x) < std::fabs(newFirst + kStep * place - x))
            place = j;
    // The new line opens the gap.
    for (int32_t i = 0; i < newLine->get_childCount(); ++i)
    {
        brask::Ref<Transform> child = newLine->GetChild(i);
        MenuCardThumbBase* other = ThumbOf(child->get_gameObject());
        if (other == nullptr || other == moving)
            continue;
        // With place 2 chosen, a card standing at 2 goes to 3, while places 0 and 1 keep their
        // numbers and just shift to the new spacing.
        if (other->m_nIndex >= place)
            ++other->m_nIndex;
        other->SetColliderPos(newFirst + kStep * static_cast<float>(other->m_nIndex));
        GlideTo(child->get_gameObject(), other->ColliderPosX);
    }
    // Kept before the index is overwritten, because the old list is still addressed by it further
    // down.
    const int32_t oldPlace = moving->m_nIndex;
    moving->m_nIndex = place;
    moving->SetColliderPos(newFirst + kStep * static_cast<float>(place));
    brask::Ref<Transform> movingAt = moving->get_transform();
    // The true keeps the world position, so the thumbnail does not jump on screen when its parent
    // changes.
    movingAt->SetParent(newLine, true);
    // The thumbnail's own card stands in if the old list is too short for the index, so the new
    // line receives a card in either case.
    InvenCardRef card = oldPlace < oldCards->get_Count() ? oldCards->get_Item(oldPlace) : moving->m_InvenCard;
    if (oldPlace < oldCards->get_Count())
        oldCards->RemoveAt(oldPlace);
    newCards->Insert(place, card);
    // Set once the lists are right: the drag limits are then computed from the new line number and
    // from a count that includes the moved card.
    moving->m_nPos = to;
    ResetMovThumbDragObject();
}

void MainBattleTeamFormationView::RefreshUserPlayerCardImg(int32_t card_base_id)
{
    // More than one thumbnail can show the same character number, so the whole list is walked. The
    // ace's panel shows a picture of its own and is filled again when the number is the ace's.
    for (int32_t i = 0; i < m_UserCardObjectList->get_Count(); ++i)
        if (MenuCardThumbBase* thumb = ThumbOf(m_UserCardObjectList->get_Item(i).Get()))
        {
            Character* row = thumb->m_InvenCard != nullptr ? thumb->m_InvenCard->get_CharInfo() : nullptr;
            if (row != nullptr && row->get_Ch_Number() == card_base_id)
                thumb->RefreshCardImg();
        }
    InvenCard* ace = AceOf(State().copy.get());
    Character* aceRow = ace != nullptr ? ace->get_CharInfo() : nullptr;
    if (aceRow != nullptr && aceRow->get_Ch_Number() == card_base_id)
        SetPanel(m_ParentLeftPanel.Get(), ace, std::nullopt, nullptr);
}

void MainBattleTeamFormationView::ClearCardObjects(Transform* ParentCards)
{
    if (!brask::IsAlive(ParentCards))
        return;
    // Takes the number of children as the number of lines and looks each up by name. The inner
    // count holds steady during the loop, because destroyed objects leave their parent at the end
    // of the frame.
    for (int32_t i = 0; i < ParentCards->get_childCount(); ++i)
        if (Transform* line = Child(ParentCards, "POS_" + std::to_string(i)))
            for (int32_t k = 0; k < line->get_childCount(); ++k)
                KestoEngine::Object::Destroy(brask::Ref<Transform>(line->GetChild(k))->get_gameObject());
}

// ---- Rival

void MainBattleTeamFormationView::SetRivalPlayerCardObject()
{
    for (int32_t i = 0; i < m_RivalCardObjectList->get_Count(); ++i)
        if (GameObject* obj = m_RivalCardObjectList->get_Item(i).Get(); brask::IsAlive(obj))
            KestoEngine::Object::Destroy(obj);
    m_RivalCardObjectList->Clear();
    // New lines on each call, so cards of the previous build do not stay. In PVP,
    // SetPVPRivalPlayerCards reads these lines later.
    m_RivalPosInvenCardList = NewLines();
    if (m_eGameType == eCONTENT::PVP)
        CreatePVPRivalPlayerCards();
    else
        CreateRivalPlayerCards();
    SetTeamRank(false, m_RivalPosInvenCardList.Get());
}

void MainBattleTeamFormationView::CreateRivalPlayerCards()
{
    Match* match = m_Match.Get();
    if (match == nullptr)
        return;
    const RowSlots s = SlotsOf(match);
    InvenCard::ByteArray* specialize = SpecializeLevels(match);
    const bool room = IsRoomMatch(match);
    for (int32_t g = 0; g < 4; ++g)
        for (int32_t k = 0; k < s.size[g]; ++k)
        {
            // Slots come in blocks of four: the second defender, with g 2 and k 1, is slot 9.
            const int32_t slot = 4 * g + k;
            const int32_t level = room ? ColosseumManager::Instance().ChampMatchLv : s.lv[slot];
            m_RivalPosInvenCardList->Data()[g]->Add(InvenCardRef(RowCard(s.id[slot], level, specialize)));
        }
    PlaceThumbnails(m_RivalPosInvenCardList.Get(), m_ParentRivalCards.Get(), false, nullptr, nullptr, 0,
                    match->get_match_player_ace(), false);
}

void MainBattleTeamFormationView::CreatePVPRivalPlayerCards()
{
    PVPManager& pvp = PVPManager::Instance();
    // The target's team is one flat row, and next moves on even over a null entry so that later
    // cards stay in their own line. Inserting at the front turns each line round: entries 0, 1 and
    // 2 end up as 2, 1 and 0, since this side faces the player's.
    int32_t next = 0;
    for (int32_t line = 0; line < 4; ++line)
        for (int32_t k = 0; k < c_LineSizes[line]; ++k)
            if (InvenCard* card = pvp.GetPVPTargetTeamInfo(next++))
                m_RivalPosInvenCardList->Data()[line]->Insert(0, InvenCardRef(card));
    // Entry 10 is the support. If it is missing or has id 0, an extra midfielder with the ace's
    // level and first element takes its place. The support goes to the end of the line for its
    // position.
    InvenCard* support = pvp.GetPVPTargetTeamInfo(10);
    InvenCard* ace = pvp.GetPVPTargetAceInfo();
    if (support == nullptr || support->get_ID() == 0)
        support =
            TeamFormationManager::CreateExceptitonExtra(eChPosition::MF, ace != nullptr ? ace->get_Lv() : 1,
                                                        FirstElement(ace != nullptr ? ace->get_CharInfo() : nullptr));
    if (support != nullptr)
        m_RivalPosInvenCardList->Data()[LineOfPosition(support)]->Add(InvenCardRef(support));
    PlaceThumbnails(m_RivalPosInvenCardList.Get(), m_ParentRivalCards.Get(), false, nullptr, nullptr, 0, 0, true);
}

namespace
{
// The battle cards of a side's line-up lists in display order: line 3 the goalkeeper (with the
// defence's skill line), the others their own line; game stats computed; `mark` sets the ace and
// the help-card kind.
MatchCardList* BattleCardsOf(MainBattleTeamFormationView::CardLines* lines,
                             const std::function<void(Card*, InvenCard*)>& mark)
{
    // Walks the display lines, so the battle order follows what is seen on screen, the support's
    // place included. Null entries are left out. CalcGameStats is called on the inventory card
    // that the line holds, not on a copy made for the battle.
    MatchCardList* out = MatchCardList::New();
    for (int32_t line = 0; line < 4; ++line)
    {
        MainBattleTeamFormationView::CardLine* cards = lines->Data()[line].Get();
        for (int32_t k = 0; k < cards->get_Count(); ++k)
        {
            InvenCard* inven = cards->get_Item(k).Get();
            if (inven == nullptr)
                continue;
            Card* card = Card::New();
            card->data = inven;
            // Called with data already set, so a callback may read the card through either
            // argument.
            mark(card, inven);
            card->IsGK = line == 3;
            card->eSkillEffPos = static_cast<eSKILL_EFF_POS>(line < 3 ? line : 2);
            inven->CalcGameStats();
            out->Add(brask::Ref<Card>(card));
        }
    }
    return out;
}

// The battle cards of a match row: by line budget, the ace by character id, the goalkeeper by
// the goalkeeper column; every card at `fixedLevel` when given.
FormationType RowBattleCards(Match* match, std::optional<int32_t> fixedLevel, MatchCardList* out)
{
    const RowSlots s = SlotsOf(match);
    // f433 is also the fallback: sizes 3, 3, 4, 1 give it, and so does a row in which no line has
    // four.
    const FormationType type = s.size[0] == 4   ? FormationType::f334
                               : s.size[1] == 4 ? FormationType::f343
                                                : FormationType::f433;
    if (match == nullptr)
        return type;
    int32_t budget[4] = {s.size[0], s.size[1], s.size[2], s.size[3]};
    InvenCard::ByteArray* specialize = SpecializeLevels(match);
    int32_t line = 0;
    // Runs over 16 slots while SlotsOf fills 13, so the last three must hold 0 to be skipped.
    for (int32_t slot = 0; slot < 16; ++slot)
    {
        if (s.id[slot] == 0)
            continue;
        Card* card = Card::New();
        card->data = RowCard(s.id[slot], fixedLevel.value_or(s.lv[slot]), specialize);
        card->isAce = s.id[slot] == match->get_match_player_ace();
        card->IsGK = s.id[slot] == match->get_match_player_g();
        if (--budget[line] < 0 && line < 3)
            --budget[++line];
        card->eSkillEffPos = static_cast<eSKILL_EFF_POS>(line < 3 ? line : 2);
        out->Add(brask::Ref<Card>(card));
    }
    return type;
}
} // namespace

void MainBattleTeamFormationView::SetRivalPlayerCards(bool bSetBattleInfo)
{
    // SetView passes false, because on opening the cards serve the chain effects; StartBtnClick
    // passes true, which also hands them to BattleInfo. A new list on each call keeps cards from
    // piling up.
    m_arRivalCardList = MatchCardList::New();
    const FormationType type = RowBattleCards(m_Match.Get(), std::nullopt, m_arRivalCardList.Get());
    if (bSetBattleInfo)
        BattleInfo::get_Instance()->SetRivalCards(m_arRivalCardList.Get(), type);
}

void MainBattleTeamFormationView::SetChampColosseumRivalPlayerCards(bool bSetBattleInfo)
{
    m_arRivalCardList = MatchCardList::New();
    // The common level replaces the levels stored in the row; the rest is the same as in
    // SetRivalPlayerCards.
    const FormationType type =
        RowBattleCards(m_Match.Get(), ColosseumManager::Instance().ChampMatchLv, m_arRivalCardList.Get());
    if (bSetBattleInfo)
        BattleInfo::get_Instance()->SetRivalCards(m_arRivalCardList.Get(), type);
}

void MainBattleTeamFormationView::SetPVPRivalPlayerCards(bool bSetBattleInfo)
{
    PVPManager& pvp = PVPManager::Instance();
    // The first ten entries are nine field players in threes and the goalkeeper: entry 4 is
    // position 2, place 1, and entry 9 is position 4, place 0. An id of 0 marks an empty entry.
    // The support at entry 10 gets no bonus in this loop.
    for (int32_t i = 0; i < 10; ++i)
        if (InvenCard* card = pvp.GetPVPTargetTeamInfo(i); card != nullptr && card->get_ID() != 0)
            TeamFormationManager::SetPositionBonus(card, static_cast<eChPosition>(i / 3 + 1), i % 3);
    // Needs the lines from CreatePVPRivalPlayerCards to be built already. If no line has four
    // cards the type is f334.
    const FormationType type = TypeOfLines(m_RivalPosInvenCardList.Get(), FormationType::f334);
    InvenCard* ace = pvp.GetPVPTargetAceInfo();
    m_arRivalCardList = BattleCardsOf(m_RivalPosInvenCardList.Get(), [ace](Card* card, InvenCard* inven) {
        card->isAce = ace != nullptr && (inven == ace || inven->get_Handle() == ace->get_Handle());
    });
    if (!bSetBattleInfo)
        return;
    BattleInfo* battle = BattleInfo::get_Instance();
    battle->SetRivalCards(m_arRivalCardList.Get(), type);
    battle->set_Weather(m_eWeather);
    battle->set_Background(m_Background.Get());
}

// ---- Start

void MainBattleTeamFormationView::StartBtnClick()
{
    // A press is ignored until the view is open and while the lock of an earlier start holds. The
    // lock is set in StartBattlePlay after a request, not here, so a refusal by one of the checks
    // below leaves the button usable.
    if (!IsOpen || m_StartBtnClick)
        return;
    // While a room is being created the button sends the ace with its position and place to the
    // server, and no battle starts. A team without a chosen ace sends handle 0.
    if (m_IsForCreateAllStarMatch)
    {
        InvenCard* ace = m_TeamFormation != nullptr ? RawOf(m_TeamFormation->get_Ace()) : nullptr;
        const int64_t aceHandle = ace != nullptr ? ace->get_Handle() : 0;
        // Without a line-up the room is asked for at slot 0, the forwards' first line.
        const int32_t position =
            m_TeamFormation != nullptr ? static_cast<int32_t>(m_TeamFormation->get_AcePosition()) : 1;
        const int32_t line = m_TeamFormation != nullptr ? m_TeamFormation->get_AceFormationIdx() : 0;
        ServerLink::ReqSendMsg(BuildAllStarCreate(aceHandle, position, line), false);
        return;
    }
    // All-star matches are not bound by the team's cost. In the other modes a cost equal to the
    // limit still passes.
    if (m_eGameType != eCONTENT::ALLSTAR && m_TeamFormation != nullptr &&
        m_TeamFormation->CalcCurCost() > PlayerState::Instance().assets.AssetInfo().Cost)
    {
        OpenNotice("ui_n_error_cost_fail_title", "ui_n_error_cost_fail");
        return;
    }
    // Both sides are built anew and now handed to BattleInfo. The player's cards must be ready
    // before the restriction check below, which reads them from m_arUserCardList.
    SetUserPlayerCards();
    if (m_eGameType == eCONTENT::COLOSSEUM && ColosseumManager::Instance().ChampMatch != 0)
        SetChampColosseumRivalPlayerCards(true);
    else if (m_eGameType == eCONTENT::PVP)
        SetPVPRivalPlayerCards(true);
    else
        SetRivalPlayerCards(true);
    // The limits of a special match are checked against the cards that would play, the partner's
    // included. On a refusal the outcomes filled in by the check are carried out, and no request
    // has been sent.
    if (m_eGameType == eCONTENT::SPECIAL)
    {
        std::vector<InvenCard*> cards;
        for (int32_t i = 0; i < m_arUserCardList->get_Count(); ++i)
            if (Card* c = m_arUserCardList->get_Item(i).Get(); c != nullptr)
                cards.push_back(RawOf(c->data));
        ReplyOutcomes out;
        if (!MatchManager::IsValidEnterRestrictMatch(m_Match.Get(), cards, out))
        {
            ServerLink::Screens::CarryOut(out);
            return;
        }
    }
    const bool pvp = m_eGameType == eCONTENT::PVP;
    brask::Ref<InvenCard::CardList> rivals = RivalInvenCards();
    // Worked out again on the working copy, against the rival list rebuilt just above.
    State().copy->CheckAllPositionBonusAndChainEff(pvp ? nullptr : get_CurFriendCard(), rivals.Get(), true, pvp);
    // The support's place is kept for the next time once the player starts, not on each drag.
    if (pvp)
        SaveSupportCardPosIndex();
    if (m_Match == nullptr)
    {
        StartBattlePlay();
        return;
    }
    // If a story scene plays before the match, the battle starts from its end action, otherwise at
    // once. The two branches exclude each other, so one press sends one request.
    StoryEventManager& story = *StoryEventManager::get_Instance();
    if (story.ExecuteProcStart(m_Match->get_MatchBaseID(), eSE_TIME::START))
        story.SetProcEndAction(boxes::ActionOf(this, StaticClass(), "StartBattlePlay"));
    else
        StartBattlePlay();
}

void MainBattleTeamFormationView::SetUserPlayerCards()
{
    // The ace is taken from the stored team, while the lines were filled from the working copy. It
    // is compared as an object, so both must hold the same card objects.
    InvenCard* ace = AceOf(m_TeamFormation);
    InvenCard* partner = get_CurFriendCard();
    const bool withPartner = m_Friend != nullptr;
    m_arUserCardList = BattleCardsOf(m_UserPosInvenCardList.Get(), [=](Card* card, InvenCard* inven) {
        card->isAce = inven == ace;
        card->eHelpCard = withPartner && inven == partner ? eHELPCARD::FRIEND : eHELPCARD::NOTHING;
    });
    // If no line has four cards, the type found earlier stays.
    m_eFormationType = TypeOfLines(m_UserPosInvenCardList.Get(), m_eFormationType);
    BattleInfo* battle = BattleInfo::get_Instance();
    battle->SetPlayerCards(m_arUserCardList.Get(), m_eFormationType);
    battle->SetMatchData(m_eGameType, m_eChapterType, m_Chapter.Get(), m_Match.Get(), m_eWeather, m_Background.Get());
    battle->set_Friend(m_Friend.Get());
}

void MainBattleTeamFormationView::StartBattlePlay()
{
    MatchManager& matches = PlayerState::Instance().matches;
    // Cleared at the beginning and set again at the end, so a start broken off below does not
    // leave the id of an earlier match behind.
    matches.PlayMatchId = 0;
    matches.PlayPVP = false;
    BattleInfo* battle = BattleInfo::get_Instance();
    ColosseumManager& colosseum = ColosseumManager::Instance();
    TeamFormationManager& teams = PlayerState::Instance().teams;
    switch (m_eGameType)
    {
        case eCONTENT::COLOSSEUM:
        {
            // Both are handed to BuildColosseumStart and copied to the manager after the call, so
            // the battle knows which match was asked for.
            int32_t battleMatchId = 0;
            bool champion = false;
            ServerLink::ReqSendMsg(BuildColosseumStart(colosseum, battleMatchId, champion), false);
            // Makes the chosen team the player's current one, which SetView shows when it is given
            // no team.
            teams.set_CurTeamIdx(static_cast<int8_t>(m_nTeamIndex));
            battle->set_SelectedTeamIdx(m_nTeamIndex);
            colosseum.BattleMatchId = battleMatchId;
            colosseum.BattleChamp = champion;
            colosseum.BattleChampMatchId = colosseum.ChampMatch;
            battle->m_eHelpCard = colosseum.ChampMatch != 0 ? eHELPCARD::HERO : eHELPCARD::FRIEND;
            battle->m_eFriendState = FriendState::ALREADY_FRIEND;
            break;
        }
        case eCONTENT::PVP:
            if (m_eChapterType == eCHAPTER::ARENA)
                ServerLink::ReqSendMsg(BuildArenaMatchStart(PVPArenaManager::Instance()), false);
            else
            {
                // The request notes the score and stage the league match starts from.
                PVPLeagueManager& league = PVPLeagueManager::Instance();
                // Without a target the request carries 0 as the slot's id.
                const GalaxySlot* target = league.GetMatchTargetSlotInfo();
                ServerLink::ReqSendMsg(BuildGalaxyMatchStart(target != nullptr ? target->sid : 0, league), false);
                // Must follow the building of the request, because the league is worked out from
                // the score noted there.
                PVPLeagueManager::SaveLeague(static_cast<int32_t>(PVPManager::GetLeague(league.PrevEnterScore)));
            }
            // The PVP support is already one of the cards in the line-up, so the battle is told of
            // no help card and no partner.
            battle->m_eHelpCard = eHELPCARD::NOTHING;
            battle->m_eFriendState = FriendState::NONE;
            battle->set_SelectedTeamIdx(TeamFormation::kPVPTeamIdx);
            matches.PlayPVP = true;
            break;
        case eCONTENT::ALLSTAR:
        {
            const int32_t matchId = m_Match != nullptr ? m_Match->get_match_id() : 0;
            ServerLink::ReqSendMsg(BuildAllStarMatchStart(matchId, matches.m_MyAllStarRoomInfo), false);
            // Clears what an earlier colosseum start left in the manager.
            colosseum.BattleMatchId = 0;
            colosseum.BattleChamp = false;
            battle->m_eFriendState = FriendState::ALREADY_FRIEND;
            break;
        }
        default:
        {
            ReplyOutcomes out;
            // BuildMatchStart may refuse and give null; the boxes it asks for are shown in either
            // case. On a refusal the method returns before the team index, the match id and the
            // lock are set, so the player can change something and press again.
            CS_MatchStart* request = BuildMatchStart(
                m_Match != nullptr ? m_Match->get_match_id() : 0, m_Friend != nullptr ? m_Friend->SID : 0, m_nTeamIndex,
                m_TeamFormation != nullptr && m_TeamFormation->get_Ace() != nullptr, out);
            for (const ReplyOutcomes::Box& box : out.boxes)
                OpenNotice(box.title.c_str(), box.text.c_str(), box.button.c_str());
            if (request == nullptr)
                return;
            teams.set_CurTeamIdx(static_cast<int8_t>(m_nTeamIndex));
            battle->set_SelectedTeamIdx(m_nTeamIndex);
            battle->m_eHelpCard = eHELPCARD::FRIEND;
            ServerLink::ReqSendMsg(request, false);
            colosseum.BattleMatchId = 0;
            colosseum.BattleChamp = false;
            battle->m_eFriendState = m_Friend != nullptr ? m_Friend->State : FriendState::NONE;
            KestoEngine::Debug::Log(S("FriendState " + std::to_string(static_cast<int32_t>(battle->m_eFriendState))));
            break;
        }
    }
    if (m_Match != nullptr)
        matches.PlayMatchId = m_Match->get_match_id();
    // Holds off a second press after the request. The lock ends by timer and not by the server's
    // reply, so a request without an answer does not block the button for good.
    m_StartBtnClick = true;
    StartCoroutine(InitStartBtnClick());
}

brask::Enumerator MainBattleTeamFormationView::InitStartBtnClick()
{
    co_yield KestoEngine::WaitForSeconds::New(c_fStartLockSeconds);
    m_StartBtnClick = false;
}

void MainBattleTeamFormationView::OnGameStart()
{
    // Adventurers and existing friends are remembered as the last partner. For another kind, such
    // as a virtual hero, null is stored, and without any partner the earlier entry stays.
    if (m_Friend != nullptr)
        FriendListManager::Instance().set_LastPlayedPartner(m_Friend->State == FriendState::ADVENTURER ||
                                                                    m_Friend->State == FriendState::ALREADY_FRIEND
                                                                ? m_Friend.Get()
                                                                : nullptr);
    // Covers the screen before the scenes change, provided the lobby is running.
    if (LobbyScreen* lobby = LobbyScreen::get_Instance();
        ModesLobby::Running() != nullptr && lobby != nullptr && brask::IsAlive(lobby->HideBlackPanel))
        lobby->HideBlackPanel->SetActive(true);
    // At the step where the match starts, the tutorial lets go of its current object and anchor
    // before the battle scene is loaded.
    if (TutorialService::Current().IsProgressTutorial(eTutorialType::NORMAL) &&
        TutorialService::Current().IsNormalState(kStepMatch8))
    {
        TutorialService::Current().ClearCurrentObject();
        TutorialService::Current().DetachZundaAnchor();
    }
    PlayerState::Instance().matches.m_PlayBattle = true;
    if (LoadSceneManager* scenes = LoadSceneManager::get_Instance(); brask::IsAlive(scenes))
        scenes->LoadScene(eSCENE::BATTLE);
    // Also ends a start-lock timer that is still running, so the button is not released while the
    // battle loads.
    StopAllCoroutines();
}

// Makes fields and methods known to the scripting side by name. Handlers attached above by string,
// such as EndThumbsMoveOut, StartBattlePlay and FriendThumbUnPress, depend on these names, so a
// rename must change both places. m_Formations is not listed; its memory is released through the
// finalizer or OnDestroy.
void MainBattleTeamFormationView::Register(brask::ClassBuilder<MainBattleTeamFormationView>& c)
{
    using Self = MainBattleTeamFormationView;
    c.Name("", "MainBattleTeamFormationView")
        .Constructor(&Self::Ctor)
        .Field("m_ParentBack", &Self::m_ParentBack)
        .Field("m_ParentUserCards", &Self::m_ParentUserCards)
        .Field("m_ParentRivalCards", &Self::m_ParentRivalCards)
        .Field("m_ParentTopInfo", &Self::m_ParentTopInfo)
        .Field("m_ParentLeftPanel", &Self::m_ParentLeftPanel)
        .Field("m_ParentRightPanel", &Self::m_ParentRightPanel)
        .Field("m_ParentCapacity", &Self::m_ParentCapacity)
        .Field("m_BtnCheckUserTeam", &Self::m_BtnCheckUserTeam)
        .Field("m_BtnCheckRivalTeam", &Self::m_BtnCheckRivalTeam)
        .Field("m_MatchWeather", &Self::m_MatchWeather)
        .Field("m_MatchWeatherInfoDetail", &Self::m_MatchWeatherInfoDetail)
        .Field("TwPosWeatherDetail", &Self::TwPosWeatherDetail)
        .Field("LabelWeatherEffect", &Self::LabelWeatherEffect)
        .Field("m_ParentRevisionMatch", &Self::m_ParentRevisionMatch)
        .Field("SprStart", &Self::SprStart)
        .Field("ParentRestrict", &Self::ParentRestrict)
        .Field("LabelRestrictMatch", &Self::LabelRestrictMatch)
        .Field("m_transform", &Self::m_transform)
        .Field("m_UserPosInvenCardList", &Self::m_UserPosInvenCardList)
        .Field("m_UserCardObjectList", &Self::m_UserCardObjectList)
        .Field("m_RivalPosInvenCardList", &Self::m_RivalPosInvenCardList)
        .Field("m_RivalCardObjectList", &Self::m_RivalCardObjectList)
        .Field("m_arUserCardList", &Self::m_arUserCardList)
        .Field("m_arRivalCardList", &Self::m_arRivalCardList)
        .Field("m_ShowPlayer", &Self::m_ShowPlayer)
        .Field("m_eGameType", &Self::m_eGameType)
        .Field("m_eChapterType", &Self::m_eChapterType)
        .Field("m_Chapter", &Self::m_Chapter)
        .Field("m_Match", &Self::m_Match)
        .Field("m_Friend", &Self::m_Friend)
        .Field("m_PVPSupport", &Self::m_PVPSupport)
        .Field("m_eFormationType", &Self::m_eFormationType)
        .Field("m_eWeather", &Self::m_eWeather)
        .Field("m_Background", &Self::m_Background)
        .Field("m_nTeamIndex", &Self::m_nTeamIndex)
        .Field("m_IsForCreateAllStarMatch", &Self::m_IsForCreateAllStarMatch)
        .Field("m_ThumbFriend", &Self::m_ThumbFriend)
        .Field("m_CreateCompleteThumbnail", &Self::m_CreateCompleteThumbnail)
        .Field("m_StartBtnClick", &Self::m_StartBtnClick)
        .Method("Awake", &Self::Awake)
        .Method("OnEnable", &Self::OnEnable)
        .Method("OnDisable", &Self::OnDisable)
        .Method("OnDestroy", &Self::OnDestroy)
        .Method("Update", &Self::Update)
        .Method("setOpen", &Self::setOpen)
        .Method("setClose", &Self::setClose)
        .Method("OnEndCloseTeamPreview", &Self::OnEndCloseTeamPreview)
        .Method("OnUserTeamCheckBtn", &Self::OnUserTeamCheckBtn)
        .Method("OnRivalTeamCheckBtn", &Self::OnRivalTeamCheckBtn)
        .Method("TeamChangeLeftBtnClick", &Self::TeamChangeLeftBtnClick)
        .Method("TeamChangeRightBtnClick", &Self::TeamChangeRightBtnClick)
        .Method("EndThumbsMoveOut", &Self::EndThumbsMoveOut)
        .Method("WeatherDetailClick", &Self::WeatherDetailClick)
        .Method("RevisionMatchBtnClick", &Self::RevisionMatchBtnClick)
        .Method("PrevBtnClick", &Self::PrevBtnClick)
        .Method("AppBackButtonClick", &Self::AppBackButtonClick)
        .Method("StartBtnClick", &Self::StartBtnClick)
        .Method("StartBattlePlay", &Self::StartBattlePlay)
        .Method("FriendThumbUnPress", &Self::FriendThumbUnPress)
        .Method("OnGameStart", &Self::OnGameStart)
        .Finalizer(&Self::Finalize);
}
} // namespace game
// Stands outside the namespace and names the type in full. The plus sign in the registered name
// joins the outer class and the nested type.
BRASK_ENUM_REGISTER(game::MainBattleTeamFormationView::ePLAYER)
{
    c.Name("", "MainBattleTeamFormationView+ePLAYER").EnumOf<int32_t>();
}

namespace game
{
// The classes of this file, for the library's registration list.
void RegisterMainBattleTeamFormationViewClasses()
{
    // Asking for the class object is enough to have it registered; the result itself is not
    // needed.
    brask::ClassOf<MainBattleTeamFormationView>();
}
} // namespace game
