#pragma once
// The engine's HTTP download, the native side of the script class of the same name. The transfer
// belongs to the platform subclass; this base adds the engine's request header, the hand-over of
// downloaded bytes to a web stream when they form a web-stream container, the estimated time
// left and the error text of a broken web stream.
#include <atomic>
#include <cstdint>
#include <map>
#include <string>

class KestoWebStream;

// The engine version sent with every HTTP request as "X-Kesto-Version".
extern const char* const kKestoEngineVersion;

class Object;

class WWW
{
public:
    typedef std::map<std::string, std::string> Headers;
    // Makes the platform download; the platform starts the transfer at once (POST when post data
    // of positive length is given, else GET).
    typedef WWW* (*PlatformCreateFunction)(const char* url, const char* postData, int postLength,
                                           const Headers& headers, bool cached, int cacheVersion, uint32_t expectedCRC);

    // Returns a new platform download with reference count 1, or null when no platform download
    // is installed. The first flag is not used on this platform.
    static WWW* Create(const char* url, const char* postData, int postLength, const Headers& requestHeaders, bool flag,
                       bool cached, int cacheVersion, uint32_t expectedCRC);
    static void SetPlatformCreateFunction(PlatformCreateFunction create);
    static PlatformCreateFunction GetPlatformCreateFunction();

    void Retain();
    void Release();
    int GetRefCount() const { return m_RefCount.load(); }

    // With a web stream, whether it has finished; otherwise whether the transfer has ended.
    bool IsDone() const;
    std::string GetCachedErrorString() { return GetError(); }
    // Calls `callback(owner, userData)` once, from the frame after this one on, as soon as the
    // download is done; the download is retained until then. `cleanup(userData)` runs afterwards,
    // or instead when the owner is destroyed first (a delayed call of the owner object).
    void CallWhenDone(void (*callback)(Object*, void*), Object* owner, void* userData, void (*cleanup)(void*));
    // The delayed-call function CallWhenDone schedules for the owner, so that the owner can cancel
    // its waits (the delayed-call manager cancels by function).
    typedef void DelayedCallFunction(Object* owner, void* userData);
    static DelayedCallFunction* GetCallWhenDoneFunction();

    virtual const uint8_t* GetData() = 0;
    virtual const uint8_t* GetPartialData() const = 0;
    virtual size_t GetSize() = 0;
    virtual size_t GetPartialSize() const = 0;
    virtual double GetETA() const = 0;
    virtual void LockPartialData() = 0;
    virtual void UnlockPartialData() = 0;
    virtual void Cancel() = 0;
    virtual float GetProgress() const = 0;
    virtual float GetUploadProgress() const = 0;
    // A set error text; otherwise the broken web stream's error followed by " URL: " and the URL.
    virtual std::string GetError();
    virtual void SetError(const std::string& error);
    virtual std::string GetUrl() const = 0;
    virtual std::string GetResponseHeaders() { return m_ResponseHeaders; }
    virtual bool HasDownloadedOrMayBlock() = 0;
    virtual void BlockUntilDone() = 0;
    virtual int GetSecurityPolicy() const { return 1; }
    virtual int GetType() const = 0;
    virtual KestoWebStream* GetKestoWebStream() const { return m_KestoWebStream; }
    // With a web stream, whether the stream still goes to the cache; otherwise the cached flag.
    virtual bool IsCached() const;
    virtual void SetThreadPriority(int priority);
    virtual ~WWW();
    virtual bool IsDownloadingDone() const = 0;
    // Called by the platform download each time bytes arrive (done false) and once when the
    // transfer ends, finished or failed (done true).
    virtual void FeedKestoWebStream(bool done);
    // The container's complete size once the stream has parsed the header; otherwise 0.
    virtual uint32_t GetEstimatedDownloadSize() const;

    int GetThreadPriority() const { return m_ThreadPriority; }
    uint32_t GetExpectedCRC() const { return m_ExpectedCRC; }
    int GetCacheVersion() const { return m_CacheVersion; }

protected:
    WWW(bool cached, int cacheVersion, uint32_t expectedCRC);
    void SetResponseHeaders(const std::string& headers) { m_ResponseHeaders = headers; }

private:
    KestoWebStream* m_KestoWebStream = nullptr;
    bool m_HeaderHandled = false;
    int m_BytesFed = 0;
    std::string m_Error;
    bool m_Cached;
    int m_CacheVersion;
    uint32_t m_ExpectedCRC;
    int m_ThreadPriority = 2; // normal
    std::string m_ResponseHeaders;
    std::atomic<int> m_RefCount{1};
};

// Estimated seconds left: remaining bytes over the rate so far; elapsed time counts as at least
// 0.1 s. `now` and `startTime` are seconds since start-up.
double CalculateEta(int bytesDone, int bytesTotal, double startTime, double now);
double CalculateEta(int bytesDone, int bytesTotal, double startTime);
