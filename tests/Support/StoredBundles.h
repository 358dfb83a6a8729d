#pragma once
// Stored bundle files as the build pipeline writes them, and what opening them needs of the
// player's start-up. Shared by the data-table and the download tests.
#include <cstdint>
#include <string>
#include <vector>

namespace testsupport
{
// A compressed container whose one inner file `file` holds the AssetBundle object and a text asset
// named `name` with `text` as its main asset.
std::vector<uint8_t> StoredTextBundle(const std::string& file, const std::string& name, const std::string& text);

// The same with an audio clip named `name` as its main asset: a one-channel tone lasting
// `seconds`, stored whole in the bundle (decoded on load).
std::vector<uint8_t> StoredSoundBundle(const std::string& file, const std::string& name, double seconds);

// The persistent manager with its path names and the web-stream containers while alive.
struct BundleLoading
{
    BundleLoading();
    ~BundleLoading();
    BundleLoading(const BundleLoading&) = delete;
    BundleLoading& operator=(const BundleLoading&) = delete;
};
} // namespace testsupport
