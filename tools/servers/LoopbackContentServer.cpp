#include "tools/servers/LoopbackContentServer.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <utility>

namespace servers
{
std::string AppInfoXml(const AppInfoEntry& entry)
{
    const auto attribute = [](const char* name, const std::string& value) {
        return std::string(" ") + name + "=\"" + value + "\"";
    };
    const auto number = [&](const char* name, int value) { return attribute(name, std::to_string(value)); };
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<AppInfoFiles>\n  <DataList>\n    <AppInfoFile" +
           attribute("AppVersion", entry.appVersion) + number("ServerStop", entry.serverStop) +
           number("SpecServer", entry.specServer) + number("SpecServerOnly", entry.specServerOnly) +
           number("MaxTimeout", entry.maxTimeout) + number("RetryCnt", entry.retryCnt) +
           number("CMaxTimeout", entry.chatMaxTimeout) + number("CRetryCnt", entry.chatRetryCnt) +
           " />\n  </DataList>\n</AppInfoFiles>\n";
}

struct LoopbackContentServer::State
{
    std::function<double()> clock;
    mutable std::mutex mutex;
    mutable std::condition_variable arrived;
    std::string appInfo = AppInfoXml(AppInfoEntry());
    int status = 200;
    std::vector<Probe> probes;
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
        response.contentType = "text/xml";
        {
            std::lock_guard<std::mutex> lock(state->mutex);
            state->probes.push_back({state->clock ? state->clock() : 0.0, request.query});
            response.status = state->status;
            if (state->status == 200)
                response.body = state->appInfo;
        }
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

std::vector<LoopbackContentServer::Probe> LoopbackContentServer::Probes() const
{
    std::lock_guard<std::mutex> lock(m_State->mutex);
    return m_State->probes;
}

bool LoopbackContentServer::WaitForProbes(size_t count, double seconds) const
{
    std::unique_lock<std::mutex> lock(m_State->mutex);
    return m_State->arrived.wait_for(lock, std::chrono::duration<double>(seconds),
                                     [&] { return m_State->probes.size() >= count; });
}
} // namespace servers
