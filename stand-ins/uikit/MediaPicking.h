#pragma once
// Picking pictures and composing messages, headless: the image picker (camera and photo library,
// available as the scenario says), the photo library's authorization with the asset library whose
// enumeration makes the system ask, and the message composer. The user's side (picking a
// picture, cancelling, sending) is played by the scenario functions below. JPEG encoding of an
// image goes through libjpeg-turbo.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "stand-ins/uikit/Foundation.h"
#include "stand-ins/uikit/ViewControllers.h"

class UIImagePickerController;

enum UIImagePickerControllerSourceType : long
{
    UIImagePickerControllerSourceTypePhotoLibrary = 0,
    UIImagePickerControllerSourceTypeCamera = 1,
    UIImagePickerControllerSourceTypeSavedPhotosAlbum = 2,
};
// The info key of the edited picture (a std::shared_ptr<UIImage>).
extern const char* const UIImagePickerControllerEditedImage;
extern const char* const UIImagePickerControllerOriginalImage;

class UIImagePickerControllerDelegate
{
public:
    virtual ~UIImagePickerControllerDelegate() = default;
    virtual void imagePickerControllerDidFinishPickingMediaWithInfo(UIImagePickerController&, const NSDictionary&) {}
    virtual void imagePickerControllerDidCancel(UIImagePickerController&) {}
};

class UIImagePickerController : public UINavigationController
{
    KESTO_OBJC_CLASS(UIImagePickerController, UINavigationController)
public:
    static bool isSourceTypeAvailable(UIImagePickerControllerSourceType type);
    UIImagePickerControllerSourceType sourceType() const { return m_Source; }
    void setSourceType(UIImagePickerControllerSourceType type) { m_Source = type; }
    bool allowsEditing() const { return m_AllowsEditing; }
    void setAllowsEditing(bool on) { m_AllowsEditing = on; }
    // Not owned.
    void setDelegate(UIImagePickerControllerDelegate* delegate) { m_Delegate = delegate; }
    UIImagePickerControllerDelegate* delegate() const { return m_Delegate; }

private:
    UIImagePickerControllerSourceType m_Source = UIImagePickerControllerSourceTypePhotoLibrary;
    bool m_AllowsEditing = false;
    UIImagePickerControllerDelegate* m_Delegate = nullptr;
};

// ALAssetsLibrary: the app's photo-library authorization, and the enumeration that makes the
// system ask for it. The block runs on the main queue once the user allowed access (with a null
// group at the end, as the platform ends an enumeration); the failure block when refused.
enum ALAuthorizationStatus : long
{
    ALAuthorizationStatusNotDetermined = 0,
    ALAuthorizationStatusRestricted = 1,
    ALAuthorizationStatusDenied = 2,
    ALAuthorizationStatusAuthorized = 3,
};
enum : unsigned long
{
    ALAssetsGroupSavedPhotos = 1 << 4,
};
class ALAssetsLibrary
{
public:
    static ALAuthorizationStatus authorizationStatus();
    void enumerateGroupsWithTypes(unsigned long types, std::function<void(const void* group, bool* stop)> block,
                                  std::function<void(const NSError& error)> failure);
};

class MFMessageComposeViewController;
enum MessageComposeResult : long
{
    MessageComposeResultCancelled = 0,
    MessageComposeResultSent = 1,
    MessageComposeResultFailed = 2,
};
class MFMessageComposeViewControllerDelegate
{
public:
    virtual ~MFMessageComposeViewControllerDelegate() = default;
    virtual void messageComposeViewControllerDidFinishWithResult(MFMessageComposeViewController&, MessageComposeResult)
    {
    }
};

class MFMessageComposeViewController : public UINavigationController
{
    KESTO_OBJC_CLASS(MFMessageComposeViewController, UINavigationController)
public:
    static bool canSendText();
    std::vector<std::string> recipients;
    std::string body;
    // Not owned.
    MFMessageComposeViewControllerDelegate* messageComposeDelegate = nullptr;
};

// UIImageJPEGRepresentation: JPEG bytes of an image made from pixels (empty for an image without
// pixels); quality 0 to 1.
std::vector<uint8_t> UIImageJPEGRepresentation(const UIImage& image, double quality);

namespace uikit
{
struct MediaScenario
{
    bool cameraAvailable = false;
    bool photoLibraryAvailable = true;
    ALAuthorizationStatus photoAuthorization = ALAuthorizationStatusAuthorized;
    // The user's answer when the system asks for photo-library access.
    bool photoAccessAllowed = true;
    bool canSendText = false;
};
void SetMediaScenario(const MediaScenario& scenario);
// The user picks the picture in the picker (the edited image is that picture) or cancels.
void PickImage(UIImagePickerController& picker, std::shared_ptr<UIImage> image);
void CancelImagePicker(UIImagePickerController& picker);
void FinishMessageCompose(MFMessageComposeViewController& composer, MessageComposeResult result);
void ResetMediaScenario();
} // namespace uikit
