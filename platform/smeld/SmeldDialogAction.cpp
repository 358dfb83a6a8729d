// The dialog's action bridge: a page calls native code by navigating to a "qeldovra" URL; the
// first action whose prefix the URL begins with runs, with the URL's query parameters. Actions that
// answer evaluate a call on the page's "window.native" object. The replies that carry the player's
// data (address book, picture, social-network answers) go only to the platform's own pages.
#include <cctype>

#include "platform/services/QelCommonModule/QelCrypto.h" // QelAESCrypt::base64Encoding
#include "platform/smeld/Smeld.h"
#include "platform/smeld/SmeldAddressBookManager.h"
#include "platform/smeld/SmeldDialog.h"
#include "platform/smeld/SmeldExternalSocialManager.h"
#include "platform/smeld/SmeldExternalSocialService.h"
#include "platform/smeld/SmeldLocalUser.h"
#include "platform/smeld/SmeldUtility.h"
#include "stand-ins/uikit/HTTPCookieStorage.h"
#include "stand-ins/uikit/JSONSerialization.h"

namespace
{
inline constexpr const char* SmeldLaunchAppURI = "qeldovra://launchapp";
inline constexpr const char* SmeldSendSMSURI = "qeldovra://sendsms";
inline constexpr const char* SmeldGetPictureURI = "qeldovra://getpicture";
inline constexpr const char* SmeldOpenBrowserURI = "qeldovra://openbrowser";
inline constexpr const char* SmeldGetAddressBookURI = "qeldovra://getaddressbook";
inline constexpr const char* SmeldGetPhonenumberURI = "qeldovra://getphonenumber";
inline constexpr const char* SmeldLoginURI = "qeldovra://login";
inline constexpr const char* SmeldLogoutURI = "qeldovra://logout";
inline constexpr const char* SmeldCloseURI = "qeldovra://close";
inline constexpr const char* SmeldGuestAcquireUidURI = "qeldovra://guest/candidate_uid";
inline constexpr const char* SmeldGuestBindURI = "qeldovra://guest/bind";
inline constexpr const char* SmeldSocialIsAuthorized = "qeldovra://social/is_authorized";
inline constexpr const char* SmeldSocialRequestAccessToken = "qeldovra://social/request_user_token";
inline constexpr const char* SmeldSocialLogout = "qeldovra://social/logout";
inline constexpr const char* SmeldSocialRequestUserProfile = "qeldovra://social/request_user_profile";
inline constexpr const char* SmeldSocialRequestFriends = "qeldovra://social/request_friends";
inline constexpr const char* kSmeldSchemeAppId = "appid";
inline constexpr const char* kSmeldSchemeDownloadURL = "downloadurl";
inline constexpr const char* kSmeldSchemeRedirectURI = "redirect_uri";
// The picked picture's longer side, in pixels.
constexpr double kPictureLength = 500.0;

// A parameter's text; none when the page did not pass it.
std::optional<std::string> Param(const NSDictionary& p, const char* key)
{
    auto found = p.find(key);
    if (found == p.end())
        return std::nullopt;
    return AnyStringValue(found->second);
}

std::string Lower(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

bool Begins(const std::string& text, const char* prefix)
{
    return text.rfind(prefix, 0) == 0;
}
} // namespace

std::string SmeldScriptSafeText(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i)
    {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c == '%')
            out += "%25";
        else if (c == 0xE2 && i + 2 < text.size() && static_cast<unsigned char>(text[i + 1]) == 0x80 &&
                 (static_cast<unsigned char>(text[i + 2]) == 0xA8 || static_cast<unsigned char>(text[i + 2]) == 0xA9))
        {
            out += static_cast<unsigned char>(text[i + 2]) == 0xA8 ? "\\u2028" : "\\u2029";
            i += 2;
        }
        else
            out += static_cast<char>(c);
    }
    return out;
}

void SmeldDialog::handleAction(const std::string& url, const std::optional<NSDictionary>& parameters)
{
    const NSDictionary p = parameters.value_or(NSDictionary());
    if (Begins(url, SmeldLaunchAppURI))
        _handleLaunchAppScheme(p);
    else if (Begins(url, SmeldSendSMSURI))
        _handleSendSMSScheme(p);
    else if (Begins(url, SmeldGetPictureURI))
        _handleGetPictureScheme(p);
    else if (Begins(url, SmeldOpenBrowserURI))
        _handleOpenBrowserScheme(p);
    else if (Begins(url, SmeldGetAddressBookURI))
        _handleGetAddressBookScheme(p);
    else if (Begins(url, SmeldGetPhonenumberURI))
        _handleGetPhoneNumber(p);
    else if (Begins(url, SmeldLoginURI))
        _handleLoginScheme(p);
    else if (Begins(url, SmeldLogoutURI))
        _handleLogoutScheme(p);
    else if (Begins(url, SmeldCloseURI))
        _handleCloseScheme(parameters);
    else if (Begins(url, SmeldGuestAcquireUidURI))
        _handleGuestAcquireUidScheme(p);
    else if (Begins(url, SmeldGuestBindURI))
        _handleGuestBindScheme(p);
    else if (Begins(url, SmeldSocialIsAuthorized))
        _handleExternalSocial(p, kSmeldSocialActionIsAuthorized, "socialIsAuthorizedResult");
    else if (Begins(url, SmeldSocialRequestAccessToken))
        _handleExternalSocial(p, kSmeldSocialActionRequestUserToken, "putSocialUserToken");
    else if (Begins(url, SmeldSocialLogout))
        _handleExternalSocial(p, kSmeldSocialActionLogout, "socialLogoutResultCallback");
    else if (Begins(url, SmeldSocialRequestUserProfile))
        _handleExternalSocial(p, kSmeldSocialActionRequestUserProfile, "putSocialUserData");
    else if (Begins(url, SmeldSocialRequestFriends))
        _handleExternalSocial(p, kSmeldSocialActionRequestFriends, "putSocialFriendList");
}

void SmeldDialog::replyToPage(const std::string& script, bool platformPagesOnly)
{
    if (platformPagesOnly)
    {
        // The page shown must be of the platform's cookie domain.
        std::shared_ptr<Smeld> smeld = Smeld::sharedInstance();
        const std::optional<NSMutableURLRequest>& page = m_WebView->request();
        if (smeld == nullptr || !page || page->URL() == nullptr)
            return;
        const std::string domain = uikit::URLTextHost(smeld->cookieURL()); // ".domain"
        const std::string host = uikit::URLTextHost(page->URL()->absoluteString());
        const bool ours =
            domain.size() > 1 &&
            (host == domain.substr(1) ||
             (host.size() > domain.size() && host.compare(host.size() - domain.size(), domain.size(), domain) == 0));
        if (!ours)
            return;
    }
    m_WebView->stringByEvaluatingJavaScriptFromString(script);
}

void SmeldDialog::_handleLaunchAppScheme(const NSDictionary& p)
{
    UIApplication* app = UIApplication::sharedApplication();
    const std::string scheme = Param(p, kSmeldSchemeAppId).value_or(std::string()) + "://";
    if (app->canOpenURL(scheme))
    {
        app->openURL(scheme);
        return;
    }
    std::shared_ptr<NSURL> download = NSURL::URLWithString(Param(p, kSmeldSchemeDownloadURL).value_or(std::string()));
    if (download != nullptr)
        m_WebView->loadRequest(NSMutableURLRequest(download));
}

void SmeldDialog::_handleSendSMSScheme(const NSDictionary& p)
{
    if (!MFMessageComposeViewController::canSendText())
        return;
    auto composer = std::make_shared<MFMessageComposeViewController>();
    composer->body = SmeldUtility::urlDecodedString(Param(p, "body").value_or(std::string())).value_or(std::string());
    composer->recipients = {Param(p, "to").value_or(std::string())};
    composer->messageComposeDelegate = this;
    presentViewController(composer, true, nullptr);
}

void SmeldDialog::messageComposeViewControllerDidFinishWithResult(MFMessageComposeViewController&, MessageComposeResult)
{
    _dismissModalViewController();
}

void SmeldDialog::_handleGetPictureScheme(const NSDictionary& p)
{
    const std::string type = Param(p, "type").value_or(std::string());
    auto picker = std::make_shared<UIImagePickerController>();
    picker->setAllowsEditing(true);
    picker->setDelegate(this);
    if (type == "camera")
    {
        if (!UIImagePickerController::isSourceTypeAvailable(UIImagePickerControllerSourceTypeCamera))
        {
            UIAlertView("Warning!", "Not available Camera.", this, "OK").show();
            return;
        }
        picker->setSourceType(UIImagePickerControllerSourceTypeCamera);
    }
    else if (type == "gallery")
    {
        if (!UIImagePickerController::isSourceTypeAvailable(UIImagePickerControllerSourceTypePhotoLibrary))
        {
            UIAlertView("Warning!", "Not available PhotoLibrary", this, "OK").show();
            return;
        }
        if (ALAssetsLibrary::authorizationStatus() == ALAuthorizationStatusNotDetermined)
        {
            // The enumeration makes the system ask; the action runs again once it is decided.
            auto library = std::make_shared<ALAssetsLibrary>();
            std::weak_ptr<objc::Object> self = weak_from_this();
            library->enumerateGroupsWithTypes(
                ALAssetsGroupSavedPhotos,
                [self, p, library](const void*, bool*) {
                    if (auto dialog = std::static_pointer_cast<SmeldDialog>(self.lock()))
                        dialog->_handleGetPictureScheme(p);
                },
                [](const NSError&) {});
            return;
        }
        picker->setSourceType(UIImagePickerControllerSourceTypePhotoLibrary);
    }
    picker->setNavigationBarStyle(1);
    // The picker's screens keep the status bar hidden, as the dialog does.
    UIApplication::sharedApplication()->setStatusBarHidden(true);
    if (SmeldUtility::isiPad())
    {
        m_GalleryPopover = std::make_shared<UIPopoverController>(picker);
        m_GalleryPopover->presentPopoverFromRect(CGRect{{0, 0}, {1, 1}}, view(), 0xF, true);
    }
    else
        presentViewController(picker, true, nullptr);
}

void SmeldDialog::imagePickerControllerDidFinishPickingMediaWithInfo(UIImagePickerController&, const NSDictionary& info)
{
    std::shared_ptr<UIImage> image;
    auto found = info.find(UIImagePickerControllerEditedImage);
    if (found != info.end())
        if (auto* held = std::any_cast<std::shared_ptr<UIImage>>(&found->second))
            image = *held;
    if (image != nullptr)
    {
        std::shared_ptr<UIImage> scaled = SmeldUtility::resizeImage(image, kPictureLength);
        const std::vector<uint8_t> jpeg = UIImageJPEGRepresentation(*scaled, 1.0);
        const std::string base64 = QelAESCrypt::base64Encoding(QelBytes(jpeg.begin(), jpeg.end()));
        replyToPage("javascript:window.native.getPictureCallback('" + SmeldScriptSafeText(base64) + "');", true);
    }
    if (m_GalleryPopover != nullptr)
        m_GalleryPopover->dismissPopoverAnimated(true);
    else
        _dismissModalViewController();
}

void SmeldDialog::imagePickerControllerDidCancel(UIImagePickerController&)
{
    if (m_GalleryPopover != nullptr)
        m_GalleryPopover->dismissPopoverAnimated(true);
    else
        _dismissModalViewController();
}

void SmeldDialog::_handleOpenBrowserScheme(const NSDictionary& p)
{
    const std::optional<std::string> url = Param(p, "url");
    if (!url)
        return;
    const std::optional<std::string> decoded = SmeldUtility::urlDecodedString(*url);
    if (!decoded || NSURL::URLWithString(*decoded) == nullptr)
        return;
    UIApplication* app = UIApplication::sharedApplication();
    if (app->canOpenURL(*decoded))
        app->openURL(*decoded);
}

void SmeldDialog::_handleGetAddressBookScheme(const NSDictionary& p)
{
    const std::string type = Lower(Param(p, "type").value_or(std::string()));
    int64_t book = 0;
    if (type == "phonenumber")
        book = kABBookTypePhoneNumber;
    else if (type == "email")
        book = kABBookTypeEmail;
    else
        return;
    const int64_t option = Lower(Param(p, "all").value_or(std::string())) == "true" ? 1 : 0;
    SmeldAddressBookManager::getAddressBook(book, option, [this](bool success, const std::string& text) {
        if (!success)
            return;
        replyToPage("javascript:window.native.getAddressBookCallback(" +
                        SmeldScriptSafeText(text.empty() ? "[]" : text) + ")",
                    true);
    });
}

void SmeldDialog::_handleGetPhoneNumber(const NSDictionary&)
{
    replyToPage("javascript:window.native.getPhoneNumberCallback('')", false);
}

void SmeldDialog::reportLogin(const NSDictionary& p)
{
    std::shared_ptr<SmeldDialogDelegate> delegate = m_Delegate.lock();
    if (delegate == nullptr)
        return;
    if (std::shared_ptr<SmeldLocalUser> user = SmeldLocalUser::localUserWithDictionary(p))
        delegate->dialogDidLoginSuccess(*this, user);
}

void SmeldDialog::_handleLoginScheme(const NSDictionary& p)
{
    reportLogin(p);
    m_ResponseResult = p;
    const std::optional<std::string> redirect = Param(p, kSmeldSchemeRedirectURI);
    if (redirect && !redirect->empty())
        _loadRedirectPageWithURLString(*redirect);
    else
        _dismiss();
}

void SmeldDialog::_loadRedirectPageWithURLString(const std::string& url)
{
    m_RequestURL = url.rfind("http", 0) == 0 ? url : m_ServerBaseURL + url;
    _loadURL();
}

void SmeldDialog::_handleLogoutScheme(const NSDictionary& p)
{
    if (std::shared_ptr<SmeldDialogDelegate> delegate = m_Delegate.lock())
        delegate->didLogoutDialog(*this);
    m_ResponseResult = p;
    _dismiss();
}

void SmeldDialog::_handleCloseScheme(const std::optional<NSDictionary>& p)
{
    if (p)
        m_ResponseResult = p;
    _dismiss();
}

void SmeldDialog::_handleGuestAcquireUidScheme(const NSDictionary& p)
{
    m_ResponseResult = p;
    _dismiss();
}

void SmeldDialog::_handleGuestBindScheme(const NSDictionary& p)
{
    reportLogin(p);
    m_ResponseResult = p;
    _dismiss();
}

void SmeldDialog::_handleExternalSocial(const NSDictionary& p, int64_t action, const char* replyFunction)
{
    const std::string name = Param(p, kSmeldFieldSocialService).value_or(std::string());
    const int64_t service = SmeldExternalSocialManager::getExternalSocialServiceTypeByName(name);
    // The reply may come after the dialog has ended: it goes to the web view, shown or not.
    std::weak_ptr<objc::Object> self = weak_from_this();
    const std::string function = replyFunction;
    std::shared_ptr<SmeldExternalSocialService> object = SmeldExternalSocialManager::request(
        service, action, std::nullopt,
        [self, name, action, function](const SmeldReply& reply, const SmeldError& error) {
            auto dialog = std::static_pointer_cast<SmeldDialog>(self.lock());
            if (dialog == nullptr)
                return;
            NSDictionary j;
            if (!error)
            {
                j = reply.value_or(NSDictionary());
                j[kSmeldFieldErrorCode] = 0LL;
            }
            else if (action == kSmeldSocialActionIsAuthorized || action == kSmeldSocialActionRequestFriends)
                j = {{kSmeldFieldSocialService, name},
                     {kSmeldFieldErrorCode, static_cast<long long>(error->code)},
                     {kSmeldFieldErrorMsg, NSErrorLocalizedDescription(*error)}};
            else if (action == kSmeldSocialActionRequestUserProfile)
                j = {{kSmeldFieldSocialService, name}, {kSmeldFieldErrorCode, -101LL}};
            else
                j = {{kSmeldFieldSocialService, name}, {kSmeldFieldErrorCode, static_cast<long long>(error->code)}};
            const std::string json = NSJSONSerialization::dataWithJSONObject(j).value_or("{}");
            dialog->replyToPage("javascript:window.native." + function + "(eval(" + SmeldScriptSafeText(json) + "))",
                                true);
        });
    if (object != nullptr)
        object->request();
}
