#pragma once
// Standard Base64 (RFC 4648 alphabet, "=" padding, no line breaks).
#include <cstddef> // size_t
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

std::string Base64Encode(const uint8_t* data, size_t size);
// Strict decoding: the length is a multiple of 4, only the alphabet, padding only at the end (at
// most two), and the unused bits of the last group are zero. Returns false (and leaves `out`
// empty) for anything else.
bool Base64Decode(std::string_view text, std::vector<uint8_t>& out);
