/*
 * Drives the card screen from the moment its object wakes until its sub-scene is unloaded. Awake
 * publishes the instance and ties each radio button to a handler by name; Start then loads the
 * card list and collects the queued select messages, so the messages find the buttons bound. A
 * message checks a button, the button's state change calls its handler, and the handler passes the
 * state to the tab page. Later calls from outside, such as a favourite change or a finished
 * evolution, go to whichever page is active.
 */
#include "game/cards/CardManageMain.h"

#include "game/cards/CardListUI.h"
#include "game/core/AppBackButtonManager.h"
#include "game/core/SubScenes.h" // eSUBSCENE
#include "game/core/TutorialService.h"
#include "game/player/PlayerState.h"
#include "game/subscenes/SubSceneManager.h"
#include "game/tables/TableHolders.h"
#include "game/ui-widgets/boxes/MsgOverScenesManager.h"
#include "game/ui-widgets/boxes/NeighbourScreens.h" // CardManageScreen
#include "game/ui-widgets/controls/EffectParts.h"   // SlideIn
#include "game/ui-widgets/effects/TabPageBehaviour.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "zunda/TweenPosition.h"
#include "zunda/UICheckbox.h"
#include "zunda/UILabel.h"

namespace game
{
namespace
{
// Tutorial steps the back button advances.
constexpr int32_t kStepFormation15 = 42;
constexpr int32_t kStepEnchant14 = 88;

// The live screen as the message boxes see it.
class LiveCardManage : public CardManageScreen
{
public:
    // Each forwarder looks the screen up at the time of the call and holds no pointer to it, so a
    // call that comes after the screen is destroyed does nothing.
    void OnClickPrevSceneBtn() override
    {
        if (CardManageMain* screen = CardManageMain::get_Instance())
            screen->OnClickPrevSceneBtn();
    }
    void OnEvolutionFinished() override
    {
        if (CardManageMain* screen = CardManageMain::get_Instance())
            screen->OnEvolutionFinished();
    }
    void OnRefreshFavorite() override
    {
        if (CardManageMain* screen = CardManageMain::get_Instance())
            screen->OnRefreshFavorite();
    }
};
// One object serves every screen instance. Its address also tells ResetForTests whether the seam
// still belongs to this code.
LiveCardManage s_Live;

// Skips a label that is unset or destroyed, so a layout without one of the four labels still
// wakes.
void Caption(zunda::UILabel* label, const char* key)
{
    if (brask::IsAlive(label))
        label->set_text(TableHolders::GetText(brask::String::New(key)));
}

void Check(zunda::UICheckbox* button)
{
    if (brask::IsAlive(button))
        button->set_isChecked(true);
}

// Passes false as well as true: the page being left is told of the change just as the page being
// entered is.
void PassState(TabPageBehaviour* page, bool isChecked)
{
    if (brask::IsAlive(page))
        page->OnStateChange(isChecked);
}

// Gives null for an unset or destroyed page, which lets PageActive reject it before a caller uses
// the object.
KestoEngine::GameObject* PageObject(TabPageBehaviour* page)
{
    return brask::IsAlive(page) ? brask::Ref<KestoEngine::GameObject>(page->get_gameObject()).Get() : nullptr;
}

// The page object's own active flag stands for "this tab is the one shown". A page that is gone
// counts as not shown.
bool PageActive(TabPageBehaviour* page)
{
    KestoEngine::GameObject* obj = PageObject(page);
    return obj != nullptr && obj->get_activeSelf();
}
} // namespace

// Also the normal teardown, called from OnDestroy. The seam is cleared only while it still points
// at s_Live, so another implementation put there in the meantime stays.
void CardManageMain::ResetForTests()
{
    s_Instance = nullptr;
    if (CardManageScreen::get_Instance() == &s_Live)
        CardManageScreen::set_Instance(nullptr);
}

void CardManageMain::Ctor()
{
    m_RadioBtnList = CheckboxList::New();
}

void CardManageMain::Awake()
{
    // Start may run Awake itself, so a second call has to end here. Otherwise every button would
    // be added to m_RadioBtnList twice.
    if (IsAwaked)
        return;
    s_Instance = this;
    CardManageScreen::set_Instance(&s_Live);
    IsAwaked = true;
    Caption(m_FormationLabel.Get(), "ui_ch_menu_formation");
    Caption(m_EnchantLabel.Get(), "ui_ch_menu_enchant");
    Caption(m_UpgradeLabel.Get(), "ui_guide_special_training_main");
    Caption(m_SellLabel.Get(), "ui_ch_menu_sell");
    struct Binding
    {
        zunda::UICheckbox* button;
        const char* handler;
    };
    // Handlers are given by name, and the same names are registered as methods in Register, so a
    // rename has to be made in both places.
    const Binding bindings[] = {{m_FormationRadioBtn.Get(), "OnFormationRadio"},
                                {m_EnchantRadioBtn.Get(), "OnEnchantRadio"},
                                {m_UpgradeRadioBtn.Get(), "OnUpgradeRadio"},
                                {m_SellRadioBtn.Get(), "OnSellRadio"}};
    if (m_RadioBtnList == nullptr)
        m_RadioBtnList = CheckboxList::New();
    for (const Binding& b : bindings)
    {
        // A missing button gets no handler and no list entry; the other tabs still work.
        if (!brask::IsAlive(b.button))
            continue;
        b.button->onStateChange = zunda::UICheckbox::OnStateChange::Create(this, b.handler);
        m_RadioBtnList->Add(b.button);
    }
}

void CardManageMain::Start()
{
    // Covers a Start that arrives before Awake: the loops and messages below need the filled
    // button list.
    if (!IsAwaked)
        Awake();
    // A list that has already started is only reloaded from the inventory; one that has not is
    // started here, before any tab is selected.
    if (brask::IsAlive(m_CardListUI.Get()))
    {
        if (m_CardListUI->get_IsStarted())
            m_CardListUI->LoadFromInven(true);
        else
            m_CardListUI->Start();
    }
    // From here on one tab must stay selected. OnUnload lifts this rule again.
    for (const brask::Ref<zunda::UICheckbox>& button : *m_RadioBtnList)
        if (brask::IsAlive(button.Get()))
            button->optionCanBeNone = false;
    // Comes after the list is loaded and the buttons are bound, because a delivered message calls
    // a Select method at once and that method walks m_RadioBtnList.
    MsgOverScenesManager::get_Instance()->PopAllMsg(get_gameObject());
    if (brask::IsAlive(m_CardListUI.Get()))
        effectparts::SlideIn(
            brask::Ref<KestoEngine::GameObject>(m_CardListUI->get_gameObject())->GetComponent<zunda::TweenPosition>());
    effectparts::SlideIn(m_TitleBarTw.Get());
    IsStarted = true;
}

void CardManageMain::OnEnable()
{
    // The back key reaches AppBackButtonClick, which leaves the screen just as the on-screen
    // button does. OnClickPrevSceneBtn takes the entry off again.
    if (AppBackButtonManager* back = AppBackButtonManager::get_Instance())
        back->AddObject(this);
}

void CardManageMain::OnDisable()
{
    PlayerState::Instance().inventory.ClearNew();
}

void CardManageMain::OnDestroy()
{
    IsAwaked = false;
    // Only the current instance clears the shared pointers. If a newer screen woke before this one
    // was destroyed, the newer one stays registered.
    if (s_Instance.Get() == this)
        ResetForTests();
}

void CardManageMain::OnUnload()
{
    // No tab stays selected, so that the next select message picks the page afresh.
    for (const brask::Ref<zunda::UICheckbox>& button : *m_RadioBtnList)
    {
        if (!brask::IsAlive(button.Get()))
            continue;
        // Has to come before the uncheck: Start set the option to false so that the group could
        // not be left without a checked button.
        button->optionCanBeNone = true;
        if (button->get_isChecked())
            button->set_isChecked(false);
    }
}

void CardManageMain::OnClickPrevSceneBtn()
{
    // Leaving moves the tutorial on only if it stands at one of the two steps tested here; at
    // other steps the screen just closes.
    TutorialService& tutorial = TutorialService::Current();
    if (tutorial.IsNormalState(kStepFormation15))
        tutorial.SetNextStep();
    if (tutorial.IsNormalState(kStepEnchant14))
        tutorial.SetNextStep();
    // The back-key entry goes before the unload starts, so a further back press is not sent to a
    // screen that is leaving.
    if (AppBackButtonManager* back = AppBackButtonManager::get_Instance())
        back->RemoveObject(this);
    if (SubSceneManager* scenes = SubSceneManager::get_Instance(); brask::IsAlive(scenes))
        scenes->UnloadSubScene(eSUBSCENE::CARDMANAGE, true);
}

void CardManageMain::OnRefreshFavorite()
{
    // The formation tab shows no favourite state; the other tabs' components refresh by name.
    for (TabPageBehaviour* page : {m_EnchantTap.Get(), m_SellTap.Get(), m_UpgradeTap.Get()})
        if (PageActive(page))
        {
            // The page's class need not be known here: the method is found by name on the page
            // object's components, and a page without it is not an error.
            PageObject(page)->SendMessage(brask::String::New("OnRefreshFavorite"),
                                          KestoEngine::SendMessageOptions::DontRequireReceiver);
            // One tab is shown at a time, so the search ends at the first active page.
            return;
        }
}

void CardManageMain::OnEvolutionFinished()
{
    for (TabPageBehaviour* page : {m_FormationTap.Get(), m_EnchantTap.Get(), m_UpgradeTap.Get(), m_SellTap.Get()})
    {
        // Hidden pages are left alone. If no page is active, the card list is not reloaded either.
        if (!PageActive(page))
            continue;
        // The tab's disable and enable handlers run around the reload and rebuild it.
        PageObject(page)->SetActive(false);
        if (brask::IsAlive(m_CardListUI.Get()))
            m_CardListUI->LoadFromInven(true);
        PageObject(page)->SetActive(true);
        return;
    }
}

// For example, "SelectEnchant" and then "SelectSell" arrive before the buttons have started. The
// first checks enchant; the second clears enchant and then checks sell, so one button is checked
// when they start. A started button is not cleared here, since its radio group does that.
void CardManageMain::SelectTab(zunda::UICheckbox* button)
{
    // A button that has not started yet keeps its state for its own start, outside the radio
    // group's clearing: the group's other unstarted buttons are cleared here, so that the last
    // select message is the one that holds.
    for (const brask::Ref<zunda::UICheckbox>& other : *m_RadioBtnList)
        if (other.Get() != button && brask::IsAlive(other.Get()) && !other->get_isStarted())
            other->set_isChecked(false);
    Check(button);
}

// The four Select methods are called by name from the message queue. CardManageSubMenu puts in the
// same strings, so the names have to match on both sides.
void CardManageMain::SelectFormation()
{
    SelectTab(m_FormationRadioBtn.Get());
}

void CardManageMain::SelectEnchant()
{
    SelectTab(m_EnchantRadioBtn.Get());
}

void CardManageMain::SelectUpgrade()
{
    SelectTab(m_UpgradeRadioBtn.Get());
}

void CardManageMain::SelectSell()
{
    SelectTab(m_SellRadioBtn.Get());
}

// Called with true when the button becomes checked and with false when it loses the check. The
// three handlers below work the same way for their own pages.
void CardManageMain::OnFormationRadio(bool isChecked)
{
    PassState(m_FormationTap.Get(), isChecked);
}

void CardManageMain::OnEnchantRadio(bool isChecked)
{
    PassState(m_EnchantTap.Get(), isChecked);
}

void CardManageMain::OnUpgradeRadio(bool isChecked)
{
    PassState(m_UpgradeTap.Get(), isChecked);
}

void CardManageMain::OnSellRadio(bool isChecked)
{
    PassState(m_SellTap.Get(), isChecked);
}

// The strings are the names by which messages and button callbacks find these methods. A method
// that is left out here cannot be reached by name, even though it compiles.
void CardManageMain::Register(brask::ClassBuilder<CardManageMain>& c)
{
    using Self = CardManageMain;
    c.Name("", "CardManageMain")
        .Field("m_FormationRadioBtn", &Self::m_FormationRadioBtn)
        .Field("m_EnchantRadioBtn", &Self::m_EnchantRadioBtn)
        .Field("m_UpgradeRadioBtn", &Self::m_UpgradeRadioBtn)
        .Field("m_SellRadioBtn", &Self::m_SellRadioBtn)
        .Field("m_FormationTap", &Self::m_FormationTap)
        .Field("m_EnchantTap", &Self::m_EnchantTap)
        .Field("m_UpgradeTap", &Self::m_UpgradeTap)
        .Field("m_SellTap", &Self::m_SellTap)
        .Field("m_CardListUI", &Self::m_CardListUI)
        .Field("m_TitleBarTw", &Self::m_TitleBarTw)
        .Field("m_FormationLabel", &Self::m_FormationLabel)
        .Field("m_EnchantLabel", &Self::m_EnchantLabel)
        .Field("m_UpgradeLabel", &Self::m_UpgradeLabel)
        .Field("m_SellLabel", &Self::m_SellLabel)
        .Field("m_RadioBtnList", &Self::m_RadioBtnList, BRASK_FIELD_PRIVATE)
        .Field("IsAwaked", &Self::IsAwaked)
        .Field("IsStarted", &Self::IsStarted)
        .Constructor(&Self::Ctor)
        .Method("Awake", &Self::Awake)
        .Method("Start", &Self::Start)
        .Method("OnEnable", &Self::OnEnable)
        .Method("OnDisable", &Self::OnDisable)
        .Method("OnDestroy", &Self::OnDestroy)
        .Method("OnUnload", &Self::OnUnload)
        .Method("OnClickPrevSceneBtn", &Self::OnClickPrevSceneBtn)
        .Method("AppBackButtonClick", &Self::AppBackButtonClick)
        .Method("OnRefreshFavorite", &Self::OnRefreshFavorite)
        .Method("OnEvolutionFinished", &Self::OnEvolutionFinished)
        .Method("SelectFormation", &Self::SelectFormation)
        .Method("SelectEnchant", &Self::SelectEnchant)
        .Method("SelectUpgrade", &Self::SelectUpgrade)
        .Method("SelectSell", &Self::SelectSell)
        .Method("OnFormationRadio", &Self::OnFormationRadio)
        .Method("OnEnchantRadio", &Self::OnEnchantRadio)
        .Method("OnUpgradeRadio", &Self::OnUpgradeRadio)
        .Method("OnSellRadio", &Self::OnSellRadio);
}
} // namespace game

namespace game
{
// The classes of this file, for the library's registration list.
void RegisterCardManageMainClasses()
{
    brask::ClassOf<CardManageMain>();
}
} // namespace game
