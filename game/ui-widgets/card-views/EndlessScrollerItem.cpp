/*
 * Links a row object to the data it shows and decides when the row may be used for other data. The
 * manager binds the row through set_ScrollerItemData and mParentTrans; after that UpdateTableItem
 * compares the row's place with the band on each Update and raises mDestroyable, which the next
 * binding lowers again.
 */
#include "game/ui-widgets/card-views/EndlessScrollerItem.h"

#include "game/ui-widgets/card-views/EndlessScroller.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"

namespace game
{
void EndlessScrollerItem::set_ScrollerItemData(brask::Object* value)
{
    // Stored before the drawing, so an override of UpdateItemInfo can already read the new data
    // through get_ScrollerItemData.
    mScrollerItemData = value;
    UpdateItemInfo(value);
}

void EndlessScrollerItem::InitPosition()
{
    mTrans = get_transform();
    mPosition = mTrans->get_position();
    mLocalPosition = mTrans->get_localPosition();
}

void EndlessScrollerItem::UpdateTableItem()
{
    // A row that was not bound yet has no parent transform and stays unmarked.
    if (!brask::IsAlive(mParentTrans.Get()) || !brask::IsAlive(mTrans.Get()))
        return;
    const float y = mParentTrans->get_localPosition().y + mTrans->get_localPosition().y;
    EndlessScroller* scroller = mParentTrans->GetComponent<EndlessScroller>();
    const float c = brask::IsAlive(scroller) ? scroller->cellHeight : 0.0f;
    // With cellHeight 100 and the content at y 550, a row at -300 stands at 250, above 200, and is
    // freed. With the content at 0, a row at -700 is freed and one at -600 is not. Coming back
    // into the band does not lower the flag.
    if (y > kFreeAbove * c || y < kFreeBelow * c)
        mDestroyable = true;
}

void EndlessScrollerItem::Register(brask::ClassBuilder<EndlessScrollerItem>& c)
{
    using Self = EndlessScrollerItem;
    c.Name("", "EndlessScrollerItem")
        .Field("mParentTrans", &Self::mParentTrans)
        .Field("mDestroyable", &Self::mDestroyable)
        .Field("mScrollerItemData", &Self::mScrollerItemData, BRASK_FIELD_PRIVATE)
        .Field("mTrans", &Self::mTrans, BRASK_FIELD_PRIVATE)
        .Field("mPosition", &Self::mPosition, BRASK_FIELD_PRIVATE)
        .Field("mLocalPosition", &Self::mLocalPosition, BRASK_FIELD_PRIVATE)
        .Method("OnClick", &Self::OnClick)
        .Method("UpdateItemInfo", &Self::UpdateItemInfo)
        .Method("get_ScrollerItemData", &Self::get_ScrollerItemData)
        .Method("set_ScrollerItemData", &Self::set_ScrollerItemData)
        .Method("InitPosition", &Self::InitPosition)
        .Method("UpdateTableItem", &Self::UpdateTableItem)
        .Method("Awake", &Self::Awake)
        .Method("Start", &Self::Start)
        .Method("Update", &Self::Update);
}
} // namespace game

namespace game
{
// The classes of this file, for the library's registration list.
void RegisterEndlessScrollerItemClasses()
{
    brask::ClassOf<EndlessScrollerItem>();
}
} // namespace game
