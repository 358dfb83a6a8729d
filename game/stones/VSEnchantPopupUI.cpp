/*
 * Runs the stone popup from opening to closing, and with it the enchant, equip, change and
 * favourite requests for the one stone it shows. Open stores the stone, card, slot and callbacks
 * in the popup's fields, and the button refresh, the clicks and the reply handlers all read them
 * from there. A click checks its conditions and sends a request, and the matching reply handler
 * then changes the view. An enchant reply locks the popup while its effect plays, and the path
 * ends in EffectEnd, which unlocks it again. Close clears or runs the stored callbacks and slides
 * the box out when it can.
 */
#include "game/stones/VSEnchantPopupUI.h"

#include <string>

#include "game/core/AppBackButtonManager.h"
#include "game/core/CSoundManager.h"
#include "game/core/NeighbourServices.h" // DBManager.GetText
#include "game/messages/Messages.gen.h"
#include "game/player/InvenCard.h"
#include "game/player/PlayerState.h"
#include "game/player/ServerLink.h"
#include "game/player/StoneReplies.h" // the stone requests and the lock reply
#include "game/player/VornStone.h"
#include "game/player/VornStoneListUIContentData.h"
#include "game/stones/StonePopupServices.h"
#include "game/stones/StoneTexts.h"
#include "game/stones/StoneWidgets.h"
#include "game/stones/VornStoneBehaviour.h"
#include "game/tables/ItemsRows.gen.h"
#include "game/tables/NumValCalculator.h"
#include "game/tables/SkillTables.h"
#include "game/tables/TableHolders.h"
#include "game/ui-widgets/UIUtil.h"
#include "game/ui-widgets/controls/UIButtonExt.h"
#include "scripting-api/bindings/ScriptingFormat.h" // FormatValues
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "scripting-api/physics/Collider.h"
#include "scripting-api/services/Debug.h"
#include "zunda/TweenPosition.h"
#include "zunda/UIButtonColor.h" // UIButton
#include "zunda/UILabel.h"
#include "zunda/UISprite.h"

namespace game
{
namespace
{
using KestoEngine::GameObject;
using KestoEngine::Transform;
using KestoEngine::Vector3;
using stonetexts::ActionOf;
using stonetexts::SetText;
using stonetexts::TextOf;
using stonewidgets::ButtonShown;
using stonewidgets::SetButtonShown;
using stonewidgets::SetLocalX;
using stonewidgets::SetShown;

// A global: the collector scans it.
brask::StaticRef<VSEnchantPopupUI> s_Instance;

// Text key of the title shared by both refusals in MayPutIntoSlot.
constexpr const char* kEquipRefusedTitle = "ui_item_select_equip_nope";
// The enchant reply's results the popup tells apart.
constexpr int32_t kEnchantSuccess = 0;
// A result other than these two counts as a failed enchant, because OnRecvEnchant then passes both
// flags as false.
constexpr int32_t kEnchantEvolution = 1;
// This one belongs to the equip reply, not to the enchant reply: OnRecv_SC_Item_Equip compares it
// with msg->result, where 0 means the equip went through.
constexpr int32_t kEquipNoGold = 4;
// The slot a unique stone may never take, and the slots whose icon words must differ.
constexpr int32_t kExtraSlot = 4;

// Runs a stored callback at most once. The field is emptied before the call, so a callback that
// closes the popup again does not run twice, and one that stores a new action in the field does
// not lose it afterwards.
void RunOnce(brask::Ref<System::Action>& field)
{
    // The local reference keeps the action alive during the call, when the field no longer holds
    // it.
    brask::Ref<System::Action> action = field;
    field = nullptr;
    if (action != nullptr)
        action->Invoke();
}

// Tells whether the stone is the one whose new options still wait for a choice. The two are
// compared by handle because the pending offer can be a separate object for the same stone. With
// no offer or no stone the answer is false.
bool IsPendingRegrant(VornStone* stone)
{
    VornStone* pending = VornStoneInventory::get_Instance()->get_OptRefershVornStone();
    return pending != nullptr && stone != nullptr && pending->get_Handle() == stone->get_Handle();
}
} // namespace

// Finds the enchant table row of a stone. A unique stone has two possible rows: with uniqueRow set
// it gets the shared c_UniqueEnchantRow, otherwise the row named by its own item value. Other
// stones get their own row either way. The result can be null, so callers test it before reading a
// price or a revision.
Enchant* VSEnchantPopupUI::EnchantRowOf(VornStone* stone, bool uniqueRow)
{
    Item* item = stone != nullptr ? stone->get_ItemInfo() : nullptr;
    if (item == nullptr)
        return nullptr;
    return TableHolders::GetEnchant(uniqueRow && item->get_IsUnique() ? c_UniqueEnchantRow : item->get_It_Value());
}

// Passes the stone as the single argument of the delegate. The array must hold exactly as many
// entries as the bound method has parameters, which Create fixes at one.
void VornStoneAction::Invoke(VornStone* stone)
{
    void* args[] = {stone};
    DynamicInvoke(args);
}

// Binds a method by its name and a parameter count of one, so the target's class must have a
// method registered under that very name that takes one argument.
VornStoneAction* VornStoneAction::Create(brask::Object* target, const char* methodName)
{
    BraskMethod* method = brask_class_get_method_from_name(target->GetClass(), methodName, 1);
    return static_cast<VornStoneAction*>(System::MulticastDelegate::Create(StaticClass(), target, method));
}

// Describes the class to the runtime as the generic System action with one type argument, here the
// stone class; the number after the backtick is the count of type arguments.
void VornStoneAction::Register(brask::ClassBuilder<VornStoneAction>& c)
{
    c.Name("System", "Action`1")
        .GenericArgument(brask::ClassOf<VornStone>())
        .Method("Invoke", &VornStoneAction::Invoke);
}

// Gives access to the one shared set of hooks through which the popup reaches dialogs, effects and
// the stone screen. It is created on the first call. A hook may be unset, so the code here tests
// each one for null before calling it.
StonePopupServices& StonePopups()
{
    static StonePopupServices services;
    return services;
}

VSEnchantPopupUI* VSEnchantPopupUI::get_Instance()
{
    // A popup destroyed with its scene is no instance.
    return brask::IsAlive(s_Instance.Get()) ? s_Instance.Get() : nullptr;
}

void VSEnchantPopupUI::Ctor()
{
    // -1 means that no option set is chosen. Zero would not do as a start value, since 0 stands
    // for keeping the old set and the choice buttons ignore clicks once a choice is made.
    m_selectOpt = -1;
}

void VSEnchantPopupUI::Awake()
{
    s_Instance = this;
}

// Clears the shared instance only while it still points here. Awake or Open of another popup may
// have taken it over, and that popup must stay reachable when this one goes.
void VSEnchantPopupUI::OnDestroy()
{
    if (s_Instance.Get() == this)
        s_Instance = nullptr;
}

// Back key registration follows the active state of the object: it is added here and removed in
// OnDisable, so a hidden popup does not take the key.
void VSEnchantPopupUI::OnEnable()
{
    if (AppBackButtonManager* back = AppBackButtonManager::get_Instance())
        back->AddObject(this);
}

void VSEnchantPopupUI::OnDisable()
{
    if (AppBackButtonManager* back = AppBackButtonManager::get_Instance())
        back->RemoveObject(this);
}

// Prepares the popup on its first Open. A missing stone list is requested but not waited for, so
// the popup can be on screen before the list arrives.
void VSEnchantPopupUI::Init()
{
    // The guard protects the caption positions below. A second run could read the label while it
    // stands at its lowered place and take that as the original, so the caption would sink further
    // each time.
    if (m_IsInit)
        return;
    m_IsInit = true;
    if (!VornStoneInventory::get_Instance()->get_IsInit())
        ServerLink::ReqSendMsg(BuildItemList(), false);
    if (brask::IsAlive(m_EnchantBtnLabel.Get()))
    {
        // Both places of the caption are fixed here, before ActiveEnchantBtn moves it. With a y of
        // 10 and a drop of 6, for example, the caption would stand at 4 while a fail count is
        // shown and return to exactly 10 without one.
        m_EnchantLabelOrgPos = brask::Ref<Transform>(m_EnchantBtnLabel->get_transform())->get_localPosition();
        m_EnchantLabelFailPos = m_EnchantLabelOrgPos;
        m_EnchantLabelFailPos.y -= c_FailLabelDrop;
    }
}

// Switches the collider on the popup's own object. It is on while the box slides or an enchant
// result plays and off while the popup is in use. An object without a collider is left as it is.
void VSEnchantPopupUI::SetBlocking(bool enabled)
{
    if (KestoEngine::Collider* collider =
            brask::Ref<GameObject>(get_gameObject())->GetComponent<KestoEngine::Collider>())
        collider->set_enabled(enabled);
}

// Shows a stone, or swaps the stone of a popup that is already open. A null stone changes nothing
// beyond the first-time setup. A null card hides the equip and change buttons, and an empty
// slotIdx keeps the slot of the previous call.
void VSEnchantPopupUI::Open(VornStone* stone, VornStoneAction* refresh, bool isRight, InvenCard* card,
                            std::optional<int32_t> slotIdx, bool canEnchant, System::Action* onReplaceFunc,
                            System::Action* onSuccessCloseFunc, System::Action* onCloseFunc)
{
    Init();
    if (stone == nullptr)
        return;
    // The enchant reply goes to the popup in use.
    s_Instance = this;
    brask::Ref<GameObject> self = get_gameObject();
    // Both tests are needed: while the box slides out the object is still active but IsOpened is
    // already false. Opening in that moment must bring the box back in, whereas a popup that is
    // really open skips the slide and the sound.
    if (!(IsOpened && self->get_activeSelf()))
    {
        IsOpened = true;
        SetBlocking(true);
        zunda::TweenPosition* slide =
            brask::IsAlive(m_BoxObj.Get()) ? m_BoxObj->GetComponent<zunda::TweenPosition>() : nullptr;
        if (brask::IsAlive(slide))
        {
            slide->to = isRight ? m_BoxPosAtRight : m_BoxPosAtLeft;
            // The box enters from its own side, and only x differs between the ends set here. If
            // the target x were 300 and the distance 500, the box would start at 800 on the right
            // and at -200 on the left.
            slide->from.x = slide->to.x + (isRight ? c_SlideDistance : -c_SlideDistance);
            // This also replaces the OnBoxHidden handler that Close may have left on the same
            // tween, which would otherwise deactivate the popup at the end of the slide in.
            slide->onFinished = zunda::UITweener::OnFinished::Create(this, "OnBoxShown");
            // The box is moved to its starting point before the object becomes active, so it is
            // not seen for a moment at its old place.
            brask::Ref<Transform>(m_BoxObj->get_transform())->set_localPosition(slide->from);
            self->SetActive(true);
            // Close leaves this tween playing backwards, so it is turned forwards first and then
            // set back to its beginning.
            slide->Play(true);
            slide->Reset();
        }
        else
        {
            // Without a tween there is no OnBoxShown to lift the block, so it is lifted here.
            self->SetActive(true);
            SetBlocking(false);
        }
        // The definite enchant panel is placed to match the side on which the box stands.
        PlaceDefPopup(isRight);
        if (CSoundManager* sound = CSoundManager::get_Instance())
            sound->PlaySound(brask::String::New("snd_info_open"), true);
    }
    // From here on the code also runs for a popup that was already open. The callbacks of the
    // earlier call are then replaced without being run.
    m_OnRefesh = refresh;
    m_StoneInfo = stone;
    if (brask::IsAlive(m_StoneContent.Get()))
        m_StoneContent->set_StoneInfo(stone);
    RefreshFavoriteBtnSpr();
    m_OnSuccessCloseFunc = onSuccessCloseFunc;
    m_OnCloseFunc = onCloseFunc;
    m_OnReplaceFunc = onReplaceFunc;
    m_CardInfo = card;
    m_CanEnchant = canEnchant;
    SetShown(m_UniqueGetInfoPopupObj.Get(), false);
    // An absent value and slot 0 are different things, hence the optional: 0 selects the first
    // slot, absence leaves m_SlotIdx alone.
    if (slotIdx)
        m_SlotIdx = *slotIdx;
    // This has to come last, because the choice of buttons depends on the card, the slot, the
    // replace callback and m_CanEnchant set above.
    RefreshBtns();
}

void VSEnchantPopupUI::OnBoxShown(zunda::UITweener*)
{
    SetBlocking(false);
}

// The object is deactivated only here, when the slide out has finished; doing so in Close would
// cut the animation off.
void VSEnchantPopupUI::OnBoxHidden(zunda::UITweener*)
{
    brask::Ref<GameObject>(get_gameObject())->SetActive(false);
    SetBlocking(false);
}

// Ends the use of the popup. bCallOnCloseFunc decides about m_OnSuccessCloseFunc alone;
// m_OnCloseFunc runs in either case. Both are emptied as they run, so a second Close finds nothing
// left to call. The callbacks do not wait for the slide out to end.
void VSEnchantPopupUI::Close(bool bCallOnCloseFunc, bool bImmediately)
{
    IsOpened = false;
    zunda::TweenPosition* slide =
        brask::IsAlive(m_BoxObj.Get()) ? m_BoxObj->GetComponent<zunda::TweenPosition>() : nullptr;
    // The slide needs a live tween and an object active in the hierarchy. In an inactive one the
    // tween would not advance and OnBoxHidden would not come, so the object is switched off
    // directly.
    if (bImmediately || !brask::IsAlive(slide) || !brask::Ref<GameObject>(get_gameObject())->get_activeInHierarchy())
        brask::Ref<GameObject>(get_gameObject())->SetActive(false);
    else
    {
        // Clicks are blocked during the slide out, and OnBoxHidden lifts the block.
        SetBlocking(true);
        slide->onFinished = zunda::UITweener::OnFinished::Create(this, "OnBoxHidden");
        slide->Play(false);
        HideOptPanels();
        SlideDefPopupOut();
    }
    // These two are cleared before the callbacks below run, so that values stored by a new Open
    // from inside a callback are not wiped.
    m_OnRefesh = nullptr;
    m_OnReplaceFunc = nullptr;
    if (bCallOnCloseFunc)
        RunOnce(m_OnSuccessCloseFunc);
    RunOnce(m_OnCloseFunc);
}

// Redraws the option lines of the shown stone and then tells the opener that the stone changed.
// optIdx is the place of the option an enchant touched; -1 stands for none in particular, as after
// an option re-grant.
void VSEnchantPopupUI::RefreshTop(int32_t optIdx)
{
    if (brask::IsAlive(m_StoneContent.Get()))
        m_StoneContent->RefreshOptSkill(m_StoneInfo.Get(), optIdx);
    // The temporary reference holds the delegate for the length of the call, since its handler may
    // close the popup and thereby clear the field.
    if (m_OnRefesh != nullptr)
        brask::Ref<VornStoneAction>(m_OnRefesh)->Invoke(m_StoneInfo.Get());
}

// The flag alone turns false as soon as a close begins, while the object stays active until the
// slide has ended. Both must hold for the popup to count as shown.
bool VSEnchantPopupUI::IsShown()
{
    return IsOpened && brask::Ref<GameObject>(get_gameObject())->get_activeSelf();
}

// Chooses the visible buttons and places the two sections. Of equip and change at most one is
// shown, and without a card neither is.
void VSEnchantPopupUI::RefreshBtns()
{
    InvenCard* card = m_CardInfo.Get();
    if (card != nullptr)
    {
        // Change is offered when the opener supplied its own way of replacing or when the slot
        // already holds a stone; otherwise the slot is free and equip is offered.
        const bool change = m_OnReplaceFunc != nullptr || card->GetVornStone(m_SlotIdx) != nullptr;
        SetButtonShown(m_UnEquipBtn.Get(), change);
        SetButtonShown(m_EquipBtn.Get(), !change);
    }
    else
    {
        SetButtonShown(m_UnEquipBtn.Get(), false);
        SetButtonShown(m_EquipBtn.Get(), false);
    }
    if (m_CanEnchant)
    {
        ActiveEnchantBtn();
        SetShown(m_Enchant.Get(), true);
    }
    else
        SetShown(m_Enchant.Get(), false);
    const bool equip = card != nullptr;
    // With both sections visible each gets its own x; a section that stands alone moves to the
    // middle at 0. The else branches are needed because an earlier Open may have left it at the
    // side.
    if (equip && m_CanEnchant)
    {
        SetLocalX(m_Equip.Get(), c_EquipSectionX);
        SetLocalX(m_Enchant.Get(), c_EnchantSectionX);
    }
    else if (equip)
        SetLocalX(m_Equip.Get(), 0.0f);
    else if (m_CanEnchant)
        SetLocalX(m_Enchant.Get(), 0.0f);
}

// Turns the fail count into the factor shown to the player, with the revision in percent per fail.
// Three fails at a revision of 10 give 30 / 100 + 1 = 1.3. With no fails or no revision the factor
// is 1.
float VSEnchantPopupUI::FailBonus(int32_t failCnt, int32_t failRevision)
{
    return static_cast<float>(failCnt * failRevision) / 100.0f + 1.0f;
}

// Rebuilds the enchant section for the stone's present level: hint, price, fail count and buttons.
// It runs on opening and again from EffectEnd, where it also enables the enchant buttons that
// OnRecvEnchant disabled. A stone at its top level leaves through the early return.
void VSEnchantPopupUI::ActiveEnchantBtn()
{
    VornStone* stone = m_StoneInfo.Get();
    if (stone == nullptr)
        return;
    SetText(m_EnchantBtnLabel.Get(), TextOf("ui_item_select_bt_enchant"));
    SetText(m_DefEnchantPopupBtnLabel.Get(), TextOf("ui_item_justenc"));
    Item* item = stone->get_ItemInfo();
    const int32_t lv = stone->get_Lv();
    // The hint stays empty at other levels, and setting it then clears the text of the former
    // level. Level 6 gives (6 - 1) % 3 = 2 and gets a hint; level 7 gives 0 and gets none. The top
    // level is excluded, as no enchant follows it.
    std::string hint;
    // Levels 3, 6, 9, 12 and 15 tell what the next enchant brings.
    if (item != nullptr && lv <= VornStone::MaxLv - 1 && (lv - 1) % 3 == 2)
        hint = TextOf(!item->get_IsUnique() && item->get_It_Evolution() != 0 ? "ui_item_select_3_enc_info"
                                                                             : "ui_item_select_3_enc_info_unique");
    SetText(m_EnchantDesc.Get(), hint);
    // This is the stone's own row, used for the re-grant price and the fail revision; a null row
    // makes either of them 0. The gold price check below asks for the unique row instead, which is
    // another row for a unique stone.
    Enchant* row = EnchantRowOf(stone, false);
    const bool atMax = stone->get_IsMaxLv();
    if (atMax || item == nullptr)
        SetText(m_EnchantGold.Get(), "");
    else if (EnchantRowOf(stone, true) == nullptr)
    {
        // The price needs the stone's enchant row; without it the line stays empty.
        KestoEngine::Debug::Log(brask::String::New(
            "No enchant row for stone item " + std::to_string(item->get_It_ID()) + "; the enchant price is not shown"));
        SetText(m_EnchantGold.Get(), "");
    }
    else
    {
        // The line shows two amounts, and the order matters to the text pattern: first the gold
        // the player owns, then the price of the next enchant.
        brask::Ref<brask::String> gold = UIUtil::ConvertToNumStrWithComma(PlayerState::Instance().assets.get_Gold());
        brask::Ref<brask::String> price =
            UIUtil::ConvertToNumStrWithComma(NumValCalculator::CalcVornStoneEnchantPrice(stone));
        SetText(m_EnchantGold.Get(), FormatValues(TextOf("ui_item_select_enc_cost"), std::string_view(gold->ToUTF8()),
                                                  std::string_view(price->ToUTF8())));
    }
    // Sets the caption to one of the two places stored by Init instead of shifting it, so repeated
    // refreshes do not add up.
    auto placeCaption = [this](bool failShown) {
        if (brask::IsAlive(m_EnchantBtnLabel.Get()))
            brask::Ref<Transform>(m_EnchantBtnLabel->get_transform())
                ->set_localPosition(failShown ? m_EnchantLabelFailPos : m_EnchantLabelOrgPos);
    };
    // At the top level the enchant buttons give way to the option re-grant with its price. The
    // fail count, the caption shift and the definite enchant panel are taken back too, since they
    // may remain from the level before.
    if (atMax)
    {
        SetButtonShown(m_EnchantBtn.Get(), false);
        SetButtonShown(m_DefEnchantPopupBtn.Get(), false);
        SetButtonShown(m_OptRefreshBtn.Get(), true);
        SetText(m_OptRefreshPriceLabel.Get(), std::to_string(row != nullptr ? row->get_Sp_Option_refresh_cost() : 0));
        SlideDefPopupOut();
        SetShown(m_FailCnt.Get(), false);
        placeCaption(false);
        return;
    }
    SetButtonShown(m_EnchantBtn.Get(), true);
    SetButtonShown(m_DefEnchantPopupBtn.Get(), true);
    // Showing the buttons is not enough after an enchant reply, which left them disabled.
    SetEnchantButtonsEnabled(true);
    SetButtonShown(m_OptRefreshBtn.Get(), false);
    const bool failShown = stone->get_FailCnt() > 0;
    SetShown(m_FailCnt.Get(), failShown);
    if (failShown)
        SetText(m_FailCntLabel.Get(),
                FormatValues(TextOf("ui_item_enchant_fail_revision"),
                             FailBonus(stone->get_FailCnt(), row != nullptr ? row->get_Sp_Fail_revision() : 0)));
    placeCaption(failShown);
    // An open definite enchant panel still shows the state before the enchant, so its materials
    // and current item are filled again.
    if (IsDefPopupShown())
    {
        SetOwnMats();
        SetDefEnchantCurItem();
    }
}

// Covers both ways into an enchant, so neither can start while a result is still playing.
void VSEnchantPopupUI::SetEnchantButtonsEnabled(bool enabled)
{
    for (zunda::UIButton* button : {m_EnchantBtn.Get(), m_DefEnchantPopupBtn.Get()})
        if (brask::IsAlive(button))
            UIButtonExt::SetEnableWithLabel(button, enabled, true);
}

// A hidden button is passed over, so just the one that RefreshBtns chose to show changes its
// state.
void VSEnchantPopupUI::SetEquipButtonsEnabled(bool enabled)
{
    for (zunda::UIButton* button : {m_EquipBtn.Get(), m_UnEquipBtn.Get()})
        if (ButtonShown(button))
            UIButtonExt::SetEnableWithLabel(button, enabled, true);
}

void VSEnchantPopupUI::RefreshFavoriteBtnSpr()
{
    if (brask::IsAlive(m_FavoriteBtnSpr.Get()) && m_StoneInfo != nullptr)
        m_FavoriteBtnSpr->set_spriteName(
            brask::String::New(m_StoneInfo->get_Favorite() ? "icon_like_on" : "icon_like_off"));
}

// ---- Enchant for gold -------------------------------------------------------------------------
void VSEnchantPopupUI::OnClickEnchantBtn()
{
    if (m_StoneInfo == nullptr)
        return;
    // The answer arrives in OnRecvEnchant, and the back key held below is released at the end of
    // that path, in EffectEnd.
    ServerLink::ReqSendMsg(BuildItemEnchant(m_StoneInfo->get_Handle()), false);
    // The back key waits for the result effect.
    if (AppBackButtonManager* back = AppBackButtonManager::get_Instance())
        back->set_Waiting(true);
}

// Locks the popup for the effect, works out which option line the result concerns and starts the
// effect. The lock must be in place first, because without effect hooks the result routine
// finishes, and unlocks, before it returns.
void VSEnchantPopupUI::OnRecvEnchant(int32_t result, int32_t id, int32_t value)
{
    SetBlocking(true);
    SetEquipButtonsEnabled(false);
    SetEnchantButtonsEnabled(false);
    if (brask::IsAlive(m_DefEnchantBtn.Get()))
        UIButtonExt::SetEnableWithLabel(m_DefEnchantBtn.Get(), false, true);
    // The place counts filled options only, as empty ones with ID 0 are skipped. With the IDs 7,
    // 0, 9 the reply ID 9 gives place 1, not 2, and an ID not in the list, say 12, gives place 2.
    // A reply ID below 1 leaves -1, meaning no option.
    int32_t addOptionIdx = -1;
    if (id >= 1 && m_StoneInfo != nullptr)
    {
        VornStone::OptionList* options = m_StoneInfo->get_StoneOptions();
        int32_t place = 0;
        addOptionIdx = -1;
        for (int32_t i = 0; i < options->get_Count() && addOptionIdx < 0; ++i)
        {
            const int32_t option = options->get_Item(i).ID;
            if (option == 0)
                continue;
            if (option == id)
                addOptionIdx = place;
            ++place;
        }
        // An option the stone does not show yet is the next one.
        if (addOptionIdx < 0)
            addOptionIdx = place;
    }
    EnchantResultRoutine(result == kEnchantSuccess, result == kEnchantEvolution, addOptionIdx, value);
}

// Sends the result down one of two paths: an evolution plays the reveal of the stone, while
// success and failure share the enchant effect. If the hook or the effect object is absent, the
// handlers the effect would have called run at once, so the popup is unlocked in that case too.
void VSEnchantPopupUI::EnchantResultRoutine(bool enchantSuccess, bool evolSuccess, int32_t addOptionIdx,
                                            int32_t addOptValue)
{
    KestoEngine::Debug::Log(brask::String::New("OnRecvEnchant " + std::string(enchantSuccess ? "True" : "False") + " " +
                                               (evolSuccess ? "True" : "False") + " " + std::to_string(addOptionIdx) +
                                               " " + std::to_string(addOptValue)));
    // The effects call back without arguments, so the place waits in this field until
    // OnEnchantRefresh or OnRevealEnd reads it.
    m_PendingOptionIdx = addOptionIdx;
    VornStone* stone = m_StoneInfo.Get();
    brask::Ref<brask::String> optionText;
    // The text stays null when the place lies beyond the stone's list. With two entries, for
    // example, place 2 names an option the list does not hold yet.
    if (stone != nullptr && addOptionIdx != -1 && addOptionIdx < stone->get_ItemOptSkillLevels()->get_Count())
    {
        SkillLevel* entry = stone->get_ItemOptSkillLevels()->get_Item(addOptionIdx).Get();
        if (entry != nullptr && entry->get_SkillData() != nullptr)
            optionText = entry->get_SkillData()->GetDescStr(1, addOptValue);
    }
    StonePopupServices& services = StonePopups();
    if (!evolSuccess)
    {
        if (services.playEnchantEffect != nullptr && brask::IsAlive(m_EvolEffect.Get()))
            services.playEnchantEffect(m_EvolEffect.Get(), stone, enchantSuccess, optionText.Get(),
                                       ActionOf(this, "OnEnchantRefresh"), ActionOf(this, "OnEnchantEffectEnd"));
        else
        {
            // Without the effect the result shows at once.
            OnEnchantRefresh();
            // The order matters: the view is refreshed before the buttons and the block are
            // released.
            OnEnchantEffectEnd();
        }
        return;
    }
    if (services.playStoneReveal != nullptr && brask::IsAlive(m_ShowEffect.Get()) && stone != nullptr)
        services.playStoneReveal(m_ShowEffect.Get(), stone->get_ItemInfo(), ActionOf(this, "OnRevealEnd"));
    else
        OnRevealEnd();
}

// The effect receives this separately from its end handler, so the new values can appear while it
// is still playing.
void VSEnchantPopupUI::OnEnchantRefresh()
{
    RefreshTop(m_PendingOptionIdx);
}

void VSEnchantPopupUI::OnEnchantEffectEnd()
{
    EffectEnd();
}

void VSEnchantPopupUI::OnRevealEnd()
{
    OnEvolEffectEnd(m_PendingOptionIdx);
}

// Undoes the lock set by OnClickEnchantBtn and OnRecvEnchant: buttons, collider and back key. Each
// path through the enchant result has to reach this method, otherwise the popup stays blocked and
// the back key keeps waiting.
void VSEnchantPopupUI::EffectEnd()
{
    ActiveEnchantBtn();
    SetEquipButtonsEnabled(true);
    SetBlocking(false);
    if (AppBackButtonManager* back = AppBackButtonManager::get_Instance())
        back->set_Waiting(false);
}

// Finishes an evolution: refreshes the view, unlocks the popup and may then show the notice about
// a unique stone.
void VSEnchantPopupUI::OnEvolEffectEnd(int32_t addOptionIdx)
{
    RefreshTop(addOptionIdx);
    EffectEnd();
    Item* item = m_StoneInfo != nullptr ? m_StoneInfo->get_ItemInfo() : nullptr;
    // The notice is for a stone that is unique after the evolution, with a card bound to the popup
    // and the change button visible. A stone opened without a card gets no notice.
    if (item != nullptr && item->get_IsUnique() && m_CardInfo != nullptr && ButtonShown(m_UnEquipBtn.Get()))
        ShowUniqueGetInfo();
}

void VSEnchantPopupUI::ShowUniqueGetInfo()
{
    SetShown(m_UniqueGetInfoPopupObj.Get(), true);
    if (brask::IsAlive(m_NewUnique.Get()))
        m_NewUnique->set_StoneInfo(m_StoneInfo.Get());
}

// ---- Equip and change -------------------------------------------------------------------------
bool VSEnchantPopupUI::CheckStoneEquipable(Item* item, const char*& msgDesc)
{
    // Cleared first, so the message is set exactly when the answer is false. It then points to a
    // constant text key that the caller neither owns nor frees.
    msgDesc = nullptr;
    InvenCard* card = m_CardInfo.Get();
    // Without an item or a card there is nothing to compare, so the answer is yes; the equip
    // requests themselves still test for a card.
    if (item == nullptr || card == nullptr)
        return true;
    if (item->get_IsUnique())
    {
        if (m_SlotIdx == kExtraSlot)
        {
            msgDesc = "ui_main_equip_nope_unique_prism";
            return false;
        }
        // A card takes one unique stone, so each other slot is searched, the extra one included.
        // The target slot is passed over because its stone would be replaced.
        for (int32_t i = 0; i < InvenCard::get_MaxVornStoneSlotCnt(); ++i)
        {
            VornStone* other = i != m_SlotIdx ? card->GetVornStone(i) : nullptr;
            if (other != nullptr && other->get_ItemInfo() != nullptr && other->get_ItemInfo()->get_IsUnique())
            {
                msgDesc = "ui_main_equip_nope_unique";
                return false;
            }
        }
        return true;
    }
    // A stone that is not unique may enter the extra slot without the icon word test. For slot 1
    // the loop below compares slots 0, 2 and 3 and refuses a stone whose icon word is already
    // there.
    if (m_SlotIdx == kExtraSlot)
        return true;
    // The extra slot's stone is not compared.
    for (int32_t i = 0; i < kExtraSlot; ++i)
    {
        VornStone* other = i != m_SlotIdx ? card->GetVornStone(i) : nullptr;
        if (other != nullptr && other->get_ItemInfo() != nullptr &&
            other->get_ItemInfo()->get_It_Icon_word() == item->get_It_Icon_word())
        {
            msgDesc = "ui_main_equip_nope";
            return false;
        }
    }
    return true;
}

// Decides whether the stone may go into the chosen slot and tells the player when it may not.
// Callers must have checked that m_StoneInfo is set, since it is read here without a test. The
// refusal also holds when no notice hook is set.
bool VSEnchantPopupUI::MayPutIntoSlot()
{
    StonePopupServices& services = StonePopups();
    // A stone with an unanswered option offer is refused before the slot rules are looked at, so
    // the player gets that reason first.
    if (IsPendingRegrant(m_StoneInfo.Get()))
    {
        if (services.openNotice != nullptr)
            services.openNotice(kEquipRefusedTitle, "ui_item_enchant_option_refresh_exception6");
        return false;
    }
    const char* refusal = nullptr;
    if (!CheckStoneEquipable(m_StoneInfo->get_ItemInfo(), refusal))
    {
        if (services.openNotice != nullptr)
            services.openNotice(kEquipRefusedTitle, refusal);
        return false;
    }
    return true;
}

void VSEnchantPopupUI::OnClickEquipBtn()
{
    // The order of the tests matters: MayPutIntoSlot reads the stone and can open a notice, so it
    // comes after the null test and after stones already in a card are ruled out.
    if (m_StoneInfo == nullptr || m_StoneInfo->get_CardInfo() != nullptr || !MayPutIntoSlot())
        return;
    // The request waits for the player's consent: the dialog calls EquipStone on yes. Without the
    // dialog hook nothing is sent.
    if (StonePopups().openYesNo != nullptr)
        StonePopups().openYesNo(ActionOf(this, "EquipStone"), "ui_item_select_bt_equip",
                                brask::String::New(TextOf("ui_item_select_equip_caution")), "ui_item_select_bt_equip",
                                nullptr);
}

void VSEnchantPopupUI::EquipStone()
{
    // Tested again because time passes between the click and the answer in the dialog.
    if (m_StoneInfo == nullptr || m_CardInfo == nullptr)
        return;
    // A stone that sits in a card by now is sent as handle 0 instead of its own handle; a free
    // stone goes out under its own.
    CS_Item_Equip* msg = BuildItemEquip(m_StoneInfo->get_CardInfo() != nullptr ? 0 : m_StoneInfo->get_Handle(),
                                        m_SlotIdx, m_CardInfo->get_Handle());
    if (msg == nullptr)
        return;
    // The receiver is registered before the request leaves, so the reply cannot arrive unheard.
    // OnRecv_SC_Item_Equip removes it again.
    ServerLink::RegMsgReceiver(static_cast<uint16_t>(MSG_COMMAND::SC_ITEM_EQUIP), this);
    ServerLink::ReqSendMsg(msg, false);
}

void VSEnchantPopupUI::OnClickReplaceBtn()
{
    if (m_StoneInfo == nullptr)
        return;
    // The button has two meanings. For a stone already in a card it hands over to the opener's
    // replace callback; for a free stone it offers to put this stone in place of the one in the
    // slot.
    if (m_StoneInfo->get_CardInfo() != nullptr)
    {
        // Opened from a card slot: the caller picks the new stone.
        if (m_OnReplaceFunc == nullptr)
            return;
        // The callback has to run before Close, which clears this field.
        brask::Ref<System::Action>(m_OnReplaceFunc)->Invoke();
        Close(true, false);
        return;
    }
    if (!MayPutIntoSlot() || StonePopups().openYesNo == nullptr)
        return;
    // The fee is for taking out the stone now in the slot, not for the one going in. An empty slot
    // or an absent card gives a fee of 0.
    VornStone* current = m_CardInfo != nullptr ? m_CardInfo->GetVornStone(m_SlotIdx) : nullptr;
    const int32_t fee = current != nullptr && current->get_ItemInfo() != nullptr
                            ? NumValCalculator::CalcVornStoneUnequipPrice(current)
                            : 0;
    brask::Ref<brask::String> feeText = UIUtil::ConvertToNumStrWithComma(fee);
    StonePopups().openYesNo(
        ActionOf(this, "ReplaceStone"), "ui_item_select_change_check",
        brask::String::New(FormatValues(TextOf("ui_item_select_change_caution"), std::string_view(feeText->ToUTF8()))),
        "ui_item_select_bt_change", "ui_ch_button_cancel");
}

void VSEnchantPopupUI::ReplaceStone()
{
    if (m_StoneInfo == nullptr || m_CardInfo == nullptr)
        return;
    // The new stone goes out under its own handle with the slot and card it is meant for; the
    // stone it displaces is not named in the request.
    CS_Item_Equip* msg = BuildItemEquip(m_StoneInfo->get_Handle(), m_SlotIdx, m_CardInfo->get_Handle());
    if (msg == nullptr)
        return;
    ServerLink::RegMsgReceiver(static_cast<uint16_t>(MSG_COMMAND::SC_ITEM_EQUIP), this);
    ServerLink::ReqSendMsg(msg, false);
}

// Ends both the equip and the change request. Result 0 closes the popup and runs the success
// callback; with other results it stays open, and a lack of gold brings up its own notice if the
// hook is set.
void VSEnchantPopupUI::OnRecv_SC_Item_Equip(SC_Item_Equip* msg)
{
    // Removed before anything else, so the receiver is gone for an empty message as well and
    // before Close can deactivate the popup.
    ServerLink::DeregMsgReceiver(static_cast<uint16_t>(MSG_COMMAND::SC_ITEM_EQUIP), this);
    if (msg == nullptr)
        return;
    if (msg->result == 0)
        Close(true, false);
    else if (msg->result == kEquipNoGold && StonePopups().openShortageGoldNotice != nullptr)
        StonePopups().openShortageGoldNotice("ui_item_none_gold", "ui_item_none_gold_enc_caution");
}

// ---- Favourite --------------------------------------------------------------------------------
void VSEnchantPopupUI::OnClickFavoriteBtn()
{
    if (m_StoneInfo == nullptr)
        return;
    // As with equipping, the receiver comes before the request. The icon is not changed here; it
    // waits for the reply.
    ServerLink::RegMsgReceiver(static_cast<uint16_t>(MSG_COMMAND::SC_ITEM_LOCK), this);
    ServerLink::ReqSendMsg(BuildItemLock(*m_StoneInfo.Get()), false);
}

void VSEnchantPopupUI::OnRecv_SC_ItemLock(SC_ItemLock* msg)
{
    ServerLink::DeregMsgReceiver(static_cast<uint16_t>(MSG_COMMAND::SC_ITEM_LOCK), this);
    // The applier's three refresh calls are this popup's, the stone's row's and the stone screen's below.
    ReplyOutcomes out;
    // When the applier reports false, the icons stay as they are. The outcome record is needed for
    // the call but not read afterwards.
    if (msg == nullptr || !ApplyItemLock(*msg, m_StoneInfo.Get(), out))
        return;
    RefreshFavoriteBtnSpr();
    // Either link may be missing: a stone need not have list data, and list data need not have a
    // view bound to it at the moment. Just the icon of that one row is refreshed, not the whole
    // list.
    if (VornStoneListUIContentData* marks = m_StoneInfo->get_VSListRenderData())
        if (VornStoneListEntryView* entry = marks->get_TargetContent())
            entry->RefreshFavoriteIcon();
    if (StonePopups().refreshStoneScreenFavorite != nullptr)
        StonePopups().refreshStoneScreenFavorite();
}

// Publishes the fields and methods to the runtime by name. Handlers bound by text, such as
// OnBoxShown, EquipStone or OnRevealEnd, are looked up under the names given here, so a rename
// must be made both here and where the name is passed.
void VSEnchantPopupUI::Register(brask::ClassBuilder<VSEnchantPopupUI>& c)
{
    using Self = VSEnchantPopupUI;
    c.Name("", "VSEnchantPopupUI")
        .Constructor(&Self::Ctor)
        .Field("m_BoxObj", &Self::m_BoxObj)
        .Field("m_Enchant", &Self::m_Enchant)
        .Field("m_FailCnt", &Self::m_FailCnt)
        .Field("m_OptRefreshBtn", &Self::m_OptRefreshBtn)
        .Field("m_EnchantBtn", &Self::m_EnchantBtn)
        .Field("m_DefEnchantPopupBtn", &Self::m_DefEnchantPopupBtn)
        .Field("m_EnchantBtnLabel", &Self::m_EnchantBtnLabel)
        .Field("m_FailCntLabel", &Self::m_FailCntLabel)
        .Field("m_DefEnchantPopupBtnLabel", &Self::m_DefEnchantPopupBtnLabel)
        .Field("m_EnchantDesc", &Self::m_EnchantDesc)
        .Field("m_EnchantGold", &Self::m_EnchantGold)
        .Field("m_Equip", &Self::m_Equip)
        .Field("m_EquipBtn", &Self::m_EquipBtn)
        .Field("m_UnEquipBtn", &Self::m_UnEquipBtn)
        .Field("m_StoneContent", &Self::m_StoneContent)
        .Field("m_FavoriteBtnSpr", &Self::m_FavoriteBtnSpr)
        .Field("m_BoxPosAtRight", &Self::m_BoxPosAtRight)
        .Field("m_BoxPosAtLeft", &Self::m_BoxPosAtLeft)
        .Field("m_DefPopupObj", &Self::m_DefPopupObj)
        .Field("m_DefPopupBg", &Self::m_DefPopupBg)
        .Field("m_DefPopupInfoPopupObj", &Self::m_DefPopupInfoPopupObj)
        .Field("m_DefPopupAtRight", &Self::m_DefPopupAtRight)
        .Field("m_DefPopupAtLeft", &Self::m_DefPopupAtLeft)
        .Field("m_EvolEffect", &Self::m_EvolEffect)
        .Field("m_ShowEffect", &Self::m_ShowEffect)
        .Field("m_UniqueGetInfoPopupObj", &Self::m_UniqueGetInfoPopupObj)
        .Field("m_NewUnique", &Self::m_NewUnique)
        .Field("m_DefEnchantBtn", &Self::m_DefEnchantBtn)
        .Field("m_DefEnchantBtnLabel", &Self::m_DefEnchantBtnLabel)
        .Field("m_DefPopupCurs", &Self::m_DefPopupCurs)
        .Field("m_DefPopupFull", &Self::m_DefPopupFull)
        .Field("m_DefPopupCurParent", &Self::m_DefPopupCurParent)
        .Field("m_OwnDefMats", &Self::m_OwnDefMats)
        .Field("m_OwnDefMatCnts", &Self::m_OwnDefMatCnts)
        .Field("m_OptRefreshPopupObj", &Self::m_OptRefreshPopupObj)
        .Field("m_OptRefreshFirstObj", &Self::m_OptRefreshFirstObj)
        .Field("m_OptRefreshRefreshingObj", &Self::m_OptRefreshRefreshingObj)
        .Field("m_RefreshTop", &Self::m_RefreshTop)
        .Field("m_OptRefreshDescLabel", &Self::m_OptRefreshDescLabel)
        .Field("m_OptRefreshPriceLabel", &Self::m_OptRefreshPriceLabel)
        .Field("m_OptSelectPopupObj", &Self::m_OptSelectPopupObj)
        .Field("m_OptSelectPopupNewObj", &Self::m_OptSelectPopupNewObj)
        .Field("m_OptSelectPopupOldObj", &Self::m_OptSelectPopupOldObj)
        .Field("m_OptSelectPopupTopObj", &Self::m_OptSelectPopupTopObj)
        .Field("m_OptSelectConfirmObj", &Self::m_OptSelectConfirmObj)
        .Field("m_SelectBef", &Self::m_SelectBef)
        .Field("m_SelectAft", &Self::m_SelectAft)
        .Field("m_OptSelectOldRefundLabel", &Self::m_OptSelectOldRefundLabel)
        .Field("m_OptSelectOldRefundNotice", &Self::m_OptSelectOldRefundNotice)
        .Field("m_OptSelectRefundObject", &Self::m_OptSelectRefundObject)
        .Field("m_OptSelectOldRefundResultLabel", &Self::m_OptSelectOldRefundResultLabel)
        .Field("m_IsInit", &Self::m_IsInit, BRASK_FIELD_PRIVATE)
        .Field("m_StoneInfo", &Self::m_StoneInfo, BRASK_FIELD_PRIVATE)
        .Field("m_CardInfo", &Self::m_CardInfo, BRASK_FIELD_PRIVATE)
        .Field("m_SlotIdx", &Self::m_SlotIdx, BRASK_FIELD_PRIVATE)
        .Field("m_CanEnchant", &Self::m_CanEnchant, BRASK_FIELD_PRIVATE)
        .Field("m_EnchantLabelOrgPos", &Self::m_EnchantLabelOrgPos, BRASK_FIELD_PRIVATE)
        .Field("m_EnchantLabelFailPos", &Self::m_EnchantLabelFailPos, BRASK_FIELD_PRIVATE)
        .Field("m_OnSuccessCloseFunc", &Self::m_OnSuccessCloseFunc, BRASK_FIELD_PRIVATE)
        .Field("m_OnCloseFunc", &Self::m_OnCloseFunc, BRASK_FIELD_PRIVATE)
        .Field("m_OnReplaceFunc", &Self::m_OnReplaceFunc, BRASK_FIELD_PRIVATE)
        .Field("m_OnRefesh", &Self::m_OnRefesh, BRASK_FIELD_PRIVATE)
        .Field("m_DefMatIds", &Self::m_DefMatIds, BRASK_FIELD_PRIVATE)
        .Field("m_DefMatCards", &Self::m_DefMatCards, BRASK_FIELD_PRIVATE)
        .Field("m_DefEnchantItems", &Self::m_DefEnchantItems, BRASK_FIELD_PRIVATE)
        .Field("m_selectOpt", &Self::m_selectOpt, BRASK_FIELD_PRIVATE)
        .Field("IsOpened", &Self::IsOpened)
        .Field("m_PendingOptionIdx", &Self::m_PendingOptionIdx, BRASK_FIELD_PRIVATE)
        .Field("m_RefundRefresh", &Self::m_RefundRefresh, BRASK_FIELD_PRIVATE)
        .Method("Awake", &Self::Awake)
        .Method("OnDestroy", &Self::OnDestroy)
        .Method("OnEnable", &Self::OnEnable)
        .Method("OnDisable", &Self::OnDisable)
        .Method("Close", &Self::Close)
        .Method("OnClickCloseBtn", &Self::OnClickCloseBtn)
        .Method("AppBackButtonClick", &Self::AppBackButtonClick)
        .Method("RefreshTop", &Self::RefreshTop)
        .Method("OnClickEnchantBtn", &Self::OnClickEnchantBtn)
        .Method("OnClickEquipBtn", &Self::OnClickEquipBtn)
        .Method("OnClickReplaceBtn", &Self::OnClickReplaceBtn)
        .Method("OnClickFavoriteBtn", &Self::OnClickFavoriteBtn)
        .Method("OnClickUniqueInfoPopup", &Self::OnClickUniqueInfoPopup)
        .Method("EquipStone", &Self::EquipStone)
        .Method("ReplaceStone", &Self::ReplaceStone)
        .Method("OnRecv_SC_Item_Equip", &Self::OnRecv_SC_Item_Equip)
        .Method("OnRecv_SC_ItemLock", &Self::OnRecv_SC_ItemLock)
        .Method("OnBoxShown", &Self::OnBoxShown)
        .Method("OnBoxHidden", &Self::OnBoxHidden)
        .Method("OnEnchantRefresh", &Self::OnEnchantRefresh)
        .Method("OnEnchantEffectEnd", &Self::OnEnchantEffectEnd)
        .Method("OnRevealEnd", &Self::OnRevealEnd)
        .Method("OnClickOptRefreshBtn", &Self::OnClickOptRefreshBtn)
        .Method("OnClickOptRefreshFirst", &Self::OnClickOptRefreshFirst)
        .Method("OnClickOptRefreshing", &Self::OnClickOptRefreshing)
        .Method("OnClickOptRefreshClose", &Self::OnClickOptRefreshClose)
        .Method("ShowOptSelect", &Self::ShowOptSelect)
        .Method("OnClickOptSelectOld", &Self::OnClickOptSelectOld)
        .Method("OnClickOptSelectNew", &Self::OnClickOptSelectNew)
        .Method("OnClickOptSelectConfirmCancel", &Self::OnClickOptSelectConfirmCancel)
        .Method("OnClickOptSelectConfirm", &Self::OnClickOptSelectConfirm)
        .Method("CloseRefreshPop", &Self::CloseRefreshPop)
        .Method("OnRefundShown", &Self::OnRefundShown)
        .Method("OnClickDefEnchantPopupBtn", &Self::OnClickDefEnchantPopupBtn)
        .Method("CloseDefPopup", &Self::CloseDefPopup)
        .Method("OnClickDefCancelBtn", &Self::OnClickDefCancelBtn)
        .Method("OnClickDefInfoBtn", &Self::OnClickDefInfoBtn)
        .Method("OnClickInfoCancleBtn", &Self::OnClickInfoCancleBtn)
        .Method("OnClickDefEnchantBtn", &Self::OnClickDefEnchantBtn)
        .Method("SetFulDefinteItem", &Self::SetFulDefinteItem)
        .Method("SetOwnMats", &Self::SetOwnMats)
        .Method("SetDefEnchantCurItem", &Self::SetDefEnchantCurItem)
        .Method("OnDefPopupShown", &Self::OnDefPopupShown)
        .Method("OnDefPopupHidden", &Self::OnDefPopupHidden);
}
} // namespace game

namespace game
{
// The classes of this file, for the library's registration list.
void RegisterVSEnchantPopupUIClasses()
{
    // The returned classes are not used; the calls are made so that both classes become known to
    // the runtime.
    brask::ClassOf<VornStoneAction>();
    brask::ClassOf<VSEnchantPopupUI>();
}
} // namespace game
