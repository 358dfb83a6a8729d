// The shell stand-in's side of the tests, kept apart from the engine's headers (the stand-in's
// root class shares the engine's global class name).
#include "stand-ins/uikit/Scenario.h"

#include <string>
#include <vector>

void ResetShellForTests()
{
    uikit::ResetShell();
}
std::vector<std::string> OpenedURLsForTests()
{
    return UIApplication::sharedApplication()->openedURLs();
}
