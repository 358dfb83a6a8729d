#pragma once
// The profile popup's sections as the "profile" level holds them, generic over the maker (scene
// build or runtime objects):
//   - ProfileHistoryTree: "History" (ProfileHistory): its title, the page indicator "LabelPage",
//     the page buttons "BtnLeft" and "BtnRight" each with its "Enable" and "Disable" looks, and five rows
//     "Item0" to "Item4" (ProfileHistoryItem) with a title and a date;
//   - ProfilePlayTree: "Play" (ProfilePlay): its title and the six statistic groups, each with its
//     title "LabelTitle" and one child per statistic it claims, which holds "LabelType" and
//     "LabelValue";
//   - ProfileInfoPopupTree: "ProfileInfoPopup" (ProfileInfoPopup) whose body "Popup" slides in from
//     below: its title "LabelTitle" and close button, the level progress "NextRankup", the club
//     "Club" with its link, the memo "Memo" with its edit button, the chain mission "ChainInfo"
//     with its button and "nothing" look, the history and the play statistics.
#include <initializer_list>
#include <string>

#include "game/lobby/MenuFriendListItem.h"
#include "game/lobby/ProfileHistory.h"
#include "game/lobby/ProfileInfoPopup.h"
#include "game/lobby/ProfilePlay.h"
#include "tools/content/CardListTree.h" // MessageButton
#include "game/social/EmblemBehaviour.h"
#include "tools/content/EmblemTree.h"
#include "tools/content/PatchScreen.h" // kUnknownRankSprite
#include "zunda/TweenAlpha.h"
#include "zunda/TweenPosition.h"
#include "zunda/UIGrid.h"
#include "zunda/UITexture.h"
#include "zunda/UIButtonMessage.h"
#include "zunda/UISlider.h"
#include "zunda/UILabel.h"

namespace content::profile
{
constexpr float kHistoryRowStep = 34.0f;
constexpr float kPlayRowStep = 22.0f;
constexpr float kPlayGroupStep = 160.0f;
constexpr float kPopupSlideFrom = -700.0f;
constexpr float kPopupSlideSeconds = 0.25f;
constexpr float kDimmedArrowAlpha = 0.35f;
// The club emblem's place left of the club's name (which starts just right of it): further left
// stands the header row's card with its level and name.
constexpr float kClubEmblemX = -40.0f;
// The club's name starts right of the emblem and runs to the right, however long it is.
constexpr float kClubNameX = -8.0f;
// The "no chain mission" line stands left of centre, clear of the go button right of it.
constexpr float kChainNothingX = -30.0f;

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
        // With no page that way the arrow stays, dimmed, so the page count keeps its arrows.
        zunda::UILabel* dim = m.Label(button, "Disable", 0.0f, 0.0f);
        dim->mText = brask::String::New(i == 0 ? "<" : ">");
        dim->set_alpha(kDimmedArrowAlpha);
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
        m.Label(line, "LabelType", -50.0f, 0.0f);
        m.Label(line, "LabelValue", 70.0f, 0.0f);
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
    const float top = -kPlayRowStep, middle = -5.0f * kPlayRowStep, bottom = -10.0f * kPlayRowStep;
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
// The header row "ProfileItemInfo" (MenuFriendListItem): the player block (country, level, name,
// team capacity, league) and the card block (frame, background, portrait, level, name, stars,
// clovers and the ace skill's blinking line). A tap opens the card, as on a row without a player.
template <class Maker> game::MenuFriendListItem* ProfileItemInfoTree(Maker& m, typename Maker::Node parent)
{
    constexpr int kStars = 5;
    constexpr float kStarCell = 14.0f;
    constexpr float kMarkSize = 20.0f;
    constexpr float kCardSize = 56.0f;
    constexpr float kHeaderTapWidth = 700.0f;
    constexpr float kHeaderTapHeight = 60.0f;
    typename Maker::Node node = m.Object("ProfileItemInfo", parent, true);
    // The tap takes the whole row, over the player's and the card's blocks it opens.
    cardtree::TouchBox(m, cardtree::MessageButton(m, node, m.Handle(node), "Tap", "FriendClick", 0.0f, 0.0f),
                       kHeaderTapWidth, kHeaderTapHeight);
    m.Position(node, 0.0f, 200.0f);
    auto* item = m.template Behaviour<game::MenuFriendListItem>(node);

    typename Maker::Node player = m.Object("PlayerInfo", node, true);
    m.Position(player, -60.0f, 0.0f);
    item->m_PlayerInfoObj = m.Handle(player);
    // The country's flag shows only when the row is given a country (SetCountry), so it stands
    // hidden until then instead of showing the bare plate.
    item->m_CountryIcon = m.Sprite(player, "CountryIcon", -60.0f, 26.0f, kMarkSize);
    item->m_CountryIcon->get_gameObject()->SetActive(false);
    item->m_RankLabel = m.Label(player, "Rank", -20.0f, 26.0f);
    item->m_PlayerNameLabel = m.Label(player, "Name", 0.0f, 0.0f);
    // The team capacity's grade mark: the unknown grade's until the row is given a capacity (the
    // world's profiles carry none).
    item->m_SprTeamCapacity = m.Sprite(player, "TeamCapacity", 60.0f, 26.0f, kMarkSize);
    item->m_SprTeamCapacity->mSpriteName = brask::String::New(kUnknownRankSprite);
    typename Maker::Node pvp = m.Object("Pvp", player, false);
    m.Position(pvp, -80.0f, -26.0f);
    item->m_PvpObj = m.Handle(pvp);
    item->m_PvpIcon = m.Sprite(pvp, "Icon", 0.0f, 0.0f, kMarkSize);
    item->m_PvpBgs = game::MenuFriendListItem::SpriteArray::New(1);
    (*item->m_PvpBgs)[0] = m.Sprite(pvp, "Cap", 0.0f, 14.0f, kMarkSize);

    typename Maker::Node card = m.Object("CardInfo", node, false);
    m.Position(card, 100.0f, 0.0f);
    item->m_CardInfoObj = m.Handle(card);
    item->m_SprCardBg = m.Sprite(card, "CardBg", -60.0f, 0.0f, kCardSize);
    // The card's picture is a texture of its own, a draw call the camera sorts by its distance:
    // where the maker paints, it fills the card's place on a panel in front of the popup's atlas
    // (which would cover it); the rarity's frame, a plate a little larger, stands behind it.
    // The game places the picture itself within "CardImgAt" (off centre for a card turned left or
    // right), so the card's place is the holder's.
    typename Maker::Node pictureLayer = m.Object("Picture", card, true);
    typename Maker::Node holder = m.Object("CardImgAt", pictureLayer, true);
    typename Maker::Node picture = m.Object("CardImg", holder, true);
    item->m_CardImgTexture = m.template Behaviour<zunda::UITexture>(picture);
    if constexpr (requires { m.InFront(card, 0.0f); })
    {
        constexpr float kPictureLift = 1.0f;
        m.InFront(pictureLayer, kPictureLift);
        m.Position(holder, -60.0f, 0.0f);
        m.TransformOf(picture)->set_localScale(KestoEngine::Vector3(kCardSize, kCardSize, 1.0f));
    }
    item->m_Frame = m.Sprite(card, "Frame", -60.0f, 0.0f, kCardSize + 6.0f);
    // The "Lv" caption's plate, in the card's element colour (every one of them light, so the
    // caption on it is dark), and the card's level after it.
    typename Maker::Node lvTitle = m.Object("LvTitle", card, true);
    item->m_LvTitleSpr = m.template Behaviour<zunda::UISprite>(lvTitle);
    m.Position(lvTitle, -6.0f, 24.0f);
    if constexpr (requires { m.Paint(item->m_LvTitleSpr, lvTitle, "", 0.0f, 0.0f, 0.0f, 0.0f, 0, {}); })
    {
        constexpr int kLevelPlateDepth = 4;
        m.Paint(item->m_LvTitleSpr, lvTitle, "panel", -6.0f, 24.0f, 34.0f, 22.0f, kLevelPlateDepth,
                KestoEngine::Color(1, 1, 1, 1));
        auto* caption = m.template TextOn<game::UIStaticLabel>(m.Object("LvCaption", card, true), -6.0f, 24.0f, 16,
                                                               kLevelPlateDepth + 1);
        caption->mText = brask::String::New("<@ui_market_lv>");
        caption->set_color(KestoEngine::Color(0.1f, 0.1f, 0.14f, 1));
    }
    item->m_CurLvLabel = m.Label(card, "Lv", 28.0f, 24.0f);
    item->m_CardNameLabel = m.Label(card, "CardName", 40.0f, 0.0f);
    // The ace skill's line fades in and out (ping-pong), stopped until the row plays it. It starts
    // right of the card's frame and runs to the right, clear of the frame however long the line is.
    typename Maker::Node ace = m.Object("AceEff", card, true);
    item->m_AceEffNameLabel = m.LabelOn(ace, -60.0f + kCardSize / 2.0f + 6.0f, -22.0f);
    item->m_AceEffNameLabel->mPivot = zunda::UIWidget::Pivot::Left;
    auto* blink = m.template Behaviour<zunda::TweenAlpha>(ace, false);
    blink->from = 1.0f;
    blink->to = 0.0f;
    blink->duration = 1.0f;
    blink->style = zunda::UITweener::Style::PingPong;
    typename Maker::Node stars = m.Object("RarityStar", card, true);
    m.Position(stars, 40.0f, -40.0f);
    m.template Behaviour<zunda::UIGrid>(stars)->cellWidth = kStarCell;
    item->m_RarityStarObj = m.Handle(stars);
    for (int s = 0; s < kStars; ++s)
    {
        typename Maker::Node star = m.Object(std::to_string(s).c_str(), stars, false);
        m.Position(star, s * kStarCell, 0.0f);
        m.Sprite(star, "Bg", 0.0f, 0.0f, kStarCell - 2.0f);
    }
    typename Maker::Node clover = m.Object("Clover", card, false);
    m.Position(clover, -80.0f, -30.0f);
    item->m_CloverObj = m.Handle(clover);
    item->m_CloverLabel = m.Label(clover, "Label", 0.0f, 0.0f);
    return item;
}

template <class Maker> game::ProfileInfoPopup* ProfileInfoPopupTree(Maker& m, typename Maker::Node parent)
{
    typename Maker::Node node = m.Object("ProfileInfoPopup", parent, true);
    auto* popup = m.template Behaviour<game::ProfileInfoPopup>(node);
    KestoEngine::GameObject* self = m.Handle(node);
    popup->m_ParentPopup = self;
    typename Maker::Node body = m.Object("Popup", node, true);
    auto* slide = m.template Behaviour<zunda::TweenPosition>(body, false);
    slide->from = KestoEngine::Vector3(0.0f, kPopupSlideFrom, 0.0f);
    slide->to = KestoEngine::Vector3(0.0f, 0.0f, 0.0f);
    slide->duration = kPopupSlideSeconds;
    m.Label(body, "LabelTitle", 0.0f, 280.0f);
    // The popup's buttons stand on plates of their own: the close, the memo's edit and the way to
    // the chain missions.
    constexpr float kButtonHeight = 40.0f;
    typename Maker::Node close = cardtree::MessageButton(m, body, self, "BtnClose", "CloseBtnClick", 420.0f, 280.0f);
    cardtree::ButtonFace(m, close, kButtonHeight, kButtonHeight);
    m.template LabelOf<game::UIStaticLabel>(close, "Label", 0.0f, 0.0f)->mText =
        brask::String::New("<@ui_profile_close>");

    popup->ProfileItemInfo = ProfileItemInfoTree(m, body);

    typename Maker::Node rankup = m.Object("NextRankup", body, true);
    m.Position(rankup, -250.0f, 220.0f);
    auto* next = m.template Behaviour<game::ProfileNextRankup>(rankup);
    next->LabelNameRank = m.Label(rankup, "LabelNameRank", 0.0f, 0.0f);
    next->LabelNextRankup = m.Label(rankup, "LabelNextRankup", 0.0f, -30.0f);
    next->SliderExp = m.template Behaviour<zunda::UISlider>(m.Object("SliderExp", rankup, true));
    popup->m_CNextRankup = next;

    typename Maker::Node clubNode = m.Object("Club", body, true);
    m.Position(clubNode, 250.0f, 220.0f);
    auto* club = m.template Behaviour<game::ProfileClub>(clubNode);
    club->LabelClubName = m.Label(clubNode, "LabelClubName", kClubNameX, 0.0f);
    club->LabelClubName->mPivot = zunda::UIWidget::Pivot::Left;
    // The emblem before the club's name, as the badge of the club the line names.
    club->Emblem = ClubEmblem(m, clubNode, "Emblem");
    club->Emblem->get_transform()->set_localPosition(KestoEngine::Vector3(kClubEmblemX, 0.0f, 0.0f));
    typename Maker::Node link =
        cardtree::MessageButton(m, clubNode, m.Handle(clubNode), "LinkObj", "ClubBtnClick", 0.0f, -30.0f);
    m.Label(link, "Label", 0.0f, 0.0f)->mText = brask::String::New(">");
    club->LinkObj = m.Handle(link);
    popup->m_CClub = club;

    typename Maker::Node memoNode = m.Object("Memo", body, true);
    m.Position(memoNode, -250.0f, 140.0f);
    auto* memo = m.template Behaviour<game::ProfileMemo>(memoNode);
    memo->LabelMemo = m.Label(memoNode, "LabelMemo", 0.0f, 0.0f);
    typename Maker::Node edit =
        cardtree::MessageButton(m, memoNode, self, "EditMemoBtn", "EditMemoBtnClick", 200.0f, 0.0f);
    cardtree::ButtonFace(m, edit, 100.0f, kButtonHeight);
    memo->LabelEdit = m.Label(edit, "LabelEdit", 0.0f, 0.0f);
    memo->EditMemoBtnObject = m.Handle(edit);
    popup->m_CMemo = memo;

    typename Maker::Node chainNode = m.Object("ChainInfo", body, true);
    m.Position(chainNode, 250.0f, 140.0f);
    auto* chain = m.template Behaviour<game::ProfileChainInfo>(chainNode);
    // The running mission's look: its character's thumbnail and effect icon before the caption
    // saying what the go button opens; with none running, the "nothing" look says so instead.
    chain->Label = m.template LabelOf<game::UIStaticLabel>(chainNode, "Label", 0.0f, 0.0f);
    chain->Label->mText = brask::String::New("<@ui_profile_chain_title>");
    chain->EffectIcon = m.Sprite(chainNode, "EffectIcon", -80.0f, 0.0f);
    chain->SprTex = m.Sprite(chainNode, "SprTex", -140.0f, 0.0f);
    typename Maker::Node nothing = m.Object("ParentNothing", chainNode, false);
    m.template LabelOf<game::UIStaticLabel>(nothing, "Label", kChainNothingX, 0.0f)->mText =
        brask::String::New("<@ui_profile_chain_none>");
    chain->ParentNothing = m.Handle(nothing);
    typename Maker::Node go =
        cardtree::MessageButton(m, chainNode, self, "ChainGoBtn", "ChainGoBtnClick", 120.0f, 0.0f);
    cardtree::ButtonFace(m, go, 80.0f, kButtonHeight);
    // The way to the chain missions: dimmed while none runs.
    chain->LabelBtn = m.template LabelOf<game::UIStaticLabel>(go, "LabelBtn", 0.0f, 0.0f);
    chain->LabelBtn->mText = brask::String::New("<@ui_profile_chain_go>");
    popup->m_ChainInfo = chain;

    popup->m_CHistory = ProfileHistoryTree(m, body, -250.0f, 80.0f);
    popup->m_CPlay = ProfilePlayTree(m, body, 250.0f, 80.0f);
    return popup;
}
} // namespace content::profile
