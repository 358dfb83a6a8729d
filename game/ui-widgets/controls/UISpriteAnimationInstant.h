#pragma once
// UISpriteAnimationInstant: the game's flip-book for one-shot effects. Like the toolkit's
// UISpriteAnimation it plays the sorted atlas frames of a prefix at a fixed rate (a float), one
// step per engine frame at most, but counts passes (loopCount; 0 plays for ever), may wait an
// interval between passes (sprite hidden unless isHideInInterval is clear) and before the first
// pass (hasPreInterval), and after the last pass switches its own object off, disables itself and
// then calls OnFinished. Reset switches the object on again and plays from the start.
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
class UISpriteAnimationInstant : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(UISpriteAnimationInstant, KestoEngine::ZedaDurerurod)
public:
    using StringList = System::Collections::Generic::List<brask::Ref<brask::String>>;

    float mFPS;
    brask::Ref<brask::String> mPrefix;
    brask::Ref<brask::String> mAnimEndSpriteName;
    int32_t mLoopCount;
    float mInterval;
    bool mIsHideInInterval;
    bool mHasPreInterval;
    bool mIsLocalizeImage;
    bool mIsFullLocalizeImage;
    brask::Ref<zunda::UISprite> mSprite;
    float mDelta;
    int32_t mIndex;
    int32_t mCount;
    bool mActive;
    brask::Ref<StringList> mSpriteNames;
    eLanguage mCurLanguage;
    bool m_isIntervaling;
    brask::Ref<System::Action> m_OnFinished;

    void Ctor();

    int32_t get_frames() { return mSpriteNames->get_Count(); }
    float get_framesPerSecond() { return mFPS; }
    void set_framesPerSecond(float value) { mFPS = value; }
    brask::String* get_namePrefix() { return mPrefix.Get(); }
    void set_namePrefix(brask::String* value);
    brask::String* get_AnimEndSpriteName() { return mAnimEndSpriteName.Get(); }
    void set_AnimEndSpriteName(brask::String* value) { mAnimEndSpriteName = value; }
    int32_t get_loopCount() { return mLoopCount; }
    void set_loopCount(int32_t value) { mLoopCount = value; }
    float get_interval() { return mInterval; }
    void set_interval(float value) { mInterval = value; }
    bool get_isHideInInterval() { return mIsHideInInterval; }
    void set_isHideInInterval(bool value) { mIsHideInInterval = value; }
    bool get_hasPreInterval() { return mHasPreInterval; }
    void set_hasPreInterval(bool value) { mHasPreInterval = value; }
    bool get_isLocalizeImage() { return mIsLocalizeImage; }
    void set_isLocalizeImage(bool value) { mIsLocalizeImage = value; }
    bool get_isFullLocalizeImage() { return mIsFullLocalizeImage; }
    void set_isFullLocalizeImage(bool value) { mIsFullLocalizeImage = value; }
    bool get_isIntervaling() { return m_isIntervaling; }
    void set_isIntervaling(bool value) { m_isIntervaling = value; }
    System::Action* get_OnFinished() { return m_OnFinished.Get(); }
    void set_OnFinished(System::Action* value) { m_OnFinished = value; }
    bool get_isPlaying() { return mActive; }

    void Start();
    void Update();
    void RebuildSpriteList();
    void Reset();
    // Shows frame `frame` without sizing (the index stays); other values do nothing.
    void SetFrame(int32_t frame);
    // One frame of the wait between passes (both game flip-books): once `delta` reaches
    // `interval`, the wait ends, the surplus carries on and the sprite shows again.
    static void WaitInterval(float interval, zunda::UISprite* sprite, float& delta, bool& active, bool& intervaling);
    // An action that plays `anim` again from its start (Reset): at once for a delay of 0, else as a
    // delayed call `delay` seconds later. Star rows chain their glows with it.
    static System::Action* RestartAction(UISpriteAnimationInstant* anim, float delay);
};
} // namespace game
