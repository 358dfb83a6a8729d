#pragma once
// ENet's memory for the transport: blocks up to 4 KiB come from free lists by power-of-two size
// class and go back to them, so a steady stream of messages allocates nothing once the lists hold
// what one pass needs; larger blocks go to the heap. Shared by every peer and thread (one lock).
// Sanitizer builds keep no block: each allocation is its own heap block of the size asked for, so
// a block ENet uses after freeing it, or past its end, is caught instead of hidden by the reuse.
namespace RakNet
{
// Whether a freed block serves the next allocation of its size class (not in sanitizer builds).
#if KESTO_SANITIZE
inline constexpr bool kEnetMemoryReusesBlocks = false;
#else
inline constexpr bool kEnetMemoryReusesBlocks = true;
#endif

// Initialises ENet with the pooled memory; once per process.
void InitializeEnetWithPooledMemory();
} // namespace RakNet
