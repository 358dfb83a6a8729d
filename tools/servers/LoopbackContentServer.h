#pragma once
// The content server of the loopback world: the HTTP host on 127.0.0.1 at the content port (or any
// port) serving the app-info file at the address the client probes before it connects to the game
// server, and a log of those probes, each stamped with the time a clock the caller gives read
// when the request arrived (the shell's injectable clock in tests). It also serves a content tree
// (tools/content), counts the requests of each path, and answers a path with a fault on request:
// 404, a body cut short, a body that stalls until the host releases it, or corrupt bytes; for
// every request or for the first few.
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tools/content/ContentBuilder.h"
#include "tools/servers/LoopbackHttpHost.h"

namespace servers
{
// The values of one app-info entry that the client reads.
struct AppInfoEntry
{
    std::string appVersion = "0.5.51";
    int serverStop = 0;
    int specServer = 5; // the loopback entry of the server table
    int specServerOnly = 1;
    int maxTimeout = 3;
    int retryCnt = 2;
    int chatMaxTimeout = 3;
    int chatRetryCnt = 2;
};

// The app-info document holding `entry` alone.
std::string AppInfoXml(const AppInfoEntry& entry);
content::AppInfoRecord AppInfoRecordOf(const AppInfoEntry& entry);

// How a path is answered besides its bytes.
struct ContentFault
{
    enum class Kind
    {
        None,
        NotFound, // 404 with an empty body
        Cut,      // the first `bytes` bytes of the body, then the connection closes
        Stall,    // the first `bytes` bytes, the rest after Host().ReleaseHeldBodies()
        Corrupt,  // the whole body with every byte changed (same length, status 200)
    };
    Kind kind = Kind::None;
    long bytes = 0;
    // How many requests of the path meet the fault before it answers normally again (negative:
    // every request).
    int times = -1;
};

class LoopbackContentServer
{
public:
    static constexpr int kPort = 16240;
    static constexpr const char* kAppInfoPath = "/iOS/Live/AppInfoLive.xml";

    struct Probe
    {
        double at;         // the caller's clock when the request arrived
        std::string query; // without "?"
    };

    // Serves on `port` (0: a port the system picks); `clock` stamps the probes (none: 0).
    explicit LoopbackContentServer(int port = kPort, std::function<double()> clock = {});
    ~LoopbackContentServer();
    LoopbackContentServer(const LoopbackContentServer&) = delete;
    LoopbackContentServer& operator=(const LoopbackContentServer&) = delete;

    bool Listening() const { return m_Host.Port() != 0; }
    int Port() const { return m_Host.Port(); }
    // "http://127.0.0.1:<port>", the base address the client's "UpdateURL" setting names.
    std::string BaseUrl() const { return m_Host.Url(""); }

    // The app-info document served from now on (at start: AppInfoXml of a default entry).
    void SetAppInfo(std::string document);
    // The status the app-info address answers with from now on (200 at start); any other status
    // comes with an empty body.
    void SetAppInfoStatus(int status);

    // Serves every file of the tree from now on (its app-info file included); earlier files stay.
    void ServeTree(const content::ContentTree& tree);
    // Serves `bytes` at `path` (the app-info address included).
    void PutFile(const std::string& path, content::Bytes bytes);
    // How the path is answered from now on (Kind::None: normally). Applies to the app-info address
    // too, whose probes are logged either way.
    void SetFault(const std::string& path, ContentFault fault);
    // Requests of `path` so far (any query).
    int RequestCount(const std::string& path) const;

    // The requests of the app-info address so far, in order of arrival.
    std::vector<Probe> Probes() const;
    // Waits (wall time, at most `seconds`) until `count` probes have arrived.
    bool WaitForProbes(size_t count, double seconds) const;
    // The host itself, for the other files of the content server.
    LoopbackHttpHost& Host() { return m_Host; }

private:
    struct State;
    std::shared_ptr<State> m_State;
    LoopbackHttpHost m_Host;
};
} // namespace servers
