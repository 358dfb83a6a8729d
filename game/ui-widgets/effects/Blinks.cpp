/*
 * Small timed effects that blink, move or fade what they are attached to. Four switches,
 * CSwitchOnOff, CSwitchOnOff2, CSwitchPosition and CPanelSwitchOnOffAlpha, share RunSwitch:
 * SetSwitchOnOff gives the target and timing, OnEnable restarts the counters, and each FixedUpdate
 * passes in what a flip and the two endings do. The other classes keep their own clocks and stop
 * by count, by time or not at all. Apart from CSwitchSprite, which runs in Update, they advance by
 * the fixed time step.
 */
#include "game/ui-widgets/effects/Blinks.h"

#include <algorithm> // std::max

#include "scripting-api/application/TimeAndRandom.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "scripting-api/services/Debug.h"
#include "zunda/TweenAlpha.h"
#include "zunda/TweenScale.h"
#include "zunda/UILabel.h"
#include "zunda/UIPanel.h"
#include "zunda/UISprite.h"
#include "zunda/UITexture.h"

namespace game
{
namespace
{
float Step()
{
    // The callers all run from FixedUpdate, so one call stands for one step of their clocks.
    return KestoEngine::Time::get_fixedDeltaTime();
}
} // namespace

// One fixed step of a timed switch: a flip every tick after the delay while flips are left, the
// member's end once they are used up, and its end of time when the whole time is over; with
// `Destory` set either end removes the component.
template <typename Self, typename Flip, typename FlipsDone, typename TimeUp>
void RunSwitch(Self* self, Flip flip, FlipsDone flipsDone, TimeUp timeUp)
{
    const float step = Step();
    // All three clocks run from the first step, the delay included, so TotalTime covers the delay
    // as well. DelayTime is itself the countdown and is used up; OnEnable does not refill it, so a
    // delayed second run needs SetSwitchOnOff again.
    self->StackTime += step;
    self->LocalTime += step;
    self->DelayTime -= step;
    // LocalTime also grows during the delay. With a delay of 1 and a tick of 0.2, the first flip
    // comes on the first step past 1, not at 1.2; later flips are a full tick apart.
    if (self->DelayTime < 0.0f && self->LocalTime >= self->TickTime)
    {
        if (self->Count < self->SwitchCount)
        {
            self->LocalTime = 0.0f;
            // The flip receives the new state, while bActive still holds the old one until the
            // next line.
            flip(!self->bActive);
            self->bActive = !self->bActive;
            ++self->Count;
        }
        else
        {
            // The end comes one tick after the last flip: with SwitchCount 2, ticks one and two
            // flip and tick three lands here. LocalTime is not reset, so while the component keeps
            // running this is called again on every step, and the callback has to bear repeated
            // calls.
            flipsDone();
            if (self->Destory)
            {
                KestoEngine::Object::Destroy(self);
                // Keeps the time-up ending from running as well in the step that removes the
                // component.
                return;
            }
        }
    }
    // Tested after the flip, so when both fall in one step the time-up state is the one that
    // remains. Without `Destory` this too repeats on each further step.
    if (self->StackTime >= self->TotalTime)
    {
        timeUp();
        if (self->Destory)
            KestoEngine::Object::Destroy(self);
    }
}

namespace
{
void Enable(KestoEngine::ZedaDurerurod* target, bool on)
{
    // A missing component is allowed: the switch then keeps its timing and endings but shows no
    // blinking.
    if (target != nullptr)
        target->set_enabled(on);
}
} // namespace

void CSwitchOnOff::OnEnable()
{
    LocalTime = 0.0f;
    Count = 0;
    StackTime = 0.0f;
    // Starts from the object's own active flag. When that is true, the first flip turns the sprite
    // off.
    bActive = get_gameObject()->get_activeSelf();
}

void CSwitchOnOff::SetSwitchOnOff(float fDelayTime, int32_t nCount, float fTotalTime, float fTickTime)
{
    // The target is looked up here, so flips have no effect before this call. The counters are
    // left to OnEnable, and `Destory` is not among the parameters and has to be set separately.
    Target = GetComponent<zunda::UISprite>();
    DelayTime = fDelayTime;
    SwitchCount = nCount;
    TotalTime = fTotalTime;
    TickTime = fTickTime;
}

void CSwitchOnOff::FixedUpdate()
{
    // Both endings switch off the whole object, not just the sprite that the flips toggle.
    auto hide = [this] { get_gameObject()->SetActive(false); };
    RunSwitch(
        this, [this](bool on) { Enable(Target.Get(), on); }, hide, hide);
}

void CSwitchOnOff2::OnEnable()
{
    LocalTime = 0.0f;
    Count = 0;
    StackTime = 0.0f;
    bActive = get_gameObject()->get_activeSelf();
}

void CSwitchOnOff2::SetSwitchOnOff(float fDelayTime, int32_t nCount, float fTotalTime, float fTickTime)
{
    Target = GetComponent<zunda::UISprite>();
    DelayTime = fDelayTime;
    SwitchCount = nCount;
    TotalTime = fTotalTime;
    TickTime = fTickTime;
}

void CSwitchOnOff2::FixedUpdate()
{
    // Unlike CSwitchOnOff, the object stays active. Using up the flips leaves the sprite as the
    // last flip set it, and only the end of the total time hides it.
    RunSwitch(
        this, [this](bool on) { Enable(Target.Get(), on); }, [] {}, [this] { Enable(Target.Get(), false); });
}

void CSwitchPosition::OnEnable()
{
    LocalTime = 0.0f;
    Count = 0;
    StackTime = 0.0f;
    // True stands for StarPosition, so the first flip moves to EndPosition and the second moves
    // back. An even SwitchCount ends at StarPosition, an odd one at EndPosition.
    bActive = true;
}

void CSwitchPosition::SetSwitchOnOff(float fDelayTime, int32_t nCount, float fTotalTime, float fTickTime)
{
    Target = get_transform();
    DelayTime = fDelayTime;
    SwitchCount = nCount;
    TotalTime = fTotalTime;
    TickTime = fTickTime;
}

void CSwitchPosition::SetPosition(KestoEngine::Vector3 start, KestoEngine::Vector3 end)
{
    // Only stores the two places, in local coordinates; the object does not move until the first
    // flip.
    StarPosition = start;
    EndPosition = end;
}

void CSwitchPosition::FixedUpdate()
{
    // Both endings are empty, so the object rests where the last flip put it.
    RunSwitch(
        this,
        [this](bool active) {
            if (Target != nullptr)
                Target->set_localPosition(active ? StarPosition : EndPosition);
        },
        [] {}, [] {});
}

void CPanelSwitchOnOffAlpha::OnEnable()
{
    LocalTime = 0.0f;
    Count = 0;
    StackTime = 0.0f;
    bActive = get_gameObject()->get_activeSelf();
}

void CPanelSwitchOnOffAlpha::SetSwitchOnOff(float fDelayTime, int32_t nCount, float fTotalTime, float fTickTime,
                                            System::Action* EndSwitch)
{
    TargetPanel = GetComponent<zunda::UIPanel>();
    DelayTime = fDelayTime;
    SwitchCount = nCount;
    TotalTime = fTotalTime;
    TickTime = fTickTime;
    // Replaces an action still waiting from an earlier call, which is then not run.
    ActEndSwitch = EndSwitch;
}

void CPanelSwitchOnOffAlpha::EndSwitch()
{
    // RunSwitch can reach its endings repeatedly, so the action is cleared to run only once. It is
    // cleared before the call, not after, so that an action which sets a new one through
    // SetSwitchOnOff does not lose it; the local reference holds the old one meanwhile.
    brask::Ref<System::Action> end = ActEndSwitch;
    ActEndSwitch = nullptr;
    if (end != nullptr)
        end->Invoke();
}

void CPanelSwitchOnOffAlpha::FixedUpdate()
{
    auto alpha = [this](float value) {
        if (TargetPanel != nullptr)
            TargetPanel->set_alpha(value);
    };
    // When the flips are used up, the alpha stays as the last flip left it and the action runs.
    // When the time runs out, the panel is made transparent first, so the action finds it hidden.
    RunSwitch(
        this, [alpha](bool on) { alpha(on ? 1.0f : 0.0f); }, [this] { EndSwitch(); },
        [this, alpha] {
            alpha(0.0f);
            EndSwitch();
        });
}

void CPanelAlphaCount::Awake()
{
    mPanel = GetComponent<zunda::UIPanel>();
}

void CPanelAlphaCount::SetParam(int32_t _TotalCount, float _TotalTime, float _SwitchTime, float _OnAlpha,
                                float _OffAlpha)
{
    TotalCount = _TotalCount;
    TotalTime = _TotalTime;
    SwitchTime = _SwitchTime;
    OnAlpha = _OnAlpha;
    OffAlpha = _OffAlpha;
}

void CPanelAlphaCount::FixedUpdate()
{
    m_fStackTime += Step();
    m_fLocalTime += Step();
    // Whichever limit is met first ends the effect, with the panel left at OnAlpha. The test
    // precedes the switch below: with TotalCount 3, the third switch raises the count to 3 and the
    // next fixed step ends it, so that last alpha lasts a single step.
    if (m_fStackTime >= TotalTime || m_nLocalCount >= static_cast<float>(TotalCount))
    {
        if (mPanel != nullptr)
            mPanel->set_alpha(OnAlpha);
        KestoEngine::Object::Destroy(this);
        return;
    }
    if (m_fLocalTime >= SwitchTime)
    {
        m_fLocalTime = 0.0f;
        // m_bOn names the alpha to apply now and is turned over afterwards, so its value before
        // the first switch decides which alpha comes first.
        if (mPanel != nullptr)
            mPanel->set_alpha(m_bOn ? OnAlpha : OffAlpha);
        m_bOn = !m_bOn;
        m_nLocalCount += 1.0f;
    }
}

void CFlashActive::Awake()
{
    m_transform = get_transform();
    m_Texture = GetComponent<zunda::UITexture>();
    // Default timing. Awake overwrites both fields, so SetParam has to come after it to take
    // effect.
    m_fTickTime = 0.05f;
    m_nTotalCount = 4;
}

void CFlashActive::SetParam(float fTickTime, int32_t nCount, bool bFlag)
{
    m_fTickTime = fTickTime;
    m_nTotalCount = nCount;
    m_bFlag = bFlag;
}

void CFlashActive::FixedUpdate()
{
    m_fLocalTime += Step();
    if (m_fLocalTime > m_fTickTime)
    {
        ++m_nCount;
        m_fLocalTime = 0.0f;
        // The flag is the state to leave: true hides the texture, false shows it. The bFlag given
        // to SetParam therefore picks the first change.
        if (m_Texture != nullptr)
            m_Texture->set_enabled(!m_bFlag);
        m_bFlag = !m_bFlag;
    }
    // The test is strict, so the default total of 4 gives five changes. Starting with the flag
    // false they run on, off, on, off, on, and the texture is left showing. The count also runs
    // without a texture, so the component is still removed.
    if (m_nCount > m_nTotalCount)
        KestoEngine::Object::Destroy(this);
}

void CLabelColorAlphaFlash::Awake()
{
    // The alpha to return to is read once, so the label must be assigned before Awake, and alpha
    // changes made elsewhere later are overwritten by this value.
    if (m_LabelAlpha != nullptr)
        m_OriginAlpha = m_LabelAlpha->get_alpha();
}

void CLabelColorAlphaFlash::FixedUpdate()
{
    m_fLocalTime += Step();
    if (m_fLocalTime < m_TickTime)
        return;
    m_fLocalTime = 0.0f;
    // Alternates between the flash value and the original alpha, one tick each. There is no count
    // or total time, so it goes on for as long as the component runs.
    if (m_LabelAlpha != nullptr)
        m_LabelAlpha->set_alpha(m_bFlag ? m_OriginAlpha : m_AlphaValue);
    m_bFlag = !m_bFlag;
}

void CSwitchSprite::InitSwitchList()
{
    // Entries that are null or already destroyed are skipped, but the list itself must exist.
    for (int32_t i = 0; i < SwitchList->get_Count(); ++i)
        if (zunda::UISprite* sprite = SwitchList->get_Item(i).Get(); brask::IsAlive(sprite))
            sprite->set_enabled(false);
}

void CSwitchSprite::OnEnable()
{
    LocalTickTime = 0.0f;
    LocalTotalTime = 0.0f;
    // All sprites are off from here until the first tick has passed.
    EnableIndex = 0;
    InitSwitchList();
}

void CSwitchSprite::Update()
{
    const float frame = KestoEngine::Time::get_deltaTime();
    LocalTickTime += frame;
    LocalTotalTime += frame;
    // Tested before the tick, so in the step where both are due the object goes off and no further
    // sprite is lit.
    if (LocalTotalTime >= TotalTime)
    {
        get_gameObject()->SetActive(false);
        return;
    }
    if (LocalTickTime < TickTime || SwitchList->get_Count() == 0)
        return;
    LocalTickTime = 0.0f;
    InitSwitchList();
    // The index moves before a sprite is lit, so with three sprites the order after enabling is 1,
    // 2, 0, 1. A dead entry still takes its turn, and nothing shows for that tick.
    if (++EnableIndex >= SwitchList->get_Count())
        EnableIndex = 0;
    if (zunda::UISprite* sprite = SwitchList->get_Item(EnableIndex).Get(); brask::IsAlive(sprite))
        sprite->set_enabled(true);
}

void CSwitchScaleAlpha::Awake()
{
    const float scale = TwScale != nullptr ? TwScale->duration : 0.0f;
    const float alpha = TwAlpha != nullptr ? TwAlpha->duration : 0.0f;
    // The sprite may be hidden only when the longer tween is over: durations 0.3 and 0.5 with a
    // SwitchTime of 1 give 1.5. It is worked out once, so later changes to the durations or
    // SwitchTime do not move it.
    SwitchOffTime = std::max(scale, alpha) + SwitchTime;
    if (SprImg == nullptr)
    {
        SprImg = GetComponent<zunda::UISprite>();
        // Only reported: the other methods test SprImg for null, so the tweens still run without a
        // sprite.
        if (SprImg == nullptr)
            KestoEngine::Debug::LogError(brask::String::New("CSwitchScaleAlpha Component need UISprite."));
    }
}

void CSwitchScaleAlpha::Reset()
{
    // Puts the cycle back to its waiting part. The sprite's own visibility is not changed here.
    LocalTime = 0.0f;
    if (TwScale != nullptr)
        TwScale->ResetAndStop();
    if (TwAlpha != nullptr)
        TwAlpha->ResetAndStop();
    bSwitchOn = false;
}

void CSwitchScaleAlpha::FixedUpdate()
{
    LocalTime += Step();
    // One cycle with SwitchTime 1, SwitchOffTime 1.5 and TotalTime 3: shown at 1, hidden from 1.5,
    // back to 0 at 3, and shown again 1 later. bSwitchOn means that the cycle has started, not
    // that the sprite is visible; it stays true while hidden, which stops the second branch from
    // showing it again.
    if (LocalTime >= TotalTime && bSwitchOn)
    {
        bSwitchOn = false;
        LocalTime = 0.0f;
    }
    else if (LocalTime >= SwitchTime && !bSwitchOn)
    {
        bSwitchOn = true;
        if (SprImg != nullptr)
            SprImg->set_enabled(true);
        if (TwScale != nullptr)
            TwScale->set_enabled(true);
        if (TwAlpha != nullptr)
            TwAlpha->set_enabled(true);
    }
    else if (LocalTime >= SwitchOffTime && bSwitchOn)
    {
        // Reached only while LocalTime is below TotalTime, so TotalTime must be greater than
        // SwitchOffTime for the sprite to be hidden. It repeats on every step until the cycle
        // restarts.
        if (TwScale != nullptr)
            TwScale->ResetAndStop();
        if (TwAlpha != nullptr)
            TwAlpha->ResetAndStop();
        if (SprImg != nullptr)
            SprImg->set_enabled(false);
    }
}

// The registration of the timing fields shared by the timed switches.
template <typename Self> void TimingFields(brask::ClassBuilder<Self>& c)
{
    // Every Self must have these members under these exact names. SetSwitchOnOff may differ in its
    // parameters, as the panel switch's extra action does, because the pointer's type is deduced.
    c.Constructor(&Self::Ctor)
        .Field("DelayTime", &Self::DelayTime)
        .Field("SwitchCount", &Self::SwitchCount)
        .Field("TotalTime", &Self::TotalTime)
        .Field("TickTime", &Self::TickTime)
        .Field("Destory", &Self::Destory)
        .Field("StackTime", &Self::StackTime, BRASK_FIELD_PRIVATE)
        .Field("LocalTime", &Self::LocalTime, BRASK_FIELD_PRIVATE)
        .Field("Count", &Self::Count, BRASK_FIELD_PRIVATE)
        .Field("bActive", &Self::bActive, BRASK_FIELD_PRIVATE)
        .Method("OnEnable", &Self::OnEnable)
        .Method("SetSwitchOnOff", &Self::SetSwitchOnOff)
        .Method("FixedUpdate", &Self::FixedUpdate);
}

void CSwitchOnOff::Register(brask::ClassBuilder<CSwitchOnOff>& c)
{
    c.Name("", "CSwitchOnOff").Field("Target", &CSwitchOnOff::Target);
    TimingFields(c);
}

void CSwitchOnOff2::Register(brask::ClassBuilder<CSwitchOnOff2>& c)
{
    c.Name("", "CSwitchOnOff2").Field("Target", &CSwitchOnOff2::Target);
    TimingFields(c);
}

void CSwitchPosition::Register(brask::ClassBuilder<CSwitchPosition>& c)
{
    // Only what this class adds is listed here; the timing members follow through TimingFields.
    c.Name("", "CSwitchPosition")
        .Field("Target", &CSwitchPosition::Target)
        .Field("StarPosition", &CSwitchPosition::StarPosition)
        .Field("EndPosition", &CSwitchPosition::EndPosition)
        .Method("SetPosition", &CSwitchPosition::SetPosition);
    TimingFields(c);
}

void CPanelSwitchOnOffAlpha::Register(brask::ClassBuilder<CPanelSwitchOnOffAlpha>& c)
{
    c.Name("", "CPanelSwitchOnOffAlpha")
        .Field("TargetPanel", &CPanelSwitchOnOffAlpha::TargetPanel)
        .Field("ActEndSwitch", &CPanelSwitchOnOffAlpha::ActEndSwitch, BRASK_FIELD_PRIVATE);
    TimingFields(c);
}

void CPanelAlphaCount::Register(brask::ClassBuilder<CPanelAlphaCount>& c)
{
    using Self = CPanelAlphaCount;
    c.Name("", "CPanelAlphaCount")
        .Field("mPanel", &Self::mPanel, BRASK_FIELD_PRIVATE)
        .Field("TotalCount", &Self::TotalCount)
        .Field("TotalTime", &Self::TotalTime)
        .Field("SwitchTime", &Self::SwitchTime)
        .Field("OnAlpha", &Self::OnAlpha)
        .Field("OffAlpha", &Self::OffAlpha)
        .Field("m_fStackTime", &Self::m_fStackTime, BRASK_FIELD_PRIVATE)
        .Field("m_fLocalTime", &Self::m_fLocalTime, BRASK_FIELD_PRIVATE)
        .Field("m_nLocalCount", &Self::m_nLocalCount, BRASK_FIELD_PRIVATE)
        .Field("m_bOn", &Self::m_bOn, BRASK_FIELD_PRIVATE)
        .Method("SetParam", &Self::SetParam)
        .Method("Awake", &Self::Awake)
        .Method("FixedUpdate", &Self::FixedUpdate);
}

void CFlashActive::Register(brask::ClassBuilder<CFlashActive>& c)
{
    using Self = CFlashActive;
    c.Name("", "CFlashActive")
        .Constructor(&Self::Ctor)
        .Field("m_transform", &Self::m_transform, BRASK_FIELD_PRIVATE)
        .Field("m_fTickTime", &Self::m_fTickTime, BRASK_FIELD_PRIVATE)
        .Field("m_nTotalCount", &Self::m_nTotalCount, BRASK_FIELD_PRIVATE)
        .Field("m_nCount", &Self::m_nCount, BRASK_FIELD_PRIVATE)
        .Field("m_fLocalTime", &Self::m_fLocalTime, BRASK_FIELD_PRIVATE)
        .Field("m_bFlag", &Self::m_bFlag, BRASK_FIELD_PRIVATE)
        .Field("m_Texture", &Self::m_Texture, BRASK_FIELD_PRIVATE)
        .Method("SetParam", &Self::SetParam)
        .Method("Awake", &Self::Awake)
        .Method("FixedUpdate", &Self::FixedUpdate);
}

void CLabelColorAlphaFlash::Register(brask::ClassBuilder<CLabelColorAlphaFlash>& c)
{
    using Self = CLabelColorAlphaFlash;
    c.Name("", "CLabelColorAlphaFlash")
        .Field("m_LabelAlpha", &Self::m_LabelAlpha)
        .Field("m_AlphaValue", &Self::m_AlphaValue)
        .Field("m_TickTime", &Self::m_TickTime)
        .Field("m_OriginAlpha", &Self::m_OriginAlpha, BRASK_FIELD_PRIVATE)
        .Field("m_fLocalTime", &Self::m_fLocalTime, BRASK_FIELD_PRIVATE)
        .Field("m_bFlag", &Self::m_bFlag, BRASK_FIELD_PRIVATE)
        .Method("Awake", &Self::Awake)
        .Method("FixedUpdate", &Self::FixedUpdate);
}

void CSwitchSprite::Register(brask::ClassBuilder<CSwitchSprite>& c)
{
    using Self = CSwitchSprite;
    c.Name("", "CSwitchSprite")
        .Constructor(&Self::Ctor)
        .Field("SwitchList", &Self::SwitchList)
        .Field("TotalTime", &Self::TotalTime)
        .Field("TickTime", &Self::TickTime)
        .Field("LocalTickTime", &Self::LocalTickTime, BRASK_FIELD_PRIVATE)
        .Field("LocalTotalTime", &Self::LocalTotalTime, BRASK_FIELD_PRIVATE)
        .Field("EnableIndex", &Self::EnableIndex, BRASK_FIELD_PRIVATE)
        .Method("OnEnable", &Self::OnEnable)
        .Method("Update", &Self::Update)
        .Method("InitSwitchList", &Self::InitSwitchList);
}

void CSwitchScaleAlpha::Register(brask::ClassBuilder<CSwitchScaleAlpha>& c)
{
    using Self = CSwitchScaleAlpha;
    // LocalTime is registered without the private flag here, unlike the clocks of the other
    // effects.
    c.Name("", "CSwitchScaleAlpha")
        .Field("SprImg", &Self::SprImg)
        .Field("TwScale", &Self::TwScale)
        .Field("TwAlpha", &Self::TwAlpha)
        .Field("TotalTime", &Self::TotalTime)
        .Field("SwitchTime", &Self::SwitchTime)
        .Field("LocalTime", &Self::LocalTime)
        .Field("SwitchOffTime", &Self::SwitchOffTime, BRASK_FIELD_PRIVATE)
        .Field("bSwitchOn", &Self::bSwitchOn, BRASK_FIELD_PRIVATE)
        .Method("Awake", &Self::Awake)
        .Method("OnEnable", &Self::OnEnable)
        .Method("Reset", &Self::Reset)
        .Method("FixedUpdate", &Self::FixedUpdate);
}
} // namespace game

namespace game
{
// The classes of this file, for the library's registration list.
void RegisterBlinksClasses()
{
    // Each class defined above has its line here; a new effect in this file needs one too.
    brask::ClassOf<CSwitchOnOff>();
    brask::ClassOf<CSwitchOnOff2>();
    brask::ClassOf<CSwitchPosition>();
    brask::ClassOf<CPanelSwitchOnOffAlpha>();
    brask::ClassOf<CPanelAlphaCount>();
    brask::ClassOf<CFlashActive>();
    brask::ClassOf<CLabelColorAlphaFlash>();
    brask::ClassOf<CSwitchSprite>();
    brask::ClassOf<CSwitchScaleAlpha>();
}
} // namespace game
