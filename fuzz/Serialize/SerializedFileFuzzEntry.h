#pragma once
// One fuzzing step over the serialized-file reader: the input is opened as a serialized file held
// in memory by a fresh persistent manager; every object in its table is read (on the main-thread
// path or the loading-thread path with integration) and their references are followed. Shared by
// the targets that read serialized files held in memory.
#include <cstddef>
#include <cstdint>
#include <vector>

// Registers the test classes and silences the console; safe to call repeatedly.
void SerializedFileFuzzInitialize();
// Runs one input; always returns 0 (crashes and sanitizer reports are the failures).
int SerializedFileFuzzOne(const uint8_t* data, size_t size);
// Destroys every object (what a step leaves behind).
void DestroyAllFuzzObjects();
// The same step with whatever classes the caller registered (the engine's own, for example);
// `unload` destroys what the step loaded.
void SerializedFileFuzzLoad(const uint8_t* data, size_t size, void (*unload)() = DestroyAllFuzzObjects);
// The path the input is opened under: seeds whose objects refer to each other use it.
const char* SerializedFileFuzzPath();
// What the runs so far reached: inputs that opened as files, and objects produced from them.
struct SerializedFileFuzzStats
{
    uint64_t inputs = 0;
    uint64_t openedFiles = 0;
    uint64_t objectsRead = 0;
};
SerializedFileFuzzStats& GetSerializedFileFuzzStats();
// Whether the runs so far reached the object reader, not only the header checks: more than a tenth
// of the inputs opened as files, and more objects were read than a tenth of the inputs. Prints
// the figures when they did not.
bool SerializedFileFuzzReachedObjects();
// A mutation step that, every other time, leaves the header and metadata as they are and changes
// only the objects' data (from the data offset the header gives), so mutations reach the object
// reader instead of stopping at the header checks.
void MutateSerializedFileFuzzInput(std::vector<uint8_t>& input, uint32_t& state, size_t maxLength);
// Seed inputs made by the project's own writer: versions, byte orders, long ids, references,
// externals and the corrupt variants.
std::vector<std::vector<uint8_t>> BuildSerializedFileFuzzSeeds();
