// Fuzz target: the header lines of an HTTP answer as URL loading reads them from curl (status
// lines, header fields, the blank line ending each answer; interim answers, redirects and
// challenges before the last). The input is split into lines after each "\n", as curl hands them
// over. Seeds: the heads the project's loopback HTTP host sends (plain, chunked, a redirect, a
// Basic challenge), read off the socket, one after another as curl sees a followed redirect.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "fuzz/Common/FuzzTarget.h"
#include "stand-ins/uikit/URLLoading.h"
#include "tools/servers/LoopbackHttpHost.h"

namespace
{
size_t g_Responses = 0;  // inputs that gave a response
size_t g_Challenges = 0; // inputs that raised a challenge

// The head (status line, fields, blank line) of the host's answer to a GET of `path`.
std::string HeadOf(int port, const std::string& path)
{
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0)
        return {};
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    std::string answer;
    if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0)
    {
        const std::string request = "GET " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n";
        if (send(fd, request.data(), request.size(), 0) == ssize_t(request.size()))
        {
            char buffer[4096];
            for (ssize_t n; (n = recv(fd, buffer, sizeof(buffer), 0)) > 0;)
                answer.append(buffer, size_t(n));
        }
    }
    close(fd);
    const size_t end = answer.find("\r\n\r\n");
    return end == std::string::npos ? std::string() : answer.substr(0, end + 4);
}
} // namespace

void KestoFuzzInitialize()
{
    SilenceFuzzConsole();
}

void KestoFuzzOne(const uint8_t* data, size_t size)
{
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t i = 0; i < size; ++i)
        if (data[i] == '\n')
        {
            lines.emplace_back(reinterpret_cast<const char*>(data) + start, i + 1 - start);
            start = i + 1;
        }
    if (start < size)
        lines.emplace_back(reinterpret_cast<const char*>(data) + start, size - start);
    const NSURLConnection::HeaderReading reading = NSURLConnection::readResponseHeaderLines(lines);
    if (reading.response != nullptr)
    {
        ++g_Responses;
        // What a delegate reads of it.
        const NSHeaderFields& fields = reading.response->allHeaderFields();
        for (const auto& field : fields.all())
        {
            bool found = false;
            fields.get(field.first, &found);
            if (!found)
                __builtin_trap(); // every received field is found by its name
        }
        fields.get("Content-Type");
        NSHTTPURLResponse::localizedStringForStatusCode(reading.response->statusCode());
        if (reading.response->expectedContentLength() < -1 && fields.get("Content-Length").empty())
            __builtin_trap(); // a length below "unknown" only from a field that says so
    }
    if (reading.challenged)
        ++g_Challenges;
}

std::vector<std::vector<uint8_t>> KestoFuzzSeeds()
{
    servers::LoopbackHttpHost host;
    servers::HttpResponse plain;
    plain.contentType = "text/plain";
    plain.body = "hello";
    plain.headers = {{"Cache-Control", "no-cache"}, {"X-Kesto", "a: b"}};
    host.Serve("GET", "/plain", plain);
    servers::HttpResponse chunked = plain;
    chunked.sendLength = false;
    host.Serve("GET", "/chunked", chunked);
    servers::HttpResponse moved;
    moved.status = 302;
    moved.headers = {{"Location", "/plain"}};
    host.Serve("GET", "/moved", moved);
    servers::HttpResponse challenge;
    challenge.status = 401;
    challenge.body = "who?";
    challenge.headers = {{"WWW-Authenticate", "Basic realm=\"kesto test\""}};
    host.Serve("GET", "/private", challenge);
    std::vector<std::vector<uint8_t>> seeds;
    auto add = [&](const std::string& text) {
        if (!text.empty())
            seeds.emplace_back(text.begin(), text.end());
    };
    if (host.Port() == 0)
        return seeds;
    const std::string plainHead = HeadOf(host.Port(), "/plain");
    add(plainHead);
    add(HeadOf(host.Port(), "/chunked"));
    add(HeadOf(host.Port(), "/missing"));
    add(HeadOf(host.Port(), "/private"));
    add(HeadOf(host.Port(), "/moved") + plainHead);
    add("HTTP/1.1 100 Continue\r\n\r\n" + plainHead);
    return seeds;
}

bool KestoFuzzReplayReached()
{
    if (g_Responses > 0 && g_Challenges > 0)
        return true;
    std::fprintf(stderr, "%zu inputs gave a response, %zu a challenge\n", g_Responses, g_Challenges);
    return false;
}
