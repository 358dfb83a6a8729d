#pragma once
// CActiveGoalKeeperGuard: the markers of a goalkeeper card's active guard skill and its state.
// The keeper's card view moves it: READY when the player's keeper may guard by a tap, START after
// the tap, AUTO when the guard fires by itself, NOTHING when the view resets the guard. A guard may
// start only from NOTHING or READY (IsValidState).
//   | operation           | own object | ParentFront | LabelFront | ParentBack | state   |
//   | Awake               | hidden     | hidden      | as authored| hidden     | NOTHING |
//   | SetGuardReadyEffect | shown      | shown       | shown      | unchanged  | READY   |
//   | SetGuardStartEffect | unchanged  | unchanged   | hidden     | shown      | START   |
//   | SetAutoGuardEffect  | shown      | shown       | hidden     | shown      | AUTO    |
//   | StopGoalKeeperGuard | hidden     | hidden      | unchanged  | hidden     | NOTHING |
#include <cstdint>

#include "scripting-api/behaviours/Behaviours.h"
#include "stand-ins/brask/ClassLibrary.h"

namespace KestoEngine
{
class Transform;
}
namespace zunda
{
class UILabel;
}

namespace game
{
class CActiveGoalKeeperGuard : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(CActiveGoalKeeperGuard, KestoEngine::ZedaDurerurod)
public:
    enum class eSTATE : int32_t
    {
        NOTHING = 0,
        READY = 1,
        START = 2,
        AUTO = 3,
        MAX = 4,
    };

    void Awake();
    void SetGuardReadyEffect();
    void SetGuardStartEffect();
    void SetAutoGuardEffect();
    void StopGoalKeeperGuard();
    bool IsReadyState() { return State == eSTATE::READY; }
    bool IsValidState() { return State < eSTATE::START; }

    brask::Ref<KestoEngine::Transform> ParentFront;
    brask::Ref<KestoEngine::Transform> ParentBack;
    brask::Ref<zunda::UILabel> LabelFront;
    eSTATE State;
};
} // namespace game
BRASK_ENUM(game::CActiveGoalKeeperGuard::eSTATE)
