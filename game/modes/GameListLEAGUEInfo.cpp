/*
 * Fills and drives the arena and league pages of the PvP screen. PVPManager's PVPType decides
 * which page is drawn; a radio button changes it and asks for new data, and the page switches only
 * once the reply handler has passed that data to the arena or league manager and redrawn. Button
 * requests go out through one helper that registers the receiver of the reply first, and handlers
 * of one-shot replies drop that registration before they do anything with the message. The league
 * page makes its reward popups hidden and hands them to the popup queue, so they must be added
 * before the queue is told to go on. Leaving the screen puts the lobby back and resets both
 * managers.
 */
#include "game/modes/GameListLEAGUEInfo.h"

#include <cmath>
#include <initializer_list>
#include <string>

#include "game/core/AppBackButtonManager.h"
#include "game/core/Chapter.h" // eCONTENT, eCHAPTER
#include "game/core/SubScenes.h"
#include "game/dbmanager/DBManager.h"
#include "game/modes/ModesLobby.h"
#include "game/messages/ArenaMessages.gen.h"
#include "game/messages/LeagueMessages.gen.h"
#include "game/messages/ShopMessages.gen.h"
#include "game/modes/GameList.h"
#include "game/modes/PVPArenaViews.h"
#include "game/modes/PVPLeagueBracket.h"
#include "game/modes/PVPLeagueResultPopups.h"
#include "game/modes/PVPPopListManager.h"
#include "game/modes/PVPRankingPopup.h"
#include "game/modes/PVPViews.h"
#include "game/modes/ScreenChildren.h"
#include "game/player/ServerLink.h"
#include "game/player/MatchManager.h"
#include "game/player/PVPManager.h"
#include "game/player/PvpModeReplies.h" // BuildGalaxyRank, ApplyGalaxyRank, ApplyGalaxySeasonReward
#include "game/player/ReplyOutcomes.h"
#include "game/player/PlayerState.h"
#include "game/player/TeamFormation.h"
#include "game/resources/ResourceManager.h"
#include "game/subscenes/SubSceneManager.h"
#include "game/ui-widgets/boxes/BoxConventions.h"
#include "game/ui-widgets/boxes/MsgBox2BtnBehaviour.h"
#include "game/ui-widgets/boxes/MsgBoxManager.h"
#include "game/ui-widgets/boxes/MsgBoxYNBehaviour.h"
#include "game/ui-widgets/controls/TweenAlphaGroup.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "scripting-api/services/Debug.h"
#include "zunda/TweenPosition.h"
#include "zunda/UICheckbox.h"
#include "zunda/UIDraggablePanel.h"
#include "zunda/UILabel.h"
#include "zunda/UISprite.h"
#include "zunda/ZundaTools.h"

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
namespace pv = pvpviews;

// One sixth of the bracket's scroll per floor the run has climbed.
constexpr float kFloorScroll = 0.16666667f;
// The bracket's upper half holds slots 0-7.
constexpr int32_t kUpperHalfSlots = 8;
// The depth of the popups opened from the battle and victories buttons, in front of the screen.
constexpr float kFrontPopupZ = -10.0f;

PVPLeagueManager& League()
{
    return PVPLeagueManager::Instance();
}

// The result may be null when no lobby is running, so callers test it before they touch the lobby.
ModesLobby* Lobby()
{
    return ModesLobby::Running();
}

// Gives null for a missing or destroyed transform. SetActive and PlayPosition below test their
// object again, so the result can be passed straight to them.
GameObject* ObjectOf(Transform* t)
{
    return brask::IsAlive(t) ? brask::Ref<GameObject>(t->get_gameObject()).Get() : nullptr;
}

// Takes GameObjects and ignores a null or destroyed one. The page parents are Transforms and go
// through screens::SetActive instead.
void SetActive(GameObject* obj, bool flag)
{
    if (brask::IsAlive(obj))
        obj->SetActive(flag);
}

// Does nothing when the object is gone or carries no TweenPosition. The flag is the tween's
// direction: the screen plays the lobby's user info with false on opening and with true on
// leaving, so the second call undoes the first.
void PlayPosition(GameObject* obj, bool forward)
{
    if (auto* tween = brask::IsAlive(obj) ? obj->GetComponent<zunda::TweenPosition>() : nullptr; brask::IsAlive(tween))
        tween->Play(forward);
}

// Counterpart of the registration in Send: it takes the command of the reply, not of the request,
// and the receiver that was registered for it.
void Deregister(MSG_COMMAND command, KestoEngine::Object* receiver)
{
    ServerLink::DeregMsgReceiver(static_cast<uint16_t>(command), receiver);
}

// `reply` is the command of the expected answer, and `receiver` is the object that handles it,
// which need not be the one sending: the match request names the PvP list.
void Send(MSG_COMMAND reply, KestoEngine::Object* receiver, NetMessage* request)
{
    // Registered before the request leaves, so that the answer cannot arrive while nobody is
    // listening for it.
    ServerLink::RegMsgReceiver(static_cast<uint16_t>(reply), receiver);
    ServerLink::ReqSendMsg(request, false);
}

// The two-button box is given the result of boxes::Text, while the notice and yes/no boxes are
// given the bare keys.
brask::String* KeyText(const char* key)
{
    return boxes::Text(S(key));
}

MatchManager& Matches()
{
    return PlayerState::Instance().matches;
}

// The PvP list: the GameListLEAGUE on the lobby game list's child "PVP".
GameList* PvpList()
{
    // Only the lobby is tested here. Once it runs, its game list is taken to be present, as the
    // chain below goes through it without a further test.
    ModesLobby* menu = Lobby();
    Transform* list =
        menu != nullptr
            ? Child(brask::Ref<Transform>(brask::Ref<GameObject>(menu->get_gameList())->get_transform()).Get(), "PVP")
            : nullptr;
    return On<GameList>(list);
}

// The object made from `prefab` under `parent` at scale 1 and local position (0, 0, z).
GameObject* MakeUnder(GameObject* prefab, Transform* parent, float z)
{
    // A missing prefab or parent gives null, which callers that go on to use the popup have to
    // test.
    if (!brask::IsAlive(prefab) || !brask::IsAlive(parent))
        return nullptr;
    brask::Ref<GameObject> made = zunda::ZundaTools::AddChild(ObjectOf(parent), prefab);
    brask::Ref<Transform> t = made->get_transform();
    // Set after the object has its parent, because both values are relative to it.
    t->set_localScale(Vector3(1, 1, 1));
    t->set_localPosition(Vector3(0, 0, z));
    return made.Get();
}

// Both arguments are text keys. Without a living box manager or notice box the call does nothing,
// so the outcome of a reply then passes silently.
void OpenNotice(const char* title, const char* text)
{
    MsgBoxManager* boxes = MsgBoxManager::get_Instance();
    if (brask::IsAlive(boxes) && brask::IsAlive(boxes->MsgBoxNotice.Get()))
        boxes->MsgBoxNotice->Open(nullptr, S(title), S(text));
}
} // namespace

// ---- Lifecycle

void GameListLEAGUEInfo::Awake()
{
    // The handler is named by a string, which must stay equal to the name given to Method in
    // Register; renaming the C++ method alone would break the link without a compile error. The
    // same holds for the league button.
    if (brask::IsAlive(BtnRadioArena.Get()))
        BtnRadioArena->onStateChange = zunda::UICheckbox::OnStateChange::Create(this, "ArenaRadioStateChange");
    if (brask::IsAlive(BtnRadioLeague.Get()))
        BtnRadioLeague->onStateChange = zunda::UICheckbox::OnStateChange::Create(this, "LeagueRadioStateChange");
    // Kept for the life of the screen: the reward information popup's claim answers here too.
    ServerLink::RegMsgReceiver(static_cast<uint16_t>(MSG_COMMAND::SC_GALAXY_SEASON_REWARD), this);
}

// Tied to enabling and disabling rather than to opening and the back button, so OnDisable brings
// the buff list back also when the screen is switched off by another path.
void GameListLEAGUEInfo::OnEnable()
{
    if (ModesLobby* menu = Lobby())
        SetActive(menu->get_BuffItemListObject(), false);
}

void GameListLEAGUEInfo::OnDisable()
{
    if (ModesLobby* menu = Lobby())
        SetActive(menu->get_BuffItemListObject(), true);
}

void GameListLEAGUEInfo::SetPVPLeagueInfoScene(KestoEngine::ZedaDurerurod* _ParentMono)
{
    // These three changes to the lobby are the ones BackBtnClick reverses; a further change made
    // here needs its reverse there.
    if (ModesLobby* menu = Lobby())
    {
        PlayPosition(menu->get_MainTopUserInfo(), false);
        menu->ShowMainPage(false);
        SetActive(menu->get_rightArrow(), false);
    }
    PlayPosition(ObjectOf(ParentTitleBar.Get()), true);
    // The page is drawn from what the managers already hold, with no request sent from here. A
    // type other than ARENA or LEAGUE leaves both pages as they are.
    const ePVPTYPE type = PVPManager::Instance().PVPType;
    if (type == ePVPTYPE::ARENA)
        UpdatePVPArenaInfo();
    else if (type == ePVPTYPE::LEAGUE)
        UpdatePVPLeagueInfo();
    // Kept for BackBtnClick, which takes this object off the back button manager together with the
    // screen.
    ParentMono = _ParentMono;
}

// ---- Mode switch

void GameListLEAGUEInfo::ArenaRadioStateChange(bool state)
{
    PVPManager& pvp = PVPManager::Instance();
    // Ignores the button being unchecked, and a check that matches the current mode. When
    // UpdatePVPArenaInfo checks the button after a switch, PVPType is already ARENA, so a call
    // coming from that ends here and no second request goes out.
    if (!state || pvp.PVPType != ePVPTYPE::LEAGUE)
        return;
    // The mode changes at once, but the old page stays up until OnRecv_SC_ArenaInfo draws the new
    // one.
    pvp.PVPType = ePVPTYPE::ARENA;
    pvp.SendPVPInfoMsg(this);
}

// The mirror case: it goes through only while the mode is ARENA, and the league page appears when
// OnRecv_SC_GalaxyInfo runs.
void GameListLEAGUEInfo::LeagueRadioStateChange(bool state)
{
    PVPManager& pvp = PVPManager::Instance();
    if (!state || pvp.PVPType != ePVPTYPE::ARENA)
        return;
    pvp.PVPType = ePVPTYPE::LEAGUE;
    pvp.SendPVPInfoMsg(this);
}

// The redraw runs even when nothing could be stored; the page then shows what the arena manager
// held before.
void GameListLEAGUEInfo::OnRecv_SC_ArenaInfo(SC_ArenaInfo* msg, int32_t attachedInfoStartOffset)
{
    KestoEngine::Debug::Log(S("NetworkManaer SC_ArenaInfo"));
    Deregister(MSG_COMMAND::SC_ARENA_INFO, this);
    StoreArenaInfo(msg, attachedInfoStartOffset);
    UpdatePVPArenaInfo();
}

// Static and free of any drawing, so that another receiver of the reply can store it without this
// screen.
void GameListLEAGUEInfo::StoreArenaInfo(SC_ArenaInfo* msg, int32_t attachedInfoStartOffset)
{
    const uint8_t* frame = nullptr;
    size_t length = 0;
    // The offset points just past the fixed part of the message, so taking off the packed size
    // leads back to its start: with an offset of 120 and a packed size of 100, to take round
    // numbers, the frame begins at 20. A null message or a frame that ReplyFrame refuses leaves
    // the manager's data untouched.
    if (msg != nullptr && ServerLink::ReplyFrame(attachedInfoStartOffset - SC_ArenaInfo::kPackedSize, frame, length))
        PVPArenaManager::Instance().SetPVPArenaInfo(*msg, frame, length);
}

// Serves both the switch to the league page and the request that follows a reset. A null message
// skips the store and redraws from the state already held.
void GameListLEAGUEInfo::OnRecv_SC_GalaxyInfo(SC_GalaxyInfo* msg)
{
    KestoEngine::Debug::Log(S("NetworkManaer SC_GalaxyInfo"));
    Deregister(MSG_COMMAND::SC_GALAXY_INFO, this);
    if (msg != nullptr)
        League().SetPVPLeagueInfo(*msg);
    UpdatePVPLeagueInfo();
}

// ---- Arena page

void GameListLEAGUEInfo::UpdatePVPArenaInfo()
{
    screens::SetActive(ParentPVPArena.Get(), true);
    screens::SetActive(ParentPVPLeague.Get(), false);
    screens::SetActive(ParentTopInfo.Get(), false);
    // Set by code because the page can also be drawn on opening, when no radio button has been
    // clicked.
    if (brask::IsAlive(BtnRadioArena.Get()))
        BtnRadioArena->set_isChecked(true);
    if (brask::IsAlive(BtnRadioLeague.Get()))
        BtnRadioLeague->set_isChecked(false);
    if (brask::IsAlive(PVPArenaUserInfo.Get()))
        PVPArenaUserInfo->SetPVPArenaUserInfo();
    SetPVPArenaItemList();
}

// Row i shows player i, so with 5 rows and 7 players the last two are not shown. A null row array
// makes the loop end at once, and a row that is gone is skipped without shifting the others. The
// PvP list is looked up once and handed to each row with this screen.
void GameListLEAGUEInfo::SetPVPArenaItemList()
{
    const std::vector<BasicArenaPlayer>& players = PVPArenaManager::Instance().ArenaPlayerList;
    GameList* list = PvpList();
    for (uintptr_t i = 0; PVPArenaItemList != nullptr && i < PVPArenaItemList->Length(); ++i)
    {
        // The server always sends at least a row's worth of opponents; a short list leaves the
        // rest as they are rather than reading past it.
        if (i >= players.size())
            break;
        if (CPVPArenaItem* item = (*PVPArenaItemList)[i].Get(); brask::IsAlive(item))
            item->SetArenaItem(players[i], this, list);
    }
}

// ---- League page

int64_t GameListLEAGUEInfo::ShownLeagueScore()
{
    const PVPLeagueManager& league = League();
    // -1 marks a stage or score that is not stored, and both must be present. With an unfinished
    // run entered at 1200 and a current score of 1250, the page shows 1200; once the run is
    // complete it shows 1250. Tier name, badge and points all come from here, so they agree with
    // one another.
    if (!league.get_LeagueComplete() && league.PrevEnterStage != -1 && league.PrevEnterScore != -1)
        return league.PrevEnterScore;
    return PVPManager::Instance().get_PVPScore();
}

void GameListLEAGUEInfo::UpdatePVPLeagueInfo()
{
    screens::SetActive(ParentPVPArena.Get(), false);
    screens::SetActive(ParentPVPLeague.Get(), true);
    if (brask::IsAlive(BtnRadioArena.Get()))
        BtnRadioArena->set_isChecked(false);
    if (brask::IsAlive(BtnRadioLeague.Get()))
        BtnRadioLeague->set_isChecked(true);
    SetLeagueInfo();
    SetMatchList();
    SetTopInfo();
    SetRewardStateType();
    const PVPLeagueManager& league = League();
    // A popup is made only when its cause is there and no earlier instance is alive. A hidden
    // popup still waiting in the queue counts as alive, so redrawing the page does not queue it
    // twice.
    if (league.PromoteRewardMsg.has_value() && !brask::IsAlive(PromoteRewardPopupObject.Get()))
        AddPromoteRewardPopup();
    if (league.get_LeagueComplete() && !brask::IsAlive(LeagueRewardPopupObject.Get()))
        AddLeagueRewardPopup();
    if (league.AwayRewardMsg.has_value() && !brask::IsAlive(AwayWinRewardPopupObject.Get()))
        AddAwayWinPopup();
    // Comes after the three additions, so that popups queued in this very call can be taken up.
    if (CPVPPopListManager* queue = CPVPPopListManager::get_Instance(); brask::IsAlive(queue))
        queue->ProcNextPopup();
    // The coroutine runs past the end of this call: it waits a frame before it scrolls the
    // bracket.
    StartCoroutine(UpdateScrollPos());
    Matches().m_PlayStartChapterId = 0;
}

void GameListLEAGUEInfo::SetLeagueInfo()
{
    SetBackGroundLayer();
    Transform* info = ParentLeagueInfo.Get();
    const int64_t score = ShownLeagueScore();
    const PVPLeagueManager& league = League();
    // The score is 64 bits wide while the tier lookups take 32, hence the casts.
    boxes::SetLabel(pv::LabelAt(info, "LabelLeague"), PVPManager::GetLeagueName(static_cast<int32_t>(score)));
    boxes::SetLabel(pv::LabelAt(info, "LabelStage"), PVPManager::GetStageName(league.NowStage));
    if (zunda::UISprite* badge = pv::SpriteAt(info, "SprLeague"))
        badge->set_spriteName(PVPManager::GetLeagueSpriteName(PVPManager::GetLeague(static_cast<int32_t>(score))));
    // Exactly one of the two groups shows. The battle panel lies inside GroupStart, so for an
    // ended run it is hidden and filling it is skipped.
    const bool ended = league.get_LeagueEnd();
    screens::SetActive(Child(info, "GroupReset"), ended);
    screens::SetActive(Child(info, "GroupStart"), !ended);
    if (!ended)
        SetBattleInfo();
}

void GameListLEAGUEInfo::SetBackGroundLayer()
{
    constexpr int32_t kBlueAbove = 4; // the rounds of 16 and 8
    // Stage 8 is above the limit and gets the blue layer; stage 4 equals the limit and gets the
    // plain one, as does 2.
    if (zunda::UISprite* layer = pv::SpriteAt(ParentLeagueInfo.Get(), "BackgroundLayer"))
        layer->set_spriteName(S(League().NowStage > kBlueAbove ? "results_layerPopupBg_blue" : "results_layerPopupBg"));
}

void GameListLEAGUEInfo::SetBattleInfo()
{
    Transform* battle = Child(ParentLeagueInfo.Get(), "GroupStart/BattleInfo");
    const PVPLeagueManager& league = League();
    SetBattleInfoChild(Child(battle, "LeftInfo"), &league.GetUserSlotInfo());
    // The user's slot is a reference and so is there to be shown, but the target is a pointer that
    // may be null. SetBattleInfoChild then returns early and the right side keeps its earlier
    // content.
    SetBattleInfoChild(Child(battle, "RightInfo"), league.GetMatchTargetSlotInfo());
}

void GameListLEAGUEInfo::SetBattleInfoChild(Transform* Parent, const GalaxySlot* SlotInfo)
{
    if (!brask::IsAlive(Parent) || SlotInfo == nullptr)
        return;
    boxes::SetLabel(pv::LabelAt(Parent, "LabelName"), SlotInfo->nickname.Get());
    pv::Thumbnail(pv::SpriteAt(Parent, "SprThumb"), SlotInfo->card_id, SlotInfo->special_enchant_lv, true,
                  SlotInfo->basic_skin, SlotInfo->special_skin);
    // The player's own line-up is rated as it stands now, not as the server last saw it.
    int32_t capacity = SlotInfo->ability;
    if (SlotInfo->sid == pv::OwnSid())
    {
        // Without a PvP formation the own rating becomes 0; it does not fall back to the slot's
        // stored ability.
        const TeamFormation* team = PlayerState::Instance().teams.GetFormation(TeamFormation::kPVPTeamIdx);
        capacity = team != nullptr ? team->CalcTeamCapacity() : 0;
    }
    ResourceManager* resources = ResourceManager::get_Instance();
    if (zunda::UISprite* sprite = pv::SpriteAt(Parent, "SprTeamCapacity");
        sprite != nullptr && brask::IsAlive(resources))
        resources->SetSprTeamCapacity(sprite, capacity);
}

void GameListLEAGUEInfo::SetMatchList()
{
    Transform* bracket = ParentMatchList.Get();
    // The step does double duty: it ends the child's name and picks the round in the slot lookup.
    // Step 16 fills "Group16" with the first round, and step 2 fills "Group2" with the final.
    for (int32_t step : {16, 8, 4, 2})
        SetMatchItemChild(Child(bracket, "Group" + std::to_string(step)), step);
    // The final has no line group.
    for (int32_t step : {16, 8, 4})
        SetMatchLineChild(Child(bracket, "GroupLine" + std::to_string(step)), step);
}

// Pairing j is looked up at index 2 * j, once for each side: "MatchList3" asks for index 6 with
// sides 0 and 1. The number of children sets how many pairings are filled, so they must be named
// from MatchList0 upwards without gaps. A missing group runs the loop zero times.
void GameListLEAGUEInfo::SetMatchItemChild(Transform* Parent, int32_t nStep)
{
    const PVPLeagueManager& league = League();
    for (int32_t j = 0; brask::IsAlive(Parent) && j < Parent->get_childCount(); ++j)
        if (auto* item = On<CPVPMatchItem>(Child(Parent, "MatchList" + std::to_string(j) + "/PVPMatchItem")))
            item->SetPVPMatchItem(league.GetSlotInfoByStep(nStep, 2 * j, 0), league.GetSlotInfoByStep(nStep, 2 * j, 1));
}

// Uses the same step and index as SetMatchItemChild, so that line j belongs to pairing j of that
// round. If one of the two changes its indexing, the other has to follow.
void GameListLEAGUEInfo::SetMatchLineChild(Transform* Parent, int32_t nStep)
{
    static const char* const kLineNames[] = {"PVPLineFinal", "PVPLongLineLeft", "PVPLongLineRight", "PVPLineLeft",
                                             "PVPLineRight"};
    const PVPLeagueManager& league = League();
    for (int32_t j = 0; brask::IsAlive(Parent) && j < Parent->get_childCount(); ++j)
    {
        Transform* holder = Child(Parent, "MatchListLine" + std::to_string(j));
        Transform* line = nullptr;
        // A holder names its connector by one of these five names, and the first one found is
        // used. When none matches, the last assignment leaves `line` null and no connector is set.
        for (const char* name : kLineNames)
            if ((line = Child(holder, name)) != nullptr)
                break;
        if (auto* connector = On<CPVPLine>(line))
            connector->SetPVPMatchLine(league.GetSlotInfoByStep(nStep, 2 * j, 0),
                                       league.GetSlotInfoByStep(nStep, 2 * j, 1));
    }
}

void GameListLEAGUEInfo::SetTopInfo()
{
    // Switched on here because the arena page hides it, and coming back to the league page has to
    // undo that.
    screens::SetActive(ParentTopInfo.Get(), true);
    const int64_t score = ShownLeagueScore();
    boxes::SetLabel(pv::LabelAt(ParentTopInfo.Get(), "LabelLeague"),
                    PVPManager::GetLeagueName(static_cast<int32_t>(score)));
    boxes::SetLabel(pv::LabelAt(ParentTopInfo.Get(), "LabelPoint"), S(std::to_string(score)));
}

void GameListLEAGUEInfo::SetRewardStateType()
{
    TweenAlphaGroup* tween = BtnPrevSeasonRewardTw.Get();
    if (!brask::IsAlive(tween))
        return;
    const PVPLeagueManager& league = League();
    // Both conditions are needed: outside the pre-season, or once the reward has been taken, the
    // button stands still.
    if (league.IsPreSeason && !league.IsPrevSeasonReward)
    {
        // The reward waits to be claimed: the button blinks.
        tween->set_enabled(true);
        tween->Play(true);
        tween->Reset();
        return;
    }
    // Stopping the tween can leave the button at whatever alpha the blink had reached, so full
    // opacity is set by hand.
    tween->set_enabled(false);
    tween->set_alpha(1.0f);
}

// This reply leaves its registration alone, unlike the one-shot ones: Awake makes it once, and
// nothing in the screen would renew it for a later claim.
void GameListLEAGUEInfo::OnRecv_SC_GalaxySeasonReward(SC_GalaxySeasonReward* msg)
{
    if (msg == nullptr)
        return;
    // The list shows no box of the reply (the reward popup does): it keeps the claimed reward and
    // refreshes its reward state.
    ReplyOutcomes out;
    // The reply is applied to the league manager first, since SetRewardStateType reads its flags
    // from there. `out` collects what a screen might do, and only the refresh call is acted on
    // here.
    ApplyGalaxySeasonReward(*msg, false, League(), out);
    if (HasCall(out.screenCalls, ScreenCallKind::PVPScene_RefreshReward))
        SetRewardStateType();
}

// ---- Reward popups

GameObject* GameListLEAGUEInfo::OpenLeaguePopup(GameObject* prefab, float z)
{
    return MakeUnder(prefab, ParentLeaguePopup.Get(), z);
}

// The sign of `depth` does not matter: 6 and -6 both put the popup at local z -6. The result is
// null when nothing could be made.
GameObject* GameListLEAGUEInfo::RemakeRewardPopup(brask::Ref<GameObject>& field, GameObject* prefab, float depth)
{
    // Destroyed at once rather than at the end of the frame, so the old and the new instance never
    // stand side by side.
    if (brask::IsAlive(field.Get()))
        KestoEngine::Object::DestroyImmediate(field.Get());
    // Emptied before the new one is made, so a failed creation leaves the field empty and the next
    // redraw of the league page tries again.
    field = nullptr;
    // The back vector times the depth's size: in front of the screen.
    GameObject* made = OpenLeaguePopup(prefab, -std::abs(depth));
    if (made == nullptr)
        return nullptr;
    field = made;
    // Several popups can be made in one redraw, so each starts hidden instead of appearing over
    // the others.
    made->SetActive(false);
    return made;
}

// Fetches the popup component of the given type from the object just made and queues that, not the
// object. A null object or a missing component queues nothing.
template <class Popup> static void Queue(GameObject* made)
{
    CPVPPopListManager* queue = CPVPPopListManager::get_Instance();
    Popup* popup = made != nullptr ? made->GetComponent<Popup>() : nullptr;
    if (brask::IsAlive(queue) && brask::IsAlive(popup))
        queue->AddPopup(popup);
}

// The run's reward popups stand each at a depth of its own, so that two shown at once draw (and take
// taps) in one order: the promotion in front, the league result behind it, the away wins at the back,
// the order in which the server tells them (each a step further in front of the one before).
constexpr float kPromoteRewardPopupDepth = -9;
constexpr float kLeagueRewardPopupDepth = -6;
constexpr float kAwayWinPopupDepth = -3;

// This method and the two after it make their popup without asking whether one is due; the tests
// for the cause and for a living instance are in UpdatePVPLeagueInfo.
void GameListLEAGUEInfo::AddPromoteRewardPopup()
{
    Queue<PVPPromoteRewardPopup>(
        RemakeRewardPopup(PromoteRewardPopupObject, PrefabPromoteRewardPopup.Get(), kPromoteRewardPopupDepth));
}

void GameListLEAGUEInfo::AddLeagueRewardPopup()
{
    Queue<CPVPRewardPopup>(
        RemakeRewardPopup(LeagueRewardPopupObject, PrefabRewardPopup.Get(), kLeagueRewardPopupDepth));
}

void GameListLEAGUEInfo::AddAwayWinPopup()
{
    Queue<CPVPAwayWinPopup>(RemakeRewardPopup(AwayWinRewardPopupObject, PrefabAwayWinPopup.Get(), kAwayWinPopupDepth));
}

// ---- Bracket scroll

float GameListLEAGUEInfo::GetUserGroupPos()
{
    const PVPLeagueManager& league = League();
    const float floor = static_cast<float>(league.get_NowLeagueFloor());
    // Each half starts at its own end of the bracket and both meet in the middle. On floor 0 slot
    // 3 gives 0 and slot 12 gives 1; on floor 2 they give about 0.33 and 0.67; on floor 3 both
    // give 0.5.
    if (league.GetUserSlotIndex() < kUpperHalfSlots)
        return floor * kFloorScroll;
    return 1.0f - floor * kFloorScroll;
}

brask::Enumerator GameListLEAGUEInfo::UpdateScrollPos()
{
    // UpdatePVPLeagueInfo has only just activated the page and filled the bracket; the frame's
    // wait lets that take effect before the panel is scrolled.
    co_yield nullptr;
    // The screen may have gone during the frame.
    if (!brask::IsAlive(this) || !brask::IsAlive(ParentMatchList.Get()))
        co_return;
    zunda::UIDraggablePanel* panel = ParentMatchList->GetComponent<zunda::UIDraggablePanel>();
    if (!brask::IsAlive(panel))
        co_return;
    // The position is worked out after the wait, so it follows the league state of that moment,
    // not the one at the start of the coroutine.
    panel->SetDragAmount(0, GetUserGroupPos(), false);
    // The second call also moves the scroll bars.
    panel->SetDragAmount(0, GetUserGroupPos(), true);
}

// ---- Buttons

void GameListLEAGUEInfo::ShowPVPRankingBtnClick()
{
    // Opens nothing by itself: the popup is made in OnRecv_SC_GalaxyRank, once there is a ranking
    // to show.
    Send(MSG_COMMAND::SC_GALAXY_RANK, this, BuildGalaxyRank(1, 0));
}

void GameListLEAGUEInfo::OnRecv_SC_GalaxyRank(SC_GalaxyRank* msg, int32_t attachedInfoStartOffset)
{
    Deregister(MSG_COMMAND::SC_GALAXY_RANK, this);
    if (msg == nullptr)
        return;
    // Stored before the popup is made, because the popup is handed just the page numbers and the
    // type; the ranking itself has to be in the league manager by then.
    ApplyGalaxyRank(*msg, League());
    GameObject* made = OpenLeaguePopup(PrefabRankingPopup.Get(), 0);
    if (auto* ranking = made != nullptr ? made->GetComponent<CPVPRankingPopup>() : nullptr; brask::IsAlive(ranking))
        ranking->SetPVPRank(msg->current_page, msg->max_page, msg->type);
}

// Opened at depth 0 like the ranking popup, and without a request.
void GameListLEAGUEInfo::ShowRewardBtnClick()
{
    OpenLeaguePopup(PrefabRewardInfoPopup.Get(), 0);
}

void GameListLEAGUEInfo::BattleStartBtnClick()
{
    // With no globe left the shop popup opens instead, and the method ends before the match start
    // values are changed or a request is sent.
    if (PlayerState::Instance().assets.get_Globe() == 0)
    {
        GameObject* made = OpenLeaguePopup(PrefabGlobeShopPopup.Get(), kFrontPopupZ);
        // Names this screen as the receiver, so that the answer to a purchase ends up in
        // OnRecv_SC_ShopGlobe.
        if (auto* shop = made != nullptr ? made->GetComponent<CPVPGlobeShopPopup>() : nullptr; brask::IsAlive(shop))
            shop->NetworkReceiver = this;
        return;
    }
    MatchManager& matches = Matches();
    // Marks the coming match as a league match before the request goes out. BackBtnClick sets both
    // values to NOTHING again.
    matches.m_PlayStartContent = eCONTENT::PVP;
    matches.m_PlayStartChapterType = eCHAPTER::LEAGUE;
    const GalaxySlot* target = League().GetMatchTargetSlotInfo();
    ReplyOutcomes unused; // the globe shop is this screen's own popup, opened above
    // A missing target is sent as sid 0. The builder may return null, in which case nothing is
    // registered or sent. The answer goes to the PvP list, since this screen has no handler for
    // it.
    if (CS_GalaxyMatchTarget* request = BuildGalaxyMatchTarget(PlayerState::Instance().assets.get_Globe(),
                                                               target != nullptr ? target->sid : 0, unused))
        Send(MSG_COMMAND::SC_GALAXY_MATCH_TARGET, PvpList(), request);
}

void GameListLEAGUEInfo::OnRecv_SC_ShopGlobe(SC_ShopGlobe* msg)
{
    Deregister(MSG_COMMAND::SC_SHOP_GLOBE, this);
    if (msg == nullptr)
        return;
    const char* text = nullptr;
    // The title is the same for each handled result and only the text differs: result 2, for
    // example, shows the charge title with the gold failure text. Any code other than 0, 1 or 2
    // ends without a notice.
    switch (msg->result)
    {
        case 0: text = "ui_pvp_battleball_complete"; break;
        case 1: text = "ui_pvp_battleball_existence_error"; break;
        case 2: text = "ui_cashshop_gold_fail"; break;
        default: return;
    }
    OpenNotice("ui_pvp_battleball_charge_start", text);
}

void GameListLEAGUEInfo::BattleResetBtnClick()
{
    MsgBoxManager* boxes = MsgBoxManager::get_Instance();
    if (!brask::IsAlive(boxes) || !brask::IsAlive(boxes->MsgBox2Btn.Get()))
        return;
    // Affects the wording only: a remaining time of 90 asks about a paid reset and 0 about a free
    // one, while confirming leads to ActionResetOK in both cases.
    const bool paid = League().RemainResetTime != 0;
    boxes->MsgBox2Btn->Open(KeyText("ui_pvp_main_title"),
                            KeyText(paid ? "ui_pvp_reset_popup_pay" : "ui_pvp_reset_popup_free"),
                            KeyText("ui_ch_button_confirm"), KeyText("ui_ch_button_cancel"),
                            boxes::ActionOf(this, StaticClass(), "ActionResetOK"), nullptr, nullptr);
}

// The request is built from the league state as it is when the player confirms, not as it was when
// the box opened.
void GameListLEAGUEInfo::ActionResetOK()
{
    Send(MSG_COMMAND::SC_GALAXY_LEAGUE_RESET, this, BuildGalaxyLeagueReset(League()));
}

// Nothing of the message is read, so a null one leads to the same follow-up request. The page is
// not redrawn until that request is answered.
void GameListLEAGUEInfo::OnRecv_SC_GalaxyLeagueReset(SC_GalaxyLeagueReset* msg)
{
    KestoEngine::Debug::Log(S("NetworkManaer SC_GalaxyLeagueReset"));
    Deregister(MSG_COMMAND::SC_GALAXY_LEAGUE_RESET, this);
    // The new run arrives through OnRecv_SC_GalaxyInfo.
    Send(MSG_COMMAND::SC_GALAXY_INFO, this, BuildGalaxyInfo());
}

// Only asks; the request is sent from OkArenaRefresh. The action is bound by name, so the string
// has to match the one in Register.
void GameListLEAGUEInfo::ArenaRefreshBtnClick()
{
    MsgBoxManager* boxes = MsgBoxManager::get_Instance();
    if (brask::IsAlive(boxes) && brask::IsAlive(boxes->MsgBoxYN.Get()))
        boxes->MsgBoxYN->Open(boxes::ActionOf(this, StaticClass(), "OkArenaRefresh"), S("ui_pvp_arena_title"),
                              S("ui_pvp_arena_list_refresh_word"));
}

void GameListLEAGUEInfo::OkArenaRefresh()
{
    Send(MSG_COMMAND::SC_ARENA_REFRESH, this, CS_ArenaRefresh::New());
}

void GameListLEAGUEInfo::OnRecv_SC_ArenaRefresh(SC_ArenaRefresh* msg)
{
    // The receiver stays registered; the new list comes as arena information to the connection.
    if (msg == nullptr)
        return;
    ReplyOutcomes out;
    ApplyArenaRefresh(*msg, out);
    // A reply may yield no box at all, and then nothing appears. The arena rows are not touched
    // here.
    for (const ReplyOutcomes::Box& box : out.boxes)
        OpenNotice(box.title.c_str(), box.text.c_str());
}

void GameListLEAGUEInfo::VictoriesInfoBtnClick()
{
    MakeUnder(PrefabArenaVictoriesPopup.Get(), ParentArenaPopup.Get(), kFrontPopupZ);
}

void GameListLEAGUEInfo::BackBtnClick()
{
    // The rest of the method still uses this object's members, so the unloading must not destroy
    // it before the method returns.
    if (SubSceneManager* manager = SubSceneManager::get_Instance(); brask::IsAlive(manager))
        manager->UnloadSubScene(eSUBSCENE::PVP, true);
    GameList::ReturnToLobby();
    if (ModesLobby* menu = Lobby())
    {
        // The reverse of what SetPVPLeagueInfoScene did to the lobby. The buff list is missing
        // here because OnDisable brings it back.
        SetActive(menu->get_rightArrow(), true);
        PlayPosition(menu->get_MainTopUserInfo(), true);
        menu->ShowMainPage(true);
    }
    if (AppBackButtonManager* back = AppBackButtonManager::get_Instance(); brask::IsAlive(back))
    {
        back->RemoveObject(this);
        // The list registered itself, not the screen: left registered, it would take the device
        // back key on the lobby and do nothing with it (its screen is gone).
        if (brask::IsAlive(ParentMono.Get()))
            back->RemoveObject(ParentMono.Get());
    }
    // Clears the choice made in BattleStartBtnClick, so that the lobby is not left with a league
    // match marked as the one to start.
    MatchManager& matches = Matches();
    matches.m_PlayStartContent = eCONTENT::NOTHING;
    matches.m_PlayStartChapterType = eCHAPTER::NOTHING;
    // Both managers are singletons and outlive the screen, so their state is reset here instead of
    // being carried into the next visit.
    League().Initialize();
    PVPArenaManager::Instance().Initialize();
}

// ---- Registration

void GameListLEAGUEInfo::Register(brask::ClassBuilder<GameListLEAGUEInfo>& c)
{
    using Self = GameListLEAGUEInfo;
    // The strings are the names by which members are reached from outside C++.
    // ArenaRadioStateChange, LeagueRadioStateChange, ActionResetOK and OkArenaRefresh are also
    // bound by string in this class, so a rename has to change both places. The fields flagged
    // BRASK_FIELD_PRIVATE are public members in C++; the flag applies to the registered
    // description.
    c.Name("", "GameListLEAGUEInfo")
        .Field("ParentPVPArena", &Self::ParentPVPArena)
        .Field("ParentPVPLeague", &Self::ParentPVPLeague)
        .Field("ParentTitleBar", &Self::ParentTitleBar)
        .Field("ParentTopInfo", &Self::ParentTopInfo)
        .Field("ParentLeagueInfo", &Self::ParentLeagueInfo)
        .Field("ParentLeaguePopup", &Self::ParentLeaguePopup)
        .Field("ParentMatchList", &Self::ParentMatchList)
        .Field("PrefabRewardPopup", &Self::PrefabRewardPopup)
        .Field("PrefabAwayWinPopup", &Self::PrefabAwayWinPopup)
        .Field("PrefabRankingPopup", &Self::PrefabRankingPopup)
        .Field("PrefabRewardInfoPopup", &Self::PrefabRewardInfoPopup)
        .Field("PrefabGlobeShopPopup", &Self::PrefabGlobeShopPopup)
        .Field("PrefabPromoteRewardPopup", &Self::PrefabPromoteRewardPopup)
        .Field("ParentArenaPopup", &Self::ParentArenaPopup)
        .Field("PrefabArenaVictoriesPopup", &Self::PrefabArenaVictoriesPopup)
        .Field("BtnRadioArena", &Self::BtnRadioArena)
        .Field("BtnRadioLeague", &Self::BtnRadioLeague)
        .Field("PVPArenaUserInfo", &Self::PVPArenaUserInfo)
        .Field("PVPArenaItemList", &Self::PVPArenaItemList)
        .Field("BtnPrevSeasonRewardTw", &Self::BtnPrevSeasonRewardTw)
        .Field("ParentMono", &Self::ParentMono, BRASK_FIELD_PRIVATE)
        .Field("LeagueRewardPopupObject", &Self::LeagueRewardPopupObject, BRASK_FIELD_PRIVATE)
        .Field("AwayWinRewardPopupObject", &Self::AwayWinRewardPopupObject, BRASK_FIELD_PRIVATE)
        .Field("PromoteRewardPopupObject", &Self::PromoteRewardPopupObject, BRASK_FIELD_PRIVATE)
        .Method("Awake", &Self::Awake)
        .Method("OnEnable", &Self::OnEnable)
        .Method("OnDisable", &Self::OnDisable)
        .Method("Show", &Self::Show)
        .Method("UnShow", &Self::UnShow)
        .Method("SetPVPLeagueInfoScene", &Self::SetPVPLeagueInfoScene)
        .Method("UpdatePVPLeagueInfo", &Self::UpdatePVPLeagueInfo)
        .Method("UpdatePVPArenaInfo", &Self::UpdatePVPArenaInfo)
        .Method("AddLeagueRewardPopup", &Self::AddLeagueRewardPopup)
        .Method("AddAwayWinPopup", &Self::AddAwayWinPopup)
        .Method("AddPromoteRewardPopup", &Self::AddPromoteRewardPopup)
        .Method("ShowPVPRankingBtnClick", &Self::ShowPVPRankingBtnClick)
        .Method("ShowRewardBtnClick", &Self::ShowRewardBtnClick)
        .Method("BattleStartBtnClick", &Self::BattleStartBtnClick)
        .Method("BattleResetBtnClick", &Self::BattleResetBtnClick)
        .Method("ActionResetOK", &Self::ActionResetOK)
        .Method("ArenaRefreshBtnClick", &Self::ArenaRefreshBtnClick)
        .Method("OkArenaRefresh", &Self::OkArenaRefresh)
        .Method("VictoriesInfoBtnClick", &Self::VictoriesInfoBtnClick)
        .Method("BackBtnClick", &Self::BackBtnClick)
        .Method("ArenaRadioStateChange", &Self::ArenaRadioStateChange)
        .Method("LeagueRadioStateChange", &Self::LeagueRadioStateChange)
        .Method("OnRecv_SC_GalaxyRank", &Self::OnRecv_SC_GalaxyRank)
        .Method("OnRecv_SC_GalaxyLeagueReset", &Self::OnRecv_SC_GalaxyLeagueReset)
        .Method("OnRecv_SC_GalaxyInfo", &Self::OnRecv_SC_GalaxyInfo)
        .Method("OnRecv_SC_ShopGlobe", &Self::OnRecv_SC_ShopGlobe)
        .Method("OnRecv_SC_ArenaInfo", &Self::OnRecv_SC_ArenaInfo)
        .Method("OnRecv_SC_ArenaRefresh", &Self::OnRecv_SC_ArenaRefresh)
        .Method("OnRecv_SC_GalaxySeasonReward", &Self::OnRecv_SC_GalaxySeasonReward)
        .Method("GetUserGroupPos", &Self::GetUserGroupPos);
}
} // namespace game

namespace game
{
// The classes of this file, for the library's registration list.
void RegisterGameListLEAGUEInfoClasses()
{
    // Called for its effect on the library; the result is not used.
    brask::ClassOf<GameListLEAGUEInfo>();
}
} // namespace game
