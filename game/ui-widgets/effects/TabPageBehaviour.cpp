/*
 * Brings tab pages in and out with tweens so that an entering page waits for the leaving one.
 * OnStateChange is the way in for both directions; a leaving page records itself in its group's
 * TabPageParent, or in one static slot when it has no group, and an entering page looks there and
 * retries while that page is still going. The screen cover and the back key's waiting state are
 * switched together around a move, and OnDisable clears up whatever a move left behind.
 */
#include "game/ui-widgets/effects/TabPageBehaviour.h"

#include "game/core/AppBackButtonManager.h"
#include "scripting-api/application/TimeAndRandom.h" // Time.deltaTime
#include "zunda/UITweener.h"

namespace game
{
namespace
{
// The leaving page of the pages without a group.
brask::GCHandle& SharedPrevPage()
{
    static brask::GCHandle page;
    return page;
}

void SetBackKeyWaiting(bool waiting)
{
    if (AppBackButtonManager* back = AppBackButtonManager::get_Instance(); brask::IsAlive(back))
        back->set_Waiting(waiting);
}
} // namespace

void TabPageBehaviour::ResetForTests()
{
    SharedPrevPage().Reset();
}

TabPageBehaviour* TabPageBehaviour::GetPrevPage()
{
    if (m_RootPage != nullptr)
        return m_RootPage->PrevPage.Get();
    // The cast holds because SetPrevPage is the one place that fills this slot, and it takes a
    // TabPageBehaviour.
    return static_cast<TabPageBehaviour*>(SharedPrevPage().Target());
}

void TabPageBehaviour::SetPrevPage(TabPageBehaviour* page)
{
    if (m_RootPage != nullptr)
    {
        m_RootPage->PrevPage = page;
        return;
    }
    SharedPrevPage() = page != nullptr ? brask::GCHandle(page) : brask::GCHandle();
}

void TabPageBehaviour::InitCompo(TabPageParent* parent)
{
    // Pages begin hidden. A page without a parent also empties the shared slot, so no page
    // recorded earlier can delay the first entry.
    get_gameObject()->SetActive(false);
    if (parent != nullptr)
        m_RootPage = parent;
    else
        SharedPrevPage().Reset();
}

void TabPageBehaviour::CoverOn()
{
    // Without a cover the back key is left alone too; CoverOff makes the same test, so the two
    // calls stay paired.
    if (m_ScreenCover == nullptr)
        return;
    SetBackKeyWaiting(true);
    m_ScreenCover->SetActive(true);
}

void TabPageBehaviour::CoverOff()
{
    if (m_ScreenCover == nullptr)
        return;
    m_ScreenCover->SetActive(false);
    SetBackKeyWaiting(false);
}

void TabPageBehaviour::OnStateChange(bool flag)
{
    KestoEngine::GameObject* go = get_gameObject();
    if (flag)
    {
        // A page already shown ignores a second request, so its tweens do not start over.
        if (go->get_activeSelf())
            return;
        TabPageBehaviour* prev = GetPrevPage();
        // Only a living, active page that is still leaving holds this one up; a record of a
        // destroyed or hidden page is passed over.
        if (brask::IsAlive(prev) && prev->get_gameObject()->get_activeSelf() && prev->IsPhaseOuting)
        {
            // The previous page is still leaving: ask again next frame.
            Invoke(brask::String::New("Activate"), KestoEngine::Time::get_deltaTime());
            return;
        }
        CoverOn();
        go->SetActive(true);
        SetPrevPage(nullptr);
        // The routine needs an object active in the hierarchy. Under an inactive parent the page's
        // own flag is put back, or the test at the top would turn away a later request.
        if (go->get_activeInHierarchy())
            StartCoroutine(PhaseInRoutine());
        else
            go->SetActive(false);
        return;
    }
    if (!go->get_activeSelf())
        return;
    CoverOn();
    // A page still recorded from an earlier change is hidden at once, which cuts its leaving short
    // before this page takes the slot.
    if (TabPageBehaviour* prev = GetPrevPage(); brask::IsAlive(prev))
        prev->get_gameObject()->SetActive(false);
    SetPrevPage(this);
    IsPhaseOuting = true;
    StartCoroutine(PhaseOutRoutine());
}

// Forward for entering, reverse for leaving. Missing or destroyed entries are skipped, but the
// list itself must be set.
void TabPageBehaviour::PlayTweens(bool forward)
{
    for (int32_t i = 0; i < m_TweenList->get_Count(); ++i)
        if (zunda::UITweener* tween = m_TweenList->get_Item(i).Get(); brask::IsAlive(tween))
        {
            tween->Play(forward);
            tween->Reset();
        }
}

bool TabPageBehaviour::AnyTweenRunning()
{
    // A tween counts as running while it is enabled, so this relies on tweens disabling themselves
    // when they finish.
    for (int32_t i = 0; i < m_TweenList->get_Count(); ++i)
        if (zunda::UITweener* tween = m_TweenList->get_Item(i).Get(); brask::IsAlive(tween) && tween->get_enabled())
            return true;
    return false;
}

brask::Enumerator TabPageBehaviour::PhaseInRoutine()
{
    PlayTweens(true);
    // Without a cover there is nothing to take away at the end, so the tweens are not watched.
    if (m_ScreenCover == nullptr)
        co_return;
    // Waits at least one frame before the first check, even when the list is empty.
    do
        co_yield nullptr;
    while (AnyTweenRunning());
    CoverOff();
}

brask::Enumerator TabPageBehaviour::PhaseOutRoutine()
{
    PlayTweens(false);
    do
        co_yield nullptr;
    while (AnyTweenRunning());
    // Hiding the page leads to OnDisable, which clears IsPhaseOuting and takes the cover off.
    get_gameObject()->SetActive(false);
}

void TabPageBehaviour::OnDisable()
{
    if (IsPhaseOuting)
    {
        // When a parent was switched off during the leaving, the page's own flag is still on;
        // clearing it keeps the page from coming back with the parent.
        if (get_gameObject()->get_activeSelf())
            get_gameObject()->SetActive(false);
        IsPhaseOuting = false;
    }
    // Done on each disabling, because a stopped PhaseInRoutine no longer reaches its own CoverOff.
    CoverOff();
    StopAllCoroutines();
}

void TabPageParent::Register(brask::ClassBuilder<TabPageParent>& c)
{
    c.Name("", "TabPageParent").Field("PrevPage", &TabPageParent::PrevPage);
}

void TabPageBehaviour::Register(brask::ClassBuilder<TabPageBehaviour>& c)
{
    using Self = TabPageBehaviour;
    // Activate must be listed under this name, since the retry in OnStateChange invokes it by
    // string.
    c.Name("", "TabPageBehaviour")
        .Field("m_ScreenCover", &Self::m_ScreenCover)
        .Field("m_TweenList", &Self::m_TweenList)
        .Field("m_RootPage", &Self::m_RootPage, BRASK_FIELD_PRIVATE)
        .Field("IsPhaseOuting", &Self::IsPhaseOuting, BRASK_FIELD_PRIVATE)
        .Constructor(&Self::Ctor)
        .Method("InitCompo", &Self::InitCompo)
        .Method("OnStateChange", &Self::OnStateChange)
        .Method("get_IsPhaseOuting", &Self::get_IsPhaseOuting)
        .Method("OnDisable", &Self::OnDisable)
        .Method("Activate", &Self::Activate);
}
} // namespace game

namespace game
{
// The classes of this file, for the library's registration list.
void RegisterTabPageBehaviourClasses()
{
    brask::ClassOf<TabPageParent>();
    brask::ClassOf<TabPageBehaviour>();
}
} // namespace game
