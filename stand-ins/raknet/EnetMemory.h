#pragma once
// ENet's memory for the transport: blocks up to 4 KiB come from free lists by power-of-two size
// class and go back to them, so a steady stream of messages allocates nothing once the lists hold
// what one pass needs; larger blocks go to the heap. Shared by every peer and thread (one lock).
namespace RakNet
{
// Initialises ENet with the pooled memory; once per process.
void InitializeEnetWithPooledMemory();
} // namespace RakNet
