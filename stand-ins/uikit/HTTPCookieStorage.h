#pragma once
// The platform's shared cookie store (NSHTTPCookieStorage) and its cookies (NSHTTPCookie), which
// the URL loading system consults for every request that handles cookies and fills from every
// answer's "Set-Cookie" fields, redirect hops included. Session cookies only live as long as the
// process (or until the test reset); nothing is written to disk.
//
// Matching as the platform does it: a cookie whose domain begins with "." goes to that domain and
// every host below it; one without goes to its host alone. Its path matches the URL's path when
// it is a prefix ending at a "/" or at the end. A secure cookie goes over https only.
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

class NSHTTPCookie
{
public:
    struct Properties
    {
        std::string name;
        std::string value;
        // NSHTTPCookieOriginURL: the URL text whose host becomes the domain (".x.y" stays so).
        std::string originURL;
        // NSHTTPCookieDomain, when given, wins over the origin's host.
        std::string domain;
        std::string path = "/";
        bool secure = false;
    };
    // cookieWithProperties: null when the name is empty, the name or value holds a character a
    // cookie cannot carry (";", CR, LF, or "=" in the name), or no domain can be found.
    static std::shared_ptr<NSHTTPCookie> cookieWithProperties(const Properties& properties);

    const std::string& name() const { return m_Name; }
    const std::string& value() const { return m_Value; }
    const std::string& domain() const { return m_Domain; }
    const std::string& path() const { return m_Path; }
    bool isSecure() const { return m_Secure; }
    bool isSessionOnly() const { return true; }

    // Whether the cookie goes with a request to that URL.
    bool matchesURL(const std::string& url) const;

private:
    std::string m_Name, m_Value, m_Domain, m_Path = "/";
    bool m_Secure = false;
};

class NSHTTPCookieStorage
{
public:
    static NSHTTPCookieStorage& sharedHTTPCookieStorage();

    // A cookie replaces the one of the same name, domain and path.
    void setCookie(const std::shared_ptr<NSHTTPCookie>& cookie);
    void deleteCookie(const std::shared_ptr<NSHTTPCookie>& cookie);
    // setCookies:forURL:mainDocumentURL: (the URL is not needed: each cookie names its domain).
    void setCookies(const std::vector<std::shared_ptr<NSHTTPCookie>>& cookies, const std::string& url,
                    const std::string& mainDocumentURL = {});
    // The cookies that go with a request to the URL, in the order they were set.
    std::vector<std::shared_ptr<NSHTTPCookie>> cookiesForURL(const std::string& url) const;
    std::vector<std::shared_ptr<NSHTTPCookie>> cookies() const;

    // The request's "Cookie" field for the URL ("a=1; b=2"), empty when no cookie goes.
    std::string cookieHeaderForURL(const std::string& url) const;
    // One "Set-Cookie" field of an answer from the URL: set, replaced, or (expired) deleted.
    void takeSetCookieField(const std::string& field, const std::string& url);

    // Test reset: forgets every cookie.
    void removeAllCookies();

private:
    mutable std::mutex m_Mutex; // the loader thread fills the store while the main thread reads it
    std::vector<std::shared_ptr<NSHTTPCookie>> m_Cookies;
};

namespace uikit
{
// The host, lower-cased, of a URL text "scheme://[user@]host[:port]/..." (empty when none), and its
// path ("/" when none); tolerant of hosts that begin with ".", which cookie origins do.
std::string URLTextHost(const std::string& url);
std::string URLTextPath(const std::string& url);
} // namespace uikit
