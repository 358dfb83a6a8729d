// The all-star level as the content builder writes it, read back as a level load does: its screen
// is the room panel, hidden until opened, whose formation holds the ten line-up slots by position
// and index, the partner slot, the countdown, the card list and the card popup.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/cards/CardListUI.h"
#include "game/cards/CardManagePopupUI.h"
#include "game/cards/FormationUIContent.h"
#include "game/modes/AllStarRoomPanel.h"
#include "game/subscenes/SubSceneCards.h"
#include "game/subscenes/SubSceneManager.h"
#include "game/ui-widgets/card-views/FormationFriendUIContent.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "tests/game/patch/BuiltScenes.h"
#include "tools/content/SubSceneLevels.h"

namespace
{
using KGameObject = KestoEngine::GameObject;

TEST_F(BuiltScenes, TheAllStarLevelsScreenIsTheRoomPanelWithItsLineUp)
{
    // The manager is created before the level loads, because the loaded sub-scene is fetched back
    // through it below.
    KGameObject* managerObject = KGameObject::New(Str("SubSceneManager"));
    brask::Ref<game::SubSceneManager> manager = managerObject->AddComponent<game::SubSceneManager>();
    LoadBuiltScene([](builders::FileBuild& build) { content::BuildSubSceneLevel(build, game::eSUBSCENE::ALLSTAR); },
                   "subscene-allstar.level");
    brask::Ref<game::SubScene> loaded = manager->GetLoadedSubScene(game::eSUBSCENE::ALLSTAR);
    ASSERT_NE(loaded, nullptr);
    // This cast is unchecked and takes the all-star sub-scene to be a card sub-scene. The cast of
    // its screen on the next line is the tested one: any other screen type ends the test at the
    // assertion.
    auto* card = static_cast<game::SubSceneCard*>(loaded.Get());
    auto* panel = brask::Cast<game::AllStarRoomPanel>(card->Screen());
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(brask::Ref<KGameObject>(panel->get_gameObject())->get_activeSelf()) << "hidden until opened";
    ASSERT_NE(panel->m_ComeOutObjList, nullptr);
    EXPECT_EQ(panel->m_ComeOutObjList->get_Count(), 1);
    game::AllStarFormation* formation = panel->m_Formation.Get();
    ASSERT_NE(formation, nullptr);
    ASSERT_NE(formation->m_FormationParentObj, nullptr);
    std::vector<std::string> slots;
    brask::Ref<KestoEngine::Transform> parent = formation->m_FormationParentObj->get_transform();
    for (int32_t i = 0; i < parent->get_childCount(); ++i)
    {
        brask::Ref<KGameObject> child = brask::Ref<KestoEngine::Transform>(parent->GetChild(i))->get_gameObject();
        game::FormationUIContent* slot = child->GetComponent<game::FormationUIContent>();
        ASSERT_NE(slot, nullptr);
        // A slot becomes "name position index", so the second defender reads "DF1 3 1". Comparing
        // the whole list afterwards checks names, positions, indices, count and child order at
        // once.
        slots.push_back(child->get_name()->ToUTF8() + " " + std::to_string(static_cast<int>(slot->m_Position)) + " " +
                        std::to_string(slot->m_Index));
        EXPECT_NE(slot->m_LockIcon, nullptr) << "a locked slot shows its lock";
    }
    // Positions run from 1 for the forwards to 4 for the keeper, and the index restarts at 0 in
    // each line: three lines of three and one keeper make the ten slots.
    EXPECT_EQ(slots, (std::vector<std::string>{"FW0 1 0", "FW1 1 1", "FW2 1 2", "MF0 2 0", "MF1 2 1", "MF2 2 2",
                                               "DF0 3 0", "DF1 3 1", "DF2 3 2", "GK0 4 0"}));
    EXPECT_NE(formation->m_FriendContent, nullptr);
    EXPECT_NE(formation->m_RemainTimeObj, nullptr);
    EXPECT_NE(formation->m_RemainTimeLabel, nullptr);
    EXPECT_NE(formation->m_PrevSceneBtn, nullptr);
    ASSERT_NE(formation->m_CardListUI, nullptr);
    ASSERT_NE(formation->m_CardManagePopupUI, nullptr);
    // The popup must point at the very list the formation uses, so the two pointers are compared,
    // not merely tested for null.
    EXPECT_EQ(formation->m_CardManagePopupUI->m_CardListUI.Get(), formation->m_CardListUI.Get());
    // The unload goes through the manager, so the manager object is destroyed only after the
    // pending asynchronous operations have finished, and the class's own state is reset last.
    manager->UnloadSubScene(game::eSUBSCENE::ALLSTAR, true);
    GetPreloadManager().WaitForAllAsyncOperationsToComplete();
    KestoEngine::Object::DestroyImmediate(reinterpret_cast<KestoEngine::Object*>(managerObject));
    game::SubSceneManager::ResetForTests();
}
} // namespace
