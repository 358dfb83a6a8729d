#include "Runtime/Misc/SystemInfo.h"

// systeminfo::GetProcessorCount and SetProcessorCountOverride are defined in
// Runtime/Threads/ProcessorCount.cpp.
