/*
 * Runs one HTTP transfer and answers the WWW interface from it. DoInit starts a connection and
 * hands it this object's address; progress comes back through the KestoReportWWW functions, which
 * turn that address into an object again and call the matching Report method. Those methods set
 * the flags, lengths and error text that the getters read, while the body bytes stay with the
 * connection and are fetched from it on request. InstallPlatformWWW registers the factory for
 * these objects.
 */
#include "PlatformDependent/iPhonePlayer/WWW/iPhoneWWW.h"

#include <algorithm> // std::min

#include "PlatformDependent/CommonWebPlugin/KestoWebStream.h"
#include "PlatformDependent/iPhonePlayer/WWW/WWWConnection.h"
#include "Runtime/Input/TimeHelper.h"
#include "stand-ins/uikit/Clock.h"

iPhoneWWW::iPhoneWWW(const char* url, const char* postData, int postLength, const Headers& headers, bool cached,
                     int cacheVersion, uint32_t crc)
    : WWW(cached, cacheVersion, crc)
{
    DoInit(url, postData, postLength, headers);
}

void iPhoneWWW::DoInit(const char* url, const char* postData, int postLength, const Headers& headers)
{
    // Taken before the connection starts, so the elapsed time behind the ETA covers its set-up
    // too.
    m_StartTime = GetTimeSinceStartup();
    // The local shared_ptr keeps the dictionary alive across the start call below, which gets a
    // raw pointer, and lets go of it when DoInit returns.
    const std::shared_ptr<KestoPlatformDictionary> dictionary = CreateDictFromMap(headers);
    // A body of no bytes goes as a GET.
    if (postData != nullptr && postLength >= 1)
        m_Connection =
            KestoStartWWWConnectionPost(this, dictionary.get(), url, postData, static_cast<unsigned>(postLength));
    else
        m_Connection = KestoStartWWWConnectionGet(this, dictionary.get(), url);
}

iPhoneWWW::~iPhoneWWW()
{
    KestoDestroyWWWConnection(m_Connection);
}

const uint8_t* iPhoneWWW::GetData()
{
    // Same call as in GetPartialData: while the transfer runs, this is what has arrived so far.
    return static_cast<const uint8_t*>(KestoGetWWWData(m_Connection));
}

const uint8_t* iPhoneWWW::GetPartialData() const
{
    return static_cast<const uint8_t*>(KestoGetWWWData(m_Connection));
}

size_t iPhoneWWW::GetSize()
{
    return static_cast<size_t>(KestoGetWWWDataLength(m_Connection));
}

size_t iPhoneWWW::GetPartialSize() const
{
    return static_cast<size_t>(KestoGetWWWDataLength(m_Connection));
}

double iPhoneWWW::GetETA() const
{
    // Also 0 until the first data report has set m_Eta, so 0 alone does not mean finished.
    return m_Done ? 0.0 : m_Eta;
}

void iPhoneWWW::Cancel()
{
    if (!m_Done)
        KestoShouldCancelWWW(m_Connection);
}

float iPhoneWWW::GetProgress() const
{
    if (m_Done)
        return 1.0f;
    // Zero stands for a length not known and must not become the divisor. With 256 of 1024 bytes
    // in, the result below is 0.25.
    if (m_ExpectedLength == 0)
        return 0.0f;
    return static_cast<float>(KestoGetWWWDataLength(m_Connection)) / static_cast<float>(m_ExpectedLength);
}

float iPhoneWWW::GetUploadProgress() const
{
    // A response counts as a finished upload, so a request without a body reaches 1 as well.
    return m_ResponseReceived ? 1.0f : static_cast<float>(m_UploadProgress);
}

std::string iPhoneWWW::GetError()
{
    // The transfer's own error first; otherwise what the base knows (a set error, a broken web
    // stream), which would be lost if only the transfer's text were answered.
    if (!m_TransferError.empty())
        return m_TransferError;
    return WWW::GetError();
}

std::string iPhoneWWW::GetUrl() const
{
    return KestoGetWWWURL(m_Connection);
}

void iPhoneWWW::BlockUntilDone()
{
    if (KestoWebStream* stream = GetKestoWebStream())
        stream->WaitForThreadDecompression();
}

uint32_t iPhoneWWW::GetEstimatedDownloadSize() const
{
    // Clamped, not truncated: 5000000000 gives 4294967295, where a bare cast would give 705032704.
    if (m_ExpectedLength != 0)
        return static_cast<uint32_t>(std::min<uint64_t>(m_ExpectedLength, UINT32_MAX));
    return WWW::GetEstimatedDownloadSize();
}

void iPhoneWWW::ReportStatusError(int status, const char* statusText)
{
    m_Done = true;
    // Status 404 with the text Not Found becomes "404: Not Found". A null text adds nothing, since
    // appending a null pointer would be undefined.
    m_TransferError = std::to_string(status) + ": " + (statusText != nullptr ? statusText : "");
}

void iPhoneWWW::ReportFailedWithError(const char* error)
{
    m_Done = true;
    // A std::string must not be assigned a null pointer, so null becomes empty text, for which
    // GetError falls back to the base.
    m_TransferError = error != nullptr ? error : "";
    FeedKestoWebStream(true);
}

void iPhoneWWW::ReportReceivedResponse(int, uint64_t expectedLength, const char* headers)
{
    m_ResponseReceived = true;
    // Unless it is 0, this switches GetProgress and the size estimate from their fallbacks to real
    // figures.
    m_ExpectedLength = expectedLength;
    if (headers != nullptr)
        SetResponseHeaders(headers);
}

void iPhoneWWW::ReportReceivedData(uint64_t received, uint64_t expectedLength)
{
    // Both within kMaxWWWBodyBytes, which the delegate holds to: they fit the estimate's ints.
    const auto asInt = [](uint64_t length) { return static_cast<int>(std::min(length, kMaxWWWBodyBytes)); };
    m_Eta = CalculateEta(asInt(received), asInt(expectedLength), m_StartTime, GetTimeSinceStartup());
    FeedKestoWebStream(false);
}

void iPhoneWWW::ReportFinishedLoadingData()
{
    m_Done = true;
    FeedKestoWebStream(true);
    // On the virtual clock the frames must not depend on the decompression thread's speed: a
    // container is decompressed by the time its download reports done, so it is done on the
    // frame of its delivery in every run.
    if (uikit::GetClock().isVirtual())
        BlockUntilDone();
}

void iPhoneWWW::ReportSentData(unsigned totalWritten, unsigned totalToWrite)
{
    // A total of 0 keeps the previous value instead of dividing by zero.
    if (totalToWrite != 0)
        m_UploadProgress = static_cast<float>(totalWritten) / static_cast<float>(totalToWrite);
}

// ---- the engine's reports ---------------------------------------------------------------------

void KestoReportWWWStatusError(void* udata, int status, const char* statusText)
{
    // A report without an object is dropped. The cast relies on udata being the iPhoneWWW pointer
    // that DoInit passed, not one converted to a base; the functions below do the same.
    if (udata != nullptr)
        static_cast<iPhoneWWW*>(udata)->ReportStatusError(status, statusText);
}

void KestoReportWWWFailedWithError(void* udata, const char* error)
{
    if (udata != nullptr)
        static_cast<iPhoneWWW*>(udata)->ReportFailedWithError(error);
}

void KestoReportWWWReceivedResponse(void* udata, int status, uint64_t expectedLength, const char* headers)
{
    if (udata != nullptr)
        static_cast<iPhoneWWW*>(udata)->ReportReceivedResponse(status, expectedLength, headers);
}

void KestoReportWWWReceivedData(void* udata, uint64_t received, uint64_t expectedLength)
{
    if (udata != nullptr)
        static_cast<iPhoneWWW*>(udata)->ReportReceivedData(received, expectedLength);
}

void KestoReportWWWFinishedLoadingData(void* udata)
{
    if (udata != nullptr)
        static_cast<iPhoneWWW*>(udata)->ReportFinishedLoadingData();
}

void KestoReportWWWSentData(void* udata, unsigned totalWritten, unsigned totalToWrite)
{
    if (udata != nullptr)
        static_cast<iPhoneWWW*>(udata)->ReportSentData(totalWritten, totalToWrite);
}

// ---- installation -----------------------------------------------------------------------------

WWW* CreatePlatformWWW(const char* url, const char* postData, int postLength, const WWW::Headers& headers, bool cached,
                       int cacheVersion, uint32_t crc)
{
    // Ownership passes to the caller; deleting the object also destroys its connection.
    return new iPhoneWWW(url, postData, postLength, headers, cached, cacheVersion, crc);
}

void InstallPlatformWWW()
{
    WWW::SetPlatformCreateFunction(&CreatePlatformWWW);
}
