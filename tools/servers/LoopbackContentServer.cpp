/*
 * Serves the app-info document and stored files over HTTP, counting requests and applying faults
 * by path. Each route here goes through State::Answer under State's mutex, so a request's count,
 * fault and response are settled together while other threads call the setters. The app-info route
 * also logs a probe and wakes WaitForProbes. It reads its document and status afresh for each
 * request, whereas a file's bytes are fixed in the route that PutFile registers.
 */
#include "tools/servers/LoopbackContentServer.h"

#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <utility>

namespace servers
{
content::AppInfoRecord AppInfoRecordOf(const AppInfoEntry& entry)
{
    content::AppInfoRecord record;
    record.appVersion = entry.appVersion;
    record.serverStop = entry.serverStop;
    record.specServer = entry.specServer;
    record.specServerOnly = entry.specServerOnly;
    record.maxTimeout = entry.maxTimeout;
    record.retryCnt = entry.retryCnt;
    record.chatMaxTimeout = entry.chatMaxTimeout;
    record.chatRetryCnt = entry.chatRetryCnt;
    return record;
}

std::string AppInfoXml(const AppInfoEntry& entry)
{
    return content::AppInfoXml({AppInfoRecordOf(entry)});
}

// Shared by the server object and its routes. Everything but clock is used under mutex; clock is
// set once, before the first route is registered.
struct LoopbackContentServer::State
{
    std::function<double()> clock;
    mutable std::mutex mutex;
    mutable std::condition_variable arrived;
    std::string appInfo = AppInfoXml(AppInfoEntry());
    int status = 200;
    std::vector<Probe> probes;
    std::map<std::string, int> counts;
    std::map<std::string, ContentFault> faults;

    // Counts the request and shapes the response by the path's fault; call under the lock.
    HttpResponse Answer(const std::string& path, int status, const std::string& body)
    {
        // Copies the document, so the response does not depend on appInfo once the lock is
        // released and SetAppInfo may replace it.
        return Answer(path, status, std::make_shared<const std::string>(body));
    }
    // A file's bytes go out shared unless a fault reshapes them.
    HttpResponse Answer(const std::string& path, int status, const std::shared_ptr<const std::string>& body)
    {
        // Counted before the fault is looked up, so requests answered with a 404 or a cut body
        // count too.
        ++counts[path];
        HttpResponse response;
        response.status = status;
        const auto fault = faults.find(path);
        if (fault == faults.end())
        {
            if (status == 200)
                response.sharedBody = body;
            return response;
        }
        if (status == 200)
            response.body = *body;
        // Copied first, because the countdown below may erase the entry. With times 2 the first
        // request leaves 1, the second reaches 0 and removes the entry but still meets the fault,
        // and the third is answered normally. A negative times is not counted down, and 0 leaves
        // the response unchanged.
        const ContentFault now = fault->second;
        if (now.times > 0 && --fault->second.times == 0)
            faults.erase(fault);
        if (now.times == 0)
            return response;
        switch (now.kind)
        {
            case ContentFault::Kind::None: break;
            case ContentFault::Kind::NotFound:
                response.status = 404;
                response.body.clear();
                break;
            case ContentFault::Kind::Cut: response.cutAfter = now.bytes; break;
            case ContentFault::Kind::Stall: response.holdAfter = now.bytes; break;
            case ContentFault::Kind::Corrupt:
                // XOR with a nonzero constant changes every byte and keeps the length: 0x41
                // becomes 0x1B.
                for (char& byte : response.body)
                    byte = static_cast<char>(byte ^ 0x5A);
                break;
        }
        return response;
    }
};

LoopbackContentServer::LoopbackContentServer(int port, std::function<double()> clock)
    : m_State(std::make_shared<State>()), m_Host(LoopbackHttpHost::Transport::Http, port)
{
    m_State->clock = std::move(clock);
    // The handler holds the state on its own, so a request still being answered while the host
    // stops never reaches a freed log.
    std::shared_ptr<State> state = m_State;
    m_Host.Route("GET", kAppInfoPath, [state](const HttpRequest& request) {
        HttpResponse response;
        {
            std::lock_guard<std::mutex> lock(state->mutex);
            // The clock runs while the mutex is held, so it must not call this server's locking
            // methods, such as Probes or SetFault: the mutex is not recursive.
            state->probes.push_back({state->clock ? state->clock() : 0.0, request.query});
            response = state->Answer(request.path, state->status, state->appInfo);
        }
        response.contentType = "text/xml";
        // The probe was logged under the lock, so a woken waiter finds it. All are woken, since
        // each may wait for a different count.
        state->arrived.notify_all();
        return response;
    });
}

LoopbackContentServer::~LoopbackContentServer() = default;

void LoopbackContentServer::SetAppInfo(std::string document)
{
    std::lock_guard<std::mutex> lock(m_State->mutex);
    m_State->appInfo = std::move(document);
}

void LoopbackContentServer::SetAppInfoStatus(int status)
{
    std::lock_guard<std::mutex> lock(m_State->mutex);
    m_State->status = status;
}

void LoopbackContentServer::ServeTree(const content::ContentTree& tree)
{
    // Files go in one by one, so a request arriving meanwhile may find only part of the tree.
    for (auto& [path, bytes] : tree.Files())
        PutFile(path, bytes);
}

void LoopbackContentServer::PutFile(const std::string& path, content::Bytes bytes)
{
    // The app-info address has to keep the constructor's route: a plain file route would log no
    // probes and ignore SetAppInfoStatus.
    if (path == kAppInfoPath)
    {
        SetAppInfo(std::string(bytes.begin(), bytes.end()));
        return;
    }
    // One copy of the bytes, held by the route and shared by every response no fault reshapes.
    auto body = std::make_shared<const std::string>(bytes.begin(), bytes.end());
    std::shared_ptr<State> state = m_State;
    m_Host.Route("GET", path, [state, body](const HttpRequest& request) {
        std::lock_guard<std::mutex> lock(state->mutex);
        return state->Answer(request.path, 200, body);
    });
}

// Replaces an earlier fault of the path together with what was left of its count; requests already
// counted stay counted.
void LoopbackContentServer::SetFault(const std::string& path, ContentFault fault)
{
    std::lock_guard<std::mutex> lock(m_State->mutex);
    m_State->faults[path] = fault;
}

int LoopbackContentServer::RequestCount(const std::string& path) const
{
    std::lock_guard<std::mutex> lock(m_State->mutex);
    const auto it = m_State->counts.find(path);
    return it == m_State->counts.end() ? 0 : it->second;
}

std::vector<LoopbackContentServer::Probe> LoopbackContentServer::Probes() const
{
    std::lock_guard<std::mutex> lock(m_State->mutex);
    return m_State->probes;
}

bool LoopbackContentServer::WaitForProbes(size_t count, double seconds) const
{
    std::unique_lock<std::mutex> lock(m_State->mutex);
    // The condition is tested before waiting, so probes that came earlier count, and the result is
    // false only if they are still too few when the time is up.
    return m_State->arrived.wait_for(lock, std::chrono::duration<double>(seconds),
                                     [&] { return m_State->probes.size() >= count; });
}
} // namespace servers
