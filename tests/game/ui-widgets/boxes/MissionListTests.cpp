// The mission list base over a recycling scroll list: a sponsor mission is valid only with both its
// table row and the player's mission, the base's building clears the list and gives 0, and the
// view goes back to its start one frame after the refresh starts, with no momentum left.
#include <gtest/gtest.h>

#include "Runtime/GameCode/CloneObjectBindings.h"
#include "game/shop/MissionItemList.h"
#include "game/shop/ShopState.h"
#include "game/tables/TableHolders.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "tests/Support/TestScrollList.h"
#include "tests/zunda/ZundaWorld.h"

namespace
{
using KestoEngine::Vector3;

class MissionList : public zundatest::ZundaWorld
{
protected:
    void SetUp() override
    {
        ZundaWorld::SetUp();
        // The scroll list copies its item template.
        InstallCloningIntoBindings();
        game::ShopState::ResetForTests();
        made = testscrolllist::MakeScrollList({});
        made.list->Start();
        made.list->Init(nullptr, nullptr);
        missions = NewObject("Missions")->AddComponent<game::MissionItemList>();
        missions->ItemListPanel = made.list;
    }
    void TearDown() override
    {
        game::ShopState::ResetForTests();
        game::TableHolders::Reset();
        ZundaWorld::TearDown();
    }
    static void SetTableRows(std::initializer_list<int32_t> ids)
    {
        auto* rows = game::KeyedRows<game::SMission>::New();
        for (int32_t id : ids)
        {
            game::SMission* row = game::SMission::New();
            rows->Add(id, row);
        }
        game::TableHolders::SetSMissions(rows);
    }
    static void Hold(std::initializer_list<int32_t> ids)
    {
        for (int32_t id : ids)
        {
            game::BasicSponsorMission mission{};
            mission.sponsor_id = id;
            game::ShopState::Instance().missions.sponsors.push_back(mission);
        }
    }
    testscrolllist::ScrollList made;
    game::MissionItemList* missions = nullptr;
};

TEST_F(MissionList, ASponsorMissionIsValidOnlyWithItsTableRowAndThePlayersMission)
{
    SetTableRows({1, 2});
    Hold({2, 3});
    struct Case
    {
        int32_t id;
        bool valid;
    };
    const Case cases[] = {{1, false}, {2, true}, {3, false}, {4, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(missions->IsValidMission(c.id), c.valid);
    }
}

TEST_F(MissionList, TheBaseBuildingEmptiesTheListAndGivesZero)
{
    ASSERT_GT(made.list->mList->get_Count(), 0);
    EXPECT_EQ(missions->CreateMissionList(7), 0);
    EXPECT_EQ(made.list->mList->get_Count(), 0);
    EXPECT_EQ(made.list->DataObjectList->get_Count(), 0);
    // Built on an empty list: still empty, and the list object stays to be filled again.
    EXPECT_EQ(missions->CreateMissionList(7), 0);
    EXPECT_EQ(made.list->mList->get_Count(), 0);
    EXPECT_TRUE(brask::IsAlive(made.list));
}

TEST_F(MissionList, TheRefreshPutsTheViewBackToItsStartOneFrameLater)
{
    const Vector3 origin = made.list->get_transform()->get_localPosition();
    made.list->MoveRelative(Vector3(0, 300, 0));
    made.list->set_currentMomentum(Vector3(0, 40, 0));
    brask::Enumerator refresh = missions->RefreshPanelPosition();
    ASSERT_TRUE(refresh.Get()->MoveNext());
    EXPECT_FALSE(made.list->get_transform()->get_localPosition().Equals(origin));
    EXPECT_FALSE(refresh.Get()->MoveNext());
    EXPECT_TRUE(made.list->get_transform()->get_localPosition().Equals(origin));
    EXPECT_TRUE(made.list->get_currentMomentum().Equals(Vector3(0, 0, 0)));
}
} // namespace
