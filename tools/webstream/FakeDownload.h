#pragma once
// A download whose bytes the test hands over itself, in any portions, standing in for the
// platform's HTTP transfer. WWW::Create makes one once InstallFakeDownloads() has run.
#include <mutex>
#include <vector>

#include "Runtime/Export/WWW/WWW.h"

class FakeDownload : public WWW
{
public:
    FakeDownload(const std::string& url, const Headers& headers, bool cached, int cacheVersion, uint32_t expectedCRC);

    // Bytes arriving from the network; hands them to the web stream as the platform would.
    void Receive(const uint8_t* bytes, size_t length);
    // The transfer ends; `failed` sets the transfer's own error text.
    void Complete(bool failed = false);
    // Receives the bytes in pieces of `chunk` bytes, then completes.
    void ReceiveAll(const std::vector<uint8_t>& bytes, size_t chunk);

    const Headers& GetRequestHeaders() const { return m_RequestHeaders; }

    const uint8_t* GetData() override { return m_Data.data(); }
    const uint8_t* GetPartialData() const override { return m_Data.data(); }
    size_t GetSize() override { return m_Data.size(); }
    size_t GetPartialSize() const override { return m_Data.size(); }
    double GetETA() const override { return m_Done ? 0.0 : 1.0; }
    void LockPartialData() override { m_Lock.lock(); }
    void UnlockPartialData() override { m_Lock.unlock(); }
    void Cancel() override { Complete(true); }
    float GetProgress() const override { return m_Done ? 1.0f : 0.5f; }
    float GetUploadProgress() const override { return 1.0f; }
    std::string GetUrl() const override { return m_URL; }
    bool HasDownloadedOrMayBlock() override { return true; }
    void BlockUntilDone() override;
    int GetType() const override { return 1; }
    bool IsDownloadingDone() const override { return m_Done; }

private:
    std::string m_URL;
    Headers m_RequestHeaders;
    std::vector<uint8_t> m_Data;
    std::recursive_mutex m_Lock;
    bool m_Done = false;
};

// Makes WWW::Create produce FakeDownload objects; the last one made is returned by LastFakeDownload().
void InstallFakeDownloads();
FakeDownload* LastFakeDownload();
