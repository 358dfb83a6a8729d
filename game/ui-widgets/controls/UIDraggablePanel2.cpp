/*
 * Init measures the view, places the two templates and fills mList with as many items as the view
 * can need. From then on SetDragAmount and MoveRelative move the panel, call UpdateAble on the
 * items and run UpdateCurrentPosition, which takes a window of data indices from FirstIndexInView
 * and gives newly needed ones to items flagged Destroyable, or to new items. BindItem is the
 * shared step that names, places and fills an item. ItemCount, MakeItemCount and the start
 * position are worked out in Init, so it has to run before the other paths.
 */
#include "game/ui-widgets/controls/UIDraggablePanel2.h"

#include <algorithm> // std::clamp, std::max, std::min
#include <limits>

#include "game/core/GameActions.h"
#include "game/ui-widgets/controls/UIScrollListItemBase.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "scripting-api/services/Debug.h"
#include "zunda/SpringPanel.h"
#include "zunda/UIPanel.h"
#include "zunda/ZundaMath.h"
#include "zunda/ZundaTools.h"

BRASK_ENUM_REGISTER(game::UIDraggablePanel2::EArrangement)
{
    c.Name("", "UIDraggablePanel2+EArrangement").EnumOf<int32_t>();
}

namespace game
{
namespace
{
using KestoEngine::GameObject;
using KestoEngine::Mathf;
using KestoEngine::Transform;
using KestoEngine::Vector2;
using KestoEngine::Vector3;
using KestoEngine::Vector4;

// The spring that pulls fresh content inside the clip, as the toolkit's restriction uses.
constexpr float kSpringStrength = 13.0f;
// Cells kept beyond the view along the axis, so items are bound before they scroll in.
constexpr int64_t kSpareCells = 3;

brask::String* ItemName(int32_t index)
{
    return brask::String::New("ScrollItem" + std::to_string(index));
}

// Narrows to 32 bits by clamping instead of wrapping, so an oversized cell count ends at the
// largest int32_t and not at a negative number.
int32_t Saturate(int64_t value)
{
    return static_cast<int32_t>(
        std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}
} // namespace

void UIDraggablePanel2::ChangeIndexDelegate::Invoke(UIScrollListItemBase* item, int32_t index)
{
    // The item is passed as the pointer itself and the index by address; the address is that of
    // the parameter, which lives until DynamicInvoke returns.
    void* args[] = {item, &index};
    DynamicInvoke(args);
}

void UIDraggablePanel2::Ctor()
{
    UIDraggablePanel::Ctor();
    // Both lists are created here because the other methods use them without a null check.
    mList = ItemList::New();
    DataObjectList = ObjectList::New();
}

// Along the scroll axis the count comes from the clip size, rounded up so a partly visible cell
// counts: a width of 450 with cells of 100 gives 5. Across the axis it is simply LineCount.
int32_t UIDraggablePanel2::get_maxCol()
{
    if (Arrangement == EArrangement::Horizontal)
        return Mathf::CeilToInt(mPanel->get_clipRange().z / CellWidth);
    return LineCount;
}

int32_t UIDraggablePanel2::get_maxRow()
{
    if (Arrangement == EArrangement::Horizontal)
        return LineCount;
    return Mathf::CeilToInt(mPanel->get_clipRange().w / CellHeight);
}

UIDraggablePanel2::Bounds UIDraggablePanel2::get_bounds()
{
    // Measured once and then cached; the templates are measured again only after mCalculatedBounds
    // is cleared or when SetTemplate refreshes the cache itself.
    if (!mCalculatedBounds)
    {
        mCalculatedBounds = true;
        mBounds =
            zunda::ZundaMath::CalculateRelativeWidgetBounds2(mTrans.Get(), mFirstTemplate.Get(), mLastTemplate.Get());
    }
    return mBounds;
}

// Changes the data list only. ItemCount, the number of items to make and the template bounds keep
// their values from the last Init, so the content does not grow until Init runs again.
void UIDraggablePanel2::AddDataObject(brask::Object* dataobject)
{
    DataObjectList->Add(dataobject);
}

void UIDraggablePanel2::RemoveDataObject(brask::Object* removeobject)
{
    DataObjectList->Remove(removeobject);
}

void UIDraggablePanel2::ClearDataObjectList()
{
    DataObjectList->Clear();
}

// Needs StartPosX and StartPosY from Init. Vertical lists run downwards, hence the minus: with
// StartPosY 250 and cells 100 high, index 3 lies at y = -50.
UIDraggablePanel2::Vector3 UIDraggablePanel2::PositionOfIndex(int32_t index)
{
    const float i = static_cast<float>(index);
    if (Arrangement == EArrangement::Horizontal)
        return Vector3(StartPosX + i * CellWidth, StartPosY, ItemRevisionPosZ);
    return Vector3(StartPosX, StartPosY - i * CellHeight, ItemRevisionPosZ);
}

bool UIDraggablePanel2::HasTemplate()
{
    if (TemplatePrefab != nullptr)
        return true;
    KestoEngine::Debug::LogError(brask::String::New("UIDraggablePanel2: no template prefab; the list stays empty"),
                                 this);
    return false;
}

void UIDraggablePanel2::SetTemplate(int32_t count)
{
    if (!HasTemplate())
        return;
    GameObject* own = get_gameObject();
    // Templates that already exist are kept and only moved below, so calling this again adds no
    // further copies. They hang under the panel itself even when ParentGrid holds the items, and
    // stay inactive because they only mark out the content.
    for (brask::Ref<Transform>* slot : {&mFirstTemplate, &mLastTemplate})
    {
        if (*slot != nullptr)
            continue;
        GameObject* copy = zunda::ZundaTools::AddChild(own, TemplatePrefab.Get());
        copy->SetActive(false);
        copy->set_name(brask::String::New(slot == &mFirstTemplate ? "first rect" : "last rect"));
        *slot = copy->get_transform();
    }
    const Vector4 clip = mPanel->get_clipRange();
    // Centre of the first cell, set against the left and top edges of the clip. A clip centred on
    // 0 with size 400 by 600 and cells of 100 by 100 gives x0 = -150 and y0 = 250. Init computes
    // StartPosX and StartPosY with the same formula, and the two must agree for the items to lie
    // within the measured content.
    const float x0 = clip.x + (clip.z - CellWidth) * -0.5f;
    const float y0 = clip.y + (clip.w - CellHeight) * 0.5f;
    mFirstTemplate->set_localPosition(Vector3(x0, y0, ItemRevisionPosZ));
    // Lines fill first: the last cell lies on the last line across the axis, in the column (or
    // row) of the last data object along it.
    const int32_t lines = std::max(LineCount, 1);
    // Integer division gives the zero-based step along the axis: 10 objects on 3 lines give 9 / 3
    // = 3, the fourth step. The lower limit of 1 on lines keeps a LineCount of 0 from dividing by
    // zero.
    const float along = static_cast<float>((count - 1) / lines);
    const float across = static_cast<float>(LineCount - 1);
    if (Arrangement == EArrangement::Horizontal)
        mLastTemplate->set_localPosition(Vector3(x0 + CellWidth * along, y0 - CellHeight * across, ItemRevisionPosZ));
    else
        mLastTemplate->set_localPosition(Vector3(x0 + CellWidth * across, y0 - CellHeight * along, ItemRevisionPosZ));

    // The content's new bounds, taken here: a resting list fades its bars to them from this frame.
    Wake();
    // Flag and bounds are set together, so the next get_bounds returns this measurement and not
    // the one from the previous content.
    mCalculatedBounds = true;
    mBounds = zunda::ZundaMath::CalculateRelativeWidgetBounds2(mTrans.Get(), mFirstTemplate.Get(), mLastTemplate.Get());
    const Vector3 bmin = mBounds.min(), bmax = mBounds.max();
    // The offset is what the panel reports as needed to bring the content within the clip; the
    // spring's goal is the current position plus that offset. The finish callback is given by
    // name, so the string must match the name under which Register lists UpdateCurrentPosition.
    const Vector3 offset = mPanel->CalculateConstrainOffset(Vector2(bmin.x, bmin.y), Vector2(bmax.x, bmax.y));
    zunda::SpringPanel::Begin(own, mTrans->get_localPosition() + offset, kSpringStrength,
                              zunda::SpringPanel::OnFinished::Create(this, "UpdateCurrentPosition"));
}

// Callers must handle null, which means that nothing was added to the pool. The new item is not
// yet bound, so a call to BindItem has to follow.
UIScrollListItemBase* UIDraggablePanel2::NewItem()
{
    if (!HasTemplate())
        return nullptr;
    GameObject* parent = ParentGrid != nullptr ? ParentGrid->get_gameObject() : get_gameObject();
    GameObject* go = zunda::ZundaTools::AddChild(parent, TemplatePrefab.Get());
    UIScrollListItemBase* item = go != nullptr ? go->GetComponent<UIScrollListItemBase>() : nullptr;
    if (item == nullptr)
    {
        KestoEngine::Debug::LogError(
            brask::String::New(
                "UIDraggablePanel2: the template prefab carries no UIScrollListItemBase; no item is made"),
            this);
        // The copy is already in the scene at this point, so it is destroyed rather than left
        // behind as a child that the pool does not know.
        if (go != nullptr)
            KestoEngine::Object::Destroy(go);
        return nullptr;
    }
    mList->Add(item);
    return item;
}

// Clearing Destroyable claims the item, so GetDestroyableItem will not hand it out again for the
// next index. Index and data are both stored before UpdateScrollItem, so the single redraw sees a
// matching pair.
void UIDraggablePanel2::BindItem(UIScrollListItemBase* item, brask::Object* dataobject, int32_t index)
{
    GameObject* go = item->get_gameObject();
    go->set_name(ItemName(index));
    go->get_transform()->set_localPosition(PositionOfIndex(index));
    item->set_Destroyable(false);
    item->set_Index(index);
    item->SetDataObjectWithoutUpdate(dataobject);
    item->UpdateScrollItem();
}

// Uses mPanel and mTrans from the base class, so they must be set before the call. DataObjectList
// should be filled beforehand, since its count fixes both the content size and the number of
// items.
void UIDraggablePanel2::Init(ChangeIndexDelegate* callback, GameObjectAction* createItemFunc)
{
    RemoveAll();
    mList->Clear();
    mCallback = callback;
    mCreateItemFunc = createItemFunc;
    ItemCount = DataObjectList->get_Count();
    SetTemplate(ItemCount);

    // Held in 64 bits so that neither the added spare cells nor the product can overflow. A
    // vertical list with a clip height of 600, cells 100 high and one line gives 1 * (6 + 3) = 9
    // items; with only 4 data objects, 4 are made.
    const int64_t cols = get_maxCol(), rows = get_maxRow();
    mMinShowCount =
        Saturate(Arrangement == EArrangement::Horizontal ? (cols + kSpareCells) * rows : cols * (rows + kSpareCells));
    set_MakeItemCount(std::min(ItemCount, mMinShowCount));
    const Vector4 clip = mPanel->get_clipRange();
    // Must be set before the loop, because BindItem places each item through PositionOfIndex,
    // which reads these two values.
    StartPosX = clip.x + (clip.z - CellWidth) * -0.5f;
    StartPosY = clip.y + (clip.w - CellHeight) * 0.5f;

    for (int32_t i = 0; i < get_MakeItemCount(); ++i)
    {
        UIScrollListItemBase* item = NewItem();
        // A template that yields no item would fail again for the remaining indices, so the loop
        // stops at the first failure.
        if (item == nullptr)
            return;
        item->set_ParentPanel2(this);
        BindItem(item, DataObjectList->get_Item(i).Get(), i);
        // The callback runs after binding, so it receives an object that already has its name,
        // position and data.
        if (mCreateItemFunc != nullptr)
            mCreateItemFunc->Invoke(item->get_gameObject());
    }
}

int32_t UIDraggablePanel2::FirstIndexInView()
{
    const Vector3 pos = mTrans->get_localPosition();
    const Vector4 clip = mPanel->get_clipRange();
    const bool horizontal = Arrangement == EArrangement::Horizontal;
    const float cell = horizontal ? CellWidth : CellHeight;
    const float extent = horizontal ? clip.z : clip.w;
    // The panel's transform moves with the content: up for a vertical list scrolled forward,
    // left for a horizontal one.
    const int64_t first = static_cast<int64_t>(Mathf::FloorToInt(horizontal ? -pos.x / cell : pos.y / cell)) - 1;
    // The first index when the view rests at the end of the content: 20 cells of 100 in a view of
    // 600 give (2000 - 600) / 100 = 14, so the result stays within 0 to 15. Content shorter than
    // the view would give a negative number, hence the lower limit of 0.
    const int64_t lastFirst =
        std::max<int64_t>(0, Mathf::ToInt((cell * static_cast<float>(ItemCount) - extent) / cell));
    return Saturate(std::clamp<int64_t>(first, 0, lastFirst + 1));
}

// Stores an offset from the starting position, not a position: after the panel has moved up by 350
// the y value is -350. Start must have recorded mFirstPosition first.
void UIDraggablePanel2::RecordPrevPosition()
{
    mPrevPosition = mFirstPosition - mTrans->get_localPosition();
}

void UIDraggablePanel2::UpdateCurrentPosition()
{
    const int64_t first = FirstIndexInView();
    // The window is cut at the live data count, not at ItemCount, so objects removed since Init
    // are not read past the end of the list.
    const int64_t end = std::min<int64_t>(first + get_MakeItemCount(), DataObjectList->get_Count());
    for (int64_t index = first; index < end; ++index)
    {
        brask::Object* data = DataObjectList->get_Item(static_cast<int32_t>(index)).Get();
        // An index that is already shown by a claimed item is left alone, so small movements cause
        // no rebinding. Otherwise the data goes to an item only if no item in the pool holds it,
        // which means that an object listed twice is not bound a second time here while the first
        // binding lasts.
        if (IsObjectDataInItemList(data, static_cast<int32_t>(index)))
            continue;
        if (IsValidChangeItem(data))
            ChangeListItem(data, static_cast<int32_t>(index));
    }
    RecordPrevPosition();
}

void UIDraggablePanel2::ForceUpdateCurrentPosition()
{
    // With no data there is no window to compute. OnDestroy is used here as an ordinary call on a
    // living panel, to empty the pool and the data list along with the base class's own teardown.
    if (DataObjectList->get_Count() == 0)
    {
        OnDestroy();
        ResetPositionOrigin();
        return;
    }
    // The pool is empty after this, so k keeps pace with its size as items are made. Each
    // ForceUpdateItem call then creates an item and runs the creation callback for it, unlike
    // UpdateCurrentPosition, which reuses items. Past the end of the data, RemoveItemObject finds
    // no entry at k and returns.
    RemoveAll();
    const int64_t first = FirstIndexInView();
    int32_t k = 0;
    for (int64_t index = first; index < first + get_MakeItemCount(); ++index)
    {
        if (index >= DataObjectList->get_Count())
            RemoveItemObject(k);
        else
        {
            ForceUpdateItem(DataObjectList->get_Item(static_cast<int32_t>(index)).Get(), static_cast<int32_t>(index),
                            k);
            ++k;
        }
    }
    RecordPrevPosition();
}

void UIDraggablePanel2::AllUpdateScrollItem()
{
    for (const brask::Ref<UIScrollListItemBase>& item : *mList)
        item->UpdateScrollItem();
}

void UIDraggablePanel2::RemoveAll()
{
    for (const brask::Ref<UIScrollListItemBase>& item : *mList)
        KestoEngine::Object::Destroy(item->get_gameObject());
    mList->Clear();
}

// Prefers a free item and lets the pool grow by one when there is none. The creation callback runs
// only for an item made here, so a reused item does not go through it twice.
void UIDraggablePanel2::ChangeListItem(brask::Object* dataobject, int32_t index)
{
    UIScrollListItemBase* item = GetDestroyableItem();
    const bool made = item == nullptr;
    if (made && (item = NewItem()) == nullptr)
        return;
    BindItem(item, dataobject, index);
    if (made && mCreateItemFunc != nullptr)
        mCreateItemFunc->Invoke(item->get_gameObject());
}

// objectindex is a place in the pool, while index is a place in the data. A pool index at or
// beyond the end appends a new item, whatever the distance, so callers should count up without
// gaps.
void UIDraggablePanel2::ForceUpdateItem(brask::Object* dataobject, int32_t index, int32_t objectindex)
{
    const bool made = objectindex >= mList->get_Count();
    UIScrollListItemBase* item = made ? NewItem() : mList->get_Item(objectindex).Get();
    if (item == nullptr)
        return;
    BindItem(item, dataobject, index);
    if (made && mCreateItemFunc != nullptr)
        mCreateItemFunc->Invoke(item->get_gameObject());
}

void UIDraggablePanel2::RemoveItemObject(int32_t objectindex)
{
    if (objectindex < 0 || objectindex >= mList->get_Count())
        return;
    // The object is destroyed while the list still refers to it; after RemoveAt, later items move
    // down by one pool index.
    KestoEngine::Object::Destroy(mList->get_Item(objectindex)->get_gameObject());
    mList->RemoveAt(objectindex);
}

// Data and index must both match. After an insertion or removal in the data list the same object
// has a different index, and its old binding no longer counts. Items flagged Destroyable are
// ignored, since they may be taken for another index at any time.
bool UIDraggablePanel2::IsObjectDataInItemList(brask::Object* dataobject, int32_t index)
{
    for (const brask::Ref<UIScrollListItemBase>& item : *mList)
        if (item->get_dataObject() == dataobject && item->get_Index() == index && !item->get_Destroyable())
            return true;
    return false;
}

// Looks at the data alone, ignoring index and Destroyable, so even a free item that still holds
// the object makes this false.
bool UIDraggablePanel2::IsValidChangeItem(brask::Object* dataobject)
{
    for (const brask::Ref<UIScrollListItemBase>& item : *mList)
        if (item->get_dataObject() == dataobject)
            return false;
    return true;
}

UIScrollListItemBase* UIDraggablePanel2::GetDestroyableItem()
{
    for (const brask::Ref<UIScrollListItemBase>& item : *mList)
        if (item->get_Destroyable())
            return item.Get();
    return nullptr;
}

bool UIDraggablePanel2::IsAllDestroyable()
{
    for (const brask::Ref<UIScrollListItemBase>& item : *mList)
        if (item->get_Destroyable())
            return false;
    return true;
}

void UIDraggablePanel2::Awake()
{
    UIDraggablePanel::Awake();
}

void UIDraggablePanel2::Start()
{
    UIDraggablePanel::Start();
    // The resting position is taken after the base Start has run, and RecordPrevPosition measures
    // later movement from it.
    mFirstPosition = mTrans->get_localPosition();
    mPrevPosition = mFirstPosition;
}

// Both lists are emptied but kept, so data can be added again after ForceUpdateCurrentPosition has
// come through here.
void UIDraggablePanel2::OnDestroy()
{
    UIDraggablePanel::OnDestroy();
    RemoveAll();
    DataObjectList->Clear();
}

// The order matters: the base moves the panel first, then the items update their state for the new
// position, and only then does UpdateCurrentPosition look for items flagged Destroyable.
// MoveRelative follows the same order.
void UIDraggablePanel2::SetDragAmount(float x, float y, bool updateScrollbars)
{
    UIDraggablePanel::SetDragAmount(x, y, updateScrollbars);
    for (const brask::Ref<UIScrollListItemBase>& item : *mList)
        item->UpdateAble();
    UpdateCurrentPosition();
}

void UIDraggablePanel2::MoveRelative(Vector3 relative)
{
    UIDraggablePanel::MoveRelative(relative);
    for (const brask::Ref<UIScrollListItemBase>& item : *mList)
        item->UpdateAble();
    UpdateCurrentPosition();
}

void UIDraggablePanel2::ChangeIndexDelegate::Register(brask::ClassBuilder<ChangeIndexDelegate>& c)
{
    c.Name("", "UIDraggablePanel2+ChangeIndexDelegate")
        .Flags(BRASK_CLASS_SEALED)
        .Method("Invoke", &ChangeIndexDelegate::Invoke);
}

// The strings are the names known to the class library and have to stay in step with uses by name,
// such as the spring callback in SetTemplate. The private flags describe the registered fields
// only; in C++ most of these members are public.
void UIDraggablePanel2::Register(brask::ClassBuilder<UIDraggablePanel2>& c)
{
    using Self = UIDraggablePanel2;
    c.Name("", "UIDraggablePanel2")
        .Field("Arrangement", &Self::Arrangement)
        .Field("CellWidth", &Self::CellWidth)
        .Field("CellHeight", &Self::CellHeight)
        .Field("LineCount", &Self::LineCount)
        .Field("ItemRevisionPosZ", &Self::ItemRevisionPosZ)
        .Field("TemplatePrefab", &Self::TemplatePrefab)
        .Field("ParentGrid", &Self::ParentGrid)
        .Field("ItemCount", &Self::ItemCount, BRASK_FIELD_PRIVATE)
        .Field("mFirstTemplate", &Self::mFirstTemplate, BRASK_FIELD_PRIVATE)
        .Field("mLastTemplate", &Self::mLastTemplate, BRASK_FIELD_PRIVATE)
        .Field("mFirstPosition", &Self::mFirstPosition, BRASK_FIELD_PRIVATE)
        .Field("mPrevPosition", &Self::mPrevPosition, BRASK_FIELD_PRIVATE)
        .Field("StartPosX", &Self::StartPosX, BRASK_FIELD_PRIVATE)
        .Field("StartPosY", &Self::StartPosY, BRASK_FIELD_PRIVATE)
        .Field("mList", &Self::mList)
        .Field("DataObjectList", &Self::DataObjectList)
        .Field("mMinShowCount", &Self::mMinShowCount, BRASK_FIELD_PRIVATE)
        .Field("mCallback", &Self::mCallback, BRASK_FIELD_PRIVATE)
        .Field("mCreateItemFunc", &Self::mCreateItemFunc, BRASK_FIELD_PRIVATE)
        .Field("<MakeItemCount>k__BackingField", &Self::m_MakeItemCount, BRASK_FIELD_PRIVATE)
        .Constructor(&Self::Ctor)
        .Method("get_MakeItemCount", &Self::get_MakeItemCount)
        .Method("set_MakeItemCount", &Self::set_MakeItemCount)
        .Method("get_maxCol", &Self::get_maxCol)
        .Method("get_maxRow", &Self::get_maxRow)
        .Method("get_bounds", &Self::get_bounds)
        .Method("AddDataObject", &Self::AddDataObject)
        .Method("RemoveDataObject", &Self::RemoveDataObject)
        .Method("ClearDataObjectList", &Self::ClearDataObjectList)
        .Method("Init", &Self::Init)
        .Method("UpdateCurrentPosition", &Self::UpdateCurrentPosition)
        .Method("ForceUpdateCurrentPosition", &Self::ForceUpdateCurrentPosition)
        .Method("AllUpdateScrollItem", &Self::AllUpdateScrollItem)
        .Method("RemoveAll", &Self::RemoveAll)
        .Method("ChangeListItem", &Self::ChangeListItem)
        .Method("ForceUpdateItem", &Self::ForceUpdateItem)
        .Method("RemoveItemObject", &Self::RemoveItemObject)
        .Method("IsObjectDataInItemList", &Self::IsObjectDataInItemList)
        .Method("IsValidChangeItem", &Self::IsValidChangeItem)
        .Method("GetDestroyableItem", &Self::GetDestroyableItem)
        .Method("IsAllDestroyable", &Self::IsAllDestroyable)
        .Method("SetTemplate", &Self::SetTemplate)
        .Method("Awake", &Self::Awake)
        .Method("OnDestroy", &Self::OnDestroy)
        .Method("Start", &Self::Start)
        .Method("SetDragAmount", &Self::SetDragAmount)
        .Method("MoveRelative", &Self::MoveRelative);
}
} // namespace game

namespace game
{
// The classes of this file, for the library's registration list.
void RegisterUIDraggablePanel2Classes()
{
    brask::ClassOf<UIDraggablePanel2>();
}
} // namespace game
