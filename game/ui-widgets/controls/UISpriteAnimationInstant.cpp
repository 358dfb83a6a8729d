/*
 * Plays a list of sprite names as a timed animation that counts its passes. RebuildSpriteList
 * fills mSpriteNames from the prefix, and Update then moves mIndex through it, using mDelta as the
 * clock for both frames and waits. Two flags steer Update: mActive lets frames advance, and
 * m_isIntervaling sends it to WaitInterval instead, which swaps the flags back when the wait is
 * over. The last pass switches the object and the component off, and Reset sets both flags, the
 * clock and the counters for a new run.
 */
#include "game/ui-widgets/controls/UISpriteAnimationInstant.h"

#include "scripting-api/application/TimeAndRandom.h" // Time.deltaTime
#include "scripting-api/gameobjects/Attributes.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/services/Application.h"
#include "zunda/UISprite.h"
#include "zunda/UISpriteAnimation.h"

namespace game
{
using zunda::UISpriteAnimation;

namespace
{
// The target of a restart action: the animation and how long after the call it restarts.
class AnimationRestart : public brask::Object
{
    // Carries the arguments of RestartAction, since the delegate made there calls a method without
    // parameters. One object is created per action, so several actions can hold different
    // animations and delays.
    BRASK_CLASS(AnimationRestart, brask::Object)
public:
    brask::Ref<UISpriteAnimationInstant> anim;
    float delay;
    void Run()
    {
        // The action may run long after it was made, when the animation could already be
        // destroyed; it then does nothing.
        if (!brask::IsAlive(anim.Get()))
            return;
        // The delayed call finds its method by the name "Reset", so that string has to match the
        // name given in Register.
        if (delay > 0.0f)
            anim->Invoke(brask::String::New("Reset"), delay);
        else
            anim->Reset();
    }
};
} // namespace

void AnimationRestart::Register(brask::ClassBuilder<AnimationRestart>& c)
{
    c.Name("", "UISpriteAnimationInstant+Restart")
        .Field("anim", &AnimationRestart::anim)
        .Field("delay", &AnimationRestart::delay)
        .Method("Run", &AnimationRestart::Run);
}

System::Action* UISpriteAnimationInstant::RestartAction(UISpriteAnimationInstant* anim, float delay)
{
    AnimationRestart* restart = brask::NewObject<AnimationRestart>();
    restart->anim = anim;
    restart->delay = delay;
    // Run is looked up by name with 0 parameters, so it must stay registered under that name and
    // keep taking none.
    return static_cast<System::Action*>(
        System::MulticastDelegate::Create(System::Action::StaticClass(), restart,
                                          brask_class_get_method_from_name(AnimationRestart::StaticClass(), "Run", 0)));
}

void UISpriteAnimationInstant::Ctor()
{
    // Defaults are one pass at 30 frames per second, ready to play. The language set here is only
    // a starting value; Start replaces it with the current one.
    mFPS = 30.0f;
    mPrefix = brask::String::New("");
    mAnimEndSpriteName = brask::String::New("");
    mLoopCount = 1;
    mIsHideInInterval = true;
    mActive = true;
    mSpriteNames = StringList::New();
    mCurLanguage = eLanguage::xu;
}

void UISpriteAnimationInstant::set_namePrefix(brask::String* value)
{
    // An equal prefix keeps the present list and skips the rebuild.
    if (brask::String::Equal(mPrefix.Get(), value))
        return;
    mPrefix = value;
    RebuildSpriteList();
}

void UISpriteAnimationInstant::Start()
{
    // Taken before the rebuild so that the first Update sees no language change and does not
    // collect the frames a second time.
    mCurLanguage = OptionManager::get_Instance()->Language;
    RebuildSpriteList();
}

void UISpriteAnimationInstant::RebuildSpriteList()
{
    // The sprite is looked up once and kept. mIndex is not reset by a rebuild: if the new list is
    // shorter, the range test in Update brings the index back to 0 at the next step.
    if (mSprite == nullptr)
        mSprite = GetComponent<zunda::UISprite>();
    UISpriteAnimation::CollectFrames(
        mSprite.Get(), UISpriteAnimation::FramePrefix(mPrefix.Get(), mIsLocalizeImage, mIsFullLocalizeImage),
        mSpriteNames.Get());
    if (mSprite != nullptr && !mHasPreInterval)
        mSprite->set_enabled(true);
}

void UISpriteAnimationInstant::Update()
{
    const eLanguage language = OptionManager::get_Instance()->Language;
    if (language != mCurLanguage)
    {
        mCurLanguage = language;
        RebuildSpriteList();
    }
    // Tested before mActive, because mActive is false during a wait and the check below would
    // otherwise return before the wait could end.
    if (m_isIntervaling)
    {
        WaitInterval(mInterval, mSprite.Get(), mDelta, mActive, m_isIntervaling);
        return;
    }
    const int32_t count = mSpriteNames->get_Count();
    // With fewer than two frames nothing advances, so no pass is ever counted and OnFinished is
    // not called. The rate test also keeps the division below from dividing by zero.
    if (!mActive || count < 2 || !KestoEngine::Application::get_isPlaying() || mFPS <= 0.0f)
        return;
    mDelta += KestoEngine::Time::get_deltaTime();
    const float rate = 1.0f / mFPS;
    if (!(rate < mDelta))
        return;
    // The surplus is kept, so a slow engine frame is caught up over later updates. At 10 frames
    // per second a delta of 0.25 shows one step and leaves 0.15, enough for another step next
    // time.
    mDelta = rate > 0.0f ? mDelta - rate : 0.0f;
    ++mIndex;
    // A pass ends at the end of the list or on reaching the end name, whose own frame is not
    // shown: with five frames and the fourth as end name, only the first three play. The range
    // test must come first, as it guards get_Item.
    if (mIndex >= count || brask::String::Equal(mSpriteNames->get_Item(mIndex).Get(), mAnimEndSpriteName.Get()))
    {
        mIndex = 0;
        // A loop count of 0 skips the increment, so mCount stays put. With a count of 2 the first
        // wrap makes mCount 1 and play goes on; the second makes it 2 and ends the run.
        if (mLoopCount > 0 && ++mCount >= mLoopCount)
        {
            // Disabled before the end action, so an action that plays it again (Reset) wins.
            mActive = false;
            get_gameObject()->SetActive(false);
            set_enabled(false);
            if (m_OnFinished != nullptr)
                m_OnFinished->Invoke();
            // Leaves without drawing, so whatever the end action set up is not touched again in
            // this update.
            return;
        }
        if (mInterval > 0.0f)
        {
            if (mSprite != nullptr)
            {
                // The first frame is put in place before the wait, so it is what shows during a
                // visible interval and when a hidden sprite returns. Clearing mActive below skips
                // the draw at the end of this method.
                UISpriteAnimation::ShowFrame(mSprite.Get(), mSpriteNames->get_Item(0).Get());
                mSprite->set_enabled(!mIsHideInInterval);
            }
            mActive = false;
            m_isIntervaling = true;
        }
    }
    if (mActive && mSprite != nullptr)
        UISpriteAnimation::ShowFrame(mSprite.Get(), mSpriteNames->get_Item(mIndex).Get());
}

void UISpriteAnimationInstant::WaitInterval(float interval, zunda::UISprite* sprite, float& delta, bool& active,
                                            bool& intervaling)
{
    // The clock goes on from the surplus of the last frame step. With an interval of 0.5, a delta
    // of 0.48 plus 0.03 ends the wait and passes 0.01 on to the next frame.
    delta += KestoEngine::Time::get_deltaTime();
    if (delta < interval)
        return;
    delta -= interval;
    if (sprite != nullptr)
        sprite->set_enabled(true);
    active = true;
    intervaling = false;
}

void UISpriteAnimationInstant::Reset()
{
    get_gameObject()->SetActive(true);
    // The two flags are set as opposites. A pre-interval therefore uses the same wait branch of
    // Update as the gap between passes, but here the sprite is hidden whatever mIsHideInInterval
    // says.
    mActive = !mHasPreInterval;
    m_isIntervaling = mHasPreInterval;
    mDelta = 0.0f;
    mIndex = 0;
    mCount = 0;
    // With no frames collected yet the sprite is left alone; the counters and flags are still
    // reset.
    if (mSprite != nullptr && mSpriteNames->get_Count() > 0)
    {
        UISpriteAnimation::ShowFrame(mSprite.Get(), mSpriteNames->get_Item(0).Get());
        mSprite->set_enabled(!mHasPreInterval);
    }
    set_enabled(true);
}

void UISpriteAnimationInstant::SetFrame(int32_t frame)
{
    // Lets a frame be chosen before Start has built the list. If the rebuild finds nothing, the
    // range test below rejects every index.
    if (mSpriteNames->get_Count() == 0)
        RebuildSpriteList();
    if (mSprite != nullptr && frame >= 0 && frame < mSpriteNames->get_Count())
        mSprite->set_spriteName(mSpriteNames->get_Item(frame).Get());
}

void UISpriteAnimationInstant::Register(brask::ClassBuilder<UISpriteAnimationInstant>& c)
{
    using Self = UISpriteAnimationInstant;
    BraskClass* serialized = KestoEngine::SerializeField::StaticClass();
    // The settings carry the serialized attribute, each right after its field; the running state,
    // from mSprite on, is registered without it.
    c.Name("", "UISpriteAnimationInstant")
        .Field("mFPS", &Self::mFPS, BRASK_FIELD_PRIVATE)
        .Attribute(serialized)
        .Field("mPrefix", &Self::mPrefix, BRASK_FIELD_PRIVATE)
        .Attribute(serialized)
        .Field("mAnimEndSpriteName", &Self::mAnimEndSpriteName, BRASK_FIELD_PRIVATE)
        .Attribute(serialized)
        .Field("mLoopCount", &Self::mLoopCount, BRASK_FIELD_PRIVATE)
        .Attribute(serialized)
        .Field("mInterval", &Self::mInterval, BRASK_FIELD_PRIVATE)
        .Attribute(serialized)
        .Field("mIsHideInInterval", &Self::mIsHideInInterval, BRASK_FIELD_PRIVATE)
        .Attribute(serialized)
        .Field("mHasPreInterval", &Self::mHasPreInterval, BRASK_FIELD_PRIVATE)
        .Attribute(serialized)
        .Field("mIsLocalizeImage", &Self::mIsLocalizeImage, BRASK_FIELD_PRIVATE)
        .Attribute(serialized)
        .Field("mIsFullLocalizeImage", &Self::mIsFullLocalizeImage, BRASK_FIELD_PRIVATE)
        .Attribute(serialized)
        .Field("mSprite", &Self::mSprite, BRASK_FIELD_PRIVATE)
        .Field("mDelta", &Self::mDelta, BRASK_FIELD_PRIVATE)
        .Field("mIndex", &Self::mIndex, BRASK_FIELD_PRIVATE)
        .Field("mCount", &Self::mCount, BRASK_FIELD_PRIVATE)
        .Field("mActive", &Self::mActive, BRASK_FIELD_PRIVATE)
        .Field("mSpriteNames", &Self::mSpriteNames, BRASK_FIELD_PRIVATE)
        .Field("mCurLanguage", &Self::mCurLanguage, BRASK_FIELD_PRIVATE)
        .Field("<isIntervaling>k__BackingField", &Self::m_isIntervaling, BRASK_FIELD_PRIVATE)
        .Field("<OnFinished>k__BackingField", &Self::m_OnFinished, BRASK_FIELD_PRIVATE)
        .Constructor(&Self::Ctor)
        .Method("get_frames", &Self::get_frames)
        .Method("get_framesPerSecond", &Self::get_framesPerSecond)
        .Method("set_framesPerSecond", &Self::set_framesPerSecond)
        .Method("get_namePrefix", &Self::get_namePrefix)
        .Method("set_namePrefix", &Self::set_namePrefix)
        .Method("get_AnimEndSpriteName", &Self::get_AnimEndSpriteName)
        .Method("set_AnimEndSpriteName", &Self::set_AnimEndSpriteName)
        .Method("get_loopCount", &Self::get_loopCount)
        .Method("set_loopCount", &Self::set_loopCount)
        .Method("get_interval", &Self::get_interval)
        .Method("set_interval", &Self::set_interval)
        .Method("get_isHideInInterval", &Self::get_isHideInInterval)
        .Method("set_isHideInInterval", &Self::set_isHideInInterval)
        .Method("get_hasPreInterval", &Self::get_hasPreInterval)
        .Method("set_hasPreInterval", &Self::set_hasPreInterval)
        .Method("get_isLocalizeImage", &Self::get_isLocalizeImage)
        .Method("set_isLocalizeImage", &Self::set_isLocalizeImage)
        .Method("get_isFullLocalizeImage", &Self::get_isFullLocalizeImage)
        .Method("set_isFullLocalizeImage", &Self::set_isFullLocalizeImage)
        .Method("get_isIntervaling", &Self::get_isIntervaling)
        .Method("set_isIntervaling", &Self::set_isIntervaling)
        .Method("get_OnFinished", &Self::get_OnFinished)
        .Method("set_OnFinished", &Self::set_OnFinished)
        .Method("get_isPlaying", &Self::get_isPlaying)
        .Method("Start", &Self::Start)
        .Method("Update", &Self::Update)
        .Method("RebuildSpriteList", &Self::RebuildSpriteList)
        .Method("Reset", &Self::Reset)
        .Method("SetFrame", &Self::SetFrame);
}
} // namespace game

namespace game
{
// The classes of this file, for the library's registration list.
void RegisterUISpriteAnimationInstantClasses()
{
    brask::ClassOf<UISpriteAnimationInstant>();
}
} // namespace game
