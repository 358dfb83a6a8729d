#pragma once
// The engine side of the camera-order acceptance: cameras made in the running player's world, the
// render steps of its passes recorded by camera name, and the render manager's lists. Neutral
// header: neither the shell's nor the engine's headers.
#include <string>
#include <vector>

class RenderTexture;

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
// One draw of a camera made here: its projection's sub-pixel terms (P[8], P[9], P[12], P[13]) and
// whether the projection was its own (implicit).
struct ProjectionSample
{
    float p8, p9, p12, p13;
    bool implicit;
};
// Records the projection of every draw of the named camera.
void RecordProjections(const std::string& name);
std::vector<ProjectionSample> RecordedProjections();
// The named camera's pixel width and height, and whether its projection is implicit now.
float PixelWidth(const std::string& name);
float PixelHeight(const std::string& name);
bool ImplicitProjection(const std::string& name);
// Queues a screenshot of the given super-size, taken when the main display presents next; waits
// for the file writes queued so far.
void QueueScreenshot(const std::string& path, int superSize);
void FinishScreenshots();

// The named camera clears to this colour (solid-colour clear).
void SetSolidBackground(const std::string& name, float r, float g, float b);
// A quad five units in front of the named camera, drawn in that colour by a one-pass shader that
// writes "_Color" at the mesh's positions taken as clip-space corners: it covers the left half of
// whatever the camera renders into.
void AddLeftHalfQuad(const std::string& camera, float r, float g, float b);
// The named camera's target texture; null without one.
RenderTexture* TargetTexture(const std::string& name);
// The named camera's target texture read back, RGBA rows from the bottom; empty without a target.
std::vector<unsigned char> ReadTarget(const std::string& name);

// The texture a spot light made in the player without a cookie of its own lights through.
struct SpotCookieSample
{
    std::string name; // empty when the light has none
    int width = 0, height = 0;
    bool alphaOnly = false;
    bool isRenderSettingsDefault = false;   // the scene's render settings give it as the default
    int centreAlpha = -1, cornerAlpha = -1; // -1 when the pixels are not kept
};
SpotCookieSample SpotLightCookie();

// Disables the cameras made here and destroys the quads and their meshes, materials and shaders.
void RemoveCameras();
} // namespace cameraaccept
