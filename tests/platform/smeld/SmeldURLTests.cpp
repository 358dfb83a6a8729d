// The platform's base addresses from the option flags, and the flags the entry class computes.
#include <gtest/gtest.h>

#include "platform/smeld/Smeld.h"
#include "platform/smeld/SmeldURL.h"
#include "tests/platform/smeld/SmeldWorld.h"

namespace
{
using smeldtest::SmeldWorld;

class SmeldURLTest : public SmeldWorld
{
protected:
    void SetUp() override
    {
        SmeldWorld::SetUp();
        // Plain domains: the table reads better without the host's port.
        uikit::SetInfoValue("SmeldDomainNerrow", std::string("nerrow.test"));
        uikit::SetInfoValue("SmeldDomainOrvane", std::string("orvane.test"));
    }
};

TEST_F(SmeldURLTest, FlagsChooseSchemeServersAndDomain)
{
    struct Case
    {
        const char* name;
        int64_t flags;
        const char *api, *web, *cookie;
    } cases[] = {
        {"production, second domain", 0x01, "http://api.nerrow.test/", "http://web.nerrow.test/",
         "http://.nerrow.test/"},
        {"secure test servers", 0x49, "https://api-test.nerrow.test/", "https://web-test.nerrow.test/",
         "http://.nerrow.test/"},
        {"test servers of the first domain", 0x08, "http://api-t1.orvane.test/", "http://web-t1.orvane.test/",
         "http://.orvane.test/"},
        {"test wins over staging", 0x18, "http://api-t1.orvane.test/", "http://web-t1.orvane.test/",
         "http://.orvane.test/"},
        {"staging", 0x10, "http://api-stg.orvane.test/", "http://web-stg.orvane.test/", "http://.orvane.test/"},
        {"secure production keeps the cookie origin plain", 0x41, "https://api.nerrow.test/",
         "https://web.nerrow.test/", "http://.nerrow.test/"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const NSDictionary urls = SmeldURL::generateSmeldURL(c.flags);
        EXPECT_EQ(AnyStringValue(urls.at(kSmeldSocialURLAPIBaseURL)), c.api);
        EXPECT_EQ(AnyStringValue(urls.at(kSmeldSocialURLWebBaseURL)), c.web);
        EXPECT_EQ(AnyStringValue(urls.at(kSmeldSocialURLCookieURL)), c.cookie);
    }
}

TEST_F(SmeldURLTest, UrlOptionFollowsTheSystemVersionAndTheTestFlag)
{
    struct Case
    {
        const char* version;
        bool test;
        int64_t flags;
    } cases[] = {
        {"10.2", true, 0x49},   {"8.4", false, 0x01},  {"9.0", false, 0x41},
        {"9.0.1", false, 0x41}, {"10.0", false, 0x41}, {"8.4.1", false, 0x01},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.version);
        EXPECT_EQ(Smeld::urlOptionFor(c.version, c.test), c.flags);
    }
}
} // namespace
