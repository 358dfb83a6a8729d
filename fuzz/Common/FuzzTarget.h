#pragma once
// What every fuzz target defines, and what its two drivers share. A target is built either as a
// libFuzzer program (the fuzz configuration, clang) or as a plain replay program that CTest runs:
// the target's seeds, the files of its regression folder and a bounded number of deterministic
// mutations of them, so every build keeps each target's entry alive.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// ---- defined by each target ----------------------------------------------------------------

// Once per process, before any input.
void KestoFuzzInitialize();
// Runs one input. Broken input is expected; crashes, hangs and sanitizer reports are the findings.
void KestoFuzzOne(const uint8_t* data, size_t size);
// Seed inputs made by the project's own writers.
std::vector<std::vector<uint8_t>> KestoFuzzSeeds();

// ---- optional: a target that leaves them out gets the defaults ------------------------------

// One mutation step of the replay run (libFuzzer mutates its own way). By default MutateFuzzInput;
// a target whose inputs have structure the generic steps rarely keep (a header worth leaving
// intact) mutates its own way.
void KestoFuzzMutate(std::vector<uint8_t>& input, uint32_t& state, size_t maxLength);
// After the replay run: whether its inputs reached the code the target is for (files opened,
// objects read), printing what they reached when they did not. By default true.
bool KestoFuzzReplayReached();

// ---- shared by the drivers -----------------------------------------------------------------

// The input length the fuzzer may grow inputs to: twice the largest seed, at least 4 KiB.
size_t FuzzMaxLength(const std::vector<std::vector<uint8_t>>& seeds);
// Writes the seeds as "seed-N" files into the folder (created when missing).
bool WriteFuzzSeeds(const std::string& folder, const std::vector<std::vector<uint8_t>>& seeds);
// One deterministic mutation step (bit flips, bytes, boundary values in either byte order, cuts,
// deletions, insertions, duplicated ranges); `state` is the caller's random state.
void MutateFuzzInput(std::vector<uint8_t>& input, uint32_t& state, size_t maxLength);
// A folder of this process for targets whose reader takes a file (in /dev/shm when there is one);
// removed at exit.
const std::string& FuzzScratchFolder();
// Writes the bytes as a file (replacing it); false when it cannot be written.
bool WriteFuzzFile(const std::string& path, const uint8_t* data, size_t size);
// Sends the engine's console output (every broken input is reported) to /dev/null.
void SilenceFuzzConsole();
