#pragma once
// A run with a fixed random stream (the player's --seed): from the call on, the script random
// stream is seeded with `seed`, and each later reseed of it (the match's, the sound manager's, the
// loading screen's: seeds taken from a clock) takes the fixed seed plus the number of reseeds
// before it instead of the value asked for. The same events then draw the same numbers in every
// run, whatever the clocks read, and the draws after different reseeds still differ.
#include <cstdint>

namespace KestoEngine
{
void FixScriptRandomSeed(uint32_t seed);
} // namespace KestoEngine
