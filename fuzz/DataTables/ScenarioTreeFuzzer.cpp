// Fuzz target: the story-scenario tree handler over any text. A document builds its tree or ends
// with an error naming the file and line; nothing else may happen to the process.
#include <cstdio>
#include <string>
#include <string_view>

#include "fuzz/Common/FuzzTarget.h"
#include "game/dbmanager/ExtXmlDBHandler.h"
#include "game/dbmanager/GameDbmanagerClasses.h"
#include "game/tables/GameTablesClasses.h"
#include "game/tables/ScenarioTables.h"
#include "tests/game/core/GameCoreTestSupport.h"

namespace
{
size_t g_Trees = 0;
size_t g_Errors = 0;

std::vector<uint8_t> Bytes(const std::string& text)
{
    return std::vector<uint8_t>(text.begin(), text.end());
}
} // namespace

void KestoFuzzInitialize()
{
    StartGameCoreScripting();
    // The tree's node classes are found by name, registered by their libraries' lists as the
    // player's start-up registers them.
    game::RegisterGameTablesClasses();
    game::RegisterGameDbmanagerClasses();
    SilenceFuzzConsole();
}

void KestoFuzzOne(const uint8_t* data, size_t size)
{
    try
    {
        if (game::ParseTreeXml(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz") != nullptr)
            ++g_Trees;
    }
    catch (const brask::ScriptException&)
    {
        ++g_Errors;
    }
}

std::vector<std::vector<uint8_t>> KestoFuzzSeeds()
{
    return {
        Bytes(R"(<Scenario ID="S" Type="1">
  <ScenarioMatch ID="1101" EventTime="2">
    <Scene Order="1" EffScreen="4">
      <Title ID1="a" ID2="b"/><Background TextureName="bg" Type="2"/>
      <SceneCard ID="10101" Reverse="1" Show="1" Position="2" EffColor="3" Fx="4" Shake="5" Effect="6"/>
      <Addition TextureName="ball" Position="3" Fx="1"/><Caption TextID="c" CardID="10101"/><BGM File="m" Fx="1"/>
    </Scene>
  </ScenarioMatch>
</Scenario>)"),
        Bytes(R"(<ScenarioMatch ID="5"><Scene><Title ID1="x"><SceneCard ID="7"/></Title></Scene></ScenarioMatch>)"),
        Bytes(R"(<Scenario><ScenarioMatch ID="1.5"/><Sceen/><TagHeadList/></Scenario>)"),
        Bytes(R"(<Title ID1="leaf"/>)"),
    };
}

bool KestoFuzzReplayReached()
{
    if (g_Trees > 0 && g_Errors > 0)
        return true;
    std::printf("scenario fuzzing built %zu trees and met %zu errors\n", g_Trees, g_Errors);
    return false;
}
