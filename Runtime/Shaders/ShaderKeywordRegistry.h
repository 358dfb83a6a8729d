#pragma once
// The keyword registry's restarts, for code that keeps a keyword it registered by name: an index
// taken under one registry is looked up again once the registry has been started again
// (keywords::Cleanup), since the same name may then get another index.
#include <cstdint> // uint64_t

namespace keywords
{
// How many times the registry has been freed; 0 for the first.
uint64_t RegistryGeneration();
} // namespace keywords
