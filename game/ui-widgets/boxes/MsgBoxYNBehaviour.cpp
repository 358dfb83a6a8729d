/*
 * Shows a yes/no box and runs the stored action when it is confirmed. The opening methods all go
 * through Open, which stores the keys, the action and the close flag and then calls the virtual
 * Render, so a derived box must have its own data ready before it calls Open. The button handlers
 * read that stored state later and hide the box before they run the action. The shortage notices
 * chain two boxes this way, ending in the OnConfirm methods, which leave the current screens and
 * open a lobby shop page. Actions are bound by method name, so those names must agree with the
 * ones in Register.
 */
#include "game/ui-widgets/boxes/MsgBoxYNBehaviour.h"

#include "game/core/AppBackButtonManager.h"
#include "game/core/SubScenes.h"
#include "game/core/Util.h"
#include "game/player/ScreenServices.h"
#include "game/ui-widgets/boxes/BoxConventions.h"
#include "game/ui-widgets/boxes/LobbyRoad.h"
#include "game/ui-widgets/boxes/NeighbourScreens.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/services/Application.h"
#include "zunda/UIButtonMessage.h"
#include "zunda/UILabel.h"

namespace game
{
namespace
{
using brask::String;

String* KeyOr(String* key, const char* fallback)
{
    // Only null selects the fallback; an empty key is kept as passed.
    return key != nullptr ? key : String::New(fallback);
}

String* KeyOrEmpty(String* key)
{
    return key != nullptr ? key : String::Empty();
}

// The back-key manager's quit box: opened on its notice box (a box of another class raises
// InvalidCastException).
void OpenQuitBox(KestoEngine::ZedaDurerurod* notice, String* titleKey, String* desc, bool descIsText)
{
    brask::Cast<MsgBoxYNBehaviour>(notice)->OpenQuit(titleKey, desc, descIsText);
}
} // namespace

void MsgBoxYNBehaviour::Ctor()
{
    // Gives the getters and Render a string to read before the first Open. Derived constructors
    // call this one first to keep that true.
    m_TitleID = String::Empty();
    m_DescID = String::Empty();
    m_YesTextID = String::Empty();
    m_NoTextID = String::Empty();
}

// Binds a method of this box as an action, with the box as its target. The lookup goes by name and
// zero parameters on MsgBoxYNBehaviour's own class, so the method must be registered under exactly
// that name and take no arguments. That is why the shortage notices name the ByDefault wrappers:
// OpenGotoShopForBuyCash itself has two parameters.
System::Action* MsgBoxYNBehaviour::ActionOf(const char* method)
{
    return static_cast<System::Action*>(System::MulticastDelegate::Create(
        System::Action::StaticClass(), this,
        brask_class_get_method_from_name(MsgBoxYNBehaviour::StaticClass(), method, 0)));
}

void MsgBoxYNBehaviour::Open(System::Action* onClickYesBtnFunc, String* title_id, String* desc_id, String* y_text_id,
                             String* n_text_id, bool isCallFuncWhenClose)
{
    // The box also opens where no lobby instance exists; only this step is skipped.
    if (LobbyScreen* lobby = LobbyScreen::get_Instance())
        lobby->SetPopupMenuUnShow(true);
    boxes::SetShown(this, true);
    m_OnClickYesBtnFunc = onClickYesBtnFunc;
    m_TitleID = KeyOrEmpty(title_id);
    m_DescID = KeyOrEmpty(desc_id);
    // Null captions become "ui_ch_button_confirm" and "ui_ch_button_cancel", while a null title or
    // description becomes the empty string.
    m_YesTextID = KeyOr(y_text_id, c_DefaultYesTextID);
    m_NoTextID = KeyOr(n_text_id, c_DefaultNoTextID);
    m_IsCallFuncWhenClose = isCallFuncWhenClose;
    // Must stay last, as it draws from the keys stored above. The call is virtual, so a derived
    // box draws its own content here.
    Render();
}

void MsgBoxYNBehaviour::Render()
{
    boxes::SetLabel(m_TitleLabel.Get(), boxes::Text(m_TitleID.Get()));
    if (m_DescLabel != nullptr)
        boxes::SetLabel(m_DescLabel.Get(), boxes::Text(m_DescID.Get()));
    boxes::SetLabel(m_YBtnLabel.Get(), boxes::Text(m_YesTextID.Get()));
    if (m_NBtnLabel != nullptr)
        boxes::SetLabel(m_NBtnLabel.Get(), boxes::Text(m_NoTextID.Get()));
    // A caller may have hidden the close button on an earlier opening.
    if (m_CloseBtn != nullptr)
        brask::Ref<KestoEngine::GameObject>(m_CloseBtn->get_gameObject())->SetActive(true);
}

void MsgBoxYNBehaviour::OpenByFullStrDesc(System::Action* onClickYesBtnFunc, String* title_id, String* descStr,
                                          String* y_text_id, String* n_text_id, bool isCallFuncWhenClose)
{
    Open(onClickYesBtnFunc, title_id, nullptr, y_text_id, n_text_id, isCallFuncWhenClose);
    // Written after Open because Render has just filled this label from m_DescID. The ready text
    // is kept in no field, so another Render would replace it.
    if (m_DescLabel != nullptr)
        m_DescLabel->set_text(descStr);
}

// Opens the first box of a two-box chain. With box A calling this for box B, "yes" on A hides A
// and runs B's OpenGotoShopForBuyCashByDefault, which opens B with the default shop keys; "yes" on
// B then runs OnConfirmGotoShopForBuyCash. Without a next box, A opens with no action.
void MsgBoxYNBehaviour::OpenShortageCashNotice(MsgBoxYNBehaviour* nextMsgBoxYN, String* title_id, String* desc_id)
{
    // The next box is the action's target, captured now.
    brask::Ref<MsgBoxYNBehaviour> next = nextMsgBoxYN;
    Open(next != nullptr ? next->ActionOf("OpenGotoShopForBuyCashByDefault") : nullptr, title_id, desc_id);
}

void MsgBoxYNBehaviour::OpenShortageGoldNotice(MsgBoxYNBehaviour* nextMsgBoxYN, String* title_id, String* desc_id)
{
    brask::Ref<MsgBoxYNBehaviour> next = nextMsgBoxYN;
    Open(next != nullptr ? next->ActionOf("OpenGotoShopForBuyGoldByDefault") : nullptr, title_id, desc_id);
}

void MsgBoxYNBehaviour::OpenGotoShopForBuyCash(String* title_id, String* desc_id)
{
    // Each key falls back on its own, so a caller may replace the title and keep the default
    // description, or the reverse.
    Open(ActionOf("OnConfirmGotoShopForBuyCash"), KeyOr(title_id, "ui_ch_specialization_reset_buy_title"),
         KeyOr(desc_id, "ui_ch_specialization_reset_buy"));
}

void MsgBoxYNBehaviour::OpenGotoShopForBuyGold(String* title_id, String* desc_id)
{
    Open(ActionOf("OnConfirmGotoShopForBuyGold"), KeyOr(title_id, "ui_transfer_chronostone_shortage_gold_title"),
         KeyOr(desc_id, "ui_transfer_chronostone_shortage_gold"));
}

void MsgBoxYNBehaviour::OnConfirmGotoShopForBuyCash()
{
    CardInfoScreen* card = CardInfoScreen::get_Instance();
    if (card != nullptr && card->IsShown())
        card->Hide();
    LobbyScreen* lobby = LobbyScreen::get_Instance();
    if (lobby == nullptr)
    {
        // With no lobby object to call, the page method is handed over by name. The name must
        // match the lobby method that is called directly at the end of the other branch.
        lobbyroad::GoToLobbyAndDeliver("OpenBuyCashPage");
        return;
    }
    // The screens that may be open are left first, so that the shop page is the last thing opened.
    SkinStoreMainExt::CloseSafe(lobby->get_SkinStore());
    lobbyroad::LeaveCardManageOrGacha();
    lobby->OpenBuyCashPage();
}

// Takes the same route as the cash confirmation but has more to leave on the way: the stone screen
// and the transfer market sub-scene are handled too before the gold page opens.
void MsgBoxYNBehaviour::OnConfirmGotoShopForBuyGold()
{
    CardInfoScreen* card = CardInfoScreen::get_Instance();
    if (card != nullptr && card->IsShown())
        card->Close();
    LobbyScreen* lobby = LobbyScreen::get_Instance();
    if (lobby == nullptr)
    {
        lobbyroad::GoToLobbyAndDeliver("OpenBuyGoldPage");
        return;
    }
    lobbyroad::LeaveCardManageOrGacha();
    VornStoneScreen* stones = VornStoneScreen::get_Instance();
    // Stepping back is done only while the stone screen is shown; an instance that exists but is
    // hidden is left alone.
    if (stones != nullptr && stones->IsShown())
        stones->OnClickPrevBtn();
    // Out of the transfer market, back to the lobby's own page.
    if (SubScenes* subScenes = SubScenes::get_Instance())
    {
        subScenes->UnloadSubScene(eSUBSCENE::TRANSFER_MARKET, false);
        MainBattleTeamFormationViewExt::setCloseSafe(lobby->get_teamformationView());
        lobby->SetShowParentBackGround(true);
        brask::Ref<KestoEngine::GameObject> background = lobby->get_subContentsMenuBg();
        if (background != nullptr)
            background->SetActive(true);
        lobby->AllInitGameList();
    }
    lobby->OpenBuyGoldPage();
}

void MsgBoxYNBehaviour::OpenPlayPromoMovie()
{
    // The action has a null target because PlayPromoMovie is bound as a static method of Util.
    System::Action* play = static_cast<System::Action*>(
        System::MulticastDelegate::Create(System::Action::StaticClass(), nullptr,
                                          brask_class_get_method_from_name(Util::StaticClass(), "PlayPromoMovie", 0)));
    Open(play, String::New("ui_opening_movie_title"), String::New("ui_opening_movie"));
}

void MsgBoxYNBehaviour::OnClickYesBtn()
{
    boxes::PlaySound(boxes::c_SndConfirm);
    // Cleared so that a close message arriving after "yes" only hides the box and does not run the
    // action a second time.
    m_IsCallFuncWhenClose = false;
    boxes::SetShown(this, false);
    // Taken first: the action may open this box again with a new one.
    brask::Ref<System::Action> action = m_OnClickYesBtnFunc;
    boxes::Run(action.Get());
}

void MsgBoxYNBehaviour::OnClickCloseBtn()
{
    boxes::SetShown(this, false);
    // Closing counts as confirming only when the opener asked for it. The flag is cleared before
    // the action runs, for two reasons: a repeated close does not run it again, and if the action
    // reopens this box, the flag set by that new opening survives.
    if (m_IsCallFuncWhenClose && m_OnClickYesBtnFunc != nullptr)
    {
        m_IsCallFuncWhenClose = false;
        brask::Ref<System::Action> action = m_OnClickYesBtnFunc;
        action->Invoke();
    }
}

void MsgBoxYNBehaviour::AppBackButtonClick()
{
    // A hidden close button makes the back key inert; the manager stays waiting until a box closes.
    if (m_CloseBtn != nullptr && !brask::Ref<KestoEngine::GameObject>(m_CloseBtn->get_gameObject())->get_activeSelf())
        return;
    OnClickCloseBtn();
}

void MsgBoxYNBehaviour::OnEnable()
{
    boxes::RegisterBackKey(this);
    boxes::PlaySound(boxes::c_SndOpen);
}

void MsgBoxYNBehaviour::OnDisable()
{
    boxes::UnregisterBackKey(this);
}

void MsgBoxYNBehaviour::OpenQuit(String* title_id, String* desc, bool descIsText)
{
    System::Action* quit = static_cast<System::Action*>(System::MulticastDelegate::Create(
        System::Action::StaticClass(), nullptr,
        brask_class_get_method_from_name(KestoEngine::Application::StaticClass(), "Quit", 0)));
    // Both branches go through Open; they differ only in whether the description is looked up as a
    // key or written as it is.
    if (descIsText)
        OpenByFullStrDesc(quit, title_id, desc);
    else
        Open(quit, title_id, desc);
    // Must follow the opening, because Render makes the close button active again.
    HideCloseBtn();
}

void MsgBoxYNBehaviour::HideCloseBtn()
{
    if (m_CloseBtn != nullptr)
        brask::Ref<KestoEngine::GameObject>(m_CloseBtn->get_gameObject())->SetActive(false);
}

bool MsgBoxYNBehaviour::IsShown()
{
    return boxes::IsShown(this);
}

void MsgBoxYNBehaviour::Register(brask::ClassBuilder<MsgBoxYNBehaviour>& c)
{
    using Self = MsgBoxYNBehaviour;
    // The method strings here are what ActionOf searches for. Renaming one, or dropping the
    // private ByDefault wrappers because nothing calls them directly, would break the shop chain
    // without a compile error.
    c.Name("", "MsgBoxYNBehaviour")
        .Field("m_TitleLabel", &Self::m_TitleLabel)
        .Field("m_DescLabel", &Self::m_DescLabel)
        .Field("m_YBtnLabel", &Self::m_YBtnLabel)
        .Field("m_NBtnLabel", &Self::m_NBtnLabel)
        .Field("m_CloseBtn", &Self::m_CloseBtn)
        .Field("m_TitleID", &Self::m_TitleID, BRASK_FIELD_FAMILY)
        .Field("m_DescID", &Self::m_DescID, BRASK_FIELD_FAMILY)
        .Field("m_YesTextID", &Self::m_YesTextID, BRASK_FIELD_FAMILY)
        .Field("m_NoTextID", &Self::m_NoTextID, BRASK_FIELD_FAMILY)
        .Field("m_OnClickYesBtnFunc", &Self::m_OnClickYesBtnFunc, BRASK_FIELD_FAMILY)
        .Field("m_IsCallFuncWhenClose", &Self::m_IsCallFuncWhenClose, BRASK_FIELD_FAMILY)
        .Constructor(&Self::Ctor)
        .Method("Open", &Self::Open)
        .Method("OpenByFullStrDesc", &Self::OpenByFullStrDesc)
        .Method("OpenShortageCashNotice", &Self::OpenShortageCashNotice)
        .Method("OpenShortageGoldNotice", &Self::OpenShortageGoldNotice)
        .Method("OpenGotoShopForBuyCash", &Self::OpenGotoShopForBuyCash)
        .Method("OpenGotoShopForBuyGold", &Self::OpenGotoShopForBuyGold)
        .Method("OnConfirmGotoShopForBuyCash", &Self::OnConfirmGotoShopForBuyCash)
        .Method("OnConfirmGotoShopForBuyGold", &Self::OnConfirmGotoShopForBuyGold)
        .Method("OpenPlayPromoMovie", &Self::OpenPlayPromoMovie)
        .Method("OnClickYesBtn", &Self::OnClickYesBtn)
        .Method("OnClickCloseBtn", &Self::OnClickCloseBtn)
        .Method("AppBackButtonClick", &Self::AppBackButtonClick)
        .Method("OnEnable", &Self::OnEnable)
        .Method("OnDisable", &Self::OnDisable)
        .Method("OpenGotoShopForBuyCashByDefault", &Self::OpenGotoShopForBuyCashByDefault, 0x0001 /* private */)
        .Method("OpenGotoShopForBuyGoldByDefault", &Self::OpenGotoShopForBuyGoldByDefault, 0x0001 /* private */);
    // The back-key manager opens its quit box through the box class it holds.
    AppBackButtonManager::SetQuitBoxOpener(&OpenQuitBox);
}
} // namespace game

namespace game
{
// The classes of this file, for the library's registration list.
void RegisterMsgBoxYNBehaviourClasses()
{
    brask::ClassOf<MsgBoxYNBehaviour>();
}
} // namespace game
