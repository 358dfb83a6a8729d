#pragma once
// LoginManager: the title scene's login flow. From what the account platform reports and the
// preferences "FirstLogin" and "GuestLogin" it shows the login buttons or the full-screen tap
// button, runs the platform's member or guest login, starts the game server's login and, once the
// notice page over the screen has closed, loads the main menu. It also owns the nickname box of a
// new player (checks, the recommender question, CS_SetNickName, the server's verdict) and the
// developer id box. The title art is LoginTitleSeason2's.
//
// Sections: the layout's references; the flow's state; lifecycle; the login paths; the nickname
// and developer id boxes; sounds.
#include <cstdint>

#include "scripting-api/behaviours/Behaviours.h"
#include "stand-ins/brask/Brask.h"
#include "stand-ins/brask/ClassLibrary.h"

namespace KestoEngine
{
class GameObject;
class Transform;
} // namespace KestoEngine

namespace zunda
{
class UIInput;
class UILabel;
class UIPanel;
class UISprite;
class UITweener;
} // namespace zunda

namespace game
{
class CListTween;
}

namespace game
{
class MsgBoxYNBehaviour;
class MsgBox2BtnBehaviour;

class LoginManager : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(LoginManager, KestoEngine::ZedaDurerurod)
public:
    static constexpr const char* c_SaveFirstLogin = "FirstLogin";
    static constexpr const char* c_SaveGuestLogin = "GuestLogin";
    // Seconds with no control shown before the tap button appears.
    static constexpr float kIdleSeconds = 3.0f;

    // The screen while a title scene is loaded, else null.
    static LoginManager* get_Instance() { return s_Instance.Get(); }

    // ---- The layout's references
    brask::Ref<KestoEngine::GameObject> m_ScreenBtnObj;
    brask::Ref<MsgBoxYNBehaviour> m_InputBox;
    brask::Ref<zunda::UIInput> m_NickNameInput;
    brask::Ref<zunda::UIInput> m_RecommendInput;
    brask::Ref<MsgBoxYNBehaviour> m_ErrorBox;
    brask::Ref<MsgBox2BtnBehaviour> m_2BtnBox;
    brask::Ref<MsgBox2BtnBehaviour> m_dovraBtnBox;
    bool m_IsOnline;
    brask::Ref<KestoEngine::GameObject> m_LoginBtns;
    brask::Ref<zunda::UILabel> m_VersionLabel;
    brask::Ref<KestoEngine::Transform> ParentSeason1;
    brask::Ref<KestoEngine::GameObject> TouchScreenObject;
    brask::Ref<zunda::UISprite> SprLogo01;
    brask::Ref<zunda::UISprite> SprLogo02;
    brask::Ref<zunda::UIPanel> TitleLogoPanel;
    brask::Ref<zunda::UISprite> SprTitleLogo;
    brask::Ref<zunda::UISprite> SprTitleLogoWhite;
    brask::Ref<zunda::UISprite> SprEffectLogo01;
    brask::Ref<zunda::UISprite> SprEffectTop;
    brask::Ref<zunda::UISprite> SprEffectBottom;
    brask::Ref<KestoEngine::Transform> ParentSeason2;

    // ---- The flow's state
    brask::Ref<brask::String> m_IdForPcTest;
    brask::Ref<brask::String> m_strNickName;
    brask::Ref<brask::String> m_strRecommendName;
    bool m_bShowTouchScreen;
    bool forceLoginF;
    bool autoLoginTryF;
    float m_fChkTime;
    bool IsSendLoginMsg;
    bool IsPellowOpened;
    bool IsPellowClosed;
    bool IsGuestLoginConfirm;
    bool IsFirstLogin;
    bool IsGuestLogin;
    bool DovraLoadDone;
    // The idle watch restarts a login it finds once per idle period, so one platform request goes
    // out per attempt however many frames pass before its reply.
    bool m_bIdleLoginTried;

    bool get_IsSendLoginMsg() const { return IsSendLoginMsg; }
    void set_IsSendLoginMsg(bool v) { IsSendLoginMsg = v; }
    bool get_IsPellowOpened() const { return IsPellowOpened; }
    void set_IsPellowOpened(bool v) { IsPellowOpened = v; }
    bool get_IsPellowClosed() const { return IsPellowClosed; }
    void set_IsPellowClosed(bool v) { IsPellowClosed = v; }
    bool get_IsGuestLoginConfirm() const { return IsGuestLoginConfirm; }
    void set_IsGuestLoginConfirm(bool v) { IsGuestLoginConfirm = v; }
    bool get_IsFirstLogin() const { return IsFirstLogin; }
    void set_IsFirstLogin(bool v) { IsFirstLogin = v; }
    bool get_IsGuestLogin() const { return IsGuestLogin; }
    void set_IsGuestLogin(bool v) { IsGuestLogin = v; }
    bool get_DovraLoadDone() const { return DovraLoadDone; }
    void set_DovraLoadDone(bool v) { DovraLoadDone = v; }

    // ---- Lifecycle
    void Awake();
    void OnEnable();
    void Start();
    void Update();
    void OnDisable();
    void OnDestroy();

    // ---- The login paths
    void CheckGuestLogin();
    void EnableLoginBtn();
    void DisableLoginBtn();
    void InitBtns();
    void OnClickScreen();
    void OnClickGuest();
    void GuestLoginDone();
    void OnGuestLoggedin();
    void OnGuestAcquiredUid();
    void OnGuestBinded();

    // ---- The nickname and developer id boxes
    void OpenInputBox();
    void SendSetNickNameMsg();
    void SendNickNameAndRecommendMsg();
    void Cancel2BtnBox();
    void OpenErrorBox(int32_t result);
    void OpenInputBoxForInputTestID();
    void InputIdForPcTest();

    // ---- Sounds
    void StartPlayBGM();
    void StartPlayTitleLogoSound();

    // ---- The first season's logo sequence, chained by tween ends
    // Shows the logo and its effect and starts their tweens' callbacks.
    void StartTitleLogo();
    void EndMoveSprLogo01(zunda::UITweener* tween);
    void EndTwAlphaSprLogo01(zunda::UITweener* tween);
    void EndMoveEffectLogo01();
    void EndEffectLogoListTween(CListTween* listtween);

private:
    static inline brask::Ref<LoginManager> s_Instance;

    // The completions of boxes and platform requests that do two things.
    void DisableLoginBtnThenClickScreen();
    void MarkDovraLoadDone();
    void ConfirmGuestLogin();
    void ForceMemberLogin();
    // Starts the game server's login from either path (the steps both share).
    void StartServerLogin(bool guest);
    void LoadMainMenu();
    void ReadLoginPreferences();
    System::Action* ActionOf(const char* method);
};
} // namespace game
