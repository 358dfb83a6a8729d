#pragma once
// One fuzzing step over the serialized-file reader: the input is opened as a serialized file held
// in memory by a fresh persistent manager; every object in its table is read (on the main-thread
// path or the loading-thread path with integration) and their references are followed. Shared by
// the libFuzzer target and the bounded mutation test that CI runs.
#include <cstddef>
#include <cstdint>
#include <vector>

// Registers the test classes and silences the console; safe to call repeatedly.
void SerializedFileFuzzInitialize();
// Runs one input; always returns 0 (crashes and sanitizer reports are the failures).
int SerializedFileFuzzOne(const uint8_t* data, size_t size);
// What the runs so far reached: inputs that opened as files, and objects produced from them.
struct SerializedFileFuzzStats
{
    uint64_t inputs = 0;
    uint64_t openedFiles = 0;
    uint64_t objectsRead = 0;
};
SerializedFileFuzzStats& GetSerializedFileFuzzStats();
// Seed inputs made by the project's own writer: versions, byte orders, long ids, references,
// externals and the corrupt variants.
std::vector<std::vector<uint8_t>> BuildSerializedFileFuzzSeeds();
