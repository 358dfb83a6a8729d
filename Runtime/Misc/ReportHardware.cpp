#include "Runtime/Misc/ReportHardware.h"

#include <cstdio>
#include <cstring>

#include "PlatformDependent/iPhonePlayer/DeviceServices/iPhoneSystemInfo.h"
#include "Runtime/Export/WWW/WWW.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Graphics/ScreenManager.h"
#include "Runtime/Misc/BuildSettings.h"
#include "Runtime/Misc/PlayerSettings.h"
#include "Runtime/Serialize/SerializedFile.h"
#include "Runtime/Threads/ProcessorCount.h"
#include "Runtime/Utilities/Argv.h"
#include "Runtime/Utilities/GlobalPreferences.h"
#include "Runtime/Utilities/Word.h" // BytesToHexString
#include "stand-ins/uikit/CommonCrypto.h"

namespace
{
const char* const kHardwareReportDoneKey = "StatsDone";
// Mixed into the hash only; the same in every report (28 characters).
const char* const kHardwareReportSalt = "kesto-hardware-report-salt-1";
static_assert(sizeof("kesto-hardware-report-salt-1") == 29, "the salt has 28 characters");

std::string gHardwareReportURL;

// The platform's MD5 of the text as 32 lower-case hex digits.
std::string ComputeMD5Hash(const std::string& text)
{
    unsigned char digest[CC_MD5_DIGEST_LENGTH];
    CC_MD5(text.data(), static_cast<CC_LONG>(text.size()), digest);
    return BytesToHexString(digest, sizeof(digest));
}

std::string Decimal(int value)
{
    char text[16];
    std::snprintf(text, sizeof(text), "%i", value);
    return text;
}

} // namespace

std::string EscapeFieldString(const std::string& text)
{
    static const char kEscaped[] = "@&;:<>=?\"'/\\!#%+";
    std::string result;
    result.reserve(text.size());
    for (unsigned char c : text)
    {
        if (c == ' ')
            result += '+';
        else if (c < 0x20 || c > 0x7E || std::strchr(kEscaped, c) != nullptr)
        {
            char hex[4];
            std::snprintf(hex, sizeof(hex), "%%%02x", c);
            result += hex;
        }
        else
            result += static_cast<char>(c);
    }
    return result;
}

std::string RemoveDriverFromVersion(const std::string& version, const std::string& driver)
{
    if (driver.empty())
        return version;
    const size_t at = version.find(driver);
    if (at == std::string::npos || at < 2)
        return version;
    std::string result = version;
    result.erase(at - 1, driver.size() + 1);
    return result;
}

int HardwareReportFlags(const HardwareReportValues& values)
{
    // The CPU feature bits (8-10, 12-17) stay clear: the engine's CPU information does not detect
    // them on this platform.
    uint32_t flags = values.hasBuildSettings ? 0x2u : 0u;
    flags |= 0xC0u | 0x800u;
    if (values.nativeDepthTexture)
        flags |= 0x1000000u;
    if (values.nativeShadowMap)
        flags |= 0x2000000u;
    flags |= 0xC0000000u;
    return static_cast<int>(flags);
}

std::string BuildHardwareReportBody(const HardwareReportValues& values)
{
    const std::string version = RemoveDriverFromVersion(values.gfxVersion, values.gfxDriver);
    const std::string hash = ComputeMD5Hash(std::string(kHardwareReportSalt) + values.uuid + values.os + values.cpu +
                                            values.gfxName + values.gfxVendor + version);
    std::string body;
    body += "os=" + EscapeFieldString(values.os);
    body += "&cpu=" + EscapeFieldString(values.cpu);
    body += "&gfxname=" + EscapeFieldString(values.gfxName);
    body += "&gfxvendor=" + EscapeFieldString(values.gfxVendor);
    body += "&gfxversion=" + EscapeFieldString(version);
    body += "&gfxdriver=" + EscapeFieldString(values.gfxDriver);
    body += "&cpucount=" + Decimal(values.cpuCount);
    body += "&ram=" + Decimal(values.ramMB);
    body += "&vram=" + Decimal(values.vramMB);
    body += "&screen=" + EscapeFieldString(values.screen);
    body += "&platform=" + Decimal(values.platform);
    body += "&flags=" + Decimal(HardwareReportFlags(values));
    body += "&hash=" + hash;
    body += "&appId=" + EscapeFieldString(values.appId);
    body += "&uuid=" + values.uuid;
    body += "&model=" + values.model;
    body += "&kesto=" + values.engineVersion;
    body += "&build=" + values.build;
    return body;
}

HardwareReportValues GatherHardwareReportValues()
{
    HardwareReportValues values;
    values.os = systeminfo::GetOperatingSystem();
    values.cpu = systeminfo::GetProcessorType();
    values.gfxName = gGraphicsCaps.rendererString;
    values.gfxVendor = gGraphicsCaps.vendorString;
    values.gfxVersion = gGraphicsCaps.fixedVersionString;
    values.gfxDriver = gGraphicsCaps.driverVersionString;
    values.cpuCount = systeminfo::GetProcessorCount();
    values.ramMB = systeminfo::GetPhysicalMemoryMB();
    values.vramMB = static_cast<int>(gGraphicsCaps.videoMemoryMB);
    if (ScreenManager* screen = GetScreenManagerPtr())
    {
        char text[32];
        std::snprintf(text, sizeof(text), "%u x %u", static_cast<unsigned>(screen->GetWidth()),
                      static_cast<unsigned>(screen->GetHeight()));
        values.screen = text;
    }
    values.platform = systeminfo::GetRuntimePlatform();
    if (PlayerSettings* settings = GetPlayerSettingsPtr())
        values.appId = settings->iPhoneBundleIdentifier;
    values.uuid = systeminfo::GetDeviceUniqueIdentifier();
    values.model = systeminfo::GetDeviceModel();
    values.engineVersion = KESTO_VERSION;
    BuildSettings* build = GetBuildSettingsPtr();
    values.hasBuildSettings = build != nullptr;
    values.build = build != nullptr ? build->m_Version : "0.0.0";
    values.nativeDepthTexture = gGraphicsCaps.hasNativeDepthTexture;
    values.nativeShadowMap = gGraphicsCaps.hasNativeShadowMap;
    return values;
}

void HardwareInfoReporter::ReportHardwareInfo()
{
    PlayerSettings* settings = GetPlayerSettingsPtr();
    if (!IsHumanControllingUs() || settings == nullptr || !settings->enableHWStatistics ||
        GetGlobalBoolPreference(kHardwareReportDoneKey, false) || gHardwareReportURL.empty())
        return;
    // Recorded first: a failed transfer is not repeated.
    SetGlobalBoolPreference(kHardwareReportDoneKey, true);
    const std::string body = BuildHardwareReportBody(GatherHardwareReportValues());
    WWW::Headers headers;
    headers["Content-Type"] = "application/x-www-form-urlencoded";
    Shutdown();
    m_Download = WWW::Create(gHardwareReportURL.c_str(), body.c_str(), static_cast<int>(body.size()), headers, false,
                             false, 0, 0);
}

void HardwareInfoReporter::Shutdown()
{
    if (m_Download != nullptr)
        m_Download->Release();
    m_Download = nullptr;
}

HardwareInfoReporter& GetHardwareInfoReporter()
{
    static HardwareInfoReporter reporter;
    return reporter;
}

void SetHardwareReportURL(const std::string& url)
{
    gHardwareReportURL = url;
}

const std::string& GetHardwareReportURL()
{
    return gHardwareReportURL;
}
