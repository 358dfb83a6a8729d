#include "tools/content/GameModeLists.h"

#include <cstring>
#include <string>

#include "game/modes/MenuContent.h"
#include "game/modes/MenuMatchListItem.h"
#include "game/modes/GameList.h"
#include "game/ui-widgets/controls/UIDraggablePanel2.h"
#include "tools/content/ColosseumPanel.h"
#include "tools/content/PatchScreen.h" // Place
#include "scripting-api/gameobjects/Transform.h"
#include "tools/content/SceneObjects.h"
#include "zunda/TweenPosition.h"
#include "zunda/UIGrid.h"
#include "zunda/UILabel.h"
#include "zunda/UIPanel.h"
#include "zunda/UISprite.h"

namespace content
{
namespace
{
GameObject* ChildNamed(GameObject* parent, const char* name)
{
    Transform* tr = parent->GetTransformPtr();
    for (int i = 0; i < tr->GetChildrenCount(); ++i)
    {
        GameObject& child = tr->GetChild(i).GetGameObject();
        if (std::strcmp(child.GetName(), name) == 0)
            return &child;
    }
    return nullptr;
}

// The list component of the content the child is named after.
game::GameList* ListOn(SceneObjects& scene, GameObject* go, const std::string& name)
{
    if (name == "SPECIAL")
        return scene.Behaviour<game::GameListSPECIAL>(go);
    if (name == "COLOSSEUM")
        return scene.Behaviour<game::GameListCOLOSSEUM>(go);
    if (name == "PVP")
    {
        auto* pvp = scene.Behaviour<game::GameListLEAGUE>(go);
        pvp->GameListObject = SceneObjects::Handle<KestoEngine::GameObject>(go);
        return pvp;
    }
    if (name == "ALLSTAR")
        return scene.Behaviour<game::GameListALLSTAR>(go);
    if (name == "NOTHING")
        return scene.Behaviour<game::GameListNOTHING>(go);
    if (name == "NORMAL")
        return scene.Behaviour<game::GameListNORMAL>(go);
    return scene.Behaviour<game::GameList>(go);
}
// A label of the lobby's font when there is one.
zunda::UILabel* ViewLabel(SceneObjects& scene, const GameListArt* art, GameObject* go, float x, float y,
                          int lineWidth = 600)
{
    if (art != nullptr && art->screen != nullptr)
        return AddLabel(scene, *art->screen, go, "", Vector3f(x, y, 0), 22, lineWidth, kGameListTextDepth);
    return scene.Behaviour<zunda::UILabel>(go);
}

// The league view's reward line and "Standings" button, below the information panel's tile (260
// high about the middle).
constexpr float kRewardLineY = -160;
constexpr float kStandingsY = -208;
constexpr float kStandingsWidth = 180;
constexpr float kStandingsHeight = 40;
const KestoEngine::Color kStandingsPlate(0.2f, 0.45f, 0.75f, 1);
// A free chapter's description, two lines under the tile.
constexpr float kFreeLinesY = -180;
constexpr int kFreeLinesWidth = 360;

// The normal list's chapter view, hidden until a chapter opens.
void NormalChapterView(SceneObjects& scene, GameObject* listObj, game::GameListNORMAL* list, const GameListArt* art)
{
    GameObject* group = scene.Object("GroupMatch", false, listObj);
    GameObject* info = scene.Object("NormalMatchInfo", true, group);
    GameObject* free = scene.Object("Free", false, info);
    // Under the information panel's tile, in lines as wide as the space left of the rows.
    ViewLabel(scene, art, scene.Object("LabelDesc", true, free), kGameListInfoX, kFreeLinesY, kFreeLinesWidth);
    GameObject* normal = scene.Object("Normal", false, info);
    // Under the information panel's tile: the league's reward and its "Standings" button.
    GameObject* rank = scene.Object("BtnRank", true, normal);
    Place(rank, Vector3f(kGameListInfoX, kStandingsY, 0), Vector3f(1, 1, 1));
    Button(scene, rank, listObj, "RankBtnClick", kStandingsWidth, kStandingsHeight);
    if (art != nullptr && art->screen != nullptr)
        AddSprite(scene, *art->screen, scene.Object("Plate", true, rank), "panel", Vector3f(0, 0, 0),
                  Vector3f(kStandingsWidth, kStandingsHeight, 1), kGameListTextDepth - 1, kStandingsPlate);
    ViewLabel(scene, art, scene.Object("LabelRank", true, rank), 0, 0);
    ViewLabel(scene, art, scene.Object("LabelDesc", true, normal), kGameListInfoX, kRewardLineY);
    GameObject* types = scene.Object("Type", true, scene.Object("WinReward", true, normal));
    for (int kind = 0; kind <= static_cast<int>(game::eMissionRewardType::PVPGLOBE); ++kind)
    {
        GameObject* type = scene.Object(("Type" + std::to_string(kind)).c_str(), false, types);
        if (kind == static_cast<int>(game::eMissionRewardType::CARD))
            scene.Behaviour<zunda::UISprite>(scene.Object("Card", true, type));
    }
    GameObject* gridObj = scene.Object("Grid", true, scene.Object("ListPanel", true, group));
    Place(gridObj, Vector3f(kGameListPanelX, kGameListPanelY, 0), Vector3f(1, 1, 1));
    for (int i = 0; i < game::GameListNORMAL::c_nMaxListItemCount; ++i)
    {
        const std::string name = "MatchListItem" + std::to_string(i);
        GameObject* slot = art != nullptr && art->matchRow ? art->matchRow(gridObj, name.c_str())
                                                           : scene.Object(name.c_str(), true, gridObj);
        if (art == nullptr || !art->matchRow)
            scene.Behaviour<game::MenuMatchListItem>(slot);
        Place(slot, Vector3f(0, -game::GameList::c_fGameItemSizeY * static_cast<float>(i), 0), Vector3f(1, 1, 1));
    }
    list->m_ParentGroupMatch = SceneObjects::Handle<KestoEngine::Transform>(group->GetTransformPtr());
    if (art != nullptr && art->chapterRow != nullptr && list->DragPanel != nullptr)
        list->DragPanel->TemplatePrefab = SceneObjects::Handle<KestoEngine::GameObject>(art->chapterRow);
}

// The special list's chapter view, hidden until a chapter opens: "SpecialMatchInfo" with one child
// per chapter kind (its "LabelDesc"), and the grid of the chapter's match rows where the list's
// rows stand.
void SpecialChapterView(SceneObjects& scene, GameObject* listObj, game::GameListSPECIAL* list, const GameListArt* art)
{
    GameObject* group = scene.Object("GroupSpecial", false, listObj);
    GameObject* info = scene.Object("SpecialMatchInfo", true, group);
    for (const char* kind : {"DAILY", "EVENT", "BOSS", "RIVAL", "LIMIT", "EXP", "SPECIAL", "QUEST"})
        ViewLabel(scene, art, scene.Object("LabelDesc", true, scene.Object(kind, false, info)), kGameListInfoX, 0);
    GameObject* gridObj = scene.Object("Grid", true, group);
    Place(gridObj, Vector3f(kGameListPanelX, kGameListPanelY, 0), Vector3f(1, 1, 1));
    auto* grid = scene.Behaviour<zunda::UIGrid>(gridObj);
    grid->arrangement = zunda::UIGrid::Arrangement::Vertical;
    grid->cellWidth = kGameListClipWidth;
    grid->cellHeight = game::GameList::c_fGameItemSizeY;
    list->m_ParentGroupSpecial = SceneObjects::Handle<KestoEngine::Transform>(group->GetTransformPtr());
    list->m_ParentGroupGrid = SceneObjects::Handle<KestoEngine::Transform>(gridObj->GetTransformPtr());
}
} // namespace

// How far in front of the battle page's widgets a game list's clipping panel stands (local units).
constexpr float kGameListInFront = 10;

void BuildGameModeLists(SceneObjects& scene, GameObject* gameList, const GameListArt* art)
{
    for (const char* name : kGameListNames)
    {
        GameObject* go = ChildNamed(gameList, name);
        if (go == nullptr)
            go = scene.Object(name, false, gameList);
        game::GameList* list = ListOn(scene, go, name);

        // The clipping panel stands in front of the battle page's backdrop (nearer the camera): at
        // the backdrop's distance its clipped draw calls would come first and the backdrop would
        // shade its rows and their texts.
        GameObject* panelObj = scene.Object("Panel", true, go);
        Place(panelObj, Vector3f(kGameListPanelX, kGameListPanelY, -kGameListInFront), Vector3f(1, 1, 1));
        auto* panel = scene.Behaviour<zunda::UIPanel>(panelObj);
        panel->mClipping = zunda::UIDrawCall::Clipping::SoftClip;
        panel->mClipRange = KestoEngine::Vector4(0, kGameListClipCentreY, kGameListClipWidth, kGameListClipHeight);
        GameObject* gridObj = scene.Object("Grid", true, panelObj);
        auto* grid = scene.Behaviour<zunda::UIGrid>(gridObj);
        grid->arrangement = zunda::UIGrid::Arrangement::Vertical;
        grid->cellWidth = kGameListClipWidth;
        grid->cellHeight = game::GameList::c_fGameItemSizeY;
        auto* drag = scene.Behaviour<game::UIDraggablePanel2>(panelObj);
        drag->scale = KestoEngine::Vector3(0, 1, 0);
        drag->Arrangement = game::UIDraggablePanel2::EArrangement::Vertical;
        drag->CellWidth = kGameListClipWidth;
        drag->CellHeight = game::GameList::c_fGameItemSizeY;
        drag->LineCount = 1;
        drag->ParentGrid = SceneObjects::Handle<KestoEngine::Transform>(gridObj->GetTransformPtr());

        GameObject* infoObj = scene.Object("Info", false, go);
        Place(infoObj, Vector3f(kGameListInfoX, 0, 0), Vector3f(1, 1, 1));
        auto* info = scene.Behaviour<game::GameListInfo>(infoObj);
        // The story's and the all-star rooms' panels show their tile: the story's modes and
        // progress, the rooms' match button.
        if ((std::strcmp(name, "NORMAL") == 0 || std::strcmp(name, "ALLSTAR") == 0) && art != nullptr &&
            art->listInfoTile)
            info->m_Content = art->listInfoTile(infoObj);
        auto* tween = scene.Behaviour<zunda::TweenPosition>(infoObj, false);
        tween->from = KestoEngine::Vector3(kGameListInfoOutX, 0, 0);
        tween->to = KestoEngine::Vector3(kGameListInfoX, 0, 0);
        tween->duration = 0.25f;

        list->PanelObject = SceneObjects::Handle<KestoEngine::GameObject>(panelObj);
        list->DragPanel = drag;
        list->GameListInfoObject = SceneObjects::Handle<KestoEngine::GameObject>(infoObj);
        if (auto* normal = dynamic_cast<game::GameListNORMAL*>(list))
            NormalChapterView(scene, go, normal, art);
        if (auto* special = dynamic_cast<game::GameListSPECIAL*>(list))
            SpecialChapterView(scene, go, special, art);
        if (auto* colosseum = dynamic_cast<game::GameListCOLOSSEUM*>(list))
            BuildColosseumPanel(scene, go, colosseum, art != nullptr ? art->screen : nullptr);
    }
}
} // namespace content
