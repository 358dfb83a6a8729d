/*
 * Runs the stone management screen, where three radio buttons choose between the enchant, sell and
 * combine pages beside one shared stone list. Outside calls enter through the VornStoneScreen
 * seam, which looks up the current screen and drops the call when there is none. Checking a radio
 * button is what opens a page: the handlers bound in Awake pass the new state on, so Awake has to
 * run before Open. After a delete or equip answer the list is loaded again first and the active
 * page then renews its marks on it.
 */
#include "game/stones/VornStoneManageMain.h"

#include "game/core/AppBackButtonManager.h"
#include "game/core/AsClass.h"
#include "game/core/NeighbourServices.h" // DBManager.GetText
#include "game/core/TutorialService.h"
#include "game/player/InvenCard.h"
#include "game/player/VornStone.h"
#include "game/stones/StonePopupHooks.h"
#include "game/stones/VSCombineTab.h"
#include "game/stones/VSEnchantTab.h"
#include "game/stones/VSSellTab.h"
#include "game/stones/VornStoneListUI.h"
#include "game/ui-widgets/boxes/MsgBoxManager.h"
#include "game/ui-widgets/boxes/NeighbourScreens.h" // VornStoneScreen
#include "game/ui-widgets/boxes/StoneCollectionPopupBehaviour.h"
#include "game/ui-widgets/controls/EffectParts.h" // SlideIn
#include "game/ui-widgets/effects/TabPageBehaviour.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "zunda/TweenPosition.h"
#include "zunda/UICheckbox.h"
#include "zunda/UILabel.h"

namespace game
{
namespace
{
using KestoEngine::GameObject;

// Finds the tab component that sits on the same object as its page. The result can be null for a
// live page too, so callers test it again.
template <class Tab> Tab* TabOn(TabPageBehaviour* page)
{
    return brask::IsAlive(page) ? brask::Ref<GameObject>(page->get_gameObject())->GetComponent<Tab>() : nullptr;
}

// The live screen as the lower layers see it.
class LiveStoneScreen : public VornStoneScreen
{
public:
    bool IsShown() override
    {
        return Call([](VornStoneManageMain* s) { return s->IsShown(); });
    }
    void OnClickPrevBtn() override
    {
        // The comma expression turns a void call into true, because Call expects a bool from every
        // action.
        Call([](VornStoneManageMain* s) { return s->OnClickPrevBtn(), true; });
    }
    void Close() override
    {
        Call([](VornStoneManageMain* s) { return s->Close(), true; });
    }
    void OnRecvDel() override
    {
        Call([](VornStoneManageMain* s) { return s->OnRecvDel(), true; });
    }
    void OnRecvEquip() override
    {
        Call([](VornStoneManageMain* s) { return s->OnRecvEquip(), true; });
    }
    void OnRefreshFavorite() override
    {
        Call([](VornStoneManageMain* s) { return s->OnRefreshFavorite(), true; });
    }
    void OnRecvSell() override
    {
        // Goes to the sell tab whether or not its page is active, unlike OnRefreshFavorite, which
        // picks the active page.
        Call([](VornStoneManageMain* s) {
            VSSellTab* tab = TabOn<VSSellTab>(s->m_SellTab.Get());
            return brask::IsAlive(tab) && (tab->OnRecvSell(), true);
        });
    }
    void OnRecvCombine(int64_t newStone) override
    {
        VSCombineTab* tab = VSCombineTab::get_Instance();
        // The inventory must already hold the new stone when this runs; an unknown number ends
        // here without telling the tab.
        VornStone* stone = VornStoneInventory::get_Instance()->GetVornStone(newStone);
        if (brask::IsAlive(tab) && stone != nullptr)
            tab->OnRecvCombine(stone);
    }
    void Open(bool sellF, InvenCard* card, std::optional<int32_t> slotIdx, bool compoF, bool lastOpen) override
    {
        Call([&](VornStoneManageMain* s) { return s->Open(sellF, card, slotIdx, compoF, lastOpen), true; });
    }

private:
    // Runs the action on the current screen and returns its answer. Without a live screen the
    // action is skipped and the result is false, so IsShown reads as not shown.
    template <class F> static bool Call(F f)
    {
        VornStoneManageMain* screen = VornStoneManageMain::get_Instance();
        return brask::IsAlive(screen) && f(screen);
    }
};
LiveStoneScreen s_Live;
// Initialising this constant installs the seam during static initialisation. It stands after
// s_Live because objects of one source file are initialised in the order of their definitions.
const bool s_SeamInstalled = (VornStoneManageMain::InstallScreenSeam(), true);

// The page's object is active in the hierarchy.
bool PageActive(TabPageBehaviour* page)
{
    return brask::IsAlive(page) && brask::Ref<GameObject>(page->get_gameObject())->get_activeInHierarchy();
}

void Check(zunda::UICheckbox* button)
{
    if (brask::IsAlive(button))
        button->set_isChecked(true);
}

void PassState(TabPageBehaviour* page, bool isChecked)
{
    if (brask::IsAlive(page))
        page->OnStateChange(isChecked);
}

} // namespace

// Falls back to the screen held by MsgBoxManager when none has registered itself yet. Null means
// that neither exists, so callers have to check.
VornStoneManageMain* VornStoneManageMain::get_Instance()
{
    if (brask::IsAlive(s_Instance.Get()))
        return s_Instance.Get();
    MsgBoxManager* boxes = MsgBoxManager::get_Instance();
    auto* held = brask::IsAlive(boxes) ? As<VornStoneManageMain>(boxes->VornStoneMain.Get()) : nullptr;
    if (!brask::IsAlive(held))
        return nullptr;
    // Awake is run by hand so that the radio buttons are bound before the first Open. It also sets
    // s_Instance, so the next call returns at the first test.
    held->Awake();
    return held;
}

void VornStoneManageMain::InstallScreenSeam()
{
    VornStoneScreen::set_Instance(&s_Live);
    // The enchant popups of the card detail and of this screen reach the boxes and effects.
    InstallStonePopupServices();
}

void VornStoneManageMain::ResetForTests()
{
    s_Instance = nullptr;
    (void)s_SeamInstalled;
    InstallScreenSeam();
}

void VornStoneManageMain::Awake()
{
    // Set on every call, while the binding below happens once: Awake can run both from
    // get_Instance and from the engine.
    s_Instance = this;
    if (IsAwaked)
        return;
    IsAwaked = true;
    TabPageParent* parent = brask::Ref<GameObject>(get_gameObject())->GetComponent<TabPageParent>();
    struct Binding
    {
        zunda::UICheckbox* button;
        TabPageBehaviour* page;
        // Must equal a method name listed in Register, since the callback is created from this
        // text.
        const char* handler;
    };
    const Binding bindings[] = {{m_EnchantRadioBtn.Get(), m_EnchantTab.Get(), "OnEnchantRadio"},
                                {m_SellRadioBtn.Get(), m_SellTab.Get(), "OnSellRadio"},
                                {m_CombineRadioBtn.Get(), m_CombineTab.Get(), "OnCombineRadio"}};
    for (const Binding& b : bindings)
    {
        // Page and button are tested separately, so a missing one does not stop the other from
        // being set up.
        if (brask::IsAlive(b.page))
            b.page->InitCompo(parent);
        if (brask::IsAlive(b.button))
            b.button->onStateChange = zunda::UICheckbox::OnStateChange::Create(this, b.handler);
    }
}

void VornStoneManageMain::Start()
{
    if (brask::IsAlive(m_VornStoneListUI.Get()))
        effectparts::SlideIn(
            brask::Ref<GameObject>(m_VornStoneListUI->get_gameObject())->GetComponent<zunda::TweenPosition>());
    effectparts::SlideIn(m_TitleBarTw.Get());
}

void VornStoneManageMain::OnDestroy()
{
    // A screen destroyed after another one took over must not clear the newer registration.
    if (s_Instance.Get() == this)
        s_Instance = nullptr;
}

void VornStoneManageMain::OnEnchantRadio(bool isChecked)
{
    PassState(m_EnchantTab.Get(), isChecked);
}
void VornStoneManageMain::OnSellRadio(bool isChecked)
{
    PassState(m_SellTab.Get(), isChecked);
}
void VornStoneManageMain::OnCombineRadio(bool isChecked)
{
    PassState(m_CombineTab.Get(), isChecked);
}

// sellF wins over compoF, and enchant is the default. With lastOpen a page that is already active
// stays: sellF and lastOpen while combine is active leaves combine open. If no page is active, the
// flags decide as usual.
void VornStoneManageMain::Open(bool sellF, InvenCard* card, std::optional<int32_t> slotIdx, bool compoF, bool lastOpen)
{
    // Comes before the PageActive tests, which are false for pages under an inactive object.
    brask::Ref<GameObject>(get_gameObject())->SetActive(true);
    if (AppBackButtonManager* back = AppBackButtonManager::get_Instance())
        back->AddObject(this);
    VSEnchantTab* enchant = TabOn<VSEnchantTab>(m_EnchantTab.Get());
    // Handed over on every opening, even with a null card, so that a card from an earlier opening
    // does not linger.
    if (brask::IsAlive(enchant))
        enchant->SetEquipInfo(card, slotIdx);
    if (brask::IsAlive(m_EnchantLabel.Get()))
        m_EnchantLabel->set_text(services::GetText(
            brask::String::New(card != nullptr ? "ui_item_select_bt_equip" : "ui_item_select_bt_enchant")));
    // An enchant page that is already active takes up the new card here, because the lastOpen
    // return below leaves before any button is checked.
    if (PageActive(m_EnchantTab.Get()) && brask::IsAlive(enchant))
        enchant->OnRefreshFavorite();
    if (lastOpen && (PageActive(m_EnchantTab.Get()) || PageActive(m_SellTab.Get()) || PageActive(m_CombineTab.Get())))
        return;
    if (sellF)
    {
        Check(m_SellRadioBtn.Get());
        return;
    }
    if (compoF)
    {
        Check(m_CombineRadioBtn.Get());
        return;
    }
    Check(m_EnchantRadioBtn.Get());
    // slotIdx is tested for presence, not value, so slot 0 counts as a slot.
    if (card != nullptr && slotIdx && brask::IsAlive(enchant))
        enchant->OnRefreshFavorite();
}

void VornStoneManageMain::Close()
{
    brask::Ref<GameObject>(get_gameObject())->SetActive(false);
}

bool VornStoneManageMain::IsShown()
{
    return brask::Ref<GameObject>(get_gameObject())->get_activeSelf();
}

void VornStoneManageMain::OnClickPrevBtn()
{
    if (AppBackButtonManager* back = AppBackButtonManager::get_Instance())
        back->RemoveObject(this);
    Close();
    TutorialService& tutorial = TutorialService::Current();
    if (tutorial.IsTriggerState(c_TutorialLeaveStep))
        tutorial.SetNextStep();
}

void VornStoneManageMain::AppBackButtonClick()
{
    // The open test comes first because get_StoneInfoPopup creates the popup when there is none.
    // One press closes the popup and also leaves the screen.
    if (brask::IsAlive(m_VornStoneListUI.Get()) && m_VornStoneListUI->IsStoneInfoPopupOpen())
        m_VornStoneListUI->get_StoneInfoPopup()->Close();
    OnClickPrevBtn();
}

void VornStoneManageMain::OnStateChange(eVornStoneManageTab etab)
{
    switch (etab)
    {
        case eVornStoneManageTab::ENCHANT: PassState(m_EnchantTab.Get(), true); break;
        case eVornStoneManageTab::SELL: PassState(m_SellTab.Get(), true); break;
        case eVornStoneManageTab::COMPO: PassState(m_CombineTab.Get(), true); break;
    }
}

void VornStoneManageMain::OnRefreshFavorite()
{
    // At most one tab is refreshed, the first active one in this order; with no active page
    // nothing happens.
    if (PageActive(m_EnchantTab.Get()))
    {
        if (VSEnchantTab* tab = TabOn<VSEnchantTab>(m_EnchantTab.Get()); brask::IsAlive(tab))
            tab->OnRefreshFavorite();
    }
    else if (PageActive(m_SellTab.Get()))
    {
        if (VSSellTab* tab = TabOn<VSSellTab>(m_SellTab.Get()); brask::IsAlive(tab))
            tab->OnRefreshFavorite();
    }
    else if (PageActive(m_CombineTab.Get()))
    {
        if (VSCombineTab* tab = TabOn<VSCombineTab>(m_CombineTab.Get()); brask::IsAlive(tab))
            tab->OnRefreshFavorite();
    }
}

void VornStoneManageMain::Reload(bool bResetPage)
{
    // The load must precede the refresh, because the tabs set their marks on the loaded stones.
    if (brask::IsAlive(m_VornStoneListUI.Get()))
        m_VornStoneListUI->LoadFromInven(bResetPage);
    OnRefreshFavorite();
}

void VornStoneManageMain::OnRecvDel()
{
    // Keeps the player's current page, whereas an equip answer goes back to page 1.
    Reload(false);
}

void VornStoneManageMain::OnRecvEquip()
{
    Reload(true);
}

void VornStoneManageMain::Register(brask::ClassBuilder<VornStoneManageMain>& c)
{
    using Self = VornStoneManageMain;
    // The handler names given in Awake are found through these entries, so renaming one means
    // changing both places.
    c.Name("", "VornStoneManageMain")
        .Field("m_EnchantRadioBtn", &Self::m_EnchantRadioBtn)
        .Field("m_SellRadioBtn", &Self::m_SellRadioBtn)
        .Field("m_CombineRadioBtn", &Self::m_CombineRadioBtn)
        .Field("m_EnchantTab", &Self::m_EnchantTab)
        .Field("m_SellTab", &Self::m_SellTab)
        .Field("m_CombineTab", &Self::m_CombineTab)
        .Field("m_VornStoneListUI", &Self::m_VornStoneListUI)
        .Field("m_TitleBarTw", &Self::m_TitleBarTw)
        .Field("m_EnchantLabel", &Self::m_EnchantLabel)
        .Field("IsAwaked", &Self::IsAwaked, BRASK_FIELD_PRIVATE)
        .Method("Awake", &Self::Awake)
        .Method("Start", &Self::Start)
        .Method("OnDestroy", &Self::OnDestroy)
        .Method("Close", &Self::Close)
        .Method("OnClickPrevBtn", &Self::OnClickPrevBtn)
        .Method("AppBackButtonClick", &Self::AppBackButtonClick)
        .Method("OnStateChange", &Self::OnStateChange)
        .Method("OnRefreshFavorite", &Self::OnRefreshFavorite)
        .Method("OnRecvDel", &Self::OnRecvDel)
        .Method("OnRecvEquip", &Self::OnRecvEquip)
        .Method("OnEnchantRadio", &Self::OnEnchantRadio)
        .Method("OnSellRadio", &Self::OnSellRadio)
        .Method("OnCombineRadio", &Self::OnCombineRadio);
}
} // namespace game

BRASK_ENUM_REGISTER(game::VornStoneManageMain::eVornStoneManageTab)
{
    c.Name("", "VornStoneManageMain+eVornStoneManageTab").EnumOf<int32_t>();
}

namespace game
{
// The classes of this file, for the library's registration list.
void RegisterVornStoneManageMainClasses()
{
    brask::ClassOf<VornStoneManageMain>();
}
} // namespace game
