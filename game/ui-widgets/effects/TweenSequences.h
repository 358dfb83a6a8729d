#pragma once
// Tween sequences and animation helpers: a list of tweens played one after another with actions
// after chosen tweens and a notification at the end, the same for position tweens, a fade-in and
// fade-out switch, a panel clipping slide, a sprite animation replayed after a pause, a one-shot
// animation that hands over to a sprite when it ends, and two holders of settings.
#include <cstdint>

#include "game/core/KeptDelegates.h"
#include "scripting-api/behaviours/Behaviours.h"
#include "scripting-api/math/Vector.h"
#include "stand-ins/brask/ClassLibrary.h"

namespace KestoEngine
{
class Transform;
}

namespace zunda
{
class TweenAlpha;
class TweenPosition;
class UIPanel;
class UISprite;
class UISpriteAnimation;
class UITweener;
} // namespace zunda

namespace game
{
class UISpriteAnimationInstant;

class CListTween : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(CListTween, KestoEngine::ZedaDurerurod)
public:
    // Told the sequence that finished.
    class OnFinished : public System::MulticastDelegate
    {
        BRASK_CLASS(OnFinished, System::MulticastDelegate)
    public:
        void Invoke(CListTween* listTween);
        static OnFinished* Create(brask::Object* target, const char* methodName);
    };
    using Tweens = System::Collections::Generic::List<brask::Ref<zunda::UITweener>>;
    using Actions = System::Collections::Generic::Dictionary<int32_t, brask::Ref<System::Action>>;

    brask::Ref<Tweens> TweenList;
    brask::Ref<Actions> DicTweenAction;
    brask::Ref<OnFinished> EndListTween;

    void Ctor();
    void Awake() { Init(); }
    void Init();
    void OnEnable();
    void Replay() { OnEnable(); }
    // A second action for one index raises the argument error.
    void AddAction(int32_t _index, System::Action* _action) { DicTweenAction->Add(_index, _action); }
    void ClearTweenAction() { DicTweenAction->Clear(); }
    void OnDestroy();
    void EndOnFinished(zunda::UITweener* Tween);

private:
    int32_t nIndex;
    KeptDelegates<1> m_KeptDelegates;
};

class CListTweenPosition : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(CListTweenPosition, KestoEngine::ZedaDurerurod)
public:
    using Tweens = System::Collections::Generic::List<brask::Ref<zunda::TweenPosition>>;
    brask::Ref<Tweens> TwPosList;

    void Ctor();
    void OnEnable();
    void Start();
    void EndOnFinished(zunda::UITweener* Tween);

private:
    int32_t nIndex;
    KeptDelegates<1> m_KeptDelegates;
};

class CFadeInOut : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(CFadeInOut, KestoEngine::ZedaDurerurod)
public:
    brask::Ref<zunda::TweenAlpha> FadeIn;
    brask::Ref<zunda::TweenAlpha> FadeOut;
    void PlayFadeIn();
    void PlayFadeOut();
};

class CPanelClippingMove : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(CPanelClippingMove, KestoEngine::ZedaDurerurod)
public:
    brask::Ref<zunda::UIPanel> m_ClipPanel;
    float TotalMoveTime;
    void OnEnable();
    void SetPosition(KestoEngine::Vector4 ToClipRange);
    void Update();

private:
    KestoEngine::Vector4 m_vecFrom;
    KestoEngine::Vector4 m_vecTo;
    float m_fLocalTime;
};

// Replays a sprite animation (one that ends) each time a pause has passed since its last play ended,
// in the fixed step; the sprite and the animation are off during the pause.
class CDelaySpriteAnimation : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(CDelaySpriteAnimation, KestoEngine::ZedaDurerurod)
public:
    float m_fDelay;
    brask::Ref<zunda::UISprite> m_Sprite;
    brask::Ref<zunda::UISpriteAnimation> m_SpriteAnim;
    // The pause starts again from 0, not playing.
    void Initialize();
    void FixedUpdate();

private:
    float m_fLocalTime;
    bool m_bSprPlaying;
};

// Plays a one-shot animation; when it ends its object goes off, the sprite's object comes on and
// the action set runs.
class CSprAnimInstantEffect : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(CSprAnimInstantEffect, KestoEngine::ZedaDurerurod)
public:
    brask::Ref<UISpriteAnimationInstant> SprAnimInstant;
    brask::Ref<zunda::UISprite> SprEffect;
    brask::Ref<KestoEngine::Transform> m_TransScale;
    void SetAction(System::Action* ActionEffect) { m_ActionEffect = ActionEffect; }
    void Show();
    void EndSprAnimInstant();

private:
    brask::Ref<System::Action> m_ActionEffect;
};

// Settings of a move with a fade that a screen reads; no behaviour of its own.
class CMoveAlpha : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(CMoveAlpha, KestoEngine::ZedaDurerurod)
public:
    brask::Ref<zunda::TweenPosition> m_TweenPosition;
    brask::Ref<zunda::TweenAlpha> m_TweenAlpha;
    float m_fMoveTime;
    float m_fAlphaTime;
};

// The frame index at which a screen pauses a sprite animation.
class PauseSprAnimByFindIndex : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(PauseSprAnimByFindIndex, KestoEngine::ZedaDurerurod)
public:
    int32_t m_PauseIndex;
    void Awake();
    void SetPauseIndex(int32_t index) { m_PauseIndex = index; }

private:
    brask::Ref<KestoEngine::Transform> m_transform;
};
} // namespace game
