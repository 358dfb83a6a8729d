/*
 * Reads the card detail's stone page, the stone list popup and the message boxes out of the
 * running game's objects as plain strings and numbers, and taps their buttons for the acceptance
 * children. Every lookup starts again from the message box manager and no pointer is kept between
 * calls, so a popup closed or replaced in between is noticed. Readers answer "hidden", "none", 0
 * or an empty list when their object is missing. A tap does not wait for its effect: the callers
 * run passes before they read the result.
 */
#include "tests/Acceptance/CardStonesEngineSide.h"

#include "game/cards/CardInfoPopup.h"
#include "game/player/InvenCard.h"
#include "game/player/VornStone.h"
#include "game/stones/VSEnchantPopupUI.h"
#include "game/stones/VornStoneBehaviour.h"
#include "game/stones/VornStonePopup.h"
#include "game/stones/VornStoneSlotBehaviour.h"
#include "game/ui-widgets/boxes/MsgBoxManager.h"
#include "game/ui-widgets/boxes/MsgBoxYNBehaviour.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "stand-ins/uikit/DeviceProfile.h"
#include "tests/Acceptance/BattleSceneLoad.h" // TapOn
#include "zunda/UICheckbox.h"
#include "zunda/UILabel.h"

namespace cardstonesaccept
{
namespace
{
game::CardInfoPopup* Popup()
{
    game::MsgBoxManager* boxes = game::MsgBoxManager::get_Instance();
    return brask::IsAlive(boxes) ? brask::Cast<game::CardInfoPopup>(boxes->CardInfoPopup.Get()) : nullptr;
}

// Null without a card detail or past the last slot; Slots() relies on that null to end its loop. A
// negative index is not caught, so pass 0 or more.
game::VornStoneSlotBehaviour* Slot(int i)
{
    game::CardInfoPopup* popup = Popup();
    if (popup == nullptr || popup->m_VornStoneSlotList == nullptr || i >= popup->m_VornStoneSlotList->get_Count())
        return nullptr;
    return popup->m_VornStoneSlotList->get_Item(i);
}

// A dead label and a null text both read as "", so joined lines keep their separators.
std::string TextOf(zunda::UILabel* label)
{
    brask::String* text = brask::IsAlive(label) ? label->get_text() : nullptr;
    return text != nullptr ? text->ToUTF8() : "";
}

// The scale comes from a default DeviceProfile, so the tap point fits a player running with that
// profile's screen.
bool Tap(KestoEngine::Transform* at)
{
    return battleaccept::TapOn(at, uikit::DeviceProfile{}.screen.scale);
}

// Activity is read through the whole hierarchy: a box under an inactive parent also counts as
// "hidden".
std::string Box(game::MsgBoxYNBehaviour* box)
{
    if (!brask::IsAlive(box) || !box->get_gameObject()->get_activeInHierarchy())
        return "hidden";
    return TextOf(box->m_TitleLabel.Get()) + " | " + TextOf(box->m_DescLabel.Get());
}

game::MsgBoxManager* Boxes()
{
    game::MsgBoxManager* boxes = game::MsgBoxManager::get_Instance();
    return brask::IsAlive(boxes) ? boxes : nullptr;
}
} // namespace

// The page is read straight after the tap, in the same call, so true means that the tab switched
// without a further pass.
bool TapStoneTab()
{
    game::CardInfoPopup* popup = Popup();
    return popup != nullptr && Tap(popup->m_VornStoneRadioBtn->get_transform()) && StonePageShown();
}

bool StonePageShown()
{
    game::CardInfoPopup* popup = Popup();
    return popup != nullptr && popup->m_VornStoneContentObj->get_activeInHierarchy();
}

// One line per slot: element number, locked or not, button caption, stone handle. Element 3,
// unlocked, with its Remove button up and stone 5001 in it gives "3 no Remove 5001"; an empty slot
// ends in "none".
std::vector<std::string> Slots()
{
    std::vector<std::string> lines;
    for (int i = 0; game::VornStoneSlotBehaviour* slot = Slot(i); ++i)
    {
        std::string button = "hidden";
        if (slot->GetEquipBtnState())
            button = TextOf(slot->m_EquipBtnObj->get_transform()
                                ->Find(brask::String::New("EquipBtnLabel"))
                                ->get_gameObject()
                                ->GetComponent<zunda::UILabel>());
        game::VornStone* stone = slot->get_StoneInfo();
        lines.push_back(std::to_string(static_cast<int>(slot->get_Element())) + " " +
                        (slot->LockShown() ? "yes" : "no") + " " + button + " " +
                        (stone != nullptr ? std::to_string(stone->get_Handle()) : "none"));
    }
    return lines;
}

bool TapSlot(int i)
{
    game::VornStoneSlotBehaviour* slot = Slot(i);
    return slot != nullptr && Tap(slot->get_transform());
}

bool EnchantPopupShown()
{
    game::CardInfoPopup* popup = Popup();
    return popup != nullptr && brask::IsAlive(popup->m_VornEnchantPopup.Get()) && popup->m_VornEnchantPopup->IsShown();
}

std::string YesNoBox()
{
    game::MsgBoxManager* boxes = Boxes();
    return boxes != nullptr ? Box(boxes->MsgBoxYN.Get()) : "hidden";
}

std::string NoticeBox()
{
    game::MsgBoxManager* boxes = Boxes();
    return boxes != nullptr ? Box(boxes->MsgBoxNotice.Get()) : "hidden";
}

// The tap goes to the parent of the yes caption's transform, not to the caption.
bool TapYes()
{
    game::MsgBoxManager* boxes = Boxes();
    if (boxes == nullptr || !brask::IsAlive(boxes->MsgBoxYN->m_YBtnLabel.Get()))
        return false;
    return Tap(brask::Ref<KestoEngine::Transform>(boxes->MsgBoxYN->m_YBtnLabel->get_transform())->get_parent());
}

// Asks the card's own data, not the slot's display as Slots() does, so a test can check that both
// agree. 0 stands for no popup, no card or no stone.
long long CardStone(int i)
{
    game::CardInfoPopup* popup = Popup();
    game::InvenCard* card = popup != nullptr ? popup->get_CardInfo() : nullptr;
    game::VornStone* stone = card != nullptr ? card->GetVornStone(i) : nullptr;
    return stone != nullptr ? stone->get_Handle() : 0;
}

namespace
{
game::VornStonePopup* StonePopupOf()
{
    game::CardInfoPopup* popup = Popup();
    return popup != nullptr ? brask::Cast<game::VornStonePopup>(popup->m_VornStonePopup.Get()) : nullptr;
}

bool ShownInHierarchy(KestoEngine::GameObject* obj)
{
    return brask::IsAlive(obj) && obj->get_activeInHierarchy();
}
} // namespace

bool TapSlotListBtn(int i)
{
    game::VornStoneSlotBehaviour* slot = Slot(i);
    if (slot == nullptr)
        return false;
    // A slot can have the button but not show it; the hierarchy check then gives false without
    // tapping.
    brask::Ref<KestoEngine::Transform> button = slot->get_transform()->Find(brask::String::New("ListBtn"));
    return button != nullptr && ShownInHierarchy(button->get_gameObject()) && Tap(button.Get());
}

bool StonePopupListShown()
{
    game::VornStonePopup* popup = StonePopupOf();
    return popup != nullptr && ShownInHierarchy(popup->m_VornStoneListObj.Get());
}

// Slot name, count, page label and the page's handles, "-" for an entry without a stone: three
// stones on eight entries end in "9103 9101 9102 - - - - -". "hidden" holds no handle either, so a
// wait for a handle to vanish also ends when the popup closes.
std::string StonePopup()
{
    game::VornStonePopup* popup = StonePopupOf();
    if (popup == nullptr || !ShownInHierarchy(popup->get_gameObject()))
        return "hidden";
    std::string entries;
    for (int i = 0; i < popup->m_StoneContentList->get_Count(); ++i)
    {
        game::VornStone* stone = popup->m_StoneContentList->get_Item(i)->get_StoneInfo();
        entries += (i == 0 ? "" : " ") + (stone != nullptr ? std::to_string(stone->get_Handle()) : std::string("-"));
    }
    return TextOf(popup->m_SlotNameLabel.Get()) + " | " + TextOf(popup->m_StoneCntLabel.Get()) + " | " +
           TextOf(popup->m_PageLabel.Get()) + " | " + entries;
}

// The index counts entries of the list from 0, as StonePopup() prints them; an entry without a
// stone is tapped too.
bool TapStonePopupEntry(int i)
{
    game::VornStonePopup* popup = StonePopupOf();
    return popup != nullptr && i < popup->m_StoneContentList->get_Count() &&
           Tap(popup->m_StoneContentList->get_Item(i)->get_transform());
}

std::string StonePopupPanel()
{
    game::VornStonePopup* popup = StonePopupOf();
    if (popup == nullptr || !ShownInHierarchy(popup->m_AdditionPopupObj.Get()))
        return "hidden";
    return TextOf(popup->m_AdditionPopupTitleLabel.Get()) + " | " + TextOf(popup->m_SellPriceLabel.Get());
}

bool TapStonePopupSell()
{
    game::VornStonePopup* popup = StonePopupOf();
    if (popup == nullptr)
        return false;
    // The button is looked up by name directly under the action panel. Whether the panel is shown
    // is not checked here, so tap an entry first and let passes run.
    brask::Ref<KestoEngine::Transform> sell = brask::Ref<KestoEngine::GameObject>(popup->m_AdditionPopupObj.Get())
                                                  ->get_transform()
                                                  ->Find(brask::String::New("SellBtn"));
    return sell != nullptr && Tap(sell.Get());
}
} // namespace cardstonesaccept
