#include "game/core/SubScenes.h"

namespace game
{
namespace
{
SubScenes* s_SubScenes = nullptr;
} // namespace

SubScenes* SubScenes::get_Instance()
{
    return s_SubScenes;
}

void SubScenes::set_Instance(SubScenes* subScenes)
{
    s_SubScenes = subScenes;
}
} // namespace game
