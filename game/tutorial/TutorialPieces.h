#pragma once
// The tutorial's presentation pieces: the prefabs under "Prefab/Tutorial/" that the task
// components place under "CurObjects", and the components on their roots. The pointer arrow
// blinks, the caption types its text out, the card slides in from its side, the skip button and
// the touch catcher move the tutorial on; TutorialAtlasList holds the illustration atlases of the
// two starting characters.
#include <cstdint>

#include "game/modes/SP_Common.h"
#include "game/modes/StoryCardParts.h" // eSE_SCENECARD_POS
#include "scripting-api/math/Vector.h"
#include "stand-ins/brask/ClassLibrary.h"
#include "stand-ins/brask/Coroutine.h"

namespace zunda
{
class UIAtlas;
class UILabel;
class UISprite;
class TypewriterEffect;
class UITweener;
} // namespace zunda

namespace game
{
class TP_Arrow : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(TP_Arrow, KestoEngine::ZedaDurerurod)
public:
    // Seconds of blank between two plays of the arrow's animation.
    static constexpr float c_fRewindDelay = 0.5f;
    float fRewindTime;
    brask::Ref<KestoEngine::Transform> m_SprAnim;
    // One rewind coroutine stays for as long as the arrow is active and runs every rewind asked of
    // it, so that an arrow left standing starts no coroutine (and allocates nothing) each cycle.
    // Each rewind blanks as a coroutine of its own would: from the frame after it was asked it adds
    // the frame time to fRewindTime, one after another, and its blank ends when fRewindTime reaches
    // c_fRewindDelay (an animation end during a blank thus starts a second blank beside it).
    // Whether the coroutine runs, the blanks under way, those asked since its last step, and the
    // number of the latest started (an older one ends when it sees a newer). Not script fields.
    bool m_RewindRunning = false;
    int32_t m_RewindBlanks = 0;
    int32_t m_RewindAsked = 0;
    int32_t m_RewindLoop = 0;

    void SetPosAndRot(KestoEngine::Vector3 Position, float fRotZ);
    // SetPosAndRot on the TP_Arrow of `arrow`; nothing when it has none (the lobby's guide arrow
    // is placed through this, BeginnerManager::PlaceArrow).
    static void PlaceOn(KestoEngine::GameObject* arrow, KestoEngine::Vector3 Position, float fRotZ);
    void EndActionLastIndex();
    brask::Enumerator RewindSprAnim();
    // Deactivating the arrow's object stops its coroutines: the next rewind starts one again.
    void OnDisable();

private:
    zunda::UISprite* AnimSprite();
    // The rewind's start: the blank's time from 0, the sprite hidden.
    void BeginRewind();
};

class TP_Caption : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(TP_Caption, KestoEngine::ZedaDurerurod)
public:
    brask::Ref<zunda::UILabel> LabelName;
    brask::Ref<zunda::UILabel> LabelCaption;
    brask::Ref<zunda::TypewriterEffect> WriterEffect;
    brask::Ref<brask::String> m_strTitle;
    brask::Ref<brask::String> m_strDesc;

    void SetCaption(brask::String* strTitle, brask::String* strDesc);
    // The caption's touch: completes a text being typed, else moves the tutorial on once typing
    // has started.
    void CaptionClick();
};

class TP_Card : public SP_Common
{
    BRASK_CLASS(TP_Card, SP_Common)
public:
    static constexpr float c_fStartPosX = 680.0f;
    static constexpr float c_fEndPosX = 248.0f;
    static constexpr float c_fMoveTwPosTime = 0.25f;

    brask::Ref<KestoEngine::Transform> ParentCard;
    brask::Ref<KestoEngine::Transform> ParentReverse;
    brask::Ref<zunda::UISprite> SprCardMain;
    brask::Ref<zunda::UISprite> SprCardBG;
    brask::Ref<zunda::UISprite> SprCardBlack;
    float m_fLocalTime;
    eSE_SCENECARD_POS m_Pos;
    int32_t m_ShowTime;

    eSE_SCENECARD_POS get_Pos() { return m_Pos; }
    void set_Pos(eSE_SCENECARD_POS value) { m_Pos = value; }
    int32_t get_ShowTime() { return m_ShowTime; }
    void set_ShowTime(int32_t value) { m_ShowTime = value; }

    void SetPosition(eSE_SCENECARD_POS ePos);
    static KestoEngine::Vector3 GetEndPosition(eSE_SCENECARD_POS ePos);
    void SetImage(brask::String* ImageName, brask::String* ID);
    void SetImageGray(bool bGray);
    // The finished callback of a slide out: destroys the parent of the tween's object (the piece).
    void DestroyParentOfTween(zunda::UITweener* tween);
};

class TutorialAtlasList : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(TutorialAtlasList, KestoEngine::ZedaDurerurod)
public:
    // Index 0: the man's illustrations, 1: the woman's.
    brask::Ref<brask::Array<brask::Ref<zunda::UIAtlas>>> ar_IllustAtlas;

    void Ctor();
    zunda::UIAtlas* GetAtlasByDefaultCard();
};

class TP_SkipStep : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(TP_SkipStep, KestoEngine::ZedaDurerurod)
public:
    void SkipBtnClick();
};

class TP_TouchScreen : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(TP_TouchScreen, KestoEngine::ZedaDurerurod)
public:
    void ScreenTouch();
};

// Registers the pieces' classes with the runtime.
void RegisterTutorialPieces();
} // namespace game
