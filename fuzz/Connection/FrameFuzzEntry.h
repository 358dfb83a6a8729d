#pragma once
// The game connection's receive path under fuzzing, shared by the libFuzzer target and its bounded
// replay run. An input is a 2-byte split seed, then the bytes the server sends. The server side
// enciphers each read just before it is delivered; the client reads it into the frame splitter,
// which deciphers in place and splits. An SC_ENCRYPTION frame with a usable key re-keys both sides
// right behind itself, as on the real connection (also inside one read), so streams are read
// before and after a re-key. A
// malformed frame ends the pass; both sides then start over on the default keys, as a reconnect.
#include <cstddef>
#include <cstdint>
#include <vector>

void FrameFuzzInitialize();
void FrameFuzzOne(const uint8_t* data, size_t size);
std::vector<std::vector<uint8_t>> BuildFrameFuzzSeeds();
// Whether the inputs so far were split into frames, re-keyed, and split again after a re-key.
bool FrameFuzzReached();
