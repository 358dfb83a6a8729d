#include "tools/screencheck/ScreenCheck.h"

namespace screencheck
{
// Until the rules over the drawn scene are written, no screen has a finding.
std::vector<Finding> CheckScreen(const std::string& screen)
{
    return {};
}
} // namespace screencheck
