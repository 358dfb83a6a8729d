/*
 * Listens on a loopback port picked by the system, takes one request per connection on a thread of
 * its own and stores it raw before answering. The constructor opens the listener and starts Serve,
 * which accepts one connection at a time and hands it to Answer; Answer reads the head, then the
 * announced body, and sends the current answer bytes. Requests and SetAnswer may be called from
 * other threads meanwhile, as m_Mutex guards the stored requests and the answer.
 */
#include "tools/servers/RawRequestCapture.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>

namespace servers
{
namespace
{
constexpr int kAcceptPollMs = 50;
constexpr int kReadPollMs = 5000; // a client that stops sending is given up after this
constexpr size_t kMaxHeadBytes = 64 * 1024;
constexpr size_t kMaxBodyBytes = 64 * 1024 * 1024;

std::string Lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return text;
}

// Reads what is there (waiting at most kReadPollMs); false at the end of the stream or on an error.
bool ReadSome(int connection, std::string& into)
{
    pollfd waitFor{connection, POLLIN, 0};
    if (poll(&waitFor, 1, kReadPollMs) <= 0)
        return false;
    char buffer[16 * 1024];
    const ssize_t got = recv(connection, buffer, sizeof(buffer), 0);
    if (got <= 0)
        return false;
    into.append(buffer, size_t(got));
    return true;
}

void SendAll(int connection, const std::string& text)
{
    size_t sent = 0;
    while (sent < text.size())
    {
        // send may take just part of the text, so the loop goes on from what was sent.
        // MSG_NOSIGNAL turns a closed peer into an error return instead of a SIGPIPE, which would
        // end the process by default.
        const ssize_t n = send(connection, text.data() + sent, text.size() - sent, MSG_NOSIGNAL);
        if (n <= 0)
            return;
        sent += size_t(n);
    }
}
} // namespace

std::string RawRequestCapture::Captured::Header(const std::string& name) const
{
    // With the colon in the compared text, asking for "Content" does not match "Content-Length".
    const std::string wanted = Lower(name) + ":";
    size_t line = head.find("\r\n");
    while (line != std::string::npos && line + 2 < head.size())
    {
        const size_t next = head.find("\r\n", line + 2);
        const std::string text = head.substr(line + 2, next - line - 2);
        if (Lower(text.substr(0, wanted.size())) == wanted)
        {
            size_t value = wanted.size();
            while (value < text.size() && text[value] == ' ')
                ++value;
            return text.substr(value);
        }
        line = next;
    }
    return std::string();
}

RawRequestCapture::RawRequestCapture()
{
    m_Listener = socket(AF_INET, SOCK_STREAM, 0);
    if (m_Listener < 0)
        return;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free port, which getsockname then reads back.
    address.sin_port = 0;
    socklen_t length = sizeof(address);
    if (bind(m_Listener, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 || listen(m_Listener, 16) != 0 ||
        getsockname(m_Listener, reinterpret_cast<sockaddr*>(&address), &length) != 0)
    {
        close(m_Listener);
        m_Listener = -1;
        return;
    }
    m_Port = ntohs(address.sin_port);
    m_Thread = std::thread([this] { Serve(); });
}

RawRequestCapture::~RawRequestCapture()
{
    // Serve sees the flag after its current accept wait, or once the request in hand is done. The
    // listener is closed after the join, so the thread does not poll a closed descriptor.
    m_Stopping = true;
    if (m_Thread.joinable())
        m_Thread.join();
    if (m_Listener >= 0)
        close(m_Listener);
}

std::string RawRequestCapture::Url(const std::string& path) const
{
    return "http://127.0.0.1:" + std::to_string(m_Port) + path;
}

std::vector<RawRequestCapture::Captured> RawRequestCapture::Requests() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Requests;
}

void RawRequestCapture::SetAnswer(std::string answer)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Answer = std::move(answer);
}

void RawRequestCapture::Serve()
{
    while (!m_Stopping)
    {
        pollfd waitFor{m_Listener, POLLIN, 0};
        if (poll(&waitFor, 1, kAcceptPollMs) <= 0)
            continue;
        const int connection = accept(m_Listener, nullptr, nullptr);
        if (connection < 0)
            continue;
        Answer(connection);
        close(connection);
    }
}

void RawRequestCapture::Answer(int connection)
{
    std::string received;
    size_t headEnd = std::string::npos;
    while ((headEnd = received.find("\r\n\r\n")) == std::string::npos)
        if (received.size() > kMaxHeadBytes || !ReadSome(connection, received))
            return;
    Captured request;
    request.head = received.substr(0, headEnd + 4);
    const std::string announced = request.Header("Content-Length");
    const size_t length = announced.empty() ? 0 : size_t(std::strtoull(announced.c_str(), nullptr, 10));
    if (length > kMaxBodyBytes)
        return;
    // A client that sends this header may hold its body back until the interim answer arrives.
    if (Lower(request.Header("Expect")) == "100-continue")
        SendAll(connection, "HTTP/1.1 100 Continue\r\n\r\n");
    // The last read of the head may already have brought the start of the body.
    request.body = received.substr(headEnd + 4);
    while (request.body.size() < length)
        if (!ReadSome(connection, request.body))
            return;
    request.body.resize(length);
    std::string answer;
    {
        // The request is stored before the answer goes out, so a client that has its answer finds
        // its request in Requests(). The answer is copied so that a slow send does not hold the
        // lock.
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Requests.push_back(request);
        answer = m_Answer;
    }
    SendAll(connection, answer);
}
} // namespace servers
