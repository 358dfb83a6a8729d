#pragma once
// MatchScoreBoard: the match's score box over the pitch: each side's name and goals. The names
// are set once the box starts (the player's nickname; the other side's: in a league or arena
// match the opponent player's nickname, in any other the club the battle data's match row names,
// or the rival's side text when neither is known); the goals follow each side's tally of the
// match engine, written again only when one changes.
#include <string>

#include "scripting-api/behaviours/Behaviours.h"
#include "stand-ins/brask/Brask.h"

namespace zunda
{
class UILabel;
}

namespace game
{
class MatchScoreBoard : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(MatchScoreBoard, KestoEngine::ZedaDurerurod)
public:
    // Nothing shown yet: the first update writes both goals.
    static constexpr int32_t c_nNoneShown = -1;

    // The other side's name as the box shows it.
    static std::string RivalName();

    void Awake();
    void Start();
    void Update();

    brask::Ref<zunda::UILabel> LabelUserName;
    brask::Ref<zunda::UILabel> LabelUserScore;
    brask::Ref<zunda::UILabel> LabelRivalScore;
    brask::Ref<zunda::UILabel> LabelRivalName;
    int32_t m_nShownUserScore;
    int32_t m_nShownRivalScore;
};
} // namespace game
