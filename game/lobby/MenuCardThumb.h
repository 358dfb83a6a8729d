#pragma once
// The card thumbnails of the pre-match team view, in their least form until the acquisition
// screens bring the full widget: MenuCardThumbBase holds the card, its line and place, the x of its
// home place (ColliderPosX) and whether it is the one thumbnail selected for moving
// (PrevMovingThumb); MenuCardThumb and MenuCardThumbFriend (the support card's) add the picture
// and the level label. A tap on one of the player's thumbnails that is not moving selects it; a
// tap on the moving one, or on a rival's, opens the card popup. The team switch's fade is a plain
// glide: CopyAndFadeOut leaves a copy that slides away and is destroyed, MoveFadeOut brings the new
// thumbnail in from the side and then runs EndMoveOutAction.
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
} // namespace zunda
namespace KestoEngine
{
class GameObject;
}

namespace game
{
class InvenCard;
class TeamFormation;

class MenuCardThumbBase : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(MenuCardThumbBase, KestoEngine::ZedaDurerurod)
public:
    // A home place within this distance of an x counts as reached (IsMoveCollider).
    static constexpr float c_fMoveColliderRange = 40.0f;

    virtual void Init(InvenCard* card, int32_t pos, int32_t idx, bool ace, bool bFriend, bool bUser,
                      eWEATHER eMatchWeather, bool bForum);
    void SetColliderPos(float x) { ColliderPosX = x; }
    bool IsMoveCollider(float x) const;
    // True makes this the only moving thumbnail (the previous one stops): its decoration shows, it
    // stands at z -1 with a panel of its own (drawn above its neighbours), and the view's drag
    // limits are reset. False hides the decoration, puts it back at z 0 and removes the panel.
    void SetMoving(bool flag);
    static MenuCardThumbBase* get_PrevMovingThumb();
    static void ClearPrevMovingThumb();
    // The tap (the button message of its collider).
    void OnClick();
    // Leaves a copy where this thumbnail stands that slides by fMove over fTime and is destroyed;
    // answers the copy.
    MenuCardThumbBase* CopyAndFadeOut(float fMove, float fTime);
    // This thumbnail glides from where it stands by fMove towards TargetObject's place over fTime,
    // then EndMoveOutAction runs.
    void MoveFadeOut(KestoEngine::GameObject* TargetObject, float fMove, float fTime);
    virtual void RefreshCardImg();
    // The card's chain effects for the line-up (recomputed on the card).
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
    bool m_bMoving;
    eWEATHER m_eWeather;
    brask::Ref<System::Action> EndMoveOutAction;
    brask::Ref<KestoEngine::GameObject> AceMarkObject;
    // The moving mode's decoration, shown while the thumbnail is moving.
    brask::Ref<KestoEngine::GameObject> MovingParentObj;
    brask::Ref<zunda::UISprite> SprTexCard;
    brask::Ref<zunda::UILabel> LabelLevel;

    // Forgets the moving thumbnail (tests start as a fresh process would).
    static void ResetForTests() { ClearPrevMovingThumb(); }

protected:
    void OnMoveOutEnd(zunda::UITweener* tween);
    void Bind(InvenCard* card, int32_t pos, int32_t idx, bool ace, bool bFriend, bool bUser, eWEATHER eMatchWeather,
              bool bForum);

private:
    // The moving mode's look on or off (decoration, z, own panel).
    void ShowMoving(bool flag);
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
