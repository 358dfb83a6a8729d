#pragma once
// The card thumbnails of the pre-match team view. MenuCardThumbBase holds the card, its line and
// place, the x of its home place (ColliderPosX) and the one thumbnail in moving mode
// (PrevMovingThumb); it draws the portrait with its stars, the level, the weather-immunity badge
// and the card's chain effects. A tap on one of the player's thumbnails that is not moving picks it
// up (an animated notice, raised above its neighbours on a panel of its own, draggable); a tap on
// the moving one, on another side's, or a long press opens the card popup. For a team switch a
// faded copy of the portrait slides away (CopyAndFadeOut) and the new thumbnail slides and fades in
// (MoveFadeOut), then EndMoveOutAction runs. MenuCardThumb and MenuCardThumbFriend (the support
// card's) differ in the ace mark.
#include <cstdint>

#include "game/tables/MatchesRows.gen.h" // eWEATHER
#include "scripting-api/behaviours/Behaviours.h"
#include "stand-ins/brask/Brask.h"
#include "stand-ins/brask/ClassLibrary.h"

namespace zunda
{
class UITweener;
class UISprite;
class UILabel;
class UIGrid;
} // namespace zunda
namespace KestoEngine
{
class GameObject;
class Transform;
} // namespace KestoEngine

namespace game
{
class InvenCard;
class TeamFormation;
class UIFrameAnimation;
class UIDragObjectLimit;

class MenuCardThumbBase : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(MenuCardThumbBase, KestoEngine::ZedaDurerurod)
public:
    // A home place within this distance of an x counts as reached (IsMoveCollider).
    static constexpr float c_fDistance = 40.0f;

    virtual void Init(InvenCard* card, int32_t pos, int32_t idx, bool ace, bool bFriend, bool bUser,
                      eWEATHER eMatchWeather, bool bForum);
    void SetColliderPos(float x) { ColliderPosX = x; }
    bool IsMoveCollider(float x) const;
    // True makes this the only moving thumbnail (the previous one stops): its decoration and the
    // blinking notice show, it stands at z -1 with a panel of its own (drawn above its neighbours),
    // its drag object is on and the view's drag limits are reset. False hides the decoration and
    // the animation, puts it back at z 0, removes the panel and switches the drag object off.
    void SetMoving(bool flag);
    // The moving mode is its decoration being on.
    bool get_IsMoving();
    static MenuCardThumbBase* get_PrevMovingThumb();
    static void ClearPrevMovingThumb();
    // The tap and the long press (the button messages of its collider).
    void OnClickThumb();
    void OnLongPressThumb();
    void OpenInfoPopup();
    // A copy of the portrait, one depth below it, slides from here by fMove to the right while it
    // fades out over fTime, and is destroyed when the slide ends.
    virtual void CopyAndFadeOut(float fMove, float fTime);
    // TargetObject slides in from fMove to the right of its place and fades in over fTime; when the
    // slide ends EndMoveOutAction runs. Without a target the action runs at once.
    void MoveFadeOut(KestoEngine::GameObject* TargetObject, float fMove, float fTime);
    virtual void RefreshCardImg();
    // Every chain icon off.
    void ClearChainEff();
    // The icons of the card's chain effects for the line-up (recomputed on the card); only the
    // player's own thumbnails show any.
    void UpdateChainEff(TeamFormation* userTeam, InvenCard* friendCard,
                        System::Collections::Generic::List<brask::Ref<InvenCard>>* rivalCardList, bool bIncludePVP);

    brask::Ref<InvenCard> m_InvenCard;
    int32_t m_nPos;
    int32_t m_nIndex;
    float ColliderPosX;
    bool m_bAce;
    bool m_bFriend;
    bool m_bUser;
    bool m_bForum;
    eWEATHER m_eWeather;
    brask::Ref<System::Action> EndMoveOutAction;
    brask::Ref<KestoEngine::GameObject> AceMarkObject;
    // The moving mode's decoration, shown while the thumbnail is moving.
    brask::Ref<KestoEngine::GameObject> MovingParentObj;
    // The moving mode's animation and the notice that blinks with it (off at frame 4, on at 7).
    brask::Ref<UIFrameAnimation> MovingAni;
    brask::Ref<KestoEngine::GameObject> MovingNoticeLabelObj;
    brask::Ref<UIDragObjectLimit> DragObj;
    brask::Ref<zunda::UISprite> SprTexCard;
    brask::Ref<zunda::UILabel> LabelLevel;
    // The badge of a card immune to the match's weather ("weatherCon_{n}").
    brask::Ref<KestoEngine::Transform> ParentWeatherImmunity;
    brask::Ref<zunda::UISprite> SprWeatherImmunity;
    // One child per chain-effect kind, named "AFF", "FRI", "RIV", "FOE".
    brask::Ref<zunda::UIGrid> ChainEffGrid;

    // Forgets the moving thumbnail (tests start as a fresh process would).
    static void ResetForTests() { ClearPrevMovingThumb(); }

protected:
    // Tween callbacks: the copy's slide, the slide-in and the fade-in ended.
    void EndCopyFadeOut(zunda::UITweener* tween);
    void EndMoveFadeOut(zunda::UITweener* tween);
    void EndAlphaFadeOut(zunda::UITweener* tween);
    // Stores the card and its place and draws the portrait and the weather badge.
    void Bind(InvenCard* card, int32_t pos, int32_t idx, bool ace, bool bFriend, bool bUser, eWEATHER eMatchWeather,
              bool bForum);

private:
    // The notice's blink, bound to the animation's frames once.
    void InitMovingAni();
    void HideMovingNotice();
    void ShowMovingNotice();
};

// A thumbnail of the player's line-up or the opponents': the ace mark shows on the ace.
class MenuCardThumb : public MenuCardThumbBase
{
    BRASK_CLASS(MenuCardThumb, MenuCardThumbBase)
public:
    void Init(InvenCard* card, int32_t pos, int32_t idx, bool ace, bool bFriend, bool bUser, eWEATHER eMatchWeather,
              bool bForum) override;
};

// The partner's card: it never carries the ace mark.
class MenuCardThumbFriend : public MenuCardThumbBase
{
    BRASK_CLASS(MenuCardThumbFriend, MenuCardThumbBase)
public:
    void Init(InvenCard* card, int32_t pos, int32_t idx, bool ace, bool bFriend, bool bUser, eWEATHER eMatchWeather,
              bool bForum) override;
};
} // namespace game
