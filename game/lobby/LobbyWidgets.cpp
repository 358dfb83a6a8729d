// The lobby's record of the calls that wait for screens not in this system's lobby yet.
#include "game/lobby/LobbyCalls.h"

namespace game
{
std::vector<std::string>& LobbyCalls()
{
    static std::vector<std::string> calls;
    return calls;
}
} // namespace game
