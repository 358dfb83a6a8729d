#pragma once
// The two MurmurHash2 variants the engine hashes with (MurmurHash2 was published by Austin
// Appleby into the public domain).
#include <cstdint>

// 64-bit MurmurHash2 for 64-bit processors (MurmurHash64A).
uint64_t MurmurHash64A(const void* key, int length, uint64_t seed);
// The incremental 32-bit MurmurHash2A (length mixed in last, Merkle-Damgard style).
uint32_t MurmurHash2A(const void* key, int length, uint32_t seed);
