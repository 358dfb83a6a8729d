// The friend grid's sliding panel: it waits off screen, opens from a clean state each time (its
// list back at its place and hidden until the slide ends), then shows the list with its clip and
// lets the rows enter one after another; closing during the opening leaves the list hidden.
#include <gtest/gtest.h>

#include "game/lobby/MenuFriendList.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "tests/game/ui-widgets/GridsWorld.h"
#include "zunda/TweenPosition.h"
#include "zunda/UIDragPanelContents.h"
#include "zunda/UIDraggablePanel.h"
#include "zunda/UIGrid.h"
#include "zunda/UIPanel.h"

namespace
{
namespace K = KestoEngine;

class FriendListMotion : public gridstest::GridsWorld
{
protected:
    void SetUp() override
    {
        GridsWorld::SetUp();
        K::GameObject* go = NewObject("FriendList");
        go->SetActive(false);
        go->get_transform()->set_localPosition(K::Vector3(10, 50, 3));
        zunda::TweenPosition* slide = go->AddComponent<zunda::TweenPosition>();
        slide->from = K::Vector3(-965, 0, 3);
        slide->to = K::Vector3(0, 0, 3);
        slide->duration = 0.3f;
        slide->set_enabled(false);
        list = go->AddComponent<game::MenuFriendList>();
        list->listPanel = NewObject("ListPanel", go);
        list->listPanel->get_transform()->set_localPosition(K::Vector3(0, -20, 0));
        list->listPanel->AddComponent<zunda::UIPanel>();
        list->listPanel->AddComponent<zunda::UIDraggablePanel>();
        list->grid = NewObject("Grid", list->listPanel.Get());
        list->grid->AddComponent<zunda::UIGrid>();
        for (int i = 0; i < 5; ++i)
        {
            K::GameObject* row = NewObject(("row" + std::to_string(i)).c_str(), list->grid.Get());
            row->AddComponent<zunda::UIDragPanelContents>();
            zunda::TweenPosition* enter = row->AddComponent<zunda::TweenPosition>();
            enter->from = K::Vector3(700, 0, 0);
            enter->set_enabled(false);
        }
        go->SetActive(true);
        GameFrame();
    }
    bool ListShown() { return list->listPanel->get_activeSelf(); }
    game::MenuFriendList* list = nullptr;
};

TEST_F(FriendListMotion, ItWaitsOffScreenAndOpensToItsListWithTheRowsEnteringInTurn)
{
    EXPECT_EQ(list->get_transform()->get_localPosition(), K::Vector3(-965, 0, 3));
    EXPECT_EQ(list->listPanelPosition, K::Vector3(0, -20, 0));

    // Moved away before the opening: the opening puts the list back and hides it until the slide ends.
    list->listPanel->get_transform()->set_localPosition(K::Vector3(0, 300, 0));
    list->setOpen();
    EXPECT_FALSE(ListShown());
    EXPECT_EQ(list->listPanel->get_transform()->get_localPosition(), K::Vector3(0, -20, 0));
    RunFor(1.0);
    ASSERT_TRUE(ListShown());
    EXPECT_EQ(list->listPanel->GetComponent<zunda::UIPanel>()->get_clipRange(), KestoEngine::Vector4(0, 0, 700, 410));
    for (int i = 0; i < 5; ++i)
    {
        SCOPED_TRACE(i);
        zunda::TweenPosition* enter =
            list->grid->get_transform()->GetChild(i)->get_gameObject()->GetComponent<zunda::TweenPosition>();
        EXPECT_NEAR(enter->delay, 0.03f * i, 1e-6f);
        EXPECT_FLOAT_EQ(enter->from.x, 700) << "x keeps the row's own offset";
    }

    // A second opening starts from the same clean state.
    list->setOpen();
    EXPECT_FALSE(ListShown());
    RunFor(1.0);
    EXPECT_TRUE(ListShown());
}

TEST_F(FriendListMotion, ClosingDuringTheOpeningKeepsTheListHidden)
{
    list->setOpen();
    RunFor(0.1);
    list->setClose();
    RunFor(1.0);
    EXPECT_FALSE(ListShown());
}
} // namespace
