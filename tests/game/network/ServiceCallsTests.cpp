// What a reply asks of the tutorial and of the open PvP screen is carried out, not parked among
// the screen requests that no screen reads: the tutorial saves its step after a tutorial match,
// and the open PvP screen queues its league reward popup.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/core/SubScenes.h"
#include "game/core/TutorialService.h"
#include "game/network/NetworkManager.h"
#include "game/player/ReplyOutcomes.h"
#include "scripting-api/behaviours/Behaviours.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "tests/Support/LogCapture.h"
#include "tests/Support/ScreenCallTexts.h"
#include "tests/game/network/NetworkTestWorld.h"
#include "tests/scripting-api/gameobjects/ScriptApiTestSupport.h"

namespace
{
using game::NetworkManager;

// The tutorial as the connection reaches it: counts its step saves.
class SavingTutorial : public game::TutorialService
{
public:
    void ReqSendSaveStep() override { ++saves; }
    int saves = 0;
};

// The PvP screen's card: counts the league reward popups it is asked to queue.
class PvpCardProbe : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(PvpCardProbe, KestoEngine::ZedaDurerurod)
public:
    static inline int s_RewardPopups = 0;
    void SetShowLeagueRewardPopup() { ++s_RewardPopups; }
};
void PvpCardProbe::Register(brask::ClassBuilder<PvpCardProbe>& c)
{
    c.Name("", "PvpCardProbe").Method("SetShowLeagueRewardPopup", &PvpCardProbe::SetShowLeagueRewardPopup);
}

// The sub-scene manager with the PvP screen loaded (or none).
class LoadedScreens : public game::SubScenes
{
public:
    KestoEngine::ZedaDurerurod* GetLoadedSubScene(game::eSUBSCENE kind) override
    {
        return kind == game::eSUBSCENE::PVP ? pvp : nullptr;
    }
    void LoadSubScene(game::eSUBSCENE, KestoEngine::Transform*, std::function<void(KestoEngine::ZedaDurerurod*)>,
                      KestoEngine::GameObject*) override
    {
    }
    void UnloadSubScene(game::eSUBSCENE, bool) override {}
    bool get_IsLoadingSpinObjOn() override { return false; }
    KestoEngine::ZedaDurerurod* pvp = nullptr;
};

class ServiceCallsTest : public ScriptApiTest
{
protected:
    static void SetUpTestSuite()
    {
        ScriptApiTest::SetUpTestSuite();
        network_test::SetUpConnectionSuite();
    }
    void SetUp() override
    {
        ScriptApiTest::SetUp();
        quiet = std::make_unique<LogCapture>();
        network_test::ResetConnectionSingletons();
        NetworkManager::ResetForTests();
        LogCapture::Lines().clear();
        PvpCardProbe::s_RewardPopups = 0;
        game::TutorialService::Install(&tutorial);
        game::SubScenes::set_Instance(&screens);
    }
    void TearDown() override
    {
        game::SubScenes::set_Instance(nullptr);
        game::TutorialService::Uninstall(&tutorial);
        LogCapture::Lines().clear();
        network_test::ResetConnectionSingletons();
        NetworkManager::ResetForTests();
        quiet.reset();
        ScriptApiTest::TearDown();
    }
    std::unique_ptr<LogCapture> quiet;
    SavingTutorial tutorial;
    LoadedScreens screens;
};

TEST_F(ServiceCallsTest, TheTutorialSaveAndTheOpenPvpScreensRewardPopupAreCarriedOut)
{
    brask::Ref<KestoEngine::GameObject> pvpLevel = KestoEngine::GameObject::New(brask::String::New("PvpLevel"));
    auto* pvp =
        static_cast<PvpCardProbe*>(pvpLevel->AddComponent(KestoEngine::TypeOfClass(brask::ClassOf<PvpCardProbe>())));
    const struct
    {
        const char* call;
        bool pvpOpen;
        int saves, popups;
        std::vector<std::string> logged;
    } cases[] = {
        {"TutorialManager.SaveStep", false, 1, 0, {}},
        {"PVPScene.ShowLeagueRewardPopup", true, 0, 1, {}},
        // Closed meanwhile: the league manager keeps the reward for the screen's next opening.
        {"PVPScene.ShowLeagueRewardPopup", false, 0, 0, {"PVPScene.ShowLeagueRewardPopup"}},
    };
    NetworkManager* manager = NetworkManager::get_Instance();
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.call) + (c.pvpOpen ? " (the PvP screen open)" : ""));
        tutorial.saves = 0;
        PvpCardProbe::s_RewardPopups = 0;
        LogCapture::Lines().clear();
        screens.pvp = c.pvpOpen ? pvp : nullptr;
        game::ReplyOutcomes out;
        out.screenCalls.push_back(screencalls::CallOf(c.call));
        manager->CarryOut(out);
        EXPECT_EQ(tutorial.saves, c.saves);
        EXPECT_EQ(PvpCardProbe::s_RewardPopups, c.popups);
        EXPECT_EQ(screencalls::UntakenCalls(), c.logged);
    }
    KestoEngine::Object::DestroyImmediate(reinterpret_cast<KestoEngine::Object*>(pvpLevel.Get()), false);
}
} // namespace
