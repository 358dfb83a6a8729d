#pragma once
// The device the shell pretends to be: screen size in points and scale, machine name
// ("hw.machine"), system version, interface idiom and which system frameworks exist.
//
// Profiles are JSON objects, every key optional:
//   { "machine": "iPhone7,2", "model": "iPhone", "name": "Kesto test phone",
//     "systemName": "iPhone OS", "systemVersion": "8.1", "idiom": 0,
//     "screen": { "width": 375, "height": 667, "scale": 2, "nativeScale": 2 },
//     "frameworks": { "Metal": false, "GameController": true },
//     "accelerometer": true, "gyroscope": true, "deviceMotion": true,
//     "network": "wifi", "paymentsAllowed": true, "urlSchemes": ["VelmoraSub"],
//     "languages": ["en"], "interfaces": { "en0": "02:4B:45:53:54:4F" },
//     "country": "US", "carrier": { "mcc": "450", "mnc": "05" },
//     "vendorId": "<UUID>", "advertisingId": "<UUID>" }
#include <map>
#include <string>
#include <vector>

namespace uikit
{
struct ScreenProfile
{
    double width = 320.0;  // points, portrait
    double height = 568.0; // points, portrait
    double scale = 2.0;
    double nativeScale = 0.0; // 0: same as scale
};

struct DeviceProfile
{
    std::string machine = "iPhone6,1";
    std::string model = "iPhone";
    std::string name = "Kesto";
    std::string systemName = "iPhone OS";
    std::string systemVersion = "8.1";
    int idiom = 0; // 0 phone, 1 pad
    ScreenProfile screen;
    // Frameworks named here are present or absent as said; unnamed ones follow the defaults:
    // the usual system frameworks present, "Metal" and "GameController" absent.
    std::map<std::string, bool> frameworks;
    bool accelerometer = true;
    bool gyroscope = true;
    bool deviceMotion = true;
    // The internet connection the reachability service reports: "wifi", "cellular" or "none".
    std::string network = "wifi";
    // Whether the store lets the user buy.
    bool paymentsAllowed = true;
    // The user switched the app's notifications off: the current notification settings have no type.
    bool notificationsRefused = false;
    // URL schemes that installed apps registered (besides "http" and "https"), which
    // canOpenURL answers true for.
    std::vector<std::string> urlSchemes;
    // The preferred languages, first the one in use: the user defaults' global "AppleLanguages".
    std::vector<std::string> languages{"en"};
    // The network interfaces by name with their hardware (link-layer) address, six bytes as
    // "XX:XX:XX:XX:XX:XX". The Wi-Fi interface "en0" is there unless a profile says otherwise.
    std::map<std::string, std::string> interfaces{{"en0", "02:4B:45:53:54:4F"}};
    // The current locale's country code (NSLocaleCountryCode); empty when the locale has none.
    std::string country = "US";
    // The SIM provider's codes (CoreTelephony), "mcc" and "mnc"; empty: no SIM. A code the provider
    // does not report is left out.
    std::map<std::string, std::string> carrier;
    // The device's identifiers as UUID texts: identifierForVendor, and the advertising identifier
    // that ASIdentifierManager answers while the "AdSupport" framework is present.
    std::string vendorId = "6B0F2C51-3E7A-4D58-9A41-0C2E8F7D3B16";
    std::string advertisingId = "1D4A7E90-52C3-4F86-B0E9-7A3C6D2F8E45";

    bool hasFramework(const std::string& name) const;
};

// Parses a profile; on failure answers false with a message in error and leaves out untouched.
bool ParseDeviceProfile(const std::string& json, DeviceProfile& out, std::string* error = nullptr);
bool LoadDeviceProfile(const std::string& path, DeviceProfile& out, std::string* error = nullptr);

// The profile in force (the defaults above until one is set), copied under its lock: another
// thread may set a new one meanwhile.
DeviceProfile GetDeviceProfile();
// The profile's internet connection ("wifi", "cellular", "none"), read without copying the whole
// profile: the reachability service is asked every fixed step.
std::string GetDeviceNetwork();
void SetDeviceProfile(const DeviceProfile& profile);
} // namespace uikit

// sysctlbyname as the platform offers it: "hw.machine" and "hw.model" answer the profile's
// machine name; other names fail with -1. With a null buffer the needed size is stored in *size.
extern "C" int sysctlbyname(const char* name, void* buffer, size_t* size, void* newValue, size_t newSize);

// The kernel's interface-list entry of a network interface (the routing sysctl's link-layer
// record) as far as callers read it: the interface's six hardware-address bytes. False, with
// `address` untouched, when the device has no interface of that name.
bool InterfaceLinkLayerAddress(const char* interfaceName, unsigned char address[6]);
