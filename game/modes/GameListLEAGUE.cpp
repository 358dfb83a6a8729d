// The PvP list of the lobby's game list: the steps from the information screen to the pre-match view.
#include <string>

#include "game/core/AppBackButtonManager.h"
#include "game/core/SubScenes.h" // eSUBSCENE
#include "game/modes/ModesLobby.h"
#include "game/player/ScreenServices.h" // LobbyScreen
#include "game/modes/SubContentsMenuBackground.h"
#include "game/messages/ArenaMessages.gen.h"
#include "game/messages/LeagueMessages.gen.h"
#include "game/modes/GameList.h"
#include "game/modes/GameListLEAGUEInfo.h"
#include "game/modes/MainMatchInfo.h"
#include "game/modes/ScreenChildren.h"
#include "game/player/MatchManager.h"
#include "game/player/PVPManager.h"
#include "game/player/PlayerState.h"
#include "game/player/ServerLink.h"
#include "game/player/PvpModeReplies.h" // ApplyGalaxyMatchTarget
#include "game/subscenes/SubSceneCards.h"
#include "game/subscenes/SubSceneManager.h"
#include "game/ui-widgets/boxes/NeighbourScreens.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"

namespace game
{
namespace
{
using KestoEngine::GameObject;
using KestoEngine::Transform;
using screens::Child;
using screens::On;

ModesLobby* Lobby()
{
    return ModesLobby::Running();
}

// A manager that fails the IsAlive test comes back as null, so callers need only one null check
// before using it.
SubSceneManager* SubScenesOrNull()
{
    SubSceneManager* manager = SubSceneManager::get_Instance();
    return brask::IsAlive(manager) ? manager : nullptr;
}

// Does nothing when there is no live manager. Callers still move eLeagueStep on afterwards, so the
// step does not prove that a scene was really closed.
void Unload(eSUBSCENE kind)
{
    if (SubSceneManager* manager = SubScenesOrNull())
        manager->UnloadSubScene(kind, true);
}

// The reply handlers below call this before anything else, so the receiver is dropped even when
// the message turns out to be null.
void Deregister(MSG_COMMAND command, KestoEngine::Object* receiver)
{
    ServerLink::DeregMsgReceiver(static_cast<uint16_t>(command), receiver);
}

// Gives null when there is no lobby screen. Callers hand the result straight to the
// MainBattleTeamFormationViewExt helpers without testing it.
MainBattleTeamFormationView* PreMatchView()
{
    LobbyScreen* lobby = LobbyScreen::get_Instance();
    return lobby != nullptr ? lobby->get_teamformationView() : nullptr;
}

// The parent of the lobby's sub-contents background hidden (the PvP screen has its own).
void HideSubContentsBackground(ModesLobby* menu)
{
    GameObject* bg = menu->get_subContentsMenuBg();
    auto* back = brask::IsAlive(bg) ? bg->GetComponent<SubContentsMenuBackground>() : nullptr;
    if (brask::IsAlive(back))
        screens::SetActive(back->ParentBG.Get(), false);
}
} // namespace

// Ignores its arguments and opens no screen. The information screen is opened by the reply
// handlers, once their data has been stored.
void GameListLEAGUE::SetGameList(Chapter*, eCHAPTER, bool)
{
    AddToBackKey();
}

void GameListLEAGUE::Ctor()
{
    GameList::Ctor();
    // A starting step that AppBackButtonClick handles, so a back press before any reply finds a
    // defined state.
    eLeagueStep = eSTEP::ARENAINFO;
}

// Prepares the lobby around the PvP list, then loads the PVP sub-scene. Reply handlers pass false;
// the way back through ReopenInformationScreen passes true, which also turns the sub-contents
// background on again.
void GameListLEAGUE::OpenInformationScreen(bool showBackground)
{
    ModesLobby* menu = Lobby();
    if (menu != nullptr)
    {
        menu->SetGameList(eCONTENT::PVP, nullptr, eCHAPTER::NOTHING, false);
        if (showBackground)
        {
            menu->SetShowParentBackGround(true);
            if (brask::IsAlive(menu->get_subContentsMenuBg()))
                menu->get_subContentsMenuBg()->SetActive(true);
        }
        // Comes after the showBackground branch, so ParentBG is switched off last, whichever way
        // the flag is set.
        HideSubContentsBackground(menu);
    }
    // Without a manager the lobby changes above stay in place, but no scene is loaded.
    SubSceneManager* manager = SubScenesOrNull();
    if (manager == nullptr)
        return;
    // The list's own object: the lobby game list's child named after the PVP content.
    Transform* parent = menu != nullptr && brask::IsAlive(menu->get_gameList())
                            ? Child(brask::Ref<Transform>(menu->get_gameList()->get_transform()).Get(), "PVP")
                            : nullptr;
    // Covers both a missing lobby or game list and a game list with no "PVP" child: the scene then
    // hangs under this object.
    if (parent == nullptr)
        parent = get_transform();
    // The callback may run after this list has been destroyed, so it holds a Ref and tests it
    // before calling back.
    brask::Ref<GameListLEAGUE> self = this;
    manager->LoadSubScene(
        eSUBSCENE::PVP, parent,
        [self](SubScene* scene) {
            if (brask::IsAlive(self.Get()))
                self->LoadCompletePVPScene(scene);
        },
        nullptr);
}

void GameListLEAGUE::OnRecv_SC_GalaxyInfo(SC_GalaxyInfo* msg)
{
    Deregister(MSG_COMMAND::SC_GALAXY_INFO, this);
    // The league data is stored before the screen opens. A null message skips the storing only;
    // the screen still opens and the step still becomes LEAGUEINFO.
    if (msg != nullptr)
        PVPLeagueManager::Instance().SetPVPLeagueInfo(*msg);
    OpenInformationScreen(false);
    eLeagueStep = eSTEP::LEAGUEINFO;
    AddToBackKey();
}

void GameListLEAGUE::OnRecv_SC_ArenaInfo(SC_ArenaInfo* msg, int32_t attachedInfoStartOffset)
{
    Deregister(MSG_COMMAND::SC_ARENA_INFO, this);
    GameListLEAGUEInfo::StoreArenaInfo(msg, attachedInfoStartOffset);
    OpenInformationScreen(false);
    eLeagueStep = eSTEP::ARENAINFO;
    AddToBackKey();
}

void GameListLEAGUE::LoadCompletePVPScene(SubScene* SubSceneMono)
{
    // The cast turns a null scene or one of another type into null, which the alive test then
    // filters out. Only a live PvP card receives this list.
    if (auto* card = dynamic_cast<SubScene_PVP*>(SubSceneMono); brask::IsAlive(card))
        card->SetPVPLeagueInfoScene(this);
}

void GameListLEAGUE::GoToMatchInfo(eCHAPTER chapterType)
{
    Unload(eSUBSCENE::PVP);
    // Must be set before the load: MainMatchInfoLoadComplete reads ChapterType to choose the end
    // time and passes it on to the match screen.
    ChapterType = chapterType;
    LoadMainMatchInfo(nullptr);
    eLeagueStep = eSTEP::MATCHINFO;
}

void GameListLEAGUE::OnRecv_SC_GalaxyMatchTarget(SC_GalaxyMatchTarget* msg)
{
    Deregister(MSG_COMMAND::SC_GALAXY_MATCH_TARGET, this);
    // The applier's two calls, the PvP scene closing and the match preparation opening, are
    // GoToMatchInfo's work.
    ReplyOutcomes out;
    // The outcomes collected in out are not read here. With a null message the match screen still
    // opens, using whatever target the manager already holds.
    if (msg != nullptr)
        ApplyGalaxyMatchTarget(*msg, PVPLeagueManager::Instance(), out);
    GoToMatchInfo(eCHAPTER::LEAGUE);
}

void GameListLEAGUE::OnRecv_SC_ArenaTargetInfo(SC_ArenaTargetInfo* msg)
{
    Deregister(MSG_COMMAND::SC_ARENA_TARGET_INFO, this);
    MatchManager& matches = PlayerState::Instance().matches;
    // The start content and chapter are recorded even when the message is null, and before the
    // match screen is requested.
    matches.m_PlayStartContent = eCONTENT::PVP;
    matches.m_PlayStartChapterType = eCHAPTER::ARENA;
    if (msg != nullptr)
        PVPArenaManager::Instance().SetPVPArenaTargetInfo(*msg);
    GoToMatchInfo(eCHAPTER::ARENA);
}

void GameListLEAGUE::LoadMainMatchInfo(zunda::UITweener*)
{
    SubSceneManager* manager = SubScenesOrNull();
    if (manager == nullptr)
        return;
    brask::Ref<GameListLEAGUE> self = this;
    // Unlike the PVP scene, this one is always parented to the list's own transform.
    manager->LoadSubScene(
        eSUBSCENE::MATCHINFO, get_transform(),
        [self](SubScene* scene) {
            if (brask::IsAlive(self.Get()))
                self->MainMatchInfoLoadComplete(scene);
        },
        nullptr);
}

void GameListLEAGUE::MainMatchInfoLoadComplete(SubScene* SubSceneMono)
{
    // The cast comes first, so a null scene or one of another type is dropped before the alive
    // test.
    if (dynamic_cast<SubScene_MatchInfo*>(SubSceneMono) == nullptr || !brask::IsAlive(SubSceneMono))
        return;
    // A league match counts down to the end of the season.
    std::optional<System::DateTime> endTime;
    // SeasonResetTime is added as seconds to the current local time: 3600 at 12:00 gives an end
    // time of 13:00. For an arena match endTime stays empty.
    if (ChapterType == eCHAPTER::LEAGUE)
        endTime = System::DateTime::get_Now().AddSeconds(PVPLeagueManager::Instance().SeasonResetTime);
    MainMatchInfo::SetMainMatchInfoOf(SubSceneMono, this, nullptr, eCONTENT::PVP, ChapterType, 0, 0, endTime);
}

void GameListLEAGUE::ItemClick(MenuMatchListItem*, brask::String* _Background)
{
    // The clicked item itself is not used; only the background name is kept and passed on.
    Background = _Background;
    ShowBattleMatch(nullptr, _Background);
}

void GameListLEAGUE::ShowBattleMatch(zunda::UITweener*, brask::String* _Background)
{
    // The pre-match view is set up before the match scene is unloaded, and the step changes last.
    MainBattleTeamFormationViewExt::SetPVPViewSafe(PreMatchView(), _Background);
    Unload(eSUBSCENE::MATCHINFO);
    eLeagueStep = eSTEP::TEAMFORMATION;
}

void GameListLEAGUE::ReopenInformationScreen()
{
    OpenInformationScreen(true);
    // The step follows the manager's PVPType, not the previous step. A type other than LEAGUE or
    // ARENA leaves eLeagueStep as it was.
    const ePVPTYPE type = PVPManager::Instance().PVPType;
    if (type == ePVPTYPE::LEAGUE)
        eLeagueStep = eSTEP::LEAGUEINFO;
    else if (type == ePVPTYPE::ARENA)
        eLeagueStep = eSTEP::ARENAINFO;
}

// Walks the steps backwards: TEAMFORMATION to MATCHINFO, then MATCHINFO to the information screen.
// At an information step it closes the pre-match view and opens the same screen again.
void GameListLEAGUE::MainBackBtnClick()
{
    switch (eLeagueStep)
    {
        case eSTEP::TEAMFORMATION:
            MainBattleTeamFormationViewExt::setCloseSafe(PreMatchView());
            // ChapterType is still the one GoToMatchInfo set, so the match screen returns for the
            // same chapter.
            LoadMainMatchInfo(nullptr);
            eLeagueStep = eSTEP::MATCHINFO;
            break;
        case eSTEP::MATCHINFO:
            // This call also sets eLeagueStep, which is why the case has no assignment of its own.
            ReopenInformationScreen();
            Unload(eSUBSCENE::MATCHINFO);
            break;
        case eSTEP::ARENAINFO:
        case eSTEP::LEAGUEINFO:
            MainBattleTeamFormationViewExt::setCloseSafe(PreMatchView());
            ReopenInformationScreen();
            break;
    }
}

// Handles the application's back button by step. TEAMFORMATION shares the on-screen button's path,
// the information steps pass the press to the PvP card, and MATCHINFO does nothing here.
void GameListLEAGUE::AppBackButtonClick()
{
    switch (eLeagueStep)
    {
        case eSTEP::TEAMFORMATION: MainBackBtnClick(); break;
        case eSTEP::ARENAINFO:
        case eSTEP::LEAGUEINFO:
        {
            SubSceneManager* manager = SubScenesOrNull();
            auto* card =
                manager != nullptr ? dynamic_cast<SubScene_PVP*>(manager->GetLoadedSubScene(eSUBSCENE::PVP)) : nullptr;
            // The method is looked up by its string name, so renaming BackBtnClick would not be
            // caught at compile time. If the scene is not loaded, nothing is invoked.
            if (brask::IsAlive(card) && brask::IsAlive(card->PVPLeagueInfo.Get()))
                KestoEngine::SetupCoroutine::InvokeMember(card->PVPLeagueInfo.Get(), brask::String::New("BackBtnClick"),
                                                          nullptr);
            break;
        }
        case eSTEP::MATCHINFO: break;
    }
    // Reached from every case, including those that did nothing, so the wait is released after
    // each press.
    ReleaseBackKeyWait();
}

void GameListLEAGUE::ExcuteContentNothing()
{
    // Undoes the AddToBackKey done by SetGameList and the information replies.
    RemoveFromBackKey();
}

} // namespace game

BRASK_ENUM_REGISTER(game::GameListLEAGUE::eSTEP)
{
    // The plus sign joins the enum's name to its enclosing class, and values are registered as
    // int32_t.
    c.Name("", "GameListLEAGUE+eSTEP").EnumOf<int32_t>();
}

namespace game
{
void GameListLEAGUE::Register(brask::ClassBuilder<GameListLEAGUE>& c)
{
    using Self = GameListLEAGUE;
    // The strings are the names under which members can be found at run time, so they must stay in
    // step with any lookup by name.
    c.Name("", "GameListLEAGUE")
        .Constructor(&Self::Ctor)
        .Field("GameListObject", &Self::GameListObject)
        .Field("eLeagueStep", &Self::eLeagueStep, BRASK_FIELD_PRIVATE)
        .Method("OnRecv_SC_GalaxyInfo", &Self::OnRecv_SC_GalaxyInfo)
        .Method("OnRecv_SC_ArenaInfo", &Self::OnRecv_SC_ArenaInfo)
        .Method("OnRecv_SC_ArenaTargetInfo", &Self::OnRecv_SC_ArenaTargetInfo)
        .Method("OnRecv_SC_GalaxyMatchTarget", &Self::OnRecv_SC_GalaxyMatchTarget)
        .Method("SetLeagueStep", &Self::SetLeagueStep)
        .Method("AppBackButtonClick", &Self::AppBackButtonClick);
}
} // namespace game

namespace game
{
// The classes of this file, for the library's registration list.
void RegisterGameListLEAGUEClasses()
{
    // The result is dropped; the call is made for its effect on registration.
    brask::ClassOf<GameListLEAGUE>();
}
} // namespace game
