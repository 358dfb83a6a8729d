/*
 * Steps a sprite through a sorted list of atlas entry names, paced by time added up across
 * updates. Start notes the language and builds the list through RebuildSpriteList, which joins
 * FramePrefix and CollectFrames; Update rebuilds after a language change, then advances mIndex and
 * hands the name to ShowFrame. Reset and SetIndex move the same index from outside. The list is
 * refilled in place, and a rebuild leaves mIndex and the shown sprite as they were.
 */
#include "zunda/UISpriteAnimation.h"

#include <algorithm>

#include "game/core/Util.h" // the runtime's default text order
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/services/Application.h"
#include "scripting-api/application/TimeAndRandom.h" // Time.deltaTime
#include "scripting-api/gameobjects/Attributes.h"
#include "zunda/UIAtlas.h"
#include "zunda/UISprite.h"

namespace zunda
{
namespace
{
// One counter for all callers of the static CollectFrames, not one per instance; a plain integer,
// so it has no protection against calls from several threads.
int64_t g_Rebuilds = 0;

// A null name does not match. The prefix must not be null: the caller's `all` flag keeps null and
// empty prefixes away from here.
bool StartsWith(const brask::String* name, const brask::String* prefix)
{
    if (name == nullptr || name->Length() < prefix->Length())
        return false;
    return std::equal(prefix->Chars(), prefix->Chars() + prefix->Length(), name->Chars());
}
} // namespace

void UISpriteAnimation::Ctor()
{
    mFPS = 30;
    mPrefix = brask::String::New("");
    mAnimEndSpriteName = brask::String::New("");
    mLoop = true;
    mActive = true;
    // The list must exist from construction on, because get_frames, Update and the rebuild use it
    // without a null check.
    mSpriteNames = StringList::New();
    mCurLanguage = game::eLanguage::xu;
}

int64_t UISpriteAnimation::RebuildCount()
{
    return g_Rebuilds;
}

void UISpriteAnimation::ResetRebuildCountForTests()
{
    g_Rebuilds = 0;
}

void UISpriteAnimation::CollectFrames(UISprite* sprite, brask::String* prefix, StringList* names)
{
    // Counted before the early returns, so a call that gathers nothing counts too.
    ++g_Rebuilds;
    // Cleared before the checks, so a missing sprite or atlas leaves an empty list and not the
    // names of an earlier build.
    names->Clear();
    if (sprite == nullptr || sprite->get_atlas() == nullptr)
        return;
    UIAtlas::SpriteList* entries = sprite->get_atlas()->get_spriteList();
    if (entries == nullptr)
        return;
    const bool all = prefix == nullptr || prefix->Length() == 0;
    // The names are sorted where they land, in the list itself, by a stable insertion: a
    // flip-book's frames come from an atlas in name order mostly, so this takes about one
    // comparison a name, and the list's own storage is reused, with no buffer on the heap.
    for (int32_t i = 0; i < entries->get_Count(); ++i)
    {
        brask::String* name = entries->get_Item(i)->name.Get();
        if (!all && !StartsWith(name, prefix))
            continue;
        // The name is appended to gain a slot, then larger names move up one place. With fx_1,
        // fx_2 held and fx_10 arriving, `at` starts at 2, fx_2 moves to slot 2, the test against
        // fx_1 stops the loop and fx_10 lands in slot 1. The strict comparison leaves equal names
        // in atlas order.
        int32_t at = names->get_Count();
        names->Add(name);
        for (; at > 0 && game::Util::CompareText(name, names->get_Item(at - 1).Get()) < 0; --at)
            names->set_Item(at, names->get_Item(at - 1));
        names->set_Item(at, name);
    }
}

brask::String* UISpriteAnimation::FramePrefix(brask::String* prefix, bool localize, bool fullLocalize)
{
    if (localize && prefix != nullptr && prefix->Length() > 0)
        return game::LocalizeSpriteName(prefix, fullLocalize);
    return prefix;
}

void UISpriteAnimation::ShowFrame(UISprite* sprite, brask::String* name)
{
    // The name is set first so that the sizing works from the new entry, not from the one shown
    // before.
    sprite->set_spriteName(name);
    sprite->MakePixelPerfect();
}

int32_t UISpriteAnimation::get_frames()
{
    return mSpriteNames->get_Count();
}

void UISpriteAnimation::set_namePrefix(brask::String* value)
{
    if (brask::String::Equal(mPrefix.Get(), value))
        return;
    mPrefix = value;
    RebuildSpriteList();
}

void UISpriteAnimation::Start()
{
    // Noted before the build, so the first Update does not take the language for a changed one and
    // build again.
    mCurLanguage = game::OptionManager::get_Instance()->Language;
    RebuildSpriteList();
}

void UISpriteAnimation::RebuildSpriteList()
{
    // Looked up on demand because set_namePrefix can ask for a build before Start has run; a
    // failed lookup is tried again at the next build.
    if (mSprite == nullptr)
        mSprite = GetComponent<UISprite>();
    CollectFrames(mSprite.Get(), FramePrefix(mPrefix.Get(), mIsLocalizeImage, mIsFullLocalizeImage),
                  mSpriteNames.Get());
}

void UISpriteAnimation::Update()
{
    // The language check comes before the playing test, so a stopped animation also gets the names
    // of the new language.
    const game::eLanguage language = game::OptionManager::get_Instance()->Language;
    if (language != mCurLanguage)
    {
        mCurLanguage = language;
        RebuildSpriteList();
    }
    const int32_t count = mSpriteNames->get_Count();
    // Fewer than two frames leave nothing to flip, and a rate of zero or less must not reach the
    // division below. Returning here also keeps time from piling up in mDelta while stopped.
    if (!mActive || count < 2 || !KestoEngine::Application::get_isPlaying() || mFPS <= 0)
        return;
    mDelta += KestoEngine::Time::get_deltaTime();
    const float rate = 1.0f / static_cast<float>(mFPS);
    if (!(rate < mDelta))
        return;
    // The remainder is kept so that the average pace holds: at 30 frames per second a step takes
    // about 0.033, so an mDelta of 0.05 makes one step and leaves about 0.017 for the next update.
    mDelta = rate > 0.0f ? mDelta - rate : 0.0f;
    ++mIndex;
    // The count test must come first, since it keeps get_Item from an index past the end, also
    // after a rebuild has shortened the list. The end name is tested before showing, so that frame
    // itself is not displayed: with it at index 3, a loop shows 0, 1, 2, 0.
    if (mIndex >= count || brask::String::Equal(mSpriteNames->get_Item(mIndex).Get(), mAnimEndSpriteName.Get()))
    {
        mIndex = 0;
        // Without looping this also skips the ShowFrame below: the sprite keeps its last frame
        // although mIndex is already 0.
        mActive = mLoop;
    }
    if (mActive && mSprite != nullptr)
        ShowFrame(mSprite.Get(), mSpriteNames->get_Item(mIndex).Get());
}

void UISpriteAnimation::Reset()
{
    // Makes a finished non-looping pass playable again.
    mActive = true;
    mIndex = 0;
    if (mSprite != nullptr && mSpriteNames->get_Count() > 0)
        ShowFrame(mSprite.Get(), mSpriteNames->get_Item(0).Get());
}

void UISpriteAnimation::SetIndex(int32_t nIndex)
{
    // Playback goes on from here with nIndex + 1; mActive is untouched, so a stopped animation
    // stays stopped.
    mIndex = nIndex;
    // An index outside the frames leaves the sprite as it is.
    if (mSprite != nullptr && nIndex >= 0 && nIndex < mSpriteNames->get_Count())
        ShowFrame(mSprite.Get(), mSpriteNames->get_Item(nIndex).Get());
}

void UISpriteAnimation::Register(brask::ClassBuilder<UISpriteAnimation>& c)
{
    using Self = UISpriteAnimation;
    BraskClass* serialized = KestoEngine::SerializeField::StaticClass();
    c.Name("", "UISpriteAnimation")
        .Field("mFPS", &Self::mFPS, BRASK_FIELD_PRIVATE)
        .Attribute(serialized)
        .Field("mPrefix", &Self::mPrefix, BRASK_FIELD_PRIVATE)
        .Attribute(serialized)
        .Field("mAnimEndSpriteName", &Self::mAnimEndSpriteName, BRASK_FIELD_PRIVATE)
        .Attribute(serialized)
        .Field("mLoop", &Self::mLoop, BRASK_FIELD_PRIVATE)
        .Attribute(serialized)
        .Field("mIsLocalizeImage", &Self::mIsLocalizeImage, BRASK_FIELD_PRIVATE)
        .Attribute(serialized)
        .Field("mIsFullLocalizeImage", &Self::mIsFullLocalizeImage, BRASK_FIELD_PRIVATE)
        .Attribute(serialized)
        .Field("mSprite", &Self::mSprite, BRASK_FIELD_PRIVATE)
        .Field("mDelta", &Self::mDelta, BRASK_FIELD_PRIVATE)
        .Field("mIndex", &Self::mIndex, BRASK_FIELD_PRIVATE)
        .Field("mActive", &Self::mActive, BRASK_FIELD_PRIVATE)
        .Field("mSpriteNames", &Self::mSpriteNames, BRASK_FIELD_PRIVATE)
        .Field("mCurLanguage", &Self::mCurLanguage, BRASK_FIELD_PRIVATE)
        .Constructor(&Self::Ctor)
        .Method("get_frames", &Self::get_frames)
        .Method("get_framesPerSecond", &Self::get_framesPerSecond)
        .Method("set_framesPerSecond", &Self::set_framesPerSecond)
        .Method("get_namePrefix", &Self::get_namePrefix)
        .Method("set_namePrefix", &Self::set_namePrefix)
        .Method("get_AnimEndSpriteName", &Self::get_AnimEndSpriteName)
        .Method("set_AnimEndSpriteName", &Self::set_AnimEndSpriteName)
        .Method("get_loop", &Self::get_loop)
        .Method("set_loop", &Self::set_loop)
        .Method("get_isLocalizeImage", &Self::get_isLocalizeImage)
        .Method("set_isLocalizeImage", &Self::set_isLocalizeImage)
        .Method("get_isFullLocalizeImage", &Self::get_isFullLocalizeImage)
        .Method("set_isFullLocalizeImage", &Self::set_isFullLocalizeImage)
        .Method("get_isPlaying", &Self::get_isPlaying)
        .Method("Start", &Self::Start)
        .Method("Update", &Self::Update)
        .Method("RebuildSpriteList", &Self::RebuildSpriteList)
        .Method("Reset", &Self::Reset)
        .Method("GetCurIndex", &Self::GetCurIndex)
        .Method("SetIndex", &Self::SetIndex);
}
} // namespace zunda

namespace zunda
{
// The classes of this file, for the library's registration list.
void RegisterUISpriteAnimationClasses()
{
    brask::ClassOf<UISpriteAnimation>();
}
} // namespace zunda
