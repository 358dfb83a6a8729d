// The player's road from the lobby to a match's information panel, shared by the acceptance
// tests that start from that panel: taps as a finger does, the passes until a condition holds,
// and the walk over the battle page's normal tile, the first chapter and the match's row.
#pragma once

#include <functional>
#include <string>

namespace KestoEngine
{
class Transform;
}
namespace game
{
class MainMatchInfo;
}

namespace matchinforoad
{
// The engine's passes until `done` holds; false when `seconds` of game time passed first.
bool PassUntil(const std::function<bool()>& done, double seconds);

// The child of `parent` at `path`, or null.
KestoEngine::Transform* Child(KestoEngine::Transform* parent, const char* path);

// The name of `t`'s object, "-" without one.
std::string Name(KestoEngine::Transform* t);

// Taps `at` through its camera, as a finger does; what was tapped goes to the "taps" lines in
// `out`, for a failure's message. False without the object or its camera.
bool Tap(const std::string& out, KestoEngine::Transform* at);

// From the lobby: the battle page's normal tile, the first chapter and the row of match
// `matchId`, until its information panel is filled. `info` stays null when the road broke (the
// failure is asserted).
void WalkToTheMatchInfo(const std::string& out, int32_t matchId, game::MainMatchInfo*& info);
} // namespace matchinforoad
