#pragma once
// The chat connection, least form until the chat client exists: how many one-second waits one
// connection attempt may take and how many automatic retries follow, both set from the app-info
// file at start-up; and the ask to get the chat ready, recorded with its completion action kept
// (no chat server is reached yet, so the action waits for the client that will run it).
#include <cstdint>
#include <string>
#include <vector>

#include "stand-ins/brask/Brask.h"
#include "stand-ins/brask/ClassLibrary.h"

namespace game
{
class ChatNetworkManager
{
public:
    static int32_t get_MaxTimeout() { return s_MaxTimeout; }
    static void set_MaxTimeout(int32_t value) { s_MaxTimeout = value; }
    static int32_t get_RetryCnt() { return s_RetryCnt; }
    static void set_RetryCnt(int32_t value) { s_RetryCnt = value; }

    // Keeps the action to run once the chat is ready; recorded as "InitChat".
    static void InitChat(System::Action* OnConnect)
    {
        s_OnConnect = OnConnect;
        Calls().push_back("InitChat");
    }
    // The action the last InitChat keeps, until the chat is ready.
    static System::Action* PendingConnectAction() { return s_OnConnect.Get(); }
    static std::vector<std::string>& Calls()
    {
        static std::vector<std::string> calls;
        return calls;
    }
    static void ResetForTests()
    {
        s_OnConnect = nullptr;
        Calls().clear();
    }

private:
    static inline int32_t s_MaxTimeout = 0;
    static inline int32_t s_RetryCnt = 0;
    static inline brask::StaticRef<System::Action> s_OnConnect;
};
} // namespace game
