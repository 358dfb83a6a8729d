/*
 * Runs two endless coroutines side by side, one for the lights and one for the star sparkles,
 * which have only the component's lifetime in common. OnEnable puts lights and stars into their
 * off state and starts both coroutines; OnDisable stops them wherever they are, so a new run
 * cannot rely on what the last one left behind. The lights follow elapsed time, not a count of
 * updates, and the stars are drawn through an index list that is refilled every round.
 */
#include "game/ui-widgets/card-views/FullSizeCardBgEffectPlayer.h"

#include <cmath>

#include "game/ui-widgets/controls/UISpriteAnimationInstant.h"
#include "scripting-api/application/TimeAndRandom.h" // Time.time, Random
#include "scripting-api/gameobjects/GameObject.h"

namespace game
{
namespace
{
constexpr float kBlinkWait = 8.0f;
constexpr float kStarWait = 3.5f;
constexpr int32_t kFewestSparkles = 5;
constexpr int32_t kSparklesBound = 7; // exclusive: 5 or 6 sparkles a round

// Whole BlinkTerm steps since t0.
int32_t StepsSince(float t0)
{
    // The cast drops the fraction: 0.06 s after t0 gives 0.06 / 0.025 = 2.4, so 2 steps.
    return static_cast<int32_t>((KestoEngine::Time::get_time() - t0) / FullSizeCardBgEffectPlayer::BlinkTerm);
}
} // namespace

void FullSizeCardBgEffectPlayer::Ctor()
{
    m_BlinkObjs = ObjectList::New();
    m_StarAniList = AnimList::New();
    m_StarAniIdxList = IntList::New();
}

void FullSizeCardBgEffectPlayer::Start()
{
    // The time is cut to whole seconds before the multiplication: 12.7 s gives the seed 12000, and
    // two starts within one second get the same seed.
    KestoEngine::Random::set_seed(static_cast<int32_t>(KestoEngine::Time::get_time()) * 1000);
}

void FullSizeCardBgEffectPlayer::OnEnable()
{
    // OnDisable can stop BlinkRoutine in the middle of a wave, so some lights may still be on
    // here.
    for (int32_t i = 0; i < m_BlinkObjs->get_Count(); ++i)
        m_BlinkObjs->get_Item(i)->SetActive(false);
    StartCoroutine(BlinkRoutine());
    m_StarAniIdxList->Clear();
    for (int32_t i = 0; i < m_StarAniList->get_Count(); ++i)
    {
        brask::Ref<UISpriteAnimationInstant> star = m_StarAniList->get_Item(i);
        star->set_enabled(false);
        brask::Ref<KestoEngine::GameObject>(star->get_gameObject())->SetActive(false);
    }
    StartCoroutine(StarAniRoutine());
}

brask::Enumerator FullSizeCardBgEffectPlayer::BlinkRoutine()
{
    for (;;)
    {
        co_yield KestoEngine::WaitForSeconds::New(kBlinkWait);
        const int32_t count = m_BlinkObjs->get_Count();
        float t0 = KestoEngine::Time::get_time();
        for (int32_t i = 0; i < count; ++i)
        {
            // Light i waits until i steps have passed since t0; after a long frame several lights
            // come on in one pass, with no wait between them.
            while (StepsSince(t0) < i)
            {
                m_BlinkObjs->get_Item(i)->SetActive(false);
                co_yield KestoEngine::WaitForFixedUpdate::New();
            }
            m_BlinkObjs->get_Item(i)->SetActive(true);
        }
        t0 = KestoEngine::Time::get_time();
        for (int32_t j = 0; j < count; ++j)
        {
            // Counts from the end: with 4 lights, j = 0 takes light 3, which goes off at once, and
            // j = 3 takes light 0 three steps later.
            brask::Ref<KestoEngine::GameObject> light = m_BlinkObjs->get_Item(count - 1 - j);
            while (StepsSince(t0) < j)
            {
                light->SetActive(true);
                co_yield KestoEngine::WaitForFixedUpdate::New();
            }
            light->SetActive(false);
        }
    }
}

brask::Enumerator FullSizeCardBgEffectPlayer::StarAniRoutine()
{
    for (;;)
    {
        co_yield KestoEngine::WaitForSeconds::New(kStarWait);
        m_StarAniIdxList->Clear();
        for (int32_t i = 0; i < m_StarAniList->get_Count(); ++i)
            m_StarAniIdxList->Add(i);
        const int32_t n = KestoEngine::Random::Range(kFewestSparkles, kSparklesBound);
        // With fewer sparkles than drawn, the round restarts the whole pool.
        for (int32_t k = 0; k < n && m_StarAniIdxList->get_Count() > 0; ++k)
        {
            // Draws a place in the list, not a star number, and removes it, so no index comes
            // twice in a round: from 0, 1, 2, 3 place 1 gives star 1, and place 1 again gives star
            // 2.
            const int32_t at = KestoEngine::Random::Range(0, m_StarAniIdxList->get_Count());
            m_StarAniList->get_Item(m_StarAniIdxList->get_Item(at))->Reset();
            m_StarAniIdxList->RemoveAt(at);
        }
    }
}

void FullSizeCardBgEffectPlayer::Register(brask::ClassBuilder<FullSizeCardBgEffectPlayer>& c)
{
    using Self = FullSizeCardBgEffectPlayer;
    c.Name("", "FullSizeCardBgEffectPlayer")
        .Field("m_BlinkObjs", &Self::m_BlinkObjs)
        .Field("m_StarAniList", &Self::m_StarAniList)
        .Field("m_StarAniIdxList", &Self::m_StarAniIdxList, BRASK_FIELD_PRIVATE)
        .Constructor(&Self::Ctor)
        .Method("Start", &Self::Start)
        .Method("OnEnable", &Self::OnEnable)
        .Method("OnDisable", &Self::OnDisable)
        .Method("BlinkRoutine", &Self::BlinkRoutine)
        .Method("StarAniRoutine", &Self::StarAniRoutine);
}
} // namespace game

namespace game
{
// The classes of this file, for the library's registration list.
void RegisterFullSizeCardBgEffectPlayerClasses()
{
    brask::ClassOf<FullSizeCardBgEffectPlayer>();
}
} // namespace game
