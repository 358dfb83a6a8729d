/*
 * Builds a login screen whose parts a test can reach directly, steps it through time and tears it
 * down. Open makes the controls and boxes first, wires them into an inactive LoginManager, and
 * then activates and starts it, so that waking already sees the references. From there Frames
 * moves the shared time manager and calls Update by hand, through m_Login and without a null
 * check, so Open must come first. Close destroys what Open made and may run twice or without an
 * Open. The free helpers turn out engine strings, child objects and preferences for the suites as
 * well as for Open.
 */
#pragma once
// A small live title screen for the login flow's tests: the tap button with its button message,
// the login buttons with their fade, the tap prompt, the nickname box with its two fields where
// the box's reopening looks for them, the error box, the two questions, the quit box of the
// back-button manager, and (when asked) both seasons' title roots. Open wakes and starts the
// screen as a loaded title scene does; Close destroys it as the scene's end would.
#include <string>

#include "Runtime/Input/TimeManager.h"
#include "game/core/AppBackButtonManager.h"
#include "game/login/screen/LoginManager.h"
#include "game/login/screen/LoginTitleSeason2.h"
#include "game/ui-widgets/boxes/MsgBox2BtnBehaviour.h"
#include "game/ui-widgets/boxes/MsgBoxYNBehaviour.h"
#include "game/ui-widgets/scenes/LoadSceneManager.h"
#include "scripting-api/application/TimeAndRandom.h"
#include "scripting-api/core/Object.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "tests/Support/MessageBoxWorld.h"
#include "tests/scripting-api/gameobjects/ScriptApiTestSupport.h"
#include "zunda/TweenAlpha.h"
#include "zunda/UIButtonMessage.h"
#include "zunda/UIInput.h"
#include "zunda/UILabel.h"
#include "zunda/UITexture.h"

namespace logintest
{
using KGameObject = KestoEngine::GameObject;

// The engine's script classes and game objects, started once for the suites.
struct StartGameObjects : ScriptApiTest
{
    // Lets a suite that does not derive from ScriptApiTest run that fixture's suite set-up.
    static void Start() { SetUpTestSuite(); }
};

inline brask::String* S(const std::string& text)
{
    return brask::String::New(text);
}

// A null string turns into a visible marker, so a failed comparison prints it instead of crashing,
// and null stays distinct from an empty string.
inline std::string U(brask::String* text)
{
    return text != nullptr ? text->ToUTF8() : std::string("<null>");
}

// Pass active = false when a component added next has fields to fill before it wakes; the caller
// then activates the object itself, as Open does with the login object.
inline KGameObject* Child(KGameObject* parent, const char* name, bool active = true)
{
    KGameObject* go = KGameObject::New(S(name));
    go->get_transform()->set_parent(parent->get_transform());
    go->SetActive(active);
    return go;
}

// The label sits on a child of its own and is tied to the input, because tests read the shown text
// through input->label.
inline zunda::UIInput* Field(KGameObject* parent, const char* name)
{
    KGameObject* go = Child(parent, name);
    auto* input = go->AddComponent<zunda::UIInput>();
    input->label = Child(go, "Label")->AddComponent<zunda::UILabel>();
    return input;
}

// Call before Open, which takes up both values. A firstLogin of 1 means the first login is over; a
// guestLogin of 0 marks a guest and 1 a member. So (1, 0) is a returning guest and (1, 1) a
// returning member.
inline void SetPreferences(int firstLogin, int guestLogin)
{
    KestoEngine::PlayerPrefs::SetInt(S(game::LoginManager::c_SaveFirstLogin), firstLogin);
    KestoEngine::PlayerPrefs::SetInt(S(game::LoginManager::c_SaveGuestLogin), guestLogin);
}

// The flow stores 0 or 1, so -1 can stand for a key that was not written.
inline int Pref(const char* key)
{
    return KestoEngine::PlayerPrefs::GetInt(S(key), -1);
}

// Looks at the scene that was requested, not at one that has loaded. The request stays set until
// LoadSceneManager is reset, so a test that expects a second request must reset it in between.
inline bool MainMenuAsked()
{
    return game::LoadSceneManager::get_Instance()->eLoadScene == game::eSCENE::MAIN;
}

// Fixtures inherit this next to their test base and use the parts as their own members.
struct LoginScreenParts
{
    // Thirty frames make one second of screen time, so Frames(30) passes a second.
    static constexpr double kFrameSeconds = 1.0 / 30.0;

    // The screen, offline unless asked, with both seasons' title roots when asked, and with a
    // back-button manager of its own unless the test's world has one.
    void Open(bool online = false, bool titles = false, bool backButtons = true)
    {
        m_Root = KGameObject::New(S("LoginRoot"));
        KGameObject* root = m_Root.Get();
        // The tap button, the login buttons and the prompt all start hidden, so finding one shown
        // proves that the flow showed it.
        m_ScreenBtn = Child(root, "BtnScreen", false);
        m_Tap = m_ScreenBtn->AddComponent<zunda::UIButtonMessage>();
        // The member path is the starting value; the flow changes it to OnClickGuest once a
        // returning guest is logged in.
        m_Tap->functionName = S("OnClickScreen");
        m_LoginBtns = Child(root, "LoginBtns", false);
        m_LoginBtns->AddComponent<zunda::TweenAlpha>();
        m_Prompt = Child(root, "TouchScreen", false);
        m_InputBox = testsupport::NewYesNoBox("NickNameBox", false);
        KGameObject* inputRoot = m_InputBox->get_gameObject();
        // Names and depth matter to a lookup by path: one field is a direct child of the box, the
        // other sits at Recommend/Input.
        m_Nickname = Field(inputRoot, "NicknameInput");
        m_Recommend = Field(Child(inputRoot, "Recommend"), "Input");
        m_ErrorBox = testsupport::NewYesNoBox("ErrorBox", false);
        m_2BtnBox = testsupport::NewTwoButtonBox("RecommendBox");
        m_DovraBox = testsupport::NewTwoButtonBox("DovraBox");
        if (backButtons)
        {
            // Inactive until MsgBoxNotice is set, so the manager does not wake without its box.
            KGameObject* back = Child(root, "AppBackButtonManager", false);
            m_Back = back->AddComponent<game::AppBackButtonManager>();
            m_Quit = testsupport::NewYesNoBox("MsgBoxNotice", false);
            m_Back->MsgBoxNotice = m_Quit.Get();
            back->SetActive(true);
        }

        KGameObject* screen = Child(root, "Login", false);
        m_Login = screen->AddComponent<game::LoginManager>();
        m_Login->m_ScreenBtnObj = m_ScreenBtn.Get();
        m_Login->m_InputBox = m_InputBox.Get();
        m_Login->m_NickNameInput = m_Nickname.Get();
        m_Login->m_RecommendInput = m_Recommend.Get();
        m_Login->m_ErrorBox = m_ErrorBox.Get();
        m_Login->m_2BtnBox = m_2BtnBox.Get();
        m_Login->m_dovraBtnBox = m_DovraBox.Get();
        m_Login->m_IsOnline = online;
        m_Login->m_LoginBtns = m_LoginBtns.Get();
        m_Login->TouchScreenObject = m_Prompt.Get();
        if (titles)
        {
            // The first season's root starts shown and the second's hidden, the reverse of what
            // the title test expects after the start, so both switches can be seen.
            m_Season1 = Child(root, "ParentSeason1");
            KGameObject* season2 = Child(root, "ParentSeason2", false);
            m_Title = season2->AddComponent<game::LoginTitleSeason2>();
            m_Title->TexSky = Child(season2, "TexSky")->AddComponent<zunda::UITexture>();
            m_Title->TexMoon = Child(season2, "TexMoon")->AddComponent<zunda::UITexture>();
            m_Title->TexGround = Child(season2, "TexGround")->AddComponent<zunda::UITexture>();
            m_Title->TexStadium_L = Child(season2, "TexStadium_L")->AddComponent<zunda::UITexture>();
            m_Title->TexStadium_R = Child(season2, "TexStadium_R")->AddComponent<zunda::UITexture>();
            m_Title->LabelVersion = Child(season2, "LabelVersion")->AddComponent<zunda::UILabel>();
            m_Login->ParentSeason1 = m_Season1->get_transform();
            m_Login->ParentSeason2 = season2->get_transform();
        }
        screen->SetActive(true);
        // Start is called by hand, just as Frames calls Update.
        m_Login->Start();
        // Each Open returns to the same base time, so a second screen in one test counts from 100
        // again; after Frames(30) the clock reads about 101.
        m_Now = 100.0;
        GetTimeManager().SetTime(m_Now);
    }

    // The screen goes as its scene would: LoginManager.Instance is empty again.
    void Close()
    {
        // The login object goes ahead of its root, so its destruction runs while the controls and
        // boxes it refers to still exist. The null check covers a Close without an Open and a
        // second Close.
        if (m_Login != nullptr)
            Destroy(m_Login->get_gameObject());
        // The boxes are created apart from the root and need destroying one by one. Entries are
        // null when that part was not made, such as the quit box when no back-button manager was
        // asked for.
        for (KGameObject* go : {m_Root.Get(), m_InputBox != nullptr ? m_InputBox->get_gameObject() : nullptr,
                                m_ErrorBox != nullptr ? m_ErrorBox->get_gameObject() : nullptr,
                                m_2BtnBox != nullptr ? m_2BtnBox->get_gameObject() : nullptr,
                                m_DovraBox != nullptr ? m_DovraBox->get_gameObject() : nullptr,
                                m_Quit != nullptr ? m_Quit->get_gameObject() : nullptr})
            if (brask::Ref<KGameObject>(go) != nullptr)
                Destroy(go);
        // The season roots, the back-button manager and the quit box are made on request, so a
        // reference left here would outlive its object into the next Open. The tap button, prompt
        // and input fields are not cleared, but each Open assigns them anew; do not use them
        // between Close and Open.
        m_Root = nullptr;
        m_Login = nullptr;
        m_Title = nullptr;
        m_Season1 = nullptr;
        m_InputBox = m_ErrorBox = m_Quit = nullptr;
        m_2BtnBox = m_DovraBox = nullptr;
        m_Back = nullptr;
    }

    // Destroys at once rather than at the end of a frame, so the caller can rely on the object
    // being gone on the next line.
    static void Destroy(KGameObject* go)
    {
        KestoEngine::Object::DestroyImmediate(reinterpret_cast<KestoEngine::Object*>(go));
    }

    // Frames of the screen, each kFrameSeconds after the last.
    void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
        {
            // Time moves before Update, so the first frame after Open already runs at 100 plus one
            // frame.
            m_Now += kFrameSeconds;
            GetTimeManager().SetTime(m_Now);
            m_Login->Update();
        }
    }

    // Reads the object's own flag, so a hidden parent does not change the answer. The reference
    // must not be null.
    bool Shown(const brask::Ref<KGameObject>& go) const { return go->get_activeSelf(); }

    double m_Now = 0.0;
    brask::Ref<KGameObject> m_Root;
    brask::Ref<KGameObject> m_ScreenBtn, m_LoginBtns, m_Prompt;
    brask::Ref<zunda::UIButtonMessage> m_Tap;
    // m_Quit stays null when Open is told to make no back-button manager.
    brask::Ref<game::MsgBoxYNBehaviour> m_InputBox, m_ErrorBox, m_Quit;
    brask::Ref<game::MsgBox2BtnBehaviour> m_2BtnBox, m_DovraBox;
    brask::Ref<zunda::UIInput> m_Nickname, m_Recommend;
    brask::Ref<game::AppBackButtonManager> m_Back;
    brask::Ref<game::LoginManager> m_Login;
    brask::Ref<KGameObject> m_Season1;
    brask::Ref<game::LoginTitleSeason2> m_Title;
};
} // namespace logintest
