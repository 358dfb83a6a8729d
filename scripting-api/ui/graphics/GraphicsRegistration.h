#pragma once
// Start-up registration of the UI package's rebuild loop and graphics.
namespace KestoEngine::UI
{
// Names every class of the rebuild loop and the graphics, so the player's start-up makes them
// known to the runtime (and the linker keeps their registrations).
void RegisterUIGraphicsScriptingClasses();
} // namespace KestoEngine::UI
