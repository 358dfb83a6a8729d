/*
 * Switches the parts of a goalkeeper's guard marker and records the matching step in State, always
 * both in the same method. A guard by tap passes through SetGuardReadyEffect and then
 * SetGuardStartEffect, which relies on the first having shown the object and the front marker.
 * SetAutoGuardEffect can start from a hidden marker because it sets each part itself.
 * StopGoalKeeperGuard ends either path.
 */
#include "game/battle-ui/CActiveGoalKeeperGuard.h"

#include "game/battle-ui/SequenceSteps.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "zunda/UILabel.h"

namespace game
{
using steps::SetActive;

void CActiveGoalKeeperGuard::Awake()
{
    get_gameObject()->SetActive(false);
    // The markers' parts may be bound after the guard wakes (a view made in code).
    for (KestoEngine::Transform* part : {ParentFront.Get(), ParentBack.Get()})
        if (part != nullptr)
            part->get_gameObject()->SetActive(false);
    State = eSTATE::NOTHING;
}

void CActiveGoalKeeperGuard::SetGuardReadyEffect()
{
    get_gameObject()->SetActive(true);
    SetActive(ParentFront.Get(), true);
    SetActive(LabelFront.Get(), true);
    State = eSTATE::READY;
}

void CActiveGoalKeeperGuard::SetGuardStartEffect()
{
    SetActive(LabelFront.Get(), false);
    SetActive(ParentBack.Get(), true);
    State = eSTATE::START;
}

void CActiveGoalKeeperGuard::SetAutoGuardEffect()
{
    get_gameObject()->SetActive(true);
    SetActive(ParentFront.Get(), true);
    // A ready step may have left the label on, so it is switched off here and not assumed hidden.
    SetActive(LabelFront.Get(), false);
    SetActive(ParentBack.Get(), true);
    State = eSTATE::AUTO;
}

void CActiveGoalKeeperGuard::StopGoalKeeperGuard()
{
    // LabelFront keeps its own flag here and vanishes just with the object. After an automatic
    // guard that flag is still off, which is why SetGuardReadyEffect switches the label on again.
    get_gameObject()->SetActive(false);
    SetActive(ParentFront.Get(), false);
    SetActive(ParentBack.Get(), false);
    // IsValidState compares by order: NOTHING (0) and READY (1) lie below START (2), so a new
    // guard may start after this. A new enum value must respect that order.
    State = eSTATE::NOTHING;
}

void CActiveGoalKeeperGuard::Register(brask::ClassBuilder<CActiveGoalKeeperGuard>& c)
{
    using Self = CActiveGoalKeeperGuard;
    c.Name("", "CActiveGoalKeeperGuard")
        .Field("ParentFront", &Self::ParentFront)
        .Field("ParentBack", &Self::ParentBack)
        .Field("LabelFront", &Self::LabelFront)
        .Field("State", &Self::State)
        .Method("Awake", &Self::Awake)
        .Method("SetGuardReadyEffect", &Self::SetGuardReadyEffect)
        .Method("SetGuardStartEffect", &Self::SetGuardStartEffect)
        .Method("SetAutoGuardEffect", &Self::SetAutoGuardEffect)
        .Method("StopGoalKeeperGuard", &Self::StopGoalKeeperGuard)
        .Method("IsReadyState", &Self::IsReadyState)
        .Method("IsValidState", &Self::IsValidState);
}
} // namespace game

// The plus sign is how .NET reflection writes a nested type's name, and int32_t matches the enum's
// declared underlying type.
BRASK_ENUM_REGISTER(game::CActiveGoalKeeperGuard::eSTATE)
{
    c.Name("", "CActiveGoalKeeperGuard+eSTATE").EnumOf<int32_t>();
}
