/*
 * Shows the trail of a shot ball and holds the ball at the shot's angle. The play methods compute
 * m_BallQua and enable the component, Update applies the rotation each frame, and
 * StopBallShootEffect ends it. PlayBallShootEffect reads the angle from the ball's position tween,
 * so that tween's ends must be set beforehand. PlayShootEffectMFtoDF takes its angle from the side
 * of m_ShootUser, which this class sets just in PlayBallShootEffect.
 */
#include "game/battle-ui/CBallShootEffect.h"

#include "game/battle-ui/SequenceSteps.h"
#include "game/match/User.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "zunda/TweenPosition.h"
#include "zunda/UISprite.h"

namespace game
{
using KestoEngine::Quaternion;
using KestoEngine::Vector3;

namespace
{
constexpr float kRivalMiddleShootTurn = 180.0f;
} // namespace

void CBallShootEffect::Awake()
{
    TwPosBall = brask::Ref<KestoEngine::GameObject>(ParentBallShoot)->GetComponent<zunda::TweenPosition>();
    BallShootEffectObject = get_gameObject();
    m_transform = get_transform();
    m_fDepthZ = m_transform->get_localPosition().z;
    // This comes last because it uses BallShootEffectObject, which is assigned above.
    StopBallShootEffect();
}

void CBallShootEffect::Update()
{
    BallShootEffectObject->SetActive(true);
    SprBallEffect->set_enabled(true);
    // The ball's object is turned, not this one. The rotation is set and not added, so repeating
    // it each frame does not make the ball spin.
    brask::Ref<KestoEngine::GameObject>(ParentBallShoot)->get_transform()->set_localRotation(m_BallQua);
}

void CBallShootEffect::PlayBallShootEffect(User* shootplayer)
{
    m_ShootUser = shootplayer;
    BallShootEffectObject->SetActive(true);
    // The next frame shows the trail, turned.
    SprBallEffect->set_enabled(false);
    set_enabled(true);
    brask::Ref<zunda::TweenPosition> flight = TwPosBall;
    // A flight from (0, 0) to (0, 500) gives 0 degrees, one to (500, 500) gives 45 and one to
    // (500, 0) gives 90.
    const float angle = Vector3::Angle(flight->to - flight->from, GetShootDefaultBallDirection());
    m_BallQua = Quaternion::AngleAxis(angle, Vector3(0.0f, 0.0f, 1.0f));
}

void CBallShootEffect::PlayShootEffectMFtoDF()
{
    BallShootEffectObject->SetActive(true);
    // The trail is visible at once here, whereas PlayBallShootEffect hides it until Update has
    // run.
    SprBallEffect->set_enabled(true);
    set_enabled(true);
    m_BallQua = Quaternion::Euler(GetShootEffectRotation());
}

Vector3 CBallShootEffect::GetShootEffectRotation()
{
    return steps::IsUserSide(m_ShootUser.Get()) ? Vector3(0.0f, 0.0f, 0.0f)
                                                : Vector3(0.0f, 0.0f, kRivalMiddleShootTurn);
}

void CBallShootEffect::StopBallShootEffect()
{
    BallShootEffectObject->SetActive(false);
    SprBallEffect->set_enabled(false);
    // The component is disabled as well as the object, so switching the object on again does not
    // by itself restart Update.
    set_enabled(false);
}

void CBallShootEffect::Register(brask::ClassBuilder<CBallShootEffect>& c)
{
    using Self = CBallShootEffect;
    c.Name("", "CBallShootEffect")
        .Field("ParentBallShoot", &Self::ParentBallShoot)
        .Field("SprBallEffect", &Self::SprBallEffect)
        .Field("m_ShootUser", &Self::m_ShootUser)
        .Field("m_transform", &Self::m_transform)
        .Field("TwPosBall", &Self::TwPosBall)
        .Field("BallShootEffectObject", &Self::BallShootEffectObject)
        .Field("m_fDepthZ", &Self::m_fDepthZ)
        .Field("m_BallQua", &Self::m_BallQua)
        .Method("Awake", &Self::Awake)
        .Method("Update", &Self::Update)
        .Method("PlayBallShootEffect", &Self::PlayBallShootEffect)
        .Method("PlayShootEffectMFtoDF", &Self::PlayShootEffectMFtoDF)
        .Method("StopBallShootEffect", &Self::StopBallShootEffect);
}
} // namespace game
