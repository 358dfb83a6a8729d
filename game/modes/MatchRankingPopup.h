#pragma once
// The standings of one story league chapter: the player's team against the rival teams of the
// chapter's matches, one row object per place, best first. Closing it hands out the chapter's
// reward when the league is complete and starts a failed league over.
#include <cstdint>
#include <array>

#include "game/player/MatchManager.h" // CMatchRank
#include "scripting-api/behaviours/Behaviours.h"
#include "scripting-api/math/Shapes.h" // Color
#include "stand-ins/brask/ClassLibrary.h"

namespace KestoEngine
{
class GameObject;
class Transform;
} // namespace KestoEngine

namespace game
{
class Chapter;
class Match;

class MatchRankListItem : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(MatchRankListItem, KestoEngine::ZedaDurerurod)
public:
    enum class eType : int32_t
    {
        ING = 0,
        END = 1,
    };

    brask::Ref<KestoEngine::Transform> m_transform;
    brask::Ref<KestoEngine::Transform> m_ParentIng;
    brask::Ref<KestoEngine::Transform> m_ParentEnd;
    brask::Ref<KestoEngine::Transform> m_ParentRecord;
    CMatchRank m_MatchRank;
    eType m_Type = eType::ING;

    static KestoEngine::Color PlayerNameLabelColor();
    static KestoEngine::Color NpcNameLabelColor();

    void Awake();
    // nRank counts from 0.
    void SetRank(const CMatchRank& MatchRankInfo, Match* MatchData, int32_t nRank);
    void SetRecord(const CMatchRank& MatchRankInfo);
    void SetIngAndResult(const CMatchRank& MatchRankInfo, int32_t Rank);
    // The digit of the packed result at `Divide` (1000 points, 100 wins, 10 draws, 1 losses).
    static int32_t GetRecordValue(int32_t Result, int32_t Divide);
    static eType GetType(int32_t PlayCount) { return PlayCount > 2 ? eType::END : eType::ING; }
};

class MatchRankingPopup : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(MatchRankingPopup, KestoEngine::ZedaDurerurod)
public:
    using RowObjects = brask::Array<brask::Ref<KestoEngine::GameObject>>;

    brask::Ref<KestoEngine::Transform> m_transform;
    // One row object per place, top first.
    brask::Ref<RowObjects> m_arRankObjList;
    brask::Ref<Chapter> m_ChapterData;
    // The player and one entry per match of the chapter (at most three), sorted; m_RankCount used.
    std::array<CMatchRank, 1 + kRivalTeams> m_MatchRankList{};
    int32_t m_RankCount = 0;

    void Awake();
    void OnEnable();
    void OnDisable();
    void SetPopup(Chapter* ChapterData);
    void OkBtnClick() { Close(); }
    void ExitBtnClick() { Close(); }
    void AppBackButtonClick() { Close(); }
    void ActionCloseReward();
    void SetRankList(int32_t PlayerRank);

private:
    void Close();
    void Hide();
    // The chapter's league back to its start.
    void RestartLeague();
};
} // namespace game
