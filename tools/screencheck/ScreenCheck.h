#pragma once
// The legibility check of a screen as it is drawn: the findings of every active scene's visible UI
// in the frame just drawn, each naming the screen, the object's path and the rule it breaks.
#include <string>
#include <vector>

namespace screencheck
{
struct Finding
{
    std::string screen;
    std::string path;
    std::string rule;
    std::string detail;
};
// Checks every active scene's visible UI as drawn this frame; `screen` names the screen for the findings.
std::vector<Finding> CheckScreen(const std::string& screen);
} // namespace screencheck
