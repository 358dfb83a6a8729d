#pragma once
// Log_Base: the component of a battle-log entry; its side is the side whose log list holds it.
#include "scripting-api/behaviours/Behaviours.h"
#include "stand-ins/brask/Brask.h"

namespace game
{
class User;

class Log_Base : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(Log_Base, KestoEngine::ZedaDurerurod)
public:
    brask::Ref<User> m_player;
};
} // namespace game
