#pragma once
// The club's five buildings on the my-club tab and the building popup. ClubBuildPanel draws one
// ClubBuildItem per building at the level the own club's record holds; a tap on a building opens
// ClubBuildInfoPopup, which shows its skill value at the previous, current and next level and lets
// the club's master raise it by one level for investment points (2 x the level).
#include <string>

#include "game/player/ClubManager.h" // eCLUBBUILD, ClubInfo
#include "scripting-api/behaviours/Behaviours.h"

namespace zunda
{
class UILabel;
class UIPauseSpriteAnimation;
class UISprite;
class UITexture;
} // namespace zunda
namespace KestoEngine
{
class BoxCollider;
}

namespace game
{
class ClubBuildInfoPopup;
class ClubBuildPanel;
class ClubMainPanel;
class SC_Club_Mst_Invest_Update;

// The sprite and text names of a building: "Club_art_{name}{level-1:d2}" on the panel,
// "Club_pop_art_{name}{level-1:d2}" in the popup, and its title and skill text keys.
std::string GetClubBuildSpriteName(eCLUBBUILD eBuild, int32_t level);
std::string GetPopupClubBuildSpriteName(eCLUBBUILD eBuild, int32_t level);
const char* GetClubBuildName(eCLUBBUILD eBuild);
const char* GetClubBuildSkillName(eCLUBBUILD eBuild);

class ClubBuildItem : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(ClubBuildItem, KestoEngine::ZedaDurerurod)
public:
    // Draws the building at the level; a tap calls `panel`'s ActionBuildItemClick.
    void SetBuildItem(eCLUBBUILD eBuild, int32_t nSkillLevel, ClubBuildPanel* panel);
    void ItemClick();

    brask::Ref<KestoEngine::Transform> ParentInfo;
    brask::Ref<zunda::UISprite> SprBuild;
    brask::Ref<zunda::UILabel> LabelBuildName;
    brask::Ref<zunda::UILabel> LabelBuildLevel;
    brask::Ref<zunda::UISprite> SprBubble;
    brask::Ref<KestoEngine::BoxCollider> ColliderBuild;
    eCLUBBUILD m_eBuild;
    int32_t m_nSkillLevel;
    // Where a tap goes (the building panel's ActionBuildItemClick).
    brask::Ref<ClubBuildPanel> m_ActActItemClick;
};

class ClubBuildPanel : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(ClubBuildPanel, KestoEngine::ZedaDurerurod)
public:
    using ItemArray = brask::Array<brask::Ref<ClubBuildItem>>;

    void SetBuildItemList();
    void ActionBuildItemClick(eCLUBBUILD eBuild, int32_t nSkillLevel);

    void Ctor();
    void Awake();
    void OnEnable();

    brask::Ref<zunda::UITexture> TexBG;
    brask::Ref<ItemArray> BuildItemList;
    brask::Ref<ClubBuildInfoPopup> ClubBuildInfoPopupObject;
};

class ClubBuildInfoPopup : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(ClubBuildInfoPopup, KestoEngine::ZedaDurerurod)
public:
    void SetClubBuildInfo(ClubInfo* clubinfo, eCLUBBUILD eBuild, int32_t nSkillLevel);
    void LevelupBtnClick();
    void CloseBtnClick();
    void AppBackButtonClick();
    void OnRecv_SC_Club_Mst_Invest_Update(SC_Club_Mst_Invest_Update* msg);
    void OnRecv_SC_Club_Mem_ClubInfo(SC_Club_Mem_ClubInfo* msg);
    void OnEnable();
    void OnDisable();
    void RestartEffects();
    void FirstEffectFrame();

    brask::Ref<ClubMainPanel> m_ClubMainPanel;
    brask::Ref<zunda::UILabel> LabelTitle;
    brask::Ref<zunda::UILabel> LabelLevel;
    brask::Ref<zunda::UISprite> SprBuild;
    brask::Ref<zunda::UILabel> LabelSkillDesc;
    brask::Ref<zunda::UILabel> LabelSkillPrev;
    brask::Ref<zunda::UILabel> LabelSkillCur;
    brask::Ref<zunda::UILabel> LabelSkillNext;
    brask::Ref<zunda::UILabel> LabelNextPoint;
    brask::Ref<zunda::UILabel> StaticLabelNextPoint;
    brask::Ref<zunda::UISprite> SprArrowPrev;
    brask::Ref<zunda::UISprite> SprArrowNext;
    brask::Ref<zunda::UIPauseSpriteAnimation> SprAnimEffect0;
    brask::Ref<zunda::UIPauseSpriteAnimation> SprAnimEffect1;
    brask::Ref<KestoEngine::GameObject> BtnOK;
    brask::Ref<KestoEngine::GameObject> BtnLevelUp;
    brask::Ref<KestoEngine::GameObject> BtnCancel;
    eCLUBBUILD m_eBuild;
    int32_t m_nSkillLevel;
};
} // namespace game
