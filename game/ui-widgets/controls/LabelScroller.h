#pragma once
// LabelScroller: makes a one-line label wider than its parent's clipping panel scroll sideways in
// a loop (start delay, scroll for m_Duration, rest m_Interval at the end, jump back), so that the
// end of the text comes into view. A label that fits switches the scroller off.
#include "scripting-api/behaviours/Behaviours.h"
#include "scripting-api/math/Vector.h"

namespace zunda
{
class UILabel;
class UIPanel;
} // namespace zunda

namespace game
{
class LabelScroller : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(LabelScroller, KestoEngine::ZedaDurerurod)
public:
    float m_Duration;
    float m_StartDelay;
    float m_Interval;
    bool m_IsInit;
    brask::Ref<zunda::UILabel> m_Label;
    brask::Ref<zunda::UIPanel> m_Panel;
    KestoEngine::Vector3 m_From;
    KestoEngine::Vector3 m_To;
    bool m_IsPlaying;
    bool m_IsDelaying;
    bool m_IsIntervaling;
    float m_Delta;

    void Ctor() { m_Duration = 1.0f; }
    // Measures the label against the panel's clip: the end position, or the scroller switched off.
    void Init(bool bForced = false);
    void Start();
    void Play();
    void Stop();
    void Update();
};

// LegendTxt: its object goes (at the end of the frame) when it is disabled.
class LegendTxt : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(LegendTxt, KestoEngine::ZedaDurerurod)
public:
    void OnDisable();
};
} // namespace game
