/*
 * Stands in for the platform transfer: a create function hooked into WWW makes the downloads and
 * remembers the latest, and each portion received is stored before the web stream is fed.
 */
#include "tools/webstream/FakeDownload.h"

#include <algorithm>

#include "PlatformDependent/CommonWebPlugin/KestoWebStream.h"

namespace
{
FakeDownload* gLast = nullptr;

WWW* CreateFake(const char* url, const char* /*postData*/, int /*postLength*/, const WWW::Headers& headers, bool cached,
                int cacheVersion, uint32_t expectedCRC)
{
    gLast = new FakeDownload(url, headers, cached, cacheVersion, expectedCRC);
    return gLast;
}
} // namespace

FakeDownload::FakeDownload(const std::string& url, const Headers& headers, bool cached, int cacheVersion,
                           uint32_t expectedCRC)
    : WWW(cached, cacheVersion, expectedCRC), m_URL(url), m_RequestHeaders(headers)
{
}

void FakeDownload::Receive(const uint8_t* bytes, size_t length)
{
    {
        // Inserting may move the buffer that GetPartialData hands out, so it happens under the
        // lock; feeding starts after the lock is released.
        std::lock_guard<std::recursive_mutex> lock(m_Lock);
        m_Data.insert(m_Data.end(), bytes, bytes + length);
    }
    FeedKestoWebStream(false);
}

void FakeDownload::Complete(bool failed)
{
    if (m_Done)
        return;
    // Set before the last feed, so the download already reports itself done during it. A second
    // call returns above.
    m_Done = true;
    if (failed)
        SetError("Failed downloading " + m_URL);
    FeedKestoWebStream(true);
}

void FakeDownload::ReceiveAll(const std::vector<uint8_t>& bytes, size_t chunk)
{
    // `chunk` must be above zero, or the loop would not advance.
    for (size_t at = 0; at < bytes.size(); at += chunk)
        Receive(bytes.data() + at, std::min(chunk, bytes.size() - at));
    Complete();
}

void FakeDownload::BlockUntilDone()
{
    if (KestoWebStream* stream = GetKestoWebStream())
        stream->WaitForThreadDecompression();
}

void InstallFakeDownloads()
{
    WWW::SetPlatformCreateFunction(&CreateFake);
}

FakeDownload* LastFakeDownload()
{
    return gLast;
}
