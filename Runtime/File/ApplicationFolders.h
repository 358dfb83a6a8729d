#pragma once
// The application's data, persistent-data and temporary-cache folders.
#include <string>

// The "Data" folder inside the application folder.
std::string GetAppDataPath();
// The platform's persistent-data folder, created when missing; empty when there is none or it
// cannot be created.
std::string GetPersistentDataPathApplicationSpecific();
// The same for the platform's temporary-cache folder.
std::string GetTemporaryCachePathApplicationSpecific();
