// The lobby's options popup on the lobby scene as tools/content builds it, read back as a level
// load does: the switch rows by device, each flip stored and applied at once and only a change
// calling its handler; the language and server tabs by account and imposed server; the restart
// box only when the language or the server changed; the version line.
#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "Runtime/Input/TimeHelper.h"
#include "game/core/OptionManager.h"
#include "game/core/Singleton.h"
#include "game/lobby/MenuMain.h"
#include "game/lobby/OptionInfoPopup.h"
#include "game/lobby/OptionItem.h"
#include "game/login/QelPushManager.h"
#include "game/player/PlayerState.h"
#include "game/ui-widgets/boxes/MsgBoxManager.h"
#include "game/ui-widgets/boxes/MsgBoxYNBehaviour.h"
#include "scripting-api/application/TimeAndRandom.h" // KestoEngine.PlayerPrefs
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "scripting-api/input/Input.h"
#include "stand-ins/uikit/Clock.h" // CACurrentMediaTime
#include "stand-ins/uikit/Foundation.h"
#include "tests/game/lobby/LobbyHeroine.h"
#include "tests/game/patch/BuiltScenes.h"
#include "tests/game/support/TutorialRecorder.h"
#include "tests/game/ui-widgets/effects/RunningTweens.h"
#include "tools/content/MainScreen.h"
#include "zunda/TweenPosition.h"
#include "zunda/UIButtonMessage.h"
#include "zunda/UICheckbox.h"
#include "zunda/UILabel.h"

namespace
{
using KGameObject = KestoEngine::GameObject;
using game::eLanguage;
using game::eServer;
using game::OptionManager;
using Lines = std::vector<std::string>;

brask::String* Str(const std::string& text)
{
    return brask::String::New(text);
}

std::string Text(zunda::UILabel* label)
{
    return label != nullptr && label->get_text() != nullptr ? label->get_text()->ToUTF8() : "<none>";
}

std::string Pref(const char* key)
{
    brask::String* value = KestoEngine::PlayerPrefs::GetString(Str(key));
    return value != nullptr ? value->ToUTF8() : "";
}

// The first label inside an entry, on a page that may be switched off.
zunda::UILabel* FirstLabel(KGameObject* entry)
{
    auto* labels = entry->GetComponentsInChildren<zunda::UILabel>(true);
    return labels->Length() > 0 ? (*labels)[0].Get() : nullptr;
}

zunda::UICheckbox* FirstBox(KGameObject* entry)
{
    auto* boxes = entry->GetComponentsInChildren<zunda::UICheckbox>(true);
    return boxes->Length() > 0 ? (*boxes)[0].Get() : nullptr;
}

class OptionPopup : public BuiltScenes
{
protected:
    void SetUp() override
    {
        BuiltScenes::SetUp();
        // The engine's clock is the shell's, as in the player: the slides' real time moves with
        // the test's frames.
        m_OldStartupSource = GetTimeSinceStartupSource();
        SetTimeSinceStartupSource(&CACurrentMediaTime);
        game::TutorialRecorder::Instance().StartNormal();
        lobbytest::GiveTheHeroineHerPictures();
        game::MenuMain::instance = nullptr;
        game::LobbyScreen::set_Instance(nullptr);
        game::PlayerState::Instance().assets.AssetInfo().IsManager = false;
        game::PlayerState::Instance().assets.AssetInfo().IsGuest = false;
        // The app's settings impose no server.
        OptionManager::get_Instance()->SpecServer = -1;
    }
    void TearDown() override
    {
        game::TutorialRecorder::ResetForTests();
        lobbytest::ClearTheHeroinesPictures();
        game::PlayerState::Instance().assets.AssetInfo().IsManager = false;
        game::PlayerState::Instance().assets.AssetInfo().IsGuest = false;
        uikit::SetInfoValue("CFBundleShortVersionString", std::any());
        BuiltScenes::TearDown();
        SetTimeSinceStartupSource(m_OldStartupSource);
    }
    // The lobby loaded and its options popup opened as its option button opens it.
    game::OptionInfoPopup* Open()
    {
        if (game::MenuMain::instance.Get() == nullptr)
        {
            LoadBuiltScene(&content::BuildMainScene, "main.level");
            Frame();
        }
        game::MenuMain* menu = game::MenuMain::instance.Get();
        if (menu == nullptr || menu->OptionPopup.Get() == nullptr)
            return nullptr;
        menu->OptionBtnClick();
        Frame();
        Frame();
        return menu->OptionPopup.Get();
    }
    void Close(game::OptionInfoPopup* popup)
    {
        popup->OnClickCloseBtn();
        // The closing slide plays back to its start; its end switches the popup off.
        zunda::TweenPosition* slide = popup->m_TwPosPopup.Get();
        EXPECT_LT(slide->mAmountPerDelta, 0.0f);
        EXPECT_TRUE(slide->get_enabled());
        KGameObject* parent = popup->m_Parent.Get();
        for (int i = 0; i < kSlideFrames && parent->get_activeSelf(); ++i)
            SlideFrame();
        EXPECT_FALSE(slide->get_enabled()) << "the closing slide ran to its end";
        EXPECT_EQ(slide->get_tweenFactor(), 0.0f);
        EXPECT_FALSE(parent->get_activeSelf()) << "the slide's end switched the popup off";
        Frame();
    }
    // One frame as the player's engine sends it to the running slides: the clock moves on and the
    // tweens update.
    void SlideFrame()
    {
        Frame();
        effectstest::UpdateRunningTweens();
    }
    // A second of frames: far more than any of the popup's slides take.
    static constexpr int kSlideFrames = 64;
    TimeSinceStartupSource m_OldStartupSource = nullptr;
    static game::OptionItem* Row(game::OptionInfoPopup* popup, int i) { return (*popup->ItemList)[i].Get(); }
    static bool Shown(game::OptionItem* row)
    {
        return brask::Ref<KGameObject>(row->get_gameObject())->get_activeSelf();
    }
    static game::MsgBoxYNBehaviour* Notice() { return game::MsgBoxManager::get_Instance()->MsgBoxNotice.Get(); }
    // Shows the page of a tab button, as its tap does.
    void ShowTab(zunda::UICheckbox* tab)
    {
        tab->set_isChecked(true);
        for (int i = 0; i < 4; ++i)
            Frame();
    }
    // Shows the tab of `tab` and checks entry `index` of its list, as the player's taps do.
    void Choose(zunda::UICheckbox* tab, game::OptionInfoPopup::Objects* list, int index)
    {
        ShowTab(tab);
        FirstBox((*list)[index].Get())->OnClick();
        Frame();
    }
};

// An iPhone (the unknown iPhone too) offers the vibration switch; an iPad or iPod does not, and its
// speech-bubble switch takes row 3.
TEST(OptionPopupDevice, OnlyAnIPhoneCountsAsAnIPhone)
{
    using G = KestoEngine::iPhoneGeneration;
    const struct
    {
        G generation;
        bool iPhone;
    } cases[] = {{G::iPhone, true},         {G::iPhone4S, true},          {G::iPhone6Plus, true},
                 {G::iPhoneUnknown, true},  {G::iPad2Gen, false},         {G::iPadMini3Gen, false},
                 {G::iPodTouch5Gen, false}, {G::iPodTouchUnknown, false}, {G::iPadUnknown, false},
                 {G::Unknown, false}};
    for (const auto& c : cases)
        EXPECT_EQ(game::OptionInfoPopup::IsIPhoneGeneration(c.generation), c.iPhone) << static_cast<int>(c.generation);
}

// The rows the basic tab offers on the stand-in's iPhone, and the tab the popup opens on.
TEST_F(OptionPopup, OpensOnTheBasicTabWithTheSwitchRowsOfTheDevice)
{
    for (bool guest : {false, true})
    {
        SCOPED_TRACE(guest ? "guest" : "account");
        game::PlayerState::Instance().assets.AssetInfo().IsGuest = guest;
        game::OptionInfoPopup* popup = Open();
        ASSERT_NE(popup, nullptr);
        ASSERT_TRUE(game::OptionInfoPopup::IsIPhone());
        EXPECT_TRUE(popup->m_Parent->get_activeSelf());
        Lines titles;
        for (int i = 0; i < game::OptionInfoPopup::c_ItemCount; ++i)
            if (Shown(Row(popup, i)))
                titles.push_back(Text(Row(popup, i)->LabelTitle.Get()));
        EXPECT_EQ(titles,
                  (Lines{"option_bgm", "option_effect", "option_voice", "option_vibration", "option_speechbubble"}));
        EXPECT_EQ(popup->m_GuestBind->get_activeSelf(), guest);
        EXPECT_TRUE(popup->m_BasicOptBtn->get_isChecked());
        EXPECT_TRUE(popup->m_TabBasic->get_activeSelf());
        EXPECT_FALSE(popup->m_TabLanguage->get_activeSelf());
        EXPECT_EQ(Text(popup->m_BtnCommunity.Get()), "option_community");
        EXPECT_EQ(Text(popup->m_BtnAgreeTerms.Get()), "option_provision");
        // The language tab's button shows its page; the next opening is on the basic tab again.
        popup->m_LanguageBtn->set_isChecked(true);
        Frame();
        EXPECT_TRUE(popup->m_TabLanguage->get_activeSelf());
        EXPECT_FALSE(popup->m_TabBasic->get_activeSelf());
        Close(popup);
        EXPECT_FALSE(popup->m_Parent->get_activeSelf());
    }
}

// Each switch stores its value and applies it at the flip; touching the control of the state
// already shown calls no handler and stores nothing.
TEST_F(OptionPopup, EachFlipIsStoredAtOnceAndOnlyAChangeCallsItsHandler)
{
    const struct
    {
        int row;
        const char* key;
        bool (*value)();
    } cases[] = {
        {0, "OptionBgm", [] { return OptionManager::get_Instance()->SndBGMOn; }},
        {1, "OptionEff", [] { return OptionManager::get_Instance()->SndEffOn; }},
        {2, "OptionMent", [] { return OptionManager::get_Instance()->get_SndMentOn(); }},
        {3, "OptionVibration", [] { return OptionManager::get_Instance()->Vibration; }},
        {4, "OptionSpeechBubble", [] { return OptionManager::get_Instance()->SpeechBubble; }},
    };
    OptionManager* options = OptionManager::get_Instance();
    options->set_SndMentOn(true);
    options->SndBGMOn = options->SndEffOn = options->Vibration = options->SpeechBubble = true;
    game::OptionInfoPopup* popup = Open();
    ASSERT_NE(popup, nullptr);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.key);
        game::OptionItem* row = Row(popup, c.row);
        ASSERT_TRUE(row->ItemOn);
        // Already on: the "on" control changes nothing.
        KestoEngine::PlayerPrefs::SetString(Str(c.key), Str("untouched"));
        row->OnClickItem();
        EXPECT_EQ(Pref(c.key), "untouched");
        row->OffClickItem();
        EXPECT_FALSE(c.value());
        EXPECT_EQ(Pref(c.key), "off");
        EXPECT_FALSE(row->OnObject->get_activeSelf());
        EXPECT_TRUE(row->OffObject->get_activeSelf());
        KestoEngine::PlayerPrefs::SetString(Str(c.key), Str("untouched"));
        row->OffClickItem();
        EXPECT_EQ(Pref(c.key), "untouched");
        row->OnClickItem();
        EXPECT_TRUE(c.value());
        EXPECT_EQ(Pref(c.key), "on");
    }
    // The reopened popup shows the stored values.
    Row(popup, 1)->OffClickItem();
    Close(popup);
    popup = Open();
    EXPECT_FALSE(Row(popup, 1)->ItemOn);
    EXPECT_TRUE(Row(popup, 0)->ItemOn);
}

// No row offers the push switch; its handler stores the value and hands it to the push wrapper,
// whose state this platform never turns on.
TEST_F(OptionPopup, ThePushHandlerStoresAndPassesTheValueToThePushWrapper)
{
    game::OptionInfoPopup* popup = Open();
    ASSERT_NE(popup, nullptr);
    for (bool on : {false, true})
    {
        popup->ActOptionPush(on);
        EXPECT_EQ(OptionManager::get_Instance()->PushOn, on);
        EXPECT_EQ(Pref("OptionPush"), on ? "on" : "off");
        EXPECT_FALSE(game::QelPushManager::get_Instance()->GetOnOffState());
    }
}

TEST_F(OptionPopup, TheLanguageTabChecksTheLanguageInForceAndHidesTheDeviceChoice)
{
    OptionManager* options = OptionManager::get_Instance();
    options->Language = eLanguage::xu;
    game::OptionInfoPopup* popup = Open();
    ASSERT_NE(popup, nullptr);
    ShowTab(popup->m_LanguageBtn.Get());
    const eLanguage device = OptionManager::get_DefaultLanguage();
    const char* names[] = {"ko", "en", "fr", "de", "zh_CN", "zh_TW"};
    for (int i = 0; i < game::OptionInfoPopup::c_LangCount; ++i)
    {
        SCOPED_TRACE(i);
        KGameObject* entry = (*popup->LangItemList)[i].Get();
        const auto language = static_cast<eLanguage>((*popup->langs)[i]);
        if (language == eLanguage::xu)
        {
            EXPECT_FALSE(entry->get_activeSelf());
            continue;
        }
        EXPECT_EQ(FirstBox(entry)->get_isChecked(), language == device);
        EXPECT_EQ(Text(FirstLabel(entry)), std::string("option_lang_") + names[i]);
    }
    // Opening and showing the tab stored no language of their own (the entries' starts report
    // while the hidden entry and those not yet started wait): the device is still followed, and
    // closing asks nothing.
    Frame();
    EXPECT_EQ(options->Language, eLanguage::xu);
    EXPECT_EQ(KestoEngine::PlayerPrefs::GetInt(Str("OptionLang"), -1), -1);
    Close(popup);
    EXPECT_FALSE(Notice()->IsShown());

    // A chosen language is stored and in force at once.
    popup = Open();
    Choose(popup->m_LanguageBtn.Get(), popup->LangItemList.Get(), 2);
    EXPECT_EQ(options->Language, eLanguage::fr);
    EXPECT_EQ(KestoEngine::PlayerPrefs::GetInt(Str("OptionLang"), -1), static_cast<int32_t>(eLanguage::fr));
    EXPECT_EQ(options->get_KnownLanguage(), eLanguage::fr);
}

TEST_F(OptionPopup, TheServerTabOffersAllServersToManagersAndTwoToEveryoneElse)
{
    const struct
    {
        const char* name;
        bool manager;
        Lines labels;
    } cases[] = {
        {"player", false, {"option_server_live_ko", "option_server_live_global"}},
        {"manager",
         true,
         {"option_server_live_ko", "option_server_live_global", "option_server_dev_ko", "option_server_dev_global",
          "option_server_review", "option_server_custom_1"}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        game::PlayerState::Instance().assets.AssetInfo().IsManager = c.manager;
        OptionManager::get_Instance()->Server = eServer::live_global;
        game::OptionInfoPopup* popup = Open();
        ASSERT_NE(popup, nullptr);
        ShowTab(popup->m_ServerBtn.Get());
        Lines labels;
        for (int j = 0; j < game::OptionInfoPopup::c_ServerCount; ++j)
        {
            KGameObject* entry = (*popup->ServerList)[j].Get();
            if (!entry->get_activeSelf())
                continue;
            labels.push_back(Text(FirstLabel(entry)));
            EXPECT_EQ(FirstBox(entry)->get_isChecked(), j == 1) << j;
        }
        EXPECT_EQ(labels, c.labels);
        EXPECT_EQ(Text(popup->m_CurServer.Get()), "option_current_server : option_server_live_global");
        Close(popup);
    }
}

// With a server imposed by the app information the choice is locked; a server the list does not
// hold shows the global service as the one in force.
TEST_F(OptionPopup, AnImposedServerLocksTheChoice)
{
    OptionManager* options = OptionManager::get_Instance();
    options->SpecServer = static_cast<int32_t>(eServer::review);
    options->Server = eServer::review;
    game::OptionInfoPopup* popup = Open();
    ASSERT_NE(popup, nullptr);
    ShowTab(popup->m_ServerBtn.Get());
    EXPECT_TRUE(FirstBox((*popup->ServerList)[1].Get())->get_isChecked());
    EXPECT_EQ(Text(popup->m_CurServer.Get()), "option_current_server : option_server_live_global");
    Choose(popup->m_ServerBtn.Get(), popup->ServerList.Get(), 0);
    EXPECT_EQ(options->Server, eServer::review);
    EXPECT_EQ(KestoEngine::PlayerPrefs::GetInt(Str("OptionServer"), -1), -1);
    Close(popup);
    EXPECT_FALSE(Notice()->IsShown());
}

// Closing asks for the restart only when the language or the server now differs from the opening;
// a server change names the server when both changed. The box can only be confirmed.
TEST_F(OptionPopup, ClosingAsksForTheRestartOnlyWhenTheLanguageOrTheServerChanged)
{
    const struct
    {
        const char* name;
        std::vector<int> languages; // language entries chosen in turn
        std::vector<int> servers;   // server entries chosen in turn
        const char* title;          // null: no box
    } cases[] = {
        {"nothing", {}, {}, nullptr},
        {"language", {2}, {}, "option_setup_language"},
        {"server", {}, {1}, "option_setup_server"},
        {"both", {3}, {1}, "option_setup_server"},
        {"language and back", {2, 1}, {}, nullptr},
        {"server and back", {}, {1, 0}, nullptr},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        OptionManager* options = OptionManager::get_Instance();
        options->SaveLanguageValue(eLanguage::en);
        options->SaveServerValue(eServer::live_ko);
        game::OptionInfoPopup* popup = Open();
        ASSERT_NE(popup, nullptr);
        brask::Ref<KGameObject>(Notice()->get_gameObject())->SetActive(false);
        for (int i : c.languages)
            Choose(popup->m_LanguageBtn.Get(), popup->LangItemList.Get(), i);
        for (int j : c.servers)
            Choose(popup->m_ServerBtn.Get(), popup->ServerList.Get(), j);
        Close(popup);
        EXPECT_FALSE(popup->m_Parent->get_activeSelf());
        if (c.title == nullptr)
        {
            EXPECT_FALSE(Notice()->IsShown());
            continue;
        }
        ASSERT_TRUE(Notice()->IsShown());
        EXPECT_EQ(Notice()->get_TitleID()->ToUTF8(), c.title);
        EXPECT_EQ(Notice()->get_DescID()->ToUTF8(), "option_setup_restart");
        EXPECT_NE(Notice()->get_OnClickYesBtnFunc(), nullptr);
        EXPECT_FALSE(Notice()->get_IsCallFuncWhenClose());
        EXPECT_FALSE(brask::Ref<KGameObject>(Notice()->m_CloseBtn->get_gameObject())->get_activeSelf());
    }
}

TEST_F(OptionPopup, TheVersionTextJoinsAppVersionPatchVersionSandboxAndContentServer)
{
    const struct
    {
        float patch;
        bool sandbox;
        int32_t choice;
        const char* expected;
    } cases[] = {
        {4.5f, false, 0, "v1.2.3.45(NOT)"},
        {4.5f, true, 1, "v1.2.3.45s(AKA)"},
        {12.25f, false, 2, "v1.2.3.1225(ALI)"},
        // A stored choice of no name shows its number rather than breaking the label.
        {3.0f, false, 9, "v1.2.3.3(9)"},
    };
    uikit::SetInfoValue("CFBundleShortVersionString", std::string("1.2.3"));
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.expected);
        KestoEngine::PlayerPrefs::SetFloat(Str("patchver"), c.patch);
        KestoEngine::PlayerPrefs::SetInt(Str("ConnectUpdateURL"), c.choice);
        OptionManager::get_Instance()->SandBox = c.sandbox;
        EXPECT_EQ(game::OptionInfoPopup::VersionText(), c.expected);
    }
    // The basic tab's version line carries it.
    game::OptionInfoPopup* popup = Open();
    ASSERT_NE(popup, nullptr);
    KestoEngine::Transform* line = popup->m_TwPosPopup->get_transform()->Find(Str("LabelVersion"));
    ASSERT_NE(line, nullptr);
    EXPECT_NE(Text(line->GetComponent<zunda::UILabel>()), "");
}
} // namespace
