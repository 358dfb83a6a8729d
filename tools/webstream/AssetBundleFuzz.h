#pragma once
// Bundle extraction under fuzzing: a container (first byte: piece size and compatibility test)
// fed to a web stream, extracted as an asset bundle, every listed asset loaded, then unloaded.
#include <cstddef>
#include <cstdint>
#include <vector>

// Registers the classes and starts the persistent manager and the web streams (once).
void AssetBundleFuzzInitialize();
void AssetBundleFuzzOne(const uint8_t* data, size_t size);
// What the inputs so far reached: bundles extracted, and listed assets that loaded.
struct AssetBundleFuzzStats
{
    uint64_t inputs = 0;
    uint64_t bundles = 0;
    uint64_t assetsLoaded = 0;
};
AssetBundleFuzzStats& GetAssetBundleFuzzStats();
// Bundle containers written by the project's own writers, each prefixed with a selector byte.
std::vector<std::vector<uint8_t>> MakeAssetBundleFuzzSeeds();
