#pragma once
// A bare HTTP/1.1 listener on 127.0.0.1 that keeps every request byte for byte: the head as sent
// and the body as announced by its Content-Length, never parsed (an HTTP library would take a
// multipart body apart). It answers each request with 200 and an empty body (or the bytes given
// to SetAnswer, as they stand), one request per connection, on a thread of its own. Never listens
// on any other address.
#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace servers
{
class RawRequestCapture
{
public:
    struct Captured
    {
        std::string head; // request line and headers, up to and including the blank line
        std::string body;
        // The first header of that name (case-insensitive); empty when none.
        std::string Header(const std::string& name) const;
    };

    // Starts listening; Port() is 0 when it could not.
    RawRequestCapture();
    ~RawRequestCapture();
    RawRequestCapture(const RawRequestCapture&) = delete;
    RawRequestCapture& operator=(const RawRequestCapture&) = delete;

    int Port() const { return m_Port; }
    // "http://127.0.0.1:<port>" followed by `path`.
    std::string Url(const std::string& path) const;
    std::vector<Captured> Requests() const;
    // The bytes sent back to every later request (status line, headers and body), after which the
    // connection closes: an answer no HTTP library would write, such as a length it never sends.
    void SetAnswer(std::string answer);

private:
    void Serve();
    void Answer(int connection);

    int m_Listener = -1;
    int m_Port = 0;
    std::atomic<bool> m_Stopping{false};
    mutable std::mutex m_Mutex;
    std::vector<Captured> m_Requests;
    std::string m_Answer = "HTTP/1.1 200 OK\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
    std::thread m_Thread;
};
} // namespace servers
