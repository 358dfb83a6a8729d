/*
 * Chains the tweens of a breaking heart through their finish handlers, so no per-frame code is
 * involved. StartFailHeart plays the move-in, whose end calls StartBreak; that calls
 * StartSeqTransform for each half, and a finished step calls it again through a HeartStep holding
 * the next index. The last step of a half leads to OnEnd, which hands out the kept callback once.
 * ResetEffect has to come before another run, because a run leaves the halves moved and faded.
 */
#include "game/ui-widgets/card-views/FailHeartEffect.h"

#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "zunda/TweenAlpha.h"
#include "zunda/TweenPosition.h"
#include "zunda/TweenTransform.h"

namespace game
{
namespace
{
// The finish handler of one waypoint step: the half's next step.
class HeartStep : public brask::Object
{
    // A finish handler receives only the tween, so the half, its waypoints and the index to play
    // next are kept here, in one object per linked step.
    BRASK_CLASS(HeartStep, brask::Object)
public:
    brask::Ref<FailHeartEffect> owner;
    brask::Ref<KestoEngine::GameObject> pt;
    brask::Ref<FailHeartEffect::Points> pts;
    int32_t index;
    void Next(zunda::UITweener*) { brask::Ref<FailHeartEffect>(owner)->StartSeqTransform(pt.Get(), pts.Get(), index); }
};

// Reset comes before Play so that a tween that has already run starts from its beginning again.
void Restart(zunda::UITweener* tween)
{
    tween->Reset();
    tween->Play(true);
}
} // namespace

void FailHeartEffect::Ctor()
{
    m_LeftPositions = Points::New();
    m_RightPositions = Points::New();
}

void FailHeartEffect::StartFailHeart(System::Action* onNumPoint, System::Action* onEnd)
{
    m_OnEndFunc = onEnd;
    m_OnNumPoint = onNumPoint;
    if (m_OnNumPoint != nullptr)
    {
        brask::Ref<System::Action> start = m_OnNumPoint;
        m_OnNumPoint = nullptr;
        start->Invoke();
    }
    brask::Ref<zunda::TweenPosition> move = GetComponent<zunda::TweenPosition>();
    if (move == nullptr)
        return;
    Restart(move.Get());
    move->onFinished = zunda::UITweener::OnFinished::Create(this, "StartBreak");
}

void FailHeartEffect::StartBreak(zunda::UITweener* tw)
{
    // Steps count from 1, because waypoint 0 is the rest position that ResetEffect puts the half
    // back on.
    StartSeqTransform(m_LeftHt.Get(), m_LeftPositions.Get(), 1);
    StartSeqTransform(m_RightHt.Get(), m_RightPositions.Get(), 1);
}

void FailHeartEffect::StartSeqTransform(KestoEngine::GameObject* pt, Points* pts, int32_t index)
{
    if (pt == nullptr || pts == nullptr)
        return;
    brask::Ref<KestoEngine::GameObject> half = pt;
    brask::Ref<brask::Array<brask::Ref<zunda::TweenTransform>>> steps = half->GetComponents<zunda::TweenTransform>();
    for (uintptr_t i = 0; steps != nullptr && i < steps->Length(); ++i)
    {
        brask::Ref<zunda::TweenTransform> step = steps->Data()[i];
        if (step == nullptr || step->tweenGroup != index)
            continue;
        // The list serves only for its count here; the movement itself belongs to the tweens on
        // the half. With four waypoints, indexes 1 and 2 link to the following step, while 3 has
        // no successor (3 + 1 is not below 4), so it links to OnEnd and starts the fade.
        if (index + 1 < pts->get_Count())
        {
            HeartStep* next = brask::NewObject<HeartStep>();
            next->owner = this;
            next->pt = half;
            next->pts = pts;
            next->index = index + 1;
            step->onFinished = zunda::UITweener::OnFinished::Create(next, "Next");
        }
        else
        {
            step->onFinished = zunda::UITweener::OnFinished::Create(this, "OnEnd");
            if (brask::Ref<zunda::TweenAlpha> fade = half->GetComponent<zunda::TweenAlpha>(); fade != nullptr)
                Restart(fade.Get());
        }
        Restart(step.Get());
    }
}

void FailHeartEffect::OnEnd(zunda::UITweener* tw)
{
    // Both halves finish here. The first one takes the callback and the second finds null and
    // returns, so the callback runs once, when the quicker half is done. The field is emptied
    // before Invoke, so a callback that starts the effect again does not lose the new onEnd it has
    // just stored.
    if (m_OnEndFunc == nullptr)
        return;
    brask::Ref<System::Action> end = m_OnEndFunc;
    m_OnEndFunc = nullptr;
    end->Invoke();
}

void FailHeartEffect::ResetEffect()
{
    if (brask::Ref<zunda::TweenPosition> move = GetComponent<zunda::TweenPosition>(); move != nullptr)
        move->Reset();
    // A missing half is skipped; a half without waypoints stays where it is but still gets its
    // fade reset.
    const auto rest = [](KestoEngine::GameObject* half, Points* pts) {
        if (half == nullptr)
            return;
        if (pts != nullptr && pts->get_Count() > 0 && pts->get_Item(0) != nullptr)
            half->get_transform()->set_localPosition(pts->get_Item(0)->get_transform()->get_localPosition());
        if (brask::Ref<zunda::TweenAlpha> fade = half->GetComponent<zunda::TweenAlpha>(); fade != nullptr)
            fade->Reset();
    };
    rest(m_LeftHt.Get(), m_LeftPositions.Get());
    rest(m_RightHt.Get(), m_RightPositions.Get());
}

void HeartStep::Register(brask::ClassBuilder<HeartStep>& c)
{
    c.Name("", "FailHeartEffect+HeartStep")
        .Field("owner", &HeartStep::owner)
        .Field("pt", &HeartStep::pt)
        .Field("pts", &HeartStep::pts)
        .Field("index", &HeartStep::index)
        .Method("Next", &HeartStep::Next);
}

void FailHeartEffect::Register(brask::ClassBuilder<FailHeartEffect>& c)
{
    using Self = FailHeartEffect;
    c.Name("", "FailHeartEffect")
        .Constructor(&Self::Ctor)
        .Field("m_LeftHt", &Self::m_LeftHt)
        .Field("m_RightHt", &Self::m_RightHt)
        .Field("m_LeftPositions", &Self::m_LeftPositions)
        .Field("m_RightPositions", &Self::m_RightPositions)
        .Field("m_OnEndFunc", &Self::m_OnEndFunc, BRASK_FIELD_PRIVATE)
        .Field("m_OnNumPoint", &Self::m_OnNumPoint, BRASK_FIELD_PRIVATE)
        .Method("StartFailHeart", &Self::StartFailHeart)
        .Method("ResetEffect", &Self::ResetEffect)
        .Method("StartBreak", &Self::StartBreak)
        .Method("StartSeqTransform", &Self::StartSeqTransform)
        .Method("OnEnd", &Self::OnEnd);
}
} // namespace game

namespace game
{
// The classes of this file, for the library's registration list.
void RegisterFailHeartEffectClasses()
{
    brask::ClassOf<FailHeartEffect>();
}
} // namespace game
