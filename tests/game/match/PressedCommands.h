#pragma once
// The commands a card view was pressed with, read back from what the handlers leave: each
// handler's name in the debug log ("AttackBtnClick" .. "WaitBtnClick") and, for the active skill,
// its confirmation's ("ActiveSkillOkBtnClick", read as "Skill").
#include <string>
#include <vector>

#include "game/match/BattleCard.h"

namespace matchscene_test
{
inline std::vector<std::string> PressedCommands(const std::vector<std::string>& logLines)
{
    static const char* const kCommands[] = {"AttackBtnClick", "PassBtnClick",  "ShootBtnClick",
                                            "StealBtnClick",  "BlockBtnClick", "WaitBtnClick"};
    std::vector<std::string> pressed;
    for (const std::string& line : logLines)
        for (const char* command : kCommands)
            // The skill's own attack and the kick-off pass write longer names of their own.
            if (line.find(command) != std::string::npos && line.find("AutoPlay") == std::string::npos &&
                line.find("KickOff") == std::string::npos)
                pressed.emplace_back(command);
    // Its own line, not the stack trace of a line written inside it.
    for (const std::string& line : logLines)
        if (line.rfind("ActiveSkillOkBtnClick", 0) == 0)
            pressed.emplace_back("Skill");
    return pressed;
}
} // namespace matchscene_test
