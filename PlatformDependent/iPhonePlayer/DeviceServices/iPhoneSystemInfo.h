#pragma once
// Answers about the device and the operating system: model, generation and screen density,
// system name and version, identifiers, the system language, the no-backup file mark and the
// idle timer. The shell functions (Kesto*) talk to the platform; the engine's platform layer
// (systeminfo::, iphone::) forwards to them. Answers that cannot change while the app runs are
// computed once and kept; ResetDeviceInfoCaches forgets them (tests change the device).
#include <optional>
#include <string>
#include <vector>

#include "Runtime/Threads/ProcessorCount.h" // systeminfo::GetProcessorCount

// The device's identity that the shell stand-in has no platform source for: vendor and
// advertising identifiers. Fed by the harness. (The preferred languages are the user defaults'
// "AppleLanguages", which the device profile supplies.)
struct DeviceIdentity
{
    std::optional<std::string> vendorIdentifier{"6F9619FF-8B86-D011-B42D-00C04FC964FF"};
    // Whether the advertising service exists; without it the last known answers stay.
    bool advertisingAvailable = true;
    std::string advertisingIdentifier = "00000000-0000-0000-0000-000000000000";
    bool advertisingTrackingEnabled = false;
};
void SetDeviceIdentity(const DeviceIdentity& identity);

// Operating-system version tests, made once by the shell's trampoline (InitializeSystemVersionFlags);
// ios50orNewer is always set (the oldest system the player runs on).
extern bool ios50orNewer, ios60orNewer, ios70orNewer, ios80orNewer, ios81orNewer, ios82orNewer;
const DeviceIdentity& GetDeviceIdentity();
void ResetDeviceInfoCaches();

// The generation number (KestoEngine.iPhoneGeneration) of a "hw.machine" text; 0 when unknown.
int DeviceGenerationFromModel(const std::string& model);
// Screen density of a generation in dots per inch; -1 for a generation without one.
float DeviceDPIForGeneration(int generation);
// The SystemLanguage id of a preferred-language text by its first two characters; 40 (Unknown)
// when no code matches.
int SystemLanguageFromCode(const std::string& language);

// The rendering size the player settings' targetResolution asks for, given the device generation
// and the main display's size in pixels: 5, 6, 7 fixed sizes; 3 and 4 scaled by the generation;
// anything else the display size. Products are truncated toward zero.
void QueryTargetResolution(int targetResolution, int generation, int mainWidth, int mainHeight, int* width,
                           int* height);

// Shell functions. Texts stay valid for the process, except the advertising identifier's, which
// is valid until the next call.
const char* KestoDeviceModel();
int KestoDeviceGeneration();
float KestoDeviceDPI();
const char* KestoSystemName();
const char* KestoSystemVersion();
const char* KestoVendorIdentifier();
// The device identifier: the vendor identifier from iOS 7 on (ios70orNewer); before, the MD5 of the
// Wi-Fi interface "en0"'s hardware address as "%02X:..." text, in 32 lower-case hex digits (the
// vendor identifier when that address cannot be read). Kept once made; null when neither exists.
const char* KestoDeviceUniqueIdentifier();
const char* KestoAdvertisingIdentifier();
bool KestoAdvertisingTrackingEnabled();

// The application's idle timer (the device may sleep when it is enabled).
bool IsIdleTimerEnabled();
void SetIdleTimerEnabled(bool enabled);
// The system font folders the text code searches, in order, ending with a null entry.
const char** KestoFontDirs();

// Asks the application to open the URL; nothing is reported back.
void OpenURL(const std::string& url);
// Asks the system to vibrate (system sound 4095).
void Vibrate();
// How many times Vibrate was asked for (the stand-in's record).
int GetVibrationCount();

// The main bundle's folder (the text the engine's application folder is set to at start-up).
std::string GetApplicationPath();

namespace systeminfo
{
// KestoDeviceUniqueIdentifier as text (empty when there is none).
std::string GetDeviceUniqueIdentifier();
std::string GetDeviceModel();
std::string GetDeviceSystemName();
std::string GetDeviceSystemVersion();
// "%s %s" of the system name and version.
std::string GetOperatingSystem();
// Read once from the first preferred language, then kept.
int GetSystemLanguage();
// The local architecture's name as the system reports it, or "UNKNOWN".
std::string GetProcessorType();
// The processor count is systeminfo::GetProcessorCount (Runtime/Threads/ProcessorCount.h).
// Physical memory in megabytes (0 when the system does not tell); kept once known.
int GetPhysicalMemoryMB();
// Always 8 (IPhonePlayer).
int GetRuntimePlatform();
// Tests answer another platform code through GetRuntimePlatform; a negative value restores 8.
void SetRuntimePlatformOverride(int platform);
bool IsPlatformWebPlayer(int platform);
} // namespace systeminfo

namespace iphone
{
int GetDeviceGeneration();
int GetSystemLanguage();
// systeminfo::GetProcessorCount.
int GetProcessorCount();
// The shell's font folders (KestoFontDirs).
const char** GetFontDirs();
// Whether the system version compares, numerically, as at least `from` and below `before`.
bool isIOSVersionOrNewerButBefore(const std::string& from, const std::string& before);
// Marks the file so that device backups leave it out: the extended attribute
// "com.apple.MobileBackup" (in the user namespace here) set to the single byte 1. False when the
// file system refuses.
bool SetNoBackupFlag(const std::string& path);
// The first folder of the platform's search for a standard folder kind (NSSearchPathDirectory) in
// the user domain, with "~" expanded; empty when there is none.
std::string GetSpecialDirectory(unsigned long kind);
// The user's documents folder (the engine's persistent-data path) and caches folder (its
// temporary-cache path). The library folder is iphone::GetLibraryDirectory, which the shell sets
// from GetSpecialDirectory at start-up.
std::string GetUserDirectory();
std::string GetCacheDirectory();
// The main bundle's information entry "UILaunchImageFile", empty when missing.
std::string GetLaunchImageAssetCatalog();
// The entry "UILaunchStoryboardName", read once and kept for the process; null when missing.
const char* GetLaunchScreenXib();
// The device stops generating orientation notifications if it does (input shut-down).
void StopOrientationNotifications();
} // namespace iphone
