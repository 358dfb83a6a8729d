#pragma once
// The three transform state buttons: each tweens its target's local position (UIButtonOffset),
// rotation (UIButtonRotation) or scale (UIButtonScale) from the value it had at start towards a
// hover or pressed value and back, with an ease-in-out curve.
#include "scripting-api/behaviours/Behaviours.h"
#include "scripting-api/gameobjects/Transform.h"
#include "scripting-api/math/Quaternion.h"
#include "scripting-api/math/Vector.h"

namespace zunda
{
class UIButtonOffset : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(UIButtonOffset, KestoEngine::ZedaDurerurod)
public:
    using Vector3 = KestoEngine::Vector3;

    brask::Ref<KestoEngine::Transform> tweenTarget;
    Vector3 hover;
    Vector3 pressed;
    float duration;
    Vector3 mPos;
    bool mStarted;
    bool mHighlighted;

    void Ctor();
    void Start();
    void OnEnable();
    void OnDisable();
    void OnPress(bool isPressed);
    void OnHover(bool isOver);
};

class UIButtonRotation : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(UIButtonRotation, KestoEngine::ZedaDurerurod)
public:
    using Vector3 = KestoEngine::Vector3;
    using Quaternion = KestoEngine::Quaternion;

    brask::Ref<KestoEngine::Transform> tweenTarget;
    Vector3 hover;
    Vector3 pressed;
    float duration;
    Quaternion mRot;
    bool mStarted;
    bool mHighlighted;

    void Ctor();
    void Start();
    void OnEnable();
    void OnDisable();
    void OnPress(bool isPressed);
    void OnHover(bool isOver);
};

class UIButtonScale : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(UIButtonScale, KestoEngine::ZedaDurerurod)
public:
    using Vector3 = KestoEngine::Vector3;

    brask::Ref<KestoEngine::Transform> tweenTarget;
    Vector3 hover;
    Vector3 pressed;
    float duration;
    Vector3 mScale;
    bool mStarted;
    bool mHighlighted;

    void Ctor();
    void Start();
    void OnEnable();
    void OnDisable();
    void OnPress(bool isPressed);
    void OnHover(bool isOver);
};
} // namespace zunda
