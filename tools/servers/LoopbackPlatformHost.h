#pragma once
// The maker's active-user gateway on the loopback HTTP host: "/gateway.php" takes the encrypted
// envelope (body: Base64 of AES-128-CBC under the first 16 hex digits of MD5 of the
// "REQ-TIMESTAMP" text, zero IV, PKCS#7; "REQ-AUTHKEY": MD5 hex of the plain JSON), checks and
// records it, hands the JSON to the handler of its "api" value and answers the handler's JSON in
// the same envelope. Its own crypto is OpenSSL's, apart from the client's.
//
// It is also the account platform's API and web host (both names on one port: API calls are
// POSTs, pages GETs). The API paths "device/registered", "guest/create", "guest/auth",
// "social/connect" and "user/me" answer JSON (scripted replies and faults); the pages "auth" (sets
// the authentication cookie and redirects to qeldovra://login?uid=...&did=...&sessionkey=...&
// auth_by=...), "auth/logout_proc" (removes it and redirects to qeldovra://logout), "guest"
// (redirects to qeldovra://guest/candidate_uid?uid=...) and "guest/bind/<g>/<c>" (sets the
// authentication cookie of the bound member and redirects to qeldovra://guest/bind?uid=<c>&...)
// answer their actions, or show a page when told to; the terms
// pages "terms/agreement" and "terms/agreement_ex" are pages that go on (a refresh) to
// qel://activeuser?agreement=1 (and &agreement_ex=1); any other page is a plain page. Every call is
// recorded with the cookies it carried.
//
// The notice service: POSTs to "/init", "/init/badge", "/api/review", "/logging/review" and
// "/api/messenger/" answer the text of the handler set for that path (a scripted reply or a fault:
// any status, any body), else a reply with nothing to show; the notice pages are POSTs under
// "/pellow/" that answer a page whose links are the pages' commands ("qelpellow://offauto?main|
// <pid>" as "today", "qelpellow://fullscreen?<url>" as "full") and a "close" link to an unknown
// command. Both are recorded as platform calls (paths without the leading "/").
//
// The push service: POSTs to "/api/register.php", "/api/unregister.php" and "/api/confirm.php"
// check "QEL_DATA_VERIFY" against the body's SHA-1 and answer "0|ok" (a body that fails the check
// "1|verify"), or what the OnNotice handler of that path answers; recorded as platform calls.
//
// The account platform's pictures: GETs of "/user/<uid>/picture" answer the avatar (a PNG of
// kAvatarSize square in kAvatarColour) and of "/flag/<country>.png" the flag (kFlagWidth by
// kFlagHeight in kFlagColour); recorded as platform calls.
//
// The terms configuration: SetTermsConfig makes the gateway answer "get_config" with one of the
// scripted replies (its page on this host) and "agreement" with errno 0.
#include <array>
#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "tools/servers/LoopbackHttpHost.h"

namespace servers
{
// The member the content server program's platform logs in and binds a guest to (its uid).
constexpr const char* kLoopbackMemberUid = "7001";

class LoopbackPlatformHost
{
public:
    using Rgb = std::array<unsigned char, 3>;
    static constexpr int kAvatarSize = 16;
    static constexpr Rgb kAvatarColour = {200, 40, 160};
    static constexpr int kFlagWidth = 24;
    static constexpr int kFlagHeight = 16;
    static constexpr Rgb kFlagColour = {30, 60, 220};
    // A PNG of one colour.
    static std::string SolidPng(int width, int height, const Rgb& colour);

    // The reply for a checked request; a null reply (no value) answers an empty 200.
    using ApiHandler = std::function<nlohmann::json(const nlohmann::json& request)>;

    enum class Fault
    {
        None,
        NotFound,         // 404 with a body
        MissingHeader,    // the reply lacks "REQ-AUTHKEY"
        UpperCaseAuthkey, // the reply's authkey in upper-case hexadecimal
        Silence,          // headers, then no body until the host stops
    };

    struct Envelope
    {
        std::string timestamp;
        std::string authkey;
        std::string contentType;
        std::string body;      // as sent
        std::string plainText; // decrypted
        bool verified = false; // decrypted and its MD5 matched the authkey
    };

    // One call to the platform's API or pages, as it arrived.
    struct PlatformCall
    {
        std::string method, path, query, body, host;
        std::map<std::string, std::string> cookies;
        bool hasContentLength = false;
        std::string contentLength;
        // The push service: the "QEL_DATA_VERIFY" header and whether it is the body's SHA-1.
        std::string dataVerify;
        bool verified = false;
    };
    using PlatformHandler = std::function<nlohmann::json(const PlatformCall& call)>;
    enum class ApiFault
    {
        None,
        NoAnswer, // nothing at all until ReleaseSilence or the host stops
        NotJSON,  // a 200 with an HTML body
        Array,    // a JSON array
    };
    enum class PageMode
    {
        Answer, // the page's action at once (a redirect to its "qeldovra" URL)
        Show,   // a plain page that stays open
    };
    // The member the login and binding pages report.
    struct Member
    {
        std::string uid = "1";
        std::string sessionKey = "3";
        std::string authBy = "guest";
        std::string did; // empty: the "did" cookie the page request carried
        std::string authValue = "auth-token-1";
    };

    struct TermsConfig
    {
        enum Kind
        {
            Show,       // "agreement": {"show": 1, "version", "url": the page, "review_url"}
            Hide,       // "agreement": {"show": 0, "review_url"}
            Extra,      // Hide plus "agreement_ex": {"url": the extra page}
            Notice,     // "notice" {title, message, button, url, action} with a Hide "agreement"
            UnknownApp, // "errno": 2 with a Show "agreement"
        } kind = Show;
        int version = 1;
        int noticeAction = 3;
    };
    // The bridge address a terms page goes on to.
    static std::string TermsBridgeAddress(bool extra);

    // `platformHostNames`: the platform's API and web host names, which a CA-signed leaf names
    // too (the client's host table sends them here).
    explicit LoopbackPlatformHost(LoopbackHttpHost::Transport transport = LoopbackHttpHost::Transport::Http,
                                  const std::vector<std::string>& platformHostNames = {});
    ~LoopbackPlatformHost();

    int Port() const { return m_Http.Port(); }
    // The authentication cookie's name and the cookie domain the pages set it for (".x.y").
    void SetAuthCookie(const std::string& name, const std::string& domain);
    void OnPlatformApi(const std::string& path, PlatformHandler handler);
    void SetApiFault(ApiFault fault);
    // Lets every call held by ApiFault::NoAnswer answer (late).
    void ReleaseSilence();
    void SetMember(const Member& member);
    void SetPageMode(const std::string& page, PageMode mode);
    std::vector<PlatformCall> PlatformCalls() const;

    struct NoticeReply
    {
        int status = 200;
        std::string body;
        // The bytes sent before the rest waits for Http().ReleaseHeldBodies() (negative: none held).
        long holdAfter = -1;
    };
    using NoticeHandler = std::function<NoticeReply(const PlatformCall& call)>;
    void OnNotice(const std::string& path, NoticeHandler handler);
    // The notice service's base URL (this host) and the address of a notice page.
    std::string NoticeBase() const { return m_Http.Url(""); }
    std::string NoticePageUrl(const std::string& name) const { return m_Http.Url("/pellow/" + name); }
    // A notice reply ("error" 0, "show", "type", "count" the number of views) as JSON text.
    static std::string NoticeReplyText(int show, int type, const nlohmann::json& views);

    std::string GatewayUrl() const { return m_Http.Url("/gateway.php"); }
    LoopbackHttpHost& Http() { return m_Http; }

    void OnApi(const std::string& api, ApiHandler handler);
    // Answers "get_config" with the scripted reply and "agreement" with errno 0.
    void SetTermsConfig(const TermsConfig& config);
    // The reply SetTermsConfig answers with.
    nlohmann::json TermsReply(const TermsConfig& config) const;
    void SetFault(Fault fault);
    // The reply's timestamp ("" : the request's own).
    void SetReplyTimestamp(const std::string& timestamp);

    std::vector<Envelope> Envelopes() const;
    // The verified requests' JSON texts, in order.
    std::vector<std::string> RequestTexts() const;

    // The envelope's parts for a JSON text at a timestamp (the host's own computation).
    static std::string KeyFor(const std::string& timestamp);
    static std::string Md5Hex(const std::string& text);
    static std::string Sha1Hex(const std::string& text);
    static std::string Seal(const std::string& plain, const std::string& timestamp);
    static bool Open(const std::string& body, const std::string& timestamp, std::string& plain);

private:
    HttpResponse Answer(const HttpRequest& request);
    HttpResponse AnswerApi(const HttpRequest& request);
    HttpResponse AnswerPage(const HttpRequest& request);
    PlatformCall Record(const HttpRequest& request);
    HttpResponse AnswerNotice(const HttpRequest& request);
    HttpResponse AnswerNoticePage(const HttpRequest& request);
    HttpResponse AnswerPush(const HttpRequest& request);

    mutable std::mutex m_Mutex;
    std::vector<std::pair<std::string, ApiHandler>> m_Handlers;
    std::vector<Envelope> m_Envelopes;
    Fault m_Fault = Fault::None;
    std::string m_ReplyTimestamp;
    std::vector<PlatformCall> m_Calls;
    std::vector<std::pair<std::string, PlatformHandler>> m_PlatformHandlers;
    ApiFault m_ApiFault = ApiFault::None;
    bool m_Released = false;
    std::condition_variable m_Release;
    Member m_Member;
    std::map<std::string, PageMode> m_PageModes;
    std::vector<std::pair<std::string, NoticeHandler>> m_NoticeHandlers;
    std::string m_AuthCookieName = "dovra_auth";
    std::string m_CookieDomain;
    // Last: it goes first, so no request still being answered finds the records gone.
    LoopbackHttpHost m_Http;
};
} // namespace servers
