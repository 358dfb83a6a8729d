#include "tools/content/ColosseumPanel.h"

#include <string>

#include "Runtime/Dynamics/BoxCollider.h"
#include "game/modes/GameList.h"
#include "game/ui-widgets/controls/TweenAlphaGroup.h"
#include "scripting-api/gameobjects/Transform.h"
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

void Labels(SceneObjects& scene, GameObject* parent, std::initializer_list<const char*> names)
{
    float y = 0;
    for (const char* name : names)
    {
        scene.Behaviour<zunda::UILabel>(At(scene, name, parent, 0, y));
        y -= 30;
    }
}

// An area that slides in from below to its place.
void SlideIn(SceneObjects& scene, GameObject* go, float x, float y)
{
    auto* tween = scene.Behaviour<zunda::TweenPosition>(go, false);
    tween->from = KestoEngine::Vector3(x, y - 200, 0);
    tween->to = KestoEngine::Vector3(x, y, 0);
    tween->duration = 0.25f;
}

GameObject* Tab(SceneObjects& scene, GameObject* parent, const char* name, float x, GameObject* panel,
                const char* function)
{
    GameObject* button = At(scene, name, parent, x, 0);
    Button(scene, button, panel, function);
    scene.Behaviour<zunda::UISprite>(scene.Object("Background", false, button));
    return button;
}

void RankingArea(SceneObjects& scene, GameObject* ranking, GameObject* panel)
{
    GameObject* kr = At(scene, "KrBtnsRank", ranking, 0, 120);
    Tab(scene, kr, "BtnHighRank", -80, panel, "HighRankBtnClick");
    Tab(scene, kr, "BtnFriendRank", 80, panel, "FriendRankBtnClick");
    GameObject* global = scene.Object("GlobalBtnsRank", false, ranking);
    Tab(scene, global, "BtnHighRank", -160, panel, "HighRankBtnClick");
    Tab(scene, global, "BtnFriendRank", 0, panel, "FriendRankBtnClick");
    Tab(scene, global, "BtnGlobalRank", 160, panel, "GlobalRankBtnClick");
    GameObject* items = At(scene, "RankingItems", ranking, 0, 60);
    for (int i = 0; i < 5; ++i)
    {
        GameObject* row = At(scene, ("Item" + std::to_string(i)).c_str(), items, 0, -50.0f * i);
        GameObject* item = scene.Object("ColosseumRankItem", true, row);
        GameObject* high = scene.Object("High", false, item);
        for (int r = 0; r < 3; ++r)
            Labels(scene, scene.Object(("Rank" + std::to_string(r)).c_str(), false, high), {"LabelRank"});
        Labels(scene, scene.Object("Normal", false, item), {"LabelRank"});
        scene.Object("Mine", false, item);
        scene.Behaviour<zunda::UISprite>(scene.Object("SprCard", true, item));
        scene.Behaviour<zunda::UISprite>(
            scene.Object("CountryIcon", false, scene.Object("CountryIconParent", true, item)));
        Labels(scene, item, {"LabelBattle", "LabelName", "ClubName", "LabelPoint"});
    }
    scene.Behaviour<zunda::UILabel>(At(scene, "LabelPageCur", ranking, -40, -200));
    scene.Behaviour<zunda::UILabel>(At(scene, "LabelPageTotal", ranking, 40, -200));
    Button(scene, At(scene, "BtnLeftPage", ranking, -200, -200), panel, "LeftPageBtnClick");
    Button(scene, At(scene, "BtnRightPage", ranking, 200, -200), panel, "RightPageBtnClick");
}

void BattleArea(SceneObjects& scene, GameObject* battle, GameObject* listObj)
{
    GameObject* flag = At(scene, "GroupFlag", battle, 0, 120);
    SlideIn(scene, flag, 0, 120);
    scene.Object("NORMAL", true, flag);
    scene.Object("CHAMPION", false, flag);
    Labels(scene, flag, {"LabelRound", "LabelTeamValue", "LabelChampLevel"});
    scene.Behaviour<zunda::UISprite>(At(scene, "SprEnemy", flag, 0, 60));
    GameObject* group = At(scene, "GroupBtn", battle, 0, -120);
    scene.Behaviour<zunda::UIPanel>(group);
    GameObject* start = At(scene, "BtnBattleStart", group, 0, 0);
    Button(scene, start, listObj, "StartBtnClick");
    Labels(scene, start, {"LabelBP"});
    GameObject* end = scene.Object("GroupEnd", false, battle);
    auto* fade = scene.Behaviour<zunda::TweenAlpha>(end, false);
    fade->from = 0;
    fade->to = 1;
    fade->duration = 0.25f;
    scene.Object("GroupDeco", true, battle);
}

void SeasonArea(SceneObjects& scene, GameObject* season, GameObject* panel, GameObject* listObj,
                game::GameListColosseumInfo* info)
{
    Labels(scene, season, {"LabelSeason", "LabelName", "LabelGlobalRank", "LabelRank", "LabelRank1"});
    scene.Behaviour<zunda::UISprite>(At(scene, "SprCard", season, -150, 0));
    Labels(scene, At(scene, "GroupBattle", season, 0, -160), {"LabelCountValue", "LabelBestValue"});
    Labels(scene, At(scene, "GroupScore", season, 0, -230), {"LabelScoreValue", "LabelBestValue"});
    GameObject* slider = At(scene, "SliderTime", season, 0, -300);
    scene.Behaviour<zunda::UISlider>(slider);
    Labels(scene, slider, {"LabelTime"});
    Button(scene, At(scene, "BtnReset", season, -100, -360), panel, "ResetBtnClick");
    GameObject* prev = At(scene, "BtnPrevSeasonReward", season, 100, -360);
    Button(scene, prev, panel, "PrevSeasonRewardBtnClick");
    info->BtnPrevSeasonRewardTw = scene.Behaviour<game::TweenAlphaGroup>(prev, false);
    Button(scene, At(scene, "BtnSeasonReward", season, 0, -420), listObj, "SeasonRewardBtnClick");
}
} // namespace

void BuildColosseumPanel(SceneObjects& scene, GameObject* listObj, game::GameListCOLOSSEUM* list, const PatchScreen* screen)
{
    GameObject* panelObj = scene.Object("ColosseumInfo", false, listObj);
    auto* info = scene.Behaviour<game::GameListColosseumInfo>(panelObj);

    GameObject* title = At(scene, "TitleBar", panelObj, 0, 300);
    SlideIn(scene, title, 0, 300);
    GameObject* bp = At(scene, "BP", title, -300, 0);
    Labels(scene, bp, {"Label", "LabelTotal"});
    Button(scene, At(scene, "BtnRestore", bp, 80, 0), panelObj, "RestoreLPBtnClick");
    Labels(scene, At(scene, "CRY", title, 0, 0), {"Label"});
    Labels(scene, At(scene, "GP", title, 300, 0), {"Label"});

    GameObject* battle = scene.Object("BattleInfo", false, panelObj);
    Place(battle, Vector3f(-300, 0, 0), Vector3f(1, 1, 1));
    BattleArea(scene, battle, listObj);
    GameObject* ranking = scene.Object("Ranking", false, panelObj);
    SlideIn(scene, ranking, 0, 0);
    RankingArea(scene, ranking, panelObj);
    GameObject* season = scene.Object("SeasonInfo", false, panelObj);
    Place(season, Vector3f(300, 100, 0), Vector3f(1, 1, 1));
    SlideIn(scene, season, 300, 100);
    SeasonArea(scene, season, panelObj, listObj, info);

    GameObject* champion = scene.Object("SprChampionBG", false, panelObj);
    scene.Behaviour<zunda::UISprite>(champion);
    auto* glow = scene.Behaviour<zunda::TweenAlpha>(champion, false);
    glow->from = 0;
    glow->to = 1;
    glow->duration = 0.5f;
    Button(scene, At(scene, "BtnBack", panelObj, -420, 300), listObj, "BackBtnClick");

    info->ParentBattleInfo = TransformOf(battle);
    info->ParentRanking = TransformOf(ranking);
    info->ParentKrBtnsRank = TransformOf(ranking)->Find(brask::String::New("KrBtnsRank"));
    info->ParentGlobalBtnsRank = TransformOf(ranking)->Find(brask::String::New("GlobalBtnsRank"));
    info->ParentSeasonInfo = TransformOf(season);
    info->ParentTitleBar = TransformOf(title);
    info->SprChampionBG = SceneObjects::Handle<KestoEngine::GameObject>(champion);
    list->GameListObject = SceneObjects::Handle<KestoEngine::GameObject>(panelObj);
    GameObject* rewards = scene.Object("SeasonRewardPopup", false, listObj);
    BuildColosseumRewardPopup(scene, screen, rewards);
    list->SeasonRewardPopup = SceneObjects::Handle<KestoEngine::GameObject>(rewards);
}
void Button(SceneObjects& scene, GameObject* go, GameObject* receiver, const char* function)
{
    auto* box = static_cast<BoxCollider*>(scene.Component(go, ClassID(BoxCollider)));
    box->SetSize(Vector3f(160, 60, 0));
    box->SetIsTrigger(true);
    auto* message = scene.Behaviour<zunda::UIButtonMessage>(go);
    message->target = SceneObjects::Handle<KestoEngine::GameObject>(receiver);
    message->functionName = brask::String::New(function);
}
} // namespace content
