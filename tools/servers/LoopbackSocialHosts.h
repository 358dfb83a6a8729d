#pragma once
// The social networks' hosts of the loopback world, over https with leaves of the test CA, every
// name on one port: Facebook's page host "m.<domain>" and Graph host "graph.<domain>"; Google's
// sign-in host "accounts.<google domain>" and people and share host "plus.<google domain>".
//
// Pages (each a plain page whose links a test or a person taps):
// - "/dialog/oauth" (login and new permissions): "Allow" goes to
//   fbconnect://success#access_token=<token>&granted_scopes=<every scope granted so far>,
//   "Deny" to fbconnect://success?error_reason=user_denied&error=access_denied, "Fail" to
//   fbconnect://success?error_reason=server_error&error_description=Login+failed, "Cancel" to
//   fbconnect://cancel;
// - "/dialog/feed": "Post" to fbconnect://success?post_id=<n>, "Skip" to fbconnect://success,
//   "Cancel" to fbconnect://cancel;
// - "/dialog/apprequests": "Send" to fbconnect://success?request=9 and one "to[i]" per receiver (the
//   page's "to" parameter, else the scripted receivers), "Skip" to fbconnect://success, "Cancel" to
//   fbconnect://cancel.
// - "accounts" "/o/oauth2/auth": "Allow" to gppsignin://success#access_token=<token>&email=<e-mail>,
//   "Deny" to gppsignin://success?error=access_denied;
// - "plus" "/share": "Share" to gppshare://done?shared=1, "Cancel" to gppshare://cancel.
// Graph and people: a scripted JSON reply per path (with its status), "/me" the scripted profile; an access
// token the host never gave, or a path without a reply, is answered with a Graph error. Every
// request is recorded.
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tools/servers/LoopbackHttpHost.h"

namespace servers
{
class LoopbackSocialHosts
{
public:
    struct Call
    {
        std::string host, method, path, query, body;
        std::map<std::string, std::string> parameters; // the query's and the form body's, decoded
    };

    // The web domains without a port.
    explicit LoopbackSocialHosts(const std::string& domain = "facebook.test",
                                 const std::string& googleDomain = "google.test");
    ~LoopbackSocialHosts();

    int Port() const { return m_Http.Port(); }
    const std::string& Domain() const { return m_Domain; }
    const std::string& GoogleDomain() const { return m_GoogleDomain; }
    // The people API's reply for a path ("/plus/v1/people/me", ...), and the e-mail the sign-in
    // page reports.
    void SetPeopleReply(const std::string& path, nlohmann::json reply, int status = 200);
    void SetGoogleEmail(const std::string& email);
    std::vector<std::string> GoogleTokens() const;
    // The names the client's host table sends here.
    std::vector<std::string> HostNames() const;

    void SetGraphReply(const std::string& path, nlohmann::json reply, int status = 200);
    // A reply body as it stands (not JSON, for instance).
    void SetGraphText(const std::string& path, const std::string& body, int status = 200);
    void SetReceivers(std::vector<std::string> receivers);
    // The tokens the login pages offered, and the scopes offered to the app so far (every page
    // offers those of the pages before it too).
    std::vector<std::string> Tokens() const;
    std::vector<std::string> GrantedScopes() const;

    std::vector<Call> Calls() const;
    // The calls of one host ("m", "graph", "accounts" or "plus") and path.
    std::vector<Call> Calls(const std::string& host, const std::string& path) const;

    // Decodes "a=1&b=%20" into its fields.
    static std::map<std::string, std::string> DecodeForm(const std::string& text);

private:
    HttpResponse Answer(const HttpRequest& request);
    HttpResponse Page(const Call& call);
    HttpResponse Graph(const Call& call);
    HttpResponse Google(const Call& call, const HttpRequest& request);

    std::string m_Domain;
    std::string m_GoogleDomain;
    std::vector<std::string> m_GoogleTokens;
    std::string m_GoogleEmail = "player@example.test";
    mutable std::mutex m_Mutex;
    struct Reply
    {
        std::string body;
        int status = 200;
    };
    std::map<std::string, Reply> m_Graph;
    std::map<std::string, Reply> m_People;
    std::vector<std::string> m_Receivers;
    std::vector<std::string> m_Tokens;
    std::vector<std::string> m_Scopes;
    std::vector<Call> m_Calls;
    int m_NextPost = 1;
    // Last: it goes first, so no request still being answered finds the records gone.
    LoopbackHttpHost m_Http;
};
} // namespace servers
