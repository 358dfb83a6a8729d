/*
 * Fills and runs the option popup. ShowOptionPopup slides it in, notes the language and server in
 * force and fills the three tabs; on the way out, EndUnShowMove switches it off. Basic options
 * take effect and are saved at once through one handler per row. A chosen language or server is
 * stored at once too, but the close button compares it with the noted value and, if it differs,
 * opens a box that leads back to the login scene. Filling a tab checks boxes and can thereby raise
 * the same handlers as a tap, so the order of steps matters.
 */
#include "game/lobby/OptionInfoPopup.h"

#include <algorithm> // std::remove
#include <string>

#include "game/core/CSoundManager.h"
#include "game/core/UpdatePatchManager.h" // LocalSavePatchVersion, eCONNECTURL
#include "game/core/OptionValueNames.h"
#include "game/core/ScreenBasics.h"
#include "game/core/Util.h"
#include "game/dbmanager/DBManager.h"
#include "game/lobby/MenuMain.h"
#include "game/lobby/OptionItem.h"
#include "game/login/QelDovraManager.h"
#include "game/login/QelPushManager.h"
#include "game/network/ChatNetworkManager.h"
#include "game/player/ServerLink.h"
#include "game/player/PlayerState.h"
#include "game/ui-widgets/boxes/BoxConventions.h" // back key
#include "game/ui-widgets/boxes/MsgBoxManager.h"
#include "game/ui-widgets/boxes/MsgBoxYNBehaviour.h"
#include "game/ui-widgets/scenes/LoadSceneManager.h"
#include "scripting-api/application/TimeAndRandom.h" // KestoEngine.PlayerPrefs
#include "scripting-api/bindings/ScriptingFormat.h"  // FormatValues
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "scripting-api/input/Input.h" // iPhone.generation
#include "scripting-api/services/Application.h"
#include "zunda/TweenPosition.h"
#include "zunda/UICheckbox.h"
#include "zunda/UILabel.h"

namespace game
{
namespace
{
using KestoEngine::GameObject;

brask::String* TextOf(const std::string& key)
{
    return DBManager::get_Instance()->GetText(S(key));
}

bool Alive(brask::Object* object)
{
    return brask::IsAlive(object);
}

// The first checkbox inside an entry, hidden parts included (the tab page may be switched off).
zunda::UICheckbox* FirstCheckbox(GameObject* entry)
{
    brask::Array<brask::Ref<zunda::UICheckbox>>* boxes = entry->GetComponentsInChildren<zunda::UICheckbox>(true);
    return boxes != nullptr && boxes->Length() > 0 ? (*boxes)[0].Get() : nullptr;
}

// Whether an entry's checkbox counts as checked. A checkbox that has not started yet (its page
// was never shown, or the hidden "follow the device" entry, which never is) still holds the
// checked state it was made with, not the one it will start in; the starts of the other entries
// report while it waits, so it is read as it will start.
bool Checked(zunda::UICheckbox* box)
{
    return box->get_isStarted() ? box->get_isChecked() : box->startsChecked;
}

void SetLabels(GameObject* entry, brask::String* text)
{
    brask::Array<brask::Ref<zunda::UILabel>>* labels = entry->GetComponentsInChildren<zunda::UILabel>(true);
    if (labels == nullptr)
        return;
    // Every label inside the entry gets the same text, those in hidden parts included, so the
    // entry reads alike in whichever state it is shown.
    for (brask::Ref<zunda::UILabel>& label : *labels)
        label->set_text(text);
}

// The names of the content-server choices, as the version label abbreviates them.
const char* ConnectURLName(int32_t choice)
{
    switch (static_cast<eCONNECTURL>(choice))
    {
        case eCONNECTURL::NOTHING: return "NOTHING";
        case eCONNECTURL::AKAMAI: return "AKAMAI";
        case eCONNECTURL::ALIYUN: return "ALIYUN";
        case eCONNECTURL::MAX: return "MAX";
    }
    // Reached by numbers outside the enum, since the cast does not check the stored value.
    return nullptr;
}

// How many entries of a layout's list to walk: at most `most`, none when the list is missing.
template <class A> int32_t Count(A* list, int32_t most)
{
    // A list of 5 with a limit of 7 gives 5, and a list of 9 gives 7, so neither the list nor the
    // table beside it is overrun.
    return list != nullptr ? std::min(most, static_cast<int32_t>(list->Length())) : 0;
}

void Play(zunda::TweenPosition* tween, bool forward, zunda::UITweener::OnFinished* onFinished)
{
    if (!Alive(tween))
        return;
    // Set even when null, so that a callback left from an earlier slide cannot run after this one.
    tween->onFinished = onFinished;
    tween->Play(forward);
    tween->Reset();
}

// Position ties an entry to its language: the entry at index i of LangItemList stands for the
// language at index i here. Changing the order means changing the layout as well.
constexpr eLanguage kOfferedLanguages[OptionInfoPopup::c_LangCount] = {
    eLanguage::ko, eLanguage::en, eLanguage::fr, eLanguage::de, eLanguage::zh_CN, eLanguage::zh_TW, eLanguage::xu};
} // namespace

// Copies the table into a script array of plain numbers, the form the langs field holds.
OptionInfoPopup::Languages* OptionInfoPopup::OfferedLanguages()
{
    Languages* offered = Languages::New(c_LangCount);
    for (int32_t i = 0; i < c_LangCount; ++i)
        (*offered)[i] = static_cast<int32_t>(kOfferedLanguages[i]);
    return offered;
}

void OptionInfoPopup::Ctor()
{
    ItemList = Items::New(c_ItemCount);
    langs = OfferedLanguages();
    // These arrays start with empty places, which is why the loops over them test each entry
    // before use.
    LangItemList = Objects::New(c_LangCount);
    ServerList = Objects::New(c_ServerCount);
    // Starting values only; ShowOptionPopup overwrites both before they are compared with
    // anything.
    changedLang = eLanguage::xu;
    changedServ = eServer::custom_1;
}

void OptionInfoPopup::Awake()
{
    m_transform = get_transform();
}

// Paired with OnDisable, so the popup answers the back key only while it is enabled.
void OptionInfoPopup::OnEnable()
{
    boxes::RegisterBackKey(this);
}

void OptionInfoPopup::OnDisable()
{
    boxes::UnregisterBackKey(this);
}

bool OptionInfoPopup::IsIPhone()
{
    return IsIPhoneGeneration(KestoEngine::iPhone::get_generation());
}

// Works from a fixed list: a generation not named here, including one added to the enum later,
// counts as no iPhone and so gets no vibration row.
bool OptionInfoPopup::IsIPhoneGeneration(KestoEngine::iPhoneGeneration generation)
{
    using G = KestoEngine::iPhoneGeneration;
    switch (generation)
    {
        case G::iPhone:
        case G::iPhone3G:
        case G::iPhone3GS:
        case G::iPhone4:
        case G::iPhone4S:
        case G::iPhone5:
        case G::iPhone5C:
        case G::iPhone5S:
        case G::iPhone6:
        case G::iPhone6Plus:
        case G::iPhoneUnknown: return true;
        default: return false;
    }
}

std::string OptionInfoPopup::VersionText()
{
    brask::String* app = Util::GetAppVersion();
    std::string text = FormatValues(c_AppVersion, app != nullptr ? app->ToUTF8() : std::string());
    std::string patch = FormatSingle(UpdatePatchManager::get_LocalSavePatchVersion());
    // The dots are taken out of the patch number only: 1.25 is appended as 125, right behind the
    // app version.
    patch.erase(std::remove(patch.begin(), patch.end(), '.'), patch.end());
    text += patch;
    if (OptionManager::get_Instance()->SandBox)
        text += "s";
    const int32_t choice = KestoEngine::PlayerPrefs::GetInt(S("ConnectUpdateURL"), 0);
    // A stored number outside the choices has no name; it is shown as its number, and a name
    // shorter than three letters is shown whole rather than failing the label.
    const char* name = ConnectURLName(choice);
    const std::string choiceName = name != nullptr ? name : std::to_string(choice);
    // With patch 1.25, the sandbox on and AKAMAI chosen, the text ends in "125s(AKA)". A stored
    // number without a name, say 12, ends it in "(12)".
    return text + "(" + choiceName.substr(0, 3) + ")";
}

// The position in the returned array is also the position in ServerList. Managers get every server
// number from 0 up to c_ServerCount - 1, all other players just the two live servers.
OptionInfoPopup::Servers* OptionInfoPopup::GetServerList()
{
    if (PlayerState::Instance().assets.AssetInfo().IsManager)
    {
        Servers* all = Servers::New(c_ServerCount);
        for (int32_t i = 0; i < c_ServerCount; ++i)
            (*all)[i] = i;
        return all;
    }
    Servers* live = Servers::New(2);
    (*live)[0] = static_cast<int32_t>(eServer::live_ko);
    (*live)[1] = static_cast<int32_t>(eServer::live_global);
    return live;
}

void OptionInfoPopup::ShowOptionPopup(bool bShow)
{
    // The title moves without a callback; the popup's tween alone reports the end of the slide, so
    // the closing step runs once.
    Play(m_TwPosTitle.Get(), bShow, nullptr);
    Play(m_TwPosPopup.Get(), bShow,
         zunda::UITweener::OnFinished::Create(this, bShow ? "EndShowMove" : "EndUnShowMove"));
    // Sliding out needs no filling, and the noted language and server must survive it, because
    // OnClickCloseBtn compares them after this call.
    if (!bShow)
        return;
    if (Alive(m_BasicOptBtn.Get()))
        m_BasicOptBtn->set_isChecked(true);
    if (Alive(m_BtnCommunity.Get()))
        m_BtnCommunity->set_text(TextOf("option_community"));
    if (Alive(m_BtnAgreeTerms.Get()))
        m_BtnAgreeTerms->set_text(TextOf("option_provision"));
    FillBasicTab();
    OptionManager* options = OptionManager::get_Instance();
    // Noted before the language and server tabs are filled: FillServerTab looks for changedServ,
    // and checking boxes there can raise handlers that write to the options. Taken later, the
    // values might no longer be those from the opening.
    changedLang = options->Language;
    changedServ = options->Server;
    FillLanguageTab();
    FillServerTab();
}

void OptionInfoPopup::FillBasicTab()
{
    OptionManager* options = OptionManager::get_Instance();
    const bool iPhone = IsIPhone();
    struct Row
    {
        const char* title;
        bool on;
        const char* handler;
    };
    // On an iPhone the fourth row is vibration and the fifth the speech bubble. Elsewhere the
    // speech bubble moves up to fourth place and the fifth row stays hidden.
    const Row rows[] = {
        {"option_bgm", options->SndBGMOn, "ActOptionSndBgm"},
        {"option_effect", options->SndEffOn, "ActOptionSndEff"},
        {"option_voice", options->get_SndMentOn(), "ActOptionSndMent"},
        iPhone ? Row{"option_vibration", options->Vibration, "ActOptionVibration"}
               : Row{"option_speechbubble", options->SpeechBubble, "ActOptionSpeechBubble"},
        {"option_speechbubble", options->SpeechBubble, "ActOptionSpeechBubble"},
    };
    const int32_t shown = iPhone ? 5 : 4;
    for (int32_t i = 0; i < Count(ItemList.Get(), c_ItemCount); ++i)
    {
        OptionItem* item = (*ItemList)[i].Get();
        if (!Alive(item))
            continue;
        brask::Ref<GameObject> row(item->get_gameObject());
        // Entries beyond the shown count are switched off and get no handler. The same test keeps
        // the index inside the table, which has five rows.
        row->SetActive(i < shown);
        // The handler is found by its name, so the names in the table must match those given in
        // Register.
        if (i < shown)
            item->SetOptionItem(S(rows[i].title), rows[i].on, OptionItem::Change::Create(this, rows[i].handler));
    }
    if (!Alive(m_TwPosPopup.Get()))
        return;
    KestoEngine::Transform* version = m_TwPosPopup->get_transform()->Find(S("LabelVersion"));
    zunda::UILabel* label = version != nullptr ? version->GetComponent<zunda::UILabel>() : nullptr;
    if (Alive(label))
    {
        brask::String* format = TextOf("option_version");
        // Without a format text the bare version is shown, as "{0}" puts it in unchanged.
        label->set_text(S(FormatValues(format != nullptr ? format->ToUTF8() : std::string("{0}"), VersionText())));
    }
    // Only guests can still bind their account, so others do not see this part.
    if (Alive(m_GuestBind.Get()))
        m_GuestBind->SetActive(PlayerState::Instance().assets.AssetInfo().IsGuest);
}

void OptionInfoPopup::FillLanguageTab()
{
    // The language really in use, not the stored setting. While the setting is to follow the
    // device, this still checks the entry the player is reading in.
    const eLanguage known = OptionManager::get_Instance()->get_KnownLanguage();
    // The inner Count limits by the language table and the outer one by the layout, so the shorter
    // of the two ends the loop.
    for (int32_t i = 0; i < Count(LangItemList.Get(), Count(langs.Get(), c_LangCount)); ++i)
    {
        GameObject* entry = (*LangItemList)[i].Get();
        if (!Alive(entry))
            continue;
        const eLanguage language = static_cast<eLanguage>((*langs)[i]);
        if (language == known)
            if (zunda::UICheckbox* box = FirstCheckbox(entry))
                box->set_isChecked(true);
        // This entry stands for following the device and is not offered, so it is hidden and gets
        // no label text.
        if (language == eLanguage::xu)
        {
            entry->SetActive(false);
            continue;
        }
        SetLabels(entry, TextOf(FormatValues("option_lang_{0}", LanguageName(language))));
    }
}

void OptionInfoPopup::FillServerTab()
{
    OptionManager* options = OptionManager::get_Instance();
    brask::Ref<Servers> offered = GetServerList();
    // Writes the line for the current server as two texts with " : " between them. It serves both
    // the normal match and the fallback at the end.
    const auto currentLine = [&](eServer server) {
        if (Alive(m_CurServer.Get()))
            m_CurServer->set_text(
                S(FormatValues("{0} : {1}", TextOf("option_current_server")->ToUTF8(),
                               TextOf(FormatValues("option_server_{0}", ServerName(server)))->ToUTF8())));
    };
    bool matched = false;
    for (int32_t j = 0; j < Count(ServerList.Get(), c_ServerCount); ++j)
    {
        GameObject* entry = (*ServerList)[j].Get();
        if (!Alive(entry))
            continue;
        // A player who is no manager is offered two servers, so entries 0 and 1 stay on and the
        // rest are switched off.
        const bool listed = j < static_cast<int32_t>(offered->Length());
        entry->SetActive(listed);
        if (!listed)
            continue;
        const eServer server = static_cast<eServer>((*offered)[j]);
        // Compares with the server noted at opening, so ShowOptionPopup has to set changedServ
        // before this runs.
        if (server == changedServ)
        {
            matched = true;
            if (zunda::UICheckbox* box = FirstCheckbox(entry))
                box->set_isChecked(true);
            currentLine(server);
        }
        SetLabels(entry, TextOf(FormatValues("option_server_{0}", ServerName(server))));
    }
    // What follows is the fallback for a server that is not among the offered ones while
    // SpecServer differs from -1: live_global is then checked and named as the current server.
    if (matched || options->SpecServer == -1)
        return;
    for (int32_t j = 0; j < c_ServerCount && j < static_cast<int32_t>(offered->Length()); ++j)
    {
        // The offered list can be longer than the layout's, so the index is tested before the
        // entry is read.
        GameObject* entry = j < Count(ServerList.Get(), c_ServerCount) ? (*ServerList)[j].Get() : nullptr;
        if (!Alive(entry) || static_cast<eServer>((*offered)[j]) != eServer::live_global)
            continue;
        if (zunda::UICheckbox* box = FirstCheckbox(entry))
            box->set_isChecked(true);
    }
    currentLine(eServer::live_global);
}

// Runs when the slide out has finished; switching the parent off any earlier would cut the
// movement short.
void OptionInfoPopup::EndUnShowMove(zunda::UITweener* tween)
{
    if (Alive(m_Parent.Get()))
        m_Parent->SetActive(false);
}

// Stores the value only. Each handler sets the running value itself beforehand, so a new option
// needs both steps.
void OptionInfoPopup::Save(eOPTION option, bool bOn)
{
    OptionManager::get_Instance()->SaveOptionValue(option, bOn);
}

void OptionInfoPopup::ActOptionSndBgm(bool bOn)
{
    OptionManager::get_Instance()->SndBGMOn = bOn;
    Save(eOPTION::BGM, bOn);
    CSoundManager* sound = CSoundManager::get_Instance();
    // The option is set and saved by now, so a missing sound manager costs only the immediate
    // effect.
    if (!Alive(sound))
        return;
    if (!bOn)
    {
        sound->StopBGM();
        return;
    }
    MenuMain* menu = MenuMain::instance.Get();
    // Music resumes with the track for the lobby page now open, the page number serving as the
    // track number. Without a lobby nothing is started.
    if (Alive(menu))
        sound->PlayBGM(static_cast<int32_t>(menu->CurPage));
}

void OptionInfoPopup::ActOptionSndEff(bool bOn)
{
    OptionManager::get_Instance()->SndEffOn = bOn;
    Save(eOPTION::EFF, bOn);
}

void OptionInfoPopup::ActOptionSndMent(bool bOn)
{
    OptionManager::get_Instance()->set_SndMentOn(bOn);
    Save(eOPTION::MENT, bOn);
}

void OptionInfoPopup::ActOptionVibration(bool bOn)
{
    OptionManager::get_Instance()->Vibration = bOn;
    Save(eOPTION::VIBRATION, bOn);
}

void OptionInfoPopup::ActOptionSpeechBubble(bool bOn)
{
    OptionManager::get_Instance()->SpeechBubble = bOn;
    Save(eOPTION::SPEECHBUBBLE, bOn);
}

// Beyond saving, the push manager is told as well, so that the switch takes hold at once.
void OptionInfoPopup::ActOptionPush(bool bOn)
{
    OptionManager::get_Instance()->PushOn = bOn;
    Save(eOPTION::PUSH, bOn);
    QelPushManager::get_Instance()->OnOff(bOn);
}

void OptionInfoPopup::CommunityBtnClick()
{
    KestoEngine::Application::OpenURL(OptionManager::get_Instance()->GetCommunityURL());
}

void OptionInfoPopup::AgreeTermsBtnClick()
{
    QelDovraManager::get_Instance()->ShowUserAgreeTerms();
}

void OptionInfoPopup::InquiryBtnClick()
{
    QelDovraManager::get_Instance()->OpenDialogInquiry();
}

void OptionInfoPopup::OnClickShowDovraDialog()
{
    // A guest is taken to binding the account instead of the home dialog.
    if (PlayerState::Instance().assets.AssetInfo().IsGuest)
        ServerLink::GuestBind();
    else
        QelDovraManager::get_Instance()->OpenDialogHome();
}

void OptionInfoPopup::OnClickPlayMovieBtn()
{
    Util::PlayPromoMovie();
}

// The call does not say which entry changed, so all of them are searched for checked boxes.
void OptionInfoPopup::OnActivateLang()
{
    OptionManager* options = OptionManager::get_Instance();
    for (int32_t i = 0; i < Count(LangItemList.Get(), Count(langs.Get(), c_LangCount)); ++i)
    {
        GameObject* entry = (*LangItemList)[i].Get();
        zunda::UICheckbox* box = Alive(entry) ? FirstCheckbox(entry) : nullptr;
        if (box == nullptr || !Checked(box))
            continue;
        const eLanguage language = static_cast<eLanguage>((*langs)[i]);
        // The popup's own filling checks the language in force; that is no choice of the
        // player's, and storing it would turn "follow the device" into a fixed language and ask
        // for a restart nobody wanted.
        if (language == options->get_KnownLanguage())
            continue;
        // Both steps are needed: the first changes the running setting, which OnClickCloseBtn
        // compares, and the second keeps it for the next start.
        options->Language = language;
        options->SaveLanguageValue(language);
    }
}

void OptionInfoPopup::OnActivateServer()
{
    OptionManager* options = OptionManager::get_Instance();
    // With SpecServer other than -1 a choice on this tab is ignored. That also covers the fallback
    // in FillServerTab, whose check on live_global therefore never gets stored as the player's
    // server.
    if (options->SpecServer != -1)
        return;
    brask::Ref<Servers> offered = GetServerList();
    for (int32_t j = 0; j < Count(ServerList.Get(), c_ServerCount); ++j)
    {
        GameObject* entry = (*ServerList)[j].Get();
        zunda::UICheckbox* box = Alive(entry) ? FirstCheckbox(entry) : nullptr;
        // The last test comes before the offered list is read below: the layout can hold more
        // entries than the two servers offered to ordinary players.
        if (box == nullptr || !Checked(box) || j >= static_cast<int32_t>(offered->Length()))
            continue;
        const eServer server = static_cast<eServer>((*offered)[j]);
        options->Server = server;
        options->SaveServerValue(server);
    }
}

void OptionInfoPopup::OnClickCloseBtn()
{
    // The popup closes in any case; the restart box is an addition for a changed server or
    // language.
    ShowOptionPopup(false);
    OptionManager* options = OptionManager::get_Instance();
    const char* title = nullptr;
    // The server is tested first, so when both have changed the box is titled for the server
    // alone, and its one restart serves both. The comparison is with the values at opening, so a
    // server picked and then changed back brings no box.
    if (changedServ != options->Server)
        title = "option_setup_server";
    else if (changedLang != options->Language)
        title = "option_setup_language";
    else
        return;
    MsgBoxManager* boxes = MsgBoxManager::get_Instance();
    if (!Alive(boxes) || !Alive(boxes->MsgBoxNotice.Get()))
        return;
    // The delegate is built from the method's registered name and its count of 0 parameters; both
    // must fit the entry for GoLoginScene in Register.
    brask::Ref<System::Action> restart = static_cast<System::Action*>(System::MulticastDelegate::Create(
        System::Action::StaticClass(), this,
        brask_class_get_method_from_name(OptionInfoPopup::StaticClass(), "GoLoginScene", 0)));
    boxes->MsgBoxNotice->Open(restart, S(title), S("option_setup_restart"), nullptr, nullptr, false);
    // With the close button gone, the box's own button remains, and that one runs GoLoginScene.
    boxes->MsgBoxNotice->HideCloseBtn();
}

void OptionInfoPopup::GoLoginScene()
{
    // Connection, chat and the player's flags are reset before the scene is loaded, so the next
    // login does not start out with the state of the last session.
    ServerLink::Screens::Initialize();
    ChatNetworkManager::get_Instance()->Initialize();
    PlayerState::Instance().flags.Clear();
    LoadSceneManager::get_Instance()->LoadScene(eSCENE::LOGIN);
}

void OptionInfoPopup::Register(brask::ClassBuilder<OptionInfoPopup>& c)
{
    using Self = OptionInfoPopup;
    // Several of these names are also used as strings above: the slide callbacks, the handlers of
    // the basic rows and "GoLoginScene". Renaming a method means changing those strings too.
    c.Name("", "OptionInfoPopup")
        .Constructor(&Self::Ctor)
        .Field("m_transform", &Self::m_transform)
        .Field("m_Parent", &Self::m_Parent)
        .Field("m_TabBasic", &Self::m_TabBasic)
        .Field("m_TabLanguage", &Self::m_TabLanguage)
        .Field("m_TabServer", &Self::m_TabServer)
        .Field("m_BasicOptBtn", &Self::m_BasicOptBtn)
        .Field("m_LanguageBtn", &Self::m_LanguageBtn)
        .Field("m_ServerBtn", &Self::m_ServerBtn)
        .Field("m_GuestBind", &Self::m_GuestBind)
        .Field("m_BtnCommunity", &Self::m_BtnCommunity)
        .Field("m_BtnAgreeTerms", &Self::m_BtnAgreeTerms)
        .Field("m_CurServer", &Self::m_CurServer)
        .Field("m_TwPosTitle", &Self::m_TwPosTitle)
        .Field("m_TwPosPopup", &Self::m_TwPosPopup)
        .Field("ItemList", &Self::ItemList)
        .Field("langs", &Self::langs)
        .Field("LangItemList", &Self::LangItemList)
        .Field("ServerList", &Self::ServerList)
        .Field("changedLang", &Self::changedLang)
        .Field("changedServ", &Self::changedServ)
        .Method("Awake", &Self::Awake)
        .Method("Start", &Self::Start)
        .Method("OnEnable", &Self::OnEnable)
        .Method("OnDisable", &Self::OnDisable)
        .Method("ShowOptionPopup", &Self::ShowOptionPopup)
        .Method("GetServerList", &Self::GetServerList)
        .Method("EndShowMove", &Self::EndShowMove)
        .Method("EndUnShowMove", &Self::EndUnShowMove)
        .Method("ActOptionSndBgm", &Self::ActOptionSndBgm)
        .Method("ActOptionSndEff", &Self::ActOptionSndEff)
        .Method("ActOptionSndMent", &Self::ActOptionSndMent)
        .Method("ActOptionVibration", &Self::ActOptionVibration)
        .Method("ActOptionSpeechBubble", &Self::ActOptionSpeechBubble)
        .Method("ActOptionPush", &Self::ActOptionPush)
        .Method("CommunityBtnClick", &Self::CommunityBtnClick)
        .Method("AgreeTermsBtnClick", &Self::AgreeTermsBtnClick)
        .Method("InquiryBtnClick", &Self::InquiryBtnClick)
        .Method("OnClickShowDovraDialog", &Self::OnClickShowDovraDialog)
        .Method("OnClickPlayMovieBtn", &Self::OnClickPlayMovieBtn)
        .Method("OnActivateLang", &Self::OnActivateLang)
        .Method("OnActivateServer", &Self::OnActivateServer)
        .Method("OnClickCloseBtn", &Self::OnClickCloseBtn)
        .Method("AppBackButtonClick", &Self::AppBackButtonClick)
        .Method("GoLoginScene", &Self::GoLoginScene);
}
} // namespace game

namespace game
{
// The classes of this file, for the library's registration list.
void RegisterOptionInfoPopupClasses()
{
    brask::ClassOf<OptionInfoPopup>();
}
} // namespace game
