#pragma once
// SimpleComeOutBehaviour: the base of the panels that slide into the screen and out again along
// the TweenPosition on their own object (`from` outside, `to` inside). While any panel moves, its
// optional screen cover blocks touches; panels may share a cover, which goes away only when the
// last of them has stopped. The action set for an opening or a closing runs when that move ends
// (or when the panel is disabled during it).
#include "scripting-api/behaviours/Behaviours.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "stand-ins/brask/ClassLibrary.h"

namespace zunda
{
class TweenPosition;
class UITweener;
} // namespace zunda

namespace game
{
class SimpleComeOutBehaviour : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(SimpleComeOutBehaviour, KestoEngine::ZedaDurerurod)
public:
    bool IsOpen;
    brask::Ref<KestoEngine::GameObject> m_ScreenCover;

    System::Action* get_OnEndOpenFunc() { return m_OnEndOpenFunc.Get(); }
    void set_OnEndOpenFunc(System::Action* value) { m_OnEndOpenFunc = value; }
    System::Action* get_OnEndCloseFunc() { return m_OnEndCloseFunc.Get(); }
    void set_OnEndCloseFunc(System::Action* value) { m_OnEndCloseFunc = value; }

    virtual void setOpen();
    virtual void setClose();

    // Forgets every cover's moving panels (tests start as a fresh process would).
    static void ResetForTests();

protected:
    void Awake();
    void Start();
    void Register();
    void open(bool flag);
    void Deregister();
    void OnDisable() { Deregister(); }
    // The tween's finish notification.
    void OnTweenFinished(zunda::UITweener* tween) { Deregister(); }
    // The own position tween; reported once when missing.
    zunda::TweenPosition* Tween();

    brask::Ref<System::Action> m_OnEndFunc;
    brask::Ref<System::Action> m_OnEndOpenFunc;
    brask::Ref<System::Action> m_OnEndCloseFunc;
};
} // namespace game
