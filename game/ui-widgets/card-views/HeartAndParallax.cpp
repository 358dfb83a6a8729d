/*
 * Drives two independent components. FailHeartEffect is a chain of tween finish handlers:
 * StartFailHeart starts the move-in, its finish calls StartBreak, and from there each half runs
 * one TweenTransform after another through HeartStep objects until its last step reports to OnEnd.
 * ResetEffect puts the tweens and halves back for another run. Fake3dObject measures a share for
 * each living child in Start and then, in Update, adds that share of the root's sideways movement
 * to the child's own position.
 */
#include "game/ui-widgets/card-views/HeartAndParallax.h"

#include <limits>

#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "zunda/TweenAlpha.h"
#include "zunda/TweenPosition.h"
#include "zunda/TweenTransform.h"
#include "zunda/UISprite.h"

namespace game
{
namespace
{
// The finish handler of one waypoint step: the half's next step.
class HeartStep : public brask::Object
{
    BRASK_CLASS(HeartStep, brask::Object)
public:
    // A finish handler is handed only the tween, so the half, its waypoints and the step number
    // travel in an object of their own, one for each chained step.
    brask::Ref<FailHeartEffect> owner;
    brask::Ref<KestoEngine::GameObject> pt;
    brask::Ref<FailHeartEffect::Points> pts;
    int32_t index;
    // index already names the step to start, not the one that has just finished.
    void Next(zunda::UITweener*) { brask::Ref<FailHeartEffect>(owner)->StartSeqTransform(pt.Get(), pts.Get(), index); }
};

void Restart(zunda::UITweener* tween)
{
    tween->Reset();
    tween->Play(true);
}

// The lowest bottom edge of a widget from its local y and height (its local scale) by its pivot.
float BottomEdge(zunda::UISprite* sprite)
{
    KestoEngine::Transform* t = sprite->get_transform();
    const float y = t->get_localPosition().y;
    const float height = t->get_localScale().y;
    // For a sprite at y = -100 with height 60, a top pivot gives -160, a middle one -130 and a
    // bottom one -100. The values are in the coordinates of the sprite's own parent.
    switch (sprite->get_pivot())
    {
        case zunda::UIWidget::Pivot::TopLeft:
        case zunda::UIWidget::Pivot::Top:
        case zunda::UIWidget::Pivot::TopRight: return y - height;
        case zunda::UIWidget::Pivot::Left:
        case zunda::UIWidget::Pivot::Center:
        case zunda::UIWidget::Pivot::Right: return y - 0.5f * height;
        default: return y;
    }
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
        // The field is emptied before the call, so the callback runs once for each start and a
        // start made from inside it finds no leftover.
        brask::Ref<System::Action> start = m_OnNumPoint;
        m_OnNumPoint = nullptr;
        start->Invoke();
    }
    // The move-in tween must sit on this component's own object; the break and the end callback
    // both hang on its finish.
    brask::Ref<zunda::TweenPosition> move = GetComponent<zunda::TweenPosition>();
    if (move == nullptr)
        return;
    Restart(move.Get());
    move->onFinished = zunda::UITweener::OnFinished::Create(this, "StartBreak");
}

void FailHeartEffect::StartBreak(zunda::UITweener* tw)
{
    // Steps count from 1 because waypoint 0 is the rest position that ResetEffect uses. The two
    // halves run separate chains, which may differ in length.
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
        // A step is found by its tween group, so a half needs a TweenTransform for every group
        // from 1 up to its last waypoint; its chain stops at a number that has none.
        if (step == nullptr || step->tweenGroup != index)
            continue;
        // Only the number of waypoints is read here. With 4 waypoints, steps 1 and 2 lead on to
        // the next one, while step 3 is the last: it reports to OnEnd and starts the fade together
        // with its own movement.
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
    if (m_OnEndFunc == nullptr)
        return;
    // The last step of each half arrives here. The first arrival takes the callback out of the
    // field, so the second finds null and the callback runs once. Emptying the field before the
    // call also keeps a new callback that a restart from inside it may store.
    brask::Ref<System::Action> end = m_OnEndFunc;
    m_OnEndFunc = nullptr;
    end->Invoke();
}

void FailHeartEffect::ResetEffect()
{
    if (brask::Ref<zunda::TweenPosition> move = GetComponent<zunda::TweenPosition>(); move != nullptr)
        move->Reset();
    const auto rest = [](KestoEngine::GameObject* half, Points* pts) {
        if (half == nullptr)
            return;
        // The position is copied in local coordinates, so the half lands on the waypoint when both
        // have the same parent. Without waypoints the half stays where it is and only its fade is
        // reset.
        if (pts != nullptr && pts->get_Count() > 0 && pts->get_Item(0) != nullptr)
            half->get_transform()->set_localPosition(pts->get_Item(0)->get_transform()->get_localPosition());
        if (brask::Ref<zunda::TweenAlpha> fade = half->GetComponent<zunda::TweenAlpha>(); fade != nullptr)
            fade->Reset();
    };
    rest(m_LeftHt.Get(), m_LeftPositions.Get());
    rest(m_RightHt.Get(), m_RightPositions.Get());
}

void Fake3dObject::Ctor()
{
    m_ChildObjList = Children::New();
    // Default for the y at which a child moves exactly as far as the root; it is the divisor of
    // the shares in Start.
    m_BottomY = -320.0f;
    m_MultiplyValues = Shares::New();
}

void Fake3dObject::Start()
{
    for (int32_t c = 0; c < m_ChildObjList->get_Count(); ++c)
    {
        brask::Ref<KestoEngine::GameObject> child = m_ChildObjList->get_Item(c);
        if (child == nullptr)
            continue;
        float lowest = std::numeric_limits<float>::infinity();
        brask::Ref<brask::Array<brask::Ref<zunda::UISprite>>> sprites =
            child->GetComponentsInChildren<zunda::UISprite>(true);
        for (uintptr_t i = 0; sprites != nullptr && i < sprites->Length(); ++i)
            if (zunda::UISprite* sprite = sprites->Data()[i].Get(); sprite != nullptr)
                if (const float bottom = BottomEdge(sprite); bottom < lowest)
                    lowest = bottom;
        // The lowest sprite edge sets the share: with m_BottomY = -320, an edge at -160 gives 0.5,
        // one at 0 gives 0, and one at 80 gives -0.25, which moves against the root. The child is
        // the key, so it should be listed only once.
        m_MultiplyValues->Add(child, lowest / m_BottomY);
    }
    // Taking the starting x here keeps the first Update from treating the root's initial position
    // as a movement.
    if (m_RootObj != nullptr)
        m_PrevRootPosX = m_RootObj->get_transform()->get_localPosition().x;
}

void Fake3dObject::Update()
{
    if (m_RootObj == nullptr)
        return;
    const float x = m_RootObj->get_transform()->get_localPosition().x;
    if (x == m_PrevRootPosX)
        return;
    const float moved = x - m_PrevRootPosX;
    // Only the change since the last movement is added, so each child keeps its own offset: a root
    // going from x 10 to 30 moves a child with share 0.5 by 10. Children destroyed since Start are
    // passed over.
    m_MultiplyValues->ForEach([moved](const brask::Ref<KestoEngine::GameObject>& child, float share) {
        if (!brask::IsAlive(child.Get()))
            return;
        KestoEngine::Transform* t = brask::Ref<KestoEngine::GameObject>(child)->get_transform();
        KestoEngine::Vector3 p = t->get_localPosition();
        p.x += moved * share;
        t->set_localPosition(p);
    });
    m_PrevRootPosX = x;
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
    // StartBreak and OnEnd are also named as strings where the finish handlers are created, so a
    // rename has to cover both places.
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
BRASK_REGISTER_AT_STARTUP(FailHeartEffect)

void Fake3dObject::Register(brask::ClassBuilder<Fake3dObject>& c)
{
    using Self = Fake3dObject;
    c.Name("", "Fake3dObject")
        .Constructor(&Self::Ctor)
        .Field("m_RootObj", &Self::m_RootObj)
        .Field("m_ChildObjList", &Self::m_ChildObjList)
        .Field("m_BottomY", &Self::m_BottomY)
        .Field("m_MultiplyValues", &Self::m_MultiplyValues, BRASK_FIELD_PRIVATE)
        .Field("m_PrevRootPosX", &Self::m_PrevRootPosX, BRASK_FIELD_PRIVATE)
        .Method("Start", &Self::Start)
        .Method("Update", &Self::Update);
}
BRASK_REGISTER_AT_STARTUP(Fake3dObject)
} // namespace game
