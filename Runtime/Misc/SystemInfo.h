#pragma once

namespace systeminfo
{
// The number of processors of the device (at least 1).
int GetProcessorCount();
// Makes GetProcessorCount answer the given count (tests, tools); 0 or less restores the device's.
void SetProcessorCountOverride(int count);
} // namespace systeminfo
