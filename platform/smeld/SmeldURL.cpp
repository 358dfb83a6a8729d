#include "platform/smeld/SmeldURL.h"

#include <cstdio>

std::string SmeldURL::setting(const char* key)
{
    const std::shared_ptr<NSBundle> bundle = NSBundle::mainBundle(); // the value lives in it
    const std::any* value = bundle->objectForInfoDictionaryKey(key);
    return value != nullptr ? AnyStringValue(*value) : std::string();
}

NSDictionary SmeldURL::generateSmeldURL(int64_t flags)
{
    const std::string scheme = (flags & kSmeldURLOptionSecureScheme) ? kSmeldURLProtocolHTTPS : kSmeldURLProtocolHTTP;
    const bool second = (flags & kSmeldURLOptionSecondDomain) != 0;
    std::string api, web;
    if (flags & kSmeldURLOptionTestServer)
    {
        // The test servers of the first domain have words of their own.
        api = setting(second ? "SmeldServerTestAPI" : "SmeldServerTestAPIv1");
        web = setting(second ? "SmeldServerTestWeb" : "SmeldServerTestWebv1");
    }
    else if (flags & kSmeldURLOptionStagingServer)
    {
        api = setting("SmeldServerStagingAPI");
        web = setting("SmeldServerStagingWeb");
    }
    else
    {
        api = setting("SmeldServerProductionAPI");
        web = setting("SmeldServerProductionWeb");
    }
    const std::string domain = setting(second ? "SmeldDomainNerrow" : "SmeldDomainOrvane");
    // A cookie origin only names the domain: always the plain scheme.
    const std::string cookie = std::string(kSmeldURLProtocolHTTP) + "." + domain + "/";
    return {{kSmeldSocialURLAPIBaseURL, scheme + api + "." + domain + "/"},
            {kSmeldSocialURLWebBaseURL, scheme + web + "." + domain + "/"},
            {kSmeldSocialURLCookieURL, cookie}};
}
