/*
 * Turns a pending request into a PNG file in two stages: the pixels are captured on the calling
 * thread and then handed to an image writer that encodes them through a callback. A small factor
 * reads the frame back directly, while a larger one renders shifted tiles and weaves them
 * together, changing camera and texture settings and restoring them afterwards. A flag guarded by
 * a mutex and a condition variable allows one write at a time and lets clean-up wait for the last
 * one.
 */
#include "Runtime/Misc/CaptureScreenshot.h"

#include <cmath>
#include <condition_variable>
#include <mutex>
#include <vector>

#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Graphics/Image.h"
#include "Runtime/Graphics/ImageConversion.h"
#include "Runtime/Graphics/Texture.h"
#include "Runtime/Graphics/TextureSettings.h"
#include "Runtime/Misc/PlayerLoop.h"
#include "Runtime/Utilities/LogAssert.h"
#include "stand-ins/uikit/ImageFileWriter.h"

namespace
{
// Not guarded by gWriteMutex, which covers only the writing state; the request is to be filled and
// taken on the main thread.
ScreenshotRequest gRequest;

// One screenshot is written at a time: the main thread waits for the previous one before it
// hands over the next.
std::mutex gWriteMutex;
std::condition_variable gWriteDone;
// True from just before an image is queued until its encoder has returned from writing. It is read
// and changed under gWriteMutex.
bool gWriting = false;
uint64_t gWriteWaits = 0;

bool ScreenshotEncoder(const std::string& path, int width, int height, const uint8_t* rgba)
{
    const bool written = WriteScreenshotImage(path, width, height, rgba);
    {
        // The flag is cleared after failed writes as well; otherwise the next capture and
        // FinishAllCaptureScreenshot would wait forever.
        std::lock_guard<std::mutex> lock(gWriteMutex);
        gWriting = false;
    }
    gWriteDone.notify_all();
    return written;
}

// What the loop's on-screen pass draws: the cameras, the canvas overlays and the immediate-mode
// interface (each only when the player provides it).
void RenderTile()
{
    if (gPlayerLoopServices.renderCameras != nullptr)
        gPlayerLoopServices.renderCameras();
    if (gPlayerLoopServices.repaintGUI != nullptr)
        gPlayerLoopServices.repaintGUI();
    if (gPlayerLoopCallbacks.CanvasManagerRenderOverlays != nullptr)
        gPlayerLoopCallbacks.CanvasManagerRenderOverlays();
}

// Cameras are held by reference and resolved again on each use, because the scene code run while
// rendering tiles may destroy them.
struct SavedCameraData
{
    PPtr<Camera> camera; // a camera destroyed meanwhile is skipped
    Rectf viewport;
};

// Shifts each camera's projection by the tile's sub-pixel offset: tile (i, j) of n × n samples the
// pixels (i/n − 0.5, j/n − 0.5) away from their centres. The projection is taken fresh from the
// camera's parameters for every tile, so the shifts never add up.
void ShiftCameraProjections(const std::vector<SavedCameraData>& cameras, int i, int j, int n)
{
    for (const SavedCameraData& saved : cameras)
    {
        Camera* camera = saved.camera.Resolve();
        if (camera == nullptr)
            continue;
        // Discards the previous tile's shift before the new one is applied.
        camera->ResetProjectionMatrix();
        const Rectf r = camera->GetCameraRect(true);
        if (r.width <= 0.0F || r.height <= 0.0F)
            continue;
        Matrix4x4f p = camera->GetProjectionMatrix();
        // Clip space is 2 units wide, so one pixel of a 200 pixel wide camera is 1/100. With n =
        // 2, tile 0 is offset by -0.5 pixel, giving -0.005, and tile 1 by 0.
        const float dx = (float(i) / float(n) - 0.5F) / (r.width * 0.5F);
        const float dy = (float(j) / float(n) - 0.5F) / (r.height * 0.5F);
        // An orthographic projection is shifted through its translation column. In a perspective
        // one the shift must survive the division by w, so it goes into the column multiplied by
        // view z; as w is the negated z, the sign is reversed to move the image the same way.
        if (camera->GetOrthographic())
        {
            p[12] -= dx;
            p[13] -= dy;
        }
        else
        {
            p[8] += dx;
            p[9] += dy;
        }
        camera->SetProjectionMatrix(p);
    }
}

struct SavedTextureData
{
    int texture; // instance id: a texture destroyed meanwhile is skipped
    float mipBias;
};

// Renders the scene n × n times, each shifted by a sub-pixel step, and interleaves the tiles:
// tile (i, j)'s pixel (x, y) becomes the result's pixel (x·n + i, y·n + j).
bool CaptureSuperSampled(int n, int left, int bottom, int width, int height, Image& result)
{
    Image tile(width, height, kTexFormatRGBA32);
    if (!result.IsValid() || !tile.IsValid())
        return false;

    std::vector<SavedCameraData> cameras;
    if (RenderManager* manager = GetRenderManagerPtr())
        for (const PPtr<Camera>& entry : manager->GetOnscreenCameras())
            if (const Camera* camera = entry.Resolve())
                cameras.push_back({entry, camera->GetNormalizedViewportRect()});

    std::vector<Object*> textures;
    Object::FindObjectsOfType(Texture::GetClassIDStatic(), &textures);
    std::vector<SavedTextureData> saved;
    saved.reserve(textures.size());
    // Each tile is rendered at normal size, so texture sampling would pick mip levels too coarse
    // for the enlarged image. The bias therefore drops by log2(n) and one level more: 2 for n = 2,
    // 3 for n = 4.
    const float biasDrop = 1.0F + std::log2(static_cast<float>(n));
    for (Object* object : textures)
    {
        Texture& texture = static_cast<Texture&>(*object);
        // The original bias has to be recorded before the next statement lowers it.
        saved.push_back({texture.GetInstanceID(), texture.GetSettings().m_MipBias});
        if (texture.HasMipMap())
            texture.GetSettings().m_MipBias -= biasDrop;
        texture.ApplySettings();
    }
    int anisoMin = 1;
    int anisoMax = 1;
    TextureSettings::GetAnisoLimits(anisoMin, anisoMax);
    TextureSettings::SetAnisoLimits(16, 16);

    // A failed read-back ends both loops but does not return, because the limits, textures and
    // cameras changed above still have to be restored.
    bool captured = true;
    for (int j = 0; j < n && captured; ++j)
        for (int i = 0; i < n && captured; ++i)
        {
            ShiftCameraProjections(cameras, i, j, n);
            RenderTile();
            captured = GetGfxDevice().CaptureScreenshot(left, bottom, width, height, tile.GetImageData());
            if (!captured)
                break;
            for (int y = 0; y < height; ++y)
            {
                const uint8_t* from = tile.GetRowPtr(y);
                // With n = 2, pixel (3, 5) of tile (1, 0) lands in row 10; the start offset of 4
                // bytes plus three steps of 8 gives byte 28, which is column 7.
                uint8_t* to = result.GetRowPtr(y * n + j) + static_cast<size_t>(i) * 4;
                for (int x = 0; x < width; ++x, from += 4, to += static_cast<size_t>(n) * 4)
                    std::copy(from, from + 4, to);
            }
        }

    TextureSettings::SetAnisoLimits(anisoMin, anisoMax);
    for (const SavedTextureData& data : saved)
        if (Object* object = Object::IDToPointer(data.texture))
        {
            Texture& texture = static_cast<Texture&>(*object);
            texture.GetSettings().m_MipBias = data.mipBias;
            texture.ApplySettings();
        }
    // Resetting the projection removes the shift left by the last tile.
    for (const SavedCameraData& saved : cameras)
        if (Camera* camera = saved.camera.Resolve())
        {
            camera->SetNormalizedViewportRect(saved.viewport);
            camera->ResetProjectionMatrix();
        }
    return captured;
}
} // namespace

ScreenshotRequest& GetScreenshotRequest()
{
    return gRequest;
}

bool IsScreenshotQueued()
{
    return !gRequest.path.empty();
}

void UpdateCaptureScreenshot()
{
    if (!IsScreenshotQueued())
        return;
    const int n = gRequest.superSize;
    const RenderManager::WindowRect& window = RenderManager::GetWindowRect();
    const int left = static_cast<int>(window.x);
    const int bottom = static_cast<int>(window.y);
    const int width = static_cast<int>(window.width);
    const int height = static_cast<int>(window.height);

    bool captured = false;
    Image image;
    // A window without area or a missing graphics device skips the capture and ends in the error
    // report below.
    if (width > 0 && height > 0 && IsGfxDevice())
    {
        // Factors of 0 and 1, and negative ones, all mean a plain read-back at window size.
        if (n < 2)
        {
            image.SetImage(width, height, kTexFormatRGBA32, true);
            captured =
                image.IsValid() && GetGfxDevice().CaptureScreenshot(left, bottom, width, height, image.GetImageData());
        }
        else
        {
            image.SetImage(width * n, height * n, kTexFormatRGBA32, true);
            captured = CaptureSuperSampled(n, left, bottom, width, height, image);
        }
    }

    if (captured)
    {
        {
            // Waiting takes place after the capture, so a slow earlier write delays the hand-over
            // but not the reading of the frame.
            std::unique_lock<std::mutex> lock(gWriteMutex);
            if (gWriting)
            {
                ++gWriteWaits;
                gWriteDone.wait(lock, [] { return !gWriting; });
            }
            // Set before queuing, because the encoder may finish on the other thread straight
            // away. Setting it afterwards could overwrite the encoder's false and block later
            // captures.
            gWriting = true;
        }
        uikit::GetImageFileWriter().Queue(gRequest.path, image.GetWidth(), image.GetHeight(), image.GetImageData(),
                                          &ScreenshotEncoder);
    }
    else
        ErrorString("Failed to capture screen shot");
    // Cleared on success and failure alike, so a failing request is not tried again every frame.
    // It has to follow Queue, which is given this path.
    gRequest.path.clear();
    gRequest.path.shrink_to_fit();
}

void FinishAllCaptureScreenshot()
{
    std::unique_lock<std::mutex> lock(gWriteMutex);
    // The predicate is tested before sleeping and after each wake-up, so this returns at once when
    // nothing is being written and ignores spurious wake-ups.
    gWriteDone.wait(lock, [] { return !gWriting; });
}

bool WriteScreenshotImage(const std::string& path, int width, int height, const uint8_t* rgba)
{
    bool written = false;
    if (rgba != nullptr && width > 0 && height > 0)
    {
        // Wraps the caller's pixels without copying them, with rows of width * 4 bytes, 400 for a
        // width of 100. The cast is needed for the constructor's parameter; the pixels serve only
        // as the source of the conversion.
        const ImageReference source(width, height, width * 4, kTexFormatRGBA32, const_cast<uint8_t*>(rgba));
        Image rgb;
        rgb.ReformatImage(source, width, height, kTexFormatRGB24);
        written = ConvertImageToPNGFile(rgb, path.c_str());
    }
    if (!written)
        ErrorString("Failed to store screen shot");
    return written;
}

uint64_t GetScreenshotWriteWaits()
{
    // The counter is changed under this mutex, so it is read under it too.
    std::lock_guard<std::mutex> lock(gWriteMutex);
    return gWriteWaits;
}
