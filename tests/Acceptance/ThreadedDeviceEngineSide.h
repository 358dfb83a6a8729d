#pragma once
// The engine side of the threaded-device frame acceptance: one scene in the running player made of
// toolkit widgets of an atlas, a label, a mesh lit by a directional light and a camera rendering
// into a texture. Neutral header: neither the shell's nor the engine's headers.
#include <string>

namespace threadedaccept
{
// Builds the scene; false, with the reason in `error`, when a part could not be made.
bool BuildFixture(std::string& error);
// Puts the scene where it stands in frame `frame`: the lit mesh turns and the render-texture
// camera's background changes colour, so every frame differs from the one before it.
void MoveFixture(int frame);
} // namespace threadedaccept
