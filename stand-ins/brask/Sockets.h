#pragma once
// System.Net.Sockets of the class library over POSIX sockets: the TCP client the game connection
// uses, its stream, and the asynchronous-call types its connect needs.
//   Socket          one TCP socket; its native state (descriptor, attempt state, lock) lives in a
//                   reference-counted core shared with a running connect attempt.
//   TcpClient       BeginConnect starts a non-blocking connect on a worker thread of its own,
//                   attached to the collector; the attempt's wait handle is signalled when it
//                   completes, then the callback runs on that worker. EndConnect raises the
//                   attempt's failure. Close during an attempt cancels it.
//   NetworkStream   Read (blocks until at least one byte or the end), Write (blocks until every
//                   byte is handed to the socket), DataAvailable (bytes waiting now), Close.
// Socket.Poll with SelectRead tells what DataAvailable cannot: a read would return at once because
// the peer closed (the end of the stream) or reset the connection.
// Failures raise SocketException (connect) or IOException (read and write); use after Close raises
// ObjectDisposedException. The peer never raises SIGPIPE in the process.
#include <cstdint>

#include "stand-ins/brask/ClassLibrary.h"

namespace System::Net::Sockets
{
class Socket;
}

namespace System
{
BRASK_EXCEPTION_KIND(ObjectDisposedException, InvalidOperationException)
namespace IO
{
BRASK_EXCEPTION_KIND(IOException, SystemException)
}

namespace Threading
{
// Signalled once, when an asynchronous call completes.
class WaitHandle : public Object
{
    BRASK_CLASS(WaitHandle, Object)
public:
    Ref<Net::Sockets::Socket> m_Socket; // the socket whose connect attempt this is

    // Waits at most `millisecondsTimeout` (negative: without limit) for the signal; answers
    // whether it came.
    // After the socket is closed the handle counts as signalled.
    bool WaitOne(int32_t millisecondsTimeout);
};
} // namespace Threading

// The state of an asynchronous call, given to its callback and to its End method.
class IAsyncResult : public Object
{
    BRASK_CLASS(IAsyncResult, Object)
public:
    Ref<Object> m_AsyncState;
    Ref<Threading::WaitHandle> m_AsyncWaitHandle; // connect attempts only
    // A send or receive: done, the bytes moved, and the errno of a failure (0 for none); written
    // once by the call's worker, read atomically.
    int32_t m_Done;
    int32_t m_Transferred;
    int32_t m_Error;

    Object* get_AsyncState() { return m_AsyncState; }
    Threading::WaitHandle* get_AsyncWaitHandle() { return m_AsyncWaitHandle; }
    bool get_IsCompleted();
    bool get_CompletedSynchronously() { return false; }
};

class AsyncCallback : public MulticastDelegate
{
    BRASK_CLASS(AsyncCallback, MulticastDelegate)
public:
    void Invoke(IAsyncResult* ar) { brask::InvokeDelegate(this, ar); }
};
} // namespace System

namespace System::Net::Sockets
{
class SocketException : public SystemException
{
    BRASK_CLASS(SocketException, SystemException)
public:
    int32_t m_ErrorCode; // the platform's error number

    int32_t get_ErrorCode() const { return m_ErrorCode; }
    // Raises a SocketException for `error` (an errno value) with the platform's text.
    [[noreturn]] static void Raise(int32_t error);
};

// What Socket.Poll waits for.
enum class SelectMode : int32_t
{
    SelectRead = 0,  // a read would not block: bytes waiting, the end of the stream, or a failure
    SelectWrite = 1, // a write would not block
    SelectError = 2, // the socket has a pending failure
};

class Socket : public Object
{
    BRASK_CLASS(Socket, Object)
public:
    // SocketCore*, one reference, given up at Close (so a socket never waits for a finalizer to
    // free its descriptor); read and written atomically, a connect attempt's worker reads it.
    intptr_t m_Core;

    // A TCP socket over IPv4 that is not connected yet (the descriptor comes with the connect).
    static Socket* New();
    bool get_Connected();
    // Bytes that a read would return at once.
    int32_t get_Available();
    // Whether the socket is in `mode` within `microSeconds` (0: now; negative: waits as long as it
    // takes). A socket that is not connected is never readable or writable.
    bool Poll(int32_t microSeconds, SelectMode mode);
    // Poll over several sockets in one system call: states[i] is 1 when sockets[i] is in `mode`
    // within `microSeconds` (as Poll answers it alone), 0 when it is not or is not connected (or
    // is null), -1 when it was closed (where Poll raises ObjectDisposedException).
    static void PollEach(Socket* const* sockets, int8_t* states, int32_t count, int32_t microSeconds, SelectMode mode);
    // PollEach for reading, at once, that makes its system call only when it may find something:
    // each socket it is given tells the calling thread of every arrival on it (bytes, the end of
    // the stream, an error) by a signal whose handler only notes it, and the poll call is made
    // when an arrival was noted since the last call that found no socket readable (or a socket is
    // new to it or to the thread). The answers are PollEach's, as soon as PollEach would give them.
    // The noted arrival is one for the process: meant for one caller that polls all its sockets
    // together (another caller's call would take an arrival this one has not polled for).
    static void PollEachReadableNow(Socket* const* sockets, int8_t* states, int32_t count);
    // Whether PollEachReadableNow would answer 0 for this socket now without its system call: the
    // socket is open and connected, it tells the calling thread of its arrivals, and none was noted
    // since the last call found every socket unreadable. No poll is made and nothing is taken.
    bool QuietSinceLastPoll();
    // A count that moves at every event after which QuietSinceLastPoll may answer otherwise for any
    // socket: an arrival the kernel signals, a PollEachReadableNow that found a socket readable, a
    // socket connected or closed, a NetworkStream closed. While it reads as it did when
    // QuietSinceLastPoll held for a socket, it still holds for that socket.
    static uint64_t ChangeCount();
    int32_t get_ReceiveBufferSize();
    void set_ReceiveBufferSize(int32_t value);
    bool get_NoDelay();
    void set_NoDelay(bool value);
    // Blocks until at least one byte arrives (or the end: 0).
    int32_t Receive(brask::Array<uint8_t>* buffer, int32_t offset, int32_t size);
    // Hands every byte to the socket, waiting for room as needed.
    void SendAll(brask::Array<uint8_t>* buffer, int32_t offset, int32_t size);
    // Connects to host:port (a dotted address or a name), blocking; raises SocketException on a
    // failure.
    void Connect(String* host, int32_t port);
    // Asynchronous send of buffer[offset, offset + size) and receive into it: each runs on a worker
    // thread of its own, which then calls `callback` (may be null) with the result. End waits for
    // the call and gives the bytes moved (a receive: 0 at the end of the stream), or raises
    // SocketException for a failure.
    IAsyncResult* BeginSend(brask::Array<uint8_t>* buffer, int32_t offset, int32_t size, AsyncCallback* callback,
                            Object* state);
    int32_t EndSend(IAsyncResult* asyncResult);
    IAsyncResult* BeginReceive(brask::Array<uint8_t>* buffer, int32_t offset, int32_t size, AsyncCallback* callback,
                               Object* state);
    int32_t EndReceive(IAsyncResult* asyncResult);
    // Closes the descriptor, or, during a connect attempt, cancels it (the attempt closes it).
    void Close();
    bool IsClosed();
    void Finalize();
};

class NetworkStream : public Object
{
    BRASK_CLASS(NetworkStream, Object)
public:
    Ref<Socket> m_StreamSocket;
    bool m_Closed;

    static NetworkStream* New(Socket* socket);
    bool get_DataAvailable();
    // Reads up to `size` bytes into buffer[offset...]; blocks until at least one byte arrives;
    // 0 at the end of the stream.
    int32_t Read(brask::Array<uint8_t>* buffer, int32_t offset, int32_t size);
    void Write(brask::Array<uint8_t>* buffer, int32_t offset, int32_t size);
    // Closes the stream only; the client's socket stays open.
    void Close();
};

class TcpClient : public Object
{
    BRASK_CLASS(TcpClient, Object)
public:
    // Set once by Ctor and never changed, so a connect attempt's worker may read it.
    Ref<Socket> m_ClientSocket;
    Ref<NetworkStream> m_DataStream;
    bool m_CleanedUp;

    static TcpClient* New();
    void Ctor();
    // Starts connecting to host:port (a dotted address or a name) and returns at once; `callback`
    // (may be null) runs on the attempt's worker thread after completion, with `state` as the
    // result's AsyncState. A second attempt on one client raises InvalidOperationException.
    IAsyncResult* BeginConnect(String* host, int32_t port, AsyncCallback* callback, Object* state);
    // Waits for the attempt, then raises its failure (SocketException; ObjectDisposedException
    // after Close).
    void EndConnect(IAsyncResult* asyncResult);
    bool get_Connected();
    // The socket while the client holds it; null after Close.
    Socket* get_Client();
    // The connection's stream; a client that is not connected raises InvalidOperationException.
    NetworkStream* GetStream();
    int32_t get_ReceiveBufferSize() { return Client()->get_ReceiveBufferSize(); }
    void set_ReceiveBufferSize(int32_t value) { Client()->set_ReceiveBufferSize(value); }
    bool get_NoDelay() { return Client()->get_NoDelay(); }
    void set_NoDelay(bool value) { Client()->set_NoDelay(value); }
    void Close();

private:
    Socket* Client();
};
} // namespace System::Net::Sockets
BRASK_ENUM(System::Net::Sockets::SelectMode)
