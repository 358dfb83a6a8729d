#pragma once
// Opening a bundle file that a fixture writer left, in the running player: its bytes handed to an
// asset-bundle request created from memory, the player's passes run until the request is done.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "Runtime/Misc/AssetBundleUtility.h"
#include "tests/Acceptance/PlayerHarness.h"

namespace accept
{
// Null when the file is missing or empty, or the request ends without a bundle.
inline AssetBundle* OpenBundleFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    const std::vector<UInt8> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes.empty())
        return nullptr;
    AssetBundleCreateRequest* request = AssetBundleCreateRequest::Create(bytes.data(), int(bytes.size()));
    if (request == nullptr)
        return nullptr;
    AssetBundle* bundle = RunPassesUntil([&] { return request->IsDone(); }) ? request->GetAssetBundle() : nullptr;
    request->Release();
    return bundle;
}
} // namespace accept
