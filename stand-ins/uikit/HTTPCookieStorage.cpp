/*
 * Stores cookies in memory and decides which of them go with a request. An answer's field enters
 * through takeSetCookieField, which parses it into Properties, has cookieWithProperties check them
 * and then sets or deletes the result. On the way out cookieHeaderForURL joins what cookiesForURL
 * picks with matchesURL. One mutex guards the list; methods built on other methods leave the
 * locking to those, since the mutex is not recursive.
 */
#include "stand-ins/uikit/HTTPCookieStorage.h"

#include <algorithm>
#include <cctype>
#include <strings.h>

namespace uikit
{
namespace
{
size_t HostStart(const std::string& url)
{
    const size_t scheme = url.find("://");
    if (scheme == std::string::npos)
        return std::string::npos;
    size_t start = scheme + 3;
    const size_t end = url.find_first_of("/?#", start);
    const size_t at = url.rfind('@', end == std::string::npos ? url.size() : end);
    if (at != std::string::npos && at >= start)
        start = at + 1;
    return start;
}

std::string Lower(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

std::string Trimmed(const std::string& text)
{
    size_t begin = 0, end = text.size();
    while (begin < end && (text[begin] == ' ' || text[begin] == '\t'))
        ++begin;
    while (end > begin &&
           (text[end - 1] == ' ' || text[end - 1] == '\t' || text[end - 1] == '\r' || text[end - 1] == '\n'))
        --end;
    return text.substr(begin, end - begin);
}
} // namespace

std::string URLTextHost(const std::string& url)
{
    const size_t start = HostStart(url);
    if (start == std::string::npos)
        return {};
    size_t end = url.find_first_of("/?#", start);
    if (end == std::string::npos)
        end = url.size();
    std::string host = url.substr(start, end - start);
    if (!host.empty() && host.front() == '[')
    {
        // A bracketed host is handled before the port is cut, because it holds colons itself:
        // "[::1]:8080" gives "::1".
        const size_t close = host.find(']');
        return Lower(host.substr(1, close == std::string::npos ? std::string::npos : close - 1));
    }
    const size_t colon = host.find(':');
    if (colon != std::string::npos)
        host.resize(colon);
    return Lower(host);
}

std::string URLTextPath(const std::string& url)
{
    const size_t start = HostStart(url);
    if (start == std::string::npos)
        return "/";
    const size_t slash = url.find_first_of("/?#", start);
    if (slash == std::string::npos || url[slash] != '/')
        return "/";
    const size_t end = url.find_first_of("?#", slash);
    return url.substr(slash, end == std::string::npos ? std::string::npos : end - slash);
}
} // namespace uikit

std::shared_ptr<NSHTTPCookie> NSHTTPCookie::cookieWithProperties(const Properties& p)
{
    // A ";" or line break would split the "name=value" pair that cookieHeaderForURL writes, and a
    // "=" in the name would move its end. The value may hold "=".
    if (p.name.empty() || p.name.find_first_of(";=\r\n") != std::string::npos ||
        p.value.find_first_of(";\r\n") != std::string::npos)
        return nullptr;
    std::string domain = !p.domain.empty() ? uikit::Lower(p.domain) : uikit::URLTextHost(p.originURL);
    // matchesURL reads the first character of the domain, so it must not be empty; a lone "."
    // names no host.
    if (domain.empty() || domain == ".")
        return nullptr;
    auto cookie = std::make_shared<NSHTTPCookie>();
    cookie->m_Name = p.name;
    cookie->m_Value = p.value;
    cookie->m_Domain = std::move(domain);
    cookie->m_Path = p.path.empty() || p.path.front() != '/' ? "/" : p.path;
    cookie->m_Secure = p.secure;
    return cookie;
}

bool NSHTTPCookie::matchesURL(const std::string& url) const
{
    const std::string host = uikit::URLTextHost(url);
    if (host.empty())
        return false;
    if (m_Secure && strncasecmp(url.c_str(), "https:", 6) != 0)
        return false;
    if (m_Domain.front() == '.')
    {
        const std::string bare = m_Domain.substr(1);
        // The host must be longer than the dotted domain and end with it: for ".x.y", "a.x.y"
        // matches but "abx.y" does not, as the dot is part of the comparison.
        const bool below = host.size() > m_Domain.size() &&
                           host.compare(host.size() - m_Domain.size(), m_Domain.size(), m_Domain) == 0;
        if (host != bare && host != m_Domain && !below)
            return false;
    }
    else if (host != m_Domain)
        return false;
    const std::string path = uikit::URLTextPath(url);
    if (path.compare(0, m_Path.size(), m_Path) != 0)
        return false;
    // The prefix alone is not enough: a cookie path "/a" takes "/a" and "/a/b" but not "/ab". The
    // size test comes first, so the index past the prefix is within the path.
    return path.size() == m_Path.size() || m_Path.back() == '/' || path[m_Path.size()] == '/';
}

NSHTTPCookieStorage& NSHTTPCookieStorage::sharedHTTPCookieStorage()
{
    static NSHTTPCookieStorage storage;
    return storage;
}

void NSHTTPCookieStorage::setCookie(const std::shared_ptr<NSHTTPCookie>& cookie)
{
    if (cookie == nullptr)
        return;
    std::lock_guard<std::mutex> lock(m_Mutex);
    auto same = std::find_if(m_Cookies.begin(), m_Cookies.end(), [&](const auto& c) {
        return c->name() == cookie->name() && c->domain() == cookie->domain() && c->path() == cookie->path();
    });
    // Replacing in place keeps the cookie's position, so a new value does not move it in the
    // header.
    if (same != m_Cookies.end())
        *same = cookie;
    else
        m_Cookies.push_back(cookie);
}

void NSHTTPCookieStorage::deleteCookie(const std::shared_ptr<NSHTTPCookie>& cookie)
{
    if (cookie == nullptr)
        return;
    std::lock_guard<std::mutex> lock(m_Mutex);
    // Goes by name, domain and path, not by pointer or value, so a freshly built cookie can remove
    // a stored one.
    std::erase_if(m_Cookies, [&](const auto& c) {
        return c->name() == cookie->name() && c->domain() == cookie->domain() && c->path() == cookie->path();
    });
}

void NSHTTPCookieStorage::setCookies(const std::vector<std::shared_ptr<NSHTTPCookie>>& cookies, const std::string&,
                                     const std::string&)
{
    for (const auto& cookie : cookies)
        setCookie(cookie);
}

std::vector<std::shared_ptr<NSHTTPCookie>> NSHTTPCookieStorage::cookiesForURL(const std::string& url) const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    std::vector<std::shared_ptr<NSHTTPCookie>> out;
    for (const auto& cookie : m_Cookies)
        if (cookie->matchesURL(url))
            out.push_back(cookie);
    return out;
}

std::vector<std::shared_ptr<NSHTTPCookie>> NSHTTPCookieStorage::cookies() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Cookies;
}

std::string NSHTTPCookieStorage::cookieHeaderForURL(const std::string& url) const
{
    std::string header;
    for (const auto& cookie : cookiesForURL(url))
    {
        if (!header.empty())
            header += "; ";
        header += cookie->name() + "=" + cookie->value();
    }
    return header;
}

void NSHTTPCookieStorage::takeSetCookieField(const std::string& field, const std::string& url)
{
    NSHTTPCookie::Properties p;
    p.originURL = url;
    bool expired = false;
    size_t start = 0;
    bool first = true;
    while (start <= field.size())
    {
        size_t end = field.find(';', start);
        if (end == std::string::npos)
            end = field.size();
        const std::string part = uikit::Trimmed(field.substr(start, end - start));
        // Only the first "=" splits, so "a=b=c" has the value "b=c". Without one, substr takes the
        // whole part as the key, as for "Secure".
        const size_t eq = part.find('=');
        const std::string key = uikit::Trimmed(part.substr(0, eq));
        const std::string value = eq == std::string::npos ? std::string() : uikit::Trimmed(part.substr(eq + 1));
        if (first)
        {
            if (eq == std::string::npos)
                return;
            p.name = key;
            p.value = value;
            first = false;
        }
        else if (strcasecmp(key.c_str(), "domain") == 0 && !value.empty())
        {
            // A domain attribute always covers the hosts below it; it must be the answering host's
            // own domain or one above it.
            const std::string domain = "." + uikit::Lower(value.front() == '.' ? value.substr(1) : value);
            const std::string host = uikit::URLTextHost(url);
            // From host "a.x.y" a domain "x.y" becomes ".x.y" and is accepted, while "b.x.y" drops
            // the whole field, not just the attribute.
            const bool ours =
                "." + host == domain ||
                (host.size() > domain.size() && host.compare(host.size() - domain.size(), domain.size(), domain) == 0);
            if (!ours)
                return;
            p.domain = domain;
        }
        else if (strcasecmp(key.c_str(), "path") == 0)
            p.path = value;
        else if (strcasecmp(key.c_str(), "secure") == 0)
            p.secure = true;
        else if (strcasecmp(key.c_str(), "max-age") == 0)
            expired = std::atol(value.c_str()) <= 0;
        else if (strcasecmp(key.c_str(), "expires") == 0)
            expired = value.find("1970") != std::string::npos; // the form pages use to remove a cookie
        start = end + 1;
    }
    std::shared_ptr<NSHTTPCookie> cookie = NSHTTPCookie::cookieWithProperties(p);
    if (cookie == nullptr)
        return;
    // deleteCookie needs the same name, domain and path, so an expired field removes only the
    // cookie it would otherwise have replaced.
    if (expired)
        deleteCookie(cookie);
    else
        setCookie(cookie);
}

void NSHTTPCookieStorage::removeAllCookies()
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Cookies.clear();
}
