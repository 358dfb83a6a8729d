#pragma once
// The platform's three base addresses from the URL option flags: the API base, the web base (for
// the web dialog) and the cookie origin. The server words and the two domains are settings of
// the app's information dictionary ("Info.json"), not built into the module:
//   "SmeldServerProductionAPI", "SmeldServerProductionWeb", "SmeldServerTestAPI",
//   "SmeldServerTestWeb", "SmeldServerTestAPIv1", "SmeldServerTestWebv1", "SmeldServerStagingAPI",
//   "SmeldServerStagingWeb" (each the first label of a host name of the maker), and
//   "SmeldDomainNerrow" (the second platform domain), "SmeldDomainOrvane" (the first).
#include <cstdint>
#include <string>

#include "stand-ins/uikit/Foundation.h" // NSDictionary

inline constexpr const char* kSmeldSocialURLAPIBaseURL = "SmeldSocialURLAPIBaseURL";
inline constexpr const char* kSmeldSocialURLWebBaseURL = "SmeldSocialURLWebBaseURL";
inline constexpr const char* kSmeldSocialURLCookieURL = "SmeldSocialURLCookieURL";
inline constexpr const char* kSmeldURLProtocolHTTPS = "https://";
inline constexpr const char* kSmeldURLProtocolHTTP = "http://";

// URL option flags.
enum : int64_t
{
    kSmeldURLOptionSecondDomain = 0x01,
    kSmeldURLOptionTestServer = 0x08,
    kSmeldURLOptionStagingServer = 0x10,
    kSmeldURLOptionSecureScheme = 0x40,
};

class SmeldURL
{
public:
    static NSDictionary generateSmeldURL(int64_t flags);
    // A text setting of the app's information dictionary ("" when absent).
    static std::string setting(const char* key);
};
