/*
 * Runs the gacha screen: two radio buttons choose the rare or the friend tab, and a draw reply
 * switches the panel off and opens the performance page. Awake wires the buttons, then Start gives
 * the tabs their event data, checks the rare button and lets parked messages in, in that order.
 * The event index and the pity count are static fields written when replies arrive, so they are
 * there before a panel exists. The panel joins the back button's list in Start and leaves it when
 * the player goes back to the lobby. The help popup at the end handles its own back button entry.
 */
#include "game/shop/GachaScenePanel.h"

#include "game/core/AppBackButtonManager.h"
#include "game/core/CSoundManager.h"
#include "game/core/SubScenes.h"
#include "game/dbmanager/DBManager.h"
#include "game/player/PlayerState.h"
#include "game/player/ScreenServices.h"
#include "game/shop/GachaViews.h"
#include "game/shop/GachaPerformPage.h"
#include "game/shop/GachaReplies.h"
#include "game/shop/GachaSceneTab.h"
#include "game/ui-widgets/boxes/MsgBoxCardList.h"
#include "game/ui-widgets/boxes/MsgBoxManager.h"
#include "game/ui-widgets/boxes/MsgBoxYNBehaviour.h"
#include "game/ui-widgets/boxes/MsgOverScenesManager.h"
#include "game/ui-widgets/controls/TweenAlphaGroup.h"
#include "game/ui-widgets/effects/TabPageBehaviour.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "zunda/TweenColor.h"
#include "zunda/UICheckbox.h"
#include "zunda/UISlider.h"

namespace game
{
namespace
{
using gachaview::Restart;
using gachaview::Show;

constexpr double kTicksPerSecond = 10000000.0;
// Result codes of a failed draw that OnRecvGachaFail answers with a box.
constexpr int32_t kNoCrystals = 2;
constexpr int32_t kNoFriendPoints = 3;
constexpr int32_t kDrawTutorialStep = 97;
constexpr int32_t kLeaveTutorialStep = 101;
// From this pity count on the gauge lights all but its second object.
constexpr int32_t kNearlyFullPatPat = 32;

brask::String* Str(const char* text)
{
    return brask::String::New(text);
}

// The panel's fields hold the page component, while the event data belongs to the GachaSceneTab on
// the same game object. Gives null for a missing or destroyed page and for an object without that
// component, so callers test the result.
GachaSceneTab* TabOf(TabPageBehaviour* page)
{
    if (!brask::IsAlive(page))
        return nullptr;
    return brask::Ref<KestoEngine::GameObject>(page->get_gameObject())->GetComponent<GachaSceneTab>();
}
} // namespace

double GachaLocalNow()
{
    // A tick is 100 ns, so 25,000,000 ticks read as 2.5 s.
    return static_cast<double>(System::DateTime::get_Now().get_Ticks()) / kTicksPerSecond;
}

// Inverse of GachaLocalNow: 2.5 becomes 25,000,000 ticks. Present-day tick counts need more digits
// than a double holds, so a round trip can be off by some ticks; don't test the results for
// equality.
System::DateTime GachaLocalTime(double seconds)
{
    return System::DateTime::FromTicks(static_cast<int64_t>(seconds * kTicksPerSecond));
}

// These fields are static and outlive any panel, so without this one test would see the values of
// the one before. Members of a panel instance are not touched.
void GachaScenePanel::ResetStateForTests()
{
    s_Instance = nullptr;
    GachaEventIndex = FeaturedManager = PatPatCount = VornStoneProduceID = 0;
    EventEnd = NextFreeGacha = NextFreeFriendGacha = 0;
    Percent5Star = Percent4Star = 0;
    GachaSceneTab::ResetVoiceListsForTests();
}

void GachaScenePanel::Ctor()
{
    m_PatPatFullObj = ObjectList::New();
    m_RadioBtnList = CheckboxList::New();
}

void GachaScenePanel::Awake()
{
    // Set before the guard, so a repeated call still makes this panel the current one, while the
    // guard keeps the buttons from being added to the list twice.
    s_Instance = this;
    if (IsAwaked)
        return;
    IsAwaked = true;
    if (m_RadioBtnList == nullptr)
        m_RadioBtnList = CheckboxList::New();
    if (m_RareGachaRadioBtn != nullptr)
    {
        // The handler is given by its name as text, and Register lists it under the same name;
        // rename both together.
        m_RareGachaRadioBtn->onStateChange = zunda::UICheckbox::OnStateChange::Create(this, "OnRareRadioChange");
        m_RadioBtnList->Add(m_RareGachaRadioBtn.Get());
    }
    if (m_FriendGachaRadioBtn != nullptr)
    {
        m_FriendGachaRadioBtn->onStateChange = zunda::UICheckbox::OnStateChange::Create(this, "OnFriendRadioChange");
        m_RadioBtnList->Add(m_FriendGachaRadioBtn.Get());
    }
}

// Runs for both directions: true shows the controls that belong to the checked button and opens
// its tab, false hides and closes them.
void GachaScenePanel::OnRareRadioChange(bool state)
{
    Show(m_RareGachaRadioBtnActiveCtrlsObj.Get(), state);
    if (m_RareGachaTab != nullptr)
        m_RareGachaTab->OnStateChange(state);
}

void GachaScenePanel::OnFriendRadioChange(bool state)
{
    Show(m_FriendGachaRadioBtnActiveCtrlsObj.Get(), state);
    if (m_FriendGachaTab != nullptr)
        m_FriendGachaTab->OnStateChange(state);
}

void GachaScenePanel::Start()
{
    if (!IsAwaked)
        Awake();
    MsgOverScenesManager* messages = MsgOverScenesManager::get_Instance();
    // Has to be read before PopAllMsg at the end of Start hands the parked messages out.
    IsBySkill = brask::IsAlive(messages) && messages->HasMsg(Str("GachaBySkill"));
    get_gameObject()->SetActive(true);
    if (AppBackButtonManager* back = AppBackButtonManager::get_Instance())
        back->AddObject(this);
    // Stays null without a database, and the rare tab is then given null, as the friend tab is in
    // every case.
    GachaEvent* info = nullptr;
    if (DBManager* db = DBManager::get_Instance())
        info = db->GetGachaEvent(GachaEventIndex);
    if (GachaSceneTab* rare = TabOf(m_RareGachaTab.Get()))
        rare->set_GachaInfo(info);
    if (GachaSceneTab* friendTab = TabOf(m_FriendGachaTab.Get()))
        friendTab->set_GachaInfo(nullptr);
    // From here on a click on the checked button can't leave the group with no choice. OnUnload
    // lifts this again.
    for (int32_t i = 0; m_RadioBtnList != nullptr && i < m_RadioBtnList->get_Count(); ++i)
        if (brask::Ref<zunda::UICheckbox> box = m_RadioBtnList->get_Item(i); box != nullptr)
            box->optionCanBeNone = false;
    // Comes after set_GachaInfo, so the rare tab already has its event when the state change
    // reaches it.
    if (m_RareGachaRadioBtn != nullptr)
        m_RareGachaRadioBtn->set_isChecked(true);
    TutorialService& tutorial = TutorialService::Current();
    if (tutorial.IsProgressTutorial(eTutorialType::NORMAL))
        tutorial.Initialize();
    // Last on purpose: a parked skill draw should find the tabs, the radio choice and the tutorial
    // already set up.
    if (brask::IsAlive(messages))
        messages->PopAllMsg(get_gameObject());
}

void GachaScenePanel::OnEnable()
{
    if (CSoundManager* sound = CSoundManager::get_Instance())
        sound->PlayGachaBgSound();
}

// Also runs when OnRecvGacha switches the panel off, so the screen's music ends as the performance
// starts, and the info popup is not still open when the panel comes back.
void GachaScenePanel::OnDisable()
{
    Show(m_PatPatInfoPopup.Get(), false);
    if (CSoundManager* sound = CSoundManager::get_Instance())
        sound->StopGachaBgSound();
}

void GachaScenePanel::OnDestroy()
{
    IsAwaked = false;
    // If a newer panel has already made itself current, its pointer is left alone.
    if (s_Instance == this)
        s_Instance = nullptr;
}

void GachaScenePanel::OnUnload()
{
    for (int32_t i = 0; m_RadioBtnList != nullptr && i < m_RadioBtnList->get_Count(); ++i)
    {
        brask::Ref<zunda::UICheckbox> box = m_RadioBtnList->get_Item(i);
        if (box != nullptr && box->get_isChecked())
        {
            // Must come before the uncheck: a checkbox in a radio group ignores being unchecked
            // while this is false, as Start left it.
            box->optionCanBeNone = true;
            box->set_isChecked(false);
        }
    }
}

void GachaScenePanel::AppBackButtonClick()
{
    // Back leaves the screen only while no performance is showing. During one, the press just
    // clears the manager's waiting flag and the performance goes on.
    if (m_PerformPage == nullptr || !m_PerformPage->get_gameObject()->get_activeInHierarchy())
    {
        OnClickPrevSceneBtn();
        return;
    }
    if (AppBackButtonManager* back = AppBackButtonManager::get_Instance())
        back->set_Waiting(false);
}

void GachaScenePanel::OnClickPrevSceneBtn()
{
    TutorialService& tutorial = TutorialService::Current();
    if (tutorial.IsNormalState(kLeaveTutorialStep))
        tutorial.SetNextStep();
    // Done before the unload, so the back button list doesn't keep a panel whose scene is going
    // away.
    if (AppBackButtonManager* back = AppBackButtonManager::get_Instance())
        back->RemoveObject(this);
    if (SubScenes* subScenes = SubScenes::get_Instance())
        subScenes->UnloadSubScene(eSUBSCENE::GACHA, true);
    if (CSoundManager* sound = CSoundManager::get_Instance())
    {
        LobbyScreen* lobby = LobbyScreen::get_Instance();
        // Picks the music of the page the lobby was on, or of page 1 when there is no lobby.
        sound->PlayBGM(lobby != nullptr ? lobby->CurPage : 1);
    }
}

void GachaScenePanel::OnRecvGacha(SC_Gacha* msg)
{
    if (msg == nullptr)
        return;
    GachaDraw draw = GachaDrawOf(*msg, PlayerState::Instance().inventory);
    // Switching the object off doesn't end this call; the pity count, the performance and the
    // tutorial below are still handled.
    get_gameObject()->SetActive(false);
    PatPatCount = msg->not_level5_count;
    if (m_PerformPage != nullptr)
    {
        auto* cards = GachaPerformPage::CardList::New();
        auto* news = GachaPerformPage::NewList::New();
        // Copies the draw into the list types the performance page takes, keeping card and new
        // mark at the same index.
        for (size_t i = 0; i < draw.cards.size(); ++i)
        {
            cards->Add(draw.cards[i].Get());
            news->Add(draw.newMarks[i]);
        }
        m_PerformPage->Open(cards, news, draw.rare);
    }
    TutorialService& tutorial = TutorialService::Current();
    // Moves on when the reply arrives, not at the button press, so a failed draw leaves the
    // tutorial at this step.
    if (tutorial.IsNormalState(kDrawTutorialStep))
        tutorial.SetNextStep();
}

void GachaScenePanel::OnRecvGachaFail(int32_t resultCode)
{
    MsgBoxManager* boxes = MsgBoxManager::get_Instance();
    if (!brask::IsAlive(boxes))
        return;
    // Missing friend points only bring a notice, while missing crystals offer the way to the shop.
    // Any other code shows nothing.
    if (resultCode == kNoFriendPoints && boxes->MsgBoxNotice != nullptr)
        boxes->MsgBoxNotice->Open(nullptr, nullptr, Str("ui_n_info_req_fp"));
    else if (resultCode == kNoCrystals && boxes->MsgBoxYN != nullptr)
        boxes->MsgBoxYN->OpenGotoShopForBuyCash(Str("ui_transfer_chronostone_shortage_title"),
                                                Str("ui_cashshop_chrono_shortage"));
}

void GachaScenePanel::ShowPatPatSlider(bool showf)
{
    // The slider shows what is left, not what is reached: a count of 0 gives 1.0, half the maximum
    // 0.5 and the maximum 0. The cast keeps this from being an integer division.
    if (m_PatPatSlider != nullptr)
        m_PatPatSlider->set_sliderValue(1.0f - static_cast<float>(PatPatCount) / PatPatGachaMaxCount);
    Show(m_PatPatObj.Get(), showf);
    const int32_t lit = m_PatPatFullObj != nullptr ? m_PatPatFullObj->get_Count() : 0;
    // The test is strict: 33 lights the gauge, 32 still takes the clearing path below.
    if (showf && PatPatCount > kNearlyFullPatPat)
    {
        for (int32_t i = 0; i < lit; ++i)
        {
            brask::Ref<KestoEngine::GameObject> go = m_PatPatFullObj->get_Item(i);
            if (go == nullptr)
                continue;
            go->SetActive(true);
            if (TweenAlphaGroup* fade = go->GetComponent<TweenAlphaGroup>())
            {
                // Reset puts the fade back to its start, so a gauge that is shown again fades in
                // anew instead of staying at its end.
                fade->Reset();
                fade->Play(true);
            }
        }
        if (m_PatPatFulleff != nullptr)
        {
            m_PatPatFulleff->Reset();
            m_PatPatFulleff->Play(true);
        }
        // The loop has switched on every object, so the second one, kept for the full count, is
        // taken back here. The size test guards index 1 in a shorter list.
        if (!IsFullPatPat() && lit > 1)
            Show(m_PatPatFullObj->get_Item(1).Get(), false);
        return;
    }
    // Reached with a low count and also when the gauge is to be hidden, so showf false clears the
    // lights even at a count of 40.
    for (int32_t i = 0; i < lit; ++i)
        Show(m_PatPatFullObj->get_Item(i).Get(), false);
    if (m_PatPatFulleff != nullptr)
        m_PatPatFulleff->set_enabled(false);
}

void GachaScenePanel::OnClickPatPatInfoBtn()
{
    Show(m_PatPatInfoPopup.Get(), true);
}

void GachaScenePanel::OnClickPatPatInfoCloseBtn()
{
    Show(m_PatPatInfoPopup.Get(), false);
}

// Some of these names are used as text elsewhere: the radio delegates made in Awake name their
// handlers, and "GachaBySkill" is also the key a skill draw is parked under. Changing one means
// changing both.
void GachaScenePanel::Register(brask::ClassBuilder<GachaScenePanel>& c)
{
    using Self = GachaScenePanel;
    c.Name("", "GachaScenePanel")
        .Constructor(&Self::Ctor)
        .Field("m_RareGachaRadioBtn", &Self::m_RareGachaRadioBtn)
        .Field("m_RareGachaRadioBtnActiveCtrlsObj", &Self::m_RareGachaRadioBtnActiveCtrlsObj)
        .Field("m_FriendGachaRadioBtn", &Self::m_FriendGachaRadioBtn)
        .Field("m_FriendGachaRadioBtnActiveCtrlsObj", &Self::m_FriendGachaRadioBtnActiveCtrlsObj)
        .Field("m_RareGachaTab", &Self::m_RareGachaTab)
        .Field("m_FriendGachaTab", &Self::m_FriendGachaTab)
        .Field("m_PerformPage", &Self::m_PerformPage)
        .Field("m_MsgBoxCardList", &Self::m_MsgBoxCardList)
        .Field("PrefabMentSoundPopup", &Self::PrefabMentSoundPopup)
        .Field("m_PatPatObj", &Self::m_PatPatObj)
        .Field("m_PatPatSlider", &Self::m_PatPatSlider)
        .Field("m_PatPatFulleff", &Self::m_PatPatFulleff)
        .Field("m_PatPatFullObj", &Self::m_PatPatFullObj)
        .Field("m_PatPatInfoPopup", &Self::m_PatPatInfoPopup)
        .Field("m_RadioBtnList", &Self::m_RadioBtnList)
        .Field("IsBySkill", &Self::IsBySkill)
        .Field("IsAwaked", &Self::IsAwaked)
        .Method("Awake", &Self::Awake)
        .Method("Start", &Self::Start)
        .Method("OnEnable", &Self::OnEnable)
        .Method("OnDisable", &Self::OnDisable)
        .Method("OnDestroy", &Self::OnDestroy)
        .Method("OnUnload", &Self::OnUnload)
        .Method("AppBackButtonClick", &Self::AppBackButtonClick)
        .Method("OnClickPrevSceneBtn", &Self::OnClickPrevSceneBtn)
        .Method("OnRecvGacha", &Self::OnRecvGacha)
        .Method("GachaBySkill", &Self::GachaBySkill)
        .Method("OnRecvGachaFail", &Self::OnRecvGachaFail)
        .Method("ShowPatPatSlider", &Self::ShowPatPatSlider)
        .Method("OnClickPatPatInfoBtn", &Self::OnClickPatPatInfoBtn)
        .Method("OnClickPatPatInfoCloseBtn", &Self::OnClickPatPatInfoCloseBtn)
        .Method("OnRareRadioChange", &Self::OnRareRadioChange)
        .Method("OnFriendRadioChange", &Self::OnFriendRadioChange);
}

// The popup is on the back button's list just while it is visible. AppBackButtonClick only hides
// the object, and the OnDisable this causes takes it off the list.
void MsgBoxPatPatHelp::OnEnable()
{
    if (AppBackButtonManager* back = AppBackButtonManager::get_Instance())
        back->AddObject(this);
}

void MsgBoxPatPatHelp::OnDisable()
{
    if (AppBackButtonManager* back = AppBackButtonManager::get_Instance())
        back->RemoveObject(this);
}

void MsgBoxPatPatHelp::AppBackButtonClick()
{
    get_gameObject()->SetActive(false);
}

void MsgBoxPatPatHelp::Register(brask::ClassBuilder<MsgBoxPatPatHelp>& c)
{
    using Self = MsgBoxPatPatHelp;
    c.Name("", "MsgBoxPatPatHelp")
        .Method("OnEnable", &Self::OnEnable)
        .Method("OnDisable", &Self::OnDisable)
        .Method("AppBackButtonClick", &Self::AppBackButtonClick);
}
} // namespace game

namespace game
{
// The classes of this file, for the library's registration list.
void RegisterGachaScenePanelClasses()
{
    brask::ClassOf<GachaScenePanel>();
    brask::ClassOf<MsgBoxPatPatHelp>();
}
} // namespace game
