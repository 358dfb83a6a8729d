// The common request fields: language codes, application id, SIM codes and the merge rule.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/services/QelCommonModule/QelCommonData.h"
#include "stand-ins/uikit/DeviceProfile.h"
#include "stand-ins/uikit/Foundation.h"

namespace
{
// Checks the request fields QelCommonData takes from the bundle info and the device profile, and
// how they combine with a caller's own. The fixture installs a known bundle and a default device;
// tests that need another device replace the profile before asking for the JSON. All of this state
// is shared by the whole process, so it is reset both before and after a test.
class QelCommonDataTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        uikit::ResetFoundation();
        uikit::SetInfoValue("CFBundleIdentifier", std::string("com.example.kesto"));
        uikit::SetInfoValue("CFBundleVersion", std::string("3.1"));
        // An id given to setAppID outlasts the test that set it and would hide the bundle
        // identifier from the next one.
        QelCommonData::resetForTesting();
        uikit::SetDeviceProfile(uikit::DeviceProfile{});
    }
    void TearDown() override
    {
        uikit::ResetFoundation();
        QelCommonData::resetForTesting();
        uikit::SetDeviceProfile(uikit::DeviceProfile{});
    }
};

TEST_F(QelCommonDataTest, LanguageIdentifiersMapToPlatformCodes)
{
    // For Chinese the script or region decides: Hans and SG give simplified, Hant, TW and HK
    // traditional, and a bare "zh" traditional too. Another script such as Latn falls back to
    // "en", as unknown and empty identifiers do. An underscore separates as well as a hyphen.
    const std::pair<const char*, const char*> cases[] = {
        {"zh-Hans", "zh-hans"}, {"zh-Hans-CN", "zh-hans"},
        {"zh-SG", "zh-hans"},   {"zh-Hant-TW", "zh-hant"},
        {"zh-TW", "zh-hant"},   {"zh_HK", "zh-hant"},
        {"zh", "zh-hant"},      {"pt-BR", "pt"},
        {"en-GB", "en"},        {"ko-KR", "ko"},
        {"zh-Latn", "en"},      {"zh-Latn-CN", "en"},
        {"xx", "en"},           {"", "en"},
    };
    for (const auto& [language, code] : cases)
        EXPECT_EQ(QelCommonData::getPlatformLanguageCode(std::string(language)), code) << language;
    uikit::DeviceProfile device;
    // The first preferred language decides; the "en" after it is not used.
    device.languages = {"zh-Hant-TW", "en"};
    uikit::SetDeviceProfile(device);
    EXPECT_EQ(QelCommonData::getCurrentLanguage(), "zh-hant");
    EXPECT_EQ(QelCommonData::getLanguageTable().size(), 22u);
}

TEST_F(QelCommonDataTest, DictionaryHoldsTheTenFieldsOfTheDevice)
{
    uikit::DeviceProfile device;
    device.machine = "iPhone7,2";
    device.systemVersion = "8.1";
    device.country = "KR";
    device.languages = {"ko-KR"};
    device.carrier = {{"mcc", "450"}, {"mnc", "05"}};
    uikit::SetDeviceProfile(device);
    const nlohmann::json common = QelCommonData::getQelCommonDictionary();
    // The mac value is not set above, so it comes from the default profile's interfaces.
    const nlohmann::json expected = {{"market", "apple"},   {"appid", "com.example.kesto"},
                                     {"appversion", "3.1"}, {"device", "iPhone7,2"},
                                     {"osversion", "8.1"},  {"country", "KR"},
                                     {"language", "ko"},    {"mac", "02:4B:45:53:54:4F"},
                                     {"mcc", "450"},        {"mnc", "05"}};
    EXPECT_EQ(common, expected);
}

TEST_F(QelCommonDataTest, NoSimNoInterfaceAndNoCountryGiveEmptyTexts)
{
    uikit::DeviceProfile device;
    device.interfaces.clear();
    device.country.clear();
    uikit::SetDeviceProfile(device);
    const nlohmann::json common = QelCommonData::getQelCommonDictionary();
    // The keys must be there with empty texts: reading a missing key from a const json object is
    // undefined.
    EXPECT_EQ(common["mcc"], "");
    EXPECT_EQ(common["mnc"], "");
    EXPECT_EQ(common["mac"], "");
    EXPECT_EQ(common["country"], "");
}

TEST_F(QelCommonDataTest, AppIdComesFromTheBundleUntilSetAndCommonValuesWinOnAppend)
{
    EXPECT_EQ(QelCommonData::getAppID(), "com.example.kesto");
    QelCommonData::setAppID("12345");
    EXPECT_EQ(QelCommonData::getQelCommonDictionary()["appid"], "12345");
    const nlohmann::json merged = QelCommonData::appendQelCommonDictionary({{"market", "google"}, {"api", "download"}});
    EXPECT_EQ(merged["market"], "apple");
    EXPECT_EQ(merged["api"], "download");
    // Ten common fields plus "api"; "market" is replaced, not added.
    EXPECT_EQ(merged.size(), 11u);
    EXPECT_EQ(QelCommonData::getCommonModuleVersion(), "1.2.6");
}
} // namespace
