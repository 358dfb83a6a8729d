#pragma once
// The engine's HTTP download on this platform: one transfer through the shell's connection
// delegate (WWWConnection.h), whose reports arrive on the main thread between frames. The
// transfer itself is never waited for: BlockUntilDone waits only for a web stream's
// decompression.
#include <cstdint>
#include <string>

#include "Runtime/Export/WWW/WWW.h"

class iPhoneWWW : public WWW
{
public:
    iPhoneWWW(const char* url, const char* postData, int postLength, const Headers& headers, bool cached,
              int cacheVersion, uint32_t crc);
    ~iPhoneWWW() override;

    const uint8_t* GetData() override;
    const uint8_t* GetPartialData() const override;
    size_t GetSize() override;
    size_t GetPartialSize() const override;
    double GetETA() const override;
    void LockPartialData() override {}
    void UnlockPartialData() override {}
    void Cancel() override;
    float GetProgress() const override;
    float GetUploadProgress() const override;
    std::string GetError() override;
    std::string GetUrl() const override;
    bool HasDownloadedOrMayBlock() override { return m_Done; }
    void BlockUntilDone() override;
    int GetType() const override { return 1; }
    bool IsDownloadingDone() const override { return m_Done; }
    uint32_t GetEstimatedDownloadSize() const override;

    // The reports of the connection (through the exported functions of WWWConnection.h).
    void ReportStatusError(int status, const char* statusText);
    void ReportFailedWithError(const char* error);
    void ReportReceivedResponse(int status, uint64_t expectedLength, const char* headers);
    void ReportReceivedData(uint64_t received, uint64_t expectedLength);
    void ReportFinishedLoadingData();
    void ReportSentData(unsigned totalWritten, unsigned totalToWrite);

    uint64_t GetExpectedLength() const { return m_ExpectedLength; }

private:
    void DoInit(const char* url, const char* postData, int postLength, const Headers& headers);

    void* m_Connection = nullptr; // the shell's handle (WWWConnection.h), owned
    std::string m_TransferError;
    double m_StartTime = 0.0;
    double m_Eta = 0.0;
    double m_UploadProgress = 0.0;
    uint64_t m_ExpectedLength = 0;
    bool m_Done = false;
    bool m_ResponseReceived = false;
};

// What WWW::Create makes once InstallPlatformWWW has run (the player's start-up installs it).
WWW* CreatePlatformWWW(const char* url, const char* postData, int postLength, const WWW::Headers& headers, bool cached,
                       int cacheVersion, uint32_t crc);
void InstallPlatformWWW();
