#pragma once
// Bundle extraction under fuzzing: a container (first byte: piece size and compatibility test)
// fed to a web stream, extracted as an asset bundle, every listed asset loaded, then unloaded.
#include <cstddef>
#include <cstdint>
#include <vector>

// Registers the classes and starts the persistent manager and the web streams (once).
void AssetBundleFuzzInitialize();
void AssetBundleFuzzOne(const uint8_t* data, size_t size);
// Bundle containers written by the project's own writers, each prefixed with a selector byte.
std::vector<std::vector<uint8_t>> MakeAssetBundleFuzzSeeds();
