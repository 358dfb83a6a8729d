#pragma once
// The id map's removal count: it grows each time an object leaves the map (and when the map is
// made or dropped). While it stands still, every instance id found in the map earlier still names
// the object it named then, because an id never goes to another object without leaving the map
// first. Per-frame code that keeps object pointers beside their ids checks this one number instead
// of looking every id up again.
#include <cstdint>

uint32_t GetIDMapRemovalCount();
