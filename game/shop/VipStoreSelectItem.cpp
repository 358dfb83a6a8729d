/*
 * Draws one selectable good in a cell that can be filled again and again. SetData hides the
 * picture and the stone, empties the name, and then shows either an item as a stone or, through
 * ShowCharacter, a character. For a card the player owns, ShowCharacter also sets the two marks
 * and derives the used state from them, and set_IsUsed turns that state into the alpha of the
 * thumbnail and stars.
 */
#include "game/shop/VipStoreSelectItem.h"

#include "game/cards/RarityStarsBehaviour.h"
#include "game/cards/RarityStarsHelper.h"
#include "game/dbmanager/DBManager.h"
#include "game/player/InvenCard.h"
#include "game/player/Inventory.h"
#include "game/player/PlayerState.h"
#include "game/player/TeamFormation.h"
#include "game/player/VornStone.h"
#include "game/resources/ResourceManager.h"
#include "game/stones/VornStoneBehaviour.h"
#include "game/tables/ItemsRows.gen.h"
#include "game/tables/ShopRows.gen.h" // Select
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/physics/Collider.h"
#include "zunda/UILabel.h"
#include "zunda/UISprite.h"

namespace game
{
namespace
{
void Show(KestoEngine::Component* component, bool shown)
{
    // The switch is made on the component's whole game object, so whatever hangs below it goes
    // with it.
    if (brask::IsAlive(component))
        brask::Ref<KestoEngine::GameObject>(component->get_gameObject())->SetActive(shown);
}

bool Shown(KestoEngine::GameObject* obj)
{
    // The marks double as state: ShowCharacter writes them and reads them back through here. A
    // mark object that is missing reads as not shown and so cannot dim the cell.
    return brask::IsAlive(obj) && obj->get_activeSelf();
}
} // namespace

void VipStoreSelectItem::SetData(Select* data)
{
    Data = data;
    // Both pictures go off first because the cell may still show the previous good, perhaps of the
    // other kind.
    Show(m_CharImg.Get(), false);
    Show(m_Stone.Get(), false);
    if (brask::IsAlive(m_NameLabel.Get()))
        m_NameLabel->set_text(brask::String::Empty());
    // A cell of the page without a good shows nothing and takes no touch.
    if (brask::Ref<KestoEngine::Collider> touch =
            brask::Ref<KestoEngine::GameObject>(get_gameObject())->GetComponent<KestoEngine::Collider>();
        touch != nullptr)
        touch->set_enabled(data != nullptr);
    if (data == nullptr)
        return;
    DBManager* db = DBManager::get_Instance();
    if (data->get_Sl_category_type() == eSlCategoryType::item)
    {
        Item* row = db->GetItem(data->get_Sl_goods_id());
        // Without a table row the picture stays hidden and the name empty, though the cell still
        // takes touches because it has a record.
        if (row == nullptr)
            return;
        Show(m_Stone.Get(), true);
        // The stone is a new object made from the item's id just to be drawn.
        if (brask::IsAlive(m_Stone.Get()))
            m_Stone->set_StoneInfo(VornStone::New(0, row->get_It_ID(), 1, false));
        if (brask::IsAlive(m_NameLabel.Get()))
            m_NameLabel->set_text(db->GetText(row->get_It_na_id_Symbol()));
    }
    else if (data->get_Sl_category_type() == eSlCategoryType::character)
        ShowCharacter(data);
}

void VipStoreSelectItem::ShowCharacter(Select* data)
{
    DBManager* db = DBManager::get_Instance();
    Character* row = db->GetCharacter(data->get_Sl_goods_id());
    if (row == nullptr)
        return;
    Show(m_CharImg.Get(), true);
    // Stays null when the handle finds no card, which ends the method before the thumbnail and
    // name are set.
    InvenCard* shown = nullptr;
    if (data->get_Handle() != 0)
    {
        // The player's own card: a card in a formation shows only that mark.
        if (brask::IsAlive(m_DeployLabelObj.Get()))
            m_DeployLabelObj->SetActive(false);
        if (brask::IsAlive(m_HasStoneLabelObj.Get()))
            m_HasStoneLabelObj->SetActive(false);
        InvenCard* card = Inventory::get_Instance().GetCard(data->get_Handle());
        if (card != nullptr)
        {
            // The formation mark must be settled before the stone mark, whose test reads it. A
            // card that is in a formation and carries stones gets the first mark only.
            if (brask::IsAlive(m_DeployLabelObj.Get()))
                m_DeployLabelObj->SetActive(PlayerState::Instance().teams.HasCardAtAnyFormation(card));
            if (brask::IsAlive(m_HasStoneLabelObj.Get()) && !Shown(m_DeployLabelObj.Get()))
                m_HasStoneLabelObj->SetActive(card->get_HasVornStone());
            // A new InvenCard is made from the player's card so that the owner set further down
            // lands on this object and not on the one in the inventory.
            shown = InvenCard::New(card, true);
        }
        // Either mark makes the cell used; with both off, a cell that was dimmed before is lit
        // again.
        set_IsUsed(Shown(m_DeployLabelObj.Get()) || Shown(m_HasStoneLabelObj.Get()));
    }
    else
        shown = InvenCard::New(0, row->get_Ch_ID(), 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, 0, 0, 0, false);
    // A handle that no longer finds a card leaves the cell as cleared.
    if (shown == nullptr)
        return;
    shown->set_CardOwner(eINVENCARD_OWN::NONE);
    if (brask::IsAlive(m_CharImg.Get()))
        ResourceManager::get_Instance()->SetCharThumbnailImgSpr(m_CharImg.Get(), shown, true, nullptr);
    if (brask::IsAlive(m_NameLabel.Get()))
        m_NameLabel->set_text(db->GetText(row->get_Ch_Name_ID_Symbol()));
}

void VipStoreSelectItem::set_IsUsed(bool value)
{
    // An unchanged state leaves the alpha alone, so a value given directly to set_ImgAlpha lasts
    // until the state next changes.
    if (value == m_IsUsed)
        return;
    m_IsUsed = value;
    set_ImgAlpha(value ? kUsedAlpha : 1.0f);
}

float VipStoreSelectItem::get_ImgAlpha()
{
    // Only the thumbnail is asked, as set_ImgAlpha gives the stars the same value; without a
    // thumbnail the answer is full alpha.
    return brask::IsAlive(m_CharImg.Get()) ? m_CharImg->get_alpha() : 1.0f;
}

void VipStoreSelectItem::set_ImgAlpha(float value)
{
    if (brask::IsAlive(m_CharImg.Get()))
        m_CharImg->set_alpha(value);
    // The stars are reached through a helper on the cell's own object, looked up at each call. A
    // cell without the helper, or whose helper has no stars yet, changes only its thumbnail.
    RarityStarsHelper* helper =
        brask::Ref<KestoEngine::GameObject>(get_gameObject())->GetComponent<RarityStarsHelper>();
    if (helper != nullptr && helper->get_Stars() != nullptr)
        helper->get_Stars()->set_Alpha(value);
}

void VipStoreSelectItem::Register(brask::ClassBuilder<VipStoreSelectItem>& c)
{
    using Self = VipStoreSelectItem;
    // m_IsUsed and Data are registered as private although the C++ class declares them public.
    c.Name("", "VipStoreSelectItem")
        .Field("m_CharImg", &Self::m_CharImg)
        .Field("m_Stone", &Self::m_Stone)
        .Field("m_NameLabel", &Self::m_NameLabel)
        .Field("m_DeployLabelObj", &Self::m_DeployLabelObj)
        .Field("m_HasStoneLabelObj", &Self::m_HasStoneLabelObj)
        .Field("m_IsUsed", &Self::m_IsUsed, BRASK_FIELD_PRIVATE)
        .Field("Data", &Self::Data, BRASK_FIELD_PRIVATE)
        .Method("SetData", &Self::SetData)
        .Method("get_IsUsed", &Self::get_IsUsed)
        .Method("set_IsUsed", &Self::set_IsUsed)
        .Method("get_ImgAlpha", &Self::get_ImgAlpha)
        .Method("set_ImgAlpha", &Self::set_ImgAlpha);
}
} // namespace game

namespace game
{
// The classes of this file, for the library's registration list.
void RegisterVipStoreSelectItemClasses()
{
    brask::ClassOf<VipStoreSelectItem>();
}
} // namespace game
