#pragma once
// The account platform's helpers: view controllers, URL text coding, device facts for the
// cookies, query parsing and value conversion for the web dialog and the social services, the
// close-button picture and image scaling for the dialog.
#include <any>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "stand-ins/uikit/Foundation.h" // NSDictionary

class UIImage;
class UIViewController;

class SmeldUtility
{
public:
    static UIViewController* getRootViewController();
    static UIViewController* getTopMostViewController();
    // Percent-encoded UTF-8, with ":!*();@/&?#[]+$,='%’" and the double quote escaped too.
    static std::string urlEncodedString(const std::string& text);
    // "+" becomes a blank, then percent escapes are decoded; none when an escape is malformed.
    static std::optional<std::string> urlDecodedString(const std::string& text);
    static std::string encryptedString(const std::string& text);
    static std::string getMD5FromData(const std::string& data);
    static std::string getMacAddress();
    static std::string getDeviceName();
    static std::string getPlatform() { return "ios"; }
    static std::string getOSVersion();
    static std::optional<std::string> getVendorIdentifier();
    static std::optional<std::string> getAdvertisingIdentifier();
    // The query as a dictionary of texts; none when missing or empty.
    static std::optional<NSDictionary> queryDictionaryFromURL(const std::string& url);
    // Absent -> JSON null; a text stays; anything else its description.
    static std::any resultValueParse(const std::any& value);
    static std::string getSystemLanguage();
    static bool isRetinaDisplay();
    static bool isiPad();
    static double displayScale();
    static std::string getSmeldCloseImage();
    static void makeSmeldCloseImage(const std::string& path);
    static std::shared_ptr<UIImage> resizeImage(const std::shared_ptr<UIImage>& image, double preferLength);
    static bool isFacebookAppInstalled();
};
