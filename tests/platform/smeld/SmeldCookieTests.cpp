// The platform's cookie set and the saved authentication value: which cookies the set holds,
// the keychain as the value's only home, and the local user made from a login's parameters.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>

#include "platform/smeld/Smeld.h"
#include "platform/smeld/SmeldCookie.h"
#include "platform/smeld/SmeldLocalUser.h"
#include "stand-ins/uikit/HTTPCookieStorage.h"
#include "stand-ins/uikit/defaults/NSUserDefaults.h"
#include "tests/platform/smeld/SmeldWorld.h"

namespace
{
using smeldtest::kAuthCookie;
using smeldtest::SmeldWorld;

class SmeldCookieTest : public SmeldWorld
{
protected:
    static void SetAuthCookieInStore(const std::string& value)
    {
        NSHTTPCookie::Properties p;
        p.name = kAuthCookie;
        p.value = value;
        p.domain = std::string(".") + smeldtest::kDomain;
        NSHTTPCookieStorage::sharedHTTPCookieStorage().setCookie(NSHTTPCookie::cookieWithProperties(p));
    }
    static std::string KeychainText()
    {
        return uikit::ReadWholeFile(NSHomeDirectory() + "/Library/Keychains/items.json").value_or("");
    }
};

class SmeldCookieVersionTest : public SmeldCookieTest,
                               public ::testing::WithParamInterface<std::pair<const char*, bool>>
{
protected:
    void SetUp() override
    {
        systemVersion = GetParam().first;
        SmeldCookieTest::SetUp();
    }
};

TEST_P(SmeldCookieVersionTest, TheMacCookieOnlyUpToSeven)
{
    const std::map<std::string, std::string> set = SmeldCookie::cookieData();
    EXPECT_EQ(set.count("dovra_ck1") == 1, GetParam().second);
    if (GetParam().second)
    {
        EXPECT_EQ(set.at("dovra_ck1"), "024b4553544f") << "12 lower-case digits of en0";
    }
}
INSTANTIATE_TEST_SUITE_P(Versions, SmeldCookieVersionTest,
                         ::testing::Values(std::make_pair("6.1", true), std::make_pair("7.0", true),
                                           std::make_pair("7.1", false), std::make_pair("8.4", false)));

TEST_F(SmeldCookieTest, TheSetNamesAppDeviceAndDeviceId)
{
    ASSERT_EQ(Initialize(), 0);
    const std::map<std::string, std::string> set = SmeldCookie::cookieData();
    EXPECT_EQ(set.at("native_version"), "Dovra v.2.3.6");
    EXPECT_EQ(set.at("appid"), "app-1");
    EXPECT_EQ(set.at("gameindex"), "2590");
    EXPECT_EQ(set.at("device"), "iPhone6,1");
    EXPECT_EQ(set.at("vendor_id"), "6B0F2C51-3E7A-4D58-9A41-0C2E8F7D3B16");
    EXPECT_EQ(set.at("did"), "4711");
    EXPECT_EQ(set.count(kAuthCookie), 0u) << "nothing saved yet";
}

TEST_F(SmeldCookieTest, ADeviceIdAnswerWithAnErrorLeavesOutTheDid)
{
    didCode = -105;
    EXPECT_EQ(SmeldCookie::cookieData().count("did"), 0u);
}

TEST_F(SmeldCookieTest, TheSavedValueLivesInTheKeychainAndComesBackAsACookie)
{
    ASSERT_EQ(Initialize(), 0);
    const std::string origin = Smeld::sharedInstance()->cookieURL();
    SetAuthCookieInStore("token-a");
    SmeldCookie::saveAuthCookieWithURL(origin);
    EXPECT_NE(KeychainText().find("token-a"), std::string::npos) << "the keychain item holds it";
    struct stat info
    {
    };
    ASSERT_EQ(stat((NSHomeDirectory() + "/Library/Keychains/items.json").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_FALSE(NSUserDefaults::standardUserDefaults().objectForKey("__dovra2_auth__"));
    EXPECT_EQ(SmeldCookie::cookieData().at(kAuthCookie), "token-a");

    // A save while the store holds no such cookie keeps the saved value.
    NSHTTPCookieStorage::sharedHTTPCookieStorage().removeAllCookies();
    SmeldCookie::saveAuthCookieWithURL(origin);
    EXPECT_EQ(SmeldCookie::cookieData().at(kAuthCookie), "token-a");

    SmeldCookie::removeAuthCookie();
    EXPECT_EQ(SmeldCookie::cookieData().count(kAuthCookie), 0u);
    EXPECT_EQ(KeychainText().find("token-a"), std::string::npos);
}

TEST_F(SmeldCookieTest, AValueLeftInTheUserDefaultsMovesIntoTheKeychain)
{
    NSUserDefaults& defaults = NSUserDefaults::standardUserDefaults();
    defaults.setObject(*DefaultsValue::Dictionary(R"({"dovra2auth":"old-token"})"), "__dovra2_auth__");
    EXPECT_EQ(SmeldCookie::cookieData().at(kAuthCookie), "old-token");
    EXPECT_FALSE(defaults.objectForKey("__dovra2_auth__")) << "moved out of the user defaults";
    EXPECT_NE(KeychainText().find("old-token"), std::string::npos);
    EXPECT_EQ(SmeldCookie::cookieData().at(kAuthCookie), "old-token") << "read from the keychain next time";
}

TEST_F(SmeldCookieTest, CookieValuesLoseLineBreaksAndSemicolons)
{
    std::shared_ptr<NSHTTPCookie> cookie = SmeldCookie::createCookie("http://.nerrow.test/", "a", "x\r\nSet;y");
    ASSERT_NE(cookie, nullptr);
    EXPECT_EQ(cookie->value(), "xSety");
    EXPECT_EQ(cookie->domain(), ".nerrow.test");
    EXPECT_TRUE(cookie->matchesURL("https://web.nerrow.test:8443/auth"));
    EXPECT_FALSE(cookie->matchesURL("http://nerrow.test.evil/"));
}

TEST_F(SmeldCookieTest, LocalUserNeedsUidDidAndSessionKey)
{
    EXPECT_EQ(SmeldLocalUser::localUserWithDictionary({{"uid", std::string("1")}, {"did", std::string("2")}}), nullptr);
    std::shared_ptr<SmeldLocalUser> user = SmeldLocalUser::localUserWithDictionary(
        {{"uid", std::string("1")}, {"did", std::string("2")}, {"sessionkey", std::string("3")}});
    ASSERT_NE(user, nullptr);
    EXPECT_EQ(user->uid(), "1");
    EXPECT_EQ(user->did(), "2");
    EXPECT_EQ(user->sessionKey(), "3");
    EXPECT_FALSE(user->authBy());
}
} // namespace
