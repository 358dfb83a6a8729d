// The layout the lists rely on, read back from a scene file built by tools/content: every list
// under gameList carries its component, its clipped panel with the rows' grid and the recycling
// list (without which no slide-out completes), and its information panel; the friend level's
// screen is the friend panel with its rows' grid; the management level's screen lists its six manager
// slots, each naming the screen as the receiver of its clicks.
#include <gtest/gtest.h>

#include <string>

#include "game/lobby/FriendListPanel.h"
#include "game/lobby/ManagementMain.h"
#include "game/ui-widgets/effects/SimpleComeOutBehaviour.h"
#include "game/modes/GameList.h"
#include "game/subscenes/SubSceneCards.h"
#include "game/subscenes/SubSceneManager.h"
#include "game/ui-widgets/controls/UIDraggablePanel2.h"
#include "game/ui-widgets/scenes/ManagerSlotBehaviour.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "tests/game/patch/BuiltScenes.h"
#include "tools/content/GameModeLists.h"
#include "tools/content/SceneObjects.h"
#include "tools/content/SubSceneLevels.h"
#include "zunda/TweenPosition.h"
#include "zunda/UIGrid.h"
#include "zunda/UIPanel.h"

namespace
{
using KGameObject = KestoEngine::GameObject;

// The "main" scene's part the lists live in: gameList with its six lists made by name.
void BuildListsFixture(builders::FileBuild& build)
{
    // Writes objects into the level file being built, not into the running scene. The test sees
    // them only after LoadBuiltScene has loaded that file.
    content::SceneObjects scene(build);
    GameObject* root = scene.Object("ListsFixture");
    GameObject* gameList = scene.Object("gameList", true, root);
    // The second argument false creates the lists inactive, which the test checks after loading.
    // They must exist before BuildGameModeLists, which is given only their parent to work from.
    for (const char* name : content::kGameListNames)
        scene.Object(name, false, gameList);
    content::BuildGameModeLists(scene, gameList);
}

std::string NameOf(KestoEngine::Component* c)
{
    return brask::Ref<KGameObject>(c->get_gameObject())->get_name()->ToUTF8();
}

// Loads the built level once and puts all six lists through the same checks. References between
// objects are compared after loading, so they must have survived being written and read.
TEST_F(BuiltScenes, EveryListCarriesItsPanelGridRecyclingListAndInformationPanel)
{
    LoadBuiltScene(&BuildListsFixture, "game-lists.level");
    brask::Ref<KGameObject> gameList = KGameObject::Find(Str("gameList"));
    ASSERT_NE(gameList, nullptr);
    struct Case
    {
        const char* name;
        BraskClass* klass;
    };
    // Object names and classes do not always match: the object "PVP" carries GameListLEAGUE. Code
    // that finds a list by name must keep to this pairing.
    const Case cases[] = {
        {"NORMAL", game::GameListNORMAL::StaticClass()},       {"SPECIAL", game::GameListSPECIAL::StaticClass()},
        {"COLOSSEUM", game::GameListCOLOSSEUM::StaticClass()}, {"PVP", game::GameListLEAGUE::StaticClass()},
        {"ALLSTAR", game::GameListALLSTAR::StaticClass()},     {"NOTHING", game::GameListNOTHING::StaticClass()},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        brask::Ref<KestoEngine::Transform> child =
            brask::Ref<KestoEngine::Transform>(gameList->get_transform())->Find(Str(c.name));
        ASSERT_NE(child, nullptr);
        brask::Ref<KGameObject> listObj = child->get_gameObject();
        EXPECT_FALSE(listObj->get_activeSelf()) << "the lobby opens one list at a time";
        game::GameList* list = listObj->GetComponent<game::GameList>();
        ASSERT_NE(list, nullptr);
        // The component was fetched by its base class, which any list satisfies. Comparing the
        // exact class catches a list that sits on the wrong object.
        EXPECT_EQ(list->GetClass(), c.klass);

        ASSERT_NE(list->PanelObject, nullptr);
        zunda::UIPanel* panel = list->PanelObject->GetComponent<zunda::UIPanel>();
        ASSERT_NE(panel, nullptr);
        EXPECT_NE(panel->get_clipping(), zunda::UIDrawCall::Clipping::None);
        // The w of the clip range is its height, which must equal the constant the content builder
        // uses.
        EXPECT_EQ(panel->get_clipRange().w, content::kGameListClipHeight);
        brask::Ref<KestoEngine::Transform> grid =
            brask::Ref<KestoEngine::Transform>(list->PanelObject->get_transform())->Find(Str("Grid"));
        ASSERT_NE(grid, nullptr);
        zunda::UIGrid* uiGrid = brask::Ref<KGameObject>(grid->get_gameObject())->GetComponent<zunda::UIGrid>();
        ASSERT_NE(uiGrid, nullptr);
        EXPECT_EQ(uiGrid->cellHeight, 100.0f);

        ASSERT_NE(list->DragPanel, nullptr) << "without it the slide-out never completes";
        EXPECT_EQ(NameOf(list->DragPanel.Get()), "Panel");
        // The recycling list must point at the very grid found under the panel, not merely at some
        // grid of that name.
        EXPECT_EQ(list->DragPanel->ParentGrid.Get(), grid.Get());

        ASSERT_NE(list->GameListInfoObject, nullptr);
        EXPECT_NE(list->GameListInfoObject->GetComponent<game::GameListInfo>(), nullptr);
        zunda::TweenPosition* tween = list->GameListInfoObject->GetComponent<zunda::TweenPosition>();
        ASSERT_NE(tween, nullptr);
        // The tween must end where the information panel was laid out. If the panel is moved in
        // the layout without its tween, the slide would finish somewhere else.
        EXPECT_EQ(tween->to,
                  brask::Ref<KestoEngine::Transform>(list->GameListInfoObject->get_transform())->get_localPosition());
    }
}

TEST_F(BuiltScenes, TheFriendLevelsScreenIsTheFriendPanelWithItsRowsGrid)
{
    // The manager is created before the level is loaded, so that the sub scene has a manager to be
    // found through afterwards.
    KGameObject* managerObject = KGameObject::New(Str("SubSceneManager"));
    brask::Ref<game::SubSceneManager> manager = managerObject->AddComponent<game::SubSceneManager>();
    LoadBuiltScene([](builders::FileBuild& build) { content::BuildSubSceneLevel(build, game::eSUBSCENE::FRIEND); },
                   "subscene-friend.level");
    brask::Ref<game::SubScene> loaded = manager->GetLoadedSubScene(game::eSUBSCENE::FRIEND);
    ASSERT_NE(loaded, nullptr);
    // This cast is unchecked and relies on the level's sub scene being a SubSceneCard. The
    // screen's type is then tested through the cast and the assertion that follow.
    auto* card = static_cast<game::SubSceneCard*>(loaded.Get());
    game::FriendListPanel* panel = brask::Cast<game::FriendListPanel>(card->Screen());
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(panel->m_Grid, nullptr);
    EXPECT_EQ(brask::Ref<KGameObject>(panel->m_Grid->get_gameObject())->get_name()->ToUTF8(), "Grid");
    ASSERT_NE(panel->m_FriendListItems, nullptr);
    EXPECT_EQ(panel->FriendCntPerPage(), 10);
    // The order matters: the unload is started, its asynchronous work is waited for, and only then
    // is the manager destroyed. Destroying it earlier could leave pending work without its
    // manager, and the last reset keeps the next test from finding this one.
    manager->UnloadSubScene(game::eSUBSCENE::FRIEND, true);
    GetPreloadManager().WaitForAllAsyncOperationsToComplete();
    KestoEngine::Object::DestroyImmediate(reinterpret_cast<KestoEngine::Object*>(managerObject));
    game::SubSceneManager::ResetForTests();
}
TEST_F(BuiltScenes, TheManagementLevelsSlotsAreAllListedAndEachNamesItsScreen)
{
    KGameObject* managerObject = KGameObject::New(Str("SubSceneManager"));
    brask::Ref<game::SubSceneManager> manager = managerObject->AddComponent<game::SubSceneManager>();
    LoadBuiltScene([](builders::FileBuild& build) { content::BuildSubSceneLevel(build, game::eSUBSCENE::MANAGEMENT); },
                   "subscene-management.level");
    brask::Ref<game::SubScene> loaded = manager->GetLoadedSubScene(game::eSUBSCENE::MANAGEMENT);
    ASSERT_NE(loaded, nullptr);
    auto* card = static_cast<game::SubSceneCard*>(loaded.Get());
    // Fetches the panel from the screen's object, and the later comparison proves that it is the
    // screen itself and not just a component beside it.
    brask::Ref<game::ManagementMain> management =
        brask::Ref<KGameObject>(card->Screen()->get_gameObject())->GetComponent<game::ManagementMain>();
    ASSERT_NE(management, nullptr);
    ASSERT_NE(management->m_ManagerSlots, nullptr) << "the slots' sliding frame";
    EXPECT_EQ(card->Screen(), static_cast<KestoEngine::ZedaDurerurod*>(management.Get())) << "the panel is the screen";
    using game::eChPosition;
    using game::eManagerType;
    // Expected slots by index: SP, TR and CT in turn, with MAIN before SUB in each. Index 3, for
    // example, is the SUB slot of TR.
    const struct
    {
        eChPosition pos;
        eManagerType type;
    } order[] = {{eChPosition::SP, eManagerType::MAIN}, {eChPosition::SP, eManagerType::SUB},
                 {eChPosition::TR, eManagerType::MAIN}, {eChPosition::TR, eManagerType::SUB},
                 {eChPosition::CT, eManagerType::MAIN}, {eChPosition::CT, eManagerType::SUB}};
    // The loop runs to kSlotCount while the table has six entries, so raising the constant calls
    // for more entries here.
    for (int i = 0; i < game::ManagementMain::kSlotCount; ++i)
    {
        SCOPED_TRACE(i);
        brask::Ref<game::ManagerSlotBehaviour> slot = management->SlotAt(i);
        ASSERT_NE(slot, nullptr);
        EXPECT_EQ(slot->m_Position, order[i].pos);
        EXPECT_EQ(slot->m_Type, order[i].type);
        // A slot passes its clicks to this parent, so one naming another object would look right
        // and still not reach the screen.
        EXPECT_EQ(slot->m_ParentBehaviour.Get(), static_cast<KestoEngine::ZedaDurerurod*>(management.Get()));
    }
    manager->UnloadSubScene(game::eSUBSCENE::MANAGEMENT, true);
    GetPreloadManager().WaitForAllAsyncOperationsToComplete();
    KestoEngine::Object::DestroyImmediate(reinterpret_cast<KestoEngine::Object*>(managerObject));
    game::SubSceneManager::ResetForTests();
}
} // namespace
