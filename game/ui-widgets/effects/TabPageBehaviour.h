#pragma once
// TabPageBehaviour: one tab's content page. A page enters by playing its tweens forward and leaves
// by playing them backward; a screen cover blocks touches and the back key while a page changes,
// and a page asked to enter while the previous page is still leaving retries every frame until it
// has gone. TabPageParent gives a group of pages its own memory of the leaving page; pages without
// a group share one for the whole game.
#include "scripting-api/behaviours/Behaviours.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "stand-ins/brask/ClassLibrary.h"

namespace zunda
{
class UITweener;
}

namespace game
{
class TabPageBehaviour;

class TabPageParent : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(TabPageParent, KestoEngine::ZedaDurerurod)
public:
    brask::Ref<TabPageBehaviour> PrevPage;
};

class TabPageBehaviour : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(TabPageBehaviour, KestoEngine::ZedaDurerurod)
public:
    using TweenList = System::Collections::Generic::List<brask::Ref<zunda::UITweener>>;

    brask::Ref<KestoEngine::GameObject> m_ScreenCover;
    brask::Ref<TweenList> m_TweenList;

    void Ctor() { m_TweenList = TweenList::New(); }
    // Deactivates the page; it joins `parent`'s group, or the shared memory is cleared.
    void InitCompo(TabPageParent* parent = nullptr);
    // True shows the page, false hides it.
    void OnStateChange(bool flag);
    bool get_IsPhaseOuting() { return IsPhaseOuting; }
    void OnDisable();

    // Forgets the shared leaving page (tests start as a fresh process would).
    static void ResetForTests();

protected:
    virtual brask::Enumerator PhaseInRoutine();
    virtual brask::Enumerator PhaseOutRoutine();

private:
    void Activate() { OnStateChange(true); }
    TabPageBehaviour* GetPrevPage();
    void SetPrevPage(TabPageBehaviour* page);
    void CoverOn();
    void CoverOff();
    // Any tween of the list still running (a toolkit tween disables itself when it ends).
    bool AnyTweenRunning();
    void PlayTweens(bool forward);

    brask::Ref<TabPageParent> m_RootPage;
    bool IsPhaseOuting;
};
} // namespace game
