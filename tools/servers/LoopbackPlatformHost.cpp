/*
 * Plays the web services of a game platform on one loopback HTTP host: a gateway with encrypted
 * envelopes, a JSON login API, web pages that redirect into the client, notices and push
 * registration. The constructor ties the paths to the Answer methods, which note what arrived
 * before they reply. Handlers, faults, the member and the records are shared between the caller
 * and the serving threads under m_Mutex. The methods copy what they need under that lock and run a
 * handler after releasing it, so a handler may itself call the setters. Handler lists only grow
 * and are searched to the end, so the latest registration for a name wins.
 */
#include "tools/servers/LoopbackPlatformHost.h"

#include <cctype>
#include <memory>
#include <strings.h> // strcasecmp

#include <nlohmann/json.hpp>
#include <openssl/evp.h>
#include <zlib.h>

namespace servers
{
namespace
{
// Two lowercase digits per byte, high half first: 0x0f gives "0f".
std::string Hex(const unsigned char* bytes, size_t count)
{
    static const char kHex[] = "0123456789abcdef";
    std::string out;
    for (size_t i = 0; i < count; ++i)
    {
        out += kHex[bytes[i] >> 4];
        out += kHex[bytes[i] & 15];
    }
    return out;
}

// Runs AES-128-CBC in either direction with a fixed IV and OpenSSL's default padding. On failure
// it returns false and leaves `output` as it was.
bool Crypt(const std::string& input, const std::string& key16, bool encrypt, std::string& output)
{
    std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> context(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    const unsigned char iv[16] = {};
    // The cipher reads 16 key bytes whatever the string holds, so the length has to be checked
    // first.
    if (!context || key16.size() != 16 ||
        EVP_CipherInit_ex(context.get(), EVP_aes_128_cbc(), nullptr,
                          reinterpret_cast<const unsigned char*>(key16.data()), iv, encrypt ? 1 : 0) != 1)
        return false;
    // Padding adds 1 to 16 bytes when encrypting (20 bytes become 32), so 32 spare bytes are
    // enough for both directions.
    std::string out(input.size() + 32, '\0');
    int written = 0, last = 0;
    // The final call writes behind what the update wrote. When decrypting, it is also the step
    // that fails if the padding does not fit, as it mostly does not after a wrong key.
    if (EVP_CipherUpdate(context.get(), reinterpret_cast<unsigned char*>(out.data()), &written,
                         reinterpret_cast<const unsigned char*>(input.data()), static_cast<int>(input.size())) != 1 ||
        EVP_CipherFinal_ex(context.get(), reinterpret_cast<unsigned char*>(out.data()) + written, &last) != 1)
        return false;
    out.resize(static_cast<size_t>(written + last));
    output = std::move(out);
    return true;
}

// Highest byte first, as PNG wants its numbers: 13 becomes 00 00 00 0d.
void PutBigEndian(std::string& out, uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<char>((value >> shift) & 0xff));
}

// The length counts the data alone, while the checksum covers type and data together. `type` must
// have four characters.
void PutChunk(std::string& out, const char* type, const std::string& data)
{
    PutBigEndian(out, static_cast<uint32_t>(data.size()));
    const std::string typed = std::string(type, 4) + data;
    out += typed;
    PutBigEndian(out, static_cast<uint32_t>(
                          crc32(0, reinterpret_cast<const Bytef*>(typed.data()), static_cast<uInt>(typed.size()))));
}
} // namespace

// Builds the picture in memory: raw rows, packed by zlib, then wrapped in the three chunks a PNG
// needs. With three bytes a pixel and one filter byte a row, 2 x 2 pixels make 14 raw bytes.
std::string LoopbackPlatformHost::SolidPng(int width, int height, const Rgb& colour)
{
    std::string rows;
    for (int y = 0; y < height; ++y)
    {
        rows.push_back(0); // no filter
        for (int x = 0; x < width; ++x)
            rows.append(reinterpret_cast<const char*>(colour.data()), colour.size());
    }
    // Goes into compress as the room available and comes back as the size used, hence the resize
    // afterwards.
    uLongf packedSize = compressBound(static_cast<uLong>(rows.size()));
    std::string packed(packedSize, '\0');
    compress(reinterpret_cast<Bytef*>(packed.data()), &packedSize, reinterpret_cast<const Bytef*>(rows.data()),
             static_cast<uLong>(rows.size()));
    packed.resize(packedSize);
    std::string header;
    PutBigEndian(header, static_cast<uint32_t>(width));
    PutBigEndian(header, static_cast<uint32_t>(height));
    // The explicit length keeps the zero bytes, at which a plain literal would end. With width and
    // height the header comes to 13 bytes.
    header += std::string("\x08\x02\x00\x00\x00", 5); // 8-bit RGB, no interlace
    std::string png("\x89PNG\r\n\x1a\n", 8);
    PutChunk(png, "IHDR", header);
    PutChunk(png, "IDAT", packed);
    PutChunk(png, "IEND", "");
    return png;
}

LoopbackPlatformHost::LoopbackPlatformHost(LoopbackHttpHost::Transport transport,
                                           const std::vector<std::string>& platformHostNames)
    : m_Http(transport, 0, platformHostNames)
{
    // The routes capture `this` and run on the host's threads, so whatever they share with the
    // setters needs m_Mutex.
    m_Http.Route("POST", "/gateway.php", [this](const HttpRequest& request) { return Answer(request); });
    for (const char* path : {"/device/registered", "/guest/create", "/guest/auth", "/social/connect", "/user/me"})
        m_Http.Route("POST", path, [this](const HttpRequest& request) { return AnswerApi(request); });
    // Takes every GET path without a route of its own. A POST path that no route covers gets the
    // HTTP host's 404.
    m_Http.Route("GET", "/*", [this](const HttpRequest& request) { return AnswerPage(request); });
    for (const char* path : {"/init", "/init/badge", "/api/review", "/logging/review", "/api/messenger/"})
        m_Http.Route("POST", path, [this](const HttpRequest& request) { return AnswerNotice(request); });
    m_Http.Route("POST", "/pellow/*", [this](const HttpRequest& request) { return AnswerNoticePage(request); });
    for (const char* path : {"/api/register.php", "/api/unregister.php", "/api/confirm.php"})
        m_Http.Route("POST", path, [this](const HttpRequest& request) { return AnswerPush(request); });
}

HttpResponse LoopbackPlatformHost::AnswerPush(const HttpRequest& request)
{
    const PlatformCall call = Record(request);
    NoticeHandler handler;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        for (const auto& [path, h] : m_NoticeHandlers)
            if (path == request.path)
                handler = h;
    }
    HttpResponse response;
    response.contentType = "text/plain";
    // Without a handler the reply depends on whether the body's SHA-1 matched the header that
    // Record checked.
    response.body = call.verified ? "0|ok" : "1|verify";
    if (handler)
    {
        const NoticeReply reply = handler(call);
        response.status = reply.status;
        response.body = reply.body;
    }
    return response;
}

// Gives 40 lowercase digits. Record compares them exactly, so a header in upper case does not
// verify.
std::string LoopbackPlatformHost::Sha1Hex(const std::string& text)
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    EVP_Digest(text.data(), text.size(), digest, &size, EVP_sha1(), nullptr);
    return Hex(digest, size);
}

// `path` starts with a slash, as it is compared with the request's own path. The handler is stored
// before the route is added, so the first request through the new route finds it, and the lock is
// given up before calling into the HTTP host.
void LoopbackPlatformHost::OnNotice(const std::string& path, NoticeHandler handler)
{
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_NoticeHandlers.emplace_back(path, std::move(handler));
    }
    // A path of the host's own beside the notice service's (the store's purchases) is routed too.
    m_Http.Route("POST", path, [this](const HttpRequest& request) { return AnswerNotice(request); });
}

// `views` that is not an array counts as no views, so "count" always agrees with the length of
// "webview".
std::string LoopbackPlatformHost::NoticeReplyText(int show, int type, const nlohmann::json& views)
{
    const nlohmann::json reply = {{"error", 0},
                                  {"errormsg", ""},
                                  {"show", show},
                                  {"type", type},
                                  {"count", views.is_array() ? views.size() : 0},
                                  {"webview", views.is_array() ? views : nlohmann::json::array()}};
    return reply.dump();
}

HttpResponse LoopbackPlatformHost::AnswerNotice(const HttpRequest& request)
{
    const PlatformCall call = Record(request);
    NoticeHandler handler;
    {
        // The handler is copied out under the lock and called after it, so a slow one does not
        // block other requests or the setters.
        std::lock_guard<std::mutex> lock(m_Mutex);
        for (const auto& [path, h] : m_NoticeHandlers)
            if (path == request.path)
                handler = h;
    }
    HttpResponse response;
    response.contentType = "application/json";
    // With no handler the client is told that there is nothing to show.
    if (!handler)
    {
        response.body = NoticeReplyText(0, 0, nlohmann::json::array());
        return response;
    }
    const NoticeReply reply = handler(call);
    response.status = reply.status;
    response.body = reply.body;
    // Lets a handler have the body stop partway until it is released.
    response.holdAfter = reply.holdAfter;
    return response;
}

HttpResponse LoopbackPlatformHost::AnswerNoticePage(const HttpRequest& request)
{
    const PlatformCall call = Record(request);
    // "/pellow/5" gives "5": the page then shows "/pellow-img/pellow_5.png", which AnswerPage
    // serves, and links to "/pellow/5-full" by its absolute address.
    const std::string name = request.path.substr(std::string("/pellow/").size());
    HttpResponse response;
    response.contentType = "text/html";
    response.body = "<html><body><img src=\"/pellow-img/pellow_" + name + ".png\"><p>notice " + name +
                    "</p><a href=\"qelpellow://offauto?main|" + name +
                    "\">today</a> <a href=\"qelpellow://fullscreen?" + m_Http.Url("/pellow/" + name + "-full") +
                    "\">full</a> <a href=\"qelpellow://unknown?" + name + "\">close</a></body></html>";
    return response;
}

LoopbackPlatformHost::~LoopbackPlatformHost()
{
    // Both kinds of waiting are ended before the members go: requests parked in AnswerApi, and
    // bodies held by the HTTP host. Otherwise a serving thread could still be blocked while the
    // host shuts down.
    ReleaseSilence();
    m_Http.ReleaseHeldBodies();
}

void LoopbackPlatformHost::SetAuthCookie(const std::string& name, const std::string& domain)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_AuthCookieName = name;
    // When empty, the cookies are sent without a Domain attribute and so belong to the answering
    // host alone.
    m_CookieDomain = domain;
}

void LoopbackPlatformHost::OnPlatformApi(const std::string& path, PlatformHandler handler)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    // `path` has no leading slash here ("guest/auth"), because AnswerApi compares it with the
    // recorded path.
    m_PlatformHandlers.emplace_back(path, std::move(handler));
}

void LoopbackPlatformHost::SetApiFault(ApiFault fault)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_ApiFault = fault;
    // Arms the silence again. After a ReleaseSilence, calls under NoAnswer would pass straight
    // through until this is reset.
    m_Released = false;
}

void LoopbackPlatformHost::ReleaseSilence()
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    // Set under the same lock the waiting thread checks it with, so the wake-up cannot fall
    // between its check and its sleep.
    m_Released = true;
    m_Release.notify_all();
}

void LoopbackPlatformHost::SetMember(const Member& member)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Member = member;
}

void LoopbackPlatformHost::SetPageMode(const std::string& page, PageMode mode)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    // Keyed without the leading slash, like the recorded path ("auth/logout_proc"). A page with no
    // entry counts as PageMode::Answer.
    m_PageModes[page] = mode;
}

std::vector<LoopbackPlatformHost::PlatformCall> LoopbackPlatformHost::PlatformCalls() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Calls;
}

// Turns a request into a PlatformCall, stores it and returns a copy, so the answering method can
// go on without the lock.
LoopbackPlatformHost::PlatformCall LoopbackPlatformHost::Record(const HttpRequest& request)
{
    PlatformCall call;
    call.method = request.method;
    // "/guest/auth" becomes "guest/auth". The test for empty is needed because substr(1) throws on
    // an empty string.
    call.path = request.path.empty() ? request.path : request.path.substr(1);
    call.query = request.query;
    call.body = request.body;
    call.host = request.Header("Host");
    for (const auto& [name, value] : request.headers)
        if (strcasecmp(name.c_str(), "Content-Length") == 0)
        {
            // The flag tells a missing header from one with an empty value.
            call.hasContentLength = true;
            call.contentLength = value;
        }
    // Checked before the call is recorded, so whoever reads the records sees the outcome.
    call.dataVerify = request.Header("QEL_DATA_VERIFY");
    // A call without the header is never verified, not even with an empty body.
    call.verified = !call.dataVerify.empty() && call.dataVerify == Sha1Hex(request.body);
    const std::string cookies = request.Header("Cookie");
    size_t start = 0;
    // Splits at each ';' and then at the first '=' only: "did=7; a=b=c" gives did "7" and a "b=c".
    // Parts without '=' are skipped, and a repeated name keeps its last value.
    while (start < cookies.size())
    {
        size_t end = cookies.find(';', start);
        if (end == std::string::npos)
            end = cookies.size();
        std::string part = cookies.substr(start, end - start);
        while (!part.empty() && part.front() == ' ')
            part.erase(0, 1);
        const size_t eq = part.find('=');
        if (eq != std::string::npos)
            call.cookies[part.substr(0, eq)] = part.substr(eq + 1);
        // After the last part this lies past the end, which ends the loop.
        start = end + 1;
    }
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Calls.push_back(call);
    return call;
}

HttpResponse LoopbackPlatformHost::AnswerApi(const HttpRequest& request)
{
    const PlatformCall call = Record(request);
    PlatformHandler handler;
    ApiFault fault;
    Member member;
    std::string authName;
    {
        // A unique_lock, because the wait below has to give the mutex up while it sleeps.
        std::unique_lock<std::mutex> lock(m_Mutex);
        fault = m_ApiFault;
        member = m_Member;
        authName = m_AuthCookieName;
        for (const auto& [path, h] : m_PlatformHandlers)
            if (path == call.path)
                handler = h;
        // Other requests and setters go on during the wait. Once released, the call gets its
        // normal answer, with the member and handler as they were when it arrived.
        if (fault == ApiFault::NoAnswer)
            m_Release.wait(lock, [this] { return m_Released; });
    }
    HttpResponse response;
    response.contentType = "application/json";
    // The malformed replies come before any handler, so a fault also covers paths that have one.
    if (fault == ApiFault::NotJSON)
    {
        response.contentType = "text/html";
        response.body = "<html><body>maintenance</body></html>";
        return response;
    }
    if (fault == ApiFault::Array)
    {
        response.body = "[1,2]";
        return response;
    }
    nlohmann::json reply;
    if (handler)
        reply = handler(call);
    else
    {
        const auto did = call.cookies.find("did");
        const std::string deviceId = did != call.cookies.end() ? did->second : "";
        if (call.path == "device/registered")
            reply = {{"is_registered", 0}};
        else if (call.path == "guest/create")
            reply = {{"guest_uid", 5000}, {"did", deviceId}};
        else if (call.path == "guest/auth")
        {
            // Parsing without exceptions: text that is not JSON gives a value that is no object,
            // and the answer then carries guest_uid 0.
            const nlohmann::json body = nlohmann::json::parse(call.body, nullptr, false);
            reply = {{"guest_uid", body.is_object() ? body.value("guest_uid", 0) : 0}, {"did", deviceId}};
        }
        else if (call.path == "user/me")
        {
            // The login counts only if the cookie holds exactly the member's value. A refusal is
            // told in the JSON alone; the HTTP status stays 200.
            const auto auth = call.cookies.find(authName);
            if (auth != call.cookies.end() && auth->second == member.authValue)
                reply = {{"uid", member.uid}};
            else
                reply = {{"error_code", 401}};
        }
        else
            reply = nlohmann::json::object();
    }
    // Adds the success code only where none was given, so {"uid": ...} gains error_code 0 while
    // the 401 above or a handler's own code stays. Replies that are not objects go out unchanged.
    if (reply.is_object() && !reply.contains("error_code"))
        reply["error_code"] = 0;
    response.body = reply.dump();
    return response;
}

// Answers GET paths in a fixed order: images first, then the login pages, the terms pages and last
// a plain page showing its path. A page mode other than Answer turns the login pages into that
// plain page; images and terms pages do not look at it.
HttpResponse LoopbackPlatformHost::AnswerPage(const HttpRequest& request)
{
    const PlatformCall call = Record(request);
    if (call.path.rfind("pellow-img/", 0) == 0)
    {
        // The notice pages' images: one transparent pixel each.
        static const unsigned char kPixel[] = {
            0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44, 0x52, 0x00,
            0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x08, 0x04, 0x00, 0x00, 0x00, 0xb5, 0x1c, 0x0c, 0x02, 0x00,
            0x00, 0x00, 0x0b, 0x49, 0x44, 0x41, 0x54, 0x78, 0xda, 0x63, 0x64, 0x60, 0x00, 0x00, 0x00, 0x06, 0x00,
            0x02, 0x30, 0x81, 0xd0, 0x2f, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};
        HttpResponse image;
        image.contentType = "image/png";
        image.body.assign(reinterpret_cast<const char*>(kPixel), sizeof(kPixel));
        return image;
    }
    // The user server's avatar pictures and the image server's flags.
    const bool avatar = call.path.rfind("user/", 0) == 0 && call.path.size() > 13 &&
                        call.path.compare(call.path.size() - 8, 8, "/picture") == 0;
    // The size test demands something between prefix and ending. "flag/" and ".png" make 9, so
    // "flag/.png" is no flag, but "flag/kr.png" with 11 is; the avatar's 13 is 5 + 8 in the same
    // way.
    const bool flag = call.path.rfind("flag/", 0) == 0 && call.path.size() > 9 &&
                      call.path.compare(call.path.size() - 4, 4, ".png") == 0;
    if (avatar || flag)
    {
        HttpResponse image;
        image.contentType = "image/png";
        image.body =
            avatar ? SolidPng(kAvatarSize, kAvatarSize, kAvatarColour) : SolidPng(kFlagWidth, kFlagHeight, kFlagColour);
        return image;
    }
    Member member;
    std::string authName, domain;
    PageMode mode = PageMode::Answer;
    {
        // One lock for all the settings, so the page is built from a single consistent state.
        std::lock_guard<std::mutex> lock(m_Mutex);
        member = m_Member;
        authName = m_AuthCookieName;
        domain = m_CookieDomain;
        auto found = m_PageModes.find(call.path);
        if (found != m_PageModes.end())
            mode = found->second;
    }
    const auto didCookie = call.cookies.find("did");
    // The member's own value comes first, then the client's cookie, then empty.
    const std::string did = !member.did.empty() ? member.did : didCookie != call.cookies.end() ? didCookie->second : "";
    const std::string domainPart = domain.empty() ? std::string() : "; Domain=" + domain;
    HttpResponse response;
    response.contentType = "text/html";
    // Leaves the headers added before it in place, so a Set-Cookie goes out together with the
    // redirect.
    auto redirect = [&](const std::string& to) {
        response.status = 302;
        response.headers.emplace_back("Location", to);
        response.body = "<html><body>moved</body></html>";
    };
    const std::string memberQuery = "uid=" + member.uid + "&did=" + did + "&sessionkey=" + member.sessionKey;
    const bool bind = call.path.rfind("guest/bind/", 0) == 0;
    if (mode == PageMode::Answer && call.path == "auth")
    {
        // A saved authentication value comes back as it was; a fresh login gets the member's.
        const auto saved = call.cookies.find(authName);
        const std::string value = saved != call.cookies.end() ? saved->second : member.authValue;
        response.headers.emplace_back("Set-Cookie", authName + "=" + value + "; Path=/" + domainPart);
        redirect("qeldovra://login?" + memberQuery + "&auth_by=" + member.authBy);
    }
    else if (mode == PageMode::Answer && call.path == "auth/logout_proc")
    {
        // An expiry in the past makes the client drop the cookie. Path and Domain have to be those
        // used at login, or the client takes it for a different cookie and keeps the old one.
        response.headers.emplace_back("Set-Cookie",
                                      authName + "=; Path=/; Expires=Thu, 01 Jan 1970 00:00:00 GMT" + domainPart);
        redirect("qeldovra://logout");
    }
    else if (mode == PageMode::Answer && call.path == "guest")
        redirect("qeldovra://guest/candidate_uid?uid=" + member.uid);
    else if (mode == PageMode::Answer && bind)
    {
        // The candidate is what follows the first slash of the rest, or all of it:
        // "guest/bind/7/42" and "guest/bind/42" both give "42".
        const std::string rest = call.path.substr(std::string("guest/bind/").size());
        const size_t slash = rest.find('/');
        const std::string candidate = slash == std::string::npos ? rest : rest.substr(slash + 1);
        // The bound member is logged in on the platform from here, as after its own login page.
        response.headers.emplace_back("Set-Cookie", authName + "=" + member.authValue + "; Path=/" + domainPart);
        redirect("qeldovra://guest/bind?uid=" + candidate + "&did=" + did + "&sessionkey=" + member.sessionKey);
    }
    else if (call.path == "terms/agreement" || call.path == "terms/agreement_ex")
    {
        // The page's script goes on to the bridge when the player agrees; the refresh says where.
        const std::string bridge = TermsBridgeAddress(call.path == "terms/agreement_ex");
        response.body = "<html><head><meta http-equiv=\"refresh\" content=\"0; url=" + bridge + "\"><title>" +
                        call.path + "</title></head><body><a href=\"" + bridge + "\">Agree</a></body></html>";
    }
    else
        response.body = "<html><head><title>" + call.path + "</title></head><body>" + call.path + "</body></html>";
    return response;
}

std::string LoopbackPlatformHost::TermsBridgeAddress(bool extra)
{
    return extra ? "qel://activeuser?agreement=1&agreement_ex=1" : "qel://activeuser?agreement=1";
}

// Builds the get_config reply for each kind. Only Show and UnknownApp carry the shown agreement,
// the latter with errno 2; the other kinds hide it and at most add a second agreement or a notice.
nlohmann::json LoopbackPlatformHost::TermsReply(const TermsConfig& config) const
{
    const nlohmann::json shown = {{"show", 1},
                                  {"version", config.version},
                                  {"url", m_Http.Url("/terms/agreement")},
                                  {"review_url", m_Http.Url("/terms/review")}};
    const nlohmann::json hidden = {{"show", 0}, {"review_url", m_Http.Url("/terms/review")}};
    switch (config.kind)
    {
        case TermsConfig::Show: return {{"errno", 0}, {"agreement", shown}};
        case TermsConfig::Hide: return {{"errno", 0}, {"agreement", hidden}};
        case TermsConfig::Extra:
            return {
                {"errno", 0}, {"agreement", hidden}, {"agreement_ex", {{"url", m_Http.Url("/terms/agreement_ex")}}}};
        case TermsConfig::Notice:
            return {{"errno", 0},
                    {"agreement", hidden},
                    {"notice",
                     {{"title", "Notice"},
                      {"message", "The service will be down for maintenance tonight."},
                      {"button", "OK"},
                      {"url", m_Http.Url("/notice")},
                      {"action", config.noticeAction}}}};
        case TermsConfig::UnknownApp: return {{"errno", 2}, {"agreement", shown}};
    }
    // Reached only for a kind outside the cases; Answer sends an empty body for a null reply.
    return nullptr;
}

void LoopbackPlatformHost::SetTermsConfig(const TermsConfig& config)
{
    // Built now and captured by value, so the handler does not depend on `config` outliving this
    // call.
    const nlohmann::json reply = TermsReply(config);
    // Calling SetTermsConfig again adds newer handlers, which win over these.
    OnApi("get_config", [reply](const nlohmann::json&) { return reply; });
    OnApi("agreement", [](const nlohmann::json&) { return nlohmann::json{{"errno", 0}, {"error", "OK"}}; });
}

void LoopbackPlatformHost::OnApi(const std::string& api, ApiHandler handler)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    // Appended, not replaced: Answer keeps the last match for the name in the request's "api"
    // field.
    m_Handlers.emplace_back(api, std::move(handler));
}

void LoopbackPlatformHost::SetFault(Fault fault)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Fault = fault;
}

void LoopbackPlatformHost::SetReplyTimestamp(const std::string& timestamp)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    // Empty means that each reply repeats the timestamp of its request.
    m_ReplyTimestamp = timestamp;
}

std::vector<LoopbackPlatformHost::Envelope> LoopbackPlatformHost::Envelopes() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Envelopes;
}

std::vector<std::string> LoopbackPlatformHost::RequestTexts() const
{
    std::vector<std::string> texts;
    // Envelopes() returns a copy, so the lock is not held while the texts are gathered. Requests
    // that did not verify are left out, so the indexes may differ from those of Envelopes().
    for (const Envelope& e : Envelopes())
        if (e.verified)
            texts.push_back(e.plainText);
    return texts;
}

// Gives 32 lowercase digits, the form in which Answer expects the authkey header.
std::string LoopbackPlatformHost::Md5Hex(const std::string& text)
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    EVP_Digest(text.data(), text.size(), digest, &size, EVP_md5(), nullptr);
    return Hex(digest, size);
}

std::string LoopbackPlatformHost::KeyFor(const std::string& timestamp)
{
    // The first 16 of the 32 hex digits, taken as characters and not decoded, which is just the
    // key length Crypt demands.
    return Md5Hex(timestamp).substr(0, 16);
}

// Encrypts with the key drawn from the timestamp and returns Base64 on a single line; empty when
// encryption fails. Open undoes it with the same timestamp.
std::string LoopbackPlatformHost::Seal(const std::string& plain, const std::string& timestamp)
{
    std::string sealed;
    if (!Crypt(plain, KeyFor(timestamp), true, sealed))
        return {};
    // Base64 makes 4 characters of every 3 bytes begun, and EVP_EncodeBlock adds a terminating
    // zero: 16 bytes need 24 + 1. The resize below drops that zero.
    std::string base64(4 * ((sealed.size() + 2) / 3) + 1, '\0');
    const int length =
        EVP_EncodeBlock(reinterpret_cast<unsigned char*>(base64.data()),
                        reinterpret_cast<const unsigned char*>(sealed.data()), static_cast<int>(sealed.size()));
    base64.resize(static_cast<size_t>(length));
    return base64;
}

bool LoopbackPlatformHost::Open(const std::string& body, const std::string& timestamp, std::string& plain)
{
    std::string compact;
    // Base64 may arrive broken into lines, so white space is dropped before the length is tested.
    for (char c : body)
        if (!std::isspace(static_cast<unsigned char>(c)))
            compact += c;
    if (compact.empty() || compact.size() % 4 != 0)
        return false;
    std::string raw(compact.size() / 4 * 3, '\0');
    const int length =
        EVP_DecodeBlock(reinterpret_cast<unsigned char*>(raw.data()),
                        reinterpret_cast<const unsigned char*>(compact.data()), static_cast<int>(compact.size()));
    if (length < 0)
        return false;
    // EVP_DecodeBlock counts padding as data. 16 bytes arrive as 24 characters ending in "==" and
    // decode to 18, so one byte is taken off for each '='; otherwise the length would not fit the
    // cipher's blocks.
    size_t size = static_cast<size_t>(length);
    if (compact.size() >= 1 && compact.back() == '=')
        --size;
    if (compact.size() >= 2 && compact[compact.size() - 2] == '=')
        --size;
    raw.resize(size);
    return Crypt(raw, KeyFor(timestamp), false, plain);
}

// Opens and checks the envelope, records it whatever the outcome, then lets a fault or the handler
// for its "api" decide the reply, which goes back sealed the same way.
HttpResponse LoopbackPlatformHost::Answer(const HttpRequest& request)
{
    Envelope envelope;
    envelope.timestamp = request.Header("REQ-TIMESTAMP");
    envelope.authkey = request.Header("REQ-AUTHKEY");
    envelope.contentType = request.Header("Content-Type");
    envelope.body = request.body;
    // The order matters: the timestamp gives the key, and Open fills the plain text whose digest
    // is then compared with the header.
    envelope.verified = !envelope.timestamp.empty() && Open(request.body, envelope.timestamp, envelope.plainText) &&
                        Md5Hex(envelope.plainText) == envelope.authkey;

    ApiHandler handler;
    Fault fault;
    std::string replyTimestamp;
    nlohmann::json parsed;
    // Left null for an envelope that did not verify, so no handler is looked up for it.
    if (envelope.verified)
        parsed = nlohmann::json::parse(envelope.plainText, nullptr, false);
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Envelopes.push_back(envelope);
        fault = m_Fault;
        replyTimestamp = m_ReplyTimestamp.empty() ? envelope.timestamp : m_ReplyTimestamp;
        if (parsed.is_object() && parsed.contains("api") && parsed["api"].is_string())
            for (const auto& [api, h] : m_Handlers)
                if (api == parsed["api"].get<std::string>())
                    handler = h;
    }

    HttpResponse response;
    response.contentType = "text/html";
    if (fault == Fault::NotFound)
    {
        response.status = 404;
        response.body = "not here";
        return response;
    }
    if (fault == Fault::Silence)
    {
        response.body = "silence";
        // Status line and headers still go out; the whole body waits until the HTTP host releases
        // it.
        response.holdAfter = 0;
        return response;
    }
    if (!envelope.verified || !handler)
    {
        // A verified request that nobody handles gets 200 with an empty body, one that did not
        // verify gets 400.
        response.status = envelope.verified ? 200 : 400;
        return response;
    }
    const nlohmann::json reply = handler(parsed);
    // A handler returns null to send an empty 200 without the envelope's headers.
    if (reply.is_null())
        return response;
    const std::string replyText = reply.dump();
    // Taken from the plain text before sealing, so the client can check it only after decrypting.
    std::string authkey = Md5Hex(replyText);
    if (fault == Fault::UpperCaseAuthkey)
        for (char& c : authkey)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // The key comes from this timestamp, so the same one must go out in the header below, or the
    // client could not open the body.
    response.body = Seal(replyText, replyTimestamp);
    response.headers.emplace_back("Req-Timestamp", replyTimestamp);
    if (fault != Fault::MissingHeader)
        response.headers.emplace_back("REQ-AUTHKEY", authkey);
    return response;
}
} // namespace servers
