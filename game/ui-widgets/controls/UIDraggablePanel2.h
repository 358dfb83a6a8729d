#pragma once
// UIDraggablePanel2: the recycling scroll list. A draggable panel that owns a list of data
// objects and shows them through a small pool of item objects (copies of one template prefab,
// each carrying a UIScrollListItemBase). Items sit on one line along the scroll axis, item i
// always i cells from the first cell; as the panel scrolls, items that left the view are bound to
// the data indices coming into it. Two inactive copies of the template placed at the first and
// the last cell give the content its full size, so dragging, restriction and scroll bars see
// every data object although only a few items exist.
#include <cstdint>

#include "stand-ins/brask/ClassLibrary.h"
#include "zunda/UIDraggablePanel.h"

namespace KestoEngine
{
class GameObject;
class Transform;
} // namespace KestoEngine

namespace game
{
class GameObjectAction;
class UIScrollListItemBase;

class UIDraggablePanel2 : public zunda::UIDraggablePanel
{
    BRASK_CLASS(UIDraggablePanel2, zunda::UIDraggablePanel)
public:
    enum class EArrangement : int32_t
    {
        Vertical = 0,
        Horizontal = 1,
    };
    // Told an item and its new data index; kept for the callers, never raised by the list.
    class ChangeIndexDelegate : public System::MulticastDelegate
    {
        BRASK_CLASS(ChangeIndexDelegate, System::MulticastDelegate)
    public:
        void Invoke(UIScrollListItemBase* item, int32_t index);
    };
    using ItemList = System::Collections::Generic::List<brask::Ref<UIScrollListItemBase>>;
    using ObjectList = System::Collections::Generic::List<brask::Ref<brask::Object>>;

    EArrangement Arrangement;
    float CellWidth;
    float CellHeight;
    int32_t LineCount;
    float ItemRevisionPosZ;
    brask::Ref<KestoEngine::GameObject> TemplatePrefab;
    brask::Ref<KestoEngine::Transform> ParentGrid;
    int32_t ItemCount;
    brask::Ref<KestoEngine::Transform> mFirstTemplate;
    brask::Ref<KestoEngine::Transform> mLastTemplate;
    Vector3 mFirstPosition;
    Vector3 mPrevPosition;
    float StartPosX;
    float StartPosY;
    brask::Ref<ItemList> mList;
    brask::Ref<ObjectList> DataObjectList;
    int32_t mMinShowCount;
    brask::Ref<ChangeIndexDelegate> mCallback;
    brask::Ref<GameObjectAction> mCreateItemFunc;

    void Ctor();

    int32_t get_MakeItemCount() { return m_MakeItemCount; }
    void set_MakeItemCount(int32_t value) { m_MakeItemCount = value; }
    // Cells across the panel and along it (see mMinShowCount).
    int32_t get_maxCol();
    int32_t get_maxRow();
    // The content spanned by the two templates, in the panel's space.
    Bounds get_bounds() override;

    void AddDataObject(brask::Object* dataobject);
    void RemoveDataObject(brask::Object* removeobject);
    void ClearDataObjectList();
    // Rebuilds the pool and the content from DataObjectList: one item per data object up to the
    // number the view needs.
    void Init(ChangeIndexDelegate* callback, GameObjectAction* createItemFunc);
    // Binds free items to the data indices in view (also the end of the spring Init starts).
    void UpdateCurrentPosition();
    // Makes the items in view anew after the data list changed; with no data left, tears the
    // list down and puts the panel back where it started.
    void ForceUpdateCurrentPosition();
    void AllUpdateScrollItem();
    void RemoveAll();
    void ChangeListItem(brask::Object* dataobject, int32_t index);
    void ForceUpdateItem(brask::Object* dataobject, int32_t index, int32_t objectindex);
    void RemoveItemObject(int32_t objectindex);
    bool IsObjectDataInItemList(brask::Object* dataobject, int32_t index);
    bool IsValidChangeItem(brask::Object* dataobject);
    UIScrollListItemBase* GetDestroyableItem();
    bool IsAllDestroyable();
    // Places the two templates for `count` data objects and springs the panel inside the clip.
    void SetTemplate(int32_t count);

    void Awake() override;
    void OnDestroy() override;
    void Start() override;
    void SetDragAmount(float x, float y, bool updateScrollbars) override;
    void MoveRelative(Vector3 relative) override;

private:
    int32_t m_MakeItemCount;

    // Local position of data index i under the items' parent.
    Vector3 PositionOfIndex(int32_t index);
    // The first data index in view for the panel's position, clamped to the indices that exist.
    int32_t FirstIndexInView();
    // True with a template prefab set; otherwise reports it.
    bool HasTemplate();
    // A new item made from the template under ParentGrid (or the panel) and appended to the
    // pool; null, with an error, when the template carries no item.
    UIScrollListItemBase* NewItem();
    // Names, places and binds an item to a data index, then redraws it.
    void BindItem(UIScrollListItemBase* item, brask::Object* dataobject, int32_t index);
    void RecordPrevPosition();
};
} // namespace game
BRASK_ENUM(game::UIDraggablePanel2::EArrangement)
