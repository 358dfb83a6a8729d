/*
 * Creates a side's match tally with everything at zero, and registers its fields and some of its
 * methods with the runtime by name.
 */
#include "game/match/CBattleGameContent.h"

namespace game
{
CBattleGameContent* CBattleGameContent::New()
{
    CBattleGameContent* content = brask::NewObject<CBattleGameContent>();
    // InitContent is registered as the constructor as well, but this path calls it directly.
    content->InitContent();
    return content;
}

void CBattleGameContent::InitContent()
{
    // Can be called again on a used tally to start afresh.
    Score = 0;
    TotalPoint = 0;
    MVPPoint = 0;
    TimePoint = 0;
    MatchPlayerPoint = 0;
    TurnWinType = eFIGHTPOINT::NOTHING;
}

void CBattleGameContent::Register(brask::ClassBuilder<CBattleGameContent>& c)
{
    using Self = CBattleGameContent;
    // All six fields are registered, but of the accessors only those of Score.
    c.Name("", "CBattleGameContent")
        .Field("Score", &Self::Score)
        .Field("TotalPoint", &Self::TotalPoint)
        .Field("MVPPoint", &Self::MVPPoint)
        .Field("TimePoint", &Self::TimePoint)
        .Field("MatchPlayerPoint", &Self::MatchPlayerPoint)
        .Field("TurnWinType", &Self::TurnWinType)
        .Constructor(&Self::InitContent)
        .Method("InitContent", &Self::InitContent)
        .Method("get_Score", &Self::get_Score)
        .Method("set_Score", &Self::set_Score);
}
} // namespace game

BRASK_ENUM_REGISTER(game::eFIGHTPOINT)
{
    c.Name("", "eFIGHTPOINT").EnumOf<int32_t>();
}
