#include "tools/content/LeagueViews.h"

#include <string>

#include "game/modes/ColosseumRewardPopup.h"
#include "game/modes/LeagueOpenEffect.h"
#include "game/modes/MatchRankingPopup.h"
#include "game/ui-widgets/controls/UIStaticLabel.h"
#include "game/ui-widgets/effects/Shakes.h"
#include "game/ui-widgets/effects/TweenSequences.h"
#include "scripting-api/gameobjects/Transform.h"
#include "tools/content/ColosseumPanel.h" // Button
#include "tools/content/PatchScreen.h"
#include "tools/content/SceneObjects.h"
#include "zunda/TweenAlpha.h"
#include "zunda/TweenPosition.h"
#include "zunda/TweenScale.h"
#include "zunda/UILabel.h"
#include "zunda/UIPanel.h"
#include "zunda/UISprite.h"

namespace content
{
namespace
{
// The views draw over the lobby's pages and lists.
constexpr int kViewDepth = 40;
constexpr int kViewTextDepth = kViewDepth + 2;
const KestoEngine::Color kDark(0.12f, 0.1f, 0.12f, 1);

KestoEngine::GameObject* H(GameObject* go)
{
    return SceneObjects::Handle<KestoEngine::GameObject>(go);
}

KestoEngine::Transform* TransformOf(GameObject* go)
{
    return SceneObjects::Handle<KestoEngine::Transform>(go->GetTransformPtr());
}

GameObject* At(SceneObjects& scene, const char* name, GameObject* parent, float x, float y, bool active = true)
{
    GameObject* go = scene.Object(name, active, parent);
    Place(go, Vector3f(x, y, 0), Vector3f(1, 1, 1));
    return go;
}

zunda::UILabel* Text(SceneObjects& scene, const PatchScreen* screen, GameObject* go, float x, float y)
{
    if (screen != nullptr)
        return AddLabel(scene, *screen, go, "", Vector3f(x, y, 0), 22, 0, kViewTextDepth, kDark);
    return scene.Behaviour<zunda::UILabel>(go);
}

zunda::UILabel* LabelAt(SceneObjects& scene, const PatchScreen* screen, const char* name, GameObject* parent, float x,
                        float y)
{
    return Text(scene, screen, scene.Object(name, true, parent), x, y);
}

zunda::UISprite* Picture(SceneObjects& scene, const PatchScreen& screen, GameObject* go, const char* sprite, float x,
                         float y, float w, float h, int depth = kViewDepth + 1,
                         KestoEngine::Color colour = KestoEngine::Color(1, 1, 1, 1))
{
    return AddSprite(scene, screen, go, sprite, Vector3f(x, y, 0), Vector3f(w, h, 1), depth, colour);
}

// The ranking popup: a dark panel of its own over a shade of the whole screen, so the rows' names
// (the player's gold, the rivals' white) read on it and the lobby's texts do not show through.
constexpr float kRankingWidth = 700;
constexpr float kRankingHeight = 440;
constexpr int kRankingDepth = 10;
const KestoEngine::Color kRankingPanel(0.12f, 0.15f, 0.24f, 1);
const KestoEngine::Color kRankingShade(0.03f, 0.04f, 0.08f, 0.85f);
const KestoEngine::Color kRankingText(0.95f, 0.95f, 0.98f, 1);
const KestoEngine::Color kRankingButton(0.3f, 0.72f, 0.45f, 1);
const KestoEngine::Color kRankingPlace(0.26f, 0.3f, 0.44f, 1);
const KestoEngine::Color kRankingFirst(0.95f, 0.75f, 0.25f, 1);
// The columns of a row, from the left: the place, the name (rivals' names run to about 260 pixels),
// the points and the wins, draws and losses.
constexpr float kPlaceX = -300;
constexpr float kNameLeftX = -268;
constexpr float kPointsX = 70;
constexpr float kWinsX = 160;
constexpr float kDrawsX = 225;
constexpr float kLossesX = 290;

zunda::UILabel* RankingText(SceneObjects& scene, const PatchScreen& screen, GameObject* go, float x, float y,
                            KestoEngine::Color colour = kRankingText)
{
    return AddLabel(scene, screen, go, "", Vector3f(x, y, 0), 22, 0, kRankingDepth + 3, colour);
}

zunda::UILabel* RankingLabel(SceneObjects& scene, const PatchScreen& screen, const char* name, GameObject* parent,
                             float x, float y)
{
    return RankingText(scene, screen, scene.Object(name, true, parent), x, y);
}

// A button of the popup: its plate and caption, and a tap area of the plate's size.
GameObject* RankingButton(SceneObjects& scene, const PatchScreen& screen, const char* name, GameObject* root, float x,
                          float y, float w, const char* function, const char* caption)
{
    constexpr float kPlateHeight = 50;
    GameObject* button = At(scene, name, root, x, y);
    AddSprite(scene, screen, scene.Object("Bg", true, button), "panel", Vector3f(0, 0, 0), Vector3f(w, kPlateHeight, 1),
              kRankingDepth + 1, kRankingButton);
    // A caption key ("<@key>") on a static label; an empty caption the popup writes.
    AddLabel(scene, screen, scene.Object("Label", true, button), caption, Vector3f(0, 0, 0), 22, 0, kRankingDepth + 3,
             kRankingText);
    Button(scene, button, root, function, w, kPlateHeight);
    return button;
}

// One place of the standings: name, points, the record, the running and the final views.
void RankRow(SceneObjects& scene, const PatchScreen& screen, GameObject* row)
{
    // The name starts beside its place, as a ranking reads ("1  Kesto"), so the place's number
    // stands with the name it ranks.
    RankingLabel(scene, screen, "LabelName", row, kNameLeftX, 0)->mPivot = zunda::UIWidget::Pivot::Left;
    RankingLabel(scene, screen, "LabelPoint", row, kPointsX, 0);
    GameObject* record = scene.Object("Record", true, row);
    RankingLabel(scene, screen, "LabelWin", record, kWinsX, 0);
    RankingLabel(scene, screen, "LabelDraw", record, kDrawsX, 0);
    RankingLabel(scene, screen, "LabelLose", record, kLossesX, 0);
    // The place on a plate: gold for the first, plain for the others, its number dark on the gold.
    // The running and the final views are alternatives at the same place: the row shows one.
    GameObject* ing = scene.Object("GroupIng", false, row);
    AddSprite(scene, screen, scene.Object("SprRank1BG", false, ing), "panel", Vector3f(kPlaceX, 0, 0),
              Vector3f(40, 40, 1), kRankingDepth + 2, kRankingFirst);
    AddSprite(scene, screen, scene.Object("SprRankEtcBG", false, ing), "panel", Vector3f(kPlaceX, 0, 0),
              Vector3f(40, 40, 1), kRankingDepth + 2, kRankingPlace);
    RankingText(scene, screen, scene.Object("LabelIng1st", false, ing), kPlaceX, 0, kDark);
    RankingText(scene, screen, scene.Object("LabelIngEtc", false, ing), kPlaceX, 0);
    GameObject* end = scene.Object("GroupEnd", false, row);
    for (const char* result : {"Nothing", "Success", "Fail"})
        RankingLabel(scene, screen, "LabelResult", scene.Object(result, false, end), kPlaceX, 0);
    scene.Behaviour<game::MatchRankListItem>(row);
}

// A scale tween of `go` from `from` times its size to its size over `duration`.
zunda::TweenScale* Grow(SceneObjects& scene, GameObject* go, float w, float h, float from, float duration,
                        bool enabled = true)
{
    auto* grow = scene.Behaviour<zunda::TweenScale>(go, enabled);
    grow->from = KestoEngine::Vector3(w * from, h * from, 1);
    grow->to = KestoEngine::Vector3(w, h, 1);
    grow->duration = duration;
    return grow;
}

zunda::TweenAlpha* Fade(SceneObjects& scene, GameObject* go, float from, float to, float duration)
{
    auto* fade = scene.Behaviour<zunda::TweenAlpha>(go);
    fade->from = from;
    fade->to = to;
    fade->duration = duration;
    return fade;
}
} // namespace

game::MatchRankingPopup* BuildMatchRankingPopup(SceneObjects& scene, const PatchScreen& screen, GameObject* parent)
{
    GameObject* root = scene.Object("MatchRankingPopup", false, parent);
    Place(root, Vector3f(0, 0, -80), Vector3f(1, 1, 1));
    scene.Behaviour<zunda::UIPanel>(root);
    AddScreenBackdrop(scene, screen, root, kRankingShade);
    Picture(scene, screen, scene.Object("Background", true, root), "panel", 0, 0, kRankingWidth, kRankingHeight,
            kRankingDepth, kRankingPanel);
    RankingLabel(scene, screen, "LabelTitle", root, 0, 180);
    // The player's place, after its caption, on the title's line.
    AddLabel(scene, screen, scene.Object("LabelRankCaption", true, root), "<@ui_league_ranking_place>",
             Vector3f(kPlaceX - 20, 180, 0), 22, 0, kRankingDepth + 3, kRankingText)
        ->mPivot = zunda::UIWidget::Pivot::Left;
    RankingLabel(scene, screen, "LabelRank", root, kPlaceX + 115, 180);
    RankingButton(scene, screen, "BtnOk", root, 0, -175, 180, "OkBtnClick", "");
    RankingButton(scene, screen, "BtnExit", root, kRankingWidth / 2 - 40, 180, 50, "ExitBtnClick",
                  "<@ui_league_ranking_close>");
    auto* popup = scene.Behaviour<game::MatchRankingPopup>(root);
    popup->m_arRankObjList = game::MatchRankingPopup::RowObjects::New(kRankingRows);
    for (int i = 0; i < kRankingRows; ++i)
    {
        GameObject* row = At(scene, ("Rank" + std::to_string(i)).c_str(), root, 0, 105.0f - 62.0f * i);
        RankRow(scene, screen, row);
        (*popup->m_arRankObjList)[static_cast<uintptr_t>(i)] = H(row);
    }
    return popup;
}

GameObject* BuildLeagueOpenEffectPrefab(SceneObjects& scene, const PatchScreen& screen, GameObject* prefabs)
{
    GameObject* root = scene.Object("LeagueOpenEffect", true, prefabs);
    Place(root, Vector3f(0, 0, -100), Vector3f(1, 1, 1));
    // Stage 0: the hill's banner fades and grows in.
    GameObject* stage0 = scene.Object("Stage0", true, root);
    GameObject* banner = scene.Object("SprText0", true, stage0);
    zunda::UISprite* text = Picture(scene, screen, banner, "leagueOpen_txt_league", 0, 160, 360, 80);
    auto* hill = scene.Behaviour<game::CListTween>(stage0);
    hill->TweenList->Add(Fade(scene, banner, 0, 1, 0.3f));
    hill->TweenList->Add(Grow(scene, banner, 360, 80, 1.2f, 0.3f));
    // Stage 1: the chapter bar scales in and shakes; its icon turns over.
    GameObject* stage1 = scene.Object("Stage1", true, root);
    GameObject* scaleChapter = scene.Object("ScaleChapter", true, stage1);
    GameObject* bar = scene.Object("SprChapterItem", true, scaleChapter);
    zunda::UISprite* barSprite = Picture(scene, screen, bar, "leagueOpen_listBar", 0, 0, 600, 90);
    auto* chapterList = scene.Behaviour<game::CListTween>(scaleChapter);
    chapterList->TweenList->Add(Grow(scene, bar, 600, 90, 0.2f, 0.25f));
    scene.Behaviour<game::CCameraShake2>(scaleChapter);
    GameObject* icon = scene.Object("SprChapterItemIcon", true, scaleChapter);
    zunda::UISprite* iconSprite = Picture(scene, screen, icon, "panel", -240, 0, 70, 70, kViewDepth + 2);
    Grow(scene, icon, 70, 70, 1.3f, 0.15f, false);
    scene.Behaviour<game::CCameraShake2>(icon);
    zunda::UISprite* flash = Picture(scene, screen, scene.Object("SprChapterFlash", true, scaleChapter), "white", 0, 0,
                                     600, 90, kViewDepth + 3);
    // Stage 2: the flash, the second icon, the stars and the fragments, whose last tween ends it.
    GameObject* stage2 = scene.Object("Stage2", true, root);
    GameObject* icon2 = scene.Object("SprChapterItemIcon2", true, stage2);
    zunda::UISprite* icon2Sprite = Picture(scene, screen, icon2, "leagueOpen_listBtn_blue", -240, 0, 70, 70);
    Fade(scene, icon2, 0, 1, 0.2f);
    GameObject* flash2 = scene.Object("SprChapterFlash2", true, stage2);
    zunda::UISprite* flash2Sprite = Picture(scene, screen, flash2, "white", 0, 0, 600, 90, kViewDepth + 3);
    Fade(scene, flash2, 1, 0, 0.3f);
    zunda::UISprite* flashAll =
        Picture(scene, screen, scene.Object("SprFlash2", false, stage2), "white", 0, 0, 960, 640, kViewDepth);
    GameObject* stars = scene.Object("StarSpread", true, stage2);
    AddStarBurstInFront(scene, stars);
    GameObject* fragments = scene.Object("GroupFragments", true, stage2);
    zunda::TweenScale* last = nullptr;
    for (int i = 0; i < 3; ++i)
    {
        GameObject* piece = scene.Object("Fragment", true, fragments);
        Picture(scene, screen, piece, "ball", -120.0f + 120.0f * i, 60, 24, 24, kViewDepth + 4);
        last = Grow(scene, piece, 24, 24, 0.1f, 0.4f + 0.1f * i);
    }
    auto* effect = scene.Behaviour<game::LeagueOpenEffect>(root);
    effect->m_ParentStage0 = TransformOf(stage0);
    effect->m_ParentStage1 = TransformOf(stage1);
    effect->m_ParentStage2 = TransformOf(stage2);
    effect->m_ListTweenEffectHill = hill;
    effect->m_SprText0 = text;
    effect->m_ListTWeenScaleChapter = chapterList;
    effect->m_SprChapterItem = barSprite;
    effect->m_SprChapterItemIcon = iconSprite;
    effect->m_SprChapterFlash = flash;
    effect->m_SprChapterItemIcon2 = icon2Sprite;
    effect->m_SprChapterFlash2 = flash2Sprite;
    effect->m_SprFlash2 = flashAll;
    effect->m_StarSpread = H(stars);
    effect->m_GroupFragments = H(fragments);
    effect->m_TwScaleFragment = last;
    return root;
}

// The colosseum's season rewards: their plate, the rows' first line and step, the title line.
constexpr float kRewardPlateWidth = 760;
constexpr float kRewardPlateHeight = 520;
constexpr float kRewardTitleY = 205;
constexpr float kRewardFirstRowY = 135;
constexpr float kRewardRowStep = 60;
const KestoEngine::Color kRewardPlate(0.93f, 0.95f, 1.0f, 1);
constexpr float kRewardCloseWidth = 120;
constexpr float kRewardCloseHeight = 50;
const KestoEngine::Color kRewardCloseFace(0.3f, 0.85f, 0.45f, 1);
// The title's middle, left of the close; the champion's column right of the rows' rewards (which
// stand around x 60), its card a square thumbnail.
constexpr float kRewardTitleX = -200;
constexpr float kRewardChampX = 260;
constexpr float kRewardChampCaptionY = 140;
constexpr float kRewardChampGPY = 108;
constexpr float kRewardChampCardY = 35;
constexpr float kRewardChampCardSize = 90;

// A caption (a text key's text) under `parent` at (x, y), in the popup's dark ink.
void StaticCaption(SceneObjects& scene, const PatchScreen* screen, GameObject* parent, const char* name,
                   const char* text, float x, float y)
{
    GameObject* go = scene.Object(name, true, parent);
    if (screen != nullptr)
        AddLabelOf<game::UIStaticLabel>(scene, *screen, go, text, Vector3f(x, y, 0), 22, 0, kViewTextDepth, kDark);
    else
        scene.Behaviour<game::UIStaticLabel>(go)->mText = brask::String::New(text);
}

void BuildColosseumRewardPopup(SceneObjects& scene, const PatchScreen* screen, GameObject* popup)
{
    // A light plate of its own (its texts are dark) over a shade of the whole screen, drawn as a
    // panel of its own in front of the colosseum's, whose texts would otherwise show through.
    if (screen != nullptr)
    {
        scene.Behaviour<zunda::UIPanel>(popup);
        AddScreenBackdrop(scene, *screen, popup, kRankingShade);
        Picture(scene, *screen, scene.Object("Background", true, popup), "panel", 0, 0, kRewardPlateWidth,
                kRewardPlateHeight, kViewDepth, kRewardPlate);
    }
    // The title on the close button's line; the champion's reward on the right, its caption over
    // its GP over the hero card's picture, clear of the rows' rewards.
    StaticCaption(scene, screen, popup, "Title", "<@ui_arena_reward_title>", kRewardTitleX, kRewardTitleY);
    StaticCaption(scene, screen, popup, "ChampCaption", "<@ui_arena_reward_champion>", kRewardChampX,
                  kRewardChampCaptionY);
    GameObject* center = scene.Object("Center", true, popup);
    LabelAt(scene, screen, "LabelRewardNorGP", center, -100, kRewardTitleY);
    LabelAt(scene, screen, "LabelRewardChampGP", center, kRewardChampX, kRewardChampGPY);
    GameObject* items = scene.Object("InfoItem", true, popup);
    for (int i = 0; i < kColosseumRewardRows; ++i)
    {
        // Each row holds up to two lines of its rewards.
        GameObject* slot = At(scene, ("Item" + std::to_string(i)).c_str(), items, 0,
                              kRewardFirstRowY - kRewardRowStep * static_cast<float>(i));
        GameObject* item = scene.Object("ColosseumRewardInfoItem", true, slot);
        GameObject* rank = scene.Object("Rank", true, item);
        GameObject* between = scene.Object("Between", false, rank);
        // A range's two ends ("10%~ 20%") after the caption that says they are ranks.
        StaticCaption(scene, screen, between, "Caption", "<@ui_arena_reward_ranks>", -325, 0);
        LabelAt(scene, screen, "LabelRank0", between, -250, 0);
        LabelAt(scene, screen, "LabelRank1", between, -182, 0);
        GameObject* single = scene.Object("UnBetween", false, rank);
        GameObject* high = scene.Object("High", false, single);
        for (int k = 0; k < 4; ++k)
            LabelAt(scene, screen, "LabelRank", scene.Object(("Rank" + std::to_string(k)).c_str(), false, high), -220,
                    0);
        LabelAt(scene, screen, "LabelRank", scene.Object("UnHigh", false, single), -220, 0);
        GameObject* label = scene.Object("Label", false, item);
        for (int k = 0; k < 3; ++k)
            scene.Object(("SprLabel" + std::to_string(k)).c_str(), false, label);
        LabelAt(scene, screen, "LabelDesc", item, 60, 0);
        GameObject* reward = scene.Object("Reward", true, item);
        scene.Object("RewardBig", false, reward);
        scene.Object("RewardNor", false, reward);
    }
    GameObject* close = At(scene, "BtnClose", popup, kRewardPlateWidth / 2 - 80, kRewardTitleY);
    Button(scene, close, popup, "CloseBtnClick");
    // A face of its own, so its caption reads on the light plate.
    if (screen != nullptr)
    {
        Picture(scene, *screen, scene.Object("Face", true, close), "panel", 0, 0, kRewardCloseWidth, kRewardCloseHeight,
                kViewDepth + 1, kRewardCloseFace);
        AddLabel(scene, *screen, scene.Object("Label", true, close), "<@ms_ui_close>", Vector3f(0, 0, 0), 22, 0,
                 kViewTextDepth, KestoEngine::Color(1, 1, 1, 1));
    }
    GameObject* card = scene.Object("SprChampRewardCard", true, popup);
    GameObject* notice = At(scene, "NoticeBar", popup, 0, -230, false);
    auto* slide = scene.Behaviour<zunda::TweenPosition>(notice);
    slide->from = KestoEngine::Vector3(0, -330, 0);
    slide->to = KestoEngine::Vector3(0, -230, 0);
    slide->duration = 0.3f;
    auto* fade = scene.Behaviour<zunda::TweenAlpha>(notice, false);
    fade->from = 1;
    fade->to = 0;
    fade->duration = 1.0f;
    auto* behaviour = scene.Behaviour<game::ColosseumRewardPopup>(popup);
    behaviour->SprChampRewardCard =
        screen != nullptr ? AddSprite(scene, *screen, card, "panel", Vector3f(kRewardChampX, kRewardChampCardY, 0),
                                      Vector3f(kRewardChampCardSize, kRewardChampCardSize, 1), kViewDepth + 1)
                          : scene.Behaviour<zunda::UISprite>(card);
    behaviour->NoticeBar = H(notice);
}
} // namespace content
