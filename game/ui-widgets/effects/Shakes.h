#pragma once
// Shake effects on the local pose of their own object (a camera or a panel root): a decaying shake
// of position and rotation, a decaying shake of position only, and a shake of constant strength for
// a set time at a set tick. Each puts the object back at rest one frame after it stops. The offsets
// come from the engine's random stream.
#include "scripting-api/behaviours/Behaviours.h"
#include "scripting-api/math/Quaternion.h"
#include "scripting-api/math/Vector.h"
#include "stand-ins/brask/ClassLibrary.h"

namespace game
{
class CCameraShakeLocal : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(CCameraShakeLocal, KestoEngine::ZedaDurerurod)
public:
    float ShakeDecay;
    float LocalCriticalShake2;
    float LocalNormalShake2;

    void Ctor();
    void Awake();
    void SetEndCameraShakeAction(System::Action* EndAction) { EndAcitionShake = EndAction; }
    void StartShake(float fShake, bool bDestroy = false);
    void Shake(bool IsCritical);
    void StraightShake(float fShake);
    void FixedUpdate();

private:
    KestoEngine::Vector3 OriginPosition;
    KestoEngine::Quaternion OriginRotation;
    float ShakeIntensity;
    brask::Ref<System::Action> EndAcitionShake;
    bool CompoDestory;
    void TakeRest();
    brask::Enumerator ReturnToRest();
};

class CShakePosition : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(CShakePosition, KestoEngine::ZedaDurerurod)
public:
    float ShakeDecay;
    brask::Ref<System::Action> EndAcitionShake;

    void Awake();
    void StartShake(float fShake);
    void SetEndCameraShakeAction(System::Action* EndAction) { EndAcitionShake = EndAction; }
    void FixedUpdate();

private:
    KestoEngine::Vector3 OriginPosition;
    float ShakeIntensity;
    brask::Enumerator ReturnToRest();
};

class CCameraShake2 : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(CCameraShake2, KestoEngine::ZedaDurerurod)
public:
    brask::Ref<System::Action> EndAcitionShake;

    void Awake();
    void StartShake(float fShakePos, float fShakeRot, float fShakeTime, float fShakeTickTime, bool bDestory = false);
    void InitShake();
    void SetEndCameraShakeAction(System::Action* EndAction) { EndAcitionShake = EndAction; }
    void FixedUpdate();

private:
    KestoEngine::Vector3 OriginPosition;
    KestoEngine::Quaternion OriginRotation;
    float ShakePositionRange;
    float ShakeRotateRange;
    float ShakeTotalTime;
    float ShakeTickTime;
    float LocalEnableTime;
    float LocalTickTime;
    bool CompoDestory;
    brask::Enumerator ReturnToRest();
};
} // namespace game
