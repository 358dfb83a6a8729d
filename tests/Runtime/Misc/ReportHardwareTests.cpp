// The hardware statistics report: field escaping, the driver text taken out of the version, the
// flags, the body's order and which fields stay unescaped, and when a report is sent at all.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Runtime/BaseClasses/ClassRegistration.h"
#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/Export/WWW/WWW.h"
#include "Runtime/Misc/PlayerSettings.h"
#include "Runtime/Misc/ReportHardware.h"
#include "Runtime/Utilities/Argv.h"
#include "Runtime/Utilities/PlayerPrefs.h"

namespace
{
// Compares the whole escaped string. Letters, digits and the characters - . _ ( ) pass through, a
// space becomes '+', and the rest of the characters tried here become '%' and two lower-case hex
// digits, so '@' (0x40) gives %40.
TEST(HardwareReport, FieldEscaping)
{
    // The pair \xc3\xa9 covers bytes above 0x7f: escaping goes byte by byte, and a signed char
    // widened carelessly would print more than two digits.
    const struct
    {
        const char* in;
        const char* out;
    } cases[] = {
        {"iPhone OS 8.1", "iPhone+OS+8.1"},
        {"a@b&c;d:e<f>g=h?i", "a%40b%26c%3bd%3ae%3cf%3eg%3dh%3fi"},
        {"\"'/\\!#%+", "%22%27%2f%5c%21%23%25%2b"},
        {"tab\there", "tab%09here"},
        {"\xc3\xa9", "%c3%a9"},
        {"Mesa-1.2_(x)", "Mesa-1.2_(x)"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.out, EscapeFieldString(c.in)) << c.in;
}

// The cut takes the character before the match too, and at least one character has to remain in
// front of it; otherwise the version comes back whole. An empty driver text, or one that does not
// occur, also changes nothing.
TEST(HardwareReport, DriverTextLeavesTheVersionWithItsSeparator)
{
    const struct
    {
        const char* version;
        const char* driver;
        const char* out;
    } cases[] = {
        {"OpenGL ES 3.0 Mesa 22.3", "Mesa 22.3", "OpenGL ES 3.0"},
        {"X Mesa", "Mesa", "X"},        // found at position 2: removed from position 1
        {"Mesa 22", "Mesa", "Mesa 22"}, // at position 0: left in place
        {"aMesa", "Mesa", "aMesa"},     // at position 1: left in place
        {"OpenGL ES 3.0", "", "OpenGL ES 3.0"},
        {"OpenGL ES 3.0", "Other", "OpenGL ES 3.0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.out, RemoveDriverFromVersion(c.version, c.driver)) << c.version << " / " << c.driver;
    // The match is at position 4, so the cut starts at 3 and the earlier space stays.
    EXPECT_EQ("1 X", RemoveDriverFromVersion("1 X Mesa", "Mesa"));
}

// Returned by value, so each test changes its own copy. gfxVersion ends in the gfxDriver text so
// that the body shows it removed, and uuid and model hold characters that escaping would alter.
HardwareReportValues SampleValues()
{
    HardwareReportValues v;
    v.os = "iPhone OS 8.1";
    v.cpu = "arm64";
    v.gfxName = "llvmpipe";
    v.gfxVendor = "Mesa";
    v.gfxVersion = "OpenGL ES 3.0 drv1";
    v.gfxDriver = "drv1";
    v.cpuCount = 2;
    v.ramMB = 1024;
    v.vramMB = 256;
    v.screen = "640 x 1136";
    v.platform = 8;
    v.appId = "com.kesto.game";
    v.uuid = "ID&1 2";
    v.model = "iPhone 6,1";
    v.engineVersion = "1.0.0";
    v.build = "4.6.1f1";
    v.hasBuildSettings = true;
    v.nativeDepthTexture = true;
    v.nativeShadowMap = true;
    return v;
}

TEST(HardwareReport, FlagsAreANegativeNumberOnThisPlatform)
{
    HardwareReportValues v = SampleValues();
    // The bits add up to 0xC30008C2, which read as a signed 32-bit number is -1023407934, the
    // value the body test expects after "flags=".
    EXPECT_EQ(static_cast<int>(0xC0000000u | 0x3000000u | 0x800u | 0xC0u | 0x2u), HardwareReportFlags(v));
    v.hasBuildSettings = false;
    v.nativeDepthTexture = v.nativeShadowMap = false;
    // With all three fields off, 0x3000000 and 0x2 are gone and the other bits remain.
    EXPECT_EQ(static_cast<int>(0xC00008C0u), HardwareReportFlags(v));
    EXPECT_LT(HardwareReportFlags(v), 0);
}

// The body is checked in three pieces, so the test needs no fixed hash value: the text up to
// "hash=", 32 hash characters, and the rest.
TEST(HardwareReport, BodyFieldsInOrderWithUuidAndModelUnescaped)
{
    const std::string body = BuildHardwareReportBody(SampleValues());
    const std::string expectedStart =
        "os=iPhone+OS+8.1&cpu=arm64&gfxname=llvmpipe&gfxvendor=Mesa&gfxversion=OpenGL+ES+3.0&gfxdriver=drv1"
        "&cpucount=2&ram=1024&vram=256&screen=640+x+1136&platform=8&flags=-1023407934&hash=";
    // Fatal on failure, because the later pieces are found by the length of this one.
    ASSERT_EQ(expectedStart, body.substr(0, expectedStart.size()));
    const std::string hash = body.substr(expectedStart.size(), 32);
    EXPECT_EQ(std::string::npos, hash.find_first_not_of("0123456789abcdef")) << hash;
    EXPECT_EQ("&appId=com.kesto.game&uuid=ID&1 2&model=iPhone 6,1&kesto=1.0.0&build=4.6.1f1",
              body.substr(expectedStart.size() + 32));
    HardwareReportValues other = SampleValues();
    other.uuid = "another";
    EXPECT_NE(hash, BuildHardwareReportBody(other).substr(expectedStart.size(), 32)) << "the hash covers the uuid";
}

// The report's transfer, as the platform would start it.
struct SentReport
{
    std::string url, body, contentType;
};
// RecordTransfer is installed as a plain function pointer and has no other place for its results.
// Nothing clears the list, so the counts below are running totals.
std::vector<SentReport> gSent;
WWW* RecordTransfer(const char* url, const char* postData, int postLength, const WWW::Headers& headers, bool, int,
                    uint32_t)
{
    auto type = headers.find("Content-Type");
    gSent.push_back({url, std::string(postData, static_cast<size_t>(postLength)),
                     type != headers.end() ? type->second : std::string()});
    // No transfer object is handed back, yet the reporter still has to mark the report as sent.
    return nullptr;
}

// Takes the obstacles away one at a time: no address, statistics off, batch mode. Each silent call
// therefore has a single cause, and the final send shows that nothing else was blocking.
TEST(HardwareReport, SentOncePerInstallationOnlyWhenAllowed)
{
    RegisterAllClasses();
    Object::InitializeAllClasses();
    ManagerContextInitializeClasses();
    auto* settings = static_cast<PlayerSettings*>(Object::Produce(ClassID(PlayerSettings)));
    SetManagerPtrInContext(ManagerContext::kPlayerSettings, settings);
    WWW::SetPlatformCreateFunction(&RecordTransfer);
    const char* argv[] = {"player"};
    SetupArgv(1, argv);
    // A "yes" left by an earlier run would suppress the send this test waits for.
    PlayerPrefs::DeleteKey("StatsDone");
    HardwareInfoReporter reporter;

    reporter.ReportHardwareInfo();
    EXPECT_TRUE(gSent.empty()) << "no service address: nothing leaves the machine";
    EXPECT_FALSE(PlayerPrefs::HasKey("StatsDone"));

    SetHardwareReportURL("http://127.0.0.1:1/HWStats.cgi");
    settings->enableHWStatistics = false;
    reporter.ReportHardwareInfo();
    EXPECT_TRUE(gSent.empty()) << "statistics turned off";
    settings->enableHWStatistics = true;
    const char* automated[] = {"player", "-batchmode"};
    SetupArgv(2, automated);
    reporter.ReportHardwareInfo();
    EXPECT_TRUE(gSent.empty()) << "started by a machine";
    SetupArgv(1, argv);
    PlayerPrefs::SetString("StatsDone", "maybe");
    reporter.ReportHardwareInfo();
    ASSERT_EQ(1u, gSent.size()) << "a value other than yes or no counts as not sent";
    EXPECT_EQ("http://127.0.0.1:1/HWStats.cgi", gSent[0].url);
    EXPECT_EQ("application/x-www-form-urlencoded", gSent[0].contentType);
    EXPECT_EQ(0u, gSent[0].body.find("os=")) << gSent[0].body;
    // The send replaced "maybe" with "yes", and this stored value is what stops the next call.
    EXPECT_EQ("yes", PlayerPrefs::GetString("StatsDone", ""));

    reporter.ReportHardwareInfo();
    EXPECT_EQ(1u, gSent.size()) << "once per installation";
    reporter.Shutdown();
    SetHardwareReportURL("");
    WWW::SetPlatformCreateFunction(nullptr);
    // The context lets go of the settings before they are destroyed, so it never holds a dangling
    // pointer.
    SetManagerPtrInContext(ManagerContext::kPlayerSettings, nullptr);
    DestroySingleObject(settings);
    PlayerPrefs::DeleteKey("StatsDone");
}
} // namespace
