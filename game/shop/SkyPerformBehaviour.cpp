/*
 * Scrolls a sky texture and drops meteors from a fixed pool while the object is enabled. OnEnable
 * seeds the random generator and starts two coroutines, one moving the texture each frame and one
 * rolling for meteors at an interval. GenMeteor starts pooled meteors through Gen, and a meteor
 * switches itself off in OnFallen. The active flag of a meteor's object is therefore the pool's
 * only record of which ones are free.
 */
#include "game/shop/SkyPerformBehaviour.h"

#include <cmath>

#include "game/core/Util.h"
#include "scripting-api/application/TimeAndRandom.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "zunda/TweenPosition.h"
#include "zunda/UITexture.h"

namespace game
{
void MeteorPerformBehaviour::Awake()
{
    // Ties the end of the fall to OnFallen; without this the meteor would stay active and
    // GenMeteor would never pick it again.
    if (zunda::TweenPosition* fall = get_gameObject()->GetComponent<zunda::TweenPosition>())
        fall->onFinished = zunda::UITweener::OnFinished::Create(this, "OnFallen");
}

void MeteorPerformBehaviour::OnFallen(zunda::UITweener*)
{
    get_gameObject()->SetActive(false);
}

void MeteorPerformBehaviour::Gen()
{
    // One random number sets both size and speed. It never goes below 0.1, so the division for the
    // duration is by no zero.
    const float s = KestoEngine::Random::Range(0.1f, 1.0f);
    brask::Ref<KestoEngine::Transform> self = get_transform();
    self->set_localScale(KestoEngine::Vector3(s, s, 1.0f));
    zunda::TweenPosition* fall = get_gameObject()->GetComponent<zunda::TweenPosition>();
    if (fall == nullptr)
        return;
    fall->from.x = KestoEngine::Random::Range(0.0f, SkyPerformBehaviour::c_SkyWidth);
    // The sideways distance equals the vertical one, which gives the diagonal: a fall from y 400
    // to y -400 starting at x 900 ends at x 100.
    fall->to.x = fall->from.x + (fall->to.y - fall->from.y);
    // A full-size meteor takes 1 second, one at scale 0.5 takes 2 and one at 0.1 takes 10.
    fall->duration = DefaultDuration / s;
    // Placed at the new start before it is switched on, so it does not appear where the last fall
    // ended.
    self->set_localPosition(fall->from);
    get_gameObject()->SetActive(true);
    fall->Reset();
    fall->Play(true);
}

void MeteorPerformBehaviour::Register(brask::ClassBuilder<MeteorPerformBehaviour>& c)
{
    using Self = MeteorPerformBehaviour;
    c.Name("", "MeteorPerformBehaviour")
        .Method("Awake", &Self::Awake)
        .Method("Gen", &Self::Gen)
        .Method("OnFallen", &Self::OnFallen);
}

void SkyPerformBehaviour::Ctor()
{
    m_MovSkyPixelPerSec = 20.0f;
    m_MeteorGenInterval = 3.0f;
    // With these defaults each roll gives no meteor in 60% of cases, one in 30% and two in 10%
    // (25% of the 40%).
    m_MeteorGenPercent = 40;
    m_DoubleMeteorPercent = 25;
    m_MeteorList = MeteorList::New();
}

void SkyPerformBehaviour::OnEnable()
{
    const System::DateTime now = System::DateTime::get_Now();
    // The seed is the second plus the millisecond part of the clock: at 12.345 seconds it is 12 +
    // 345 = 357.
    KestoEngine::Random::set_seed(now.get_Second() + static_cast<int32_t>(now.get_Ticks() / 10000 % 1000));
    StartMove();
}

void SkyPerformBehaviour::StartMove()
{
    // Old routines are stopped first; a second MoveRoutine beside the first would double the
    // scrolling speed.
    StopAllCoroutines();
    StartCoroutine(MoveRoutine());
    StartCoroutine(MeteorGenRoutine());
}

brask::Enumerator SkyPerformBehaviour::MoveRoutine()
{
    co_yield nullptr;
    while (true)
    {
        if (m_SkyTexture != nullptr)
        {
            KestoEngine::Rect uv = m_SkyTexture->get_uvRect();
            // Pixels are turned into a share of the texture's width, and the remainder by 1 keeps
            // the offset from growing without end. At 20 pixels a second a full round takes about
            // 57 seconds.
            uv.m_XMin =
                std::fmod(uv.m_XMin + KestoEngine::Time::get_deltaTime() * m_MovSkyPixelPerSec / c_SkyWidth, 1.0f);
            m_SkyTexture->set_uvRect(uv);
        }
        co_yield nullptr;
    }
}

brask::Enumerator SkyPerformBehaviour::MeteorGenRoutine()
{
    while (true)
    {
        co_yield KestoEngine::WaitForSeconds::New(m_MeteorGenInterval);
        // The second roll is made only when the first succeeds.
        if (Util::CheckPercent(m_MeteorGenPercent))
            GenMeteor(Util::CheckPercent(m_DoubleMeteorPercent) ? 2 : 1);
    }
}

int32_t SkyPerformBehaviour::GenMeteor(int32_t cnt)
{
    int32_t started = 0;
    // Meteors still falling are passed over, so a busy or missing pool starts fewer than asked
    // for, down to 0.
    for (int32_t i = 0; m_MeteorList != nullptr && i < m_MeteorList->get_Count() && started < cnt; ++i)
    {
        brask::Ref<MeteorPerformBehaviour> meteor = m_MeteorList->get_Item(i);
        if (meteor == nullptr || meteor->get_gameObject()->get_activeSelf())
            continue;
        meteor->Gen();
        ++started;
    }
    return started;
}

void SkyPerformBehaviour::Register(brask::ClassBuilder<SkyPerformBehaviour>& c)
{
    using Self = SkyPerformBehaviour;
    c.Name("", "SkyPerformBehaviour")
        .Constructor(&Self::Ctor)
        .Field("m_SkyTexture", &Self::m_SkyTexture)
        .Field("m_MovSkyPixelPerSec", &Self::m_MovSkyPixelPerSec)
        .Field("m_MeteorGenInterval", &Self::m_MeteorGenInterval)
        .Field("m_MeteorGenPercent", &Self::m_MeteorGenPercent)
        .Field("m_DoubleMeteorPercent", &Self::m_DoubleMeteorPercent)
        .Field("m_MeteorList", &Self::m_MeteorList)
        .Method("OnEnable", &Self::OnEnable)
        .Method("StartMove", &Self::StartMove)
        .Method("MoveRoutine", &Self::MoveRoutine)
        .Method("MeteorGenRoutine", &Self::MeteorGenRoutine)
        .Method("GenMeteor", &Self::GenMeteor);
}
} // namespace game

namespace game
{
// The classes of this file, for the library's registration list.
void RegisterSkyPerformBehaviourClasses()
{
    brask::ClassOf<MeteorPerformBehaviour>();
    brask::ClassOf<SkyPerformBehaviour>();
}
} // namespace game
