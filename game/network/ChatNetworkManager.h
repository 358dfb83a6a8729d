#pragma once
// The chat connection's limits, least form until the chat client exists: how many one-second
// waits one connection attempt may take and how many automatic retries follow, both set from the
// app-info file at start-up.
#include <cstdint>

namespace game
{
class ChatNetworkManager
{
public:
    static int32_t get_MaxTimeout() { return s_MaxTimeout; }
    static void set_MaxTimeout(int32_t value) { s_MaxTimeout = value; }
    static int32_t get_RetryCnt() { return s_RetryCnt; }
    static void set_RetryCnt(int32_t value) { s_RetryCnt = value; }

private:
    static inline int32_t s_MaxTimeout = 0;
    static inline int32_t s_RetryCnt = 0;
};
} // namespace game
