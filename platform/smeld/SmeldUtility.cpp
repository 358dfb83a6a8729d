#include "platform/smeld/SmeldUtility.h"

#include <cctype>
#include <cmath>
#include <cstring>
#include <cstdio>
#include <ctime>
#include <filesystem>

#include "platform/services/QelCommonModule/QelCrypto.h" // QelAESCrypt
#include "platform/smeld/SmeldResources.h"
#include "platform/smeld/vendor/UIWindow+TopMostViewController.h"
#include "stand-ins/uikit/Clock.h"
#include "stand-ins/uikit/CommonCrypto.h"
#include "stand-ins/uikit/DeviceProfile.h"
#include "stand-ins/uikit/JSONSerialization.h"
#include "stand-ins/uikit/RunLoop.h"
#include "stand-ins/uikit/UIKit.h"

UIViewController* SmeldUtility::getRootViewController()
{
    for (UIWindow* window : UIApplication::sharedApplication()->windows())
        if (window->rootViewController() != nullptr)
            return window->rootViewController();
    return nullptr;
}

UIViewController* SmeldUtility::getTopMostViewController()
{
    const std::vector<UIWindow*> windows = UIApplication::sharedApplication()->windows();
    return windows.empty() ? nullptr : topMostViewController(*windows.front());
}

std::string SmeldUtility::urlEncodedString(const std::string& text)
{
    static const char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (size_t i = 0; i < text.size(); ++i)
    {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        // U+2019 (E2 80 99) is in the escaped set like any other non-ASCII character.
        const bool plain = (std::isalnum(c) && c < 0x80) || c == '-' || c == '.' || c == '_' || c == '~';
        if (plain)
            out += static_cast<char>(c);
        else
        {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

std::optional<std::string> SmeldUtility::urlDecodedString(const std::string& text)
{
    auto hex = [](char c) -> int {
        if (c >= '0' && c <= '9')
            return c - '0';
        if (c >= 'a' && c <= 'f')
            return c - 'a' + 10;
        if (c >= 'A' && c <= 'F')
            return c - 'A' + 10;
        return -1;
    };
    std::string out;
    for (size_t i = 0; i < text.size(); ++i)
    {
        if (text[i] == '+')
            out += ' ';
        else if (text[i] == '%')
        {
            if (i + 2 >= text.size() || hex(text[i + 1]) < 0 || hex(text[i + 2]) < 0)
                return std::nullopt;
            out += static_cast<char>(hex(text[i + 1]) * 16 + hex(text[i + 2]));
            i += 2;
        }
        else
            out += text[i];
    }
    // The decoded bytes must be UTF-8, as the platform's decoding demands.
    if (NSString::stringWithUTF8Bytes(out.data(), out.size()) == nullptr)
        return std::nullopt;
    return out;
}

std::string SmeldUtility::getMD5FromData(const std::string& data)
{
    unsigned char digest[CC_MD5_DIGEST_LENGTH];
    CC_MD5(data.data(), static_cast<CC_LONG>(data.size()), digest);
    std::string out;
    char byte[3];
    for (unsigned char d : digest)
    {
        std::snprintf(byte, sizeof(byte), "%02x", d);
        out += byte;
    }
    return out;
}

std::string SmeldUtility::encryptedString(const std::string& text)
{
    char seconds[32];
    std::snprintf(seconds, sizeof(seconds), "%.0lf", static_cast<double>(std::time(nullptr)));
    const std::string m1 = getMD5FromData(seconds);
    const std::optional<QelBytes> sealed =
        QelAESCrypt::QelAES128EncryptWithKey(QelBytes(text.begin(), text.end()), m1.substr(0, 16));
    const std::string base64 = sealed ? QelAESCrypt::base64Encoding(*sealed) : std::string();
    return m1 + getMD5FromData(text) + urlEncodedString(base64);
}

std::string SmeldUtility::getMacAddress()
{
    unsigned char address[6];
    if (!InterfaceLinkLayerAddress("en0", address))
        return {};
    char text[13];
    std::snprintf(text, sizeof(text), "%02x%02x%02x%02x%02x%02x", address[0], address[1], address[2], address[3],
                  address[4], address[5]);
    return text;
}

std::string SmeldUtility::getDeviceName()
{
    size_t size = 0;
    if (sysctlbyname("hw.machine", nullptr, &size, nullptr, 0) != 0 || size == 0)
        return {};
    std::string machine(size, '\0');
    sysctlbyname("hw.machine", machine.data(), &size, nullptr, 0);
    machine.resize(std::strlen(machine.c_str()));
    return machine;
}

std::string SmeldUtility::getOSVersion()
{
    return UIDevice::currentDevice()->systemVersion();
}

std::optional<std::string> SmeldUtility::getVendorIdentifier()
{
    const std::string& id = uikit::GetDeviceProfile().vendorId;
    return id.empty() ? std::nullopt : std::optional<std::string>(id);
}

std::optional<std::string> SmeldUtility::getAdvertisingIdentifier()
{
    if (!IsFrameworkLoaded("AdSupport") && !uikit::GetDeviceProfile().hasFramework("AdSupport"))
        return std::nullopt;
    const std::string& id = uikit::GetDeviceProfile().advertisingId;
    return id.empty() ? std::nullopt : std::optional<std::string>(id);
}

std::optional<NSDictionary> SmeldUtility::queryDictionaryFromURL(const std::string& url)
{
    const size_t mark = url.find('?');
    if (mark == std::string::npos)
        return std::nullopt;
    const size_t hash = url.find('#', mark);
    const std::string query = url.substr(mark + 1, hash == std::string::npos ? std::string::npos : hash - mark - 1);
    if (query.empty())
        return std::nullopt;
    NSDictionary out;
    size_t start = 0;
    while (start <= query.size())
    {
        size_t end = query.find('&', start);
        if (end == std::string::npos)
            end = query.size();
        const std::string part = query.substr(start, end - start);
        if (!part.empty())
        {
            const size_t eq = part.find('=');
            if (eq == std::string::npos)
                out[part] = std::string();
            else
                out[part.substr(0, eq)] = part.substr(eq + 1);
        }
        start = end + 1;
    }
    return out;
}

std::any SmeldUtility::resultValueParse(const std::any& value)
{
    if (!value.has_value())
        return NSNull{};
    if (std::any_cast<std::string>(&value) != nullptr)
        return value;
    return NSDescription(value);
}

std::string SmeldUtility::getSystemLanguage()
{
    const std::vector<std::string>& languages = uikit::GetDeviceProfile().languages;
    return languages.empty() ? std::string() : languages.front();
}

bool SmeldUtility::isRetinaDisplay()
{
    return UIScreen::mainScreen()->scale() > 1.0;
}

bool SmeldUtility::isiPad()
{
    return UIDevice::currentDevice()->userInterfaceIdiom() == UIUserInterfaceIdiomPad;
}

double SmeldUtility::displayScale()
{
    return std::min<double>(UIScreen::mainScreen()->scale(), 2.0);
}

std::string SmeldUtility::getSmeldCloseImage()
{
    const std::vector<std::string> caches =
        NSSearchPathForDirectoriesInDomains(NSCachesDirectory, NSUserDomainMask, true);
    if (caches.empty())
        return {};
    const std::string directory = caches.back();
    std::error_code ignored;
    if (!std::filesystem::exists(directory, ignored))
        std::filesystem::create_directories(directory, ignored);
    const std::string path = directory + "/x.png";
    if (!std::filesystem::exists(path, ignored))
        makeSmeldCloseImage(path);
    return path;
}

void SmeldUtility::makeSmeldCloseImage(const std::string& path)
{
    // The picture for this device is chosen now, on the main thread; the write goes to the
    // background queue and touches only its own file.
    std::string bytes = SmeldResources::closeImageData();
    DispatchAsyncGlobal([path, bytes = std::move(bytes)] { uikit::WriteFileAtomically(path, bytes); });
}

std::shared_ptr<UIImage> SmeldUtility::resizeImage(const std::shared_ptr<UIImage>& image, double preferLength)
{
    if (image == nullptr)
        return nullptr;
    const double w = image->size().width, h = image->size().height;
    if (w <= preferLength && h <= preferLength)
        return image;
    const float s = static_cast<float>(preferLength) / static_cast<float>(std::max(w, h));
    const int nw = std::max(1, static_cast<int>(std::lround(w * s))),
              nh = std::max(1, static_cast<int>(std::lround(h * s)));
    const std::vector<uint8_t>& src = image->rgba();
    std::vector<uint8_t> out(static_cast<size_t>(nw) * nh * 4, 0);
    const int sw = static_cast<int>(w), sh = static_cast<int>(h);
    if (src.size() == static_cast<size_t>(sw) * sh * 4)
    {
        // Each new pixel is the average of the source pixels it covers (the picture stays upright).
        for (int y = 0; y < nh; ++y)
            for (int x = 0; x < nw; ++x)
            {
                const int x0 = x * sw / nw, x1 = std::max(x0 + 1, (x + 1) * sw / nw);
                const int y0 = y * sh / nh, y1 = std::max(y0 + 1, (y + 1) * sh / nh);
                unsigned sum[4] = {0, 0, 0, 0};
                for (int yy = y0; yy < y1; ++yy)
                    for (int xx = x0; xx < x1; ++xx)
                        for (int c = 0; c < 4; ++c)
                            sum[c] += src[(static_cast<size_t>(yy) * sw + xx) * 4 + c];
                const unsigned n = static_cast<unsigned>((x1 - x0) * (y1 - y0));
                for (int c = 0; c < 4; ++c)
                    out[(static_cast<size_t>(y) * nw + x) * 4 + c] = static_cast<uint8_t>(sum[c] / n);
            }
    }
    return UIImage::imageWithRGBA(nw, nh, std::move(out));
}

bool SmeldUtility::isFacebookAppInstalled()
{
    return UIApplication::sharedApplication()->canOpenURL("fb://");
}
