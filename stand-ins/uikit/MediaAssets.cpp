/*
 * Reads and writes the JSON texts that stand for movies, and works out which colour a given frame
 * shows. LoadMediaAsset hands out an asset only after its sizes, rate, duration and colours pass
 * their checks. FrameCount and ColourOfFrame also work on a struct filled in by hand, so they
 * guard against zero values and empty lists themselves.
 */
#include "stand-ins/uikit/MediaAssets.h"

#include <cmath>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

namespace uikit
{
int MediaAsset::FrameCount() const
{
    if (duration <= 0 || rate <= 0)
        return 0;
    // Taking off 1e-9 keeps rounding noise from adding a frame: a product a hair above 60 still
    // gives 60, while 2.01 s at 30 gives 60.3 and so 61.
    return std::max(1, int(std::ceil(duration * rate - 1e-9)));
}

std::array<uint8_t, 4> MediaAsset::ColourOfFrame(int index) const
{
    if (colours.empty())
        return {0, 0, 0, 0};
    const int count = std::max(1, FrameCount());
    const int clamped = std::min(std::max(index, 0), count - 1);
    // With 60 frames and 2 colours, frame 29 gives 58 / 60 = 0 and frame 30 gives 60 / 60 = 1.
    // Clamping to count - 1 keeps the result below colours.size().
    return colours[size_t(int64_t(clamped) * int64_t(colours.size()) / count)];
}

std::optional<MediaAsset> LoadMediaAsset(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::stringstream text;
    text << in.rdbuf();
    // Exceptions are off for syntax errors only; at() and get() below still throw on a missing key
    // or a wrong type.
    const nlohmann::json json = nlohmann::json::parse(text.str(), nullptr, false);
    if (json.is_discarded() || !json.is_object())
        return std::nullopt;
    MediaAsset asset;
    try
    {
        asset.width = json.at("width").get<int>();
        asset.height = json.at("height").get<int>();
        asset.rate = json.value("rate", 30.0);
        asset.duration = json.at("duration").get<double>();
        asset.audio = json.value("audio", false);
        for (const nlohmann::json& colour : json.at("frames"))
        {
            if (!colour.is_array() || colour.size() != 4)
                return std::nullopt;
            std::array<uint8_t, 4> rgba{};
            for (size_t i = 0; i < 4; ++i)
            {
                const int channel = colour[i].get<int>();
                // Checked before narrowing, as 256 would wrap to 0 in a byte.
                if (channel < 0 || channel > 255)
                    return std::nullopt;
                rgba[i] = uint8_t(channel);
            }
            asset.colours.push_back(rgba);
        }
    }
    catch (const nlohmann::json::exception&)
    {
        return std::nullopt;
    }
    if (asset.width < 1 || asset.height < 1 || asset.width > 16384 || asset.height > 16384 || !(asset.rate > 0) ||
        !(asset.duration >= 0) || asset.colours.empty())
        return std::nullopt;
    return asset;
}

std::string FileURLPath(const std::string& url)
{
    const std::string prefix = "file://";
    return url.compare(0, prefix.size(), prefix) == 0 ? url.substr(prefix.size()) : std::string();
}

bool WriteMediaAsset(const std::string& path, const MediaAsset& asset)
{
    nlohmann::json json;
    json["width"] = asset.width;
    json["height"] = asset.height;
    json["rate"] = asset.rate;
    json["duration"] = asset.duration;
    json["audio"] = asset.audio;
    json["frames"] = nlohmann::json::array();
    for (const std::array<uint8_t, 4>& c : asset.colours)
        json["frames"].push_back({c[0], c[1], c[2], c[3]});
    std::ofstream out(path, std::ios::binary);
    out << json.dump();
    return bool(out);
}
} // namespace uikit
