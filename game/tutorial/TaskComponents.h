#pragma once
// The tutorial's task components, one per eTT_Type member (a design row's TT_Type names the
// class): they place, move, re-text or remove the pieces under "CurObjects", open the touch hole,
// shake the camera, set the next match's kick-off and Vorns, or save the step. A piece that
// exists is reused by its name, so consecutive rows can move or re-text one piece.
#include "game/tutorial/TT_Common.h"
#include "stand-ins/brask/Coroutine.h"

namespace zunda
{
class UITweener;
}

namespace game
{
// Removes every piece.
class TT_AllDestroy : public TT_Common
{
    BRASK_CLASS(TT_AllDestroy, TT_Common)
public:
    void StartScript() override;
};
// The pointer arrow at (TValue1, TValue2) turned by TValue3 degrees; the black mask shows while
// the component lives.
class TT_Arrow : public TT_Common
{
    BRASK_CLASS(TT_Arrow, TT_Common)
public:
    void OnDisable();
    void StartScript() override;
};
// The grey back behind the pieces.
class TT_BackGray : public TT_Common
{
    BRASK_CLASS(TT_BackGray, TT_Common)
public:
    void StartScript() override;
};
// Saves the current normal step on the server.
class TT_Save : public TT_Common
{
    BRASK_CLASS(TT_Save, TT_Common)
public:
    void StartScript() override;
};
// Opens the touch hole at (TValue1, TValue2), TValue3 wide and TValue4 high.
class TT_Possible : public TT_Common
{
    BRASK_CLASS(TT_Possible, TT_Common)
public:
    void StartScript() override;
};
// The caption with title key TValue1 and text key TValue2; the two differ in the piece's name.
class TT_DescLeft : public TT_Common
{
    BRASK_CLASS(TT_DescLeft, TT_Common)
public:
    void StartScript() override;
};
class TT_DescRight : public TT_Common
{
    BRASK_CLASS(TT_DescRight, TT_Common)
public:
    void StartScript() override;
};
// No task.
class TT_DescImg : public TT_Common
{
    BRASK_CLASS(TT_DescImg, TT_Common)
public:
    void StartScript() override;
};
// Removes the piece named TValue1 ("TT_DescImg": both card images; a grey name: the card's
// colour comes back).
class TT_Destroy : public TT_Common
{
    BRASK_CLASS(TT_Destroy, TT_Common)
public:
    void StartScript() override;
};
// Only looks its piece up.
class TT_ImgInfo : public TT_Common
{
    BRASK_CLASS(TT_ImgInfo, TT_Common)
public:
    void StartScript() override;
};
// A card image (TValue1 image, TValue2 character id) sliding in on its side.
class TT_ImgLeft : public TT_Common
{
    BRASK_CLASS(TT_ImgLeft, TT_Common)
public:
    void StartScript() override;
};
// Greys the card image of its side.
class TT_ImgLeftGray : public TT_Common
{
    BRASK_CLASS(TT_ImgLeftGray, TT_Common)
public:
    void StartScript() override;
};
// Slides the piece named TValue1 back out, then destroys it.
class TT_ImgMoveDestroy : public TT_Common
{
    BRASK_CLASS(TT_ImgMoveDestroy, TT_Common)
public:
    void DestroyAfterSlide(zunda::UITweener* tween);
    void StartScript() override;
};
class TT_ImgRight : public TT_Common
{
    BRASK_CLASS(TT_ImgRight, TT_Common)
public:
    void StartScript() override;
};
class TT_ImgRightGray : public TT_Common
{
    BRASK_CLASS(TT_ImgRightGray, TT_Common)
public:
    void StartScript() override;
};
// The full-screen touch catcher; started without a delay it holds taps back for c_fInputDelay
// seconds.
class TT_TouchScreen : public TT_Common
{
    BRASK_CLASS(TT_TouchScreen, TT_Common)
public:
    static constexpr float c_fInputDelay = 0.3f;
    void OnDisable();
    brask::Enumerator OpenAfterInputDelay();
    void StartScript() override;
};
// Holes over the match's command buttons, each of c_fCommandWidth by c_fCommandHeight around the
// place of its button on the match screen.
struct CommandHolePlace
{
    float x, y;
};
constexpr CommandHolePlace c_AtkHolePlace{280.0f, -236.0f};
constexpr CommandHolePlace c_DefHolePlace{280.0f, -236.0f};
constexpr CommandHolePlace c_PassHolePlace{415.0f, -238.0f};
constexpr CommandHolePlace c_ShootHolePlace{216.0f, -121.0f};
constexpr CommandHolePlace c_SkillHolePlace{349.0f, -118.0f};
class TT_Command_Atk : public TT_Common
{
    BRASK_CLASS(TT_Command_Atk, TT_Common)
public:
    void StartScript() override;
};
class TT_Command_Def : public TT_Common
{
    BRASK_CLASS(TT_Command_Def, TT_Common)
public:
    void StartScript() override;
};
class TT_Command_Shoot : public TT_Common
{
    BRASK_CLASS(TT_Command_Shoot, TT_Common)
public:
    void StartScript() override;
};
class TT_Command_Pass : public TT_Common
{
    BRASK_CLASS(TT_Command_Pass, TT_Common)
public:
    void StartScript() override;
};
class TT_Command_Skill : public TT_Common
{
    BRASK_CLASS(TT_Command_Skill, TT_Common)
public:
    void StartScript() override;
};
// Shakes "CurObjects".
class TT_CameraShake : public TT_Common
{
    BRASK_CLASS(TT_CameraShake, TT_Common)
public:
    void StartScript() override;
};
// Fixes the next kick-off's result (TValue1 1: the player wins).
class TT_KickOffWin : public TT_Common
{
    BRASK_CLASS(TT_KickOffWin, TT_Common)
public:
    void StartScript() override;
};
// The next match's starting Vorns of both sides (TValue1, TValue2).
class TT_Vorns : public TT_Common
{
    BRASK_CLASS(TT_Vorns, TT_Common)
public:
    void StartScript() override;
};
// The skip button; the end row removes it.
class TT_SkipStepStart : public TT_Common
{
    BRASK_CLASS(TT_SkipStepStart, TT_Common)
public:
    void StartScript() override;
};
class TT_SkipStepEnd : public TT_Common
{
    BRASK_CLASS(TT_SkipStepEnd, TT_Common)
public:
    void StartScript() override;
};

// The class names the rows use, in eTT_Type order (26).
extern const char* const kTaskComponentNames[26];
// Registers the 26 classes with the runtime.
void RegisterTaskComponents();
} // namespace game
