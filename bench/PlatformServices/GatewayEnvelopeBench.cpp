// The gateway envelope of a 64 KiB JSON text (encrypt, Base64, digests, then the reply check of
// the same envelope) against the bare OpenSSL AES-128-CBC and MD5 of the same bytes. Goal: the
// envelope within 3x of the baseline.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include <openssl/evp.h>

#include "platform/services/QelActiveUser/Common/ActiveUserEncryptNetwork.h"
#include "stand-ins/uikit/URLLoading.h"

namespace
{
std::string JsonText()
{
    std::string text = "{\"sessions\":[";
    for (int i = 0; text.size() < 64 * 1024 - 64; ++i)
        text += (i ? "," : "") + std::string("{\"start\":") + std::to_string(1700000000 + i) +
                ",\"length\":" + std::to_string(i % 977) + "}";
    return text + "],\"api\":\"session_log\"}";
}

void BM_Envelope(benchmark::State& state)
{
    const QelBytes data = qel::BytesOf(JsonText());
    ActiveUserEncryptNetwork network;
    qel::SetUnixTimeNow(1700000000);
    for (auto _ : state)
    {
        const ActiveUserEncryptNetwork::Sealed sealed = network.encrypt(data);
        NSHeaderFields headers;
        headers.set("REQ-TIMESTAMP", sealed.intervalString);
        headers.set("REQ-AUTHKEY", ActiveUserEncryptNetwork::md5(qel::TextOf(data)));
        auto opened = network.decrypt(qel::BytesOf(sealed.encryptedBase64String), headers);
        benchmark::DoNotOptimize(opened);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * data.size()));
}
BENCHMARK(BM_Envelope);

void BM_OpenSslAesMd5(benchmark::State& state)
{
    const std::string text = JsonText();
    const unsigned char key[16] = {1, 2, 3}, iv[16] = {};
    std::string out(text.size() + 32, '\0');
    for (auto _ : state)
    {
        std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> context(EVP_CIPHER_CTX_new(),
                                                                                &EVP_CIPHER_CTX_free);
        int written = 0, last = 0;
        EVP_EncryptInit_ex(context.get(), EVP_aes_128_cbc(), nullptr, key, iv);
        EVP_EncryptUpdate(context.get(), reinterpret_cast<unsigned char*>(out.data()), &written,
                          reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
        EVP_EncryptFinal_ex(context.get(), reinterpret_cast<unsigned char*>(out.data()) + written, &last);
        unsigned char digest[EVP_MAX_MD_SIZE];
        unsigned int size = 0;
        EVP_Digest(text.data(), text.size(), digest, &size, EVP_md5(), nullptr);
        benchmark::DoNotOptimize(digest);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_OpenSslAesMd5);
} // namespace
