#pragma once
// EndlessScrollerManager: the root of an endless list. It owns the data objects and the pool of
// row objects, lays a row out per data object at index i (local y -i × (cellHeight + padding)),
// creates at most ten rows at start and more only when every row is in use, rebinds freed rows as
// the content moves (nine indices around the view, once the content moved half a unit), and keeps
// the content's collider and the optional vertical scroll bar in step.
//
// A screen adds its data objects with AddScrollDataObjectList, then calls StartEndlessScroll; to
// refill it calls AllClearEndlessScroll, adds the new data and starts again.
#include "scripting-api/behaviours/Behaviours.h"
#include "scripting-api/math/Shapes.h"
#include "stand-ins/brask/ClassLibrary.h"

namespace KestoEngine
{
class GameObject;
class Transform;
} // namespace KestoEngine

namespace zunda
{
class UIPanel;
class UIScrollBar;
} // namespace zunda

namespace game
{
class EndlessScroller;
class EndlessScrollerItem;

class EndlessScrollerManager : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(EndlessScrollerManager, KestoEngine::ZedaDurerurod)
public:
    using ObjectList = System::Collections::Generic::List<brask::Ref<brask::Object>>;
    using ItemList = System::Collections::Generic::List<brask::Ref<EndlessScrollerItem>>;
    // Rows bound at start, and indices checked around the view in a table update.
    static constexpr int32_t kRowsAtStart = 10;
    static constexpr int32_t kIndicesBefore = 1;
    static constexpr int32_t kIndicesAfter = 7;
    // How far the content must move before a table update looks again.
    static constexpr float kMoveBeforeUpdate = 0.5f;

    brask::Ref<KestoEngine::Transform> m_transform;
    brask::Ref<zunda::UIPanel> mPanel;
    brask::Ref<EndlessScroller> scroller;
    brask::Ref<zunda::UIScrollBar> ScrollBar;
    brask::Ref<ObjectList> DataObjectList;
    brask::Ref<KestoEngine::GameObject> PrefabObject;
    brask::Ref<ItemList> EndlessItemList;
    float cellWidth;
    float cellHeight;
    float cellPadiding;
    float totalHeight;
    brask::Ref<KestoEngine::Transform> mTransFirstTemp;
    brask::Ref<KestoEngine::Transform> mTransLastTemp;
    KestoEngine::Bounds mBounds;
    bool m_IgnoreCallbacks;
    float LastPositionY;
    bool Created;
    bool mCalculatedBounds;

    void Ctor();

    KestoEngine::Bounds get_bounds();
    void AddScrollDataObjectList(brask::Object* item);
    void ClearScrollDataObjectList();
    void ClearScrollItemObjectList();
    void ClearScrollItemObjectListDirect();
    void AllClearEndlessScroll();
    void StartEndlessScroll();
    void UpdateTable();
    void UpdateAllDestroyableItem();
    void ForceSetWordItem(KestoEngine::GameObject* row, brask::Object* word, int32_t i);
    EndlessScrollerItem* GetDestroyableItem();
    void MoveSetScrollRate(float fRateY);
    void UpdateScrollBars();
    void OnVerticalBar(zunda::UIScrollBar* sb);

    void Awake();
    void Start();
    void Update();

    // Rows made since the last reset (the pool's growth; benchmarks count it).
    static int64_t RowsMadeForTests() { return sRowsMade; }
    // Indices a table update looked at since the last reset.
    static int64_t IndicesCheckedForTests() { return sIndicesChecked; }
    // Rows bound to data since the last reset.
    static int64_t BindsForTests() { return sBinds; }
    static void ResetCountsForTests() { sRowsMade = sIndicesChecked = sBinds = 0; }

private:
    void SetWordItem(brask::Object* word, int32_t i);
    void Bind(EndlessScrollerItem* row, brask::Object* word, int32_t i);
    KestoEngine::Transform* MarkerRow(const char* name);
    // The table update's walk; with `reuseOnly` it hands over to UpdateAllDestroyableItem when a
    // row is missing and none is free.
    void FillWindow(bool reuseOnly);

    static inline int64_t sRowsMade = 0;
    static inline int64_t sIndicesChecked = 0;
    static inline int64_t sBinds = 0;
};
} // namespace game
