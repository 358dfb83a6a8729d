// The gateway envelope of a 64 KiB JSON text against bare OpenSSL doing the same cryptographic
// work. The envelope: the key from the MD5 of the timestamp, AES-128-CBC encryption, Base64, the
// authkey (MD5 of the plain text), then the reply check of that envelope (key again, Base64
// decoding, AES-128-CBC decryption, MD5 of the deciphered text). The baseline: the same two MD5
// key digests, the encryption, the MD5 of the plain text, the decryption and the MD5 of its
// result. Goal: the envelope within 3x of the baseline; BM_Envelope prints the ratio it measured
// against the baseline in the same run ("ratio") beside the goal ("ratio_goal_max") and
// "goal_met".
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <memory>
#include <string>

#include <openssl/evp.h>

#include "bench/Support/GoalCounter.h"
#include "platform/services/QelActiveUser/Common/ActiveUserEncryptNetwork.h"
#include "stand-ins/uikit/URLLoading.h"

namespace
{
constexpr double kGoal = 3.0;

std::string JsonText()
{
    std::string text = "{\"sessions\":[";
    for (int i = 0; text.size() < 64 * 1024 - 64; ++i)
        text += (i ? "," : "") + std::string("{\"start\":") + std::to_string(1700000000 + i) +
                ",\"length\":" + std::to_string(i % 977) + "}";
    return text + "],\"api\":\"session_log\"}";
}

// One envelope and its reply check; false when the check refuses it.
bool Envelope(const ActiveUserEncryptNetwork& network, const QelBytes& data)
{
    const ActiveUserEncryptNetwork::Sealed sealed = network.encrypt(data);
    NSHeaderFields headers;
    headers.set("REQ-TIMESTAMP", sealed.intervalString);
    headers.set("REQ-AUTHKEY", ActiveUserEncryptNetwork::md5(qel::TextView(data)));
    // The body as it arrives from the network: bytes of their own.
    auto opened = network.decrypt(qel::BytesOf(sealed.encryptedBase64String), headers);
    benchmark::DoNotOptimize(opened);
    return opened.has_value();
}

struct Baseline
{
    std::string text = JsonText();
    std::string sealed = std::string(text.size() + 32, '\0');
    std::string plain = std::string(text.size() + 32, '\0');
    std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> context{nullptr, &EVP_CIPHER_CTX_free};

    unsigned char* Bytes(std::string& s) { return reinterpret_cast<unsigned char*>(s.data()); }

    // The key: the first 16 bytes of an MD5 digest of the timestamp text (the envelope takes 16
    // hexadecimal characters of it; the digest work is the same).
    void Key(unsigned char key[16])
    {
        static const char kTimestamp[] = "1700000000";
        unsigned char digest[EVP_MAX_MD_SIZE];
        unsigned int size = 0;
        EVP_Digest(kTimestamp, sizeof kTimestamp - 1, digest, &size, EVP_md5(), nullptr);
        std::memcpy(key, digest, 16);
    }
    static void Md5(const void* data, size_t size)
    {
        unsigned char digest[EVP_MAX_MD_SIZE];
        unsigned int length = 0;
        EVP_Digest(data, size, digest, &length, EVP_md5(), nullptr);
        benchmark::DoNotOptimize(digest);
    }
    // AES-128-CBC, zero IV, PKCS#7 padding, in a fresh context as the envelope's cipher uses.
    int Crypt(int encrypt, const unsigned char* key, const unsigned char* in, int inSize, unsigned char* out)
    {
        static const unsigned char kIv[16] = {};
        context.reset(EVP_CIPHER_CTX_new());
        int written = 0, last = 0;
        EVP_CipherInit_ex(context.get(), EVP_aes_128_cbc(), nullptr, key, kIv, encrypt);
        EVP_CipherUpdate(context.get(), out, &written, in, inSize);
        EVP_CipherFinal_ex(context.get(), out + written, &last);
        return written + last;
    }
    void Run()
    {
        unsigned char key[16];
        Key(key);
        const int sealedSize = Crypt(1, key, reinterpret_cast<const unsigned char*>(text.data()),
                                     static_cast<int>(text.size()), Bytes(sealed));
        Md5(text.data(), text.size());
        Key(key);
        const int plainSize = Crypt(0, key, Bytes(sealed), sealedSize, Bytes(plain));
        Md5(plain.data(), static_cast<size_t>(plainSize));
        benchmark::DoNotOptimize(plain.data());
    }
};

double SecondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_Envelope(benchmark::State& state)
{
    const QelBytes data = qel::BytesOf(JsonText());
    ActiveUserEncryptNetwork network;
    qel::SetUnixTimeNow(1700000000);
    if (!Envelope(network, data))
    {
        state.SkipWithError("the reply check refused the envelope");
        return;
    }
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state)
        Envelope(network, data);
    const double envelope = SecondsSince(start);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * data.size()));

    // The baseline for as many rounds, right after (outside the timed loop), so both see the
    // same machine load.
    Baseline baseline;
    const auto baselineStart = std::chrono::steady_clock::now();
    for (benchmark::IterationCount i = 0; i < state.iterations(); ++i)
        baseline.Run();
    const double reference = SecondsSince(baselineStart);
    ReportGoal(state, "ratio", reference > 0 ? envelope / reference : 0, Goal::AtMost, kGoal);
}
BENCHMARK(BM_Envelope);

void BM_OpenSslBaseline(benchmark::State& state)
{
    Baseline baseline;
    for (auto _ : state)
        baseline.Run();
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * baseline.text.size()));
}
BENCHMARK(BM_OpenSslBaseline);
} // namespace
