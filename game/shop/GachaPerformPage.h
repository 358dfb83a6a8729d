#pragma once
// The draw performance of the gacha screen. GachaPerformPage: each drawn card is a ball the
// player launches with a tap, in reply order on a random ball slot, from a start point in the sky
// to a landing point; after the last launch the tap prompt fades out and, 3 s later, the result
// popup opens. GachaShipBehaviour: one ball, its slow fading-in first part of the flight, the fast
// rest and the crash whose effects, shake and sounds grow with the card's rarity. The balls are
// pooled: a performance clears and sets them up again and creates no objects.
#include <cstdint>

#include "scripting-api/behaviours/Behaviours.h"
#include "stand-ins/brask/ClassLibrary.h"
#include "stand-ins/brask/Coroutine.h"

namespace KestoEngine
{
class GameObject;
class Transform;
} // namespace KestoEngine
namespace zunda
{
class TweenAlpha;
class TweenPosition;
class TweenTransform;
class UILabel;
class UISprite;
class UITweener;
} // namespace zunda

namespace game
{
class CCameraShakeLocal;
class GachaFinishPopupBehaviour;
class InvenCard;
class TweenAlphaGroup;
class UISpriteAnimationInstant;

class GachaShipBehaviour : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(GachaShipBehaviour, KestoEngine::ZedaDurerurod)
public:
    static constexpr float m_SlowMotionRate = 7.5f;
    static constexpr float m_SlowMotionSection = 0.4f;

    brask::Ref<UISpriteAnimationInstant> m_StarEff;
    brask::Ref<zunda::UISprite> m_FlyBallNormal;
    brask::Ref<zunda::UISprite> m_FlyBallSpecial;
    brask::Ref<zunda::UISprite> m_StopBallSpr;
    brask::Ref<UISpriteAnimationInstant> m_ShockEff;
    brask::Ref<UISpriteAnimationInstant> m_SteamEff;
    brask::Ref<UISpriteAnimationInstant> m_WindowEff;
    brask::Ref<UISpriteAnimationInstant> m_FullbodyEff;
    brask::Ref<zunda::TweenAlpha> m_GpEff;
    brask::Ref<zunda::TweenTransform> m_TwTrans;
    brask::Ref<zunda::UISprite> FlyBallSpr;
    int32_t RarityStep;
    brask::Ref<CCameraShakeLocal> Shake;
    brask::Ref<System::Action> SplashEffectFunc;
    float DefaultMoveDuration;
    int32_t Gp;

    bool get_IsSpecialRarity() const { return RarityStep > 3; }
    // The step of a star count: 1-2 → 1, 3 → 2, 4 → 3, 5-8 → 4, anything else 0.
    static int32_t RarityStepOf(int32_t rarity);

    void Awake();
    void Create(int32_t rarity, KestoEngine::Transform* from, KestoEngine::Transform* to, CCameraShakeLocal* shake,
                System::Action* splashEffectFunc, int32_t gp);
    void OnStarFinished();
    void StartMove();
    brask::Enumerator MoveRoutine(zunda::TweenTransform* tween);
    void OnCrash(zunda::UITweener* tw);
    void Clear();
    void RestartWindowEff();
    void RestartFullbodyEff();
    void OnWindowEffFinished();
    void OnFullbodyEffFinished();
    void OnGpFinished(zunda::UITweener* tw);
};

class GachaPerformPage : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(GachaPerformPage, KestoEngine::ZedaDurerurod)
public:
    using TransformList = System::Collections::Generic::List<brask::Ref<KestoEngine::Transform>>;
    using ShipList = System::Collections::Generic::List<brask::Ref<GachaShipBehaviour>>;
    using IntList = System::Collections::Generic::List<int32_t>;
    using CardList = System::Collections::Generic::List<brask::Ref<InvenCard>>;
    using NewList = System::Collections::Generic::List<bool>;
    static constexpr float c_OpenPopupDelay = 3.0f;
    static constexpr int32_t c_RareGp = 6;

    brask::Ref<TransformList> m_StartPointList;
    brask::Ref<TransformList> m_LandingPointList;
    brask::Ref<ShipList> m_ShipList;
    brask::Ref<KestoEngine::GameObject> m_LargeSteamEffObj;
    brask::Ref<KestoEngine::GameObject> m_SplashEffObj;
    brask::Ref<zunda::TweenPosition> m_GroundTw;
    brask::Ref<zunda::TweenPosition> m_SkyTw;
    brask::Ref<KestoEngine::GameObject> m_TouchScreenEffObj;
    brask::Ref<zunda::UILabel> m_TouchScreenCountLabel;
    brask::Ref<KestoEngine::GameObject> m_CenterBottomBgObj;
    brask::Ref<GachaFinishPopupBehaviour> m_GachaFinishPopup;
    brask::Ref<IntList> m_LpIdxList;
    brask::Ref<IntList> m_SpIdxList;
    brask::Ref<IntList> m_PlayIdxList;
    brask::Ref<TweenAlphaGroup> m_TouchScreenEffFadeInTw;
    brask::Ref<TweenAlphaGroup> m_TouchScreenEffFlickerTw;
    float m_TouchScreenEffFadeInTwDefaultDelay;
    bool m_IsInit;
    brask::Ref<CardList> Cards;
    brask::Ref<NewList> IsNews;
    int32_t CurCardIdx;
    bool IsRareGacha;

    void Ctor();
    void Init();
    void Open(CardList* cards, NewList* isNews, bool isRareGacha);
    void OnClickScreen();
    void OnEnable();
    void OnDisable();
    int32_t GetGp(int32_t rarity) const { return rarity == 3 && IsRareGacha ? c_RareGp : 0; }
    bool CreateShip();
    void OpenFinishPopup();
    void StartSplashEffect();
    // Tween finishes bound in Init and CreateShip.
    void OnGroundArrived(zunda::UITweener* tw);
    void OnLargeSteamFaded(zunda::UITweener* tw);
    void OnSplashFaded(zunda::UITweener* tw);
    void OnPromptFadedIn(zunda::UITweener* tw);
    void OnPromptFadedOut(zunda::UITweener* tw);
};
} // namespace game
