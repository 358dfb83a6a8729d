#pragma once
// EvolutionEffect: the evolution performance. A wheel shows, then the item being evolved and its
// materials; the materials give way to spinning dummy copies with flashes and random cross-light
// sweeps, the wheel's inner ring bounces, the before picture gives way to the after picture with a
// star spread, and the finish action runs once. One component serves card evolution and Vorn stone
// evolution with the same chain and different objects. Every duration is the tweens' own: the
// component only chains them, each step starting tweens and naming the step a tween's end runs.
#include "scripting-api/behaviours/Behaviours.h"
#include "stand-ins/brask/Brask.h"
#include "stand-ins/brask/ClassLibrary.h"
#include "stand-ins/brask/Coroutine.h"

namespace KestoEngine
{
class GameObject;
}
namespace zunda
{
class UITweener;
}

namespace game
{
class CrossLightEffect;
class InvenCard;
class VornStone;

class EvolutionEffect : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(EvolutionEffect, KestoEngine::ZedaDurerurod)
public:
    using ObjectList = System::Collections::Generic::List<brask::Ref<KestoEngine::GameObject>>;
    using LightList = System::Collections::Generic::List<brask::Ref<CrossLightEffect>>;
    using CardList = System::Collections::Generic::List<brask::Ref<InvenCard>>;
    using StoneList = System::Collections::Generic::List<brask::Ref<VornStone>>;

    // Card mode.
    brask::Ref<KestoEngine::GameObject> m_befCha;
    brask::Ref<KestoEngine::GameObject> m_aftCha;
    brask::Ref<ObjectList> m_mats;
    // Stone mode.
    brask::Ref<KestoEngine::GameObject> m_befVS;
    brask::Ref<KestoEngine::GameObject> m_aftVS;
    brask::Ref<ObjectList> m_matVSs;
    // The spinning copies; the one whose name ends with "1" leads the chain on.
    brask::Ref<ObjectList> m_dummyMats;
    brask::Ref<KestoEngine::GameObject> m_Chars;
    brask::Ref<KestoEngine::GameObject> m_CharSlots;
    brask::Ref<KestoEngine::GameObject> m_VSs;
    brask::Ref<KestoEngine::GameObject> m_wheel;
    brask::Ref<KestoEngine::GameObject> m_wheel_in;
    brask::Ref<KestoEngine::GameObject> m_Flash;
    brask::Ref<KestoEngine::GameObject> m_StarSpread;
    brask::Ref<LightList> m_CrossLights;
    brask::Ref<KestoEngine::GameObject> m_DummyAft;
    brask::Ref<KestoEngine::GameObject> m_DummyAft_in;
    // A sweep's z rotation (degrees) and scale are drawn from these ranges: 0 to 90 and 0.1 to 1.
    float rotMin;
    float rotMax;
    float scaleMin;
    float scaleMax;

    void Ctor();
    void Awake();
    // The after item is not drawn by the effect (the caller's own after view shows it).
    void StartEvolutionEffect(InvenCard* bef, InvenCard* aft, CardList* mats, System::Action* onFinish);
    void StartEvolutionEffect(VornStone* bef, VornStone* aft, StoneList* mats, System::Action* onFinish);
    // Every object back to hidden and unplayed; a running sweep loop ends within a wait.
    void ResetEffect();
    void OnClickEnd() {}

    bool get_IsCharMode() const { return m_charEvolf; }
    bool get_LightLoopRunning() const { return m_lightEffectF && m_LightLoopAlive; }

    // The chain's steps (reached by name from the tweens' ends).
    void ShowWheel();
    void ShowBefMat(zunda::UITweener* tween);
    void ShowMats(zunda::UITweener* tween);
    void ShowDummy(zunda::UITweener* tween);
    void ShowFlash();
    void StartDummyRotation(zunda::UITweener* tween);
    void StartDummyHide(zunda::UITweener* tween);
    void StartWheelBounce(zunda::UITweener* tween);
    void StartEvolAfter();
    void StartStarSpread(zunda::UITweener* tween);
    void StartDummyAftHide(zunda::UITweener* tween);
    void StopCrossLight(zunda::UITweener* tween);
    brask::Enumerator StartCrossLight();

private:
    void Begin(System::Action* onFinish);
    KestoEngine::GameObject* Before() const;
    KestoEngine::GameObject* After() const;
    ObjectList* MaterialSlots() const;
    void ClearSlotPicture(KestoEngine::GameObject* slot);
    void PlayParticles(bool play);

    bool m_lightEffectF;
    bool m_lightEffectEnd;
    bool m_LightLoopAlive;
    bool m_charEvolf;
    brask::Ref<System::Action> m_onFinish;
};
} // namespace game
