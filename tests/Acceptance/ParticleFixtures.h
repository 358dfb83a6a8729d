#pragma once
// The files make-particle-fixtures writes for the particle acceptance.
namespace accept
{
// One game object "Sparks" at (0, 1, 0) with a looping, play-on-awake particle system of seed
// kSparksSeed: 20 particles a second, with a start lifetime of 0.3 to 1.2 s, speed of 1.25 to 5
// and size of 0.25 to 1 drawn per particle, and a burst of 5 at loop time 0.
constexpr const char* kSparksScene = "sparks.kesto";
constexpr unsigned kSparksSeed = 4711;
} // namespace accept
