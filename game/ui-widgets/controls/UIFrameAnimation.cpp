/*
 * Plays a sprite through a list of named frames, each lasting its own time, and fires actions tied
 * to frame numbers. RebuildSpriteList turns the prefix into frame names and running end times;
 * Update compares the time spent in the current pass with the end time of the current frame and
 * steps on by one. The end of a pass leads to one of three outcomes: finish, wait, or go straight
 * into the next pass. mActive, m_isIntervaling and m_IsTriggerd0FrameEvent carry that state from
 * one Update to the next, and Reset puts them back to the start of a first pass.
 */
#include "game/ui-widgets/controls/UIFrameAnimation.h"

#include "game/ui-widgets/controls/UISpriteAnimationInstant.h" // the wait between passes
#include "scripting-api/application/TimeAndRandom.h"           // Time.deltaTime
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/services/Application.h"
#include "zunda/UISprite.h"
#include "zunda/UISpriteAnimation.h"

namespace game
{
using zunda::UISpriteAnimation;

void UIFrameAnimation::Ctor()
{
    // The lists and the event map are created here because the other methods use mSpriteNames,
    // mFrameAccumulatedSecList and mFrameEvent without a null check.
    m_FrameSecList = FloatList::New();
    m_Prefix = brask::String::New("");
    m_LoopCount = 1;
    m_IsHideInInterval = true;
    mActive = true;
    mSpriteNames = StringList::New();
    mFrameAccumulatedSecList = FloatList::New();
    mFrameEvent = EventMap::New();
    // Only a starting value: Start replaces it with the language in force before it builds the
    // first list.
    mCurLanguage = eLanguage::xu;
}

void UIFrameAnimation::set_namePrefix(brask::String* value)
{
    // An equal prefix returns early, so setting the same name again does not rebuild the list. The
    // localize flags have no such hook: changing one takes effect at the next rebuild.
    if (brask::String::Equal(m_Prefix.Get(), value))
        return;
    m_Prefix = value;
    RebuildSpriteList();
}

void UIFrameAnimation::SetFrameEvent(int32_t frame, System::Action* evnt)
{
    mFrameEvent->set_Item(frame, evnt);
}

void UIFrameAnimation::RunFrameEvent(int32_t frame)
{
    // Frame 0 can be asked for from Reset, from the first Update of a pass and from the wrap to
    // the next pass; the flag lets only the first of these through. Other frames run their action
    // on every call.
    if (frame == 0)
    {
        if (m_IsTriggerd0FrameEvent)
            return;
        // Set before the lookup, so it also counts when no action is bound: an action bound to
        // frame 0 after this point waits for the next pass.
        m_IsTriggerd0FrameEvent = true;
    }
    brask::Ref<System::Action> action;
    // SetFrameEvent stores what it is given, so an entry may exist and hold null, which is how a
    // binding can be switched off.
    if (mFrameEvent->TryGetValue(frame, action) && action != nullptr)
        action->Invoke();
}

void UIFrameAnimation::Start()
{
    // Recorded before the build, so that the first Update sees no language change and does not
    // build the list a second time.
    mCurLanguage = OptionManager::get_Instance()->Language;
    RebuildSpriteList();
}

void UIFrameAnimation::RebuildSpriteList()
{
    // Looked up on this object once and then kept; later rebuilds reuse it.
    if (mSprite == nullptr)
        mSprite = GetComponent<zunda::UISprite>();
    UISpriteAnimation::CollectFrames(
        mSprite.Get(), UISpriteAnimation::FramePrefix(m_Prefix.Get(), m_IsLocalizeImage, m_IsFullLocalizeImage),
        mSpriteNames.Get());
    // End times exist only for frames that have a duration; with fewer durations than frames the
    // list stays short and the animation does not play.
    mFrameAccumulatedSecList->Clear();
    // Running total, so each entry is the time from the start of the pass at which that frame
    // ends. Durations 0.1, 0.2 and 0.3 give 0.1, 0.3 and 0.6. Durations beyond the number of
    // frames are ignored.
    float end = 0.0f;
    const int32_t frames = mSpriteNames->get_Count();
    for (int32_t i = 0; i < frames && m_FrameSecList != nullptr && i < m_FrameSecList->get_Count(); ++i)
    {
        end += m_FrameSecList->get_Item(i);
        mFrameAccumulatedSecList->Add(end);
    }
}

void UIFrameAnimation::Update()
{
    const eLanguage language = OptionManager::get_Instance()->Language;
    // Checked ahead of the wait and the play conditions, so a language change is picked up during
    // an interval or while the animation is stopped too.
    if (language != mCurLanguage)
    {
        mCurLanguage = language;
        RebuildSpriteList();
    }
    // During the wait nothing below runs. WaitInterval gets mActive and m_isIntervaling, the two
    // values that must change back before the frames move again.
    if (m_isIntervaling)
    {
        UISpriteAnimationInstant::WaitInterval(m_Interval, mSprite.Get(), mDelta, mActive, m_isIntervaling);
        return;
    }
    const int32_t count = mSpriteNames->get_Count();
    // Fewer than two frames counts as nothing to play: no pass ends, so OnFinished is not called
    // for a single image. The equal counts also let mIndex be used on both lists.
    if (!mActive || count < 2 || !KestoEngine::Application::get_isPlaying() ||
        mFrameAccumulatedSecList->get_Count() != count)
        return;
    mDelta += KestoEngine::Time::get_deltaTime();
    // Covers the passes that begin without a frame change, namely the first one and one that
    // follows an interval. When passes follow each other directly, the call at the end of Update
    // does it.
    if (!m_IsTriggerd0FrameEvent && mIndex == 0)
        RunFrameEvent(0);
    // mDelta runs from the start of the pass, not of the frame, which is why it is compared with
    // the accumulated times. At most one frame is stepped per call: with ends 0.1, 0.3 and 0.6 and
    // mDelta at 0.5, frame 0 gives way to frame 1 now and to frame 2 on the next Update.
    if (!(mFrameAccumulatedSecList->get_Item(mIndex) < mDelta))
        return;
    ++mIndex;
    if (mIndex >= count)
    {
        // The time left over beyond the last frame is dropped, so each pass starts from zero. The
        // interval, too, starts with mDelta at zero.
        mDelta = 0.0f;
        mIndex = 0;
        m_IsTriggerd0FrameEvent = false;
        // A count of zero or less loops without end, and mCount is then not advanced. With
        // m_LoopCount 2 the first wrap makes mCount 1 and play goes on; the second makes it 2 and
        // finishes.
        if (m_LoopCount > 0 && ++mCount >= m_LoopCount)
        {
            mActive = false;
            get_gameObject()->SetActive(false);
            if (m_OnFinished != nullptr)
                m_OnFinished->Invoke();
            set_enabled(false);
            return;
        }
        if (m_Interval > 0.0f)
        {
            if (mSprite != nullptr)
            {
                // Frame 0 is put up before the wait, so it is what stays on view through the
                // interval when m_IsHideInInterval is off.
                UISpriteAnimation::ShowFrame(mSprite.Get(), mSpriteNames->get_Item(0).Get());
                mSprite->set_enabled(!m_IsHideInInterval);
            }
            // With mActive off the block below is skipped, which holds the frame-0 action back
            // until the wait is over. get_isPlaying also reports false during the interval.
            mActive = false;
            m_isIntervaling = true;
        }
    }
    if (mActive && mSprite != nullptr)
    {
        UISpriteAnimation::ShowFrame(mSprite.Get(), mSpriteNames->get_Item(mIndex).Get());
        RunFrameEvent(mIndex);
    }
}

void UIFrameAnimation::Reset()
{
    get_gameObject()->SetActive(true);
    mActive = true;
    m_isIntervaling = false;
    mIndex = 0;
    mCount = 0;
    mDelta = 0.0f;
    // Must be cleared before RunFrameEvent(0) below, which would otherwise return without running
    // the action.
    m_IsTriggerd0FrameEvent = false;
    // Before the names are collected, or without a sprite, nothing is shown here; the flag then
    // stays clear and Update runs the frame-0 action once play starts.
    if (mSprite != nullptr && mSpriteNames->get_Count() > 0)
    {
        UISpriteAnimation::ShowFrame(mSprite.Get(), mSpriteNames->get_Item(0).Get());
        // After an interval that hid the sprite the restarted pass would otherwise play unseen.
        mSprite->set_enabled(true);
        RunFrameEvent(0);
    }
    // Undoes the set_enabled(false) of a finished run; switching the object on alone would leave
    // this component disabled.
    set_enabled(true);
}

void UIFrameAnimation::Register(brask::ClassBuilder<UIFrameAnimation>& c)
{
    using Self = UIFrameAnimation;
    // Three fields are registered under names that differ from their C++ members, in the
    // backing-field form of a C# automatic property. Code that looks a field up by name needs the
    // registered string.
    c.Name("", "UIFrameAnimation")
        .Field("m_FrameSecList", &Self::m_FrameSecList)
        .Field("m_Prefix", &Self::m_Prefix)
        .Field("m_LoopCount", &Self::m_LoopCount)
        .Field("m_Interval", &Self::m_Interval)
        .Field("m_IsHideInInterval", &Self::m_IsHideInInterval)
        .Field("m_IsLocalizeImage", &Self::m_IsLocalizeImage)
        .Field("m_IsFullLocalizeImage", &Self::m_IsFullLocalizeImage)
        .Field("mSprite", &Self::mSprite, BRASK_FIELD_PRIVATE)
        .Field("mDelta", &Self::mDelta, BRASK_FIELD_PRIVATE)
        .Field("mIndex", &Self::mIndex, BRASK_FIELD_PRIVATE)
        .Field("mCount", &Self::mCount, BRASK_FIELD_PRIVATE)
        .Field("mActive", &Self::mActive, BRASK_FIELD_PRIVATE)
        .Field("mSpriteNames", &Self::mSpriteNames, BRASK_FIELD_PRIVATE)
        .Field("mFrameAccumulatedSecList", &Self::mFrameAccumulatedSecList, BRASK_FIELD_PRIVATE)
        .Field("mFrameEvent", &Self::mFrameEvent, BRASK_FIELD_PRIVATE)
        .Field("mCurLanguage", &Self::mCurLanguage, BRASK_FIELD_PRIVATE)
        .Field("<isIntervaling>k__BackingField", &Self::m_isIntervaling, BRASK_FIELD_PRIVATE)
        .Field("<OnFinished>k__BackingField", &Self::m_OnFinished, BRASK_FIELD_PRIVATE)
        .Field("<IsTriggerd0FrameEvent>k__BackingField", &Self::m_IsTriggerd0FrameEvent, BRASK_FIELD_PRIVATE)
        .Constructor(&Self::Ctor)
        .Method("get_frames", &Self::get_frames)
        .Method("get_namePrefix", &Self::get_namePrefix)
        .Method("set_namePrefix", &Self::set_namePrefix)
        .Method("get_loopCount", &Self::get_loopCount)
        .Method("set_loopCount", &Self::set_loopCount)
        .Method("get_interval", &Self::get_interval)
        .Method("set_interval", &Self::set_interval)
        .Method("get_isHideInInterval", &Self::get_isHideInInterval)
        .Method("set_isHideInInterval", &Self::set_isHideInInterval)
        .Method("get_isLocalizeImage", &Self::get_isLocalizeImage)
        .Method("set_isLocalizeImage", &Self::set_isLocalizeImage)
        .Method("get_isFullLocalizeImage", &Self::get_isFullLocalizeImage)
        .Method("set_isFullLocalizeImage", &Self::set_isFullLocalizeImage)
        .Method("get_isIntervaling", &Self::get_isIntervaling)
        .Method("set_isIntervaling", &Self::set_isIntervaling)
        .Method("get_OnFinished", &Self::get_OnFinished)
        .Method("set_OnFinished", &Self::set_OnFinished)
        .Method("get_IsTriggerd0FrameEvent", &Self::get_IsTriggerd0FrameEvent)
        .Method("set_IsTriggerd0FrameEvent", &Self::set_IsTriggerd0FrameEvent)
        .Method("get_isPlaying", &Self::get_isPlaying)
        .Method("SetFrameEvent", &Self::SetFrameEvent)
        .Method("GetFrameEventCnt", &Self::GetFrameEventCnt)
        .Method("RunFrameEvent", &Self::RunFrameEvent)
        .Method("Start", &Self::Start)
        .Method("Update", &Self::Update)
        .Method("RebuildSpriteList", &Self::RebuildSpriteList)
        .Method("Reset", &Self::Reset);
}

} // namespace game

namespace game
{
// The classes of this file, for the library's registration list.
void RegisterUIFrameAnimationClasses()
{
    brask::ClassOf<UIFrameAnimation>();
}
} // namespace game
