#include "game/ui-widgets/effects/NumberCounters.h"

#include <cmath>
#include <limits>
#include <string>

#include "game/core/UIValues.h" // KeptName
#include "game/ui-widgets/UIUtil.h"
#include "game/ui-widgets/effects/ScalePumping.h"
#include "scripting-api/application/TimeAndRandom.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "zunda/UILabel.h"

namespace game
{
namespace
{
// A float truncated toward zero into an integer of type T, held inside T's range (a count far past
// its goal is cut by the goal anyway).
template <typename T> T Truncate(float value)
{
    if (std::isnan(value))
        return 0;
    const double v = std::trunc(static_cast<double>(value));
    if (v >= static_cast<double>(std::numeric_limits<T>::max()))
        return std::numeric_limits<T>::max();
    if (v <= static_cast<double>(std::numeric_limits<T>::min()))
        return std::numeric_limits<T>::min();
    return static_cast<T>(v);
}

bool IsEmpty(brask::String* s)
{
    return s == nullptr || s->ToUTF8().empty();
}

std::string Text(brask::String* s)
{
    return s == nullptr ? std::string() : s->ToUTF8();
}

// The number moved so far: the share of the way that `elapsed` of `span` seconds covers. A span of
// no length has covered the whole way on its first step.
template <typename T> T Moved(float elapsed, T start, T goal, float span)
{
    if (span <= 0.0f)
        return goal;
    const T step = Truncate<T>(elapsed * (static_cast<float>(goal - start) / span));
    return static_cast<T>(start + step);
}

// A count shows one number over many frames: the label is set only when the shown text differs,
// and the texts of the numbers come from the kept texts, so a count run again makes no new string.
void Write(zunda::UILabel* label, const std::string& text)
{
    if (label == nullptr)
        return;
    if (brask::String* shown = label->get_text(); shown != nullptr && shown->ToUTF8() == text)
        return;
    label->set_text(uivalues::KeptName(text));
}

// Ends a count: the end action when set, then the component goes.
void Finish(KestoEngine::ZedaDurerurod* self, System::Action* end)
{
    if (end != nullptr)
        end->Invoke();
    KestoEngine::Object::Destroy(self);
}
} // namespace

void CIncreaseNum::Awake()
{
    m_Label = GetComponent<zunda::UILabel>();
    m_nStartNum = 0;
}

void CIncreaseNum::SetIncreaseNumber(int32_t GoalNum, float fTime, System::Action* EndAction, brask::String* AddString,
                                     brask::String* AddString2)
{
    m_nGoalNum = GoalNum;
    m_fTotalTime = fTime;
    m_EndAction = EndAction;
    m_AddString = AddString;
    m_AddString2 = AddString2;
}

void CIncreaseNum::SetIncreaseNumber(int32_t StartNum, int32_t GoalNum, float fTime, System::Action* EndAction,
                                     brask::String* AddString, brask::String* AddString2)
{
    m_nStartNum = StartNum;
    SetIncreaseNumber(GoalNum, fTime, EndAction, AddString, AddString2);
}

void CIncreaseNum::SetScalePumping(bool bScalePumping)
{
    if (!bScalePumping)
        return;
    if (CScalePumping* pumping = GetComponent<CScalePumping>())
        pumping->set_enabled(true);
}

void CIncreaseNum::FixedUpdate()
{
    m_fLocalTime += KestoEngine::Time::get_fixedDeltaTime();
    const int64_t moved = Moved<int64_t>(m_fLocalTime, m_nStartNum, m_nGoalNum, m_fTotalTime);
    const int32_t value = moved < m_nGoalNum ? static_cast<int32_t>(moved) : m_nGoalNum;
    const std::string number = std::to_string(value);
    if (IsEmpty(m_AddString.Get()) && IsEmpty(m_AddString2.Get()))
        Write(m_Label.Get(), number);
    else
        Write(m_Label.Get(), Text(m_AddString.Get()) + number + Text(m_AddString2.Get()));
    if (m_fTotalTime <= m_fLocalTime)
        Finish(this, m_EndAction.Get());
}

void CDecreaseNum::Awake()
{
    m_Label = GetComponent<zunda::UILabel>();
}

void CDecreaseNum::SetDecreaseNumber(int32_t CurrentNum, int32_t GoalNum, float fTime, System::Action* EndAction,
                                     brask::String* AddString)
{
    m_nCurrentNum = CurrentNum;
    m_nGoalNum = GoalNum;
    m_fTotalTime = fTime;
    m_EndAction = EndAction;
    m_AddString = AddString;
}

void CDecreaseNum::FixedUpdate()
{
    m_fLocalTime += KestoEngine::Time::get_fixedDeltaTime();
    const int64_t moved = Moved<int64_t>(m_fLocalTime, m_nCurrentNum, m_nGoalNum, m_fTotalTime);
    const int32_t value = moved > m_nGoalNum ? static_cast<int32_t>(moved) : m_nGoalNum;
    Write(m_Label.Get(), Text(m_AddString.Get()) + std::to_string(value));
    if (m_fTotalTime <= m_fLocalTime)
        Finish(this, m_EndAction.Get());
}

void CGraduallyIncreaseNum::Awake()
{
    m_Label = GetComponent<zunda::UILabel>();
}

void CGraduallyIncreaseNum::SetIncreaseNumber(int32_t StartNum, int32_t GoalNum, float fTTime, float fDTime,
                                              System::Action* EndAction, brask::String* AddString)
{
    SetIncreaseNumber64(StartNum, GoalNum, fTTime, fDTime, EndAction, AddString);
}

void CGraduallyIncreaseNum::SetIncreaseNumber64(int64_t StartNum, int64_t GoalNum, float fTTime, float fDTime,
                                                System::Action* EndAction, brask::String* AddString)
{
    m_nStartNum = StartNum;
    m_nGoalNum = GoalNum;
    m_fTotalTime = fTTime;
    m_fDelayTime = fDTime;
    m_EndAction = EndAction;
    m_AddString = AddString;
}

void CGraduallyIncreaseNum::FixedUpdate()
{
    m_fLocalTime += KestoEngine::Time::get_fixedDeltaTime();
    if (m_fLocalTime <= m_fDelayTime)
        Write(m_Label.Get(), std::to_string(m_nStartNum));
    else
    {
        const int64_t moved =
            Moved<int64_t>(m_fLocalTime - m_fDelayTime, m_nStartNum, m_nGoalNum, m_fTotalTime - m_fDelayTime);
        const int64_t value = moved < m_nGoalNum ? moved : m_nGoalNum;
        Write(m_Label.Get(), Text(m_AddString.Get()) + std::to_string(value));
    }
    if (m_bIsComma && m_Label != nullptr)
    {
        // The text read back: a plain number gets its thousands separators; any other text stays.
        const std::string shown = Text(m_Label->get_text());
        size_t used = 0;
        try
        {
            const long long parsed = std::stoll(shown, &used);
            if (used == shown.size())
                m_Label->set_text(UIUtil::ConvertToNumStrWithComma(static_cast<int64_t>(parsed)));
        }
        catch (const std::exception&)
        {
        }
    }
    if (m_fTotalTime < m_fLocalTime)
        Finish(this, m_EndAction.Get());
}

void CGraduallyDecreaseNum::Awake()
{
    m_Label = GetComponent<zunda::UILabel>();
}

void CGraduallyDecreaseNum::SetDecreaseNumber(int32_t StartNum, int32_t GoalNum, float fTTime, float fDTime,
                                              System::Action* EndAction, brask::String* AddString)
{
    m_nStartNum = StartNum;
    m_nGoalNum = GoalNum;
    m_fTotalTime = fTTime;
    m_fDelayTime = fDTime;
    m_EndAction = EndAction;
    m_AddString = AddString;
}

void CGraduallyDecreaseNum::FixedUpdate()
{
    m_fLocalTime += KestoEngine::Time::get_fixedDeltaTime();
    if (m_fLocalTime <= m_fDelayTime)
        Write(m_Label.Get(), std::to_string(m_nStartNum));
    else
    {
        const int64_t moved =
            Moved<int64_t>(m_fLocalTime - m_fDelayTime, m_nStartNum, m_nGoalNum, m_fTotalTime - m_fDelayTime);
        const int32_t value = moved > m_nGoalNum ? static_cast<int32_t>(moved) : m_nGoalNum;
        Write(m_Label.Get(), Text(m_AddString.Get()) + std::to_string(value));
    }
    if (m_fTotalTime < m_fLocalTime)
    {
        if (!m_KeepWhenDone)
        {
            Finish(this, m_EndAction.Get());
            return;
        }
        if (brask::Ref<System::Action> end = m_EndAction)
            end->Invoke();
        set_enabled(false);
    }
}

CGraduallyDecreaseNum* CGraduallyDecreaseNum::KeptOn(KestoEngine::GameObject* label)
{
    brask::Ref<KestoEngine::GameObject> go = label;
    CGraduallyDecreaseNum* count = go->GetComponent<CGraduallyDecreaseNum>();
    if (count != nullptr && count->m_KeepWhenDone && !count->get_enabled())
    {
        count->m_fLocalTime = 0.0f;
        count->set_enabled(true);
        return count;
    }
    count = go->AddComponent<CGraduallyDecreaseNum>();
    count->m_KeepWhenDone = true;
    return count;
}

void CIncreaseNum::Register(brask::ClassBuilder<CIncreaseNum>& c)
{
    using Self = CIncreaseNum;
    c.Name("", "CIncreaseNum")
        .Field("m_Label", &Self::m_Label, BRASK_FIELD_PRIVATE)
        .Field("m_fTotalTime", &Self::m_fTotalTime, BRASK_FIELD_PRIVATE)
        .Field("m_fLocalTime", &Self::m_fLocalTime, BRASK_FIELD_PRIVATE)
        .Field("m_nStartNum", &Self::m_nStartNum, BRASK_FIELD_PRIVATE)
        .Field("m_nGoalNum", &Self::m_nGoalNum, BRASK_FIELD_PRIVATE)
        .Field("m_EndAction", &Self::m_EndAction, BRASK_FIELD_PRIVATE)
        .Field("m_AddString", &Self::m_AddString, BRASK_FIELD_PRIVATE)
        .Field("m_AddString2", &Self::m_AddString2, BRASK_FIELD_PRIVATE)
        .Method("SetIncreaseNumber",
                static_cast<void (Self::*)(int32_t, float, System::Action*, brask::String*, brask::String*)>(
                    &Self::SetIncreaseNumber))
        .Method("SetIncreaseNumber",
                static_cast<void (Self::*)(int32_t, int32_t, float, System::Action*, brask::String*, brask::String*)>(
                    &Self::SetIncreaseNumber))
        .Method("SetScalePumping", &Self::SetScalePumping)
        .Method("Awake", &Self::Awake)
        .Method("FixedUpdate", &Self::FixedUpdate);
}

void CDecreaseNum::Register(brask::ClassBuilder<CDecreaseNum>& c)
{
    using Self = CDecreaseNum;
    c.Name("", "CDecreaseNum")
        .Field("m_Label", &Self::m_Label, BRASK_FIELD_PRIVATE)
        .Field("m_fTotalTime", &Self::m_fTotalTime, BRASK_FIELD_PRIVATE)
        .Field("m_fLocalTime", &Self::m_fLocalTime, BRASK_FIELD_PRIVATE)
        .Field("m_nCurrentNum", &Self::m_nCurrentNum, BRASK_FIELD_PRIVATE)
        .Field("m_nGoalNum", &Self::m_nGoalNum, BRASK_FIELD_PRIVATE)
        .Field("m_EndAction", &Self::m_EndAction, BRASK_FIELD_PRIVATE)
        .Field("m_AddString", &Self::m_AddString, BRASK_FIELD_PRIVATE)
        .Method("SetDecreaseNumber", &Self::SetDecreaseNumber)
        .Method("Awake", &Self::Awake)
        .Method("FixedUpdate", &Self::FixedUpdate);
}

void CGraduallyIncreaseNum::Register(brask::ClassBuilder<CGraduallyIncreaseNum>& c)
{
    using Self = CGraduallyIncreaseNum;
    c.Name("", "CGraduallyIncreaseNum")
        .Field("m_Label", &Self::m_Label, BRASK_FIELD_PRIVATE)
        .Field("m_fTotalTime", &Self::m_fTotalTime, BRASK_FIELD_PRIVATE)
        .Field("m_fLocalTime", &Self::m_fLocalTime, BRASK_FIELD_PRIVATE)
        .Field("m_fDelayTime", &Self::m_fDelayTime, BRASK_FIELD_PRIVATE)
        .Field("m_nStartNum", &Self::m_nStartNum, BRASK_FIELD_PRIVATE)
        .Field("m_nGoalNum", &Self::m_nGoalNum, BRASK_FIELD_PRIVATE)
        .Field("m_EndAction", &Self::m_EndAction, BRASK_FIELD_PRIVATE)
        .Field("m_AddString", &Self::m_AddString, BRASK_FIELD_PRIVATE)
        .Field("m_bIsComma", &Self::m_bIsComma, BRASK_FIELD_PRIVATE)
        .Method("SetIncreaseNumber", &Self::SetIncreaseNumber)
        .Method("SetIncreaseNumber64", &Self::SetIncreaseNumber64)
        .Method("SetComma", &Self::SetComma)
        .Method("Awake", &Self::Awake)
        .Method("FixedUpdate", &Self::FixedUpdate);
}

void CGraduallyDecreaseNum::Register(brask::ClassBuilder<CGraduallyDecreaseNum>& c)
{
    using Self = CGraduallyDecreaseNum;
    c.Name("", "CGraduallyDecreaseNum")
        .Field("m_Label", &Self::m_Label, BRASK_FIELD_PRIVATE)
        .Field("m_fTotalTime", &Self::m_fTotalTime, BRASK_FIELD_PRIVATE)
        .Field("m_fLocalTime", &Self::m_fLocalTime, BRASK_FIELD_PRIVATE)
        .Field("m_fDelayTime", &Self::m_fDelayTime, BRASK_FIELD_PRIVATE)
        .Field("m_nStartNum", &Self::m_nStartNum, BRASK_FIELD_PRIVATE)
        .Field("m_nGoalNum", &Self::m_nGoalNum, BRASK_FIELD_PRIVATE)
        .Field("m_EndAction", &Self::m_EndAction, BRASK_FIELD_PRIVATE)
        .Field("m_AddString", &Self::m_AddString, BRASK_FIELD_PRIVATE)
        .Method("SetDecreaseNumber", &Self::SetDecreaseNumber)
        .Method("Awake", &Self::Awake)
        .Method("FixedUpdate", &Self::FixedUpdate);
}
} // namespace game

namespace game
{
// The classes of this file, for the library's registration list.
void RegisterNumberCountersClasses()
{
    brask::ClassOf<CIncreaseNum>();
    brask::ClassOf<CDecreaseNum>();
    brask::ClassOf<CGraduallyIncreaseNum>();
    brask::ClassOf<CGraduallyDecreaseNum>();
}
} // namespace game
