/*
 * Keeps one global pointer per screen, so that lower code can reach whichever screen is open
 * without knowing its class. A screen registers through its set_Instance, and callers read
 * get_Instance and must handle null. The lobby does more: registering it also installs the screen
 * calls it answers, which later come back through CarryOutLobbyCall to the lobby held at that
 * moment. It also keeps a small table of sub-scene screens by name.
 */
#include "game/player/ScreenServices.h"

#include <string>

#include "game/core/ScreenCall.h"

namespace game
{
namespace
{
// None of these pointers owns its screen: setting or clearing one deletes nothing, so a screen
// must clear its entry before it is destroyed.
LobbyScreen* s_Lobby = nullptr;
CardInfoScreen* s_CardInfoScreen = nullptr;
FormationScreen* s_FormationScreen = nullptr;
EvolutionScreen* s_EvolutionScreen = nullptr;
EnchantScreen* s_EnchantScreen = nullptr;
SellScreen* s_SellScreen = nullptr;
UpgradeScreen* s_UpgradeScreen = nullptr;
bool s_MatchSceneLoaded = false;

// The calls the lobby carries out, by kind: its own ("MenuMain.X", from the replies and from its
// boxes and panels) and those of the panels it holds (the top bar, the manager panel, the gift box,
// the friend screen, the collection book, the package notices, the special list, a market buy's
// card and stone reveals). False while no lobby is up.
bool CarryOutLobbyCall(const ScreenCall& call)
{
    // The lobby is looked up at call time, so the installed function stays valid after the lobby
    // closes or is replaced.
    return s_Lobby != nullptr && s_Lobby->CarryOut(call);
}

void InstallLobbyCalls()
{
    using K = ScreenCallKind;
    // A kind has to be listed here to be routed to CarryOutLobbyCall; overriding CarryOut for a
    // new kind is not enough.
    InstallScreenCalls({K::MenuMain_AllStarListArrived,
                        K::MenuMain_AllStarListRefreshGameListInfo,
                        K::MenuMain_CloseTeamFormationView,
                        K::MenuMain_OnGameStart,
                        K::MenuMain_OnGameStartSafe,
                        K::MenuMain_OpenDailyEventPopup,
                        K::MenuMain_OpenQuietDailyEventPopup,
                        K::MenuMain_RefreshUserPlayerCardImg,
                        K::MenuMain_RightArrowClick,
                        K::MenuMain_SetMainHeroinSprite,
                        K::MenuMain_ShowCollection,
                        K::MenuMain_ShowSponsorMissionPopup,
                        K::MenuMain_UpdateMission,
                        K::TopUserInfo_DestroyIncUserInfo,
                        K::TopUserInfo_RefreshRecallBtn,
                        K::ManagementMain_Refresh,
                        K::ManagementMain_VornStoneProduceID,
                        K::GiftBox_Refresh,
                        K::FriendListPanel_Open,
                        K::CollectionPanel_OpenPage,
                        K::CardInfoPopup_Reveal,
                        K::TransferMarketPanel_OpenStoneInfo,
                        K::PackageNoticeBehaviour_Refresh,
                        K::ThirtyDaysPackageNoticeBehaviour_Refresh,
                        K::MonthlyPackage_RefreshNotice,
                        K::SpecialMatchList_Refresh},
                       &CarryOutLobbyCall);
}
} // namespace

LobbyScreen* LobbyScreen::get_Instance()
{
    return s_Lobby;
}

void LobbyScreen::set_Instance(LobbyScreen* menu)
{
    // The pointer is stored before the calls are installed, so a call routed here already finds
    // the lobby. Clearing with null uninstalls nothing; the calls then answer false.
    s_Lobby = menu;
    // The lobby takes its reply calls from its start on.
    if (menu != nullptr)
        InstallLobbyCalls();
}

KestoEngine::ZedaDurerurod* LobbyScreen::GetScreen(const std::string& property) const
{
    for (const auto& [name, screen] : m_Screens)
        if (name == property)
            return screen;
    // An unknown name and a name whose screen was cleared both give null, so callers cannot tell
    // them apart.
    return nullptr;
}

void LobbyScreen::SetScreen(const std::string& property, KestoEngine::ZedaDurerurod* screen)
{
    for (auto& [name, held] : m_Screens)
        if (name == property)
        {
            // Overwriting in place keeps each name in the table once. Setting "MailPanel" to a
            // screen and later to null leaves one entry holding null.
            held = screen;
            return;
        }
    m_Screens.emplace_back(property, screen);
}

FormationScreen* FormationScreen::get_Instance()
{
    return s_FormationScreen;
}

void FormationScreen::set_Instance(FormationScreen* tab)
{
    s_FormationScreen = tab;
}

CardInfoScreen* CardInfoScreen::get_Instance()
{
    return s_CardInfoScreen;
}

void CardInfoScreen::set_Instance(CardInfoScreen* popup)
{
    s_CardInfoScreen = popup;
}

EvolutionScreen* EvolutionScreen::get_Instance()
{
    return s_EvolutionScreen;
}

void EvolutionScreen::set_Instance(EvolutionScreen* popup)
{
    s_EvolutionScreen = popup;
}

EnchantScreen* EnchantScreen::get_Instance()
{
    return s_EnchantScreen;
}

void EnchantScreen::set_Instance(EnchantScreen* tab)
{
    s_EnchantScreen = tab;
}

SellScreen* SellScreen::get_Instance()
{
    return s_SellScreen;
}

void SellScreen::set_Instance(SellScreen* tab)
{
    s_SellScreen = tab;
}

UpgradeScreen* UpgradeScreen::get_Instance()
{
    return s_UpgradeScreen;
}

void UpgradeScreen::set_Instance(UpgradeScreen* tab)
{
    s_UpgradeScreen = tab;
}

bool IsMatchSceneLoaded()
{
    return s_MatchSceneLoaded;
}

void SetMatchSceneLoaded(bool match)
{
    s_MatchSceneLoaded = match;
}

void ResetScreenServicesForTests()
{
    s_MatchSceneLoaded = false;
    s_Lobby = nullptr;
    s_CardInfoScreen = nullptr;
    s_FormationScreen = nullptr;
    s_EvolutionScreen = nullptr;
    s_EnchantScreen = nullptr;
    s_SellScreen = nullptr;
    s_UpgradeScreen = nullptr;
    // The tutorial's state is held outside this file's variables, so it needs its own reset.
    TutorialService::ResetForTests();
}
} // namespace game
