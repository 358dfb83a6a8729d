// The loopback content server as a program, for scripts/play: serves the first-start content tree
// (tools/content: the app-info file, the patch lists and the packs) over HTTP on 127.0.0.1 at a port
// the system picks, or at --port N. The first line of standard output is the base address the
// player's "UpdateURL" setting names; then one line per request with the size served (or 404).
// Ends on SIGINT or SIGTERM.
//   kesto-content-server [--port N] [--packs N]
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <map>
#include <string>

#include "tools/content/ContentBuilder.h"
#include "tools/servers/LoopbackContentServer.h"

namespace
{
// How often the request log is looked at while waiting for the end signal.
constexpr long kLogPollNanoseconds = 50'000'000;
constexpr int kFirstStartPacks = 20;

bool ReadCount(const char* text, int low, int& value)
{
    char* end = nullptr;
    const long number = std::strtol(text, &end, 10);
    if (*text == '\0' || *end != '\0' || number < low || number > 65535)
        return false;
    value = static_cast<int>(number);
    return true;
}
} // namespace

int main(int argc, char* argv[])
{
    int port = 0;
    int packs = kFirstStartPacks;
    for (int i = 1; i < argc; ++i)
    {
        const bool hasValue = i + 1 < argc;
        if (std::strcmp(argv[i], "--port") == 0 && hasValue && ReadCount(argv[i + 1], 0, port))
            ++i;
        else if (std::strcmp(argv[i], "--packs") == 0 && hasValue && ReadCount(argv[i + 1], 1, packs))
            ++i;
        else
        {
            std::fprintf(stderr, "usage: kesto-content-server [--port N] [--packs N]\n");
            return 2;
        }
    }

    // The end signals wait for the main thread alone: blocked before the host's threads start, so
    // they inherit the mask.
    sigset_t ending;
    sigemptyset(&ending);
    sigaddset(&ending, SIGINT);
    sigaddset(&ending, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &ending, nullptr);

    const content::ContentTree tree = content::FirstStartTree(packs);
    const std::map<std::string, content::Bytes> files = tree.Files();
    servers::LoopbackContentServer server(port);
    if (!server.Listening())
    {
        std::fprintf(stderr, "kesto-content-server: cannot listen on 127.0.0.1 port %d\n", port);
        return 1;
    }
    server.ServeTree(tree);
    std::printf("%s\n", server.BaseUrl().c_str());
    std::fflush(stdout);

    size_t logged = 0;
    const timespec poll = {0, kLogPollNanoseconds};
    int signal = -1;
    while (signal < 0)
    {
        signal = sigtimedwait(&ending, nullptr, &poll);
        const std::vector<servers::HttpRequest> requests = server.Host().Requests();
        for (; logged < requests.size(); ++logged)
        {
            const servers::HttpRequest& request = requests[logged];
            const auto file = files.find(request.path);
            if (file != files.end())
                std::printf("content server: %s %s (%zu bytes)\n", request.method.c_str(), request.path.c_str(),
                            file->second.size());
            else
                std::printf("content server: %s %s (404)\n", request.method.c_str(), request.path.c_str());
        }
        std::fflush(stdout);
    }
    std::printf("content server: stopped after %zu requests\n", logged);
    return 0;
}
