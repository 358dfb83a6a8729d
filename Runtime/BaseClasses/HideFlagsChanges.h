#pragma once
// The count of hide-flag changes: it grows each time Object::SetHideFlags gives an object other
// flags than it had (a game object's change reaches its components, each counted). While it
// stands still, every object's hide flags are those they were when it was last read, so a reader
// that keeps what it found from many objects' flags (which of them a scene search finds) checks
// this one number instead of reading every object's flags again.
#include <cstdint>

uint32_t GetHideFlagsChangeCount();
