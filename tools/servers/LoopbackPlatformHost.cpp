#include "tools/servers/LoopbackPlatformHost.h"

#include <cctype>
#include <memory>

#include <nlohmann/json.hpp>
#include <openssl/evp.h>

namespace servers
{
namespace
{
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

bool Crypt(const std::string& input, const std::string& key16, bool encrypt, std::string& output)
{
    std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> context(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    const unsigned char iv[16] = {};
    if (!context || key16.size() != 16 ||
        EVP_CipherInit_ex(context.get(), EVP_aes_128_cbc(), nullptr,
                          reinterpret_cast<const unsigned char*>(key16.data()), iv, encrypt ? 1 : 0) != 1)
        return false;
    std::string out(input.size() + 32, '\0');
    int written = 0, last = 0;
    if (EVP_CipherUpdate(context.get(), reinterpret_cast<unsigned char*>(out.data()), &written,
                         reinterpret_cast<const unsigned char*>(input.data()), static_cast<int>(input.size())) != 1 ||
        EVP_CipherFinal_ex(context.get(), reinterpret_cast<unsigned char*>(out.data()) + written, &last) != 1)
        return false;
    out.resize(static_cast<size_t>(written + last));
    output = std::move(out);
    return true;
}
} // namespace

LoopbackPlatformHost::LoopbackPlatformHost(LoopbackHttpHost::Transport transport) : m_Http(transport)
{
    m_Http.Route("POST", "/gateway.php", [this](const HttpRequest& request) { return Answer(request); });
}

LoopbackPlatformHost::~LoopbackPlatformHost()
{
    m_Http.ReleaseHeldBodies();
}

void LoopbackPlatformHost::OnApi(const std::string& api, ApiHandler handler)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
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
    for (const Envelope& e : Envelopes())
        if (e.verified)
            texts.push_back(e.plainText);
    return texts;
}

std::string LoopbackPlatformHost::Md5Hex(const std::string& text)
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    EVP_Digest(text.data(), text.size(), digest, &size, EVP_md5(), nullptr);
    return Hex(digest, size);
}

std::string LoopbackPlatformHost::KeyFor(const std::string& timestamp)
{
    return Md5Hex(timestamp).substr(0, 16);
}

std::string LoopbackPlatformHost::Seal(const std::string& plain, const std::string& timestamp)
{
    std::string sealed;
    if (!Crypt(plain, KeyFor(timestamp), true, sealed))
        return {};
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
    size_t size = static_cast<size_t>(length);
    if (compact.size() >= 1 && compact.back() == '=')
        --size;
    if (compact.size() >= 2 && compact[compact.size() - 2] == '=')
        --size;
    raw.resize(size);
    return Crypt(raw, KeyFor(timestamp), false, plain);
}

HttpResponse LoopbackPlatformHost::Answer(const HttpRequest& request)
{
    Envelope envelope;
    envelope.timestamp = request.Header("REQ-TIMESTAMP");
    envelope.authkey = request.Header("REQ-AUTHKEY");
    envelope.contentType = request.Header("Content-Type");
    envelope.body = request.body;
    envelope.verified = !envelope.timestamp.empty() && Open(request.body, envelope.timestamp, envelope.plainText) &&
                        Md5Hex(envelope.plainText) == envelope.authkey;

    ApiHandler handler;
    Fault fault;
    std::string replyTimestamp;
    nlohmann::json parsed;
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
        response.holdAfter = 0;
        return response;
    }
    if (!envelope.verified || !handler)
    {
        response.status = envelope.verified ? 200 : 400;
        return response;
    }
    const nlohmann::json reply = handler(parsed);
    if (reply.is_null())
        return response;
    const std::string replyText = reply.dump();
    std::string authkey = Md5Hex(replyText);
    if (fault == Fault::UpperCaseAuthkey)
        for (char& c : authkey)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    response.body = Seal(replyText, replyTimestamp);
    response.headers.emplace_back("Req-Timestamp", replyTimestamp);
    if (fault != Fault::MissingHeader)
        response.headers.emplace_back("REQ-AUTHKEY", authkey);
    return response;
}
} // namespace servers
