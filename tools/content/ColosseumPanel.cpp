#include "tools/content/ColosseumPanel.h"

#include <cctype>
#include <string>
#include <tuple>

#include "Runtime/Dynamics/BoxCollider.h"
#include "game/modes/GameList.h"
#include "game/resources/SpriteNames.h"
#include "game/tables/CharactersRows.gen.h" // eChElement
#include "game/ui-widgets/controls/TweenAlphaGroup.h"
#include "scripting-api/gameobjects/Transform.h"
#include "tools/content/ButtonIcons.h"
#include "tools/content/LeagueViews.h"
#include "tools/content/PatchScreen.h" // Place
#include "tools/content/SceneObjects.h"
#include "zunda/TweenAlpha.h"
#include "zunda/TweenPosition.h"
#include "zunda/UIButtonMessage.h"
#include "zunda/UILabel.h"
#include "zunda/UIPanel.h"
#include "zunda/UISlider.h"
#include "zunda/UISprite.h"

namespace content
{
namespace
{
KestoEngine::Transform* TransformOf(GameObject* go)
{
    return SceneObjects::Handle<KestoEngine::Transform>(go->GetTransformPtr());
}

GameObject* At(SceneObjects& scene, const char* name, GameObject* parent, float x, float y)
{
    GameObject* go = scene.Object(name, true, parent);
    Place(go, Vector3f(x, y, 0), Vector3f(1, 1, 1));
    return go;
}

// The panel draws over the lobby's page; its labels over its backdrop.
constexpr int kPanelDepth = 30;
// The panel stands this far nearer the camera than the lobby's pages and their content buttons, so
// a tap on its buttons reaches them and not the lobby's grid behind; its reward popup stands in
// front of the panel.
constexpr float kPanelInFront = -40;
constexpr float kRewardPopupInFront = -60;
constexpr int kPanelTextDepth = kPanelDepth + 2;
constexpr float kCostBadgeSize = 22;
constexpr float kEnemySize = 80;
// The player's ace in the season area: left of the player's rank.
constexpr float kOwnCardSize = 56;
constexpr float kOwnCardX = -60;
// The panel stands under the lobby's navigation and top bars, which stay shown over the lobby's
// lists (the top bar reaches down to 213, the globes under its name to 195): its backdrop from
// there to the screen's bottom, its title bar (the points and currencies) and back button along
// its top.
constexpr float kPanelTop = 192;
constexpr float kPanelBottom = -310;
constexpr float kTitleBarY = 168;
// The season area stands 100 above the panel's middle; its buttons' rows under the season's time
// (at -300), in its own units: the reset's row, then the season's rewards, whose plate ends 7
// units above the panel's bottom edge (-310 - 100 = -410 in the area's units).
constexpr float kSeasonY = 100;
constexpr float kSeasonButtonsY = -335;
constexpr float kSeasonRewardY = -383;
// The buttons' plates (over the backdrop, under the texts) and captions.
constexpr float kPlateHeight = 40;
constexpr float kTabWidth = 150;
constexpr float kButtonWidth = 160;
constexpr float kSmallWidth = 50;
constexpr float kPageButtonX = 110;
constexpr int kCaptionSize = 18;
const KestoEngine::Color kPlateColour(0.32f, 0.4f, 0.54f, 1);
// The ranking's rows, across the middle column between the next battle and the season: where
// each part of a row stands (the rank's label at its middle, the name and club from their left
// ends, the matches and points from their right ends), and their two lines.
constexpr float kRankRowPitch = 50;
constexpr float kRankX = -150;
constexpr float kRankCardX = -105;
constexpr float kRankCardSize = 36;
// The first three places' star: its size and its middle's distance left of the place's number.
constexpr float kRankMedalSize = 18;
constexpr float kRankMedalGap = 22;
const KestoEngine::Color kRankMedalColour(1.0f, 0.8f, 0.2f, 1.0f);
constexpr float kRankFlagX = -70;
constexpr float kRankNameX = -50;
constexpr float kRankRightX = 170;
constexpr float kRankUpperY = 10;
constexpr float kRankLowerY = -12;

// A character's thumbnail "name" at (x, y) under `parent`, `size` units square, which the panel
// fills with the character's picture (it takes the thumbnails' atlas then); until then, and where
// no character has the id the panel draws, an empty card slot (a grey rim round a clear middle).
// Bare without a screen.
constexpr int kThumbnailDepth = kPanelDepth + 1;
zunda::UISprite* Thumbnail(SceneObjects& scene, const PatchScreen* screen, const char* name, GameObject* parent,
                           float x, float y, float size)
{
    GameObject* go = At(scene, name, parent, x, y);
    if (screen == nullptr)
        return scene.Behaviour<zunda::UISprite>(go);
    const std::string empty = game::spritenames::FriendElementFrame(game::eChElement::nothing)->ToUTF8();
    return AddSprite(scene, *screen, go, empty.c_str(), Vector3f(x, y, 0), Vector3f(size, size, 1), kThumbnailDepth,
                     KestoEngine::Color(1, 1, 1, 1));
}

// A label at (x, y) under `parent`, `size` high, of the lobby's font when there is a screen.
zunda::UILabel* LabelAt(SceneObjects& scene, const PatchScreen* screen, const char* name, GameObject* parent, float x,
                        float y, int size = 20)
{
    GameObject* go = At(scene, name, parent, x, y);
    if (screen != nullptr)
        return AddLabel(scene, *screen, go, "", Vector3f(x, y, 0), size, 0, kPanelTextDepth,
                        KestoEngine::Color(0.95f, 0.95f, 0.95f, 1));
    return scene.Behaviour<zunda::UILabel>(go);
}

// The same, its text growing from its left or right end (`pivot`) rather than from its middle.
zunda::UILabel* EdgeLabelAt(SceneObjects& scene, const PatchScreen* screen, const char* name, GameObject* parent,
                            float x, float y, int size, zunda::UIWidget::Pivot pivot)
{
    zunda::UILabel* label = LabelAt(scene, screen, name, parent, x, y, size);
    label->mPivot = pivot;
    return label;
}

void Labels(SceneObjects& scene, const PatchScreen* screen, GameObject* parent,
            std::initializer_list<const char*> names)
{
    float y = 0;
    for (const char* name : names)
    {
        LabelAt(scene, screen, name, parent, 0, y);
        y -= 30;
    }
}

// Lines of a value with its caption, one under the other: the caption (a text key) from its left
// end, the value (the panel's named label) to its right end.
struct CaptionedValue
{
    const char* name;
    const char* caption;
};
constexpr float kCaptionedHalfWidth = 100;
void CaptionedValues(SceneObjects& scene, const PatchScreen* screen, GameObject* parent,
                     std::initializer_list<CaptionedValue> lines, float y = 0)
{
    for (const CaptionedValue& line : lines)
    {
        using Pivot = zunda::UIWidget::Pivot;
        EdgeLabelAt(scene, screen, line.name, parent, kCaptionedHalfWidth, y, 20, Pivot::Right);
        if (screen != nullptr)
        {
            GameObject* caption = At(scene, (std::string(line.name) + "Caption").c_str(), parent, 0, 0);
            AddCaption(scene, *screen, caption, line.caption, Vector3f(-kCaptionedHalfWidth, y, 0), 18, 0,
                       kPanelTextDepth, KestoEngine::Color(0.95f, 0.95f, 0.95f, 1))
                ->mPivot = Pivot::Left;
        }
        y -= 30;
    }
}

// A currency's icon on the title bar, its middle `x` from the amount's place.
constexpr float kCurrencyIconSize = 24;
void CurrencyIcon(SceneObjects& scene, const PatchScreen* screen, GameObject* parent, const char* icon, float x)
{
    if (screen != nullptr)
        AddButtonIcon(scene, *screen, parent, icon, Vector3f(x, 0, 0), kCurrencyIconSize, kPanelTextDepth);
}

// An area that slides in from below to its place.
void SlideIn(SceneObjects& scene, GameObject* go, float x, float y)
{
    auto* tween = scene.Behaviour<zunda::TweenPosition>(go, false);
    tween->from = KestoEngine::Vector3(x, y - 200, 0);
    tween->to = KestoEngine::Vector3(x, y, 0);
    tween->duration = 0.25f;
}

// A button's plate and caption, `w` by kPlateHeight, when there is a screen to draw them with: the
// caption a text key of the game's table, or a page's arrow ("<", ">") shown as it stands.
void Face(SceneObjects& scene, const PatchScreen* screen, GameObject* button, const char* caption, float w)
{
    if (screen == nullptr)
        return;
    AddSprite(scene, *screen, scene.Object("Plate", true, button), "panel", Vector3f(0, 0, 0),
              Vector3f(w, kPlateHeight, 1), kPanelDepth + 1, kPlateColour);
    GameObject* label = scene.Object("Label", true, button);
    if (std::isalpha(static_cast<unsigned char>(caption[0])))
        AddCaption(scene, *screen, label, caption, Vector3f(0, 0, 0), kCaptionSize, 0, kPanelTextDepth);
    else
        AddLabel(scene, *screen, label, caption, Vector3f(0, 0, 0), kCaptionSize, 0, kPanelTextDepth);
}

// A button at (x, y) under `parent` sending `function` to `receiver`, with its plate and caption.
GameObject* FacedButton(SceneObjects& scene, const PatchScreen* screen, const char* name, GameObject* parent, float x,
                        float y, GameObject* receiver, const char* function, const char* caption, float w)
{
    GameObject* button = At(scene, name, parent, x, y);
    Button(scene, button, receiver, function, w, kPlateHeight);
    Face(scene, screen, button, caption, w);
    return button;
}

GameObject* Tab(SceneObjects& scene, const PatchScreen* screen, GameObject* parent, const char* name,
                const char* caption, float x, GameObject* panel, const char* function)
{
    GameObject* button = FacedButton(scene, screen, name, parent, x, 0, panel, function, caption, kTabWidth);
    // The selected tab's mark, which the panel shows on one tab at a time.
    GameObject* mark = scene.Object("Background", false, button);
    if (screen != nullptr)
        AddSprite(scene, *screen, mark, "white", Vector3f(0, -kPlateHeight / 2, 0), Vector3f(kTabWidth - 10, 4, 1),
                  kPanelDepth + 2, KestoEngine::Color(0.95f, 0.75f, 0.25f, 1));
    else
        scene.Behaviour<zunda::UISprite>(mark);
    return button;
}

void RankingArea(SceneObjects& scene, const PatchScreen* screen, GameObject* ranking, GameObject* panel)
{
    // The two tab sets, of which the panel shows one (the global server's or the other): built
    // hidden, each an alternative to the other.
    GameObject* kr = scene.Object("KrBtnsRank", false, ranking);
    Place(kr, Vector3f(0, 120, 0), Vector3f(1, 1, 1));
    Tab(scene, screen, kr, "BtnHighRank", "ui_arena_rank_top", -80, panel, "HighRankBtnClick");
    Tab(scene, screen, kr, "BtnFriendRank", "ui_arena_rank_friends", 80, panel, "FriendRankBtnClick");
    GameObject* global = scene.Object("GlobalBtnsRank", false, ranking);
    Place(global, Vector3f(0, 120, 0), Vector3f(1, 1, 1));
    Tab(scene, screen, global, "BtnHighRank", "ui_arena_rank_top", -160, panel, "HighRankBtnClick");
    Tab(scene, screen, global, "BtnFriendRank", "ui_arena_rank_friends", 0, panel, "FriendRankBtnClick");
    Tab(scene, screen, global, "BtnGlobalRank", "ui_arena_rank_global", 160, panel, "GlobalRankBtnClick");
    // A row is one line of the ranking's column, kRankRowPitch high: the rank (a medal's or a
    // plain one) on the left, the card and the flag, the name over the club, and on the right the
    // matches over the points.
    GameObject* items = At(scene, "RankingItems", ranking, 0, 60);
    for (int i = 0; i < 5; ++i)
    {
        GameObject* row = At(scene, ("Item" + std::to_string(i)).c_str(), items, 0, -kRankRowPitch * i);
        GameObject* item = scene.Object("ColosseumRankItem", true, row);
        GameObject* high = scene.Object("High", false, item);
        // The first three places each with a gold star on the left of their number, a medal's mark.
        for (int r = 0; r < 3; ++r)
        {
            GameObject* place = scene.Object(("Rank" + std::to_string(r)).c_str(), false, high);
            LabelAt(scene, screen, "LabelRank", place, kRankX, 0);
            if (screen != nullptr)
                AddButtonIcon(scene, *screen, place, kIconStar, Vector3f(kRankX - kRankMedalGap, 0, 0), kRankMedalSize,
                              kPanelTextDepth, kRankMedalColour);
        }
        LabelAt(scene, screen, "LabelRank", scene.Object("Normal", false, item), kRankX, 0);
        scene.Object("Mine", false, item);
        Thumbnail(scene, screen, "SprCard", item, kRankCardX, 0, kRankCardSize);
        scene.Behaviour<zunda::UISprite>(
            scene.Object("CountryIcon", false, At(scene, "CountryIconParent", item, kRankFlagX, 0)));
        using Pivot = zunda::UIWidget::Pivot;
        EdgeLabelAt(scene, screen, "LabelName", item, kRankNameX, kRankUpperY, 18, Pivot::Left);
        EdgeLabelAt(scene, screen, "ClubName", item, kRankNameX, kRankLowerY, 14, Pivot::Left);
        EdgeLabelAt(scene, screen, "LabelBattle", item, kRankRightX, kRankUpperY, 14, Pivot::Right);
        EdgeLabelAt(scene, screen, "LabelPoint", item, kRankRightX, kRankLowerY, 16, Pivot::Right);
    }
    // The page shown and the page count, read as "1 / 7".
    LabelAt(scene, screen, "LabelPageCur", ranking, -30, -200);
    GameObject* slash = At(scene, "LabelPageSlash", ranking, 0, -200);
    if (screen != nullptr)
        AddLabel(scene, *screen, slash, "/", Vector3f(0, -200, 0), 20, 0, kPanelTextDepth,
                 KestoEngine::Color(0.95f, 0.95f, 0.95f, 1));
    LabelAt(scene, screen, "LabelPageTotal", ranking, 30, -200);
    // Beside the page's numbers, clear of the season's time on the right.
    FacedButton(scene, screen, "BtnLeftPage", ranking, -kPageButtonX, -200, panel, "LeftPageBtnClick", "<",
                kSmallWidth);
    FacedButton(scene, screen, "BtnRightPage", ranking, kPageButtonX, -200, panel, "RightPageBtnClick", ">",
                kSmallWidth);
}

void BattleArea(SceneObjects& scene, const PatchScreen* screen, GameObject* battle, GameObject* listObj)
{
    GameObject* flag = At(scene, "GroupFlag", battle, 0, 120);
    SlideIn(scene, flag, 0, 120);
    scene.Object("NORMAL", true, flag);
    scene.Object("CHAMPION", false, flag);
    // The round over the rival team's value, captioned, over the champion's level.
    LabelAt(scene, screen, "LabelRound", flag, 0, 0);
    CaptionedValues(scene, screen, flag, {{"LabelTeamValue", "ui_arena_rival_team"}}, -30);
    LabelAt(scene, screen, "LabelChampLevel", flag, 0, -60);
    // The rival's ace under its texts, above the start button.
    Thumbnail(scene, screen, "SprEnemy", flag, 0, -130, kEnemySize);
    GameObject* group = At(scene, "GroupBtn", battle, 0, -120);
    scene.Behaviour<zunda::UIPanel>(group);
    GameObject* start = At(scene, "BtnBattleStart", group, 0, 0);
    Button(scene, start, listObj, "StartBtnClick");
    Labels(scene, screen, start, {"LabelBP"});
    // The battle points a match costs, after their badge.
    if (screen != nullptr)
        AddButtonIcon(scene, *screen, start, kRewardIconBattlePoints, Vector3f(-kCostBadgeSize * 1.5f, 0, 0),
                      kCostBadgeSize, kPanelTextDepth);
    GameObject* end = scene.Object("GroupEnd", false, battle);
    auto* fade = scene.Behaviour<zunda::TweenAlpha>(end, false);
    fade->from = 0;
    fade->to = 1;
    fade->duration = 0.25f;
    scene.Object("GroupDeco", true, battle);
}

void SeasonArea(SceneObjects& scene, const PatchScreen* screen, GameObject* season, GameObject* panel,
                GameObject* listObj, game::GameListColosseumInfo* info)
{
    Labels(scene, screen, season, {"LabelSeason", "LabelName", "LabelGlobalRank"});
    // The rank and its share on one line: the share is placed at the rank's right end, so both
    // grow from their left edge.
    zunda::UILabel* rank = LabelAt(scene, screen, "LabelRank", season, 0, -90);
    zunda::UILabel* share = LabelAt(scene, screen, "LabelRank1", season, 0, -120);
    rank->mPivot = zunda::UIWidget::Pivot::Left;
    share->mPivot = zunda::UIWidget::Pivot::Left;
    Thumbnail(scene, screen, "SprCard", season, kOwnCardX, -90, kOwnCardSize);
    // The current and best run, the score and the best score: each value at the right end of its
    // line, its caption at the left.
    CaptionedValues(scene, screen, At(scene, "GroupBattle", season, 0, -160),
                    {{"LabelCountValue", "ui_arena_run"}, {"LabelBestValue", "ui_arena_best_run"}});
    CaptionedValues(scene, screen, At(scene, "GroupScore", season, 0, -230),
                    {{"LabelScoreValue", "ui_arena_score"}, {"LabelBestValue", "ui_arena_best_score"}});
    GameObject* slider = At(scene, "SliderTime", season, 0, -300);
    scene.Behaviour<zunda::UISlider>(slider);
    Labels(scene, screen, slider, {"LabelTime"});
    // Under the season's time, inside the panel: the reset and the last season's rewards on one
    // line, the season's rewards below them, its plate's lower edge a few units above the panel's.
    FacedButton(scene, screen, "BtnReset", season, -90, kSeasonButtonsY, panel, "ResetBtnClick",
                "ui_arena_season_reset", kButtonWidth);
    GameObject* prev = FacedButton(scene, screen, "BtnPrevSeasonReward", season, 90, kSeasonButtonsY, panel,
                                   "PrevSeasonRewardBtnClick", "ui_arena_season_last_reward", kButtonWidth);
    info->BtnPrevSeasonRewardTw = scene.Behaviour<game::TweenAlphaGroup>(prev, false);
    FacedButton(scene, screen, "BtnSeasonReward", season, 0, kSeasonRewardY, listObj, "SeasonRewardBtnClick",
                "ui_arena_season_reward", kButtonWidth);
}
} // namespace

void BuildColosseumPanel(SceneObjects& scene, GameObject* listObj, game::GameListCOLOSSEUM* list,
                         const PatchScreen* screen)
{
    GameObject* panelObj = scene.Object("ColosseumInfo", false, listObj);
    Place(panelObj, Vector3f(0, 0, kPanelInFront), Vector3f(1, 1, 1));
    auto* info = scene.Behaviour<game::GameListColosseumInfo>(panelObj);
    if (screen != nullptr)
        AddSprite(scene, *screen, scene.Object("Backdrop", true, panelObj), "panel",
                  Vector3f(0, (kPanelTop + kPanelBottom) / 2, 0), Vector3f(1000, kPanelTop - kPanelBottom, 1),
                  kPanelDepth, KestoEngine::Color(0.18f, 0.2f, 0.3f, 0.95f));

    GameObject* title = At(scene, "TitleBar", panelObj, 0, kTitleBarY);
    SlideIn(scene, title, 0, kTitleBarY);
    // The battle points and their most ("10" "/10" on one line), the crystals and the game points,
    // each after its icon.
    using Pivot = zunda::UIWidget::Pivot;
    GameObject* bp = At(scene, "BP", title, -300, 0);
    CurrencyIcon(scene, screen, bp, kRewardIconBattlePoints, -60);
    EdgeLabelAt(scene, screen, "Label", bp, 0, 0, 20, Pivot::Right);
    EdgeLabelAt(scene, screen, "LabelTotal", bp, 0, 0, 20, Pivot::Left);
    FacedButton(scene, screen, "BtnRestore", bp, 80, 0, panelObj, "RestoreLPBtnClick", "+", kSmallWidth);
    for (const auto& [name, icon, x] :
         {std::tuple{"CRY", kRewardIconCrystal, -20.0f}, std::tuple{"GP", kRewardIconGamePoints, 280.0f}})
    {
        GameObject* currency = At(scene, name, title, x, 0);
        CurrencyIcon(scene, screen, currency, icon, -kCurrencyIconSize);
        EdgeLabelAt(scene, screen, "Label", currency, 0, 0, 20, Pivot::Left);
    }

    GameObject* battle = scene.Object("BattleInfo", false, panelObj);
    Place(battle, Vector3f(-300, 0, 0), Vector3f(1, 1, 1));
    BattleArea(scene, screen, battle, listObj);
    GameObject* ranking = scene.Object("Ranking", false, panelObj);
    SlideIn(scene, ranking, 0, 0);
    RankingArea(scene, screen, ranking, panelObj);
    GameObject* season = scene.Object("SeasonInfo", false, panelObj);
    Place(season, Vector3f(300, kSeasonY, 0), Vector3f(1, 1, 1));
    SlideIn(scene, season, 300, kSeasonY);
    SeasonArea(scene, screen, season, panelObj, listObj, info);

    GameObject* champion = scene.Object("SprChampionBG", false, panelObj);
    scene.Behaviour<zunda::UISprite>(champion);
    auto* glow = scene.Behaviour<zunda::TweenAlpha>(champion, false);
    glow->from = 0;
    glow->to = 1;
    glow->duration = 0.5f;
    FacedButton(scene, screen, "BtnBack", panelObj, -420, kTitleBarY, listObj, "BackBtnClick", "ui_arena_back",
                kSmallWidth * 2);

    info->ParentBattleInfo = TransformOf(battle);
    info->ParentRanking = TransformOf(ranking);
    info->ParentKrBtnsRank = TransformOf(ranking)->Find(brask::String::New("KrBtnsRank"));
    info->ParentGlobalBtnsRank = TransformOf(ranking)->Find(brask::String::New("GlobalBtnsRank"));
    info->ParentSeasonInfo = TransformOf(season);
    info->ParentTitleBar = TransformOf(title);
    info->SprChampionBG = SceneObjects::Handle<KestoEngine::GameObject>(champion);
    list->GameListObject = SceneObjects::Handle<KestoEngine::GameObject>(panelObj);
    GameObject* rewards = scene.Object("SeasonRewardPopup", false, listObj);
    Place(rewards, Vector3f(0, 0, kRewardPopupInFront), Vector3f(1, 1, 1));
    BuildColosseumRewardPopup(scene, screen, rewards);
    list->SeasonRewardPopup = SceneObjects::Handle<KestoEngine::GameObject>(rewards);
}
void Button(SceneObjects& scene, GameObject* go, GameObject* receiver, const char* function, float w, float h)
{
    auto* box = static_cast<BoxCollider*>(scene.Component(go, ClassID(BoxCollider)));
    box->SetSize(Vector3f(w, h, 0));
    box->SetIsTrigger(true);
    auto* message = scene.Behaviour<zunda::UIButtonMessage>(go);
    message->target = SceneObjects::Handle<KestoEngine::GameObject>(receiver);
    message->functionName = brask::String::New(function);
}
} // namespace content
