#pragma once
// The battle panels of the match information popup: one MatchInfoBattle member per mode, on the
// child of the popup's ParentBattleInfo named by the mode's eCHAPTER name. A panel shows what
// entering costs and the mode's standing (SetMatchInfoBattle) and answers whether the player may
// enter (IsValidBattleGO): the stamina check of the story and special panels, the Vorn check of
// the colosseum; a refusal opens the box that leads to the shop.
#include <cstdint>

#include "game/tables/ChaptersRows.gen.h"
#include "game/tables/MatchesRows.gen.h"
#include "scripting-api/behaviours/Behaviours.h"
#include "stand-ins/brask/Brask.h"
#include "stand-ins/brask/ClassLibrary.h"

namespace zunda
{
class UILabel;
class UISprite;
} // namespace zunda

namespace game
{
class CMissionListItem;
struct CMatchRank;

class MatchInfoBattle : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(MatchInfoBattle, KestoEngine::ZedaDurerurod)
public:
    virtual void SetMatchInfoBattle(Chapter* ChapterData, Match* MatchData);
    virtual bool IsValidBattleGO() { return true; }
    void DisableBattleGoButton();

    brask::Ref<KestoEngine::GameObject> BattleGoBtnObject;
    brask::Ref<Chapter> m_ChapterData;
    brask::Ref<Match> m_MatchData;
    bool m_IsHell;

protected:
    // The base state cleared (the PvP panels).
    void ClearBase();
    // The story and special panels: stamina at least the match's, else the shortage box.
    bool CheckStamina();
    void SetST(zunda::UILabel* label);
};

class MatchInfoBattleFREE : public MatchInfoBattle
{
    BRASK_CLASS(MatchInfoBattleFREE, MatchInfoBattle)
public:
    using MissionArray = brask::Array<brask::Ref<CMissionListItem>>;
    static constexpr int32_t c_nMissionCount = 3;
    void Ctor();
    void SetMatchInfoBattle(Chapter* ChapterData, Match* MatchData) override;
    bool IsValidBattleGO() override { return CheckStamina(); }
    void SetMissionItemList();
    void SetStars(int32_t stars);
    void AllReceiveBtnClick();
    void MsgBoxShopST();

    brask::Ref<zunda::UILabel> LabelST;
    brask::Ref<KestoEngine::Transform> ParentStars;
    brask::Ref<MissionArray> arMission;
    int32_t m_nMatchId;
};

class MatchInfoBattleNORMAL : public MatchInfoBattle
{
    BRASK_CLASS(MatchInfoBattleNORMAL, MatchInfoBattle)
public:
    void SetMatchInfoBattle(Chapter* ChapterData, Match* MatchData) override;
    bool IsValidBattleGO() override { return CheckStamina(); }
    void SetRecord(const CMatchRank& rank);
    static int32_t GetRecordValue(int32_t Result, int32_t Divide);
    void MsgBoxShopST();

    brask::Ref<zunda::UILabel> LabelST;
    brask::Ref<zunda::UILabel> LabelWin;
    brask::Ref<zunda::UILabel> LabelDraw;
    brask::Ref<zunda::UILabel> LabelLose;
};

class MatchInfoBattleSPECIAL : public MatchInfoBattle
{
    BRASK_CLASS(MatchInfoBattleSPECIAL, MatchInfoBattle)
public:
    void SetMatchInfoBattle(Chapter* ChapterData, Match* MatchData) override;
    bool IsValidBattleGO() override { return CheckStamina(); }
    void MsgBoxShopST();

    brask::Ref<zunda::UILabel> LabelST;
    brask::Ref<zunda::UILabel> LabelInfo;
};

class MatchInfoBattleCOLOSSEUM : public MatchInfoBattle
{
    BRASK_CLASS(MatchInfoBattleCOLOSSEUM, MatchInfoBattle)
public:
    void SetMatchInfoBattle(Chapter* ChapterData, Match* MatchData) override;
    bool IsValidBattleGO() override;
    void MsgBoxShopBP();

    brask::Ref<KestoEngine::Transform> ParentRank;
    brask::Ref<zunda::UILabel> LabelBP;
    brask::Ref<zunda::UILabel> LabelRank;
    brask::Ref<zunda::UILabel> LabelRankTitle;
};

class MatchInfoBattleLEAGUE : public MatchInfoBattle
{
    BRASK_CLASS(MatchInfoBattleLEAGUE, MatchInfoBattle)
public:
    void SetMatchInfoBattle(Chapter* ChapterData, Match* MatchData) override;

    brask::Ref<zunda::UILabel> LabelLeagueGlobe;
    brask::Ref<zunda::UILabel> LabelLeaguePoint;
    brask::Ref<zunda::UILabel> LabelLeague;
    brask::Ref<zunda::UISprite> SprLeague;
};

class MatchInfoBattleARENA : public MatchInfoBattle
{
    BRASK_CLASS(MatchInfoBattleARENA, MatchInfoBattle)
public:
    void SetMatchInfoBattle(Chapter* ChapterData, Match* MatchData) override;

    brask::Ref<zunda::UILabel> LabelArenaGlobe;
    brask::Ref<zunda::UILabel> LabelArenaVictories;
};

class MatchInfoBattlePVP : public MatchInfoBattle
{
    BRASK_CLASS(MatchInfoBattlePVP, MatchInfoBattle)
public:
    void SetMatchInfoBattle(Chapter* ChapterData, Match* MatchData) override { ClearBase(); }

    brask::Ref<KestoEngine::Transform> ParentLeague;
    brask::Ref<KestoEngine::Transform> ParentArena;
    brask::Ref<zunda::UILabel> LabelLeagueGlobe;
    brask::Ref<zunda::UILabel> LabelLeaguePoint;
    brask::Ref<zunda::UILabel> LabelLeague;
    brask::Ref<zunda::UISprite> SprLeague;
    brask::Ref<zunda::UILabel> LabelArenaGlobe;
    brask::Ref<zunda::UILabel> LabelArenaVictories;
    brask::Ref<zunda::UISprite> SprArenaRank;
};
} // namespace game
