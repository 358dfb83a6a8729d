// Device and system answers: generation and density tables, the language map, the operating-system
// text, identifiers and the no-backup mark.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <sys/xattr.h>
#include <unistd.h>

#include "PlatformDependent/iPhonePlayer/DeviceServices/CrashHandling.h"
#include "PlatformDependent/iPhonePlayer/DeviceServices/iPhoneSystemInfo.h"
#include "stand-ins/uikit/DeviceProfile.h"
#include "stand-ins/uikit/defaults/NSUserDefaults.h"
#include "stand-ins/uikit/Scenario.h"
#include "tests/Support/TestFolders.h"

namespace
{
TEST(DeviceInfo, GenerationAndDensityByModel)
{
    struct Case
    {
        const char* model;
        int generation;
        float dpi;
    };
    // Models outside the listed ones still get an answer by family: "iPhone9,9" gives 10001,
    // "iPad5,1" 10002 and "iPod9,1" 10003, each with a usable density. "x86_64" belongs to no
    // family and gives generation 0, whose density is -1.
    const Case cases[] = {
        {"iPhone2,1", 3, 163},   {"iPhone3,1", 8, 326},     {"iPhone4,1", 11, 326},  {"iPhone5,2", 13, 326},
        {"iPhone5,3", 17, 326},  {"iPhone6,1", 18, 326},    {"iPhone7,2", 21, 326},  {"iPhone7,1", 22, 401},
        {"iPod1,1", 4, 163},     {"iPod4,1", 9, 326},       {"iPod5,1", 14, 326},    {"iPad1,1", 7, 132},
        {"iPad2,4", 10, 132},    {"iPad2,5", 15, 163},      {"iPad3,3", 12, 264},    {"iPad3,4", 16, 264},
        {"iPad4,3", 19, 264},    {"iPad4,4", 20, 326},      {"iPad4,7", 23, 326},    {"iPad5,3", 24, 264},
        {"iPad5,1", 10002, 264}, {"iPhone9,9", 10001, 326}, {"iPod9,1", 10003, 326}, {"x86_64", 0, -1},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(c.generation, DeviceGenerationFromModel(c.model)) << c.model;
        EXPECT_EQ(c.dpi, DeviceDPIForGeneration(c.generation)) << c.model;
    }
}

TEST(DeviceInfo, LanguagesMapByTheirFirstTwoLetters)
{
    struct Case
    {
        const char* code;
        int id;
    };
    // Region and script suffixes play no part, so "pt-BR" is looked up as "pt". "hr" and "sr"
    // share the id 31, and both an unlisted code such as "xx" and one that is too short, such as
    // "e", end at 40.
    const Case cases[] = {{"pt-BR", 28}, {"zh-Hans", 6}, {"nb", 26}, {"iw", 17}, {"hr", 31},
                          {"sr", 31},    {"en-GB", 10},  {"xx", 40}, {"e", 40},  {"", 40}};
    for (const Case& c : cases)
        EXPECT_EQ(c.id, SystemLanguageFromCode(c.code)) << c.code;
}

TEST(DeviceInfo, TargetResolutionBySettingAndGeneration)
{
    struct Case
    {
        int setting, generation, w, h;
    };
    // All rows start from a 640 x 960 screen. Settings 3 and 4 scale it by an amount that depends
    // on the generation: setting 3 gives 0.6 on generation 8 (384 x 576), 0.5 on 7 and 0.75 on 18.
    // Setting 7 is no scale, since 768 x 1024 has another shape than the screen, and setting 0
    // keeps the screen's size.
    const Case cases[] = {
        {5, 18, 320, 480}, {6, 18, 640, 960}, {7, 18, 768, 1024}, {3, 8, 384, 576},  {3, 7, 320, 480},
        {3, 18, 480, 720}, {4, 8, 512, 768},  {4, 7, 480, 720},   {4, 18, 640, 960}, {0, 8, 640, 960},
    };
    for (const Case& c : cases)
    {
        // No row expects 0, so a call that leaves its outputs unwritten fails.
        int w = 0, h = 0;
        QueryTargetResolution(c.setting, c.generation, 640, 960, &w, &h);
        EXPECT_EQ(c.w, w) << "setting " << c.setting << " generation " << c.generation;
        EXPECT_EQ(c.h, h) << "setting " << c.setting << " generation " << c.generation;
    }
}

// Runs each test on a known device. The shell's profile, the cached answers and the device
// identity are all process-wide, so they are replaced before a test and put back to defaults after
// it.
class DeviceInfoShell : public ::testing::Test
{
protected:
    void SetUp() override
    {
        uikit::DeviceProfile profile;
        profile.machine = "iPhone7,1";
        profile.systemName = "iPhone OS";
        profile.systemVersion = "8.1";
        uikit::ResetShell(profile);
        // Answers such as the language and the unique identifier are kept after their first read.
        // Without this reset a test would see values from the device of an earlier test instead of
        // the profile just installed.
        ResetDeviceInfoCaches();
        SetDeviceIdentity(DeviceIdentity());
    }
    void TearDown() override
    {
        uikit::ResetShell();
        ResetDeviceInfoCaches();
        SetDeviceIdentity(DeviceIdentity());
    }
};

TEST_F(DeviceInfoShell, DeviceTextsComeFromTheShell)
{
    EXPECT_STREQ("iPhone7,1", KestoDeviceModel());
    // The generation follows from the model text and the density from the generation: "iPhone7,1"
    // leads to 22, and 22 to 401, as in the table test above.
    EXPECT_EQ(22, KestoDeviceGeneration());
    EXPECT_EQ(401.0f, KestoDeviceDPI());
    EXPECT_EQ("iPhone OS 8.1", systeminfo::GetOperatingSystem());
    EXPECT_EQ(8, systeminfo::GetRuntimePlatform());
    // Platform 3 counts as a web player; 8, the value this device reports, does not.
    EXPECT_TRUE(systeminfo::IsPlatformWebPlayer(3));
    EXPECT_FALSE(systeminfo::IsPlatformWebPlayer(8));
}

// The standard folders of the user domain below the home folder, and the bundle's launch entries.
TEST_F(DeviceInfoShell, FoldersAndBundleEntries)
{
    uikit::SetHomeDirectory("/home/app");
    uikit::SetMainBundlePath("/bundle/App.app");
    const struct
    {
        unsigned long kind;
        const char* path;
    } cases[] = {
        {NSDocumentDirectory, "/home/app/Documents"},
        {NSLibraryDirectory, "/home/app/Library"},
        {NSCachesDirectory, "/home/app/Library/Caches"},
        {1 /* applications: none in the user domain here */, ""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.kind);
        EXPECT_EQ(c.path, iphone::GetSpecialDirectory(c.kind));
    }
    EXPECT_EQ("/home/app/Documents", iphone::GetUserDirectory());
    EXPECT_EQ("/home/app/Library/Caches", iphone::GetCacheDirectory());
    // The last argument turns tilde expansion off, so the home folder set above must not appear in
    // the path.
    EXPECT_EQ((std::vector<std::string>{"~/Documents"}),
              NSSearchPathForDirectoriesInDomains(NSDocumentDirectory, NSUserDomainMask, false));
    EXPECT_EQ("/bundle/App.app", GetApplicationPath());

    // A missing bundle entry reads as an empty text. The entry is added only after this first call
    // and the second call must see it, so this answer is not one of the kept ones.
    EXPECT_EQ("", iphone::GetLaunchImageAssetCatalog());
    uikit::SetInfoValue("UILaunchImageFile", std::string("LaunchImage"));
    EXPECT_EQ("LaunchImage", iphone::GetLaunchImageAssetCatalog());
}

TEST_F(DeviceInfoShell, SystemLanguageIsReadOnceAndKept)
{
    // The preferred languages are the user defaults' "AppleLanguages" of the global domain.
    uikit::SetPreferredLanguages({"ja-JP", "en"});
    // Only the first preferred language decides: "ja-JP" gives 22, while the "en" behind it would
    // give 10.
    EXPECT_EQ(22, systeminfo::GetSystemLanguage());
    uikit::SetPreferredLanguages({"fr"});
    // The first read went through systeminfo and this one goes through iphone, so the two entry
    // points must share one kept answer.
    EXPECT_EQ(22, iphone::GetSystemLanguage()) << "kept after the first read";
    // Needed before the next read, which would otherwise still answer 22 and never look at the
    // empty list.
    ResetDeviceInfoCaches();
    uikit::SetPreferredLanguages({});
    EXPECT_EQ(40, systeminfo::GetSystemLanguage()) << "no preferred language: Unknown";
}

TEST_F(DeviceInfoShell, IdentifiersAndTheirFallbacks)
{
    DeviceIdentity identity;
    // An identity without a vendor identifier makes the accessor answer null, not an empty text.
    identity.vendorIdentifier.reset();
    identity.advertisingIdentifier = "AD-1";
    identity.advertisingTrackingEnabled = true;
    SetDeviceIdentity(identity);
    EXPECT_EQ(nullptr, KestoVendorIdentifier());
    EXPECT_STREQ("AD-1", KestoAdvertisingIdentifier());
    EXPECT_TRUE(KestoAdvertisingTrackingEnabled());
    identity.advertisingAvailable = false; // the service goes away: the last answers stay
    identity.advertisingIdentifier = "AD-2";
    identity.advertisingTrackingEnabled = false;
    // The new identity holds "AD-2" and false, but neither may show: while the service is
    // unavailable the accessors repeat what they last answered, "AD-1" and true. The caches must
    // not be reset in between, because the test is about those remembered answers.
    SetDeviceIdentity(identity);
    EXPECT_STREQ("AD-1", KestoAdvertisingIdentifier());
    EXPECT_TRUE(KestoAdvertisingTrackingEnabled());
}

// From iOS 7 on the device identifier is the vendor identifier; before, the MD5 of the Wi-Fi
// interface's hardware address written "%02X:..." (digests made with md5sum), and the vendor
// identifier when the device has no "en0". The first answer is kept.
TEST_F(DeviceInfoShell, UniqueIdentifierByVersionAndWiFiAddress)
{
    const char* const kVendor = "6F9619FF-8B86-D011-B42D-00C04FC964FF";
    const struct
    {
        const char* name;
        bool ios7;
        const char* en0; // null: no such interface
        bool vendorPresent;
        const char* expected; // null: no identifier
    } cases[] = {
        {"iOS 7: the vendor identifier", true, "02:4B:45:53:54:4F", true, kVendor},
        {"iOS 6: the address digest", false, "02:4B:45:53:54:4F", true, "bd17013beb87e4bb96ad1e732578d35e"},
        {"lower-case digits are written upper-case", false, "0a:1b:2c:3d:4e:5f", true,
         "38617b92165ebb1f5725b703843c2897"},
        {"no en0: the vendor identifier", false, nullptr, true, kVendor},
        {"neither", false, nullptr, false, nullptr},
    };
    // The version flag is a global that the rows set directly, without going through the profile's
    // system version. Its old value is restored after the loop for the tests that follow.
    const bool wasIos7 = ios70orNewer;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        uikit::DeviceProfile profile;
        // Removes whatever interfaces a default profile comes with, so that a row with a null en0
        // really describes a device without one.
        profile.interfaces.clear();
        if (c.en0 != nullptr)
            profile.interfaces["en0"] = c.en0;
        uikit::ResetShell(profile);
        ResetDeviceInfoCaches();
        DeviceIdentity identity;
        if (!c.vendorPresent)
            identity.vendorIdentifier.reset();
        SetDeviceIdentity(identity);
        ios70orNewer = c.ios7;

        const char* identifier = KestoDeviceUniqueIdentifier();
        if (c.expected == nullptr)
        {
            EXPECT_EQ(nullptr, identifier);
            // The C entry point reports a missing identifier as null, and the engine-side wrapper
            // turns that into an empty text.
            EXPECT_EQ("", systeminfo::GetDeviceUniqueIdentifier());
            continue;
        }
        ASSERT_NE(nullptr, identifier);
        EXPECT_STREQ(c.expected, identifier);
        EXPECT_EQ(c.expected, systeminfo::GetDeviceUniqueIdentifier());
        // Kept: a later change of the device does not change the answer.
        ios70orNewer = !c.ios7;
        uikit::ResetShell();
        // The caches are not reset before this call. Computed afresh, the "iOS 6" row would now
        // give the vendor identifier, because its flag has been flipped to true; the digest can
        // only come from the kept answer.
        EXPECT_STREQ(c.expected, KestoDeviceUniqueIdentifier());
    }
    ios70orNewer = wasIos7;
}

TEST_F(DeviceInfoShell, ProcessorCountAndFontFoldersAreTheEngineAndShellAnswers)
{
    systeminfo::SetProcessorCountOverride(3);
    EXPECT_EQ(3, iphone::GetProcessorCount());
    // Zero lifts the override. The count then depends on the machine running the test, so the two
    // entry points are compared with each other and not with a fixed number.
    systeminfo::SetProcessorCountOverride(0);
    EXPECT_EQ(systeminfo::GetProcessorCount(), iphone::GetProcessorCount());

    const char** folders = iphone::GetFontDirs();
    // Compares pointers: the engine side hands on the shell's own array and makes no copy.
    EXPECT_EQ(KestoFontDirs(), folders);
    std::vector<std::string> listed;
    // The list carries no length; a null pointer ends it.
    for (const char** folder = folders; *folder != nullptr; ++folder)
        listed.push_back(*folder);
    EXPECT_EQ((std::vector<std::string>{"/System/Library/Fonts/Cache", "/System/Library/Fonts/AppFonts",
                                        "/System/Library/Fonts/Core", "/System/Library/Fonts/Extra"}),
              listed);
}

TEST_F(DeviceInfoShell, IdleTimerUrlsAndVibration)
{
    EXPECT_TRUE(IsIdleTimerEnabled());
    SetIdleTimerEnabled(false);
    EXPECT_FALSE(IsIdleTimerEnabled());
    OpenURL("https://example.invalid/a?b=1");
    ASSERT_EQ(1u, UIApplication::sharedApplication()->openedURLs().size());
    EXPECT_EQ("https://example.invalid/a?b=1", UIApplication::sharedApplication()->openedURLs()[0]);
    // The counter runs on over the whole process, so only the difference made by one call is
    // checked.
    const int before = GetVibrationCount();
    Vibrate();
    EXPECT_EQ(before + 1, GetVibrationCount());
}

// Uses no fixture, since it works on a real file and not on the shell.
TEST(DeviceInfo, NoBackupFlagIsTheSingleByteOne)
{
    const std::string path = testfolders::TestPath("save");
    std::ofstream(path) << "save";
    // The first call doubles as a probe: a failure on an existing file is taken to mean that the
    // file system has no user attributes, and the test is skipped after removing its file.
    if (!iphone::SetNoBackupFlag(path))
    {
        std::remove(path.c_str());
        GTEST_SKIP() << "the file system here keeps no user attributes";
    }
    unsigned char value[4] = {0, 0, 0, 0};
    // getxattr returns the length of the attribute. With four bytes of room a longer value would
    // be read and return more than 1, so this check fixes the size and the next one the content.
    EXPECT_EQ(1, getxattr(path.c_str(), "user.com.apple.MobileBackup", value, sizeof value));
    EXPECT_EQ(1, value[0]);
    std::remove(path.c_str());
    EXPECT_FALSE(iphone::SetNoBackupFlag(path)) << "a missing file is refused";
}
} // namespace

namespace
{
TEST_F(DeviceInfoShell, VersionRangesCompareNumerically)
{
    // The lower bound is part of the range and the upper one is not: 7.0 lies inside 7.0 to 8.0,
    // and 8.0 outside. Compared as text, "7.10" would sort before "7.9" and fall out of its range.
    // Bounds may have fewer parts than the version, as with "8.1" before "9".
    const struct
    {
        const char* version;
        const char* from;
        const char* before;
        bool inside;
    } cases[] = {
        {"7.1", "7.0", "8.0", true},    {"7.0", "7.0", "8.0", true},   {"8.0", "7.0", "8.0", false},
        {"6.1.3", "7.0", "8.0", false}, {"7.10", "7.9", "7.11", true}, {"8.1", "8.1", "9", true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.version);
        uikit::DeviceProfile profile;
        profile.systemVersion = c.version;
        uikit::ResetShell(profile);
        ResetDeviceInfoCaches();
        EXPECT_EQ(c.inside, iphone::isIOSVersionOrNewerButBefore(c.from, c.before));
    }
}

// These values come from the machine running the tests, so only general properties can be checked:
// a named architecture, a positive amount of memory, and the same amount on a second read.
TEST_F(DeviceInfoShell, ProcessorAndMemoryComeFromTheSystem)
{
    EXPECT_FALSE(systeminfo::GetProcessorType().empty());
    EXPECT_NE("UNKNOWN", systeminfo::GetProcessorType()) << "this system names its architecture";
    const int memory = systeminfo::GetPhysicalMemoryMB();
    EXPECT_GT(memory, 0);
    EXPECT_EQ(memory, systeminfo::GetPhysicalMemoryMB());
}
} // namespace

namespace
{
// Names of the exceptions that reached PreviousHandler. It is a global because the handler is
// installed as a plain function pointer, which can carry no state of its own.
std::vector<std::string> gHandled;
void PreviousHandler(const NSException& exception)
{
    gHandled.push_back(exception.name);
}

// The handler logs name, reason and stack, then hands the exception to the handler installed
// before it; without one it logs and returns.
TEST(CrashHandling, LogsThenCallsThePreviousHandler)
{
    uikit::ResetShell();
    std::vector<std::string> lines;
    // The sink refers to the local vector, so it has to be taken out again before this test
    // returns.
    SetNSLogSink([&lines](const std::string& line) { lines.push_back(line); });
    const NSException exception{"NSRangeException", "index 3 beyond bounds", {"0 Kesto main"}};
    for (NSUncaughtExceptionHandler* previous : {static_cast<NSUncaughtExceptionHandler*>(nullptr), &PreviousHandler})
    {
        SCOPED_TRACE(previous != nullptr ? "with a previous handler" : "alone");
        gHandled.clear();
        lines.clear();
        NSSetUncaughtExceptionHandler(previous);
        // The predecessor has to be in place before this call, which remembers it. Were the second
        // call to remember the current handler, the crash handler would become its own predecessor
        // and forward to itself without end. The loop's second round must still pick up the new
        // predecessor installed just above.
        InitCrashHandling();
        InitCrashHandling(); // a second installation keeps the first predecessor
        ASSERT_EQ(&UncaughtExceptionHandler, NSGetUncaughtExceptionHandler());
        NSGetUncaughtExceptionHandler()(exception);
        ASSERT_EQ(1u, lines.size());
        // rfind with position 0 can match only at the very start, so this tests a prefix: name,
        // reason and line break come first, and the stack follows somewhere after them.
        EXPECT_EQ(0u, lines[0].rfind("Uncaught exception: NSRangeException: index 3 beyond bounds\n", 0)) << lines[0];
        EXPECT_NE(std::string::npos, lines[0].find("0 Kesto main"));
        EXPECT_EQ(previous != nullptr ? std::vector<std::string>{"NSRangeException"} : std::vector<std::string>{},
                  gHandled);
    }
    SetNSLogSink({});
    uikit::ResetShell();
}
} // namespace
