#pragma once
// UIDragObjectLimited: drags a target inside the rectangle LimitStartPos..LimitEndPos whose two
// corners are also target zones (radius m_fFuncValidDistance): reaching a zone, leaving it and
// releasing in it call the game's callbacks; a release outside both zones tweens the object back to
// where it started.
#include <cstdint>

#include "scripting-api/math/Shapes.h"
#include "stand-ins/brask/ClassLibrary.h"
#include "zunda/IgnoreTimeScale.h"
#include "zunda/UITweener.h"

namespace KestoEngine
{
class Transform;
}

namespace zunda
{
class UIPanel;
}

namespace game
{
class UIDragObjectLimited : public zunda::IgnoreTimeScale
{
    BRASK_CLASS(UIDragObjectLimited, zunda::IgnoreTimeScale)
public:
    using Vector2 = KestoEngine::Vector2;
    using Vector3 = KestoEngine::Vector3;

    enum class DragEffect : int32_t
    {
        None = 0,
        Momentum = 1,
        MomentumAndSpring = 2,
    };
    // The zone the target was last found in (only NORMAL, TOUCH_START and TOUCH_END are set).
    enum class eDRAGSTATE : int32_t
    {
        NORMAL = 0,
        TOUCH_START = 1,
        RELEASEOFF_START = 2,
        TOUCH_END = 3,
        RELEASEOFF_END = 4,
    };
    class FuncLimitDelegate : public System::MulticastDelegate
    {
        BRASK_CLASS(FuncLimitDelegate, System::MulticastDelegate)
    public:
        void Invoke() { DynamicInvoke(nullptr); }
    };
    class FuncLimitPressDelegate : public System::MulticastDelegate
    {
        BRASK_CLASS(FuncLimitPressDelegate, System::MulticastDelegate)
    public:
        void Invoke(UIDragObjectLimited* drag);
    };

    brask::Ref<KestoEngine::Transform> target;
    Vector3 scale;
    float scrollWheelFactor;
    DragEffect dragEffect;
    eDRAGSTATE m_DragState;
    Vector3 m_OriginPos;
    Vector3 LimitStartPos;
    Vector3 LimitEndPos;
    float m_fFuncValidDistance;
    float m_fToOriginPosMoveTime;
    zunda::UITweener::Method m_MethodToOriginPos;
    bool m_bAutoBackupReady;
    brask::Ref<FuncLimitDelegate> FuncStart;
    brask::Ref<FuncLimitDelegate> FuncEnd;
    brask::Ref<FuncLimitDelegate> FuncTouchStart;
    brask::Ref<FuncLimitDelegate> FuncTouchEnd;
    brask::Ref<FuncLimitDelegate> FuncBack;
    brask::Ref<FuncLimitPressDelegate> FuncPress;
    brask::Ref<FuncLimitPressDelegate> FuncUnPress;
    float momentumAmount;
    KestoEngine::Plane mPlane;
    Vector3 mLastPos;
    brask::Ref<zunda::UIPanel> mPanel;
    bool mPressed;
    Vector3 mMomentum;
    float mScroll;

    void Ctor();
    void Awake();
    Vector3 get_OriginPos() { return m_OriginPos; }
    void set_OriginPos(Vector3 value) { m_OriginPos = value; }
    bool get_IsPressed() { return mPressed; }
    // The zone of the target's local position: 1 near LimitStartPos, else 3 near LimitEndPos, else 0.
    int32_t GetDragState();
    // Calls the release's zone callback; true when the release counts (no move back).
    bool CheckFuncValidDistance();
    void AutoBackupReady(bool bAutoBackupReady) { m_bAutoBackupReady = bAutoBackupReady; }
    void EndAutoBackupReady(zunda::UITweener* Tween);
    void FindPanel();
    void SetLimitedRect();
    void OnPress(bool pressed);
    void OnDrag(Vector2 delta);
    void OnScroll(float delta);
    void LateUpdate();
};
} // namespace game
BRASK_ENUM(game::UIDragObjectLimited::DragEffect)
BRASK_ENUM(game::UIDragObjectLimited::eDRAGSTATE)
