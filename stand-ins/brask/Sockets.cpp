#include "stand-ins/brask/Sockets.h"

#include <arpa/inet.h>   // inet_pton
#include <fcntl.h>       // fcntl
#include <netdb.h>       // getaddrinfo
#include <netinet/in.h>  // sockaddr_in
#include <netinet/tcp.h> // TCP_NODELAY
#include <poll.h>
#include <signal.h>
#include <sys/eventfd.h>
#include <sys/ioctl.h> // FIONREAD
#include <sys/socket.h>
#include <sys/syscall.h> // SYS_gettid
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstring> // strerror
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include "Runtime/Utilities/LogAssert.h"

namespace System::Net::Sockets
{
namespace
{
// Moves at every event after which a socket that a poll found unreadable may no longer be: an
// arrival the kernel signals, a poll that found a socket readable, a socket connected or closed, a
// stream closed (Socket::ChangeCount).
std::atomic<uint64_t> gChanges{0};
static_assert(std::atomic<uint64_t>::is_always_lock_free, "the signal handler adds to it");

void NoteChange()
{
    gChanges.fetch_add(1, std::memory_order_acq_rel);
}

// The native side of one socket, shared by the script objects that stand for it and by a running
// connect attempt's worker; freed with its last reference. Every field is read and written under
// `mutex`, except the reference count.
struct SocketCore
{
    enum class Attempt
    {
        None,    // no connect begun
        Running, // the worker owns the descriptor until it finishes
        Done,    // finished: `error` says how
    };

    std::atomic<int> references{1};
    std::mutex mutex;
    std::condition_variable finished;
    int fd = -1;
    int cancelFd = -1; // an event the worker also waits on, so Close can cut a connect short
    Attempt attempt = Attempt::None;
    int error = 0; // errno of the attempt (ECANCELED when it was closed meanwhile)
    bool connected = false;
    bool closed = false;
    int receiveBufferSize = 0; // applied when the descriptor exists
    bool noDelay = false;
    pid_t arrivalThread = 0; // the thread told of arrivals on `fd` (PollEachReadableNow), 0: none

    SocketCore() { cancelFd = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK); }
    ~SocketCore()
    {
        if (fd >= 0)
            ::close(fd);
        if (cancelFd >= 0)
            ::close(cancelFd);
    }
    void Retain() { references.fetch_add(1, std::memory_order_relaxed); }
    void Release()
    {
        if (references.fetch_sub(1, std::memory_order_acq_rel) == 1)
            delete this;
    }
    // Closes the descriptor unless a worker owns it (then the worker closes it on seeing `closed`).
    void CloseLocked()
    {
        closed = true;
        connected = false;
        NoteChange();
        if (attempt == Attempt::Running)
        {
            const uint64_t one = 1;
            [[maybe_unused]] const ssize_t written = ::write(cancelFd, &one, sizeof one);
            return;
        }
        if (fd >= 0)
            ::close(fd);
        fd = -1;
    }
    void ApplyOptionsLocked() const
    {
        if (fd < 0)
            return;
        const int delay = noDelay ? 1 : 0;
        setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &delay, sizeof delay);
        if (receiveBufferSize > 0)
            setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &receiveBufferSize, sizeof receiveBufferSize);
    }
};

SocketCore* CoreOf(intptr_t handle)
{
    return reinterpret_cast<SocketCore*>(handle);
}

// The socket's core, or null once it was closed.
SocketCore* CoreOf(Socket* socket)
{
    return CoreOf(std::atomic_ref<intptr_t>(socket->m_Core).load(std::memory_order_acquire));
}

// The core of a socket that must still be open.
SocketCore* OpenCore(Socket* socket)
{
    SocketCore* core = CoreOf(socket);
    if (core == nullptr)
        brask::Throw<ObjectDisposedException>("System.Net.Sockets.Socket");
    return core;
}

void RequireRange(brask::Array<uint8_t>* buffer, int32_t offset, int32_t size)
{
    if (buffer == nullptr)
        brask::Throw<ArgumentNullException>("buffer");
    if (offset < 0 || size < 0 || static_cast<uintptr_t>(offset) + static_cast<uintptr_t>(size) > buffer->Length())
        brask::Throw<ArgumentOutOfRangeException>("offset and size must lie inside the buffer");
}

// The descriptor of a connected socket for a read or a write.
int ConnectedFd(SocketCore* core)
{
    if (core == nullptr)
        brask::Throw<ObjectDisposedException>("System.Net.Sockets.Socket");
    std::lock_guard<std::mutex> lock(core->mutex);
    if (core->closed)
        brask::Throw<ObjectDisposedException>("System.Net.Sockets.Socket");
    if (!core->connected)
        brask::Throw<InvalidOperationException>("The socket is not connected.");
    return core->fd;
}

[[noreturn]] void RaiseIO(const char* what, int error)
{
    const std::string message = std::string(what) + ": " + std::strerror(error);
    brask::Throw<System::IO::IOException>(message.c_str());
}

// The worker's half of a connect: resolves the host, connects without blocking, and waits until
// the connect completes or the socket is closed. Returns the errno (0: connected).
int RunConnect(SocketCore& core, const std::string& host, int port)
{
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    const std::string service = std::to_string(port);
    if (getaddrinfo(host.c_str(), service.c_str(), &hints, &found) != 0 || found == nullptr)
        return EHOSTUNREACH;
    const sockaddr_in address = *reinterpret_cast<const sockaddr_in*>(found->ai_addr);
    freeaddrinfo(found);

    int fd = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return errno;
    {
        std::lock_guard<std::mutex> lock(core.mutex);
        core.fd = fd;
        core.ApplyOptionsLocked();
        if (core.closed)
            return ECANCELED;
    }
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0)
        return 0;
    if (errno != EINPROGRESS)
        return errno;
    pollfd waits[2] = {{fd, POLLOUT, 0}, {core.cancelFd, POLLIN, 0}};
    for (;;)
    {
        const int ready = ::poll(waits, 2, -1);
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready < 0)
            return errno;
        if (waits[1].revents != 0)
            return ECANCELED;
        int error = 0;
        socklen_t length = sizeof error;
        if (getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) != 0)
            return errno;
        return error;
    }
}
} // namespace

// ---- SocketException --------------------------------------------------------------------------
void SocketException::Raise(int32_t error)
{
    auto* exception = static_cast<SocketException*>(
        brask::detail::NewException(brask::ClassOf<SocketException>(), std::strerror(error)));
    exception->m_ErrorCode = error;
    brask::Raise(exception);
}

// ---- Socket -----------------------------------------------------------------------------------
Socket* Socket::New()
{
    Socket* socket = brask::NewObject<Socket>();
    socket->m_Core = reinterpret_cast<intptr_t>(new SocketCore());
    return socket;
}

bool Socket::get_Connected()
{
    SocketCore* core = CoreOf(this);
    if (core == nullptr)
        return false;
    std::lock_guard<std::mutex> lock(core->mutex);
    return core->connected;
}

int32_t Socket::get_Available()
{
    SocketCore* core = OpenCore(this);
    std::lock_guard<std::mutex> lock(core->mutex);
    if (core->closed)
        brask::Throw<ObjectDisposedException>("System.Net.Sockets.Socket");
    int count = 0;
    if (!core->connected || ioctl(core->fd, FIONREAD, &count) != 0)
        return 0;
    return count;
}

namespace
{
// The events a poll in `mode` waits for.
short PollEvents(SelectMode mode)
{
    return mode == SelectMode::SelectRead ? POLLIN : mode == SelectMode::SelectWrite ? POLLOUT : 0;
}

// Polls `waits` for up to `microSeconds` (negative: as long as it takes): false when none is
// ready in that time.
bool PollWaits(pollfd* waits, nfds_t count, int32_t microSeconds)
{
    const int timeout = microSeconds < 0 ? -1 : (microSeconds + 999) / 1000;
    for (;;)
    {
        const int ready = ::poll(waits, count, timeout);
        if (ready < 0 && errno == EINTR)
            continue; // the collector's signals interrupt calls
        return ready > 0;
    }
}

// Whether a polled wait's returned events put its socket in `mode`.
bool InMode(const pollfd& wait, SelectMode mode)
{
    if (mode == SelectMode::SelectError)
        return (wait.revents & POLLERR) != 0;
    // The end of the stream and a reset show as readable (and a reset as an error too).
    return (wait.revents & (wait.events | POLLHUP | POLLERR)) != 0;
}
} // namespace

bool Socket::Poll(int32_t microSeconds, SelectMode mode)
{
    SocketCore* core = OpenCore(this);
    int fd;
    {
        std::lock_guard<std::mutex> lock(core->mutex);
        if (core->closed)
            brask::Throw<ObjectDisposedException>("System.Net.Sockets.Socket");
        if (!core->connected)
            return false;
        fd = core->fd;
    }
    pollfd wait{fd, PollEvents(mode), 0};
    return PollWaits(&wait, 1, microSeconds) && InMode(wait, mode);
}

namespace
{
// Set by the arrival signal's handler, taken by PollEachReadableNow before its poll. Starts set, so
// that the first call polls.
std::atomic<bool> gArrivalNoted{true};
static_assert(std::atomic<bool>::is_always_lock_free, "the signal handler stores it");

void NoteArrival(int)
{
    gArrivalNoted.store(true, std::memory_order_relaxed);
    NoteChange();
}

// The handler of the arrival signal, installed once before any socket asks for it. SA_RESTART: a
// call the signal interrupts goes on where the kernel can restart it.
void InstallArrivalHandler()
{
    static const bool installed = [] {
        struct sigaction action
        {
        };
        action.sa_handler = NoteArrival;
        action.sa_flags = SA_RESTART;
        sigemptyset(&action.sa_mask);
        return sigaction(SIGIO, &action, nullptr) == 0;
    }();
    (void)installed;
}

// Asks the kernel to signal `thread` of every arrival on `fd`. False when it refuses (the socket
// is then polled every time).
bool SignalArrivals(int fd, pid_t thread)
{
    InstallArrivalHandler();
    const f_owner_ex owner{F_OWNER_TID, thread};
    if (fcntl(fd, F_SETOWN_EX, &owner) != 0 || fcntl(fd, F_SETSIG, 0) != 0)
        return false;
    const int flags = fcntl(fd, F_GETFL);
    return flags >= 0 && fcntl(fd, F_SETFL, flags | O_ASYNC) == 0;
}

pid_t ThisThread()
{
    thread_local const pid_t id = static_cast<pid_t>(syscall(SYS_gettid));
    return id;
}

// PollEach's work; with `onlyAfterArrival` the poll call is left out while no arrival was noted.
void PollSockets(Socket* const* sockets, int8_t* states, int32_t count, int32_t microSeconds, SelectMode mode,
                 bool onlyAfterArrival);
} // namespace

void Socket::PollEach(Socket* const* sockets, int8_t* states, int32_t count, int32_t microSeconds, SelectMode mode)
{
    PollSockets(sockets, states, count, microSeconds, mode, false);
}

void Socket::PollEachReadableNow(Socket* const* sockets, int8_t* states, int32_t count)
{
    PollSockets(sockets, states, count, 0, SelectMode::SelectRead, true);
}

namespace
{
void PollSockets(Socket* const* sockets, int8_t* states, int32_t count, int32_t microSeconds, SelectMode mode,
                 bool onlyAfterArrival)
{
    constexpr int32_t kMost = 8;
    if (count < 0 || count > kMost)
        brask::Throw<ArgumentOutOfRangeException>("count");
    const short events = PollEvents(mode);
    pollfd waits[kMost];
    int32_t waitOf[kMost]; // the socket each wait stands for
    nfds_t used = 0;
    bool alwaysPoll = false; // a socket the kernel would not signal arrivals of
    for (int32_t i = 0; i < count; ++i)
    {
        states[i] = 0;
        SocketCore* core = sockets[i] != nullptr ? CoreOf(sockets[i]) : nullptr;
        if (sockets[i] != nullptr && core == nullptr)
        {
            states[i] = -1;
            continue;
        }
        if (core == nullptr)
            continue;
        std::lock_guard<std::mutex> lock(core->mutex);
        if (core->closed)
            states[i] = -1;
        else if (core->connected)
        {
            if (onlyAfterArrival && core->arrivalThread != ThisThread())
            {
                // Bytes that came before the kernel was asked to signal them are found by this
                // call's poll.
                gArrivalNoted.store(true, std::memory_order_relaxed);
                NoteChange();
                if (SignalArrivals(core->fd, ThisThread()))
                    core->arrivalThread = ThisThread();
                else
                    alwaysPoll = true;
            }
            waits[used] = pollfd{core->fd, events, 0};
            waitOf[used++] = i;
        }
    }
    if (used == 0)
        return;
    if (onlyAfterArrival && !alwaysPoll)
    {
        // Taken before the poll: an arrival after it is noted again, one before it is polled.
        if (!gArrivalNoted.exchange(false, std::memory_order_acquire))
            return;
    }
    if (!PollWaits(waits, used, microSeconds))
        return;
    bool found = false;
    for (nfds_t w = 0; w < used; ++w)
    {
        states[waitOf[w]] = InMode(waits[w], mode) ? 1 : 0;
        found = found || states[waitOf[w]] > 0;
    }
    // What was found stays until it is read, which no signal tells: the next call polls again.
    if (onlyAfterArrival && found)
    {
        gArrivalNoted.store(true, std::memory_order_relaxed);
        NoteChange();
    }
}
} // namespace

uint64_t Socket::ChangeCount()
{
    return gChanges.load(std::memory_order_acquire);
}

void NetworkStream::Close()
{
    m_Closed = true;
    NoteChange();
}

bool Socket::QuietSinceLastPoll()
{
    if (gArrivalNoted.load(std::memory_order_acquire))
        return false;
    SocketCore* core = CoreOf(this);
    if (core == nullptr)
        return false;
    std::lock_guard<std::mutex> lock(core->mutex);
    return !core->closed && core->connected && core->arrivalThread == ThisThread();
}

int32_t Socket::get_ReceiveBufferSize()
{
    SocketCore* core = OpenCore(this);
    std::lock_guard<std::mutex> lock(core->mutex);
    int size = core->receiveBufferSize;
    socklen_t length = sizeof size;
    if (core->fd >= 0 && core->attempt != SocketCore::Attempt::Running)
        getsockopt(core->fd, SOL_SOCKET, SO_RCVBUF, &size, &length);
    return size;
}

void Socket::set_ReceiveBufferSize(int32_t value)
{
    if (value < 0)
        brask::Throw<ArgumentOutOfRangeException>("value");
    SocketCore* core = OpenCore(this);
    std::lock_guard<std::mutex> lock(core->mutex);
    core->receiveBufferSize = value;
    if (core->attempt != SocketCore::Attempt::Running)
        core->ApplyOptionsLocked();
}

bool Socket::get_NoDelay()
{
    SocketCore* core = OpenCore(this);
    std::lock_guard<std::mutex> lock(core->mutex);
    return core->noDelay;
}

void Socket::set_NoDelay(bool value)
{
    SocketCore* core = OpenCore(this);
    std::lock_guard<std::mutex> lock(core->mutex);
    core->noDelay = value;
    if (core->attempt != SocketCore::Attempt::Running)
        core->ApplyOptionsLocked();
}

int32_t Socket::Receive(brask::Array<uint8_t>* buffer, int32_t offset, int32_t size)
{
    RequireRange(buffer, offset, size);
    const int fd = ConnectedFd(CoreOf(this));
    if (size == 0)
        return 0;
    for (;;)
    {
        const ssize_t n = ::recv(fd, buffer->Data() + offset, static_cast<size_t>(size), 0);
        if (n >= 0)
            return static_cast<int32_t>(n);
        if (errno == EINTR)
            continue;
        if (errno == EAGAIN || errno == EWOULDBLOCK)
        {
            pollfd wait{fd, POLLIN, 0};
            ::poll(&wait, 1, -1);
            continue;
        }
        RaiseIO("Unable to read data from the transport connection", errno);
    }
}

void Socket::SendAll(brask::Array<uint8_t>* buffer, int32_t offset, int32_t size)
{
    RequireRange(buffer, offset, size);
    const int fd = ConnectedFd(CoreOf(this));
    const uint8_t* bytes = buffer->Data() + offset;
    size_t left = static_cast<size_t>(size);
    while (left > 0)
    {
        // MSG_NOSIGNAL: a peer that went away is an error here, never a SIGPIPE for the process.
        const ssize_t n = ::send(fd, bytes, left, MSG_NOSIGNAL);
        if (n > 0)
        {
            bytes += n;
            left -= static_cast<size_t>(n);
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
        {
            pollfd wait{fd, POLLOUT, 0};
            ::poll(&wait, 1, -1);
            continue;
        }
        RaiseIO("Unable to write data to the transport connection", n < 0 ? errno : EPIPE);
    }
}

void Socket::Close()
{
    SocketCore* core = CoreOf(std::atomic_ref<intptr_t>(m_Core).exchange(0, std::memory_order_acq_rel));
    if (core == nullptr)
        return;
    {
        std::lock_guard<std::mutex> lock(core->mutex);
        core->CloseLocked();
    }
    core->Release();
}

bool Socket::IsClosed()
{
    SocketCore* core = CoreOf(this);
    if (core == nullptr)
        return true;
    std::lock_guard<std::mutex> lock(core->mutex);
    return core->closed;
}

void Socket::Finalize()
{
    Close();
}

// ---- NetworkStream ----------------------------------------------------------------------------
NetworkStream* NetworkStream::New(Socket* socket)
{
    if (socket == nullptr)
        brask::Throw<ArgumentNullException>("socket");
    NetworkStream* stream = brask::NewObject<NetworkStream>();
    stream->m_StreamSocket = socket;
    return stream;
}

bool NetworkStream::get_DataAvailable()
{
    if (m_Closed)
        brask::Throw<ObjectDisposedException>("System.Net.Sockets.NetworkStream");
    return m_StreamSocket->get_Available() > 0;
}

int32_t NetworkStream::Read(brask::Array<uint8_t>* buffer, int32_t offset, int32_t size)
{
    if (m_Closed)
        brask::Throw<ObjectDisposedException>("System.Net.Sockets.NetworkStream");
    return m_StreamSocket->Receive(buffer, offset, size);
}

void NetworkStream::Write(brask::Array<uint8_t>* buffer, int32_t offset, int32_t size)
{
    if (m_Closed)
        brask::Throw<ObjectDisposedException>("System.Net.Sockets.NetworkStream");
    m_StreamSocket->SendAll(buffer, offset, size);
}

// ---- TcpClient --------------------------------------------------------------------------------
TcpClient* TcpClient::New()
{
    TcpClient* client = brask::NewObject<TcpClient>();
    client->Ctor();
    return client;
}

void TcpClient::Ctor()
{
    m_ClientSocket = Socket::New();
}

Socket* TcpClient::Client()
{
    if (m_CleanedUp)
        brask::Throw<ObjectDisposedException>("System.Net.Sockets.TcpClient");
    return m_ClientSocket;
}

namespace
{
// Ends a connect attempt with RunConnect's `error` (ECANCELED when the socket was closed meanwhile)
// and wakes its waiters; the error it ended with.
int FinishAttempt(SocketCore& core, int error)
{
    int result;
    {
        std::lock_guard<std::mutex> lock(core.mutex);
        core.error = core.closed ? ECANCELED : error;
        core.attempt = SocketCore::Attempt::Done;
        if (core.error == 0)
        {
            // The stream blocks from here on, as a connected socket does.
            fcntl(core.fd, F_SETFL, fcntl(core.fd, F_GETFL) & ~O_NONBLOCK);
            core.connected = true;
            core.ApplyOptionsLocked();
            NoteChange();
        }
        if (core.closed && core.fd >= 0)
        {
            ::close(core.fd);
            core.fd = -1;
        }
        result = core.error;
    }
    core.finished.notify_all();
    return result;
}

// Runs `work` (the bytes moved, or -errno) on a worker thread, then marks the result done and
// calls the callback there. The buffer, the result and the callback are held by handles.
IAsyncResult* RunTransfer(SocketCore* core, brask::Array<uint8_t>* buffer, AsyncCallback* callback, Object* state,
                          std::function<int(int fd, uint8_t* bytes)> work, int32_t offset)
{
    const int fd = ConnectedFd(core);
    auto* result = brask::NewObject<IAsyncResult>();
    result->m_AsyncState = state;
    brask::ClassOf<SocketException>();
    core->Retain();
    auto resultHandle = std::make_shared<brask::GCHandle>(result);
    auto callbackHandle = std::make_shared<brask::GCHandle>(callback);
    auto bufferHandle = std::make_shared<brask::GCHandle>(buffer);
    std::thread([core, fd, offset, work = std::move(work), resultHandle, callbackHandle, bufferHandle]() {
        BraskThread* thread = brask_thread_attach(brask_domain_get());
        auto* bytes = static_cast<brask::Array<uint8_t>*>(bufferHandle->Target());
        const int n = work(fd, bytes->Data() + offset);
        auto* done = static_cast<IAsyncResult*>(resultHandle->Target());
        std::atomic_ref<int32_t>(done->m_Transferred).store(n >= 0 ? n : 0);
        std::atomic_ref<int32_t>(done->m_Error).store(n >= 0 ? 0 : -n);
        std::atomic_ref<int32_t>(done->m_Done).store(1, std::memory_order_release);
        if (callbackHandle->Target() != nullptr)
        {
            try
            {
                static_cast<AsyncCallback*>(callbackHandle->Target())->Invoke(done);
            }
            catch (const std::exception& e)
            {
                ErrorString(std::string("A socket callback raised an exception: ") + e.what());
            }
        }
        callbackHandle->Reset();
        resultHandle->Reset();
        bufferHandle->Reset();
        brask_thread_detach(thread);
        core->Release();
    }).detach();
    return result;
}

int32_t EndTransfer(IAsyncResult* asyncResult)
{
    if (asyncResult == nullptr)
        brask::Throw<ArgumentNullException>("asyncResult");
    while (std::atomic_ref<int32_t>(asyncResult->m_Done).load(std::memory_order_acquire) == 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    if (asyncResult->m_Error != 0)
        SocketException::Raise(asyncResult->m_Error);
    return asyncResult->m_Transferred;
}
} // namespace

void Socket::Connect(String* host, int32_t port)
{
    if (host == nullptr)
        brask::Throw<ArgumentNullException>("host");
    if (port < 0 || port > 65535)
        brask::Throw<ArgumentOutOfRangeException>("port");
    SocketCore* core = OpenCore(this);
    {
        std::lock_guard<std::mutex> lock(core->mutex);
        if (core->attempt != SocketCore::Attempt::None)
            brask::Throw<InvalidOperationException>("A connect attempt was already made on this socket.");
        core->attempt = SocketCore::Attempt::Running;
    }
    const int result = FinishAttempt(*core, RunConnect(*core, host->ToUTF8(), port));
    if (result != 0)
        SocketException::Raise(result);
}

IAsyncResult* Socket::BeginSend(brask::Array<uint8_t>* buffer, int32_t offset, int32_t size, AsyncCallback* callback,
                                Object* state)
{
    RequireRange(buffer, offset, size);
    return RunTransfer(
        OpenCore(this), buffer, callback, state,
        [size](int fd, uint8_t* bytes) {
            size_t left = static_cast<size_t>(size);
            while (left > 0)
            {
                const ssize_t n = ::send(fd, bytes, left, MSG_NOSIGNAL);
                if (n > 0)
                {
                    bytes += n;
                    left -= static_cast<size_t>(n);
                    continue;
                }
                if (n < 0 && errno == EINTR)
                    continue;
                return -(n < 0 ? errno : EPIPE);
            }
            return size;
        },
        offset);
}

int32_t Socket::EndSend(IAsyncResult* asyncResult)
{
    return EndTransfer(asyncResult);
}

IAsyncResult* Socket::BeginReceive(brask::Array<uint8_t>* buffer, int32_t offset, int32_t size, AsyncCallback* callback,
                                   Object* state)
{
    RequireRange(buffer, offset, size);
    return RunTransfer(
        OpenCore(this), buffer, callback, state,
        [size](int fd, uint8_t* bytes) {
            for (;;)
            {
                const ssize_t n = ::recv(fd, bytes, static_cast<size_t>(size), 0);
                if (n >= 0)
                    return static_cast<int>(n);
                if (errno != EINTR)
                    return -errno;
            }
        },
        offset);
}

int32_t Socket::EndReceive(IAsyncResult* asyncResult)
{
    return EndTransfer(asyncResult);
}

IAsyncResult* TcpClient::BeginConnect(String* host, int32_t port, AsyncCallback* callback, Object* state)
{
    if (host == nullptr)
        brask::Throw<ArgumentNullException>("host");
    if (port < 0 || port > 65535)
        brask::Throw<ArgumentOutOfRangeException>("port");
    Socket* socket = Client();
    SocketCore* core = OpenCore(socket);
    {
        std::lock_guard<std::mutex> lock(core->mutex);
        if (core->attempt != SocketCore::Attempt::None)
            brask::Throw<InvalidOperationException>("A connect attempt was already made on this client.");
        core->attempt = SocketCore::Attempt::Running;
    }
    auto* handle = brask::NewObject<Threading::WaitHandle>();
    handle->m_Socket = socket;
    auto* result = brask::NewObject<IAsyncResult>();
    result->m_AsyncState = state;
    result->m_AsyncWaitHandle = handle;
    // The classes the worker uses are registered here, on the calling thread.
    brask::ClassOf<SocketException>();
    brask::ClassOf<ObjectDisposedException>();

    // The worker keeps the result and the callback alive through handles (its own stack is not
    // where the collector looks for them once the caller lets go), and the core by a reference.
    core->Retain();
    auto resultHandle = std::make_shared<brask::GCHandle>(result);
    auto callbackHandle = std::make_shared<brask::GCHandle>(callback);
    std::thread([core, hostName = host->ToUTF8(), port, resultHandle, callbackHandle]() mutable {
        FinishAttempt(*core, RunConnect(*core, hostName, port));
        BraskThread* thread = brask_thread_attach(brask_domain_get());
        if (callbackHandle->Target() != nullptr)
        {
            try
            {
                static_cast<AsyncCallback*>(callbackHandle->Target())
                    ->Invoke(static_cast<IAsyncResult*>(resultHandle->Target()));
            }
            catch (const std::exception& e)
            {
                // A callback that fails ends only its own call: nothing waits for this thread.
                ErrorString(std::string("A connect callback raised an exception: ") + e.what());
            }
        }
        callbackHandle->Reset();
        resultHandle->Reset();
        brask_thread_detach(thread);
        core->Release();
    }).detach();
    return result;
}

void TcpClient::EndConnect(IAsyncResult* asyncResult)
{
    if (asyncResult == nullptr)
        brask::Throw<ArgumentNullException>("asyncResult");
    if (asyncResult->get_AsyncWaitHandle()->m_Socket.Get() != m_ClientSocket.Get())
        brask::Throw<ArgumentException>("The result does not belong to this client.");
    SocketCore* core = OpenCore(m_ClientSocket);
    int error;
    {
        std::unique_lock<std::mutex> lock(core->mutex);
        core->finished.wait(lock, [core] { return core->attempt == SocketCore::Attempt::Done; });
        error = core->error;
    }
    if (error == ECANCELED)
        brask::Throw<ObjectDisposedException>("System.Net.Sockets.Socket");
    if (error != 0)
        SocketException::Raise(error);
}

bool TcpClient::get_Connected()
{
    return !m_CleanedUp && m_ClientSocket->get_Connected();
}

Socket* TcpClient::get_Client()
{
    // Read by a connect attempt's worker while the caller may close the client: the socket
    // reference never changes, and whether the client still holds it is the core's closed flag.
    Socket* socket = m_ClientSocket;
    return socket == nullptr || socket->IsClosed() ? nullptr : socket;
}

NetworkStream* TcpClient::GetStream()
{
    Socket* socket = Client();
    if (!socket->get_Connected())
        brask::Throw<InvalidOperationException>("The operation is not allowed on non-connected sockets.");
    if (m_DataStream == nullptr)
        m_DataStream = NetworkStream::New(socket);
    return m_DataStream;
}

void TcpClient::Close()
{
    if (m_CleanedUp)
        return;
    m_CleanedUp = true;
    if (m_DataStream != nullptr)
        m_DataStream->Close();
    m_ClientSocket->Close();
}

// ---- Registration -----------------------------------------------------------------------------
void SocketException::Register(brask::ClassBuilder<SocketException>& c)
{
    c.Name("System.Net.Sockets", "SocketException", "System.dll")
        .Field("m_ErrorCode", &SocketException::m_ErrorCode, BRASK_FIELD_PRIVATE)
        .Method("get_ErrorCode", &SocketException::get_ErrorCode);
}

void Socket::Register(brask::ClassBuilder<Socket>& c)
{
    c.Name("System.Net.Sockets", "Socket", "System.dll")
        .Field("m_Core", &Socket::m_Core, BRASK_FIELD_PRIVATE)
        .Method("get_Connected", &Socket::get_Connected)
        .Method("get_Available", &Socket::get_Available)
        .Method("Poll", &Socket::Poll)
        .Method("get_ReceiveBufferSize", &Socket::get_ReceiveBufferSize)
        .Method("set_ReceiveBufferSize", &Socket::set_ReceiveBufferSize)
        .Method("get_NoDelay", &Socket::get_NoDelay)
        .Method("set_NoDelay", &Socket::set_NoDelay)
        .Method("Close", &Socket::Close)
        .Method("Connect", &Socket::Connect)
        .Method("BeginSend", &Socket::BeginSend)
        .Method("EndSend", &Socket::EndSend)
        .Method("BeginReceive", &Socket::BeginReceive)
        .Method("EndReceive", &Socket::EndReceive)
        .Finalizer(&Socket::Finalize);
}

void NetworkStream::Register(brask::ClassBuilder<NetworkStream>& c)
{
    c.Name("System.Net.Sockets", "NetworkStream", "System.dll")
        .Field("m_StreamSocket", &NetworkStream::m_StreamSocket, BRASK_FIELD_PRIVATE)
        .Field("m_Closed", &NetworkStream::m_Closed, BRASK_FIELD_PRIVATE)
        .Method("get_DataAvailable", &NetworkStream::get_DataAvailable)
        .Method("Read", &NetworkStream::Read)
        .Method("Write", &NetworkStream::Write)
        .Method("Close", &NetworkStream::Close);
}

void TcpClient::Register(brask::ClassBuilder<TcpClient>& c)
{
    c.Name("System.Net.Sockets", "TcpClient", "System.dll")
        .Field("m_ClientSocket", &TcpClient::m_ClientSocket, BRASK_FIELD_PRIVATE)
        .Field("m_DataStream", &TcpClient::m_DataStream, BRASK_FIELD_PRIVATE)
        .Field("m_CleanedUp", &TcpClient::m_CleanedUp, BRASK_FIELD_PRIVATE)
        .Constructor(&TcpClient::Ctor)
        .Method("BeginConnect", &TcpClient::BeginConnect)
        .Method("EndConnect", &TcpClient::EndConnect)
        .Method("get_Connected", &TcpClient::get_Connected)
        .Method("get_Client", &TcpClient::get_Client)
        .Method("GetStream", &TcpClient::GetStream)
        .Method("get_ReceiveBufferSize", &TcpClient::get_ReceiveBufferSize)
        .Method("set_ReceiveBufferSize", &TcpClient::set_ReceiveBufferSize)
        .Method("get_NoDelay", &TcpClient::get_NoDelay)
        .Method("set_NoDelay", &TcpClient::set_NoDelay)
        .Method("Close", &TcpClient::Close);
}
} // namespace System::Net::Sockets

namespace System
{
void ObjectDisposedException::Register(brask::ClassBuilder<ObjectDisposedException>& c)
{
    c.Name("System", "ObjectDisposedException", brask::kCorlibImage).Flags(BRASK_CLASS_SERIALIZABLE);
}
namespace IO
{
void IOException::Register(brask::ClassBuilder<IOException>& c)
{
    c.Name("System.IO", "IOException", brask::kCorlibImage).Flags(BRASK_CLASS_SERIALIZABLE);
}
} // namespace IO

namespace Threading
{
bool WaitHandle::WaitOne(int32_t millisecondsTimeout)
{
    auto* core = Net::Sockets::CoreOf(m_Socket.Get());
    if (core == nullptr)
        return true; // closed: the attempt was cancelled
    // The attempt's worker holds its own reference until it is done, so the core outlives a
    // Close that happens while this waits.
    core->Retain();
    auto done = [core] { return core->attempt != Net::Sockets::SocketCore::Attempt::Running; };
    bool signalled;
    {
        std::unique_lock<std::mutex> lock(core->mutex);
        if (millisecondsTimeout < 0)
        {
            core->finished.wait(lock, done);
            signalled = true;
        }
        else
            signalled = core->finished.wait_for(lock, std::chrono::milliseconds(millisecondsTimeout), done);
    }
    core->Release();
    return signalled;
}

void WaitHandle::Register(brask::ClassBuilder<WaitHandle>& c)
{
    c.Name("System.Threading", "WaitHandle", brask::kCorlibImage)
        .Field("m_Socket", &WaitHandle::m_Socket, BRASK_FIELD_PRIVATE)
        .Method("WaitOne", &WaitHandle::WaitOne);
}
} // namespace Threading

bool IAsyncResult::get_IsCompleted()
{
    if (m_AsyncWaitHandle == nullptr)
        return std::atomic_ref<int32_t>(m_Done).load(std::memory_order_acquire) != 0;
    return m_AsyncWaitHandle->WaitOne(0);
}

void IAsyncResult::Register(brask::ClassBuilder<IAsyncResult>& c)
{
    c.Name("System", "IAsyncResult", brask::kCorlibImage)
        .Field("m_AsyncState", &IAsyncResult::m_AsyncState, BRASK_FIELD_PRIVATE)
        .Field("m_AsyncWaitHandle", &IAsyncResult::m_AsyncWaitHandle, BRASK_FIELD_PRIVATE)
        .Method("get_AsyncState", &IAsyncResult::get_AsyncState)
        .Method("get_AsyncWaitHandle", &IAsyncResult::get_AsyncWaitHandle)
        .Method("get_IsCompleted", &IAsyncResult::get_IsCompleted)
        .Method("get_CompletedSynchronously", &IAsyncResult::get_CompletedSynchronously);
}

void AsyncCallback::Register(brask::ClassBuilder<AsyncCallback>& c)
{
    c.Name("System", "AsyncCallback", brask::kCorlibImage).Method("Invoke", &AsyncCallback::Invoke);
}
} // namespace System

BRASK_ENUM_REGISTER(System::Net::Sockets::SelectMode)
{
    c.Name("System.Net.Sockets", "SelectMode", "System.dll").EnumOf<int32_t>();
}
