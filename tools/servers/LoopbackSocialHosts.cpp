/*
 * Plays the web side of two social networks for one HTTPS listener that serves four host names.
 * Each request enters through Answer, which decodes and records it, then picks Page, Google or
 * Graph by the first label of the host name. The login pages mint tokens that the API handlers
 * check later, so a login page must have been served before an API call can succeed. Scripted
 * replies, tokens, scopes and the call record share one mutex, taken by handlers on the server's
 * side and by the setters and getters.
 */
#include "tools/servers/LoopbackSocialHosts.h"

#include "stand-ins/social-kit/SocialPages.h"

#include <algorithm>
#include <utility>

namespace servers
{
namespace
{
// Empty pieces are dropped, so "a,,b," gives "a" and "b", and an empty text gives an empty list.
std::vector<std::string> SplitCommas(const std::string& text)
{
    std::vector<std::string> parts;
    size_t start = 0;
    while (start < text.size())
    {
        size_t end = text.find(',', start);
        // Without a further comma the piece runs to the end; start then becomes size + 1, which
        // ends the loop.
        if (end == std::string::npos)
            end = text.size();
        if (end > start)
            parts.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

// Texts and addresses are joined in as they stand, so a caller percent-encodes variable values
// before putting them into an address.
HttpResponse PageOf(const std::string& title, const std::vector<std::pair<std::string, std::string>>& links)
{
    std::string body = "<html><head><title>" + title + "</title></head><body>";
    for (const auto& [text, address] : links)
        body += "<a href=\"" + address + "\">" + text + "</a> ";
    body += "</body></html>";
    HttpResponse response;
    response.contentType = "text/html; charset=utf-8";
    response.body = std::move(body);
    return response;
}

HttpResponse JsonOf(const nlohmann::json& value, int status)
{
    HttpResponse response;
    response.status = status;
    response.contentType = "application/json";
    response.body = value.dump();
    return response;
}

// The HTTP status is 400 whatever the code is; the code travels in the body alone. The nested
// braces of pairs become JSON objects.
HttpResponse GraphError(const std::string& message, int code)
{
    return JsonOf({{"error", {{"message", message}, {"type", "OAuthException"}, {"code", code}}}}, 400);
}
} // namespace

LoopbackSocialHosts::LoopbackSocialHosts(const std::string& domain, const std::string& googleDomain)
    : m_Domain(domain), m_GoogleDomain(googleDomain),
      m_Http(LoopbackHttpHost::Transport::HttpsCaSigned, 0,
             {"m." + domain, "graph." + domain, "accounts." + googleDomain, "plus." + googleDomain})
{
    // The one route catches every method and path, because Answer does the dispatching. The
    // handler keeps `this`, so the object has to stay where it was built; the mutex member already
    // rules out copying and moving it.
    m_Http.Route("*", "/*", [this](const HttpRequest& request) { return Answer(request); });
}

LoopbackSocialHosts::~LoopbackSocialHosts() = default;

std::vector<std::string> LoopbackSocialHosts::HostNames() const
{
    // The same four names that the constructor gives m_Http. Change both lists together, and the
    // dispatch in Answer with them.
    return {"m." + m_Domain, "graph." + m_Domain, "accounts." + m_GoogleDomain, "plus." + m_GoogleDomain};
}

void LoopbackSocialHosts::SetPeopleReply(const std::string& path, nlohmann::json reply, int status)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    // A second reply for the same path replaces the first. The JSON is turned to text here, so
    // requests only copy a string.
    m_People[path] = Reply{reply.dump(), status};
}

void LoopbackSocialHosts::SetGoogleEmail(const std::string& email)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_GoogleEmail = email;
}

std::vector<std::string> LoopbackSocialHosts::GoogleTokens() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_GoogleTokens;
}

void LoopbackSocialHosts::SetGraphReply(const std::string& path, nlohmann::json reply, int status)
{
    // No lock is taken here because SetGraphText takes it, and std::mutex cannot be locked twice
    // by one thread.
    SetGraphText(path, reply.dump(), status);
}

void LoopbackSocialHosts::SetGraphText(const std::string& path, const std::string& body, int status)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Graph[path] = Reply{body, status};
}

void LoopbackSocialHosts::SetReceivers(std::vector<std::string> receivers)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Receivers = std::move(receivers);
}

std::vector<std::string> LoopbackSocialHosts::Tokens() const
{
    // The copy is made under the lock, so the caller can read it while requests go on adding
    // tokens.
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Tokens;
}

std::vector<std::string> LoopbackSocialHosts::GrantedScopes() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Scopes;
}

std::vector<LoopbackSocialHosts::Call> LoopbackSocialHosts::Calls() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Calls;
}

std::vector<LoopbackSocialHosts::Call> LoopbackSocialHosts::Calls(const std::string& host,
                                                                  const std::string& path) const
{
    std::vector<Call> found;
    // Calls() locks, copies and unlocks before the loop starts. Holding m_Mutex around this loop
    // would deadlock.
    for (const Call& call : Calls())
        if (call.host == host && call.path == path)
            found.push_back(call);
    return found;
}

std::map<std::string, std::string> LoopbackSocialHosts::DecodeForm(const std::string& text)
{
    std::map<std::string, std::string> fields;
    // The "?" in front makes a bare query or form body look like the query part of an address.
    for (const auto& [key, value] : socialkit::ResultParameters("?" + text))
        fields[key] = AnyStringValue(value);
    return fields;
}

HttpResponse LoopbackSocialHosts::Answer(const HttpRequest& request)
{
    Call call;
    std::string host = request.Header("Host");
    // The port goes first, then all after the first dot: "graph.facebook.test:8443" becomes
    // "graph.facebook.test" and then "graph". With no colon or dot, find gives npos and the whole
    // text is kept.
    host = host.substr(0, host.find(':'));
    call.host = host.substr(0, host.find('.'));
    call.method = request.method;
    call.path = request.path;
    call.query = request.query;
    call.body = request.body;
    call.parameters = DecodeForm(request.query);
    // Body fields are merged after the query's, so a name present in both ends with the body's
    // value.
    for (auto& [key, value] : DecodeForm(request.body))
        call.parameters[key] = value;
    {
        // The call is recorded before it is answered, so requests that end in an error are
        // recorded too. The inner scope releases the lock before the handlers below take it again.
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Calls.push_back(call);
    }
    if (call.host == "accounts" || call.host == "plus")
        return Google(call, request);
    // Page is the fallback: a host label other than "accounts", "plus" and "graph" lands there,
    // not just "m".
    return call.host == "graph" ? Graph(call) : Page(call);
}

HttpResponse LoopbackSocialHosts::Page(const Call& call)
{
    const std::string redirect = "fbconnect://success";
    const std::string cancel = "fbconnect://cancel";
    std::lock_guard<std::mutex> lock(m_Mutex);
    if (call.path == "/dialog/oauth")
    {
        // The scopes asked for join those granted before; the token carries them all.
        auto scope = call.parameters.find("scope");
        // Works on a copy that keeps the order of first request. With "email" held and
        // "email,user_friends" asked, the result is "email,user_friends".
        std::vector<std::string> scopes = m_Scopes;
        for (const std::string& asked : SplitCommas(scope != call.parameters.end() ? scope->second : ""))
            if (std::find(scopes.begin(), scopes.end(), asked) == scopes.end())
                scopes.push_back(asked);
        std::string granted;
        for (const std::string& s : scopes)
            granted += (granted.empty() ? "" : ",") + s;
        // Numbered by the tokens given so far, starting at "fb-token-1". Tokens are never removed,
        // so the numbers do not repeat.
        const std::string token = "fb-token-" + std::to_string(m_Tokens.size() + 1);
        // The page's "Allow" hands out this token; it counts as given once the page is shown, so
        // the Graph host knows it when the link is followed.
        m_Tokens.push_back(token);
        m_Scopes = scopes;
        // "Allow" carries its result in the fragment, after "#", while "Deny" and "Fail" use the
        // query.
        return PageOf("Log in", {{"Allow", redirect + "#access_token=" + token +
                                               "&granted_scopes=" + socialkit::PercentEncoded(granted)},
                                 {"Deny", redirect + "?error_reason=user_denied&error=access_denied"},
                                 {"Fail", redirect + "?error_reason=server_error&error_description=Login+failed"},
                                 {"Cancel", cancel}});
    }
    // The post number is used up when the page is built, not when "Post" is followed, so two views
    // offer 1 and 2.
    if (call.path == "/dialog/feed")
        return PageOf(
            "Post to your timeline",
            {{"Post", redirect + "?post_id=" + std::to_string(m_NextPost++)}, {"Skip", redirect}, {"Cancel", cancel}});
    if (call.path == "/dialog/apprequests")
    {
        std::vector<std::string> receivers = m_Receivers;
        auto to = call.parameters.find("to");
        // A "to" parameter that is present but empty means no receivers; the scripted ones serve
        // only when it is absent.
        if (to != call.parameters.end())
            receivers = SplitCommas(to->second);
        std::string sent = redirect + "?request=9";
        // %5B and %5D are the encoded brackets: receivers 11 and 12 add
        // "&to%5B0%5D=11&to%5B1%5D=12".
        for (size_t i = 0; i < receivers.size(); ++i)
            sent += "&to%5B" + std::to_string(i) + "%5D=" + socialkit::PercentEncoded(receivers[i]);
        return PageOf("Send requests", {{"Send", sent}, {"Skip", redirect}, {"Cancel", cancel}});
    }
    HttpResponse missing = PageOf("Not found", {});
    missing.status = 404;
    return missing;
}

// Needs the request beside the call because Call does not keep headers, and the people API reads
// its token from one.
HttpResponse LoopbackSocialHosts::Google(const Call& call, const HttpRequest& request)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    if (call.host == "accounts" && call.path == "/o/oauth2/auth")
    {
        const std::string token = "gp-token-" + std::to_string(m_GoogleTokens.size() + 1);
        m_GoogleTokens.push_back(token);
        return PageOf("Sign in", {{"Allow", "gppsignin://success#access_token=" + token +
                                                "&email=" + socialkit::PercentEncoded(m_GoogleEmail)},
                                  {"Deny", "gppsignin://success?error=access_denied"}});
    }
    // Stands before the token check below, so the share page opens without a sign-in.
    if (call.host == "plus" && call.path == "/share")
        return PageOf("Share", {{"Share", "gppshare://done?shared=1"}, {"Cancel", "gppshare://cancel"}});
    if (call.host == "plus")
    {
        const std::string authorization = request.Header("Authorization");
        const std::string bearer = "Bearer ";
        // rfind at position 0 tests for the prefix. It must come first: substr would throw on a
        // header shorter than "Bearer ".
        if (authorization.rfind(bearer, 0) != 0 ||
            std::find(m_GoogleTokens.begin(), m_GoogleTokens.end(), authorization.substr(bearer.size())) ==
                m_GoogleTokens.end())
            return JsonOf({{"error", {{"code", 401}, {"message", "Invalid Credentials"}}}}, 401);
        auto reply = m_People.find(call.path);
        if (reply != m_People.end())
        {
            HttpResponse response;
            response.status = reply->second.status;
            response.contentType = "application/json";
            response.body = reply->second.body;
            return response;
        }
        return JsonOf({{"error", {{"code", 404}, {"message", "Not Found"}}}}, 404);
    }
    HttpResponse missing = PageOf("Not found", {});
    missing.status = 404;
    return missing;
}

HttpResponse LoopbackSocialHosts::Graph(const Call& call)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    auto token = call.parameters.find("access_token");
    // The token is checked before the path, so an unknown path without a valid token reports 2500,
    // not 803. It may arrive in the query or the form body, since Answer merged them.
    if (token == call.parameters.end() || std::find(m_Tokens.begin(), m_Tokens.end(), token->second) == m_Tokens.end())
        return GraphError("An active access token must be used.", 2500);
    auto reply = m_Graph.find(call.path);
    if (reply == m_Graph.end())
        return GraphError("Unknown path " + call.path, 803);
    HttpResponse response;
    response.status = reply->second.status;
    // The type stays JSON even for a body set through SetGraphText.
    response.contentType = "application/json";
    response.body = reply->second.body;
    return response;
}
} // namespace servers
