#include "platform/services/QelPellow/PellowURLCache.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <ctime>

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "stand-ins/uikit/Foundation.h"
#include "stand-ins/uikit/RunLoop.h"
#include "stand-ins/uikit/SystemConfiguration.h"
#include "stand-ins/uikit/UIKit.h"

namespace
{
struct CacheState
{
    std::once_flag once;
    std::string root;
    std::unique_ptr<PellowURLCacheList> list;
    std::shared_ptr<NSURLCache> previous;
    std::shared_ptr<PellowURLCache> cache;
    bool active = false;
};
// Written once at activation; never destroyed (the prefetcher may run while the process exits).
CacheState& State()
{
    static auto* state = new CacheState;
    return *state;
}

bool EndsWith(const std::string& text, const std::string& suffix)
{
    return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// The file's bytes when it is a regular file younger than `maximumAge` seconds (any age when
// none), read in one pass with its modification time.
std::optional<NSCachedURLResponse> ResponseFromFile(const std::string& path, const std::shared_ptr<NSURL>& url,
                                                    std::optional<long long> maximumAge)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    struct stat info
    {
    };
    std::optional<NSCachedURLResponse> response;
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) &&
        (!maximumAge || static_cast<long long>(std::time(nullptr)) - info.st_mtime <= *maximumAge))
    {
        response.emplace();
        response->response = NSURLResponse::responseWithURL(url, "cache", static_cast<long long>(info.st_size));
        response->data.resize(static_cast<size_t>(info.st_size));
        size_t done = 0;
        while (done < response->data.size())
        {
            const ssize_t n = ::read(fd, response->data.data() + done, response->data.size() - done);
            if (n <= 0)
                break;
            done += static_cast<size_t>(n);
        }
        if (done != response->data.size())
            response.reset();
    }
    ::close(fd);
    return response;
}

std::shared_ptr<QelReachability>& InternetSlot()
{
    static auto* internet = new std::shared_ptr<QelReachability>();
    return *internet;
}

const QelReachability& Internet()
{
    if (!InternetSlot())
        InternetSlot() = QelReachability::reachabilityForInternetConnection();
    return *InternetSlot();
}
} // namespace

std::shared_ptr<QelReachability> QelReachability::reachabilityForInternetConnection()
{
    auto reachability = std::make_shared<QelReachability>();
    reachability->m_Reachability = Reachability::reachabilityForInternetConnection();
    return reachability;
}

QelReachability::~QelReachability()
{
    NSNotificationCenter::defaultCenter().removeObserver(this);
}

bool QelReachability::startNotifier()
{
    if (!m_Reachability->startNotifier())
        return false;
    m_Status = static_cast<int>(m_Reachability->currentReachabilityStatus());
    NSNotificationCenter::defaultCenter().addObserver(
        this, kChangedNotification, nullptr,
        [this](const NSNotification&) { m_Status = static_cast<int>(m_Reachability->currentReachabilityStatus()); });
    return true;
}

int QelReachability::currentReachabilityStatus() const
{
    const int kept = m_Status.load(std::memory_order_relaxed);
    return kept >= 0 ? kept : static_cast<int>(m_Reachability->currentReachabilityStatus());
}

void PellowURLCache::activate()
{
    CacheState& state = State();
    const std::vector<std::string> documents =
        NSSearchPathForDirectoriesInDomains(NSDocumentDirectory, NSUserDomainMask, true);
    state.root = (documents.empty() ? NSHomeDirectory() + "/Documents" : documents.front()) + "/Cache";
    std::error_code error;
    std::filesystem::create_directories(state.root, error);
    ::chmod(state.root.c_str(), 0700);
    std::call_once(state.once, [&] {
        state.previous = NSURLCache::sharedURLCache();
        state.list = std::make_unique<PellowURLCacheList>();
    });
    state.cache = std::make_shared<PellowURLCache>();
    NSURLCache::setSharedURLCache(state.cache);
    // The internet connection's status follows the system's change notifications from here on.
    InternetSlot() = QelReachability::reachabilityForInternetConnection();
    InternetSlot()->startNotifier();
    state.active = true;
}

void PellowURLCache::deactivate()
{
    State().active = false;
    NSURLCache::setSharedURLCache(State().previous);
}

PellowURLCache* PellowURLCache::shared()
{
    return State().active ? State().cache.get() : nullptr;
}

const std::string& PellowURLCache::rootPath()
{
    return State().root;
}

PellowURLCacheList& PellowURLCache::list()
{
    return *State().list;
}

bool PellowURLCache::isNoticeImage(const std::string& url)
{
    if (url.find("pellow") == std::string::npos)
        return false;
    for (const char* suffix : {".png", ".jpg", ".jpeg", ".gif", ".bmp"})
        if (EndsWith(url, suffix))
            return true;
    return false;
}

std::optional<std::string> PellowURLCache::storagePathForRequest(const NSMutableURLRequest& request,
                                                                 const std::string& root)
{
    bool keyed = false;
    const std::string key = request.allHTTPHeaderFields().get(kCacheKeyField, &keyed);
    std::string relative;
    if (keyed)
        relative = "/" + key;
    else
    {
        if (!request.URL())
            return std::nullopt;
        relative = request.URL()->path();
        std::transform(relative.begin(), relative.end(), relative.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    }
    const size_t slash = relative.rfind('/');
    const std::string last = slash == std::string::npos ? relative : relative.substr(slash + 1);
    if (last.find('.') == std::string::npos)
        relative += "/index.html";
    // Resolve "." and ".." within the root: a path that climbs above it is refused.
    std::vector<std::string> parts;
    size_t start = 0;
    while (start <= relative.size())
    {
        size_t end = relative.find('/', start);
        if (end == std::string::npos)
            end = relative.size();
        const std::string part = relative.substr(start, end - start);
        if (part == "..")
        {
            if (parts.empty())
                return std::nullopt;
            parts.pop_back();
        }
        else if (!part.empty() && part != ".")
            parts.push_back(part);
        start = end + 1;
    }
    if (parts.empty())
        return std::nullopt;
    std::string path = root;
    for (const std::string& part : parts)
        path += "/" + part;
    return path;
}

std::optional<std::string> PellowURLCache::storagePathForRequest(const NSMutableURLRequest& request)
{
    const std::optional<std::string> path = storagePathForRequest(request, rootPath());
    std::error_code error;
    if (path && std::filesystem::is_regular_file(*path, error))
        return path;
    return std::nullopt;
}

bool PellowURLCache::networkAvailable()
{
    return Internet().currentReachabilityStatus() != 0;
}

long long PellowURLCache::maximumAge(const NSMutableURLRequest& request)
{
    const std::string text = request.allHTTPHeaderFields().get(kExpirationAgeField);
    const long long age = std::atoll(text.c_str());
    return age == 0 ? kDefaultMaximumAge : age;
}

bool PellowURLCache::isExpired(const std::string& path, long long age)
{
    std::error_code error;
    const auto written = std::filesystem::last_write_time(path, error);
    if (error)
        return false;
    const auto elapsed = std::filesystem::file_time_type::clock::now() - written;
    return std::chrono::duration_cast<std::chrono::seconds>(elapsed).count() > age;
}

bool PellowURLCache::storeCachedResponseInner(const std::vector<uint8_t>& data, const NSMutableURLRequest& request)
{
    const std::optional<std::string> path = storagePathForRequest(request, rootPath());
    if (!path || rootPath().empty())
        return false;
    std::error_code error;
    std::filesystem::create_directories(std::filesystem::path(*path).parent_path(), error);
    // The platform's exclude-from-backup mark has no counterpart on this system: the folder lies
    // in no backed-up place.
    return uikit::WriteFileAtomically(*path, std::string(data.begin(), data.end()));
}

std::optional<NSCachedURLResponse> PellowURLCache::cachedResponseForRequest(const NSMutableURLRequest& request)
{
    if (!m_IsCacheEnabled.load(std::memory_order_relaxed) && !m_IsCacheEnabled.exchange(true))
        NSLog("<Pellow> Pellow local cache enabled.");
    static const std::string kNone;
    const std::string& url = request.URL() ? request.URL()->absoluteString() : kNone;
    const bool image = isNoticeImage(url);
    const bool online = networkAvailable();
    if (online)
    {
        const unsigned long policy = request.cachePolicy();
        if (!image || policy == 1 || policy == 3 || url.rfind("file://", 0) == 0 || url.rfind("data:", 0) == 0)
            return std::nullopt;
    }
    const std::optional<std::string> path = storagePathForRequest(request, rootPath());
    if (!path)
        return std::nullopt;
    std::optional<NSCachedURLResponse> response =
        ResponseFromFile(*path, request.URL(), online ? std::optional<long long>(maximumAge(request)) : std::nullopt);
    if (response)
        return response;
    // The prefetcher's own load of an image is no new miss (offline it would queue itself again
    // at once, over and over).
    std::error_code error;
    if (image && !std::filesystem::exists(*path, error) && !list().isFetching(request))
        list().addRequest(request);
    return std::nullopt;
}

bool PellowURLCache::storesResponsesFor(const NSMutableURLRequest& request) const
{
    return request.URL() && isNoticeImage(request.URL()->absoluteString());
}

void PellowURLCache::storeCachedResponse(const NSCachedURLResponse& response, const NSMutableURLRequest& request)
{
    if (!storesResponsesFor(request))
        return;
    if (!list().removeRequest(request))
        storeCachedResponseInner(response.data, request);
}

void PellowURLCacheList::addRequest(const NSMutableURLRequest& request)
{
    std::lock_guard<std::mutex> lock(m_Lock);
    if (m_TargetList.empty())
        reserveWork();
    m_TargetList.push_back(request);
}

bool PellowURLCacheList::removeRequest(const NSMutableURLRequest& request)
{
    const std::string url = request.URL() ? request.URL()->absoluteString() : std::string();
    std::lock_guard<std::mutex> lock(m_Lock);
    for (const NSMutableURLRequest& fetching : m_CurrentCachingList)
        if (fetching.URL() && fetching.URL()->absoluteString() == url)
            return true;
    for (auto it = m_TargetList.begin(); it != m_TargetList.end(); ++it)
        if (it->URL() && it->URL()->absoluteString() == url)
        {
            m_TargetList.erase(it);
            return false;
        }
    return false;
}

bool PellowURLCacheList::isFetching(const NSMutableURLRequest& request) const
{
    const std::string url = request.URL() ? request.URL()->absoluteString() : std::string();
    std::lock_guard<std::mutex> lock(m_Lock);
    return std::any_of(
        m_CurrentCachingList.begin(), m_CurrentCachingList.end(),
        [&](const NSMutableURLRequest& fetching) { return fetching.URL() && fetching.URL()->absoluteString() == url; });
}

size_t PellowURLCacheList::queuedCount() const
{
    std::lock_guard<std::mutex> lock(m_Lock);
    return m_TargetList.size();
}

void PellowURLCacheList::reserveWork()
{
    DispatchAsyncMain([this] { NSTimer::scheduledTimer(5.0, false, [this](NSTimer&) { processNext(); }); });
}

void PellowURLCacheList::processNext()
{
    DispatchAsyncGlobal([this] { processNextInner(); });
}

void PellowURLCacheList::processNextInner()
{
    NSMutableURLRequest request(nullptr);
    {
        std::lock_guard<std::mutex> lock(m_Lock);
        if (m_TargetList.empty())
            return;
        request = m_TargetList.front();
        m_TargetList.erase(m_TargetList.begin());
        m_CurrentCachingList.push_back(request);
    }
    bool fetch = true;
    if (PellowURLCache::networkAvailable())
    {
        const std::optional<std::string> path = PellowURLCache::storagePathForRequest(request);
        if (path && PellowURLCache::isExpired(*path, PellowURLCache::maximumAge(request)))
            fetch = false;
    }
    if (fetch)
    {
        // From the server, not the cache: the load's own store is skipped as this one fetches it.
        NSMutableURLRequest load = request;
        load.setCachePolicy(NSURLRequestReloadIgnoringLocalCacheData);
        std::shared_ptr<NSURLResponse> response;
        NSError error;
        const std::shared_ptr<std::vector<uint8_t>> body =
            NSURLConnection::sendSynchronousRequest(load, &response, &error);
        // An HTTP answer other than 200 is a failed fetch too: no error page is kept as the image.
        const bool good = response != nullptr &&
                          (!response->isHTTP() || static_cast<const NSHTTPURLResponse&>(*response).statusCode() == 200);
        if (body != nullptr && good)
            PellowURLCache::storeCachedResponseInner(*body, request);
    }
    std::lock_guard<std::mutex> lock(m_Lock);
    for (auto it = m_CurrentCachingList.begin(); it != m_CurrentCachingList.end(); ++it)
        if (it->URL() == request.URL())
        {
            m_CurrentCachingList.erase(it);
            break;
        }
    if (!m_TargetList.empty())
        DispatchAsyncGlobal([this] { processNextInner(); });
}
