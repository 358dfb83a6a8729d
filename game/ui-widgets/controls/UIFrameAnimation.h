#pragma once
// UIFrameAnimation: the lobby's flip-book with a duration per frame (m_FrameSecList) instead of a
// rate, and actions bound to frame indices (the frame-0 action runs once at the start of each
// pass). It counts passes, may wait m_Interval between them, and after the last pass switches its
// object off, calls OnFinished and then disables itself. With fewer durations than frames it does
// not play. Reset switches the object on, shows frame 0 on an enabled sprite and plays anew.
#include <cstdint>

#include "game/core/OptionManager.h" // eLanguage
#include "scripting-api/behaviours/Behaviours.h"
#include "stand-ins/brask/ClassLibrary.h"

namespace zunda
{
class UISprite;
}

namespace game
{
class UIFrameAnimation : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(UIFrameAnimation, KestoEngine::ZedaDurerurod)
public:
    using StringList = System::Collections::Generic::List<brask::Ref<brask::String>>;
    using FloatList = System::Collections::Generic::List<float>;
    using EventMap = System::Collections::Generic::Dictionary<int32_t, brask::Ref<System::Action>>;

    brask::Ref<FloatList> m_FrameSecList;
    brask::Ref<brask::String> m_Prefix;
    int32_t m_LoopCount;
    float m_Interval;
    bool m_IsHideInInterval;
    bool m_IsLocalizeImage;
    bool m_IsFullLocalizeImage;
    brask::Ref<zunda::UISprite> mSprite;
    float mDelta;
    int32_t mIndex;
    int32_t mCount;
    bool mActive;
    brask::Ref<StringList> mSpriteNames;
    brask::Ref<FloatList> mFrameAccumulatedSecList;
    brask::Ref<EventMap> mFrameEvent;
    eLanguage mCurLanguage;
    bool m_isIntervaling;
    brask::Ref<System::Action> m_OnFinished;
    bool m_IsTriggerd0FrameEvent;

    void Ctor();

    int32_t get_frames() { return mSpriteNames->get_Count(); }
    brask::String* get_namePrefix() { return m_Prefix.Get(); }
    void set_namePrefix(brask::String* value);
    int32_t get_loopCount() { return m_LoopCount; }
    void set_loopCount(int32_t value) { m_LoopCount = value; }
    float get_interval() { return m_Interval; }
    void set_interval(float value) { m_Interval = value; }
    bool get_isHideInInterval() { return m_IsHideInInterval; }
    void set_isHideInInterval(bool value) { m_IsHideInInterval = value; }
    bool get_isLocalizeImage() { return m_IsLocalizeImage; }
    void set_isLocalizeImage(bool value) { m_IsLocalizeImage = value; }
    bool get_isFullLocalizeImage() { return m_IsFullLocalizeImage; }
    void set_isFullLocalizeImage(bool value) { m_IsFullLocalizeImage = value; }
    bool get_isIntervaling() { return m_isIntervaling; }
    void set_isIntervaling(bool value) { m_isIntervaling = value; }
    System::Action* get_OnFinished() { return m_OnFinished.Get(); }
    void set_OnFinished(System::Action* value) { m_OnFinished = value; }
    bool get_IsTriggerd0FrameEvent() { return m_IsTriggerd0FrameEvent; }
    void set_IsTriggerd0FrameEvent(bool value) { m_IsTriggerd0FrameEvent = value; }
    bool get_isPlaying() { return mActive; }

    // Binds `evnt` to frame `frame`, replacing an earlier one.
    void SetFrameEvent(int32_t frame, System::Action* evnt);
    int32_t GetFrameEventCnt() { return mFrameEvent->get_Count(); }
    void RunFrameEvent(int32_t frame);
    void Start();
    void Update();
    void RebuildSpriteList();
    void Reset();
};
} // namespace game
