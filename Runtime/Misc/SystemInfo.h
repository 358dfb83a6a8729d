#pragma once
// The platform layer's answers about the device. The processor count (and its test override)
// lives with the thread layer, which sizes the job scheduler from it.
#include "Runtime/Threads/ProcessorCount.h"
