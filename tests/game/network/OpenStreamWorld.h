#pragma once
// A game connection that takes every write and never has data, and the player loop's frame count
// as the delayed calls read it: tests of the player's replies drive a started NetworkManager with
// these, reading the requests it sends behind their pings and stepping its coroutines a frame at
// a time (a coroutine that yields waits for the next frame).
#include <cstdint>

#include "Runtime/GameCode/CallDelayed.h"
#include "game/network/NetworkManager.h"

namespace network_test
{
class OpenStream : public game::NetStream
{
    BRASK_CLASS(OpenStream, game::NetStream)
public:
    bool get_DataAvailable() override { return false; }
    int32_t Read(brask::Array<uint8_t>*, int32_t, int32_t) override { return 0; }
    void Write(brask::Array<uint8_t>*, int32_t, int32_t) override {}
    void Close() override {}
};
inline void OpenStream::Register(brask::ClassBuilder<OpenStream>& c)
{
    c.Name("", "TestOpenStream");
}

inline int g_Frame = 0;
inline const DelayedCallTimeSource kFrames = {[](void*) { return 0.0; }, [](void*) { return g_Frame; }, nullptr};
} // namespace network_test
