#pragma once
// MsgBoxSelectItem: the box that lets the player pick one good of a list of Select records (a
// character card or a Vorn stone item). It pages the list over its fixed cells, filters it by
// element, shows a good's details on a long press and hands the touched record to the caller's
// action. The VIP store opens it for its selection categories, the recall box in card mode (each
// record one of the player's own cards), the skin store to pick a character; each holds its own
// instance, which closing only hides.
#include <cstdint>

#include "game/tables/CharactersRows.gen.h" // eChElement
#include "scripting-api/behaviours/Behaviours.h"
#include "stand-ins/brask/Brask.h"
#include "stand-ins/brask/ClassLibrary.h"

namespace KestoEngine
{
class GameObject;
}
namespace zunda
{
class UIButton;
class UICheckbox;
class UILabel;
} // namespace zunda

namespace game
{
class Select;
class StoneCollectionPopupBehaviour;
class Vipstore;
class VipStoreSelectItem;

// System.Action<Vipstore, Select>: what a touched cell hands its record to.
class SelectItemAction : public System::MulticastDelegate
{
    BRASK_CLASS(SelectItemAction, System::MulticastDelegate)
public:
    void Invoke(Vipstore* storeInfo, Select* selectItem);
    // A delegate calling the named two-argument method of `target`.
    static SelectItemAction* Create(brask::Object* target, const char* methodName);
};

class MsgBoxSelectItem : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(MsgBoxSelectItem, KestoEngine::ZedaDurerurod)
public:
    using SelectList = System::Collections::Generic::List<brask::Ref<Select>>;
    using CellList = System::Collections::Generic::List<brask::Ref<VipStoreSelectItem>>;

    brask::Ref<zunda::UILabel> m_TitleNameLabel;
    // The cells of one page: their number is the page size.
    brask::Ref<CellList> m_Items;
    brask::Ref<zunda::UIButton> m_LeftArrowBtn;
    brask::Ref<zunda::UIButton> m_RightArrowBtn;
    // The filter for all elements, checked on opening; may be absent, as may the stone popup.
    brask::Ref<zunda::UICheckbox> m_StartCheckbox;
    brask::Ref<StoneCollectionPopupBehaviour> m_StonePopup;
    brask::Ref<SelectItemAction> m_OnClickItemFunc;
    brask::Ref<Vipstore> m_StoreInfo;
    // The whole list (the caller's object) and the filtered one (the same object while no filter).
    brask::Ref<SelectList> m_AllDataList;
    brask::Ref<SelectList> m_CurDataList;
    int32_t m_CurPage;
    bool m_IsUseCardHandle;

    // Opens for a VIP category (its name is the title) or, with no row, for any list.
    void Open(Vipstore* storeInfo, SelectList* dataList, SelectItemAction* onClickItemFunc,
              bool isUseCardHandle = false);
    // Opens with a title already looked up and no store row.
    void OpenWithTitle(brask::String* titleTxt, SelectList* dataList, SelectItemAction* onClickItemFunc,
                       bool isUseCardHandle = false);
    bool IsOpen();

    void OnClickItem(KestoEngine::GameObject* obj);
    void OnLongPressItem(KestoEngine::GameObject* obj);
    // The element filters: each acts only when it becomes checked.
    void OnActivateAllFilterBtn(bool isChecked);
    void OnActivateFireFilterBtn(bool isChecked);
    void OnActivateWindFilterBtn(bool isChecked);
    void OnActivateElectricFilterBtn(bool isChecked);
    void OnActivateLightFilterBtn(bool isChecked);
    void OnActivateDarknessFilterBtn(bool isChecked);
    void OnClickLeftArrowBtn();
    void OnClickRightArrowBtn();
    void OnClickCloseBtn();
    void OnEnable();
    void OnDisable();
    void AppBackButtonClick();

    void FilterElement(eChElement element);
    // Shows page `page` clamped to the pages there are; an unforced call for the current page
    // does nothing.
    void SetPage(int32_t page, bool bForced = false);

private:
    void FilterWhenChecked(bool isChecked, eChElement element);
};
} // namespace game
