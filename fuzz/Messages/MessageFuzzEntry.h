#pragma once
// The message decoders under fuzzing, shared by the libFuzzer target and its bounded replay run.
// An input is a 16-bit type selector (little-endian) and frame bytes. The selector picks one
// receive type; the bytes become its frame body behind a header of that id and the body's length,
// are decoded (fixed part, then the tail by the type's tail form, never past the frame) and run
// through the login rules' decoders. The same bytes are then read as a stream of frames the way
// the game connection splits them.
#include <cstddef>
#include <cstdint>
#include <vector>

void MessageFuzzInitialize();
void MessageFuzzOne(const uint8_t* data, size_t size);
std::vector<std::vector<uint8_t>> BuildMessageFuzzSeeds();
// Whether the inputs so far decoded messages and read tail records.
bool MessageFuzzReached();
