#include "game/battle-ui/Log_Base.h"

namespace game
{
void Log_Base::Register(brask::ClassBuilder<Log_Base>& c)
{
    c.Name("", "Log_Base");
}
} // namespace game
