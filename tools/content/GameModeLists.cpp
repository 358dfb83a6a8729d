#include "tools/content/GameModeLists.h"

#include <cstring>
#include <string>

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
        return scene.Behaviour<game::GameListLEAGUE>(go);
    if (name == "ALLSTAR")
        return scene.Behaviour<game::GameListALLSTAR>(go);
    if (name == "NOTHING")
        return scene.Behaviour<game::GameListNOTHING>(go);
    return scene.Behaviour<game::GameList>(go);
}
// The special list's chapter view, hidden until a chapter opens: "SpecialMatchInfo" with one child
// per chapter kind (its "LabelDesc"), and the grid of the chapter's match rows where the list's
// rows stand.
void SpecialChapterView(SceneObjects& scene, GameObject* listObj, game::GameListSPECIAL* list)
{
    GameObject* group = scene.Object("GroupSpecial", false, listObj);
    GameObject* info = scene.Object("SpecialMatchInfo", true, group);
    for (const char* kind : {"DAILY", "EVENT", "BOSS", "RIVAL", "LIMIT", "EXP", "SPECIAL", "QUEST"})
        scene.Behaviour<zunda::UILabel>(scene.Object("LabelDesc", true, scene.Object(kind, false, info)));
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

void BuildGameModeLists(SceneObjects& scene, GameObject* gameList)
{
    for (const char* name : kGameListNames)
    {
        GameObject* go = ChildNamed(gameList, name);
        if (go == nullptr)
            go = scene.Object(name, false, gameList);
        game::GameList* list = ListOn(scene, go, name);

        GameObject* panelObj = scene.Object("Panel", true, go);
        Place(panelObj, Vector3f(kGameListPanelX, kGameListPanelY, 0), Vector3f(1, 1, 1));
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
        scene.Behaviour<game::GameListInfo>(infoObj);
        auto* tween = scene.Behaviour<zunda::TweenPosition>(infoObj, false);
        tween->from = KestoEngine::Vector3(kGameListInfoOutX, 0, 0);
        tween->to = KestoEngine::Vector3(kGameListInfoX, 0, 0);
        tween->duration = 0.25f;

        if (auto* special = dynamic_cast<game::GameListSPECIAL*>(list))
            SpecialChapterView(scene, go, special);
        if (auto* colosseum = dynamic_cast<game::GameListCOLOSSEUM*>(list))
            BuildColosseumPanel(scene, go, colosseum);

        list->PanelObject = SceneObjects::Handle<KestoEngine::GameObject>(panelObj);
        list->DragPanel = drag;
        list->GameListInfoObject = SceneObjects::Handle<KestoEngine::GameObject>(infoObj);
    }
}
} // namespace content
