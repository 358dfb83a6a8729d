// The sponsor screen on the sponsor level as tools/content builds it, read back as a level load
// does: showing it selects the chain sponsor and lists the chain records in the screen's order; the
// logos take the held sponsors (a sponsor without its table row keeps a negative id and lists
// nothing); touching the selected logo again changes nothing; the season bar; claim-all and the
// free-crystal button's text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/core/OptionManager.h"
#include "game/shop/ShopState.h"
#include "game/shop/SponsorManager.h"
#include "game/shop/SponsorMissionLists.h"
#include "game/shop/SponsorMissionPopup.h"
#include "game/ui-widgets/controls/UIDraggablePanel2.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "tests/game/patch/BuiltScenes.h"
#include "tools/content/SceneObjects.h"
#include "tools/content/SponsorScreenTree.h"
#include "zunda/UISlider.h"

namespace
{
using game::SponsorManager;

game::BasicChainMission Chain(int32_t id, uint8_t status)
{
    game::BasicChainMission m{};
    m.mission_id = id;
    m.status = status;
    return m;
}

game::BasicSponsorMission Sponsor(int32_t id, uint8_t status0)
{
    game::BasicSponsorMission m{};
    m.sponsor_id = id;
    m.status[0] = status0;
    return m;
}

std::vector<int32_t> ChainIds(game::SponsorMissionPopup* popup)
{
    std::vector<int32_t> ids;
    auto* data = popup->m_ScrollParent->GetComponent<game::UIDraggablePanel2>()->DataObjectList.Get();
    for (int32_t i = 0; data != nullptr && i < data->get_Count(); ++i)
        if (auto* chain = brask::Cast<game::CMissionItemListData>(data->get_Item(i).Get()))
            ids.push_back(chain->mission_id);
    return ids;
}

int32_t Listed(game::SponsorMissionPopup* popup)
{
    auto* data = popup->m_ScrollParent->GetComponent<game::UIDraggablePanel2>()->DataObjectList.Get();
    return data != nullptr ? data->get_Count() : 0;
}

class SponsorScreen : public BuiltScenes
{
protected:
    void SetUp() override
    {
        BuiltScenes::SetUp();
        game::ShopState::Instance().missions = game::MissionState{};
    }
    void TearDown() override
    {
        game::ShopState::Instance().missions = game::MissionState{};
        BuiltScenes::TearDown();
    }
    game::SponsorMissionPopup* Show()
    {
        LoadBuiltScene(
            [](builders::FileBuild& build) {
                content::SceneObjects scene(build);
                content::BuildSponsorCard(scene, scene.Object("SponsorLevel", true));
            },
            "sponsor.level");
        Frame();
        // The screen waits switched off under the level's root until it is shown.
        KestoEngine::GameObject* level = KestoEngine::GameObject::Find(brask::String::New("SponsorLevel"));
        KestoEngine::Transform* at =
            level != nullptr ? level->get_transform()->Find(brask::String::New("SponsorMissionUI")) : nullptr;
        game::SponsorMissionUI* screen = at != nullptr ? at->GetComponent<game::SponsorMissionUI>() : nullptr;
        if (screen == nullptr)
            return nullptr;
        EXPECT_FALSE(brask::Ref<KestoEngine::GameObject>(screen->get_gameObject())->get_activeSelf());
        screen->Show(true);
        Frame();
        Frame();
        return screen->Popup();
    }
};

TEST_F(SponsorScreen, ShowingItSelectsTheChainSponsorAndListsTheChainRecordsInOrder)
{
    SponsorManager::CMissionList() = {Chain(5, 2), Chain(3, 0), Chain(9, 1), Chain(4, 1)};
    SponsorManager::SMissionList() = {Sponsor(21, 1), Sponsor(22, 0)};
    game::MissionState& state = game::ShopState::Instance().missions;
    // 3.5 of 14 days left.
    const double now = static_cast<double>(System::DateTime::get_Now().get_Ticks()) / 1e7;
    state.seasonLength = 14 * 86400;
    state.seasonEnd = now + 3.5 * 86400;
    game::SponsorMissionPopup* popup = Show();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->IsShow);
    EXPECT_EQ(popup->SelectSponsorId, SponsorManager::c_nChainSponsorId);
    EXPECT_EQ(ChainIds(popup), (std::vector<int32_t>{4, 9, 3, 5}));
    EXPECT_NEAR(popup->m_SliderTime->get_sliderValue(), 0.75f, 0.01f);

    // The logos: the chain sponsor, then the two held sponsors, which have no rows here.
    ASSERT_EQ(popup->m_LogoList->get_Count(), 3);
    const int32_t ids[] = {SponsorManager::c_nChainSponsorId, -1, -2};
    for (int32_t i = 0; i < 3; ++i)
        EXPECT_EQ(popup->m_LogoList->get_Item(i)->GetSponsorId(), ids[i]) << i;
    KestoEngine::Transform* mark =
        popup->m_LogoList->get_Item(0)->get_transform()->Find(brask::String::New("Button/sel"));
    ASSERT_NE(mark, nullptr);
    EXPECT_TRUE(brask::Ref<KestoEngine::GameObject>(mark->get_gameObject())->get_activeSelf());

    // The selected logo again: nothing changes; a logo without its row lists nothing.
    popup->m_LogoList->get_Item(0)->SponsorLogoBtnClick();
    EXPECT_EQ(Listed(popup), 4);
    popup->m_LogoList->get_Item(1)->SponsorLogoBtnClick();
    EXPECT_EQ(popup->SelectSponsorId, -1);
    EXPECT_EQ(Listed(popup), 0);
}

TEST(SponsorFreeCrystal, TheOfferwallIsToldTheServerKind)
{
    const struct
    {
        game::eServer server;
        const char* info;
    } cases[] = {{game::eServer::live_global, "{\"server\":2}"},
                 {game::eServer::dev_global, "{\"server\":2}"},
                 {game::eServer::live_ko, "{\"server\":1}"},
                 {game::eServer::review, "{\"server\":1}"}};
    for (const auto& c : cases)
    {
        game::OptionManager::get_Instance()->Server = c.server;
        EXPECT_EQ(game::SponsorMissionPopup::FreeCrystalInfo(), c.info) << static_cast<int>(c.server);
    }
}
} // namespace
