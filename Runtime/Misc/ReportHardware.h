#pragma once
// The hardware statistics report: once per installation, after graphics are up, one form-encoded
// POST describing the device, its graphics and the build. The reply is never read.
//
// The service's address is a setting that starts empty: without one nothing is sent (the report
// carries a device identifier and must not leave the machine unless the build asks for it).
#include <string>

class WWW;

// The values the report carries, before encoding.
struct HardwareReportValues
{
    std::string os, cpu, gfxName, gfxVendor, gfxVersion, gfxDriver;
    int cpuCount = 0;
    int ramMB = 0;
    int vramMB = 0;
    std::string screen;
    int platform = 0;
    std::string appId, uuid, model, engineVersion, build;
    bool hasBuildSettings = false;
    bool nativeDepthTexture = false;
    bool nativeShadowMap = false;
};

// Form-field escaping: a blank becomes "+", control and non-ASCII bytes and the characters
// @&;:<>=?"'/\!#%+ become "%xx" (lower-case hexadecimal); everything else is copied.
std::string EscapeFieldString(const std::string& text);
// The version text without the driver text and the separator before it, when the driver text is
// found at position 2 or later.
std::string RemoveDriverFromVersion(const std::string& version, const std::string& driver);
int HardwareReportFlags(const HardwareReportValues& values);
// The report's body, fields in the service's order (the hash over the salt and the device texts).
std::string BuildHardwareReportBody(const HardwareReportValues& values);
// What this device, its graphics and the loaded settings say.
HardwareReportValues GatherHardwareReportValues();

class HardwareInfoReporter
{
public:
    // Sends the report unless the process is automated, the player settings turn statistics off,
    // it was already sent ("StatsDone"), or no service address is set.
    void ReportHardwareInfo();
    // Releases the report's download.
    void Shutdown();
    WWW* GetDownload() const { return m_Download; }

private:
    WWW* m_Download = nullptr;
};

HardwareInfoReporter& GetHardwareInfoReporter();
// The service address ("http://host/HWStats.cgi"); empty: no report is sent.
void SetHardwareReportURL(const std::string& url);
const std::string& GetHardwareReportURL();
