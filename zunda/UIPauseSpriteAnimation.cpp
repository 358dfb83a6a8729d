#include "zunda/UIPauseSpriteAnimation.h"

#include "scripting-api/application/TimeAndRandom.h" // Time.deltaTime
#include "scripting-api/gameobjects/Attributes.h"
#include "scripting-api/services/Application.h"
#include "zunda/UISprite.h"
#include "zunda/UISpriteAnimation.h"

namespace zunda
{
void UIPauseSpriteAnimation::Ctor()
{
    mFPS = 30;
    mPrefix = brask::String::New("");
    mLoop = true;
    mActive = true;
    mSpriteNames = StringList::New();
}

void UIPauseSpriteAnimation::set_namePrefix(brask::String* value)
{
    if (brask::String::Equal(mPrefix.Get(), value))
        return;
    mPrefix = value;
    RebuildSpriteList();
}

void UIPauseSpriteAnimation::SetActionLastIndex(System::Action* ActEndLastIndex, System::Action* ActionPauseOne)
{
    ActionLastIndex = ActEndLastIndex;
    ActionPause = ActionPauseOne;
}

void UIPauseSpriteAnimation::Start()
{
    RebuildSpriteList();
}

void UIPauseSpriteAnimation::RebuildSpriteList()
{
    if (mSprite == nullptr)
        mSprite = GetComponent<UISprite>();
    UISpriteAnimation::CollectFrames(mSprite.Get(), mPrefix.Get(), mSpriteNames.Get());
}

void UIPauseSpriteAnimation::Update()
{
    if (mPause)
    {
        mLocalPauseTime += KestoEngine::Time::get_deltaTime();
        if (mLocalPauseTime < mPauseTime)
        {
            if (ActionPause != nullptr && !mActionPause)
                ActionPause->Invoke();
            mActionPause = true;
            return;
        }
        mPause = false;
        mLocalPauseTime = 0.0f;
    }
    const int32_t count = mSpriteNames->get_Count();
    if (!mActive || count < 2 || !KestoEngine::Application::get_isPlaying() || mFPS <= 0)
        return;
    mDelta += KestoEngine::Time::get_deltaTime();
    const float rate = 1.0f / static_cast<float>(mFPS);
    if (!(rate < mDelta))
        return;
    mDelta = rate > 0.0f ? mDelta - rate : 0.0f;
    ++mIndex;
    if (mIndex >= count)
    {
        mIndex = 0;
        mActive = mLoop;
        mPause = false;
        mLocalPauseTime = 0.0f;
        if (ActionLastIndex != nullptr)
            ActionLastIndex->Invoke();
    }
    if (!mActive || mSprite == nullptr)
        return;
    UISpriteAnimation::ShowFrame(mSprite.Get(), mSpriteNames->get_Item(mIndex).Get());
    if (mIndex == mPauseIndex)
    {
        mPause = true;
        mLocalPauseTime = 0.0f;
    }
}

void UIPauseSpriteAnimation::Reset()
{
    mActive = true;
    mIndex = 0;
    mPause = false;
    mActionPause = false;
    mLocalPauseTime = 0.0f;
    mDelta = 0.0f;
    if (mSprite != nullptr && mSpriteNames->get_Count() > 0)
        UISpriteAnimation::ShowFrame(mSprite.Get(), mSpriteNames->get_Item(0).Get());
}

void UIPauseSpriteAnimation::SetIndex(int32_t nIndex)
{
    mIndex = nIndex;
    // An index outside the frames leaves the sprite as it is.
    if (mSprite != nullptr && nIndex >= 0 && nIndex < mSpriteNames->get_Count())
        UISpriteAnimation::ShowFrame(mSprite.Get(), mSpriteNames->get_Item(nIndex).Get());
}

void UIPauseSpriteAnimation::Register(brask::ClassBuilder<UIPauseSpriteAnimation>& c)
{
    using Self = UIPauseSpriteAnimation;
    BraskClass* serialized = KestoEngine::SerializeField::StaticClass();
    c.Name("", "UIPauseSpriteAnimation")
        .Field("mFPS", &Self::mFPS, BRASK_FIELD_PRIVATE)
        .Attribute(serialized)
        .Field("mPrefix", &Self::mPrefix, BRASK_FIELD_PRIVATE)
        .Attribute(serialized)
        .Field("mLoop", &Self::mLoop, BRASK_FIELD_PRIVATE)
        .Attribute(serialized)
        .Field("mPauseIndex", &Self::mPauseIndex, BRASK_FIELD_PRIVATE)
        .Attribute(serialized)
        .Field("mPauseTime", &Self::mPauseTime, BRASK_FIELD_PRIVATE)
        .Attribute(serialized)
        .Field("mSprite", &Self::mSprite, BRASK_FIELD_PRIVATE)
        .Field("mDelta", &Self::mDelta, BRASK_FIELD_PRIVATE)
        .Field("mIndex", &Self::mIndex, BRASK_FIELD_PRIVATE)
        .Field("mActive", &Self::mActive, BRASK_FIELD_PRIVATE)
        .Field("mLocalPauseTime", &Self::mLocalPauseTime, BRASK_FIELD_PRIVATE)
        .Field("mPause", &Self::mPause, BRASK_FIELD_PRIVATE)
        .Field("mActionPause", &Self::mActionPause, BRASK_FIELD_PRIVATE)
        .Field("mSpriteNames", &Self::mSpriteNames, BRASK_FIELD_PRIVATE)
        .Field("ActionLastIndex", &Self::ActionLastIndex, BRASK_FIELD_PRIVATE)
        .Field("ActionPause", &Self::ActionPause, BRASK_FIELD_PRIVATE)
        .Constructor(&Self::Ctor)
        .Method("get_frames", &Self::get_frames)
        .Method("get_framesPerSecond", &Self::get_framesPerSecond)
        .Method("set_framesPerSecond", &Self::set_framesPerSecond)
        .Method("get_namePrefix", &Self::get_namePrefix)
        .Method("set_namePrefix", &Self::set_namePrefix)
        .Method("get_loop", &Self::get_loop)
        .Method("set_loop", &Self::set_loop)
        .Method("get_isPlaying", &Self::get_isPlaying)
        .Method("get_PauseIndex", &Self::get_PauseIndex)
        .Method("set_PauseIndex", &Self::set_PauseIndex)
        .Method("get_PauseTime", &Self::get_PauseTime)
        .Method("set_PauseTime", &Self::set_PauseTime)
        .Method("SetActionLastIndex", &Self::SetActionLastIndex)
        .Method("SetPause", &Self::SetPause)
        .Method("Start", &Self::Start)
        .Method("Update", &Self::Update)
        .Method("RebuildSpriteList", &Self::RebuildSpriteList)
        .Method("Reset", &Self::Reset)
        .Method("SetIndex", &Self::SetIndex);
}
} // namespace zunda

namespace zunda
{
// The classes of this file, for the library's registration list.
void RegisterUIPauseSpriteAnimationClasses()
{
    brask::ClassOf<UIPauseSpriteAnimation>();
}
} // namespace zunda
