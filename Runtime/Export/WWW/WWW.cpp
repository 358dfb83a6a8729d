#include "Runtime/Export/WWW/WWW.h"

#include "Runtime/GameCode/CallDelayed.h"

#include <algorithm>
#include <chrono>
#include <cstring>

#include "PlatformDependent/CommonWebPlugin/KestoWebStream.h"

const char* const kKestoEngineVersion = "1.0.0";

namespace
{
WWW::PlatformCreateFunction gPlatformCreate = nullptr;

double SecondsSinceStartup()
{
    static const auto start = std::chrono::steady_clock::now();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}
} // namespace

WWW::WWW(bool cached, int cacheVersion, uint32_t expectedCRC)
    : m_Cached(cached), m_CacheVersion(cacheVersion), m_ExpectedCRC(expectedCRC)
{
}

WWW::~WWW()
{
    if (m_KestoWebStream != nullptr)
        m_KestoWebStream->Release();
}

void WWW::SetPlatformCreateFunction(PlatformCreateFunction create)
{
    gPlatformCreate = create;
}

WWW::PlatformCreateFunction WWW::GetPlatformCreateFunction()
{
    return gPlatformCreate;
}

WWW* WWW::Create(const char* url, const char* postData, int postLength, const Headers& requestHeaders, bool /*flag*/,
                 bool cached, int cacheVersion, uint32_t expectedCRC)
{
    Headers headers = requestHeaders;
    // Case-sensitive on purpose: "http" also covers "https"; other schemes get no version header.
    if (url != nullptr && std::strlen(url) >= 4 && std::strncmp(url, "http", 4) == 0)
        headers["X-Kesto-Version"] = kKestoEngineVersion;
    if (gPlatformCreate == nullptr)
        return nullptr;
    return gPlatformCreate(url != nullptr ? url : "", postData, postLength, headers, cached, cacheVersion, expectedCRC);
}

void WWW::Retain()
{
    m_RefCount.fetch_add(1);
}

void WWW::Release()
{
    if (m_RefCount.fetch_sub(1) == 1)
        delete this;
}

bool WWW::IsDone() const
{
    if (m_KestoWebStream != nullptr)
        return m_KestoWebStream->IsFinished();
    return IsDownloadingDone();
}

std::string WWW::GetError()
{
    if (!m_Error.empty())
        return m_Error;
    if (m_KestoWebStream != nullptr && m_KestoWebStream->IsBroken())
    {
        m_Error = m_KestoWebStream->GetError() + " URL: " + GetUrl();
        return m_Error;
    }
    return std::string();
}

void WWW::SetError(const std::string& error)
{
    m_Error = error;
}

bool WWW::IsCached() const
{
    if (m_KestoWebStream != nullptr)
        return !m_KestoWebStream->GetURL().empty();
    return m_Cached;
}

void WWW::SetThreadPriority(int priority)
{
    m_ThreadPriority = priority;
    if (m_KestoWebStream != nullptr)
        m_KestoWebStream->SetThreadPriority(priority);
}

uint32_t WWW::GetEstimatedDownloadSize() const
{
    if (m_KestoWebStream != nullptr && m_KestoWebStream->IsHeaderParsed())
        return m_KestoWebStream->GetHeader().completeFileSize;
    return 0;
}

void WWW::FeedKestoWebStream(bool done)
{
    if (!m_HeaderHandled)
    {
        LockPartialData();
        KestoWebStreamHeader header;
        const uint8_t* bytes = GetPartialData();
        const int result = ParseStreamHeader(header, bytes, bytes + GetPartialSize());
        UnlockPartialData();
        if (result == kParseHeaderInvalid)
        {
            // Not a container: the download stays a plain download.
            m_HeaderHandled = true;
        }
        else if (result == kParseHeaderComplete)
        {
            const std::string url = m_Cached ? GetUrl() : std::string();
            m_KestoWebStream =
                KestoWebStream::Create(m_Cached ? url.c_str() : nullptr, m_Cached ? m_CacheVersion : 0, m_ExpectedCRC);
            m_KestoWebStream->SetThreadPriority(m_ThreadPriority);
            m_KestoWebStream->Retain();
            m_HeaderHandled = true;
        }
    }
    if (m_KestoWebStream != nullptr)
    {
        LockPartialData();
        const int received = int(GetPartialSize());
        const uint8_t* bytes = GetPartialData();
        // The stream receives the container from its first byte, header included.
        if (received > m_BytesFed)
            m_KestoWebStream->FeedDownloadData(bytes + m_BytesFed, received - m_BytesFed, done);
        else if (done)
            m_KestoWebStream->FeedDownloadData(nullptr, 0, true);
        m_BytesFed = std::max(m_BytesFed, received);
        UnlockPartialData();
    }
}

double CalculateEta(int bytesDone, int bytesTotal, double startTime, double now)
{
    const double remaining = double(bytesTotal) - double(bytesDone);
    const double elapsed = std::max(now - startTime, 0.1);
    const double rate = double(bytesDone) / elapsed;
    return std::max(remaining, 0.0) / rate;
}

double CalculateEta(int bytesDone, int bytesTotal, double startTime)
{
    return CalculateEta(bytesDone, bytesTotal, startTime, SecondsSinceStartup());
}

namespace
{
// What a completion callback waits with: the retained download and the caller's callback.
struct WWWDelayCall
{
    WWW* www;
    void (*callback)(Object*, void*);
    void* userData;
    void (*cleanup)(void*);

    static bool Matches(void* callUserData, void* record) { return callUserData == record; }

    static void Callback(Object* owner, void* userData)
    {
        WWWDelayCall* record = static_cast<WWWDelayCall*>(userData);
        if (!record->www->IsDone())
            return; // tried again next frame
        // Taken before the callback: the coroutine it resumes may destroy its own behaviour.
        const PPtr<Object> ownerRef(owner);
        record->callback(owner, record->userData);
        // Runs Cleanup, which releases the download and frees the record.
        GetDelayedCallManager().CancelCallDelayed(ownerRef, &WWWDelayCall::Callback, &Matches, record);
    }

    static void Cleanup(void* userData)
    {
        WWWDelayCall* record = static_cast<WWWDelayCall*>(userData);
        record->www->Release();
        if (record->cleanup != nullptr)
            record->cleanup(record->userData);
        delete record;
    }
};
} // namespace

WWW::DelayedCallFunction* WWW::GetCallWhenDoneFunction()
{
    return &WWWDelayCall::Callback;
}

void WWW::CallWhenDone(void (*callback)(Object*, void*), Object* owner, void* userData, void (*cleanup)(void*))
{
    WWWDelayCall* record = new WWWDelayCall{this, callback, userData, cleanup};
    Retain();
    CallDelayed(&WWWDelayCall::Callback, PPtr<Object>(owner), 0.0f, record, -1.0f, &WWWDelayCall::Cleanup,
                DelayedCallMode::AfterUpdate | DelayedCallMode::WaitNextFrame);
}
