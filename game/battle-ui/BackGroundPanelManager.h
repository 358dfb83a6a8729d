#pragma once
// BackGroundPanelManager: the battle scene's pitch background. It loads the match's background
// picture ("battle_" + BattleInfo.Background) into both halves, runs the opening pan (a list of
// tweens: when the third ends the opening zoom starts and the match enters its init state, when
// the last ends the intro state's kick-off starts), slides and scales the background by one line
// after a failed shot, and shakes it on hits, ending back at the origin.
#include <cstdint>

#include "game/core/KeptDelegates.h"
#include "scripting-api/behaviours/Behaviours.h"
#include "scripting-api/math/Vector.h"
#include "stand-ins/brask/Brask.h"

namespace KestoEngine
{
class Transform;
}
namespace zunda
{
class TweenPosition;
class TweenScale;
class UITexture;
class UITweener;
} // namespace zunda

namespace game
{
class CCameraShakeLocal;
class CListTween;

class BackGroundPanelManager : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(BackGroundPanelManager, KestoEngine::ZedaDurerurod)
public:
    using Vector3Array = brask::Array<KestoEngine::Vector3>;

    // The list index whose tween's end starts the opening zoom and the init state.
    static constexpr int32_t c_nZoomTweenIndex = 2;
    static constexpr int32_t c_nGroundCount = 3;

    static BackGroundPanelManager* get_Instance() { return s_Instance.Get(); }
    static void ResetForTests() { s_Instance = nullptr; }

    void Ctor();
    void Awake();
    void Start();
    void OnDestroy();

    // After a failed shot: one line towards the side that won the line. An index outside the
    // three ground positions is reported and the background stays.
    void LineMoveBackGround();
    void EnableCameraShake();
    void SetOriginPosition();
    void EnableTweenScale();
    void EndListTweenBackGround(CListTween* listTween);
    void EndGroundMove(zunda::UITweener* tween) {}
    void SetZoomInGroundPosAndScale() {}

    // Fields in declaration order.
    brask::Ref<KestoEngine::Transform> ParentBackGround;
    brask::Ref<CListTween> ListTwPosBackGround;
    brask::Ref<zunda::TweenScale> TwScaleBackGround;
    brask::Ref<zunda::TweenPosition> m_BackGroundTwPos;
    brask::Ref<zunda::TweenScale> m_BackGroundTwScale;
    brask::Ref<zunda::UITexture> m_BGLeft;
    brask::Ref<zunda::UITexture> m_BGRight;
    brask::Ref<CCameraShakeLocal> m_CameraShake;
    brask::Ref<Vector3Array> ar_GroundPos;
    brask::Ref<Vector3Array> ar_GroundScale;
    // The shake's end (back to the origin), made with the panel and handed out at every shake.
    KeptDelegates<1> m_KeptDelegates;

private:
    static inline brask::StaticRef<BackGroundPanelManager> s_Instance;
};
} // namespace game
