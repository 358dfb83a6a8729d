#pragma once
// The notice pages' image cache: images of the notice service (URLs ending in ".png", ".jpg",
// ".jpeg", ".gif" or ".bmp" and holding "pellow", both tests case-sensitive) are kept as plain
// files under the documents folder's "Cache" (mode 0700) at their URL's lower-cased path
// ("/index.html" added when the last component has no extension; a path leaving the folder is
// neither served nor stored), answered from the file while younger than the request's
// "MobileAppExpirationAgeKey" seconds (default 604800000), and any age while offline. A miss is
// queued for the prefetcher, which starts 5 seconds after the first miss of a quiet period and
// fetches one image at a time on the background queue. A store of an image the prefetcher is
// fetching at that moment is skipped; one only queued leaves the queue and is stored.
#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "stand-ins/uikit/URLLoading.h"

class Reachability;

// The internet connection's reachability as the maker's modules ask for it.
class QelReachability
{
public:
    static constexpr const char* kChangedNotification = "kReachabilityChangedNotification";

    static std::shared_ptr<QelReachability> reachabilityForInternetConnection();
    ~QelReachability();
    // 0 not reachable, 1 Wi-Fi, 2 mobile network: asked of the system, or, once the notifier
    // runs, the status of the last change notification (kept, so a lookup takes no lock).
    int currentReachabilityStatus() const;
    bool startNotifier();

private:
    std::shared_ptr<Reachability> m_Reachability;
    std::atomic<int> m_Status{-1};
};

class PellowURLCacheList
{
public:
    // Queues a copy of the request; the first of a quiet period starts the prefetcher 5 s later.
    void addRequest(const NSMutableURLRequest& request);
    // True when the prefetcher is fetching that URL now; a queued one leaves the queue (false).
    bool removeRequest(const NSMutableURLRequest& request);
    // Whether the prefetcher is fetching that URL now.
    bool isFetching(const NSMutableURLRequest& request) const;
    void reserveWork();
    void processNext();
    void processNextInner();
    size_t queuedCount() const;

private:
    mutable std::mutex m_Lock;
    std::vector<NSMutableURLRequest> m_TargetList;
    std::vector<NSMutableURLRequest> m_CurrentCachingList;
};

class PellowURLCache : public NSURLCache
{
public:
    static constexpr const char* kCacheKeyField = "MobileAppCacheKey";
    static constexpr const char* kExpirationAgeField = "MobileAppExpirationAgeKey";
    static constexpr long long kDefaultMaximumAge = 604800000;

    // Makes the root folder and installs a new cache as the process's shared URL cache (the one
    // in place before is remembered once); deactivate puts that one back.
    static void activate();
    static void deactivate();
    static PellowURLCache* shared();
    static const std::string& rootPath();
    static PellowURLCacheList& list();

    static bool isNoticeImage(const std::string& url);
    static std::optional<std::string> storagePathForRequest(const NSMutableURLRequest& request,
                                                            const std::string& root);
    // The path under the root folder when a file is there.
    static std::optional<std::string> storagePathForRequest(const NSMutableURLRequest& request);
    static bool storeCachedResponseInner(const std::vector<uint8_t>& data, const NSMutableURLRequest& request);
    static bool networkAvailable();
    static long long maximumAge(const NSMutableURLRequest& request);
    // Whether the file is older than the age (seconds).
    static bool isExpired(const std::string& path, long long maximumAge);

    // Served answers have the MIME type "cache" and the byte count as their expected length.
    std::optional<NSCachedURLResponse> cachedResponseForRequest(const NSMutableURLRequest& request) override;
    void storeCachedResponse(const NSCachedURLResponse& response, const NSMutableURLRequest& request) override;
    bool storesResponsesFor(const NSMutableURLRequest& request) const override;
    bool isCacheEnabled() const { return m_IsCacheEnabled; }

private:
    std::atomic<bool> m_IsCacheEnabled{false};
};
