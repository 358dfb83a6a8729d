/*
 * Runs each heart animation as a chain of steps: a start method shows objects and restarts their
 * tweens, and a tween's end or a delayed call, both reaching methods by name, starts the next
 * step. The success path goes through coroutines that drop hearts and sweep lights, counts
 * landings in m_Fall_cnt, and lets the last landing bring in the main heart. The two callbacks
 * wait in fields until the main heart takes them over, and are then cleared. ResetEffect has to
 * come before a replay, since the landing count and the light-stop flag carry over from the last
 * run. The popup at the end turns a card's affection points into heart fills and a skill text.
 */
#include "game/ui-widgets/effects/TeamAffectionEffect.h"

#include <string>

#include "game/core/AppBackButtonManager.h"
#include "game/core/CSoundManager.h"
#include "game/player/InvenCard.h"
#include "game/player/PlayerAssetManager.h"
#include "game/tables/TableHolders.h"
#include "game/ui-widgets/card-views/FailHeartEffect.h"
#include "game/ui-widgets/controls/Tween360Rotation.h"
#include "game/ui-widgets/controls/TweenAlphaGroup.h"
#include "game/ui-widgets/controls/UISpriteAnimationInstant.h"
#include "game/ui-widgets/effects/CrossLightEffect.h"
#include "game/ui-widgets/effects/SuccessHeartEffect.h"
#include "scripting-api/application/TimeAndRandom.h" // Random
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "zunda/TweenAlpha.h"
#include "zunda/TweenScale.h"
#include "zunda/TweenTransform.h"
#include "zunda/UILabel.h"
#include "zunda/UISprite.h"

namespace game
{
namespace
{
brask::String* Str(const std::string& text)
{
    return brask::String::New(text);
}

// Accepts null, so the result of a component lookup can be passed straight in and a part without
// that tween is skipped. Reset comes before Play, so a tween that has already run starts from its
// beginning again.
void Restart(zunda::UITweener* tween)
{
    if (tween == nullptr)
        return;
    tween->Reset();
    tween->Play(true);
}

void Show(KestoEngine::GameObject* go, bool shown)
{
    if (go != nullptr)
        go->SetActive(shown);
}

// Gives null both for a missing object and for a missing component, which lets callers make one
// check or pass the result to Restart.
template <class T> T* On(KestoEngine::GameObject* go)
{
    return go != nullptr ? go->GetComponent<T>() : nullptr;
}

void PlayOneShot(const char* sound)
{
    // Without a sound manager the effect simply plays silently.
    if (CSoundManager* sounds = CSoundManager::get_Instance())
        sounds->PlaySound(Str(sound), true);
}

// Every component of type T among the holder's children (inactive ones included).
template <class T, class F> void ForEachChild(KestoEngine::GameObject* holder, F&& each)
{
    if (holder == nullptr)
        return;
    // The true asks for inactive children too. The array is held in a Ref for the whole loop, and
    // a null array or null entries are passed over.
    brask::Ref<brask::Array<brask::Ref<T>>> found = holder->GetComponentsInChildren<T>(true);
    for (uintptr_t i = 0; found != nullptr && i < found->Length(); ++i)
        if (found->Data()[i] != nullptr)
            each(found->Data()[i].Get());
}
} // namespace

void TeamAffectionEffect::Ctor()
{
    // These bounds go to Random::Range in CrossLightRoutine, which picks a new turn and size for
    // each light it starts.
    rotMin = 0.0f;
    rotMax = 90.0f;
    scaleMin = 0.1f;
    scaleMax = 1.0f;
    m_CrossLights = LightList::New();
    m_FallingHearts = ObjectList::New();
}

// ---- The breaking heart

void TeamAffectionEffect::StartFailEffect(System::Action* onNumPoint, System::Action* onEnd)
{
    // The callbacks are only stored here. FailMainHeartStep hands them to the main heart once the
    // grow tween has ended, so the holder needs a TweenScale for them to be passed on.
    m_onEndFunc = onEnd;
    m_onNumPointFunc = onNumPoint;
    PlayOneShot("snd_love_fail");
    Show(m_FailMainHtP.Get(), true);
    if (zunda::TweenScale* grow = On<zunda::TweenScale>(m_FailMainHtP.Get()))
    {
        grow->onFinished = zunda::UITweener::OnFinished::Create(this, "FailMainHeartStep");
        Restart(grow);
    }
    Restart(On<TweenAlphaGroup>(m_FailMainHtP.Get()));
    // The ring does not wait for the grow tween: it starts by its own delayed call after 0.8
    // seconds.
    Invoke(Str("StartFlashRing"), c_fLightStopTime);
    Show(m_FailSubHtP.Get(), true);
    // The small hearts get null callbacks, so the caller hears only from the main heart and not
    // once per child.
    ForEachChild<FailHeartEffect>(m_FailSubHtP.Get(), [](FailHeartEffect* heart) {
        heart->ResetEffect();
        heart->StartFailHeart(nullptr, nullptr);
    });
}

void TeamAffectionEffect::FailMainHeartStep(zunda::UITweener*)
{
    // Local references keep the callbacks alive while the fields are cleared. Clearing first means
    // a second call of this step would pass on nulls, so the callbacks are handed over once. With
    // no main heart they are dropped without being run.
    brask::Ref<System::Action> onNumPoint = m_onNumPointFunc;
    brask::Ref<System::Action> onEnd = m_onEndFunc;
    m_onNumPointFunc = nullptr;
    m_onEndFunc = nullptr;
    if (m_FailMainHt == nullptr)
        return;
    m_FailMainHt->ResetEffect();
    m_FailMainHt->StartFailHeart(onNumPoint.Get(), onEnd.Get());
}

// ---- The successes

void TeamAffectionEffect::StartSuccessEffect(System::Action* onNumPoint, System::Action* onEnd)
{
    StartSuccessCommon(false, onNumPoint, onEnd);
}

void TeamAffectionEffect::StartSuccess3Effect(System::Action* onNumPoint, System::Action* onEnd)
{
    StartSuccessCommon(true, onNumPoint, onEnd);
}

// Shared start of both successes. The triple flag picks the group of small hearts now, and through
// m_Success3 it picks the main heart later, when LandingRoutine sees the last landing. It expects
// m_Fall_cnt at 0 and m_lightEffectEnd false, the state ResetEffect leaves; a flag still set would
// end the light routine before its first light.
void TeamAffectionEffect::StartSuccessCommon(bool triple, System::Action* onNumPoint, System::Action* onEnd)
{
    m_onEndFunc = onEnd;
    m_onNumPointFunc = onNumPoint;
    m_Success3 = triple;
    PlayOneShot("snd_love_success_part1");
    StartCoroutine(FallingHeartsRoutine());
    StartCoroutine(CrossLightRoutine());
    KestoEngine::GameObject* sub = triple ? m_Success3SubHtP.Get() : m_SuccessSubHtP.Get();
    Show(sub, true);
    ForEachChild<SuccessHeartEffect>(sub, [](SuccessHeartEffect* heart) {
        heart->ResetEffect();
        heart->StartWithoutCallbacks();
    });
    // The light routine has no end of its own; this delayed call sets the flag that stops it after
    // 0.8 seconds.
    Invoke(Str("StopCrossLight"), c_fLightStopTime);
}

// Starts the hearts 0.2 seconds apart: the first at once, the second at 0.2, the fourth at 0.6.
// The wait stands outside the null check, so an empty slot still takes its turn and the rhythm
// stays even.
brask::Enumerator TeamAffectionEffect::FallingHeartsRoutine()
{
    brask::Ref<ObjectList> hearts = m_FallingHearts;
    for (int32_t i = 0; hearts != nullptr && i < hearts->get_Count(); ++i)
    {
        brask::Ref<KestoEngine::GameObject> heart = hearts->get_Item(i);
        if (heart != nullptr)
        {
            heart->SetActive(true);
            if (zunda::TweenTransform* fall = heart->GetComponent<zunda::TweenTransform>())
            {
                // The end of the fall is what counts a heart as landed. LandingRoutine compares
                // the count with the full length of the list, so every entry needs a
                // TweenTransform for the main heart to appear.
                fall->onFinished = zunda::UITweener::OnFinished::Create(this, "HeartLanded");
                Restart(fall);
            }
            Restart(heart->GetComponent<zunda::TweenAlpha>());
            // The turning tween sits on the heart's parent, while the fall and the fade sit on the
            // heart itself.
            brask::Ref<KestoEngine::Transform> parent = heart->get_transform()->get_parent();
            if (parent != nullptr)
                Restart(On<Tween360Rotation>(parent->get_gameObject()));
        }
        co_yield KestoEngine::WaitForSeconds::New(c_fFallInterval);
    }
}

void TeamAffectionEffect::HeartLanded(zunda::UITweener* tw)
{
    StartCoroutine(LandingRoutine(tw));
}

brask::Enumerator TeamAffectionEffect::LandingRoutine(zunda::UITweener* landed)
{
    // The parameter is a bare pointer, so the coroutine holds its own reference to the tween.
    brask::Ref<zunda::UITweener> fall = landed;
    ++m_Fall_cnt;
    // Equality picks out exactly one landing: with five hearts the first four give 1 to 4 and pass
    // by, and the fifth gives 5 == 5. A count left over from an earlier run would miss this match.
    if (m_FallingHearts != nullptr && m_Fall_cnt == m_FallingHearts->get_Count())
    {
        if (m_Success3)
            TripleMainHeartStep();
        else
        {
            // In the single success the ring flashes as the main heart begins to grow. In the
            // triple one it waits for BigFlashRing, after the growing has ended.
            MainHeartStep();
            StartFlashRing();
        }
    }
    // Each landed heart, not just the last, fades by playing backward the alpha tween that
    // FallingHeartsRoutine played forward. The tween is looked up on the object that fell.
    if (fall != nullptr)
        if (zunda::TweenAlpha* fade =
                brask::Ref<KestoEngine::GameObject>(fall->get_gameObject())->GetComponent<zunda::TweenAlpha>())
            fade->Play(false);
    co_return;
}

void TeamAffectionEffect::MainHeartStep()
{
    Show(m_SuccessMainHtP.Get(), true);
    // The heart's own animation starts from the end of this tween, so the holder needs a
    // TweenScale for the chain to go on.
    if (zunda::TweenScale* grow = On<zunda::TweenScale>(m_SuccessMainHtP.Get()))
    {
        grow->onFinished = zunda::UITweener::OnFinished::Create(this, "SuccessMainHeartStart");
        Restart(grow);
    }
}

void TeamAffectionEffect::SuccessMainHeartStart(zunda::UITweener*)
{
    // The heart receives the callbacks before the fields are cleared. From then on this object
    // keeps no hold on them, and a repeated call would pass nulls.
    if (m_SuccessMainHt != nullptr)
        m_SuccessMainHt->StartSuccessHeart(m_onNumPointFunc.Get(), m_onEndFunc.Get());
    m_onNumPointFunc = nullptr;
    m_onEndFunc = nullptr;
}

void TeamAffectionEffect::TripleMainHeartStep()
{
    Show(m_Success3MainHtP.Get(), true);
    if (zunda::TweenScale* grow = On<zunda::TweenScale>(m_Success3MainHtP.Get()))
    {
        grow->onFinished = zunda::UITweener::OnFinished::Create(this, "BigFlashRing");
        Restart(grow);
    }
}

// Last step of the triple success, run when its main heart has finished growing: it starts the
// large ring, the heart's animation with the callbacks, the pink ring and the wheel.
void TeamAffectionEffect::BigFlashRing(zunda::UITweener*)
{
    if (m_FlashRing != nullptr)
    {
        // The scale goes on the ring's parent. Both ring steps use the same ring, at 4.7 here and
        // 2.7 in StartFlashRing, so each sets its size before the start; otherwise the ring would
        // keep the size of the previous run.
        brask::Ref<KestoEngine::Transform> ring = m_FlashRing->get_transform()->get_parent();
        if (ring != nullptr)
            ring->set_localScale(
                KestoEngine::Vector3(c_fBigFlashRingScale, c_fBigFlashRingScale, c_fBigFlashRingScale));
        m_FlashRing->Reset();
    }
    if (m_Success3MainHt != nullptr)
        m_Success3MainHt->StartSuccessHeart(m_onNumPointFunc.Get(), m_onEndFunc.Get());
    m_onNumPointFunc = nullptr;
    m_onEndFunc = nullptr;
    Show(m_PinkRing.Get(), true);
    Restart(On<Tween360Rotation>(m_PinkRing.Get()));
    Restart(On<zunda::TweenAlpha>(m_PinkRing.Get()));
    Show(m_Wheel.Get(), true);
    Restart(On<zunda::TweenScale>(m_Wheel.Get()));
}

void TeamAffectionEffect::StartFlashRing()
{
    if (m_FlashRing == nullptr)
        return;
    brask::Ref<KestoEngine::Transform> ring = m_FlashRing->get_transform()->get_parent();
    if (ring != nullptr)
        ring->set_localScale(KestoEngine::Vector3(c_fFlashRingScale, c_fFlashRingScale, c_fFlashRingScale));
    m_FlashRing->Reset();
}

brask::Enumerator TeamAffectionEffect::CrossLightRoutine()
{
    while (!m_lightEffectEnd)
    {
        // This wait also keeps the loop from spinning: when all lights are active the inner loop
        // skips each one without yielding, and only this line gives control back.
        co_yield KestoEngine::WaitForSeconds::New(c_fLightInterval);
        for (int32_t i = 0; m_CrossLights != nullptr && i < m_CrossLights->get_Count() && !m_lightEffectEnd; ++i)
        {
            brask::Ref<CrossLightEffect> light = m_CrossLights->get_Item(i);
            // A light that is still active is left alone and costs no wait. With two idle lights
            // the first starts at about 0.2 seconds, after both waits, and the second at about
            // 0.3.
            if (light == nullptr || brask::Ref<KestoEngine::GameObject>(light->get_gameObject())->get_activeSelf())
                continue;
            co_yield KestoEngine::WaitForSeconds::New(c_fLightInterval);
            // StopCrossLight may have run during the wait, so the flag is checked again before
            // another light is started.
            if (m_lightEffectEnd)
                break;
            const float zRot = KestoEngine::Random::Range(rotMin, rotMax);
            const float scale = KestoEngine::Random::Range(scaleMin, scaleMax);
            light->StartCrossLight(zRot, scale);
        }
    }
}

// ---- Reset

void TeamAffectionEffect::ResetEffect()
{
    // The two values a new run depends on: the count must climb from 0 to match the number of
    // hearts, and the flag must be false for the lights to run.
    m_Fall_cnt = 0;
    m_lightEffectEnd = false;
    Show(m_FailMainHtP.Get(), false);
    if (zunda::TweenScale* t = On<zunda::TweenScale>(m_FailMainHtP.Get()))
        t->Reset();
    if (TweenAlphaGroup* t = On<TweenAlphaGroup>(m_FailMainHtP.Get()))
        t->Reset();
    if (m_FailMainHt != nullptr)
        m_FailMainHt->ResetEffect();
    Show(m_FailSubHtP.Get(), false);
    Show(m_SuccessMainHtP.Get(), false);
    if (m_SuccessMainHt != nullptr)
        m_SuccessMainHt->ResetEffect();
    Show(m_SuccessSubHtP.Get(), false);
    Show(m_Success3MainHtP.Get(), false);
    if (m_Success3MainHt != nullptr)
        m_Success3MainHt->ResetEffect();
    Show(m_Success3SubHtP.Get(), false);
    // The ring is switched off as a component; its object stays active, so a later Reset can be
    // called on it directly.
    if (m_FlashRing != nullptr)
        m_FlashRing->set_enabled(false);
    Show(m_PinkRing.Get(), false);
    if (zunda::TweenRotation* t = On<zunda::TweenRotation>(m_PinkRing.Get()))
        t->Reset();
    if (zunda::TweenAlpha* t = On<zunda::TweenAlpha>(m_PinkRing.Get()))
        t->Reset();
    // Unlike the other parts, the wheel stays shown and is only put back to the start of its scale
    // tween.
    Show(m_Wheel.Get(), true);
    if (zunda::TweenScale* t = On<zunda::TweenScale>(m_Wheel.Get()))
        t->Reset();
    // CrossLightRoutine starts only inactive lights, so hiding them all makes each one available
    // to the next run.
    for (int32_t i = 0; m_CrossLights != nullptr && i < m_CrossLights->get_Count(); ++i)
        if (CrossLightEffect* light = m_CrossLights->get_Item(i).Get())
            brask::Ref<KestoEngine::GameObject>(light->get_gameObject())->SetActive(false);
}

void TeamAffectionEffect::OnClickEnd()
{
    // The reset must come first: it zeroes the landing count, without which the replayed hearts
    // would count past the list length and the main heart would not come.
    ResetEffect();
    StartSuccess3Effect(nullptr, nullptr);
}

void TeamAffectionEffect::Register(brask::ClassBuilder<TeamAffectionEffect>& c)
{
    // The step names here must match the strings given to OnFinished::Create and Invoke, so
    // renaming a step means changing both places. The coroutines need no entry, as they are
    // started by direct calls.
    c.Name("", "TeamAffectionEffect")
        .Constructor(&TeamAffectionEffect::Ctor)
        .Field("m_FailMainHtP", &TeamAffectionEffect::m_FailMainHtP)
        .Field("m_FailMainHt", &TeamAffectionEffect::m_FailMainHt)
        .Field("m_FailSubHtP", &TeamAffectionEffect::m_FailSubHtP)
        .Field("m_FlashRing", &TeamAffectionEffect::m_FlashRing)
        .Field("m_CrossLights", &TeamAffectionEffect::m_CrossLights)
        .Field("m_SuccessMainHtP", &TeamAffectionEffect::m_SuccessMainHtP)
        .Field("m_SuccessMainHt", &TeamAffectionEffect::m_SuccessMainHt)
        .Field("m_SuccessSubHtP", &TeamAffectionEffect::m_SuccessSubHtP)
        .Field("m_Success3MainHtP", &TeamAffectionEffect::m_Success3MainHtP)
        .Field("m_Success3MainHt", &TeamAffectionEffect::m_Success3MainHt)
        .Field("m_Success3SubHtP", &TeamAffectionEffect::m_Success3SubHtP)
        .Field("m_Wheel", &TeamAffectionEffect::m_Wheel)
        .Field("m_PinkRing", &TeamAffectionEffect::m_PinkRing)
        .Field("rotMin", &TeamAffectionEffect::rotMin)
        .Field("rotMax", &TeamAffectionEffect::rotMax)
        .Field("scaleMin", &TeamAffectionEffect::scaleMin)
        .Field("scaleMax", &TeamAffectionEffect::scaleMax)
        .Field("m_FallingHearts", &TeamAffectionEffect::m_FallingHearts)
        .Field("m_lightEffectEnd", &TeamAffectionEffect::m_lightEffectEnd)
        .Field("m_Success3", &TeamAffectionEffect::m_Success3)
        .Field("m_Fall_cnt", &TeamAffectionEffect::m_Fall_cnt)
        .Field("m_onEndFunc", &TeamAffectionEffect::m_onEndFunc, BRASK_FIELD_PRIVATE)
        .Field("m_onNumPointFunc", &TeamAffectionEffect::m_onNumPointFunc, BRASK_FIELD_PRIVATE)
        .Method("StartFailEffect", &TeamAffectionEffect::StartFailEffect)
        .Method("StartSuccessEffect", &TeamAffectionEffect::StartSuccessEffect)
        .Method("StartSuccess3Effect", &TeamAffectionEffect::StartSuccess3Effect)
        .Method("ResetEffect", &TeamAffectionEffect::ResetEffect)
        .Method("OnClickEnd", &TeamAffectionEffect::OnClickEnd)
        .Method("StopCrossLight", &TeamAffectionEffect::StopCrossLight)
        .Method("StartFlashRing", &TeamAffectionEffect::StartFlashRing)
        .Method("FailMainHeartStep", &TeamAffectionEffect::FailMainHeartStep)
        .Method("SuccessMainHeartStart", &TeamAffectionEffect::SuccessMainHeartStart)
        .Method("BigFlashRing", &TeamAffectionEffect::BigFlashRing)
        .Method("HeartLanded", &TeamAffectionEffect::HeartLanded);
}

// ---- The info popup

void TeamAffectionInfoPopup::OnEnable()
{
    // Joined here and left in OnDisable, so the popup is on the back button's list only while it
    // is enabled.
    if (AppBackButtonManager* back = AppBackButtonManager::get_Instance())
        back->AddObject(this);
}

void TeamAffectionInfoPopup::OnDisable()
{
    if (AppBackButtonManager* back = AppBackButtonManager::get_Instance())
        back->RemoveObject(this);
}

void TeamAffectionInfoPopup::Open(InvenCard* card)
{
    // Stays 0 when there is no card, no character info or no affection record; the popup then
    // shows no filled heart.
    int32_t love = 0;
    Character* info = card != nullptr ? card->get_CharInfo() : nullptr;
    if (info != nullptr)
        if (BasicTeamAffection* affection =
                PlayerAssetManager::get_Instance().GetBasicTeamAffection(info->get_Ch_Number()))
            love = affection->get_love();
    if (LabelEffect != nullptr)
    {
        Skill* skill = TableHolders::GetSkill(c_nAffectionSkillId);
        LabelEffect->set_text(skill != nullptr ? skill->GetDescStr(1, love) : brask::String::New(""));
    }
    if (ParentHeart == nullptr)
        return;
    for (int32_t i = 0; i < 3; ++i)
    {
        // The hearts are found by name, Enable0 to Enable2, under ParentHeart. One that is missing
        // or has no sprite is skipped without affecting the others.
        brask::Ref<KestoEngine::Transform> child = ParentHeart->Find(Str("Enable" + std::to_string(i)));
        zunda::UISprite* heart =
            child != nullptr
                ? brask::Ref<KestoEngine::GameObject>(child->get_gameObject())->GetComponent<zunda::UISprite>()
                : nullptr;
        if (heart == nullptr)
            continue;
        // Points left for this heart after the earlier ones took ten each. With love 17, heart 0
        // gets 17, heart 1 gets 7 and is filled to 0.7, and heart 2 gets -3 and is hidden. At
        // exactly 20 heart 2 gets 0 and is hidden too.
        const float x = static_cast<float>(love - c_nPointsPerHeart * i);
        brask::Ref<KestoEngine::GameObject> go = heart->get_gameObject();
        go->SetActive(x > 0.0f);
        // The factor 0.1 is one over c_nPointsPerHeart, so the two have to change together. The
        // value is not capped here: a heart with more than ten points left is given more than 1.
        if (x > 0.0f)
            heart->set_fillAmount(x * 0.1f);
    }
}

void TeamAffectionInfoPopup::CancelBtnClick()
{
    brask::Ref<KestoEngine::GameObject>(get_gameObject())->SetActive(false);
}

void TeamAffectionInfoPopup::AppBackButtonClick()
{
    // The back button takes the same way out as the cancel button, so both close the popup by
    // deactivating its object.
    CancelBtnClick();
}

void TeamAffectionInfoPopup::Register(brask::ClassBuilder<TeamAffectionInfoPopup>& c)
{
    c.Name("", "TeamAffectionInfoPopup")
        .Field("ParentHeart", &TeamAffectionInfoPopup::ParentHeart)
        .Field("LabelEffect", &TeamAffectionInfoPopup::LabelEffect)
        .Method("OnEnable", &TeamAffectionInfoPopup::OnEnable)
        .Method("OnDisable", &TeamAffectionInfoPopup::OnDisable)
        .Method("Open", &TeamAffectionInfoPopup::Open)
        .Method("CancelBtnClick", &TeamAffectionInfoPopup::CancelBtnClick)
        .Method("AppBackButtonClick", &TeamAffectionInfoPopup::AppBackButtonClick);
}
} // namespace game
