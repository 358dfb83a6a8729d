/*
 * Shows a long list of data objects with a small pool of row objects. StartEndlessScroll measures
 * the list, binds the first rows and passes the sizes to the scroller; from then on Update lets
 * FillWindow look for indices near the view that have no row and bind one to them. Rows announce
 * through mDestroyable that they may be reused, and Bind takes that mark away. The scroll bar
 * works both ways, so m_IgnoreCallbacks separates values written here from those the user sets.
 * The data has to be added before the start, because the sizes are worked out only there.
 */
#include "game/ui-widgets/card-views/EndlessScrollerManager.h"

#include <cmath>
#include <string>

#include "game/ui-widgets/card-views/EndlessScroller.h"
#include "game/ui-widgets/card-views/EndlessScrollerItem.h"
#include "scripting-api/core/Object.h" // Object.Destroy
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "scripting-api/physics/Collider.h"
#include "zunda/UIDrawCall.h"
#include "zunda/UIPanel.h"
#include "zunda/UIScrollBar.h"
#include "zunda/ZundaMath.h"
#include "zunda/ZundaTools.h"

namespace game
{
namespace
{
using KestoEngine::Vector3;

// The collider sits two depth steps in front of the rows, so it takes the touches.
constexpr float kColliderDepth = -2.0f;
// The scroll bars' share is not set below this sum.
constexpr float kBarSumEpsilon = 0.001f;
} // namespace

void EndlessScrollerManager::Ctor()
{
    DataObjectList = ObjectList::New();
    EndlessItemList = ItemList::New();
}

KestoEngine::Bounds EndlessScrollerManager::get_bounds()
{
    // StartEndlessScroll stores its own measurement and sets the same flag, so this branch runs
    // only when the bounds are asked for before the first start.
    if (!mCalculatedBounds)
    {
        mCalculatedBounds = true;
        mBounds = zunda::ZundaMath::CalculateRelativeWidgetBounds2(scroller->get_transform(), mTransFirstTemp.Get(),
                                                                   mTransLastTemp.Get());
    }
    return mBounds;
}

void EndlessScrollerManager::AddScrollDataObjectList(brask::Object* item)
{
    DataObjectList->Add(item);
}

void EndlessScrollerManager::ClearScrollDataObjectList()
{
    DataObjectList->Clear();
}

void EndlessScrollerManager::ClearScrollItemObjectList()
{
    for (int32_t i = 0; i < EndlessItemList->get_Count(); ++i)
    {
        EndlessScrollerItem* row = EndlessItemList->get_Item(i).Get();
        // A row whose object is already gone is skipped. The list is emptied only after the loop,
        // so the indices stay valid while it runs.
        if (brask::IsAlive(row))
            KestoEngine::Object::Destroy(reinterpret_cast<KestoEngine::Object*>(row->get_gameObject()));
    }
    EndlessItemList->Clear();
}

void EndlessScrollerManager::ClearScrollItemObjectListDirect()
{
    for (int32_t i = 0; i < EndlessItemList->get_Count(); ++i)
    {
        EndlessScrollerItem* row = EndlessItemList->get_Item(i).Get();
        if (brask::IsAlive(row))
            KestoEngine::Object::DestroyImmediate(reinterpret_cast<KestoEngine::Object*>(row->get_gameObject()));
    }
    EndlessItemList->Clear();
}

void EndlessScrollerManager::AllClearEndlessScroll()
{
    // Created stays set, so Update goes on calling UpdateTable; with the data gone, no index
    // passes the range check in FillWindow and no row is bound until new data is added.
    ClearScrollDataObjectList();
    ClearScrollItemObjectList();
    scroller->InitScroller();
    if (ScrollBar != nullptr)
        ScrollBar->set_alpha(0.0f);
}

KestoEngine::Transform* EndlessScrollerManager::MarkerRow(const char* name)
{
    // The copy hangs below the manager's own object and is not put into EndlessItemList, so it
    // serves for measuring and is not handed out as a row.
    KestoEngine::GameObject* copy = zunda::ZundaTools::AddChild(get_gameObject(), PrefabObject.Get());
    copy->SetActive(false);
    copy->set_name(brask::String::New(name));
    return copy->get_transform();
}

void EndlessScrollerManager::StartEndlessScroll()
{
    const int32_t n = DataObjectList->get_Count();
    // The markers are made once and only moved on later starts.
    if (mTransFirstTemp == nullptr)
        mTransFirstTemp = MarkerRow("first rect");
    if (mTransLastTemp == nullptr)
        mTransLastTemp = MarkerRow("last rect");
    mTransFirstTemp->set_localPosition(Vector3::zero());
    // Two inactive copies at the ends span the list, so its bounds can be measured without a row
    // object for every entry. With cellHeight 100 and 20 entries the second one goes to y -1900.
    mTransLastTemp->set_localPosition(Vector3(0.0f, -cellHeight * static_cast<float>(n - 1), 0.0f));
    // Measured anew on each start, since the number of entries may have changed; the flag makes
    // get_bounds return this result.
    mCalculatedBounds = true;
    mBounds = zunda::ZundaMath::CalculateRelativeWidgetBounds2(scroller->get_transform(), mTransFirstTemp.Get(),
                                                               mTransLastTemp.Get());
    scroller->StartScroller();
    // The rows' objects stay: the pool starts again from those still bound below.
    EndlessItemList->Clear();
    // The pool was just emptied and Bind leaves new rows unmarked, so each of these calls creates
    // a row: 4 entries give 4 rows, 25 give 10.
    for (int32_t i = 0; i < kRowsAtStart && i < n; ++i)
        SetWordItem(DataObjectList->get_Item(i).Get(), i);
    // Padding is counted between the rows and at both ends: 5 rows of 100 with padding 10 take 500
    // + 60 = 560.
    totalHeight = cellHeight * static_cast<float>(n) + cellPadiding * static_cast<float>(n + 1);
    if (KestoEngine::BoxCollider* box = scroller->GetComponent<KestoEngine::BoxCollider>())
    {
        box->set_size(Vector3(cellWidth, totalHeight, 1.0f));
        // The first row is centred on y 0, so the box has to begin half a cell above it. For a
        // height of 560 and cells of 100 the centre is -230, and the top edge lies at -230 + 280 =
        // 50.
        box->set_center(Vector3(0.0f, -0.5f * totalHeight + 0.5f * cellHeight, kColliderDepth));
    }
    // The scroller needs the total for its scroll limit, and the rows read the cell height from it
    // for their freeing test.
    scroller->totalHeight = totalHeight;
    scroller->cellHeight = cellHeight;
    Created = true;
    if (ScrollBar != nullptr)
    {
        ScrollBar->set_alpha(1.0f);
        // Decides last whether the bar stays visible: it is hidden again when the list fits the
        // panel.
        UpdateScrollBars();
    }
}

void EndlessScrollerManager::Bind(EndlessScrollerItem* row, brask::Object* word, int32_t i)
{
    // The counters are static, so they add up over all managers; forced bindings count here too.
    ++sBinds;
    KestoEngine::Transform* t = row->get_transform();
    // Index 3 with cells of 100 and padding 10 lies at y -330.
    t->set_localPosition(Vector3(0.0f, -static_cast<float>(i) * (cellHeight + cellPadiding), 0.0f));
    row->get_gameObject()->set_name(brask::String::New("ScrollItem " + std::to_string(i)));
    // Draws the row at once through UpdateItemInfo, when its position and name are already those
    // of the new index.
    row->set_ScrollerItemData(word);
    row->mParentTrans = scroller->get_transform();
    // Without this, the next SetWordItem in the same walk would find the row still free and bind
    // it a second time.
    row->mDestroyable = false;
}

void EndlessScrollerManager::SetWordItem(brask::Object* word, int32_t i)
{
    // A freed row is preferred; a new one is made only when the pool has none, and joins the list
    // so that it can be reused and destroyed later.
    brask::Ref<EndlessScrollerItem> row = GetDestroyableItem();
    if (row == nullptr)
    {
        KestoEngine::GameObject* made = zunda::ZundaTools::AddChild(scroller->get_gameObject(), PrefabObject.Get());
        row = made->GetComponent<EndlessScrollerItem>();
        ++sRowsMade;
        EndlessItemList->Add(row);
    }
    Bind(row.Get(), word, i);
}

void EndlessScrollerManager::ForceSetWordItem(KestoEngine::GameObject* row, brask::Object* word, int32_t i)
{
    if (row == nullptr)
        return;
    // Binds a row object chosen by the caller, without adding it to the pool. An object without an
    // EndlessScrollerItem is ignored.
    if (EndlessScrollerItem* item = row->GetComponent<EndlessScrollerItem>())
        Bind(item, word, i);
}

EndlessScrollerItem* EndlessScrollerManager::GetDestroyableItem()
{
    for (int32_t i = 0; i < EndlessItemList->get_Count(); ++i)
    {
        EndlessScrollerItem* row = EndlessItemList->get_Item(i).Get();
        // The first free row in list order wins. It stays marked until Bind, so two calls in a row
        // return the same one.
        if (brask::IsAlive(row) && row->mDestroyable)
            return row;
    }
    return nullptr;
}

void EndlessScrollerManager::FillWindow(bool reuseOnly)
{
    const float y = scroller->get_transform()->get_localPosition().y;
    const int32_t n = DataObjectList->get_Count();
    // With y 250 and a row pitch of 110 this is 2, so indices 1 to 9 are checked. Rounding down
    // matters when the content is dragged below 0: y -20 gives -1, where a plain cast would give
    // 0.
    const int32_t first = static_cast<int32_t>(std::floor(y / (cellHeight + cellPadiding)));
    brask::Ref<brask::Array<brask::Ref<EndlessScrollerItem>>> rows =
        scroller->GetComponentsInChildren<EndlessScrollerItem>(false);
    for (int32_t i = first - kIndicesBefore; i <= first + kIndicesAfter; ++i)
    {
        if (i < 0 || i > n - 1)
            continue;
        ++sIndicesChecked;
        // The data object identifies the row that shows it, so each entry needs an object of its
        // own: one object added twice counts as shown at both indices as soon as one row has it.
        brask::Object* data = DataObjectList->get_Item(i).Get();
        bool shown = false;
        bool anyFree = false;
        for (const brask::Ref<EndlessScrollerItem>& row : *rows)
        {
            // Data objects are compared by reference.
            if (row->mScrollerItemData.Get() == data)
                shown = true;
            // Read anew for every index, so a row bound earlier in this walk no longer counts as
            // free.
            if (row->mDestroyable)
                anyFree = true;
        }
        if (shown)
            continue;
        // The second walk starts over with reuseOnly false and cannot get here again, so the
        // nesting ends after one step. It also stores LastPositionY and sets the bar, which is why
        // this one just returns.
        if (reuseOnly && !anyFree)
        {
            UpdateAllDestroyableItem();
            return;
        }
        SetWordItem(data, i);
    }
    LastPositionY = y;
    if (ScrollBar != nullptr)
    {
        // Setting the value can call OnVerticalBar, which would move the content in turn; the flag
        // blocks that. With totalHeight 1000, windowHeight 550 and y 225 the value is 0.5.
        m_IgnoreCallbacks = true;
        ScrollBar->set_scrollValue(LastPositionY / (scroller->totalHeight - scroller->windowHeight));
        m_IgnoreCallbacks = false;
    }
}

void EndlessScrollerManager::UpdateTable()
{
    const float y = scroller->get_transform()->get_localPosition().y;
    // LastPositionY stays as it is on this return, so slow movement adds up: two moves of 0.3 pass
    // the limit together.
    if (std::fabs(y - LastPositionY) < kMoveBeforeUpdate)
        return;
    FillWindow(true);
}

void EndlessScrollerManager::UpdateAllDestroyableItem()
{
    FillWindow(false);
}

void EndlessScrollerManager::MoveSetScrollRate(float fRateY)
{
    // Only moves the content; the rows follow when UpdateTable next notices the change.
    scroller->SetRatePosititon(fRateY);
}

void EndlessScrollerManager::UpdateScrollBars()
{
    float bottom = mBounds.min().y;
    float top = mBounds.max().y;
    // A soft edge widens the measured span at both ends by the softness of the panel.
    if (mPanel->get_clipping() == zunda::UIDrawCall::Clipping::SoftClip)
    {
        bottom -= mPanel->get_clipSoftness().y;
        top += mPanel->get_clipSoftness().y;
    }
    const KestoEngine::Vector4 clip = mPanel->get_clipRange();
    if (ScrollBar != nullptr && top > bottom)
    {
        const float half = 0.5f * clip.w;
        const float h = top - bottom;
        // The shares of the content hidden below and above the panel. For content from -950 to 50
        // and a panel 550 high centred at -225, lo is 450 / 1000 = 0.45 and hi is 0, so the bar's
        // size is 0.55 and its value 0, the start of the list.
        const float lo = KestoEngine::Mathf::Clamp01((clip.y - half - bottom) / h);
        const float hi = KestoEngine::Mathf::Clamp01((top - half - clip.y) / h);
        const float sum = lo + hi;
        m_IgnoreCallbacks = true;
        ScrollBar->set_barSize(1.0f - sum);
        // When nearly nothing is hidden the value is simply 0, which avoids dividing by a sum
        // close to zero.
        ScrollBar->set_scrollValue(sum > kBarSumEpsilon ? 1.0f - lo / sum : 0.0f);
        m_IgnoreCallbacks = false;
    }
    if (ScrollBar != nullptr)
        ScrollBar->set_alpha(get_bounds().size().y > clip.w ? 1.0f : 0.0f);
}

void EndlessScrollerManager::OnVerticalBar(zunda::UIScrollBar*)
{
    // Reacts only to changes made through the bar, not to values written by FillWindow or
    // UpdateScrollBars.
    if (ScrollBar != nullptr && !m_IgnoreCallbacks)
        MoveSetScrollRate(ScrollBar->get_scrollValue());
}

void EndlessScrollerManager::Awake()
{
    m_transform = get_transform();
}

void EndlessScrollerManager::Start()
{
    if (ScrollBar == nullptr)
        return;
    auto* handler = zunda::UIScrollBar::OnScrollBarChange::Create(this, "OnVerticalBar");
    // Combine keeps handlers that were already attached; assigning the new one alone would drop
    // them.
    ScrollBar->onChange = static_cast<zunda::UIScrollBar::OnScrollBarChange*>(
        System::MulticastDelegate::Combine(ScrollBar->onChange.Get(), handler));
    ScrollBar->set_alpha(0.0f);
}

void EndlessScrollerManager::Update()
{
    if (Created)
        UpdateTable();
}

void EndlessScrollerManager::Register(brask::ClassBuilder<EndlessScrollerManager>& c)
{
    using Self = EndlessScrollerManager;
    // Start refers to OnVerticalBar by a string, so renaming that method means changing the name
    // in both places.
    c.Name("", "EndlessScrollerManager")
        .Constructor(&Self::Ctor)
        .Field("m_transform", &Self::m_transform, BRASK_FIELD_PRIVATE)
        .Field("mPanel", &Self::mPanel)
        .Field("scroller", &Self::scroller)
        .Field("ScrollBar", &Self::ScrollBar)
        .Field("DataObjectList", &Self::DataObjectList)
        .Field("PrefabObject", &Self::PrefabObject)
        .Field("EndlessItemList", &Self::EndlessItemList)
        .Field("cellWidth", &Self::cellWidth)
        .Field("cellHeight", &Self::cellHeight)
        .Field("cellPadiding", &Self::cellPadiding)
        .Field("totalHeight", &Self::totalHeight, BRASK_FIELD_PRIVATE)
        .Field("mTransFirstTemp", &Self::mTransFirstTemp, BRASK_FIELD_PRIVATE)
        .Field("mTransLastTemp", &Self::mTransLastTemp, BRASK_FIELD_PRIVATE)
        .Field("mBounds", &Self::mBounds, BRASK_FIELD_PRIVATE)
        .Field("m_IgnoreCallbacks", &Self::m_IgnoreCallbacks, BRASK_FIELD_PRIVATE)
        .Field("LastPositionY", &Self::LastPositionY, BRASK_FIELD_PRIVATE)
        .Field("Created", &Self::Created, BRASK_FIELD_PRIVATE)
        .Field("mCalculatedBounds", &Self::mCalculatedBounds, BRASK_FIELD_PRIVATE)
        .Method("get_bounds", &Self::get_bounds)
        .Method("AddScrollDataObjectList", &Self::AddScrollDataObjectList)
        .Method("ClearScrollDataObjectList", &Self::ClearScrollDataObjectList)
        .Method("ClearScrollItemObjectList", &Self::ClearScrollItemObjectList)
        .Method("ClearScrollItemObjectListDirect", &Self::ClearScrollItemObjectListDirect)
        .Method("AllClearEndlessScroll", &Self::AllClearEndlessScroll)
        .Method("StartEndlessScroll", &Self::StartEndlessScroll)
        .Method("UpdateTable", &Self::UpdateTable)
        .Method("UpdateAllDestroyableItem", &Self::UpdateAllDestroyableItem)
        .Method("ForceSetWordItem", &Self::ForceSetWordItem)
        .Method("GetDestroyableItem", &Self::GetDestroyableItem)
        .Method("MoveSetScrollRate", &Self::MoveSetScrollRate)
        .Method("UpdateScrollBars", &Self::UpdateScrollBars)
        .Method("OnVerticalBar", &Self::OnVerticalBar)
        .Method("Awake", &Self::Awake)
        .Method("Start", &Self::Start)
        .Method("Update", &Self::Update);
}
} // namespace game

namespace game
{
// The classes of this file, for the library's registration list.
void RegisterEndlessScrollerManagerClasses()
{
    brask::ClassOf<EndlessScrollerManager>();
}
} // namespace game
