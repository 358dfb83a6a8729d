#pragma once
// The suite of an acceptance whose player runs in a child process on the loopback world: the
// content server program (without its game server) started once for the suite, its "Info.json"
// settings in the suite's folder for the child, the loopback game server a test starts, what that
// server received, and the "r g b" lines the child writes of its frames.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "game/messages/MsgCommand.gen.h"
#include "tests/Support/ContentServerProcess.h"
#include "tests/Support/TestFolders.h"
#include "tools/servers/LoopbackGameServer.h"

namespace accept
{
class LoopbackChildSuite : public ::testing::Test
{
protected:
    using Bytes = std::vector<uint8_t>;

    // Starts the content server for the suite; its folder is the suite's folder `name`.
    static void StartContent(const char* name)
    {
        s_Folder = new std::string(testfolders::SuitePath(name));
        std::filesystem::create_directories(*s_Folder);
        s_Content =
            new ContentServerProcess(KESTO_CONTENT_SERVER, *s_Folder + "/content-server.log", {"--no-game-server"});
        const std::string info = s_Content->Url().empty() ? std::string() : s_Content->InfoJson();
        std::ofstream(*s_Folder + "/Info.json") << info;
        s_Ready = !info.empty();
    }
    static void StopContent()
    {
        delete s_Content;
        s_Content = nullptr;
        delete s_Folder;
        s_Folder = nullptr;
    }
    // The frames of one request id the game server received, in order.
    std::vector<Bytes> Of(game::MSG_COMMAND id) const
    {
        std::vector<Bytes> frames;
        for (const servers::GameFrame& f : server->Received())
            if (f.id == static_cast<uint16_t>(id))
                frames.emplace_back(f.bytes.begin(), f.bytes.end());
        return frames;
    }
    static std::array<int, 3> Rgb(const std::string& line)
    {
        std::array<int, 3> rgb{-1, -1, -1};
        std::istringstream(line) >> rgb[0] >> rgb[1] >> rgb[2];
        return rgb;
    }

    static inline std::string* s_Folder = nullptr;
    static inline ContentServerProcess* s_Content = nullptr;
    static inline bool s_Ready = false;
    std::unique_ptr<servers::LoopbackGameServer> server;
};
} // namespace accept
