#pragma once
// UIPauseSpriteAnimation: a flip-book like UISpriteAnimation (no end-frame name, no localized
// prefix) that holds for PauseTime seconds whenever the frame at PauseIndex comes up by stepping.
// ActionPause runs once per Reset, in the first frame spent holding; ActionLastIndex at the end of
// every pass.
#include <cstdint>

#include "scripting-api/behaviours/Behaviours.h"
#include "stand-ins/brask/ClassLibrary.h"

namespace zunda
{
class UISprite;

class UIPauseSpriteAnimation : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(UIPauseSpriteAnimation, KestoEngine::ZedaDurerurod)
public:
    using StringList = System::Collections::Generic::List<brask::Ref<brask::String>>;

    int32_t mFPS;
    brask::Ref<brask::String> mPrefix;
    bool mLoop;
    int32_t mPauseIndex;
    float mPauseTime;
    brask::Ref<UISprite> mSprite;
    float mDelta;
    int32_t mIndex;
    bool mActive;
    float mLocalPauseTime;
    bool mPause;
    bool mActionPause;
    brask::Ref<StringList> mSpriteNames;
    brask::Ref<System::Action> ActionLastIndex;
    brask::Ref<System::Action> ActionPause;

    void Ctor();

    int32_t get_frames() { return mSpriteNames->get_Count(); }
    int32_t get_framesPerSecond() { return mFPS; }
    void set_framesPerSecond(int32_t value) { mFPS = value; }
    brask::String* get_namePrefix() { return mPrefix.Get(); }
    void set_namePrefix(brask::String* value);
    bool get_loop() { return mLoop; }
    void set_loop(bool value) { mLoop = value; }
    bool get_isPlaying() { return mActive; }
    int32_t get_PauseIndex() { return mPauseIndex; }
    void set_PauseIndex(int32_t value) { mPauseIndex = value; }
    float get_PauseTime() { return mPauseTime; }
    void set_PauseTime(float value) { mPauseTime = value; }

    void SetActionLastIndex(System::Action* ActEndLastIndex, System::Action* ActionPauseOne);
    void SetPause(bool bPause) { mPause = bPause; }
    void Start();
    void Update();
    void RebuildSpriteList();
    void Reset();
    void SetIndex(int32_t nIndex);
};
} // namespace zunda
