/*
 * Holds the process-wide manager pointer, null at first; setting it neither takes ownership nor
 * deletes the old one.
 */
#include "game/core/SubSceneManager.h"

namespace game
{
namespace
{
SubSceneManager* s_SubSceneManager = nullptr;
} // namespace

SubSceneManager* SubSceneManager::get_Instance()
{
    return s_SubSceneManager;
}

void SubSceneManager::set_Instance(SubSceneManager* manager)
{
    s_SubSceneManager = manager;
}
} // namespace game
