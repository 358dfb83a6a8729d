#pragma once
// The profile popup's sections as the "profile" level holds them, generic over the maker (scene
// build or runtime objects):
//   - ProfileHistoryTree: "History" (ProfileHistory): its title, the page indicator "LabelPage",
//     the page buttons "BtnLeft" and "BtnRight" each with its "Enable" look, and five rows
//     "Item0" to "Item4" (ProfileHistoryItem) with a title and a date;
//   - ProfilePlayTree: "Play" (ProfilePlay): its title and the six statistic groups, each with its
//     title "LabelTitle" and one child per statistic it claims, which holds "LabelType" and
//     "LabelValue".
#include <initializer_list>
#include <string>

#include "game/lobby/ProfileHistory.h"
#include "game/lobby/ProfilePlay.h"
#include "tools/content/CardListTree.h" // MessageButton
#include "zunda/UIButtonMessage.h"
#include "zunda/UILabel.h"

namespace content::profile
{
constexpr float kHistoryRowStep = 34.0f;
constexpr float kPlayRowStep = 26.0f;
constexpr float kPlayGroupStep = 150.0f;

template <class Maker> game::ProfileHistory* ProfileHistoryTree(Maker& m, typename Maker::Node parent, float x, float y)
{
    typename Maker::Node node = m.Object("History", parent, true);
    m.Position(node, x, y);
    auto* history = m.template Behaviour<game::ProfileHistory>(node);
    KestoEngine::GameObject* self = m.Handle(node);
    history->LabelTitle = m.Label(node, "LabelTitle", 0.0f, 0.0f);
    history->LabelPage = m.Label(node, "LabelPage", 0.0f, -6.0f * kHistoryRowStep);
    const char* sides[] = {"BtnLeft", "BtnRight"};
    const char* handlers[] = {"LeftBtnClick", "RightBtnClick"};
    for (int i = 0; i < 2; ++i)
    {
        typename Maker::Node button = cardtree::MessageButton(m, node, self, sides[i], handlers[i],
                                                              i == 0 ? -90.0f : 90.0f, -6.0f * kHistoryRowStep);
        m.Label(button, "Enable", 0.0f, 0.0f)->mText = brask::String::New(i == 0 ? "<" : ">");
        (i == 0 ? history->BtnLeft : history->BtnRight) = m.template Behaviour<zunda::UIButtonMessage>(button);
    }
    history->ar_HistoryItem = game::ProfileHistory::ItemArray::New(game::ProfileHistory::c_nMaxCountPage);
    for (int i = 0; i < game::ProfileHistory::c_nMaxCountPage; ++i)
    {
        const std::string name = "Item" + std::to_string(i);
        typename Maker::Node row = m.Object(name.c_str(), node, true);
        m.Position(row, 0.0f, -(i + 1) * kHistoryRowStep);
        auto* item = m.template Behaviour<game::ProfileHistoryItem>(row);
        item->LabelTitle = m.Label(row, "LabelTitle", -40.0f, 0.0f);
        item->LabelDate = m.Label(row, "LabelDate", 150.0f, 0.0f);
        (*history->ar_HistoryItem)[i] = item;
    }
    return history;
}

// One group under the play section: its title and a child per statistic it claims.
template <class Group, class Maker>
Group* ProfilePlayGroupTree(Maker& m, typename Maker::Node parent, const char* name, float x, float y,
                            std::initializer_list<const char*> children)
{
    typename Maker::Node node = m.Object(name, parent, true);
    m.Position(node, x, y);
    auto* group = m.template Behaviour<Group>(node);
    m.Label(node, "LabelTitle", 0.0f, 0.0f);
    int row = 1;
    for (const char* child : children)
    {
        typename Maker::Node line = m.Object(child, node, true);
        m.Position(line, 0.0f, -row++ * kPlayRowStep);
        m.Label(line, "LabelType", -40.0f, 0.0f);
        m.Label(line, "LabelValue", 50.0f, 0.0f);
    }
    return group;
}

template <class Maker> game::ProfilePlay* ProfilePlayTree(Maker& m, typename Maker::Node parent, float x, float y)
{
    typename Maker::Node node = m.Object("Play", parent, true);
    m.Position(node, x, y);
    auto* play = m.template Behaviour<game::ProfilePlay>(node);
    play->LabelTitle = m.Label(node, "LabelTitle", 0.0f, 0.0f);
    play->arProfilePlay = game::ProfilePlay::GroupArray::New(6);
    auto& groups = *play->arProfilePlay;
    const float left = -kPlayGroupStep, right = kPlayGroupStep;
    const float top = -kPlayRowStep, middle = -6.0f * kPlayRowStep, bottom = -11.0f * kPlayRowStep;
    groups[0] = ProfilePlayGroupTree<game::ProfilePlayEconomy>(m, node, "Economy", left, top, {"Gold", "GP"});
    groups[1] = ProfilePlayGroupTree<game::ProfilePlayGeneral>(m, node, "General", right, top,
                                                               {"PlayCount", "MissionCount", "SMissionCount"});
    groups[2] = ProfilePlayGroupTree<game::ProfilePlayCard>(
        m, node, "Card", left, middle, {"CardCount", "ManagerCount", "SuperRareCount", "CollectionCount"});
    groups[3] = ProfilePlayGroupTree<game::ProfilePlayColosseum>(m, node, "Colosseum", right, middle,
                                                                 {"ChampionLevel", "Match", "Score"});
    groups[4] = ProfilePlayGroupTree<game::ProfilePlayInteraction>(
        m, node, "Interaction", left, bottom, {"Ranking", "BestScore", "Tournament", "BestLeague"});
    groups[5] = ProfilePlayGroupTree<game::ProfilePlayArena>(m, node, "Arena", right, bottom,
                                                             {"WinCount", "MaxVictories", "Gold", "GP"});
    return play;
}
} // namespace content::profile
