/*
 * Plays tweens, fades, clip moves and sprite animations in timed order. The two list classes run
 * one tween at a time: StartTween makes the owner's EndOnFinished the tween's notification, and
 * that method switches the finished tween off, advances nIndex and starts the next. The clip mover
 * and the delayed sprite animation instead count their own time in the engine's update calls.
 * Methods reached by name must be registered under that same name at the end of the code.
 */
#include "game/ui-widgets/effects/TweenSequences.h"

#include "game/ui-widgets/controls/UISpriteAnimationInstant.h"
#include "scripting-api/application/TimeAndRandom.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "zunda/TweenAlpha.h"
#include "zunda/TweenPosition.h"
#include "zunda/UIPanel.h"
#include "zunda/UISprite.h"
#include "zunda/UISpriteAnimation.h"

namespace game
{
namespace
{
// Resets `tween` to its start, enables it and makes `owner`'s EndOnFinished its notification (the
// owner's kept delegate: a list that plays again and again makes no new one).
template <size_t N> void StartTween(zunda::UITweener* tween, brask::Object* owner, KeptDelegates<N>& kept)
{
    // A list moves on only when a started tween reports its end, so each entry has to pass this
    // check for the sequence to reach the one after it.
    if (!brask::IsAlive(tween))
        return;
    tween->Reset();
    tween->set_enabled(true);
    tween->onFinished = kept.template Of<zunda::UITweener::OnFinished>(owner, "EndOnFinished");
}

void Disable(zunda::UITweener* tween)
{
    if (brask::IsAlive(tween))
        tween->set_enabled(false);
}
} // namespace

void CListTween::OnFinished::Invoke(CListTween* listTween)
{
    // The reflective call takes an array of argument pointers; the single entry matches the
    // one-parameter method that Create looks up.
    void* args[] = {listTween};
    DynamicInvoke(args);
}

CListTween::OnFinished* CListTween::OnFinished::Create(brask::Object* target, const char* methodName)
{
    // The 1 is the parameter count: the target's class must have registered a method of this name
    // that takes one argument, the list that ended.
    BraskMethod* m = brask_class_get_method_from_name(target->GetClass(), methodName, 1);
    return static_cast<OnFinished*>(System::MulticastDelegate::Create(StaticClass(), target, m));
}

void CListTween::Ctor()
{
    TweenList = Tweens::New();
    DicTweenAction = Actions::New();
    // The action table's entries are made with the list (room for three actions), so that a list
    // given its actions each time it plays (a duel's cut-in) makes none while it plays.
    DicTweenAction->Add(0, nullptr);
    // Takes the placeholder out again. Clearing a dictionary keeps the room it has allocated,
    // which is the point of adding and removing an entry.
    DicTweenAction->Clear();
}

// Puts every tween at its start and stops it, so that none runs out of turn when the first is
// started.
void CListTween::Init()
{
    nIndex = 0;
    for (int32_t i = 0; i < TweenList->get_Count(); ++i)
        if (zunda::UITweener* tween = TweenList->get_Item(i).Get(); brask::IsAlive(tween))
            tween->ResetAndStop();
}

void CListTween::OnEnable()
{
    // Init has to come first: it stops all tweens, including the one started just below. Each
    // enabling therefore plays the list from its first entry.
    Init();
    if (TweenList->get_Count() > 0)
        StartTween(TweenList->get_Item(0).Get(), this, m_KeptDelegates);
}

void CListTween::OnDestroy()
{
    TweenList->Clear();
    DicTweenAction->Clear();
}

// Called when the current tween ends. nIndex still names that tween while it is switched off and
// its action is looked up, and moves on only afterwards. With three tweens, actions 0, 1 and 2
// each run after their own tween, and the third end raises nIndex to 3 and closes the list.
void CListTween::EndOnFinished(zunda::UITweener* Tween)
{
    // The check covers a list that has become shorter since the tween was started.
    if (nIndex < TweenList->get_Count())
        Disable(TweenList->get_Item(nIndex).Get());
    // The local reference keeps the action alive while it runs, even if it changes the table.
    brask::Ref<System::Action> action;
    if (DicTweenAction->TryGetValue(nIndex, action) && action != nullptr)
        action->Invoke();
    if (++nIndex >= TweenList->get_Count())
    {
        if (EndListTween != nullptr)
            EndListTween->Invoke(this);
        // Back to the first entry, but nothing is started here: the list does not loop by itself.
        nIndex = 0;
        return;
    }
    StartTween(TweenList->get_Item(nIndex).Get(), this, m_KeptDelegates);
}

void CListTweenPosition::Ctor()
{
    TwPosList = Tweens::New();
}

// Only rewinds and stops the tweens; unlike in CListTween, the playing begins in Start. OnEnable
// runs before Start, so the first tween is not stopped again after it has begun.
void CListTweenPosition::OnEnable()
{
    for (int32_t i = 0; i < TwPosList->get_Count(); ++i)
        if (zunda::TweenPosition* tween = TwPosList->get_Item(i).Get(); brask::IsAlive(tween))
            tween->ResetAndStop();
}

void CListTweenPosition::Start()
{
    nIndex = 0;
    if (TwPosList->get_Count() > 0)
        StartTween(TwPosList->get_Item(0).Get(), this, m_KeptDelegates);
}

void CListTweenPosition::EndOnFinished(zunda::UITweener* Tween)
{
    // After the last tween nIndex stays at the list's length, as there is no wrap to 0, and this
    // check then keeps the lookup in range.
    if (nIndex < TwPosList->get_Count())
        Disable(TwPosList->get_Item(nIndex).Get());
    if (++nIndex < TwPosList->get_Count())
        StartTween(TwPosList->get_Item(nIndex).Get(), this, m_KeptDelegates);
}

void CFadeInOut::PlayFadeIn()
{
    // The opposite fade is stopped first, so that the two tweens do not run against each other.
    Disable(FadeOut.Get());
    if (FadeIn != nullptr)
    {
        FadeIn->Reset();
        FadeIn->set_enabled(true);
    }
}

void CFadeInOut::PlayFadeOut()
{
    Disable(FadeIn.Get());
    if (FadeOut != nullptr)
    {
        FadeOut->Reset();
        FadeOut->set_enabled(true);
    }
}

// Each enabling restarts the clock and takes the panel's present clip range as the start of the
// move.
void CPanelClippingMove::OnEnable()
{
    m_fLocalTime = 0.0f;
    if (m_ClipPanel != nullptr)
        m_vecFrom = m_ClipPanel->get_clipRange();
}

void CPanelClippingMove::SetPosition(KestoEngine::Vector4 ToClipRange)
{
    // The start is read again, so the move goes on from where the panel is now. The clock is not
    // touched; OnEnable is what sets it to 0.
    if (m_ClipPanel != nullptr)
        m_vecFrom = m_ClipPanel->get_clipRange();
    m_vecTo = ToClipRange;
}

void CPanelClippingMove::Update()
{
    m_fLocalTime += KestoEngine::Time::get_deltaTime();
    if (m_ClipPanel == nullptr)
        return;
    // Tested before the division below, so a TotalMoveTime of 0 jumps straight to the target and
    // never divides by zero. Setting m_vecTo itself makes the move end exactly on it, whatever the
    // last frame's length.
    if (m_fLocalTime >= TotalMoveTime)
    {
        m_ClipPanel->set_clipRange(m_vecTo);
        // Stops further updates; enabling the component again begins a new move.
        set_enabled(false);
        return;
    }
    // Share of the way covered, below 1 at this point. With a total of 0.5 and 0.2 elapsed it is
    // 0.4, so an x going from 100 to 200 stands at 140.
    const float share = m_fLocalTime * (1.0f / TotalMoveTime);
    m_ClipPanel->set_clipRange(KestoEngine::Vector4(
        m_vecFrom.x + (m_vecTo.x - m_vecFrom.x) * share, m_vecFrom.y + (m_vecTo.y - m_vecFrom.y) * share,
        m_vecFrom.z + (m_vecTo.z - m_vecFrom.z) * share, m_vecFrom.w + (m_vecTo.w - m_vecFrom.w) * share));
}

void CDelaySpriteAnimation::Initialize()
{
    m_fLocalTime = 0.0f;
    m_bSprPlaying = false;
}

// Alternates between waiting and playing: after m_fDelay the sprite is shown and its animation
// started, and when the animation stops both are switched off and the wait begins anew.
void CDelaySpriteAnimation::FixedUpdate()
{
    m_fLocalTime += KestoEngine::Time::get_fixedDeltaTime();
    if (m_bSprPlaying)
    {
        if (m_SpriteAnim != nullptr && !m_SpriteAnim->get_isPlaying())
        {
            // Time also adds up while the animation plays. Zeroing it here makes the next delay
            // count from the animation's end and not from its start.
            m_fLocalTime = 0.0f;
            m_bSprPlaying = false;
            if (m_Sprite != nullptr)
                m_Sprite->set_enabled(false);
            m_SpriteAnim->set_enabled(false);
        }
        return;
    }
    if (m_fLocalTime >= m_fDelay)
    {
        m_bSprPlaying = true;
        if (m_Sprite != nullptr)
            m_Sprite->set_enabled(true);
        if (m_SpriteAnim != nullptr)
        {
            m_SpriteAnim->set_enabled(true);
            m_SpriteAnim->Reset();
        }
    }
}

void CSprAnimInstantEffect::Show()
{
    if (SprAnimInstant == nullptr)
        return;
    SprAnimInstant->Reset();
    // The end step is looked up by name with no parameters, so it has to stay registered as
    // EndSprAnimInstant. Each Show sets the callback anew.
    SprAnimInstant->set_OnFinished(static_cast<System::Action*>(System::MulticastDelegate::Create(
        System::Action::StaticClass(), this, brask_class_get_method_from_name(GetClass(), "EndSprAnimInstant", 0))));
}

// Swaps the finished animation for the lasting effect object and then runs the action, which thus
// finds the swap already done.
void CSprAnimInstantEffect::EndSprAnimInstant()
{
    if (SprAnimInstant != nullptr)
        SprAnimInstant->get_gameObject()->SetActive(false);
    if (SprEffect != nullptr)
        SprEffect->get_gameObject()->SetActive(true);
    if (m_ActionEffect != nullptr)
        brask::Ref<System::Action>(m_ActionEffect)->Invoke();
}

void PauseSprAnimByFindIndex::Awake()
{
    m_transform = get_transform();
}

void CListTween::OnFinished::Register(brask::ClassBuilder<OnFinished>& c)
{
    // The plus sign is the library's way of naming a nested class, here the delegate type inside
    // CListTween.
    c.Name("", "CListTween+OnFinished").Flags(BRASK_CLASS_SEALED).Method("Invoke", &OnFinished::Invoke);
}

void CListTween::Register(brask::ClassBuilder<CListTween>& c)
{
    using Self = CListTween;
    // EndOnFinished must stay in this table, because StartTween finds it by that string;
    // CListTweenPosition needs its own entry for the same reason.
    c.Name("", "CListTween")
        .Constructor(&Self::Ctor)
        .Field("TweenList", &Self::TweenList)
        .Field("DicTweenAction", &Self::DicTweenAction)
        .Field("EndListTween", &Self::EndListTween)
        .Field("nIndex", &Self::nIndex, BRASK_FIELD_PRIVATE)
        .Method("Awake", &Self::Awake)
        .Method("Init", &Self::Init)
        .Method("OnEnable", &Self::OnEnable)
        .Method("Replay", &Self::Replay)
        .Method("AddAction", &Self::AddAction)
        .Method("ClearTweenAction", &Self::ClearTweenAction)
        .Method("OnDestroy", &Self::OnDestroy)
        .Method("EndOnFinished", &Self::EndOnFinished);
}

void CListTweenPosition::Register(brask::ClassBuilder<CListTweenPosition>& c)
{
    using Self = CListTweenPosition;
    c.Name("", "CListTweenPosition")
        .Constructor(&Self::Ctor)
        .Field("TwPosList", &Self::TwPosList)
        .Field("nIndex", &Self::nIndex, BRASK_FIELD_PRIVATE)
        .Method("OnEnable", &Self::OnEnable)
        .Method("Start", &Self::Start)
        .Method("EndOnFinished", &Self::EndOnFinished);
}

void CFadeInOut::Register(brask::ClassBuilder<CFadeInOut>& c)
{
    c.Name("", "CFadeInOut")
        .Field("FadeIn", &CFadeInOut::FadeIn)
        .Field("FadeOut", &CFadeInOut::FadeOut)
        .Method("PlayFadeIn", &CFadeInOut::PlayFadeIn)
        .Method("PlayFadeOut", &CFadeInOut::PlayFadeOut);
}

void CPanelClippingMove::Register(brask::ClassBuilder<CPanelClippingMove>& c)
{
    using Self = CPanelClippingMove;
    c.Name("", "CPanelClippingMove")
        .Field("m_ClipPanel", &Self::m_ClipPanel)
        .Field("m_vecFrom", &Self::m_vecFrom, BRASK_FIELD_PRIVATE)
        .Field("m_vecTo", &Self::m_vecTo, BRASK_FIELD_PRIVATE)
        .Field("m_fLocalTime", &Self::m_fLocalTime, BRASK_FIELD_PRIVATE)
        .Field("TotalMoveTime", &Self::TotalMoveTime)
        .Method("OnEnable", &Self::OnEnable)
        .Method("SetPosition", &Self::SetPosition)
        .Method("Update", &Self::Update);
}

void CDelaySpriteAnimation::Register(brask::ClassBuilder<CDelaySpriteAnimation>& c)
{
    using Self = CDelaySpriteAnimation;
    c.Name("", "CDelaySpriteAnimation")
        .Field("m_fDelay", &Self::m_fDelay)
        .Field("m_Sprite", &Self::m_Sprite)
        .Field("m_SpriteAnim", &Self::m_SpriteAnim)
        .Field("m_fLocalTime", &Self::m_fLocalTime, BRASK_FIELD_PRIVATE)
        .Field("m_bSprPlaying", &Self::m_bSprPlaying, BRASK_FIELD_PRIVATE)
        .Method("Initialize", &Self::Initialize)
        .Method("FixedUpdate", &Self::FixedUpdate);
}

void CSprAnimInstantEffect::Register(brask::ClassBuilder<CSprAnimInstantEffect>& c)
{
    using Self = CSprAnimInstantEffect;
    c.Name("", "CSprAnimInstantEffect")
        .Field("SprAnimInstant", &Self::SprAnimInstant)
        .Field("SprEffect", &Self::SprEffect)
        .Field("m_TransScale", &Self::m_TransScale)
        .Field("m_ActionEffect", &Self::m_ActionEffect, BRASK_FIELD_PRIVATE)
        .Method("SetAction", &Self::SetAction)
        .Method("Show", &Self::Show)
        .Method("EndSprAnimInstant", &Self::EndSprAnimInstant);
}

void CMoveAlpha::Register(brask::ClassBuilder<CMoveAlpha>& c)
{
    // Only fields are registered: the class holds two tweens and their times for other code to
    // use.
    c.Name("", "CMoveAlpha")
        .Field("m_TweenPosition", &CMoveAlpha::m_TweenPosition)
        .Field("m_TweenAlpha", &CMoveAlpha::m_TweenAlpha)
        .Field("m_fMoveTime", &CMoveAlpha::m_fMoveTime)
        .Field("m_fAlphaTime", &CMoveAlpha::m_fAlphaTime);
}

void PauseSprAnimByFindIndex::Register(brask::ClassBuilder<PauseSprAnimByFindIndex>& c)
{
    using Self = PauseSprAnimByFindIndex;
    c.Name("", "PauseSprAnimByFindIndex")
        .Field("m_transform", &Self::m_transform, BRASK_FIELD_PRIVATE)
        .Field("m_PauseIndex", &Self::m_PauseIndex)
        .Method("Awake", &Self::Awake)
        .Method("SetPauseIndex", &Self::SetPauseIndex);
}
} // namespace game

namespace game
{
// The classes of this file, for the library's registration list.
void RegisterTweenSequencesClasses()
{
    // The results are dropped; the calls are made for the registration they bring about. A
    // component class added above needs its own line here.
    brask::ClassOf<CListTween>();
    brask::ClassOf<CListTweenPosition>();
    brask::ClassOf<CFadeInOut>();
    brask::ClassOf<CPanelClippingMove>();
    brask::ClassOf<CDelaySpriteAnimation>();
    brask::ClassOf<CSprAnimInstantEffect>();
    brask::ClassOf<CMoveAlpha>();
    brask::ClassOf<PauseSprAnimByFindIndex>();
}
} // namespace game
