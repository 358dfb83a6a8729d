#pragma once
// Screenshot capture. A queued request (a file path and a super-size factor) is taken when the
// main display prepares its next present: the frame is read back from the graphics device or,
// with a factor n of 2 or more, the scene is rendered n × n times with sub-pixel shifts and the
// tiles interleaved into one image n times as wide and high. The image is written as an RGB PNG
// file on the player's image writer thread, so the frame loop never waits for the encoder; only a
// capture taken while the previous one is still being written waits for it.
#include <cstdint>
#include <string>

// The one pending request; an empty path means nothing is queued. Requesters fill it.
struct ScreenshotRequest
{
    int superSize = 0;
    std::string path;
};
ScreenshotRequest& GetScreenshotRequest();

// Whether a file path is pending.
bool IsScreenshotQueued();
// Takes the pending request from the frame buffer bound now (main thread). A failed read-back
// reports "Failed to capture screen shot" and drops the request; nothing stays pending either way.
void UpdateCaptureScreenshot();
// Waits until the last screenshot is written; clean-up calls it before objects are destroyed.
void FinishAllCaptureScreenshot();

// The writer's body: converts the RGBA image (rows bottom first) to RGB and writes it as a PNG
// file; reports "Failed to store screen shot" and answers false when the file cannot be written.
bool WriteScreenshotImage(const std::string& path, int width, int height, const uint8_t* rgba);

// How often a capture had to wait for the previous screenshot's write.
uint64_t GetScreenshotWriteWaits();
