/*
 * Init measures how far the label must move to show its end, and Update then moves it between
 * m_From and m_To. The loop runs through delay, scroll and rest, with m_Delta as the one timer for
 * all three, set back to zero at each change. Play starts the loop only after a successful
 * measure, which m_IsInit records. LegendTxt is a separate small component.
 */
#include "game/ui-widgets/controls/LabelScroller.h"

#include "game/ui-widgets/controls/UIStaticLabel.h"
#include "scripting-api/application/TimeAndRandom.h" // Time.deltaTime
#include "scripting-api/core/Object.h"               // Object.Destroy
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "zunda/UILabel.h"
#include "zunda/UIPanel.h"

namespace game
{
void LabelScroller::Init(bool bForced)
{
    if (m_IsInit && !bForced)
        return;
    m_Label = GetComponent<zunda::UILabel>();
    KestoEngine::Transform* parent = get_transform()->get_parent();
    m_Panel = parent != nullptr ? parent->GetComponent<zunda::UIPanel>() : nullptr;
    if (!brask::IsAlive(m_Label.Get()) || !brask::IsAlive(m_Panel.Get()))
        return;
    // The position at this moment becomes the start of the scroll, so a forced call expects the
    // label to stand at its resting place.
    m_From = get_transform()->get_localPosition();
    // A static label's text is not final yet: it calls Init(true) once it has set it.
    if (!bForced && brask_class_is_subclass_of(m_Label->GetClass(), brask::ClassOf<UIStaticLabel>(), false))
        return;
    const float endX = m_Label->CalculateLineEndPos(1, true).x;
    const KestoEngine::Vector4 clip = m_Panel->get_clipRange();
    // The clip range holds its centre in x and its width in z: centre 0 and width 200 put the
    // right edge at 100.
    const float rightEdge = clip.x + clip.z * 0.5f;
    if (rightEdge >= endX)
    {
        set_enabled(false);
        return;
    }
    // The label moves left by the part that sticks out: from 0, with the edge at 100 and the text
    // ending at 260, the target x is -160.
    m_To = KestoEngine::Vector3(m_From.x + rightEdge - endX, m_From.y, m_From.z);
    m_IsInit = true;
}

void LabelScroller::Start()
{
    Init();
    if (m_IsInit)
        Play();
}

void LabelScroller::Play()
{
    if (!m_IsInit)
        Init();
    if (!m_IsInit)
        return;
    // Stop and a fitting measure both disable the component, and a disabled one gets no Update.
    set_enabled(true);
    m_Delta = 0.0f;
    get_transform()->set_localPosition(m_From);
    m_IsPlaying = true;
    m_IsIntervaling = false;
    m_IsDelaying = m_StartDelay > 0.0f;
}

void LabelScroller::Stop()
{
    // Before a successful measure nothing has scrolled, so there is no move to undo.
    if (m_IsInit)
        get_transform()->set_localPosition(m_From);
    m_IsPlaying = false;
    m_IsIntervaling = false;
    set_enabled(false);
}

void LabelScroller::Update()
{
    if (!m_IsPlaying)
        return;
    m_Delta += KestoEngine::Time::get_deltaTime();
    if (m_IsDelaying)
    {
        if (m_Delta >= m_StartDelay)
        {
            m_IsDelaying = false;
            m_Delta = 0.0f;
        }
        return;
    }
    if (m_IsIntervaling)
    {
        if (m_Delta >= m_Interval)
        {
            m_IsIntervaling = false;
            get_transform()->set_localPosition(m_From);
            m_Delta = 0.0f;
            // The start delay applies to each round, not just the first; at zero the scroll begins
            // with the next update.
            m_IsDelaying = m_StartDelay > 0.0f;
        }
        return;
    }
    // A duration of zero or less counts as finished at once, which also avoids dividing by zero.
    // With a duration of 2, a timer of 0.5 gives t = 0.25.
    const float t = KestoEngine::Mathf::Clamp01(m_Duration > 0.0f ? m_Delta / m_Duration : 1.0f);
    get_transform()->set_localPosition(KestoEngine::Vector3::Lerp(m_From, m_To, t));
    if (m_Delta >= m_Duration)
    {
        m_IsIntervaling = true;
        m_Delta = 0.0f;
    }
}

void LegendTxt::OnDisable()
{
    KestoEngine::Object::Destroy(get_gameObject());
}

void LabelScroller::Register(brask::ClassBuilder<LabelScroller>& c)
{
    using Self = LabelScroller;
    c.Name("", "LabelScroller")
        .Field("m_Duration", &Self::m_Duration)
        .Field("m_StartDelay", &Self::m_StartDelay)
        .Field("m_Interval", &Self::m_Interval)
        .Field("m_IsInit", &Self::m_IsInit, BRASK_FIELD_PRIVATE)
        .Field("m_Label", &Self::m_Label, BRASK_FIELD_PRIVATE)
        .Field("m_Panel", &Self::m_Panel, BRASK_FIELD_PRIVATE)
        .Field("m_From", &Self::m_From, BRASK_FIELD_PRIVATE)
        .Field("m_To", &Self::m_To, BRASK_FIELD_PRIVATE)
        .Field("m_IsPlaying", &Self::m_IsPlaying, BRASK_FIELD_PRIVATE)
        .Field("m_IsDelaying", &Self::m_IsDelaying, BRASK_FIELD_PRIVATE)
        .Field("m_IsIntervaling", &Self::m_IsIntervaling, BRASK_FIELD_PRIVATE)
        .Field("m_Delta", &Self::m_Delta, BRASK_FIELD_PRIVATE)
        .Constructor(&Self::Ctor)
        .Method("Init", &Self::Init)
        .Method("Start", &Self::Start)
        .Method("Play", &Self::Play)
        .Method("Stop", &Self::Stop)
        .Method("Update", &Self::Update);
}

void LegendTxt::Register(brask::ClassBuilder<LegendTxt>& c)
{
    c.Name("", "LegendTxt").Method("OnDisable", &LegendTxt::OnDisable);
}
} // namespace game

namespace game
{
// The classes of this file, for the library's registration list.
void RegisterLabelScrollerClasses()
{
    brask::ClassOf<LabelScroller>();
    brask::ClassOf<LegendTxt>();
}
} // namespace game
