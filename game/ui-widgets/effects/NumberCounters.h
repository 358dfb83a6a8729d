#pragma once
// Labels that count from one whole number to another over a set time, in the fixed step: the
// immediate counters start at once, the gradual ones wait a delay first. Each writes its label
// every step, calls its end action once when the time is over and removes itself.
#include <cstdint>

#include "scripting-api/behaviours/Behaviours.h"
#include "stand-ins/brask/ClassLibrary.h"

namespace zunda
{
class UILabel;
}

namespace game
{
class CIncreaseNum : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(CIncreaseNum, KestoEngine::ZedaDurerurod)
public:
    void SetIncreaseNumber(int32_t GoalNum, float fTime, System::Action* EndAction = nullptr,
                           brask::String* AddString = nullptr, brask::String* AddString2 = nullptr);
    void SetIncreaseNumber(int32_t StartNum, int32_t GoalNum, float fTime, System::Action* EndAction = nullptr,
                           brask::String* AddString = nullptr, brask::String* AddString2 = nullptr);
    // Starts the scale pumping on the same object when asked to; false leaves it as it is.
    void SetScalePumping(bool bScalePumping);
    void Awake();
    void FixedUpdate();

private:
    brask::Ref<zunda::UILabel> m_Label;
    float m_fTotalTime = 0.0f;
    float m_fLocalTime = 0.0f;
    int32_t m_nStartNum = 0;
    int32_t m_nGoalNum = 0;
    brask::Ref<System::Action> m_EndAction;
    brask::Ref<brask::String> m_AddString;
    brask::Ref<brask::String> m_AddString2;
};

class CDecreaseNum : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(CDecreaseNum, KestoEngine::ZedaDurerurod)
public:
    void SetDecreaseNumber(int32_t CurrentNum, int32_t GoalNum, float fTime, System::Action* EndAction = nullptr,
                           brask::String* AddString = nullptr);
    void Awake();
    void FixedUpdate();

private:
    brask::Ref<zunda::UILabel> m_Label;
    float m_fTotalTime = 0.0f;
    float m_fLocalTime = 0.0f;
    int32_t m_nCurrentNum = 0;
    int32_t m_nGoalNum = 0;
    brask::Ref<System::Action> m_EndAction;
    brask::Ref<brask::String> m_AddString;
};

class CGraduallyIncreaseNum : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(CGraduallyIncreaseNum, KestoEngine::ZedaDurerurod)
public:
    void SetIncreaseNumber(int32_t StartNum, int32_t GoalNum, float fTTime, float fDTime,
                           System::Action* EndAction = nullptr, brask::String* AddString = nullptr);
    void SetIncreaseNumber64(int64_t StartNum, int64_t GoalNum, float fTTime, float fDTime,
                             System::Action* EndAction = nullptr, brask::String* AddString = nullptr);
    void SetComma(bool Comma) { m_bIsComma = Comma; }
    void Awake();
    void FixedUpdate();

private:
    brask::Ref<zunda::UILabel> m_Label;
    float m_fTotalTime = 0.0f;
    float m_fLocalTime = 0.0f;
    float m_fDelayTime = 0.0f;
    int64_t m_nStartNum = 0;
    int64_t m_nGoalNum = 0;
    brask::Ref<System::Action> m_EndAction;
    brask::Ref<brask::String> m_AddString;
    bool m_bIsComma = false;
};

class CGraduallyDecreaseNum : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(CGraduallyDecreaseNum, KestoEngine::ZedaDurerurod)
public:
    void SetDecreaseNumber(int32_t StartNum, int32_t GoalNum, float fTTime, float fDTime,
                           System::Action* EndAction = nullptr, brask::String* AddString = nullptr);
    void Awake();
    void FixedUpdate();

    // The count of `label` for another run: the one kept there by an earlier run and idle now, run
    // again as a new one would run, or a new one; either is kept when it ends (disabled, not
    // destroyed), so that a number counted down again and again adds no component.
    static CGraduallyDecreaseNum* KeptOn(KestoEngine::GameObject* label);

private:
    bool m_KeepWhenDone;
    brask::Ref<zunda::UILabel> m_Label;
    float m_fTotalTime = 0.0f;
    float m_fLocalTime = 0.0f;
    float m_fDelayTime = 0.0f;
    int32_t m_nStartNum = 0;
    int32_t m_nGoalNum = 0;
    brask::Ref<System::Action> m_EndAction;
    brask::Ref<brask::String> m_AddString;
};
} // namespace game
