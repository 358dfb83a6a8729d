#pragma once
// The record of the cut-in effects' least forms (duel, great overlay, goal, kick-off, long
// pass): each call as one line, in call order, until the effects themselves are built. The end
// actions they are given are kept so a test can finish an effect.
#include <string>
#include <vector>

#include "stand-ins/brask/ClassLibrary.h"

namespace game::cutin
{
std::vector<std::string>& Calls();
// The last end action an effect was given (null when none).
System::Action* LastEndAction();
void KeepEndAction(System::Action* action);
void ResetForTests();
} // namespace game::cutin
