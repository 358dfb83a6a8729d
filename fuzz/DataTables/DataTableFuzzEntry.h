#pragma once
// The design-data table loaders under fuzzing, shared by the libFuzzer target and its bounded
// replay run. An input is a selector byte and the file's bytes. The selector's low bits pick a
// table whose row class this build has, its high bits the form: a binary row file as stored (read
// as the built-in loader reads it: deciphered unless it begins "KestoWeb"), the same bytes
// enciphered first (so the reader sees them deciphered), or the table's XML text. Each input
// loads into a fresh manager.
#include <cstddef>
#include <cstdint>
#include <vector>

void DataTableFuzzInitialize();
void DataTableFuzzOne(const uint8_t* data, size_t size);
std::vector<std::vector<uint8_t>> BuildDataTableFuzzSeeds();
// Whether the inputs so far loaded rows from both binary files and XML.
bool DataTableFuzzReached();
