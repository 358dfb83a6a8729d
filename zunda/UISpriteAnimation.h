#pragma once
// UISpriteAnimation: a flip-book on the sprite of its object. It gathers the atlas entries whose
// names start with a prefix (every entry for an empty prefix; with isLocalizeImage the prefix of
// the player's language), sorts them in the runtime's default text order (so "fx_10" comes before
// "fx_2") and shows one after the other at framesPerSecond, at most one step per engine frame. A
// pass ends at the last frame or when the frame named AnimEndSpriteName comes up; it then loops or
// stops on the frame shown. The frame list is rebuilt only at Start, on a prefix change and after a
// language change.
//
// CollectFrames is the frame gathering every flip-book of the game shares.
#include <cstdint>

#include "game/core/OptionManager.h" // eLanguage
#include "scripting-api/behaviours/Behaviours.h"
#include "stand-ins/brask/ClassLibrary.h"

namespace zunda
{
class UISprite;

class UISpriteAnimation : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(UISpriteAnimation, KestoEngine::ZedaDurerurod)
public:
    using StringList = System::Collections::Generic::List<brask::Ref<brask::String>>;

    int32_t mFPS;
    brask::Ref<brask::String> mPrefix;
    brask::Ref<brask::String> mAnimEndSpriteName;
    bool mLoop;
    bool mIsLocalizeImage;
    bool mIsFullLocalizeImage;
    brask::Ref<UISprite> mSprite;
    float mDelta;
    int32_t mIndex;
    bool mActive;
    brask::Ref<StringList> mSpriteNames;
    game::eLanguage mCurLanguage;

    void Ctor();

    int32_t get_frames();
    int32_t get_framesPerSecond() { return mFPS; }
    void set_framesPerSecond(int32_t value) { mFPS = value; }
    brask::String* get_namePrefix() { return mPrefix.Get(); }
    void set_namePrefix(brask::String* value);
    brask::String* get_AnimEndSpriteName() { return mAnimEndSpriteName.Get(); }
    void set_AnimEndSpriteName(brask::String* value) { mAnimEndSpriteName = value; }
    bool get_loop() { return mLoop; }
    void set_loop(bool value) { mLoop = value; }
    bool get_isLocalizeImage() { return mIsLocalizeImage; }
    void set_isLocalizeImage(bool value) { mIsLocalizeImage = value; }
    bool get_isFullLocalizeImage() { return mIsFullLocalizeImage; }
    void set_isFullLocalizeImage(bool value) { mIsFullLocalizeImage = value; }
    bool get_isPlaying() { return mActive; }

    void Start();
    void Update();
    void RebuildSpriteList();
    // Plays from frame 0 (mDelta carries on).
    void Reset();
    int32_t GetCurIndex() { return mIndex; }
    // Shows frame nIndex; an index outside the frames changes the index only.
    void SetIndex(int32_t nIndex);

    // Fills `names` (cleared first) with the names of the atlas entries of `sprite` that start with
    // `prefix` (ordinal; every entry for an empty or null prefix), sorted in the runtime's default
    // text order. Nothing without a sprite or an atlas. Counts a rebuild.
    static void CollectFrames(UISprite* sprite, brask::String* prefix, StringList* names);
    // The prefix compared against: localized by the player's language when asked and not empty.
    static brask::String* FramePrefix(brask::String* prefix, bool localize, bool fullLocalize);
    // Shows `name` on the sprite, sized to its atlas entry.
    static void ShowFrame(UISprite* sprite, brask::String* name);
    // How many frame lists were built since the last reset (for tests and benchmarks).
    static int64_t RebuildCount();
    static void ResetRebuildCountForTests();
};
} // namespace zunda
