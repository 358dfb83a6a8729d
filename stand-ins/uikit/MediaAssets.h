#pragma once
// The stand-in's media files: JSON texts standing for movies, nothing is decoded. A file gives
// the frame size, the frame rate, the duration in seconds, the colours its frames show in turn
// (RGBA bytes, each shown for an equal share of the duration) and whether it has an audio track:
//   {"width": 64, "height": 32, "rate": 30, "duration": 2.0,
//    "frames": [[255, 0, 0, 255], [0, 0, 255, 255]], "audio": true}
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace uikit
{
struct MediaAsset
{
    int width = 0;
    int height = 0;
    double rate = 30;
    double duration = 0;
    std::vector<std::array<uint8_t, 4>> colours; // RGBA
    bool audio = false;

    // Frames in the file: duration × rate, rounded up (at least one when the duration is above 0).
    int FrameCount() const;
    // The colour of frame `index` (RGBA).
    std::array<uint8_t, 4> ColourOfFrame(int index) const;
};

// The asset of the file; none when the file is missing or is no such JSON text (sizes below 1,
// a rate not above 0, a negative duration or no colours).
std::optional<MediaAsset> LoadMediaAsset(const std::string& path);
// The path of a "file://" URL, empty for other URLs.
std::string FileURLPath(const std::string& url);
// Writes the asset's JSON text (tests and the play data).
bool WriteMediaAsset(const std::string& path, const MediaAsset& asset);
} // namespace uikit
