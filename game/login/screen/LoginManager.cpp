/*
 * Runs the title screen's login from device registration to the main menu, along with its nickname
 * boxes and the first season's logo animation. Update waits for the platform's registration, then
 * has CheckGuestLogin choose between showing the login buttons and showing the tap button. The
 * member path (OnClickScreen) and the guest path (OnClickGuest) are re-entered by the platform's
 * callbacks until somebody is logged in, and both end in StartServerLogin, which marks the login
 * as sent so that a later tap can only open the main menu. Callbacks are bound by method name, so
 * a method used as one has to be listed in Register.
 */
#include "game/login/screen/LoginManager.h"

#include <string>

#include "game/core/AppBackButtonManager.h"
#include "game/core/CSoundManager.h"
#include "game/core/NeighbourServices.h" // DBManager.GetText
#include "game/core/OptionManager.h"
#include "game/core/Season.h"
#include "game/dbmanager/DBManager.h"
#include "game/login/LoginScreen.h"
#include "game/login/NickNameRules.h"
#include "game/login/QelDovra.h" // ErrorCode
#include "game/login/QelDovraManager.h"
#include "game/login/QelOfferwallManager.h"
#include "game/login/QelPellowManager.h"
#include "game/login/screen/LoginTitleSeason2.h" // VersionText
#include "game/messages/Messages.gen.h"
#include "game/player/ServerLink.h"
#include "game/player/AccountReplies.h" // BuildSetNickName
#include "game/player/CashPriceManager.h"
#include "game/player/MatchManager.h"
#include "game/player/PVPManager.h"
#include "game/player/PlayerState.h"
#include "game/player/ScreenServices.h" // TutorialManager
#include "game/ui-widgets/boxes/MsgBox2BtnBehaviour.h"
#include "game/ui-widgets/boxes/MsgBoxYNBehaviour.h"
#include "game/ui-widgets/effects/CAttachClippingPos.h"
#include "game/ui-widgets/effects/TweenSequences.h" // CListTween
#include "game/ui-widgets/scenes/GooglePlayManager.h"
#include "game/ui-widgets/scenes/LoadSceneManager.h"
#include "scripting-api/application/TimeAndRandom.h" // Time, PlayerPrefs
#include "scripting-api/bindings/ScriptingFormat.h"  // FormatValues
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "scripting-api/services/Debug.h"
#include "zunda/TweenAlpha.h"
#include "zunda/TweenPosition.h"
#include "zunda/TweenScale.h"
#include "zunda/UIButtonMessage.h"
#include "zunda/UIInput.h"
#include "zunda/UILabel.h"
#include "zunda/UIPanel.h"
#include "zunda/UISprite.h"

namespace game
{
namespace
{
using KestoEngine::PlayerPrefs;
using QelDovra2Plugin::ErrorCode;

brask::String* S(const std::string& text)
{
    return brask::String::New(text);
}

// Null gives an empty string, so a text that was never set can go straight into a format or a
// message.
std::string U(brask::String* text)
{
    return text != nullptr ? text->ToUTF8() : std::string();
}

// Null and zero length count alike; text made of spaces is not empty here.
bool IsEmpty(brask::String* text)
{
    return text == nullptr || text->Length() == 0;
}

void Log(const std::string& line)
{
    KestoEngine::Debug::Log(S(line));
}

const char* Bool(bool value)
{
    return value ? "True" : "False";
}

// A null object is skipped, so callers can pass layout fields that may not be set without testing
// them first.
void SetActive(KestoEngine::GameObject* go, bool active)
{
    if (brask::Ref<KestoEngine::GameObject> object = go)
        object->SetActive(active);
}

// Reads the object's own flag, not its parents': a button under a hidden parent still counts as
// shown for the idle watch in Update.
bool IsActive(KestoEngine::GameObject* go)
{
    brask::Ref<KestoEngine::GameObject> object = go;
    return object != nullptr && object->get_activeSelf();
}

brask::String* TextOf(const char* key)
{
    return services::GetText(S(key));
}

// The text of "login_orvane_smeld_error" with the platform's code in it.
brask::String* PlatformErrorText(int32_t code)
{
    return S(FormatValues(U(TextOf("login_orvane_smeld_error")), code));
}

QelDovraManager* Dovra()
{
    return QelDovraManager::get_Instance();
}

// The live screen behind the slots the layers below call.
void InstallScreenSlots()
{
    // The lambdas capture nothing and look the instance up on each call, so the same slots serve
    // whichever title screen is alive. `exists` is the one that tests for null; the others use the
    // instance straight away, so a caller has to ask `exists` first.
    LoginScreenSlots& slots = LoginScreen::Slots();
    slots.exists = [] { return brask::Ref<LoginManager>(LoginManager::get_Instance()) != nullptr; };
    slots.setPellowOpened = [](bool v) { LoginManager::get_Instance()->set_IsPellowOpened(v); };
    slots.setPellowClosed = [](bool v) { LoginManager::get_Instance()->set_IsPellowClosed(v); };
    slots.onClickScreen = [] { LoginManager::get_Instance()->OnClickScreen(); };
    slots.openInputBox = [] { LoginManager::get_Instance()->OpenInputBox(); };
    slots.openErrorBox = [](int32_t result) { LoginManager::get_Instance()->OpenErrorBox(result); };
    slots.showScreenButton = [] { SetActive(LoginManager::get_Instance()->m_ScreenBtnObj, true); };
}
} // namespace

// Binds a method of this object by its registered name, with no parameters. The name is looked up
// at run time, so renaming a method means changing its entry in Register and the string at each
// use; the compiler notices neither.
System::Action* LoginManager::ActionOf(const char* method)
{
    return static_cast<System::Action*>(System::MulticastDelegate::Create(
        System::Action::StaticClass(), this, brask_class_get_method_from_name(LoginManager::StaticClass(), method, 0)));
}

// Turns the two saved numbers into flags, where 0 or a missing value means true. On a new install
// both are missing, so this is a first login and a guest one; after a member login both are stored
// as 1 and both flags become false.
void LoginManager::ReadLoginPreferences()
{
    IsFirstLogin = PlayerPrefs::GetInt(S(c_SaveFirstLogin), 0) == 0;
    IsGuestLogin = PlayerPrefs::GetInt(S(c_SaveGuestLogin), 0) == 0;
}

// ---- Lifecycle --------------------------------------------------------------------------------
void LoginManager::Awake()
{
    // Set before anything else, since the screen slots reach this object through the instance.
    s_Instance = this;
    Log("LoginManager");
    ServerLink::Screens::SetActivated(m_IsOnline);
    if (CSoundManager* sound = CSoundManager::get_Instance())
        sound->Initialize();
    m_strNickName = S("");
    m_strRecommendName = S("");
    if (m_IdForPcTest == nullptr)
        m_IdForPcTest = S("");
    // Cleared before the callback is handed over, so this line cannot wipe out a registration
    // reply. While it stays false Update does not call CheckGuestLogin, and a title shown again
    // relies on the idle watch instead.
    DovraLoadDone = false;
    // The account manager's registration reply marks it done (only the first title's screen sees
    // it: the registration runs once per process).
    Dovra()->set_OnDeviceRegisteredFunc(ActionOf("MarkDovraLoadDone"));
    ReadLoginPreferences();
    IsGuestLoginConfirm = false;
}

// Each enabling starts with the login controls hidden and reads the preferences again, because
// StartServerLogin may have written them since Awake.
void LoginManager::OnEnable()
{
    InitBtns();
    ReadLoginPreferences();
    Log(FormatValues("OnEnable Login {0},{1}", Bool(IsFirstLogin), Bool(IsGuestLogin)));
}

void LoginManager::Start()
{
    if (brask::Ref<zunda::UIInput> input = m_NickNameInput.Get())
        input->set_defaultText(TextOf("ui_nickname_nickname_input"));
    if (brask::Ref<zunda::UIInput> input = m_RecommendInput.Get())
        input->set_defaultText(TextOf("ui_nickname_recommender_input"));
    if (brask::Ref<zunda::UILabel> version = m_VersionLabel.Get())
        version->set_text(LoginTitleSeason2::VersionText());
    // The sound options are set up before the season branch below starts any music or effect.
    OptionManager::get_Instance()->InitializeSound();
    switch (CurrentSeason())
    {
        // Here the season's looping sound and root object are switched on; StartTitleLogo and the
        // login music belong to the first season's branch.
        case eSEASON::SEASON_2:
            if (CSoundManager* sound = CSoundManager::get_Instance())
                sound->PlaySound(S("Season2Title_Eff_0"), true);
            if (brask::Ref<KestoEngine::Transform> root = ParentSeason1.Get())
                SetActive(root->get_gameObject(), false);
            if (brask::Ref<KestoEngine::Transform> root = ParentSeason2.Get())
                SetActive(root->get_gameObject(), true);
            break;
        case eSEASON::SEASON_1:
            StartPlayBGM();
            // Runs by name 0.05 seconds later, so the method has to stay registered under this
            // spelling.
            Invoke(S("StartPlayTitleLogoSound"), 0.05f);
            if (brask::Ref<KestoEngine::Transform> root = ParentSeason1.Get())
                SetActive(root->get_gameObject(), true);
            if (brask::Ref<KestoEngine::Transform> root = ParentSeason2.Get())
                SetActive(root->get_gameObject(), false);
            StartTitleLogo();
            break;
        // For any other season both roots stay as the layout has them.
        default: break;
    }
    // The other platform's game service: told it is not connected when nobody is signed in.
    GooglePlayManager* googlePlay = GooglePlayManager::get_Instance();
    if (!googlePlay->getGooglePlayServiceSigned())
        googlePlay->setGooglePlayServiceConnect(false);
    // Touching the account manager creates it; its start-up registers the device.
    Dovra()->Init();
    // The title can be reached again from a running game, so what is left of a tutorial or a match
    // is cleared here before the next login. The full tutorial clear runs when a normal or trigger
    // tutorial is in progress; the trigger component is cleared either way.
    TutorialService& tutorial = TutorialService::Current();
    if (tutorial.IsProgressTutorial(eTutorialType::NORMAL) || tutorial.IsProgressTutorial(eTutorialType::TRIGGER))
        tutorial.AllClearTutorialSystem();
    tutorial.ClearTriggerComponent();
    PlayerState::Instance().matches.InitializePlayStart();
    CashPriceManager::Instance().PrevPlayedMatchType = 0;
    PVPManager::Instance().Initialize();
    PVPLeagueManager::Instance().Initialize();
    PVPArenaManager::Instance().Initialize();
}

// Works in three stages, one per frame at most: a registration failure is reported, then the first
// login check runs once, and after that the idle watch counts. The first two return early, so the
// idle timer does not advance in their frames.
void LoginManager::Update()
{
    QelDovraManager* dovra = Dovra();
    // Looks at the error code only until registration is done; afterwards the login callbacks read
    // and handle it themselves.
    if (!DovraLoadDone && dovra->get_DovraErrorCode() != 0)
    {
        const int32_t code = dovra->get_DovraErrorCode();
        // The code is copied and then cleared, so the quit box is opened once for a failure and
        // not again on every following frame.
        dovra->set_DovraErrorCode(0);
        ServerLink::TurnOnWaitUI(false, eWaitID::NONE);
        if (AppBackButtonManager* back = AppBackButtonManager::get_Instance())
        {
            Log("The platform's registration failed with " + std::to_string(code) + ": the quit box is shown");
            back->OpenQuitMsgBoxByFullStrDesc(PlatformErrorText(code));
        }
        else
            Log("The platform's registration failed with " + std::to_string(code) + " and no quit box is there");
        return;
    }
    // CheckGuestLogin sets autoLoginTryF itself, which keeps this branch from running a second
    // time.
    if (DovraLoadDone && !autoLoginTryF)
    {
        CheckGuestLogin();
        return;
    }
    // The idle watch: with no control shown the tap button comes after a while, and a title shown
    // again while the game runs restarts the login by itself.
    if (IsSendLoginMsg || IsActive(m_LoginBtns) || IsActive(m_ScreenBtnObj) || m_bShowTouchScreen)
    {
        m_fChkTime = 0.0f;
        return;
    }
    m_fChkTime += KestoEngine::Time::get_deltaTime();
    const PlayerAsset& account = PlayerState::Instance().assets.AssetInfo();
    // A non-zero handle means an account is already loaded, as when the title is shown again. The
    // flag is set before the login starts so that it is tried once per idle period, not once per
    // frame.
    if (account.UserHandle != 0 && !m_bIdleLoginTried)
    {
        m_bIdleLoginTried = true;
        // Marked closed so that a tap after the login has been sent may go on to the main menu;
        // with it false both click methods ignore such a tap.
        IsPellowClosed = true;
        if (account.IsGuest)
            OnClickGuest();
        else
            OnClickScreen();
    }
    // Nothing has appeared for kIdleSeconds, so the tap button is shown as a way out. That also
    // ends the count, since the next frame finds the button up, and clearing the tried flag allows
    // another automatic login in a later idle period.
    if (m_fChkTime > kIdleSeconds)
    {
        m_fChkTime = 0.0f;
        m_bIdleLoginTried = false;
        Log(FormatValues("{0},{1},{2}", Bool(IsActive(m_LoginBtns)), Bool(IsActive(m_ScreenBtnObj)),
                         Bool(m_bShowTouchScreen)));
        DisableLoginBtn();
    }
}

void LoginManager::OnDisable()
{
    if (CSoundManager* sound = CSoundManager::get_Instance())
        sound->StopBGM();
}

void LoginManager::OnDestroy()
{
    // Cleared only while it still points here: if a new title screen has already run its Awake,
    // the instance is that one and has to stay.
    if (s_Instance.Get() == this)
        s_Instance = nullptr;
}

// ---- The login paths --------------------------------------------------------------------------
void LoginManager::CheckGuestLogin()
{
    // Set first, before any path that waits for a reply, so Update does not start the check again
    // in the meantime.
    autoLoginTryF = true;
    QelDovraManager* dovra = Dovra();
    Log(FormatValues("CheckGuestLogin {0},{1}", Bool(dovra->get_IsGuest()), Bool(IsGuestLogin)));
    if (IsFirstLogin)
    {
        EnableLoginBtn();
        return;
    }
    // Both the platform and the saved choice have to say "not a guest"; if either says guest, the
    // guest path below is taken.
    if (!dovra->get_IsGuest() && !IsGuestLogin)
    {
        DisableLoginBtn();
        return;
    }
    if (dovra->get_IsLoggedin())
    {
        EnableLoginBtn();
        return;
    }
    dovra->GuestLogin(ActionOf("EnableLoginBtn"), false);
}

// Settles the controls after a platform login attempt and serves as its callback, so it takes no
// result and reads the outcome from the account manager. Logged in leads to the tap button, no
// error or a closed dialog to the login buttons, and other codes to a retry or an error box.
void LoginManager::EnableLoginBtn()
{
    QelDovraManager* dovra = Dovra();
    Log(FormatValues("EnableLoginBtn {0}", Bool(dovra->get_IsLoggedin())));
    if (dovra->get_IsLoggedin())
    {
        DisableLoginBtn();
        // The tap goes on along the guest path: the platform user is logged in already.
        if (brask::Ref<KestoEngine::GameObject> button = m_ScreenBtnObj.Get())
            if (brask::Ref<zunda::UIButtonMessage> message = button->GetComponent<zunda::UIButtonMessage>())
                message->functionName = S("OnClickGuest");
        return;
    }
    const int32_t code = dovra->get_DovraErrorCode();
    // Closing the platform's dialog is the player's own choice, so it is treated like no error and
    // the buttons come up without a message.
    if (code == 0 || code == ErrorCode::DIALOG_CLOSE)
    {
        SetActive(m_LoginBtns, true);
        if (brask::Ref<KestoEngine::GameObject> buttons = m_LoginBtns.Get())
            if (brask::Ref<zunda::TweenAlpha> fade = buttons->GetComponent<zunda::TweenAlpha>())
                fade->Play(true);
        SetActive(m_ScreenBtnObj, false);
        m_bShowTouchScreen = false;
        SetActive(TouchScreenObject, false);
        return;
    }
    // The guest login is asked for again with its second argument true, and the reply comes back
    // to this method.
    if (code == ErrorCode::GUEST_API_DENIED)
    {
        dovra->GuestLogin(ActionOf("EnableLoginBtn"), true);
        return;
    }
    // The code was copied above because the message still needs it; clearing it keeps the next
    // attempt from being judged by this failure. The box has no action of its own, and if no
    // control is showing, the idle watch brings up the tap button later.
    dovra->set_DovraErrorCode(0);
    if (brask::Ref<MsgBoxYNBehaviour> box = m_ErrorBox.Get())
        box->OpenByFullStrDesc(nullptr, S("error_network_1_title"), PlatformErrorText(code), S("ui_button_confirm"),
                               nullptr, false);
}

// Replaces the login buttons with the full tap button and its prompt. The wish to show the prompt
// is also kept in m_bShowTouchScreen, because the logo sequence sets the prompt from that flag
// when it gets that far.
void LoginManager::DisableLoginBtn()
{
    SetActive(m_LoginBtns, false);
    SetActive(m_ScreenBtnObj, true);
    m_bShowTouchScreen = true;
    SetActive(TouchScreenObject, true);
}

// Hides both kinds of control and drops the wish for the prompt. The prompt object itself is left
// alone here.
void LoginManager::InitBtns()
{
    SetActive(m_ScreenBtnObj, false);
    SetActive(m_LoginBtns, false);
    m_bShowTouchScreen = false;
}

void LoginManager::LoadMainMenu()
{
    LoadSceneManager::get_Instance()->LoadScene(eSCENE::MAIN);
}

// Both login paths end here, once the platform has somebody logged in. It sets up the services,
// marks the login as sent, then contacts the server and saves the kind of login for the next
// start.
void LoginManager::StartServerLogin(bool guest)
{
    QelPellowManager::get_Instance()->Init();
    QelOfferwallManager::get_Instance()->Init();
    OptionManager::get_Instance()->Initialize();
    // The set-up above may have run a login of its own.
    if (IsSendLoginMsg)
        return;
    // The idle watch reads this to choose between the guest and the member path when the title is
    // shown again.
    PlayerState::Instance().assets.AssetInfo().IsGuest = guest;
    // Raised before the server is contacted, so a tap from here on cannot send a second login; it
    // opens the main menu if IsPellowClosed is true and does nothing otherwise.
    IsSendLoginMsg = true;
    // Offline play skips the server and leaves the saved preferences as they were.
    if (!m_IsOnline)
    {
        LoadMainMenu();
        return;
    }
    // Carries the id typed in the test box, or the empty text set by Awake when none was entered.
    ServerLink::Screens::InitByName(m_IdForPcTest);
    PlayerPrefs::SetInt(S(c_SaveFirstLogin), 1);
    // Stored the way ReadLoginPreferences reads it: a guest saves 0, which reads back as true, and
    // a member saves 1, which reads back as false.
    PlayerPrefs::SetInt(S(c_SaveGuestLogin), guest ? 0 : 1);
}

// The member path, entered by a tap and again by the platform's reply. The first pass usually
// opens the platform's login; the pass after a success finds somebody logged in and starts the
// server login.
void LoginManager::OnClickScreen()
{
    QelDovraManager* dovra = Dovra();
    Log(FormatValues("OnClickScreen {0},{1},{2},{3}", Bool(IsSendLoginMsg), Bool(IsPellowClosed),
                     Bool(dovra->get_IsGuest()), Bool(dovra->get_IsLoggedin())));
    if (IsSendLoginMsg)
    {
        if (IsPellowClosed)
            LoadMainMenu();
        return;
    }
    // forceLoginF skips this shortcut, so a player who is logged in as a guest but asked for a
    // member account still gets the platform's login.
    if (!forceLoginF && dovra->get_IsLoggedin())
    {
        StartServerLogin(false);
        return;
    }
    // Has to be cleared before the request: a success comes back into this method, and with the
    // flag still up it would ask for the platform's login again instead of going on to the server.
    forceLoginF = false;
    dovra->DovraAuth(ActionOf("DisableLoginBtnThenClickScreen"), ActionOf("EnableLoginBtn"));
}

// The guest path, entered again after each step: the platform's guest login first, then on a first
// login the player's confirmation, then the server login. Each callback changes one condition, so
// the next pass gets one step further.
void LoginManager::OnClickGuest()
{
    QelDovraManager* dovra = Dovra();
    Log(FormatValues("OnClickGuest {0},{1},{2},{3},{4},{5}", Bool(IsSendLoginMsg), Bool(IsPellowClosed),
                     Bool(dovra->get_IsGuest()), Bool(dovra->get_IsLoggedin()), Bool(IsFirstLogin),
                     Bool(IsGuestLoginConfirm)));
    if (IsSendLoginMsg)
    {
        if (IsPellowClosed)
            LoadMainMenu();
        return;
    }
    if (!dovra->get_IsLoggedin())
    {
        dovra->GuestLogin(ActionOf("GuestLoginDone"), false);
        return;
    }
    // Asked on a first login until ConfirmGuestLogin raises the flag. The flag lasts until the
    // next Awake, so a player who has agreed is not asked twice on the same screen.
    if (IsFirstLogin && !IsGuestLoginConfirm)
    {
        if (brask::Ref<MsgBox2BtnBehaviour> box = m_dovraBtnBox.Get())
        {
            box->Open(TextOf("login_guest_title"), TextOf("login_guest_info"), TextOf("login_guest_title"),
                      TextOf("login_orvane_dovra_title"), ActionOf("ConfirmGuestLogin"), ActionOf("ForceMemberLogin"),
                      nullptr);
            // The box gets no action for closing, and its close button is hidden, so the player
            // has to pick guest or member.
            if (brask::Ref<zunda::UIButtonMessage> close = box->m_CloseBtn.Get())
                SetActive(close->get_gameObject(), false);
        }
        return;
    }
    StartServerLogin(true);
}

// Does no more than raise the flag; the next Update then runs CheckGuestLogin, outside the
// platform's callback.
void LoginManager::MarkDovraLoadDone()
{
    DovraLoadDone = true;
}

void LoginManager::ConfirmGuestLogin()
{
    IsGuestLoginConfirm = true;
    OnClickGuest();
}

// The player turned the guest offer down. The flag makes OnClickScreen open the platform's login
// although a guest is already logged in.
void LoginManager::ForceMemberLogin()
{
    forceLoginF = true;
    OnClickScreen();
}

// The controls are switched first, so the login buttons are gone while OnClickScreen carries on.
// Used after a successful member login and when guest login is refused for the device.
void LoginManager::DisableLoginBtnThenClickScreen()
{
    DisableLoginBtn();
    OnClickScreen();
}

// Reply to the guest login started by a tap. Success goes back into OnClickGuest for its next
// step; a failure is reported here.
void LoginManager::GuestLoginDone()
{
    QelDovraManager* dovra = Dovra();
    Log("GuestLoginDone  " + std::string(Bool(dovra->get_IsLoggedin())));
    if (dovra->get_IsLoggedin())
    {
        OnClickGuest();
        return;
    }
    const int32_t code = dovra->get_DovraErrorCode();
    // Cleared before any of the returns below, so no way out leaves an old code for the next
    // attempt.
    dovra->set_DovraErrorCode(0);
    // No code, or a dialog the player closed, needs no message; the controls stay as they are.
    if (code == 0 || code == ErrorCode::DIALOG_CLOSE)
        return;
    brask::Ref<MsgBoxYNBehaviour> box = m_ErrorBox.Get();
    if (box == nullptr)
        return;
    if (code == ErrorCode::GUEST_API_DENIED)
    {
        // No guest for this device: the player goes to the member login.
        box->Open(ActionOf("DisableLoginBtnThenClickScreen"), S("G_ui_ios_dovra_error_title_1"),
                  S("login_guest_not_available"), S("ui_button_confirm"), nullptr, false);
        return;
    }
    box->OpenByFullStrDesc(nullptr, S("G_ui_ios_dovra_error_title_1"), PlatformErrorText(code), S("ui_button_confirm"),
                           nullptr, false);
}

// First of three linked requests: acquiring the uid, binding, then OnClickScreen. Each is handed
// the next method as its callback, so a step starts only when the one before has answered.
void LoginManager::OnGuestLoggedin()
{
    Dovra()->GuestAcquireUid(ActionOf("OnGuestAcquiredUid"));
}

void LoginManager::OnGuestAcquiredUid()
{
    Log("OnGuestAcquiredUid");
    Dovra()->GuestBind(ActionOf("OnGuestBinded"));
}

// The chain ends on the member path, so the server login that follows is sent as a member's and
// not a guest's.
void LoginManager::OnGuestBinded()
{
    Log("OnGuestBinded" + std::string(Bool(Dovra()->get_IsGuest())));
    OnClickScreen();
}

// ---- The nickname and developer id boxes ------------------------------------------------------
void LoginManager::OpenInputBox()
{
    // Hidden so that a tap beside the box cannot reach the login.
    SetActive(m_ScreenBtnObj, false);
    brask::Ref<MsgBoxYNBehaviour> box = m_InputBox.Get();
    if (box == nullptr)
        return;
    box->Open(ActionOf("SendSetNickNameMsg"), S("ui_nickname_enter"), nullptr, S("ui_button_confirm"), nullptr, false);
    // After an error the box shows what was sent last.
    brask::Ref<KestoEngine::Transform> root = box->get_transform();
    // The child is found by its path in the layout, so renaming that object would quietly leave
    // the old name out of the box.
    if (!IsEmpty(m_strNickName))
        if (brask::Ref<KestoEngine::Transform> child = root->Find(S("NicknameInput")))
            if (brask::Ref<zunda::UIInput> input = child->GetComponent<zunda::UIInput>())
                if (brask::Ref<zunda::UILabel> label = input->label.Get())
                    label->set_text(m_strNickName);
    if (!IsEmpty(m_strRecommendName))
        if (brask::Ref<KestoEngine::Transform> child = root->Find(S("Recommend/Input")))
            if (brask::Ref<zunda::UIInput> input = child->GetComponent<zunda::UIInput>())
                if (brask::Ref<zunda::UILabel> label = input->label.Get())
                    label->set_text(m_strRecommendName);
    if (AppBackButtonManager* back = AppBackButtonManager::get_Instance())
        back->set_Waiting(true);
}

// Checks the nickname locally before anything is sent. A bad one opens the error box, one with a
// recommender is sent at once, and one without goes through a second box that asks the player to
// confirm.
void LoginManager::SendSetNickNameMsg()
{
    brask::Ref<brask::String> nickname = m_NickNameInput->get_text();
    brask::Ref<brask::String> recommend = m_RecommendInput->get_text();
    // The local checks: accepted characters and not empty, no prohibited word, and both texts
    // within their message fields. Each refusal is the server's first reason.
    if (CheckNickNameCharacters(nickname) != 0 ||
        DBManager::get_Instance()->IsProhibited(nickname.Get(), true, false) ||
        CheckNickNameFieldSizes(nickname, recommend) != 0)
    {
        OpenErrorBox(1);
        return;
    }
    if (!IsEmpty(recommend))
    {
        SendNickNameAndRecommendMsg();
        return;
    }
    // Forgets a recommender sent earlier, so if the player cancels, the reopened box does not show
    // a name that has since been removed.
    m_strRecommendName = S("");
    if (brask::Ref<MsgBox2BtnBehaviour> box = m_2BtnBox.Get())
        box->Open(TextOf("ui_nickname_recommender_fail_title"), TextOf("ui_nickname_recommender_fail"),
                  TextOf("ui_button_confirm"), TextOf("ui_ch_button_cancel"), ActionOf("SendNickNameAndRecommendMsg"),
                  ActionOf("Cancel2BtnBox"), ActionOf("Cancel2BtnBox"));
    if (AppBackButtonManager* back = AppBackButtonManager::get_Instance())
        back->set_Waiting(true);
}

// Reads both inputs again instead of taking them as arguments, because it is called directly as
// well as from the confirmation box's button, whose action carries no parameters.
void LoginManager::SendNickNameAndRecommendMsg()
{
    brask::Ref<brask::String> nickname = m_NickNameInput->get_text();
    brask::Ref<brask::String> recommend = m_RecommendInput->get_text();
    CS_SetNickName* msg = BuildSetNickName(U(nickname), U(recommend));
    if (msg == nullptr)
    {
        // Longer than a field: refused as the local checks refuse.
        OpenErrorBox(1);
        return;
    }
    // The names the answer confirms, once the request went out (a refused one leaves the names of
    // the request awaited).
    if (!ServerLink::Screens::ReqSendMsg(msg, false))
        return;
    m_strNickName = nickname.Get() != nullptr ? nickname.Get() : S("");
    m_strRecommendName = recommend.Get() != nullptr ? recommend.Get() : S("");
}

// Serves both the cancel and the close button of the confirmation box, and returns the player to
// the nickname box to add a recommender.
void LoginManager::Cancel2BtnBox()
{
    if (brask::Ref<MsgBox2BtnBehaviour> box = m_2BtnBox.Get())
        SetActive(box->get_gameObject(), false);
    OpenInputBox();
}

// Shows the reason for a refused nickname; confirming reopens the nickname box.
void LoginManager::OpenErrorBox(int32_t result)
{
    constexpr int32_t kFirstReason = 1;
    constexpr int32_t kLastReason = 6;
    // The reason is the end of the text key: 3 shows "ui_nickname_error3". Values outside 1 to 6,
    // such as 0 or 7, have no text and open no box, though the back button is still set to waiting
    // below.
    if (result >= kFirstReason && result <= kLastReason)
        if (brask::Ref<MsgBoxYNBehaviour> box = m_ErrorBox.Get())
            box->Open(ActionOf("OpenInputBox"), S("ui_nickname_error_title"),
                      S("ui_nickname_error" + std::to_string(result)), S("ui_button_confirm"), nullptr, false);
    if (AppBackButtonManager* back = AppBackButtonManager::get_Instance())
        back->set_Waiting(true);
}

// Borrows the nickname box for typing a test id: the default texts are emptied and the recommender
// input is hidden. InputIdForPcTest undoes both, so the two methods have to be changed together.
void LoginManager::OpenInputBoxForInputTestID()
{
    SetActive(m_ScreenBtnObj, false);
    m_NickNameInput->set_defaultText(S(""));
    m_RecommendInput->set_defaultText(S(""));
    SetActive(m_RecommendInput->get_gameObject(), false);
    if (brask::Ref<MsgBoxYNBehaviour> box = m_InputBox.Get())
        box->Open(ActionOf("InputIdForPcTest"), S("Input your ID(Number only)."), nullptr, S("ui_button_confirm"),
                  nullptr, false);
    if (AppBackButtonManager* back = AppBackButtonManager::get_Instance())
        back->set_Waiting(true);
}

// Gives the borrowed box its nickname texts and recommender input back, keeps the id, and
// continues as if the screen had been tapped.
void LoginManager::InputIdForPcTest()
{
    m_NickNameInput->set_defaultText(TextOf("ui_nickname_nickname_input"));
    m_RecommendInput->set_defaultText(TextOf("ui_nickname_recommender_input"));
    SetActive(m_RecommendInput->get_gameObject(), true);
    // Taken before the input is emptied on the next line; the emptying keeps the id from turning
    // up later as a nickname.
    m_IdForPcTest = m_NickNameInput->get_text();
    m_NickNameInput->set_text(S(""));
    OnClickScreen();
}

// ---- Sounds -----------------------------------------------------------------------------------
void LoginManager::StartPlayBGM()
{
    if (CSoundManager* sound = CSoundManager::get_Instance())
        sound->PlayLoginBGM();
}

void LoginManager::StartPlayTitleLogoSound()
{
    if (CSoundManager* sound = CSoundManager::get_Instance())
        sound->PlayTitleLogo();
}

// ---- The first season's logo sequence --------------------------------------------------------
namespace
{
// A missing widget gives a null object, so a loop over optional pictures can skip it.
KestoEngine::GameObject* ObjectOf(zunda::UIWidget* widget)
{
    return widget != nullptr ? widget->get_gameObject() : nullptr;
}
} // namespace

// Starts two chains side by side. The logo's move ends in a flash and then hides it; the effect's
// tween list first calls EndMoveEffectLogo01 and, when the whole list is over,
// EndEffectLogoListTween. Without both sprites nothing of the sequence runs.
void LoginManager::StartTitleLogo()
{
    brask::Ref<zunda::UISprite> logo = SprLogo01.Get();
    brask::Ref<zunda::UISprite> effect = SprEffectLogo01.Get();
    if (logo == nullptr || effect == nullptr)
        return;
    SetActive(logo->get_gameObject(), true);
    SetActive(effect->get_gameObject(), true);
    if (brask::Ref<zunda::TweenPosition> move = logo->get_gameObject()->GetComponent<zunda::TweenPosition>())
        move->onFinished = zunda::UITweener::OnFinished::Create(this, "EndMoveSprLogo01");
    if (brask::Ref<CListTween> list = effect->get_gameObject()->GetComponent<CListTween>())
    {
        list->set_enabled(true);
        // Hooked to the list's entry 0, so the edges and the clipping start while the rest of the
        // list is still to play.
        list->AddAction(0, ActionOf("EndMoveEffectLogo01"));
        list->EndListTween = CListTween::OnFinished::Create(this, "EndEffectLogoListTween");
    }
}

void LoginManager::EndMoveSprLogo01(zunda::UITweener*)
{
    brask::Ref<zunda::UISprite> logo = SprLogo01.Get();
    if (logo == nullptr)
        return;
    // One flash: out and back once.
    brask::Ref<zunda::TweenAlpha> flash = zunda::TweenAlpha::Begin(logo->get_gameObject(), 0.1f, 0.0f);
    flash->delay = 0.0f;
    flash->method = zunda::UITweener::Method::EaseInOut;
    flash->style = zunda::UITweener::Style::PingPongLimitedCount;
    flash->pingPongCount = 1;
    flash->onFinished = zunda::UITweener::OnFinished::Create(this, "EndTwAlphaSprLogo01");
}

// The flash goes out and back, which would leave the logo visible; setting the alpha to zero is
// what finally hides it.
void LoginManager::EndTwAlphaSprLogo01(zunda::UITweener*)
{
    if (brask::Ref<zunda::UISprite> logo = SprLogo01.Get())
        logo->set_alpha(0.0f);
}

// Second part of the effect chain: it lights the two edges, ties the title panel's clipping to the
// moving effect, enlarges the effect and settles the touch prompt.
void LoginManager::EndMoveEffectLogo01()
{
    for (zunda::UISprite* edge : {SprEffectTop.Get(), SprEffectBottom.Get()})
    {
        if (brask::Ref<zunda::UISprite>(edge) == nullptr)
            continue;
        SetActive(edge->get_gameObject(), true);
        // One edge can carry several tween lists, so all of them are fetched and enabled, not just
        // the first.
        brask::Ref<brask::Array<brask::Ref<CListTween>>> lists = edge->get_gameObject()->GetComponents<CListTween>();
        for (uintptr_t i = 0; lists != nullptr && i < lists->Length(); ++i)
            if (brask::Ref<CListTween> list = lists->Data()[i].Get())
                list->set_enabled(true);
    }
    brask::Ref<zunda::UISprite> effect = SprEffectLogo01.Get();
    brask::Ref<zunda::UIPanel> panel = TitleLogoPanel.Get();
    brask::Ref<zunda::UISprite> title = SprTitleLogo.Get();
    if (panel != nullptr && effect != nullptr && title != nullptr)
    {
        // The panel's clip range follows the effect across the logo.
        const float width = title->get_transform()->get_localScale().x;
        brask::Ref<CAttachClippingPos> follow = panel->get_gameObject()->AddComponent<CAttachClippingPos>();
        // The offset is half the title's width plus 20: a title 400 wide gives 220. The width
        // comes from the sprite's horizontal scale, so rescaling the title changes the clipping
        // too.
        follow->SetAttachTransform(effect->get_transform(), width, width * 0.5f + 20.0f);
    }
    if (effect != nullptr)
        zunda::TweenScale::Begin(effect->get_gameObject(), 0.2f, KestoEngine::Vector3(350, 346, 1));
    // The login may have shown its buttons, or not settled yet, while the logo was moving. The
    // prompt therefore follows the flag and stays hidden unless the tap button was chosen.
    if (brask::Ref<KestoEngine::GameObject> prompt = TouchScreenObject.Get())
        SetActive(prompt.Get(), m_bShowTouchScreen);
}

// Last step of the effect chain: the effect shrinks and fades over the same 0.3 seconds while the
// second logo and the white title are switched on beneath it.
void LoginManager::EndEffectLogoListTween(CListTween*)
{
    if (brask::Ref<zunda::UISprite> effect = SprEffectLogo01.Get())
    {
        zunda::TweenScale::Begin(effect->get_gameObject(), 0.3f, KestoEngine::Vector3(1, 1, 1));
        zunda::TweenAlpha::Begin(effect->get_gameObject(), 0.3f, 0.0f);
    }
    for (zunda::UISprite* shown : {SprLogo02.Get(), SprTitleLogoWhite.Get()})
        if (KestoEngine::GameObject* go = ObjectOf(shown))
            SetActive(go, true);
}

void LoginManager::Register(brask::ClassBuilder<LoginManager>& c)
{
    using Self = LoginManager;
    // The names given here are the ones ActionOf, Invoke and the tween callbacks look up, so each
    // has to match its string in the code above exactly.
    c.Name("", "LoginManager")
        .Field("m_ScreenBtnObj", &Self::m_ScreenBtnObj)
        .Field("m_InputBox", &Self::m_InputBox)
        .Field("m_NickNameInput", &Self::m_NickNameInput)
        .Field("m_RecommendInput", &Self::m_RecommendInput)
        .Field("m_ErrorBox", &Self::m_ErrorBox)
        .Field("m_2BtnBox", &Self::m_2BtnBox)
        .Field("m_dovraBtnBox", &Self::m_dovraBtnBox)
        .Field("m_IsOnline", &Self::m_IsOnline)
        .Field("m_LoginBtns", &Self::m_LoginBtns)
        .Field("m_VersionLabel", &Self::m_VersionLabel)
        .Field("ParentSeason1", &Self::ParentSeason1)
        .Field("TouchScreenObject", &Self::TouchScreenObject)
        .Field("SprLogo01", &Self::SprLogo01)
        .Field("SprLogo02", &Self::SprLogo02)
        .Field("TitleLogoPanel", &Self::TitleLogoPanel)
        .Field("SprTitleLogo", &Self::SprTitleLogo)
        .Field("SprTitleLogoWhite", &Self::SprTitleLogoWhite)
        .Field("SprEffectLogo01", &Self::SprEffectLogo01)
        .Field("SprEffectTop", &Self::SprEffectTop)
        .Field("SprEffectBottom", &Self::SprEffectBottom)
        .Field("ParentSeason2", &Self::ParentSeason2)
        .Field("m_IdForPcTest", &Self::m_IdForPcTest)
        .Field("m_strNickName", &Self::m_strNickName)
        .Field("m_strRecommendName", &Self::m_strRecommendName)
        .Field("m_bShowTouchScreen", &Self::m_bShowTouchScreen)
        .Field("forceLoginF", &Self::forceLoginF)
        .Field("autoLoginTryF", &Self::autoLoginTryF)
        .Field("m_fChkTime", &Self::m_fChkTime)
        .Method("Awake", &Self::Awake)
        .Method("OnEnable", &Self::OnEnable)
        .Method("Start", &Self::Start)
        .Method("Update", &Self::Update)
        .Method("OnDisable", &Self::OnDisable)
        .Method("OnDestroy", &Self::OnDestroy)
        .Method("CheckGuestLogin", &Self::CheckGuestLogin)
        .Method("EnableLoginBtn", &Self::EnableLoginBtn)
        .Method("DisableLoginBtn", &Self::DisableLoginBtn)
        .Method("InitBtns", &Self::InitBtns)
        .Method("OnClickScreen", &Self::OnClickScreen)
        .Method("OnClickGuest", &Self::OnClickGuest)
        .Method("GuestLoginDone", &Self::GuestLoginDone)
        .Method("OnGuestLoggedin", &Self::OnGuestLoggedin)
        .Method("OnGuestAcquiredUid", &Self::OnGuestAcquiredUid)
        .Method("OnGuestBinded", &Self::OnGuestBinded)
        .Method("OpenInputBox", &Self::OpenInputBox)
        .Method("SendSetNickNameMsg", &Self::SendSetNickNameMsg)
        .Method("SendNickNameAndRecommendMsg", &Self::SendNickNameAndRecommendMsg)
        .Method("Cancel2BtnBox", &Self::Cancel2BtnBox)
        .Method("OpenErrorBox", &Self::OpenErrorBox)
        .Method("OpenInputBoxForInputTestID", &Self::OpenInputBoxForInputTestID)
        .Method("InputIdForPcTest", &Self::InputIdForPcTest)
        .Method("StartPlayBGM", &Self::StartPlayBGM)
        .Method("StartPlayTitleLogoSound", &Self::StartPlayTitleLogoSound)
        .Method("EndMoveSprLogo01", &Self::EndMoveSprLogo01)
        .Method("EndTwAlphaSprLogo01", &Self::EndTwAlphaSprLogo01)
        .Method("EndMoveEffectLogo01", &Self::EndMoveEffectLogo01)
        .Method("EndEffectLogoListTween", &Self::EndEffectLogoListTween)
        .Method("DisableLoginBtnThenClickScreen", &Self::DisableLoginBtnThenClickScreen)
        .Method("MarkDovraLoadDone", &Self::MarkDovraLoadDone)
        .Method("ConfirmGuestLogin", &Self::ConfirmGuestLogin)
        .Method("ForceMemberLogin", &Self::ForceMemberLogin)
        .Method("get_IsSendLoginMsg", &Self::get_IsSendLoginMsg)
        .Method("set_IsSendLoginMsg", &Self::set_IsSendLoginMsg)
        .Method("get_IsPellowOpened", &Self::get_IsPellowOpened)
        .Method("set_IsPellowOpened", &Self::set_IsPellowOpened)
        .Method("get_IsPellowClosed", &Self::get_IsPellowClosed)
        .Method("set_IsPellowClosed", &Self::set_IsPellowClosed)
        .Method("get_IsGuestLoginConfirm", &Self::get_IsGuestLoginConfirm)
        .Method("set_IsGuestLoginConfirm", &Self::set_IsGuestLoginConfirm)
        .Method("get_IsFirstLogin", &Self::get_IsFirstLogin)
        .Method("set_IsFirstLogin", &Self::set_IsFirstLogin)
        .Method("get_IsGuestLogin", &Self::get_IsGuestLogin)
        .Method("set_IsGuestLogin", &Self::set_IsGuestLogin)
        .Method("get_DovraLoadDone", &Self::get_DovraLoadDone)
        .Method("set_DovraLoadDone", &Self::set_DovraLoadDone);
    // Installed along with the class and not in Awake, so `exists` can answer even while no title
    // screen has been created.
    InstallScreenSlots();
}
} // namespace game

namespace game
{
// The classes of this file, for the library's registration list.
void RegisterLoginManagerClasses()
{
    brask::ClassOf<LoginManager>();
}
} // namespace game
