#pragma once
// The engine side of the camera-order acceptance: cameras made in the running player's world, the
// render steps of its passes recorded by camera name, and the render manager's lists. Neutral
// header: neither the shell's nor the engine's headers.
#include <string>
#include <vector>

namespace cameraaccept
{
// Whether the player's start-up made the render manager.
bool RenderManagerExists();
// A camera on a new active game object of that name; a target texture of that size when given.
void AddCamera(const std::string& name, float depth, int targetWidth = 0, int targetHeight = 0);
// While the camera `culling` culls, the camera `disabled` is disabled.
void DisableDuringCull(const std::string& culling, const std::string& disabled);
// Starts recording which cameras render (the names of the cameras made here only).
void StartRecording();
std::vector<std::string> Rendered();
// The on-screen and off-screen lists, by the names of the cameras made here.
std::vector<std::string> OnscreenCameras();
std::vector<std::string> OffscreenCameras();
// Disables the cameras made here.
void RemoveCameras();
} // namespace cameraaccept
