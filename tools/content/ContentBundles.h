#pragma once
// Stored asset bundles for the content tree, written through the engine's own serialization (the
// caller has the engine's classes registered and the persistent manager up): a "KestoWeb"
// (LZMA-compressed) or "KestoRaw" (stored) container whose one inner file holds the AssetBundle
// object and its main asset, and bundles that are broken on purpose.
#include <string>
#include <vector>

#include "tools/content/ContentBuilder.h"

namespace content
{
enum class BundleAsset
{
    Texture,   // a readable RGBA32 texture
    AudioClip, // a short PCM WAV clip
    Music,     // a WAV clip of a two-second synthesized tune, its notes chosen by the name
    Atlas,     // a game object carrying the toolkit's "UIAtlas" script
    Text,      // a text asset holding `text`
};

enum class BundleContainer
{
    Web, // "KestoWeb"
    Raw, // "KestoRaw"
};

enum class BundleFault
{
    None,
    Cut,            // the container's first half only
    NotAContainer,  // plain bytes that name no container
    NoBundleObject, // a container whose inner file holds the asset without the AssetBundle object
};

struct BundleSpec
{
    std::string name; // the asset's name and the bundle's
    BundleAsset asset = BundleAsset::Texture;
    BundleContainer container = BundleContainer::Web;
    BundleFault fault = BundleFault::None;
    std::string text; // the text asset's body; for the other kinds it varies the bytes
};

// The bundle file as stored on the content server and in the persistent folder.
Bytes BuildBundle(const BundleSpec& spec);

// A high-resolution card picture: "<id>_CS" in its season folder, at the path the full-size card
// downloads from ("/iOS/HighTextures/<season>/<id>_CS.scab").
struct HighTexture
{
    int pictureId;
    int season;
};
std::string HighTexturePath(const HighTexture& picture);
void AddHighTextures(ContentTree& tree, const std::vector<HighTexture>& pictures);
} // namespace content
