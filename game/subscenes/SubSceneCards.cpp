/*
 * Connects each loaded sub-scene card to the lobby: it hands the card's screen to the main menu,
 * opens the screen in the way its kind needs and takes it all back on unloading. What differs by
 * kind sits partly in the table behind RowOf and partly in the switches of OnLoad and OnUnload, so
 * a new kind has to be considered in both. Screens are reached by method name through messages or
 * runtime lookup, because their classes are not known here. Data for an opening comes from
 * SubSceneManager or from the one-shot action in OpenFunc. The end of the file registers the card
 * classes and maps each kind to its class.
 */
#include "game/subscenes/SubSceneCards.h"

#include <array>
#include <memory>

#include "game/core/AppBackButtonManager.h"
#include "game/core/AsClass.h"
#include "game/messages/CardsMessages.gen.h"
#include "game/player/ServerLink.h"
#include "game/player/CardTeamReplies.h" // BuildCardList
#include "game/player/ClubManager.h"     // ClubScreen
#include "game/player/Inventory.h"
#include "game/player/ScreenServices.h"
#include "game/player/TeamFormation.h"
#include "game/subscenes/MainDirectShowPopupManager.h"
#include "game/ui-widgets/scenes/LoadSceneManager.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "scripting-api/math/Vector.h"
#include "stand-ins/brask/BraskApi.h"

namespace game
{
namespace
{
// What a kind's card does beyond the base, as the kinds' table gives it.
struct CardRow
{
    const char* property;       // the main menu's property of the screen (null: none)
    bool openFunc;              // runs the one-shot opening action
    // Such a card joins the queue at the end of OnLoad and leaves it at the end of OnUnload.
    bool package;               // a package offer: the direct-show popup queue
    // Kept apart from the property itself because ALLSTAR sets one that unloading leaves in place.
    bool clearOnUnload;         // the main menu's property is cleared on unloading
    bool waitForCardList;       // shows only once the card list is in
    // Unlike the first property, this one is cleared on unloading whatever clearOnUnload says.
    const char* secondProperty; // the main menu's property of the second screen
};

const CardRow& RowOf(eSUBSCENE kind)
{
    // Indexed by the enum's value, so the rows must stand in the order of eSUBSCENE; the names
    // beside them are only comments and a swapped row would compile. A kind outside the table
    // makes at() throw.
    static const std::array<CardRow, kSubSceneKindCount> kRows = {{
        /* NONE */ {nullptr, false, false, false, false, nullptr},
        /* MAIL */ {"MailPanel", false, false, true, false, nullptr},
        /* COLLECTION */ {"CollectionPanel", false, false, true, false, nullptr},
        /* TRANSFER_MARKET */ {"TransferMarketPanel", false, false, true, false, nullptr},
        /* FRIEND */ {"FriendListPanel", true, false, true, false, nullptr},
        /* PROFILE */ {"ProfileInfoPopup", true, false, true, false, nullptr},
        /* SPONSOR */ {"SponsorMissionObjectUI", false, false, true, false, nullptr},
        /* MANAGEMENT */ {nullptr, false, false, false, false, "ManagerUseSkillPopup"},
        /* MANAGEMENT_SELECTION */ {nullptr, true, false, false, true, nullptr},
        /* ALLSTAR */ {"AllStarRoomPanel", true, false, false, false, nullptr},
        /* CARDMANAGE */ {nullptr, false, false, false, false, nullptr},
        /* GACHA */ {nullptr, false, false, false, false, nullptr},
        /* TEAM_PREVIEW */ {"teamformationView", true, false, true, false, nullptr},
        /* PACKAGE_BONUS */ {"MsgBoxBonusPackage", true, true, true, false, nullptr},
        /* PACKAGE_MONTHLY */ {"MsgBoxMonthlyPackage", true, true, true, false, nullptr},
        /* PACKAGE_DAILY */ {"MsgBoxDailyPackage", true, true, true, false, nullptr},
        /* PVP */ {nullptr, false, false, false, false, nullptr},
        /* SPECIAL_SCHEDULE */ {nullptr, false, false, false, false, nullptr},
        /* MATCHINFO */ {nullptr, false, false, false, false, nullptr},
        /* VIP_STORE */ {"MsgBoxVipStore", false, false, true, false, nullptr},
        /* PACKAGE_1YEAR */ {"MsgBox1YearPackage", true, true, true, false, nullptr},
        /* PACKAGE_30DAYS */ {"MsgBox30DaysPackage", true, true, true, false, nullptr},
        /* SKIN_STORE */ {"SkinStore", false, false, true, false, nullptr},
        /* CLUB */ {"ClubMainPanel", false, false, true, false, nullptr},
        /* RECALL */ {"MsgBoxRecall", false, false, true, true, nullptr},
    }};
    return kRows.at(static_cast<size_t>(kind));
}

// A screen's lifecycle call, sent by name to its object (the screens live in libraries above this one).
void Call(KestoEngine::ZedaDurerurod* screen, const char* method)
{
    // DontRequireReceiver lets a screen without such a method pass without complaint.
    if (brask::IsAlive(screen))
        brask::Ref<KestoEngine::GameObject>(screen->get_gameObject())
            ->SendMessage(brask::String::New(method), KestoEngine::SendMessageOptions::DontRequireReceiver);
}

// The screen's own operation of no arguments, when its class has one (a message would reach the
// other components of its object too).
void CallOwn(KestoEngine::ZedaDurerurod* screen, const char* method)
{
    if (!brask::IsAlive(screen))
        return;
    // Looked up on the screen's own class with no parameters; a class that lacks the method is
    // left alone.
    if (BraskMethod* operation = brask_class_get_method_from_name(screen->GetClass(), method, 0))
        brask::detail::InvokeOrThrow(operation, screen, nullptr);
}

// A built screen's operation of one flag ("Open", "Show"), called directly: a screen that switched
// itself off as it woke gets no message.
void CallWithFlag(KestoEngine::ZedaDurerurod* screen, const char* method, bool flag)
{
    if (!brask::IsAlive(screen))
        return;
    // InvokeMember takes its argument as an object, so the flag is boxed.
    KestoEngine::SetupCoroutine::InvokeMember(
        screen, brask::String::New(method),
        static_cast<brask::Object*>(brask_value_box(brask::ClassOf<bool>(), &flag)));
}

// A built screen's operation of two flags ("Open(flag, vornOpen)"), called directly as the one-flag
// operations are.
void CallWithFlags(KestoEngine::ZedaDurerurod* screen, const char* method, bool first, bool second)
{
    if (!brask::IsAlive(screen))
        return;
    // The parameter count is part of the lookup, so a method of the same name with one flag is not
    // picked.
    BraskMethod* operation = brask_class_get_method_from_name(screen->GetClass(), method, 2);
    if (operation == nullptr)
        return;
    // Here the runtime is given the addresses of the plain values, not boxes; both parameters live
    // until the call returns.
    void* args[] = {&first, &second};
    brask::detail::InvokeOrThrow(operation, screen, args);
}

void SetCurrentScene(eSCENE scene)
{
    // OnLoad names the card-management or gacha scene here, and OnUnload puts MAIN back.
    LoadSceneManager::get_Instance()->eLoadScene = scene;
}

// The transfer market's kind from the opening data: a 32-bit integer, NORMAL (1) when none.
int32_t MarketType(brask::Object* data)
{
    if (data == nullptr)
        return 1;
    // The class must match exactly before the value is read, since unboxing through a raw cast
    // would take the bytes of another type for an integer.
    if (data->GetClass() != brask::ClassOf<int32_t>())
        brask::Throw<System::InvalidCastException>("The transfer market's opening data is not a market type.");
    return *static_cast<const int32_t*>(brask_object_unbox(data));
}
} // namespace

SubSceneCard::OpenAction& SubSceneCard::OpenFunc(eSUBSCENE kind)
{
    // One slot per kind, living as long as the program, so an action can be left before its card
    // is loaded. A second action for the same kind replaces the first, and a kind outside the
    // array makes at() throw.
    static std::array<OpenAction, kSubSceneKindCount> actions;
    return actions.at(static_cast<size_t>(kind));
}

// Runs in a fixed order: wait for the card list if needed, base load, screens handed to the menu,
// opening call by kind, one-shot action, popup queue. The two early returns leave m_Shown
// untouched, so a load that stopped short does not count as a showing.
void SubSceneCard::OnLoad(KestoEngine::GameObject* hideSceneObj)
{
    const eSUBSCENE kind = get_eSubScne();
    const CardRow& row = RowOf(kind);
    // Applies to MANAGEMENT_SELECTION and RECALL. The base load has not run at this point, so the
    // later call does the whole load and not a second half.
    if (row.waitForCardList && !Inventory::get_Instance().IsInit())
    {
        // Shown again with the same covered object once the card list is in.
        auto self = std::make_shared<brask::GCHandle>(this);
        // The reply comes after this call has returned, so the lambda holds handles instead of
        // bare pointers; the shared pointers let copies of the lambda use the same two handles.
        auto hide = std::make_shared<brask::GCHandle>(reinterpret_cast<brask::Object*>(hideSceneObj));
        // Set before the request goes out, so the reply finds it. The lambda enters OnLoad from
        // the top; with the list in, the test above then fails and the load goes on. A card that
        // is gone by then is skipped.
        Inventory::get_Instance().set_OnRecvCardListFunc([self, hide]() {
            brask::Ref<SubSceneCard> card = static_cast<SubSceneCard*>(self->Target());
            if (card != nullptr)
                card->OnLoad(reinterpret_cast<KestoEngine::GameObject*>(hide->Target()));
        });
        ServerLink::ReqSendMsg(BuildCardList(), false);
        return;
    }
    // Done ahead of the base load, so it also holds for a load that ends at the m_IsAwaked test.
    if (kind == eSUBSCENE::MATCHINFO)
        if (AppBackButtonManager* back = AppBackButtonManager::get_Instance())
            back->set_Waiting(true);
    // Read before m_Shown is set below; afterwards a first showing could not be told from a later
    // one. The CARDMANAGE case uses it.
    const bool reshowing = m_Shown;
    SubScene::OnLoad(hideSceneObj);
    if (!m_IsAwaked)
        return;
    m_Shown = true;
    // The menu can be absent, so every use of it below is guarded and the screen is still opened
    // without it.
    LobbyScreen* menu = LobbyScreen::get_Instance();
    KestoEngine::ZedaDurerurod* screen = Screen();
    if (menu != nullptr && row.property != nullptr)
        menu->SetScreen(row.property, screen);
    if (menu != nullptr && row.secondProperty != nullptr)
        menu->SetScreen(row.secondProperty, SecondScreen());
    SubSceneManager* manager = SubSceneManager::get_Instance();
    switch (kind)
    {
        case eSUBSCENE::TRANSFER_MARKET:
        {
            // The screen opens on the tab handed in (called directly: it waits switched off).
            int32_t type = MarketType(manager != nullptr ? manager->GetSubSceneSubData(kind) : nullptr);
            if (brask::IsAlive(screen))
                KestoEngine::SetupCoroutine::InvokeMember(
                    screen, brask::String::New("OpenByLobby"),
                    static_cast<brask::Object*>(brask_value_box(brask::ClassOf<int32_t>(), &type)));
            // The tab is used up by this opening. With a boxed 2 handed in, this load passes 2 to
            // OpenByLobby; once the data is gone, a load without new data falls back to 1.
            if (manager != nullptr)
                manager->RemoveSubSceneSubData(kind);
            break;
        }
        case eSUBSCENE::CLUB:
        {
            // The club screen opens on the tab it chooses, with the search handed in, if any.
            brask::Ref<brask::Object> data = manager != nullptr ? manager->GetSubSceneSubData(kind) : nullptr;
            // Without an installed function the club screen is not opened here, yet the data
            // handed in is still dropped below, so it cannot turn up in a later opening.
            if (ClubScreen::OpenLoadedFunc open = ClubScreen::OpenLoaded())
                open(screen, data.Get());
            if (manager != nullptr)
                manager->RemoveSubSceneSubData(kind);
            break;
        }
        case eSUBSCENE::MAIL: CallWithFlag(screen, "Open", true); break;
        // The collection book opens on its first colour tab.
        case eSUBSCENE::COLLECTION: CallWithFlags(screen, "Open", true, false); break;
        case eSUBSCENE::SPONSOR:
            // The sponsor screen shows itself and its popup.
            CallWithFlag(screen, "Show", true);
            break;
        case eSUBSCENE::VIP_STORE:
        case eSUBSCENE::RECALL:
        case eSUBSCENE::SKIN_STORE:
            // The box waits switched off in its level, where a message would not reach it.
            if (brask::IsAlive(screen))
                KestoEngine::SetupCoroutine::InvokeMember(screen, brask::String::New("Open"), nullptr);
            break;
        case eSUBSCENE::MANAGEMENT:
            // The instance is made before Open is sent; OnUnload has the counterpart, the
            // OnDestroy call.
            Call(screen, "CreateInstance");
            Call(screen, "Open");
            break;
        case eSUBSCENE::CARDMANAGE:
            SetCurrentScene(eSCENE::MAIN_CARDMANAGE);
            // On the first completed load reshowing is false and no Start is sent from here; later
            // loads send it to set the screen up again.
            if (reshowing)
                Call(screen, "Start");
            break;
        case eSUBSCENE::GACHA:
            SetCurrentScene(eSCENE::MAIN_GACHA);
            // Sent on each load, with no test of reshowing as in the card-management case.
            Call(screen, "Start");
            break;
        case eSUBSCENE::TEAM_PREVIEW:
            if (menu != nullptr)
            {
                // The cast is unchecked and rests on the kind: a card that reports TEAM_PREVIEW
                // must be a SubScene_TeamPreview, the pairing CardClassOf gives.
                menu->HideBlackPanel = static_cast<SubScene_TeamPreview*>(this)->m_BlackPanel.Get();
                brask::Ref<KestoEngine::Transform> self = get_transform();
                KestoEngine::Vector3 at = self->get_localPosition();
                at.z -= 3.0f;
                self->set_localPosition(at);
            }
            break;
        default: break;
    }
    if (row.openFunc)
    {
        OpenAction& action = OpenFunc(kind);
        // With no action waiting, the screen stays as the switch above left it.
        if (action)
        {
            // Taken out and cleared before it runs, so an action that leaves a new one for the
            // same kind does not have it wiped, and a nested load does not run this one twice. The
            // explicit null is needed because a moved-from function is not sure to be empty.
            OpenAction run = std::move(action);
            action = nullptr;
            run(screen);
        }
    }
    if (row.package)
    {
        // Comes last because AddObject switches this card's object off; the opening action has had
        // its turn by then. PlayShowPopup then activates whichever popup is first. At priority 0
        // the offer passes a waiting popup of priority 2 but stays behind another offer queued
        // earlier.
        MainDirectShowPopupManager* queue = MainDirectShowPopupManager::get_Instance();
        queue->AddObject(get_gameObject(), 0);
        queue->PlayShowPopup();
    }
}

// Undoes OnLoad: the screen is told first, then the base unloads, the menu's properties are
// cleared, the kind's own changes are reversed and the popup queue moves on.
void SubSceneCard::OnUnload()
{
    const eSUBSCENE kind = get_eSubScne();
    const CardRow& row = RowOf(kind);
    // Sent before the base unload, since a message does not reach an object that is switched off.
    if (kind == eSUBSCENE::CARDMANAGE || kind == eSUBSCENE::GACHA)
        Call(Screen(), "OnUnload");
    SubScene::OnUnload();
    LobbyScreen* menu = LobbyScreen::get_Instance();
    // Keeps the menu from holding on to a screen whose card has been unloaded.
    if (menu != nullptr && row.clearOnUnload && row.property != nullptr)
        menu->SetScreen(row.property, nullptr);
    if (menu != nullptr && row.secondProperty != nullptr)
        menu->SetScreen(row.secondProperty, nullptr);
    switch (kind)
    {
        case eSUBSCENE::TEAM_PREVIEW:
            if (menu != nullptr)
                menu->HideBlackPanel = nullptr;
            break;
        // The manager screen forgets itself as its static Instance.
        case eSUBSCENE::MANAGEMENT: CallOwn(Screen(), "OnDestroy"); break;
        case eSUBSCENE::CARDMANAGE:
        case eSUBSCENE::GACHA:
            // The scene is put back before OnComeBack, so the menu already finds MAIN as the
            // current scene.
            SetCurrentScene(eSCENE::MAIN);
            if (menu != nullptr)
                menu->OnComeBack();
            break;
        default: break;
    }
    // Takes this card out of the queue and shows the next popup waiting. A later load queues the
    // card anew, behind others of the same priority.
    if (row.package)
        MainDirectShowPopupManager::get_Instance()->ShowNextPopup(get_gameObject());
}

// Walks from the screen to its tab field, from the tab to the component on the same object, and
// calls that component's method with the PVP team's index. Each link is tested, and a missing one
// ends the call with nothing changed.
void SubScene_CardManage::SetPVPTeamFormatiton()
{
    // The card-management screen and its tabs are the card screens' classes, above this library:
    // the tab is read through the field's registration and called through its method's.
    KestoEngine::ZedaDurerurod* screen = Screen();
    if (!brask::IsAlive(screen))
        return;
    BraskClassField* field = brask_class_get_field_from_name(screen->GetClass(), "m_FormationTap");
    if (field == nullptr)
        return;
    brask::Object* tab = nullptr;
    // The field is read as a plain object, so As has to confirm that it is a component before its
    // game object is asked for.
    brask_field_get_value(screen, field, &tab);
    auto* tabPage = brask::IsAlive(tab) ? As<KestoEngine::Component>(tab) : nullptr;
    if (tabPage == nullptr)
        return;
    KestoEngine::Component* formation = brask::Ref<KestoEngine::GameObject>(tabPage->get_gameObject())
                                            ->GetComponent(brask::String::New("FormationTap"));
    // The method must take exactly one parameter; the index goes in by address, so team has to
    // outlive the call.
    BraskMethod* show = brask::IsAlive(formation)
                            ? brask_class_get_method_from_name(formation->GetClass(), "SetShowTeamformation", 1)
                            : nullptr;
    if (show == nullptr)
        return;
    int32_t team = TeamFormation::kPVPTeamIdx;
    void* args[] = {&team};
    BraskObject* exception = nullptr;
    brask_runtime_invoke(show, formation, args, &exception);
}

void SubSceneCard::Register(brask::ClassBuilder<SubSceneCard>& c)
{
    c.Name("", "SubSceneCard").Field("m_Shown", &SubSceneCard::m_Shown);
}
} // namespace game

// Defines a card's Register with one field. The card and field identifiers are turned into the
// registered names, so renaming either in C++ also changes the name under which the runtime finds
// it. The macro adds the game namespace itself and is therefore used outside it.
#define KESTO_REGISTER_CARD(Card, F) \
    void game::Card::Register(brask::ClassBuilder<Card>& c) \
    { \
        c.Name("", #Card).Field(#F, &Card::F); \
    }
// The same for a card with two fields, such as one that also fills the menu's second property.
#define KESTO_REGISTER_CARD2(Card, F, F2) \
    void game::Card::Register(brask::ClassBuilder<Card>& c) \
    { \
        c.Name("", #Card).Field(#F, &Card::F).Field(#F2, &Card::F2); \
    }

KESTO_REGISTER_CARD(SubScene_Mail, m_MailPanel)
KESTO_REGISTER_CARD(SubScene_Collection, m_CollectionPanel)
KESTO_REGISTER_CARD(SubScene_TransferMarket, m_TransferMarketPanel)
KESTO_REGISTER_CARD(SubScene_Friend, m_FriendListPanel)
KESTO_REGISTER_CARD(SubScene_Profile, m_ProfileInfoPopup)
KESTO_REGISTER_CARD(SubScene_Sponsor, m_SponsorMissionUI)
KESTO_REGISTER_CARD2(SubScene_Management, m_ManagementMain, m_ManagerUseSkillPopup)
KESTO_REGISTER_CARD(SubScene_ManagementSelection, m_ManagementSelection)
KESTO_REGISTER_CARD(SubScene_AllStar, m_AllStarRoomPanel)
void game::SubScene_CardManage::Register(brask::ClassBuilder<SubScene_CardManage>& c)
{
    // Written out by hand because this card registers a method besides its field, which the macros
    // do not cover.
    c.Name("", "SubScene_CardManage")
        .Field("m_CardManageMain", &SubScene_CardManage::m_CardManageMain)
        .Method("SetPVPTeamFormatiton", &SubScene_CardManage::SetPVPTeamFormatiton);
}
KESTO_REGISTER_CARD(SubScene_Gacha, m_GachaScenePanel)
KESTO_REGISTER_CARD2(SubScene_TeamPreview, m_TeamFormationView, m_BlackPanel)
KESTO_REGISTER_CARD(SubScene_BonusPackage, m_MsgBoxBonusPackage)
KESTO_REGISTER_CARD(SubScene_MonthlyPackage, m_MsgBoxMonthlyPackage)
KESTO_REGISTER_CARD(SubScene_DailyPackage, m_MsgBoxDailyPackage)
void (*game::SubScene_PVP::ProcNextPopupHook)() = nullptr;
// The one way the PVP card reaches its screen: by method name, with one object argument or none. A
// screen that is missing or destroyed makes the call do nothing.
void game::SubScene_PVP::CallScreen(const char* method, brask::Object* argument)
{
    if (brask::IsAlive(PVPLeagueInfo.Get()))
        KestoEngine::SetupCoroutine::InvokeMember(PVPLeagueInfo.Get(), brask::String::New(method), argument);
}
void game::SubScene_PVP::SetPVPLeagueInfoScene(KestoEngine::ZedaDurerurod* parentMono)
{
    CallScreen("SetPVPLeagueInfoScene", parentMono);
}
void game::SubScene_PVP::UpdatePVPLeagueInfo()
{
    CallScreen("UpdatePVPLeagueInfo");
}
void game::SubScene_PVP::UpdatePVPArenaInfo()
{
    CallScreen("UpdatePVPArenaInfo");
}
// The popup is added first and the hook runs after it, so the new popup is already queued when the
// next one is chosen. With no hook set, the popup is added and nothing is shown from here.
void game::SubScene_PVP::QueueAndShowNext(const char* addMethod)
{
    CallScreen(addMethod);
    if (ProcNextPopupHook != nullptr)
        ProcNextPopupHook();
}
void game::SubScene_PVP::SetShowLeagueRewardPopup()
{
    QueueAndShowNext("AddLeagueRewardPopup");
}
void game::SubScene_PVP::SetShowAwayWinPopup()
{
    QueueAndShowNext("AddAwayWinPopup");
}
void game::SubScene_PVP::SetShowPromoteRewardPopup()
{
    QueueAndShowNext("AddPromoteRewardPopup");
}
void game::SubScene_PVP::Register(brask::ClassBuilder<SubScene_PVP>& c)
{
    using Self = SubScene_PVP;
    c.Name("", "SubScene_PVP")
        .Field("ParentTitleBar", &Self::ParentTitleBar)
        .Field("PVPLeagueInfo", &Self::PVPLeagueInfo)
        .Method("SetPVPLeagueInfoScene", &Self::SetPVPLeagueInfoScene)
        .Method("UpdatePVPLeagueInfo", &Self::UpdatePVPLeagueInfo)
        .Method("UpdatePVPArenaInfo", &Self::UpdatePVPArenaInfo)
        .Method("SetShowLeagueRewardPopup", &Self::SetShowLeagueRewardPopup)
        .Method("SetShowAwayWinPopup", &Self::SetShowAwayWinPopup)
        .Method("SetShowPromoteRewardPopup", &Self::SetShowPromoteRewardPopup);
}
KESTO_REGISTER_CARD(SubScene_SpecialSchedule, m_SpecialSchedule)
KESTO_REGISTER_CARD(SubScene_MatchInfo, m_MainMatchInfo)
KESTO_REGISTER_CARD(SubScene_VipStore, m_MsgBoxVipStore)
KESTO_REGISTER_CARD(SubScene_1YearPackage, m_MsgBox1YearPackage)
KESTO_REGISTER_CARD(SubScene_30DaysPackage, m_MsgBox30DaysPackage)
KESTO_REGISTER_CARD(SubScene_SkinStore, m_SkinStore)
KESTO_REGISTER_CARD(SubScene_Club, m_ClubMainPanel)
KESTO_REGISTER_CARD(SubScene_Recall, m_MsgBoxRecall)

namespace game
{
// Gives null for NONE and for any value without a case, so the result needs a test before use. The
// class returned must be one whose get_eSubScne gives the same kind, as OnLoad and OnUnload pick
// the table row by it.
BraskClass* CardClassOf(eSUBSCENE kind)
{
    switch (kind)
    {
        case eSUBSCENE::MAIL: return SubScene_Mail::StaticClass();
        case eSUBSCENE::COLLECTION: return SubScene_Collection::StaticClass();
        case eSUBSCENE::TRANSFER_MARKET: return SubScene_TransferMarket::StaticClass();
        case eSUBSCENE::FRIEND: return SubScene_Friend::StaticClass();
        case eSUBSCENE::PROFILE: return SubScene_Profile::StaticClass();
        case eSUBSCENE::SPONSOR: return SubScene_Sponsor::StaticClass();
        case eSUBSCENE::MANAGEMENT: return SubScene_Management::StaticClass();
        case eSUBSCENE::MANAGEMENT_SELECTION: return SubScene_ManagementSelection::StaticClass();
        case eSUBSCENE::ALLSTAR: return SubScene_AllStar::StaticClass();
        case eSUBSCENE::CARDMANAGE: return SubScene_CardManage::StaticClass();
        case eSUBSCENE::GACHA: return SubScene_Gacha::StaticClass();
        case eSUBSCENE::TEAM_PREVIEW: return SubScene_TeamPreview::StaticClass();
        case eSUBSCENE::PACKAGE_BONUS: return SubScene_BonusPackage::StaticClass();
        case eSUBSCENE::PACKAGE_MONTHLY: return SubScene_MonthlyPackage::StaticClass();
        case eSUBSCENE::PACKAGE_DAILY: return SubScene_DailyPackage::StaticClass();
        case eSUBSCENE::PVP: return SubScene_PVP::StaticClass();
        case eSUBSCENE::SPECIAL_SCHEDULE: return SubScene_SpecialSchedule::StaticClass();
        case eSUBSCENE::MATCHINFO: return SubScene_MatchInfo::StaticClass();
        case eSUBSCENE::VIP_STORE: return SubScene_VipStore::StaticClass();
        case eSUBSCENE::PACKAGE_1YEAR: return SubScene_1YearPackage::StaticClass();
        case eSUBSCENE::PACKAGE_30DAYS: return SubScene_30DaysPackage::StaticClass();
        case eSUBSCENE::SKIN_STORE: return SubScene_SkinStore::StaticClass();
        case eSUBSCENE::CLUB: return SubScene_Club::StaticClass();
        case eSUBSCENE::RECALL: return SubScene_Recall::StaticClass();
        default: return nullptr;
    }
}
} // namespace game

// The classes of this file, for the library's registration list.
void RegisterSubSceneCardsClasses()
{
    // These are the same classes, in the same order, as in CardClassOf; a new card belongs in both
    // lists.
    brask::ClassOf<game::SubScene_Mail>();
    brask::ClassOf<game::SubScene_Collection>();
    brask::ClassOf<game::SubScene_TransferMarket>();
    brask::ClassOf<game::SubScene_Friend>();
    brask::ClassOf<game::SubScene_Profile>();
    brask::ClassOf<game::SubScene_Sponsor>();
    brask::ClassOf<game::SubScene_Management>();
    brask::ClassOf<game::SubScene_ManagementSelection>();
    brask::ClassOf<game::SubScene_AllStar>();
    brask::ClassOf<game::SubScene_CardManage>();
    brask::ClassOf<game::SubScene_Gacha>();
    brask::ClassOf<game::SubScene_TeamPreview>();
    brask::ClassOf<game::SubScene_BonusPackage>();
    brask::ClassOf<game::SubScene_MonthlyPackage>();
    brask::ClassOf<game::SubScene_DailyPackage>();
    brask::ClassOf<game::SubScene_PVP>();
    brask::ClassOf<game::SubScene_SpecialSchedule>();
    brask::ClassOf<game::SubScene_MatchInfo>();
    brask::ClassOf<game::SubScene_VipStore>();
    brask::ClassOf<game::SubScene_1YearPackage>();
    brask::ClassOf<game::SubScene_30DaysPackage>();
    brask::ClassOf<game::SubScene_SkinStore>();
    brask::ClassOf<game::SubScene_Club>();
    brask::ClassOf<game::SubScene_Recall>();
}
