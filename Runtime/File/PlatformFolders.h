#pragma once
// The folders the player shell supplies to the engine. On this platform they are configured at
// start-up (by the shell, tools or tests) instead of being asked of the operating system.
#include <string>

// The application bundle's folder; the folder of the running executable unless configured.
std::string GetApplicationFolder();
void SetApplicationFolder(const std::string& path);

namespace systeminfo
{
// The per-user writable documents folder; empty unless configured.
std::string GetPersistentDataPath();
void SetPersistentDataPath(const std::string& path);
// The caches folder; empty unless configured.
std::string GetTemporaryCachePath();
void SetTemporaryCachePath(const std::string& path);
} // namespace systeminfo
