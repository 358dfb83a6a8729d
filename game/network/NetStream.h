#pragma once
// The byte stream of a game connection as NetworkManager uses it: written in whole frames, polled
// for data once per fixed update (unless it knows it is still quiet), read into the receive
// buffer, closed at disconnect. The
// connection's socket stream and the in-memory streams of tests stand behind it alike.
#include <cstdint>

#include "stand-ins/brask/Brask.h"

namespace game
{
class NetStream : public brask::Object
{
    BRASK_CLASS(NetStream, brask::Object)
public:
    // Whether a read would return bytes now.
    virtual bool get_DataAvailable() { return false; }
    // When get_DataAvailable would answer false now and the stream knows, without asking it, how
    // long that stands (until something arrives or a connection changes): sets `test` and `data` to
    // a test that holds while it does, and true (see KestoEngine::WaitForFixedUpdate::RestWhile).
    // False when the stream cannot tell (the default).
    using RestTest = bool (*)(void* data);
    virtual bool QuietTest(RestTest& test, void*& data)
    {
        (void)test;
        (void)data;
        return false;
    }
    // Waits (wall time, at most `microSeconds`) until a read would return at once; whether it would.
    // Once bytes wait, more that keep coming (`quietMicroseconds` apart at most) are waited for too.
    virtual bool WaitForData(int32_t microSeconds, int32_t quietMicroseconds)
    {
        (void)microSeconds;
        (void)quietMicroseconds;
        return get_DataAvailable();
    }
    // Up to `size` bytes into buffer[offset, offset + size); the count read.
    virtual int32_t Read(brask::Array<uint8_t>* buffer, int32_t offset, int32_t size)
    {
        (void)buffer;
        (void)offset;
        (void)size;
        return 0;
    }
    // All of buffer[offset, offset + size), or a raised exception (a failed write).
    virtual void Write(brask::Array<uint8_t>* buffer, int32_t offset, int32_t size)
    {
        (void)buffer;
        (void)offset;
        (void)size;
    }
    virtual void Close() {}
};
} // namespace game
