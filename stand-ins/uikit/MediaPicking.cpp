/*
 * Plays the system's and the user's side of picking pictures, asking for photo access and sending
 * messages, and encodes images as JPEG. The answers come from one scenario shared under
 * gMediaMutex, which the asset enumeration also updates. The functions that play the user call the
 * delegate directly on the caller's thread, while the enumeration answers through the main queue.
 */
#include "stand-ins/uikit/MediaPicking.h"

#include <cstdio>
#include <mutex>

#include <jpeglib.h>

#include "stand-ins/uikit/RunLoop.h" // DispatchAsyncMain

const char* const UIImagePickerControllerEditedImage = "UIImagePickerControllerEditedImage";
const char* const UIImagePickerControllerOriginalImage = "UIImagePickerControllerOriginalImage";

namespace
{
std::mutex gMediaMutex;
uikit::MediaScenario gMedia;

// Returns a copy, so callers read its fields without the lock. The mutex is not recursive: calling
// this while holding it would deadlock.
uikit::MediaScenario Media()
{
    std::lock_guard<std::mutex> lock(gMediaMutex);
    return gMedia;
}
} // namespace

bool UIImagePickerController::isSourceTypeAvailable(UIImagePickerControllerSourceType type)
{
    const uikit::MediaScenario media = Media();
    // The saved photos album shares the photo library's flag; only the camera has its own.
    return type == UIImagePickerControllerSourceTypeCamera ? media.cameraAvailable : media.photoLibraryAvailable;
}

ALAuthorizationStatus ALAssetsLibrary::authorizationStatus()
{
    return Media().photoAuthorization;
}

void ALAssetsLibrary::enumerateGroupsWithTypes(unsigned long, std::function<void(const void* group, bool* stop)> block,
                                               std::function<void(const NSError& error)> failure)
{
    bool allowed = false;
    {
        std::lock_guard<std::mutex> lock(gMediaMutex);
        // The user's answer is stored, so it is settled once and authorizationStatus reports it
        // even before the callback runs. Restricted and Denied stay as they are and lead to the
        // failure block.
        if (gMedia.photoAuthorization == ALAuthorizationStatusNotDetermined)
            gMedia.photoAuthorization =
                gMedia.photoAccessAllowed ? ALAuthorizationStatusAuthorized : ALAuthorizationStatusDenied;
        allowed = gMedia.photoAuthorization == ALAuthorizationStatusAuthorized;
    }
    // Posted after the lock is released, with the outcome fixed at the time of the call; a later
    // scenario change does not alter which callback runs.
    DispatchAsyncMain([allowed, block = std::move(block), failure = std::move(failure)] {
        if (allowed)
        {
            bool stop = false;
            if (block)
                block(nullptr, &stop);
        }
        else if (failure)
        {
            NSError error;
            error.domain = "ALAssetsLibraryErrorDomain";
            error.code = -3311;
            failure(error);
        }
    });
}

bool MFMessageComposeViewController::canSendText()
{
    return Media().canSendText;
}

std::vector<uint8_t> UIImageJPEGRepresentation(const UIImage& image, double quality)
{
    const int width = static_cast<int>(image.size().width), height = static_cast<int>(image.size().height);
    const std::vector<uint8_t>& rgba = image.rgba();
    // Four bytes per pixel are required, so 64 by 32 needs 8192. Any other size gives an empty
    // result instead of reads past the end of the pixels.
    if (width <= 0 || height <= 0 || rgba.size() != static_cast<size_t>(width) * height * 4)
        return {};
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* out = nullptr;
    unsigned long outSize = 0;
    // Starting from a null buffer makes libjpeg allocate one with malloc. The pointer and size are
    // final only after jpeg_finish_compress, and the caller has to free the buffer.
    jpeg_mem_dest(&info, &out, &outSize);
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    // Needs the input colour space set first, and must come before jpeg_set_quality, whose tables
    // it would otherwise overwrite with the defaults.
    jpeg_set_defaults(&info);
    // Adding 0.5 rounds to the nearest whole percent: 0.757 becomes 76.2 and so 76.
    jpeg_set_quality(&info, static_cast<int>(std::clamp(quality, 0.0, 1.0) * 100.0 + 0.5), TRUE);
    jpeg_start_compress(&info, TRUE);
    std::vector<uint8_t> row(static_cast<size_t>(width) * 3);
    // jpeg_write_scanlines advances next_scanline, which is why the loop has no counter of its
    // own.
    while (info.next_scanline < info.image_height)
    {
        const uint8_t* src = rgba.data() + static_cast<size_t>(info.next_scanline) * width * 4;
        // Alpha is dropped without blending: pixel 2 is read from byte 8 and written at byte 6.
        for (int x = 0; x < width; ++x)
            for (int c = 0; c < 3; ++c)
                row[static_cast<size_t>(x) * 3 + c] = src[x * 4 + c];
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    std::vector<uint8_t> bytes(out, out + outSize);
    jpeg_destroy_compress(&info);
    std::free(out);
    return bytes;
}

namespace uikit
{
void SetMediaScenario(const MediaScenario& scenario)
{
    std::lock_guard<std::mutex> lock(gMediaMutex);
    gMedia = scenario;
}

void PickImage(UIImagePickerController& picker, std::shared_ptr<UIImage> image)
{
    NSDictionary info;
    info[UIImagePickerControllerOriginalImage] = image;
    info[UIImagePickerControllerEditedImage] = image;
    if (picker.delegate() != nullptr)
        picker.delegate()->imagePickerControllerDidFinishPickingMediaWithInfo(picker, info);
}

void CancelImagePicker(UIImagePickerController& picker)
{
    if (picker.delegate() != nullptr)
        picker.delegate()->imagePickerControllerDidCancel(picker);
}

void FinishMessageCompose(MFMessageComposeViewController& composer, MessageComposeResult result)
{
    if (composer.messageComposeDelegate != nullptr)
        composer.messageComposeDelegate->messageComposeViewControllerDidFinishWithResult(composer, result);
}

void ResetMediaScenario()
{
    std::lock_guard<std::mutex> lock(gMediaMutex);
    gMedia = MediaScenario();
}
} // namespace uikit
