#pragma once
// Registers the play data's probe script class with the script runtime (call after the runtime
// starts). Kept apart from PlayProbe.h so that the shell's sources need no engine headers.
namespace game
{
void RegisterPlayProbe();
}
