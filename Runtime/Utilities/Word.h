#pragma once
// Small text helpers shared across the engine: comparison, number parsing and printing,
// printf-style formatting, hex conversion, lower-casing and packed engine version numbers.
#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <string>

// True when the first strlen(prefix) characters of s equal prefix (always for an empty prefix).
bool BeginsWith(const char* s, const char* prefix);

// Case-insensitive comparison folding only 'A'-'Z'; the difference of the first differing
// (folded) characters taken as signed 8-bit values, 0 when equal.
int StrICmp(const char* a, const char* b);
int StrCmp(const char* a, const char* b);

int StringToInt(const char* s);
std::string IntToString(int value);

// Optional sign, decimal digits, optionally '.' and fraction digits; no exponent. consumed (may
// be null) receives the number of characters used.
float SimpleStringToFloat(const char* s, int* consumed = nullptr);

// printf-style formatting into buffer (at most size bytes, always terminated when size > 0).
void VFormatBuffer(char* buffer, int size, const char* format, va_list args);
// printf-style formatting; the text is cut to 10,239 characters.
std::string VFormat(const char* format, va_list args);
std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));

// count bytes from 2*count hex characters, high digit first (not validated).
void HexStringToBytes(const char* hex, size_t count, void* out);
// 2*count lower-case hex characters, high digit first, no terminator.
void BytesToHexString(const void* data, size_t count, char* out);
std::string BytesToHexString(const void* data, size_t count);

std::string Append(const char* a, const char* b);
std::string Append(const std::string& a, const char* b);

// Turns the bytes 'A'-'Z' to lower case; every other byte is left as it is.
std::string ToLower(const std::string& s);
void ToLowerInplace(std::string& s);

// The packed form of a version text such as "2.1.3b4" (0x02136004): one decimal digit per
// 4 bits, major (two digits), minor, revision, release letter, three-digit number.
uint32_t GetNumericVersion(const char* version);
