/*
 * Plays the evolution performance as a chain of tweens, each step passing to Restart the
 * registered name of the step that follows. Either StartEvolutionEffect overload resets
 * everything, fills the pictures, sets m_charEvolf and enters the chain through Begin; from there
 * Before, After and MaterialSlots use that flag to pick card or stone objects, so the later steps
 * are shared. The spinning dummies also start a coroutine that sweeps cross lights until
 * StopCrossLight ends it and runs the finish action. ResetEffect must come before every run,
 * because it rewinds the tweens and hides the objects of both modes.
 */
#include "game/ui-widgets/card-views/EvolutionEffect.h"

#include <string>

#include "game/core/CSoundManager.h"
#include "game/player/InvenCard.h"
#include "game/player/VornStone.h"
#include "game/resources/ResourceManager.h"
#include "game/stones/VornStoneBehaviour.h"
#include "game/ui-widgets/controls/Tween360Rotation.h"
#include "game/ui-widgets/controls/EffectParts.h"
#include "game/ui-widgets/controls/TweenAlphaGroup.h"
#include "game/ui-widgets/effects/CrossLightEffect.h"
#include "scripting-api/application/TimeAndRandom.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "zunda/TweenAlpha.h"
#include "zunda/TweenScale.h"
#include "zunda/UISprite.h"

namespace game
{
namespace
{
using KestoEngine::GameObject;
constexpr float kLightStep = 0.1f;

using effectparts::Restart;
using effectparts::TweenOf;

template <class T> void ResetAndStop(GameObject* obj)
{
    effectparts::Rewind<T>(obj);
}

// Unlike FirstStoneView this passes no flag for inactive children. Its callers here reach it with
// the object already switched on.
zunda::UISprite* FirstSprite(GameObject* obj)
{
    return brask::IsAlive(obj) ? obj->GetComponentInChildren<zunda::UISprite>() : nullptr;
}

VornStoneBehaviour* FirstStoneView(GameObject* obj)
{
    // Inactive children included.
    if (!brask::IsAlive(obj))
        return nullptr;
    brask::Ref<brask::Array<brask::Ref<VornStoneBehaviour>>> views =
        obj->GetComponentsInChildren<VornStoneBehaviour>(true);
    return views != nullptr && views->Length() > 0 ? (*views)[0].Get() : nullptr;
}

void DrawThumbnail(GameObject* obj, InvenCard* card)
{
    zunda::UISprite* sprite = FirstSprite(obj);
    ResourceManager* resources = ResourceManager::get_Instance();
    if (brask::IsAlive(sprite) && brask::IsAlive(resources) && card != nullptr)
        resources->SetCharThumbnailImgSpr(sprite, card, false, nullptr);
}

// Tolerates a missing list, but hands list entries over as they are, null included, so f has to
// cope with a null item.
template <class L, class F> void ForEach(L* list, F f)
{
    if (list == nullptr)
        return;
    for (int32_t i = 0; i < list->get_Count(); ++i)
        f(i, list->get_Item(i).Get());
}

// Tells a step which object's tween has just ended; the dummies share their steps and are told
// apart this way.
GameObject* ObjectOf(zunda::UITweener* tween)
{
    return brask::IsAlive(tween) ? static_cast<GameObject*>(tween->get_gameObject()) : nullptr;
}
} // namespace

void EvolutionEffect::Ctor()
{
    rotMin = 0.0f;
    rotMax = 90.0f;
    scaleMin = 0.1f;
    scaleMax = 1.0f;
    m_lightEffectEnd = true;
    m_charEvolf = true;
}

void EvolutionEffect::Awake()
{
    // A list that is already assigned is kept. Only a missing one is replaced, so the slots and
    // lights set through the registered fields survive.
    if (m_mats == nullptr)
        m_mats = ObjectList::New();
    if (m_matVSs == nullptr)
        m_matVSs = ObjectList::New();
    if (m_dummyMats == nullptr)
        m_dummyMats = ObjectList::New();
    if (m_CrossLights == nullptr)
        m_CrossLights = LightList::New();
}

GameObject* EvolutionEffect::Before() const
{
    return m_charEvolf ? m_befCha.Get() : m_befVS.Get();
}

GameObject* EvolutionEffect::After() const
{
    return m_charEvolf ? m_aftCha.Get() : m_aftVS.Get();
}

EvolutionEffect::ObjectList* EvolutionEffect::MaterialSlots() const
{
    return m_charEvolf ? m_mats.Get() : m_matVSs.Get();
}

void EvolutionEffect::Begin(System::Action* onFinish)
{
    m_onFinish = onFinish;
    ShowWheel();
}

void EvolutionEffect::StartEvolutionEffect(InvenCard* bef, InvenCard*, CardList* mats, System::Action* onFinish)
{
    // The reset comes first because it switches off m_Chars, m_CharSlots and m_befCha, which the
    // next lines switch on again.
    ResetEffect();
    // Must be set before Begin, since later steps read it through Before, After and MaterialSlots.
    m_charEvolf = true;
    SetActive(m_Chars.Get(), true);
    SetActive(m_CharSlots.Get(), true);
    SetActive(m_befCha.Get(), true);
    DrawThumbnail(m_befCha.Get(), bef);
    const int32_t count = mats != nullptr ? mats->get_Count() : 0;
    // The slots decide how many pictures are shown. With 5 slots and 3 materials, slots 0 to 2 get
    // thumbnails and slots 3 and 4 lose their atlas, so they can't show a picture from an earlier
    // run; materials beyond the last slot are not drawn.
    ForEach(m_mats.Get(), [&](int32_t i, GameObject* slot) {
        SetActive(slot, true);
        if (i < count)
            DrawThumbnail(slot, mats->get_Item(i).Get());
        else if (zunda::UISprite* sprite = FirstSprite(slot); brask::IsAlive(sprite))
            sprite->set_atlas(nullptr);
    });
    Begin(onFinish);
}

void EvolutionEffect::StartEvolutionEffect(VornStone* bef, VornStone*, StoneList* mats, System::Action* onFinish)
{
    ResetEffect();
    m_charEvolf = false;
    SetActive(m_VSs.Get(), true);
    SetActive(m_befVS.Get(), true);
    if (VornStoneBehaviour* view = FirstStoneView(m_befVS.Get()); brask::IsAlive(view))
        view->set_StoneInfo(bef);
    const int32_t count = mats != nullptr ? mats->get_Count() : 0;
    // Each stone view is written on every run: those past the end of the list receive null in
    // place of the stone from the run before.
    ForEach(m_matVSs.Get(), [&](int32_t i, GameObject* slot) {
        SetActive(slot, true);
        if (VornStoneBehaviour* view = FirstStoneView(slot); brask::IsAlive(view))
            view->set_StoneInfo(i < count ? mats->get_Item(i).Get() : nullptr);
    });
    Begin(onFinish);
}

void EvolutionEffect::ShowWheel()
{
    Restart<zunda::TweenScale>(m_wheel.Get(), this, "ShowBefMat");
    Restart<zunda::TweenAlpha>(m_wheel.Get());
}

void EvolutionEffect::ShowBefMat(zunda::UITweener*)
{
    if (CSoundManager* sound = CSoundManager::get_Instance(); brask::IsAlive(sound))
        sound->PlaySound(brask::String::New("snd_info_evolution"), true);
    Restart<zunda::TweenScale>(Before(), this, "ShowMats");
    Restart<zunda::TweenAlpha>(Before());
}

void EvolutionEffect::ShowMats(zunda::UITweener*)
{
    // The slots start together, but just slot 0 names a next step, so ShowDummy runs once however
    // many slots there are.
    ForEach(MaterialSlots(), [&](int32_t i, GameObject* slot) {
        SetActive(slot, true);
        Restart<zunda::TweenScale>(slot, this, i == 0 ? "ShowDummy" : nullptr);
        Restart<zunda::TweenAlpha>(slot);
    });
}

void EvolutionEffect::ShowDummy(zunda::UITweener*)
{
    // Here each dummy names the next step, so StartDummyRotation runs once per dummy and each run
    // turns the dummy whose tween ended.
    ForEach(m_dummyMats.Get(),
            [&](int32_t, GameObject* dummy) { Restart<TweenAlphaGroup>(dummy, this, "StartDummyRotation"); });
    // Runs alongside the dummies' fade rather than after it. Invoke finds the method by its
    // registered name.
    Invoke(brask::String::New("ShowFlash"), 0.1f);
}

void EvolutionEffect::ShowFlash()
{
    Restart<zunda::TweenAlpha>(m_Flash.Get());
}

void EvolutionEffect::ClearSlotPicture(GameObject* slot)
{
    if (m_charEvolf)
    {
        if (zunda::UISprite* sprite = FirstSprite(slot); brask::IsAlive(sprite))
            sprite->set_atlas(nullptr);
    }
    else if (VornStoneBehaviour* view = FirstStoneView(slot); brask::IsAlive(view))
        view->set_StoneInfo(nullptr);
}

// Runs once per dummy, so the shared work has to bear repeating: the first call clears and hides
// the slots, and later calls find them inactive and skip the clearing.
void EvolutionEffect::StartDummyRotation(zunda::UITweener* tween)
{
    ForEach(MaterialSlots(), [&](int32_t, GameObject* slot) {
        if (brask::IsAlive(slot) && slot->get_activeSelf())
            ClearSlotPicture(slot);
        SetActive(slot, false);
    });
    Restart<Tween360Rotation>(ObjectOf(tween), this, "StartDummyHide");
    // Lets one sweep loop start per run although several dummies arrive here; ResetEffect reopens
    // it.
    if (!m_lightEffectF)
    {
        m_lightEffectF = true;
        // Has to be false before the coroutine first tests it, or the loop would end without a
        // single pass.
        m_lightEffectEnd = false;
        StartCoroutine(StartCrossLight());
    }
}

void EvolutionEffect::StartDummyHide(zunda::UITweener* tween)
{
    ShowFlash();
    GameObject* dummy = ObjectOf(tween);
    std::string name;
    if (brask::IsAlive(dummy))
        name = brask::Ref<brask::String>(dummy->get_name())->ToUTF8();
    // One dummy moves the chain on while the others just shrink away. The test looks at the last
    // character alone, so a name ending in "11" would lead too; with two leaders StartWheelBounce
    // would run twice.
    const bool leads = !name.empty() && name.back() == '1';
    Restart<zunda::TweenScale>(dummy, this, leads ? "StartWheelBounce" : nullptr);
}

// Splits the chain in two: the inner wheel's tween leads to the star spread and stops there, while
// StartEvolAfter opens the branch that reaches StopCrossLight and the finish action.
void EvolutionEffect::StartWheelBounce(zunda::UITweener*)
{
    StartEvolAfter();
    Restart<zunda::TweenScale>(m_wheel_in.Get(), this, "StartStarSpread");
}

// The after object is switched on here, but its scale tween waits for StartDummyAftHide, once the
// m_DummyAft_in tween has ended.
void EvolutionEffect::StartEvolAfter()
{
    SetActive(Before(), false);
    SetActive(After(), true);
    SetActive(m_DummyAft_in.Get(), true);
    Restart<zunda::TweenScale>(m_DummyAft_in.Get(), this, "StartDummyAftHide");
}

void EvolutionEffect::StartStarSpread(zunda::UITweener*)
{
    SetActive(m_StarSpread.Get(), true);
    PlayParticles(true);
}

void EvolutionEffect::StartDummyAftHide(zunda::UITweener*)
{
    Restart<zunda::TweenScale>(m_DummyAft.Get());
    // Of these three tweens this one carries the chain, so its length decides when the finish
    // action runs.
    Restart<zunda::TweenScale>(After(), this, "StopCrossLight");
    Restart<zunda::TweenAlpha>(m_DummyAft.Get());
}

void EvolutionEffect::StopCrossLight(zunda::UITweener*)
{
    // Ends the sweep loop at its next test of the flag. Sweeps already under way are left to run
    // out.
    m_lightEffectEnd = true;
    SetActive(m_StarSpread.Get(), false);
    PlayParticles(false);
    // Cleared before it runs: a finish action that starts the next run keeps its own.
    brask::Ref<System::Action> finish = m_onFinish;
    m_onFinish = nullptr;
    if (finish != nullptr)
        finish->Invoke();
}

void EvolutionEffect::PlayParticles(bool play)
{
    effectparts::PlayParticles(m_StarSpread.Get(), play);
}

// Sweeps idle lights one after another with random angle and size. With 3 idle lights a pass takes
// one wait of 0.1 plus one per light, 0.4 seconds in all. The local reference keeps the list alive
// across the waits.
brask::Enumerator EvolutionEffect::StartCrossLight()
{
    m_LightLoopAlive = true;
    brask::Ref<LightList> lights = m_CrossLights;
    while (!m_lightEffectEnd)
    {
        // Guarantees a wait in every pass. With no lights, or with all of them busy, the loop
        // would otherwise spin without ever giving control back.
        co_yield KestoEngine::WaitForSeconds::New(kLightStep);
        for (int32_t i = 0; lights != nullptr && i < lights->get_Count(); ++i)
        {
            brask::Ref<CrossLightEffect> light = lights->get_Item(i);
            // An active object counts as a sweep still in progress, so that light is left alone
            // until a later pass.
            if (!brask::IsAlive(light.Get()) || brask::Ref<GameObject>(light->get_gameObject())->get_activeSelf())
                continue;
            co_yield KestoEngine::WaitForSeconds::New(kLightStep);
            // Asked again because the light may have been destroyed during the wait.
            if (!brask::IsAlive(light.Get()))
                continue;
            light->StartCrossLight(KestoEngine::Random::Range(rotMin, rotMax),
                                   KestoEngine::Random::Range(scaleMin, scaleMax));
        }
    }
    // m_LightLoopAlive stays true until the last sweep's object has gone inactive, so
    // get_LightLoopRunning covers the fading lights as well as the loop.
    for (int32_t i = 0; lights != nullptr && i < lights->get_Count(); ++i)
    {
        brask::Ref<CrossLightEffect> light = lights->get_Item(i);
        while (brask::IsAlive(light.Get()) && brask::Ref<GameObject>(light->get_gameObject())->get_activeSelf())
            co_yield KestoEngine::WaitForSeconds::New(kLightStep);
    }
    m_LightLoopAlive = false;
}

// Covers both modes whatever m_charEvolf says, because the previous run may have used the other
// one.
void EvolutionEffect::ResetEffect()
{
    m_lightEffectF = false;
    m_lightEffectEnd = true;
    for (GameObject* obj :
         {m_befCha.Get(), m_aftCha.Get(), m_befVS.Get(), m_aftVS.Get(), m_StarSpread.Get(), m_DummyAft_in.Get()})
        SetActive(obj, false);
    PlayParticles(false);
    // These lists mirror the tweens the chain restarts. The after objects, for instance, are
    // scaled but never faded, so they are missing from the alpha list below. A step that gains a
    // tween needs its object added here.
    for (GameObject* obj : {m_wheel.Get(), m_befCha.Get(), m_aftCha.Get(), m_befVS.Get(), m_aftVS.Get(),
                            m_wheel_in.Get(), m_DummyAft_in.Get(), m_DummyAft.Get()})
        ResetAndStop<zunda::TweenScale>(obj);
    for (GameObject* obj : {m_wheel.Get(), m_befCha.Get(), m_befVS.Get(), m_Flash.Get(), m_DummyAft.Get()})
        ResetAndStop<zunda::TweenAlpha>(obj);
    for (ObjectList* slots : {m_mats.Get(), m_matVSs.Get()})
        ForEach(slots, [&](int32_t, GameObject* slot) {
            SetActive(slot, false);
            ResetAndStop<zunda::TweenScale>(slot);
            ResetAndStop<zunda::TweenAlpha>(slot);
        });
    ForEach(m_dummyMats.Get(), [&](int32_t, GameObject* dummy) {
        ResetAndStop<TweenAlphaGroup>(dummy);
        ResetAndStop<Tween360Rotation>(dummy);
        ResetAndStop<zunda::TweenScale>(dummy);
    });
    ForEach(m_CrossLights.Get(), [&](int32_t, CrossLightEffect* light) {
        if (brask::IsAlive(light))
            SetActive(light->get_gameObject(), false);
    });
    SetActive(m_Chars.Get(), false);
    SetActive(m_CharSlots.Get(), false);
    SetActive(m_VSs.Get(), false);
}

void EvolutionEffect::Register(brask::ClassBuilder<EvolutionEffect>& c)
{
    using Self = EvolutionEffect;
    // The chain's steps are looked up by these strings, so each name given to Restart or Invoke
    // must be registered with the same spelling. ShowWheel and StartEvolAfter are called directly
    // and need no entry.
    c.Name("", "EvolutionEffect")
        .Constructor(&Self::Ctor)
        .Field("m_befCha", &Self::m_befCha)
        .Field("m_aftCha", &Self::m_aftCha)
        .Field("m_mats", &Self::m_mats)
        .Field("m_befVS", &Self::m_befVS)
        .Field("m_aftVS", &Self::m_aftVS)
        .Field("m_matVSs", &Self::m_matVSs)
        .Field("m_dummyMats", &Self::m_dummyMats)
        .Field("m_Chars", &Self::m_Chars)
        .Field("m_CharSlots", &Self::m_CharSlots)
        .Field("m_VSs", &Self::m_VSs)
        .Field("m_wheel", &Self::m_wheel)
        .Field("m_wheel_in", &Self::m_wheel_in)
        .Field("m_Flash", &Self::m_Flash)
        .Field("m_StarSpread", &Self::m_StarSpread)
        .Field("m_CrossLights", &Self::m_CrossLights)
        .Field("m_DummyAft", &Self::m_DummyAft)
        .Field("m_DummyAft_in", &Self::m_DummyAft_in)
        .Field("rotMin", &Self::rotMin)
        .Field("rotMax", &Self::rotMax)
        .Field("scaleMin", &Self::scaleMin)
        .Field("scaleMax", &Self::scaleMax)
        .Method("Awake", &Self::Awake)
        .Method("ResetEffect", &Self::ResetEffect)
        .Method("OnClickEnd", &Self::OnClickEnd)
        .Method("ShowBefMat", &Self::ShowBefMat)
        .Method("ShowMats", &Self::ShowMats)
        .Method("ShowDummy", &Self::ShowDummy)
        .Method("ShowFlash", &Self::ShowFlash)
        .Method("StartDummyRotation", &Self::StartDummyRotation)
        .Method("StartDummyHide", &Self::StartDummyHide)
        .Method("StartWheelBounce", &Self::StartWheelBounce)
        .Method("StartStarSpread", &Self::StartStarSpread)
        .Method("StartDummyAftHide", &Self::StartDummyAftHide)
        .Method("StopCrossLight", &Self::StopCrossLight);
}
} // namespace game

namespace game
{
// The classes of this file, for the library's registration list.
void RegisterEvolutionEffectClasses()
{
    brask::ClassOf<EvolutionEffect>();
}
} // namespace game
