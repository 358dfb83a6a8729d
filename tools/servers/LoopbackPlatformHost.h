#pragma once
// The maker's active-user gateway on the loopback HTTP host: "/gateway.php" takes the encrypted
// envelope (body: Base64 of AES-128-CBC under the first 16 hex digits of MD5 of the
// "REQ-TIMESTAMP" text, zero IV, PKCS#7; "REQ-AUTHKEY": MD5 hex of the plain JSON), checks and
// records it, hands the JSON to the handler of its "api" value and answers the handler's JSON in
// the same envelope. Its own crypto is OpenSSL's, apart from the client's.
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "tools/servers/LoopbackHttpHost.h"

namespace servers
{
class LoopbackPlatformHost
{
public:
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

    explicit LoopbackPlatformHost(LoopbackHttpHost::Transport transport = LoopbackHttpHost::Transport::Http);
    ~LoopbackPlatformHost();

    std::string GatewayUrl() const { return m_Http.Url("/gateway.php"); }
    LoopbackHttpHost& Http() { return m_Http; }

    void OnApi(const std::string& api, ApiHandler handler);
    void SetFault(Fault fault);
    // The reply's timestamp ("" : the request's own).
    void SetReplyTimestamp(const std::string& timestamp);

    std::vector<Envelope> Envelopes() const;
    // The verified requests' JSON texts, in order.
    std::vector<std::string> RequestTexts() const;

    // The envelope's parts for a JSON text at a timestamp (the host's own computation).
    static std::string KeyFor(const std::string& timestamp);
    static std::string Md5Hex(const std::string& text);
    static std::string Seal(const std::string& plain, const std::string& timestamp);
    static bool Open(const std::string& body, const std::string& timestamp, std::string& plain);

private:
    HttpResponse Answer(const HttpRequest& request);

    LoopbackHttpHost m_Http;
    mutable std::mutex m_Mutex;
    std::vector<std::pair<std::string, ApiHandler>> m_Handlers;
    std::vector<Envelope> m_Envelopes;
    Fault m_Fault = Fault::None;
    std::string m_ReplyTimestamp;
};
} // namespace servers
