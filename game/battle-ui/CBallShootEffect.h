#pragma once
// CBallShootEffect: the trail behind a shot ball, turned along the shot. While enabled it shows its
// object and trail sprite every frame and turns the shot ball by the shot's angle: the unsigned
// angle between the flight (the shot ball's position tween, to − from) and straight up; a middle
// shot turns by 0 for the player's side and 180 for the rival's.
#include "scripting-api/behaviours/Behaviours.h"
#include "scripting-api/math/Quaternion.h"
#include "scripting-api/math/Vector.h"
#include "stand-ins/brask/Brask.h"

namespace KestoEngine
{
class Transform;
}
namespace zunda
{
class TweenPosition;
class UISprite;
} // namespace zunda

namespace game
{
class User;

class CBallShootEffect : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(CBallShootEffect, KestoEngine::ZedaDurerurod)
public:
    void Awake();
    void Update();
    void PlayBallShootEffect(User* shootplayer);
    void PlayShootEffectMFtoDF();
    void StopBallShootEffect();
    KestoEngine::Vector3 GetShootEffectRotation();
    static KestoEngine::Vector3 GetShootDefaultBallDirection() { return KestoEngine::Vector3(0.0f, 1.0f, 0.0f); }

    brask::Ref<KestoEngine::GameObject> ParentBallShoot;
    brask::Ref<zunda::UISprite> SprBallEffect;
    brask::Ref<User> m_ShootUser;
    brask::Ref<KestoEngine::Transform> m_transform;
    brask::Ref<zunda::TweenPosition> TwPosBall;
    brask::Ref<KestoEngine::GameObject> BallShootEffectObject;
    float m_fDepthZ;
    KestoEngine::Quaternion m_BallQua;
};
} // namespace game
