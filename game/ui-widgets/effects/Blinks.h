#pragma once
// Blink and switch effects: components that flip a widget, a position, a panel's alpha or a row of
// sprites between two states at a fixed period, a set number of times or for a set time, and then
// stop, hide or remove themselves. All but CSwitchSprite (per frame) run in the fixed step.
#include <cstdint>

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
class TweenScale;
class UILabel;
class UIPanel;
class UISprite;
class UITexture;
} // namespace zunda

namespace game
{
// The timing fields shared by the timed switches.
#define GAME_SWITCH_TIMING_FIELDS \
public: \
    float DelayTime; \
    int32_t SwitchCount; \
    float TotalTime; \
    float TickTime; \
    bool Destory; \
    void Ctor() \
    { \
        Destory = true; \
    } \
    void FixedUpdate(); \
\
private: \
    float StackTime; \
    float LocalTime; \
    int32_t Count; \
    bool bActive; \
    template <typename Self, typename Flip, typename FlipsDone, typename TimeUp> \
    friend void RunSwitch(Self* self, Flip flip, FlipsDone flipsDone, TimeUp timeUp); \
    template <typename Self> friend void TimingFields(brask::ClassBuilder<Self>& c);

class CSwitchOnOff : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(CSwitchOnOff, KestoEngine::ZedaDurerurod)
    GAME_SWITCH_TIMING_FIELDS
public:
    brask::Ref<KestoEngine::ZedaDurerurod> Target;
    void OnEnable();
    void SetSwitchOnOff(float fDelayTime, int32_t nCount, float fTotalTime, float fTickTime);
};

class CSwitchOnOff2 : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(CSwitchOnOff2, KestoEngine::ZedaDurerurod)
    GAME_SWITCH_TIMING_FIELDS
public:
    brask::Ref<KestoEngine::ZedaDurerurod> Target;
    void OnEnable();
    void SetSwitchOnOff(float fDelayTime, int32_t nCount, float fTotalTime, float fTickTime);
};

class CSwitchPosition : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(CSwitchPosition, KestoEngine::ZedaDurerurod)
    GAME_SWITCH_TIMING_FIELDS
public:
    brask::Ref<KestoEngine::Transform> Target;
    KestoEngine::Vector3 StarPosition;
    KestoEngine::Vector3 EndPosition;
    void OnEnable();
    void SetSwitchOnOff(float fDelayTime, int32_t nCount, float fTotalTime, float fTickTime);
    void SetPosition(KestoEngine::Vector3 start, KestoEngine::Vector3 end);
};

class CPanelSwitchOnOffAlpha : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(CPanelSwitchOnOffAlpha, KestoEngine::ZedaDurerurod)
    GAME_SWITCH_TIMING_FIELDS
public:
    brask::Ref<zunda::UIPanel> TargetPanel;
    void OnEnable();
    void SetSwitchOnOff(float fDelayTime, int32_t nCount, float fTotalTime, float fTickTime,
                        System::Action* EndSwitch = nullptr);

private:
    brask::Ref<System::Action> ActEndSwitch;
    // Calls the end action once and forgets it.
    void EndSwitch();
};
#undef GAME_SWITCH_TIMING_FIELDS

class CPanelAlphaCount : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(CPanelAlphaCount, KestoEngine::ZedaDurerurod)
public:
    int32_t TotalCount;
    float TotalTime;
    float SwitchTime;
    float OnAlpha;
    float OffAlpha;
    void SetParam(int32_t _TotalCount, float _TotalTime, float _SwitchTime, float _OnAlpha, float _OffAlpha);
    void Awake();
    void FixedUpdate();

private:
    brask::Ref<zunda::UIPanel> mPanel;
    float m_fStackTime;
    float m_fLocalTime;
    float m_nLocalCount;
    bool m_bOn;
};

class CFlashActive : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(CFlashActive, KestoEngine::ZedaDurerurod)
public:
    void Ctor() { m_bFlag = true; }
    void SetParam(float fTickTime, int32_t nCount, bool bFlag);
    void Awake();
    void FixedUpdate();

private:
    brask::Ref<KestoEngine::Transform> m_transform;
    float m_fTickTime;
    int32_t m_nTotalCount;
    int32_t m_nCount;
    float m_fLocalTime;
    bool m_bFlag;
    brask::Ref<zunda::UITexture> m_Texture;
};

class CLabelColorAlphaFlash : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(CLabelColorAlphaFlash, KestoEngine::ZedaDurerurod)
public:
    brask::Ref<zunda::UILabel> m_LabelAlpha;
    float m_AlphaValue;
    float m_TickTime;
    void Awake();
    void FixedUpdate();

private:
    float m_OriginAlpha;
    float m_fLocalTime;
    bool m_bFlag;
};

class CSwitchSprite : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(CSwitchSprite, KestoEngine::ZedaDurerurod)
public:
    using SpriteList = System::Collections::Generic::List<brask::Ref<zunda::UISprite>>;
    brask::Ref<SpriteList> SwitchList;
    float TotalTime;
    float TickTime;
    void Ctor() { SwitchList = SpriteList::New(); }
    void OnEnable();
    void Update();

private:
    float LocalTickTime;
    float LocalTotalTime;
    int32_t EnableIndex;
    void InitSwitchList();
};

class CSwitchScaleAlpha : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(CSwitchScaleAlpha, KestoEngine::ZedaDurerurod)
public:
    brask::Ref<zunda::UISprite> SprImg;
    brask::Ref<zunda::TweenScale> TwScale;
    brask::Ref<zunda::TweenAlpha> TwAlpha;
    float TotalTime;
    float SwitchTime;
    float LocalTime;
    void Awake();
    void OnEnable() { Reset(); }
    void Reset();
    void FixedUpdate();

private:
    float SwitchOffTime;
    bool bSwitchOn;
};
} // namespace game
