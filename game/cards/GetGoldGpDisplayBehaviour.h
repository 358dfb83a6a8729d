#pragma once
// GetGoldGpDisplayBehaviour: the gold and GP a sale has just earned. The background tween plays,
// then the amounts fade in with the sale sound; half a second after the gold has faded in a tap may
// close the display, and two seconds after it the display closes by itself. The display's own
// object carries the closing tween, whose end hides it. The sell tabs call Stop when they are
// disabled: that hides everything at once and never runs the close action.
#include <cstdint>

#include "scripting-api/behaviours/Behaviours.h"
#include "stand-ins/brask/Brask.h"
#include "stand-ins/brask/ClassLibrary.h" // List

namespace KestoEngine
{
class GameObject;
}
namespace zunda
{
class UILabel;
class UITweener;
} // namespace zunda

namespace game
{
class GetGoldGpDisplayBehaviour : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(GetGoldGpDisplayBehaviour, KestoEngine::ZedaDurerurod)
public:
    using ObjList = System::Collections::Generic::List<brask::Ref<KestoEngine::GameObject>>;

    brask::Ref<zunda::UITweener> m_BgTw;
    brask::Ref<KestoEngine::GameObject> m_InfoParentObj;
    brask::Ref<KestoEngine::GameObject> m_GoldObj; // carries the gold's TweenAlphaGroup
    brask::Ref<zunda::UILabel> m_GoldLabel;
    brask::Ref<KestoEngine::GameObject> m_GpObj;
    brask::Ref<zunda::UILabel> m_GpLabel;

    void Ctor();

    // Shows the amounts (an amount of 0 or less leaves its label empty); onCloseFunc may be null.
    void Open(int32_t gold, int32_t gp, System::Action* onCloseFunc);
    // Only while the display shows.
    void Stop();
    void Close();
    // The users' tap handler: closes once skipping is allowed.
    void OnClick();
    void CanSkip() { IsCanSkip = true; }
    // Binds the tween finish actions, once.
    void Init();
    void StartMainObjFadeIn();

    bool get_IsCanSkip() const { return IsCanSkip; }
    void set_IsCanSkip(bool value) { IsCanSkip = value; }
    ObjList* get_MainObjList() { return m_MainObjList.Get(); }

    // Tween finish actions.
    void OnBgTweenFinished(zunda::UITweener* tween);
    void OnGoldFadeInFinished(zunda::UITweener* tween);
    void OnCloseTweenFinished(zunda::UITweener* tween);

private:
    bool m_IsInit = false;
    brask::Ref<ObjList> m_MainObjList;
    brask::Ref<System::Action> m_OnCloseFunc;
    bool IsCanSkip = false;

    void CancelDelayedCalls();
};
} // namespace game
