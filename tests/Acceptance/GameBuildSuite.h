#pragma once
// The suites that run the game's start-up build in the player: one first-start content server
// (one pack) whose address the app's "UpdateURL" names, and the player launched once on it.
// Neutral header: neither the shell's nor the engine's headers.
#include <gtest/gtest.h>

#include "tests/Acceptance/PlayerHarness.h"
#include "tools/content/ContentBuilder.h"
#include "tools/servers/LoopbackContentServer.h"

class GameBuildSuite : public ::testing::Test
{
protected:
    // Starts the content server and launches the game's build on `device`.
    static void LaunchGameBuild(accept::DeviceOptions device = accept::DeviceOptions())
    {
        s_Content = new servers::LoopbackContentServer(0);
        s_Content->ServeTree(content::FirstStartTree(1));
        device.gameScenes = true;
        device.infoTexts.emplace_back("UpdateURL", s_Content->BaseUrl());
        s_Launched = s_Content->Listening() && accept::LaunchPlayer(device);
    }
    static void StopContentServer()
    {
        delete s_Content;
        s_Content = nullptr;
    }
    void SetUp() override { ASSERT_TRUE(s_Launched) << "the player did not start"; }

    static inline servers::LoopbackContentServer* s_Content = nullptr;
    static inline bool s_Launched = false;
};
