#pragma once
// CBattleGameContent: one side's running tally of a match: its goals and the points the end of
// the match fills in.
#include "stand-ins/brask/Brask.h"

namespace game
{
// How a side won its last exchange.
enum class eFIGHTPOINT : int32_t
{
    NOTHING = 0,
    EXCEED = 1,
    DOMINATE = 2,
    STRATEGY = 3,
};

class CBattleGameContent : public brask::Object
{
    BRASK_CLASS(CBattleGameContent, brask::Object)
public:
    static CBattleGameContent* New();
    // All six values 0.
    void InitContent();

    int32_t get_Score() { return Score; }
    void set_Score(int32_t value) { Score = value; }
    int32_t get_TotalPoint() { return TotalPoint; }
    void set_TotalPoint(int32_t value) { TotalPoint = value; }
    int32_t get_MVPPoint() { return MVPPoint; }
    void set_MVPPoint(int32_t value) { MVPPoint = value; }
    int32_t get_TimePoint() { return TimePoint; }
    void set_TimePoint(int32_t value) { TimePoint = value; }
    int32_t get_MatchPlayerPoint() { return MatchPlayerPoint; }
    void set_MatchPlayerPoint(int32_t value) { MatchPlayerPoint = value; }
    eFIGHTPOINT get_TurnWinType() { return TurnWinType; }
    void set_TurnWinType(eFIGHTPOINT value) { TurnWinType = value; }

    int32_t Score;
    int32_t TotalPoint;
    int32_t MVPPoint;
    int32_t TimePoint;
    int32_t MatchPlayerPoint;
    eFIGHTPOINT TurnWinType;
};
} // namespace game
BRASK_ENUM(game::eFIGHTPOINT)
