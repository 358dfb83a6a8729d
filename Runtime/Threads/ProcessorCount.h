#pragma once
// The device's processor count, as the platform layer reports it. Tests replace the answer to
// exercise the scheduler on one processor or on very many.
namespace systeminfo
{
// The number of processors of the device (at least 1).
int GetProcessorCount();
// Replaces the answer of GetProcessorCount; 0 or less restores the device's own count.
void SetProcessorCountOverride(int count);
} // namespace systeminfo
