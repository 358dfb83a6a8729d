#pragma once

// Always true in the player: the world is playing from start-up to exit.
bool IsWorldPlaying();
