// What the frames of the sample scenes do not show, in the player program itself: the spatial
// audio sample's sound (not silent, and heard on the right at one moment and on the left at
// another as its emitter circles the listener), and the multiplayer sample's second player (it
// joins the first, and it ends when the first ends).
#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "tests/Support/TestFolders.h"

namespace
{
std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Writes the sample's build and runs the player on it for `frames` frames on the virtual clock,
// with `extra` arguments; the player's output in <folder>/player.log. Whether both exited 0.
bool RunSample(const std::string& name, const std::string& folder, int frames, const std::string& extra)
{
    const std::string bundle = folder + "/bundle";
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec || std::system((std::string(KESTO_MAKE_PLAY_DATA) + " --sample " + name + " " + bundle + " > " + folder +
                           "/make-play-data.log 2>&1")
                              .c_str()) != 0)
        return false;
    const std::string command = "cd " + bundle + " && " + KESTO_PLAYER + " --virtual-clock --frames " +
                                std::to_string(frames) + " " + extra + " > " + folder + "/player.log 2>&1";
    return std::system(command.c_str()) == 0;
}

// The interleaved 16-bit samples of a stereo PCM WAV file; empty when it is not one.
std::vector<int16_t> StereoSamples(const std::string& bytes)
{
    if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0)
        return {};
    uint16_t channels = 0, bits = 0;
    for (size_t at = 12; at + 8 <= bytes.size();)
    {
        uint32_t size = 0;
        std::memcpy(&size, bytes.data() + at + 4, 4);
        const std::string id = bytes.substr(at, 4);
        if (at + 8 + size > bytes.size())
            return {};
        if (id == "fmt " && size >= 16)
        {
            std::memcpy(&channels, bytes.data() + at + 10, 2);
            std::memcpy(&bits, bytes.data() + at + 22, 2);
        }
        else if (id == "data")
        {
            if (channels != 2 || bits != 16)
                return {};
            std::vector<int16_t> samples(size / 2);
            std::memcpy(samples.data(), bytes.data() + at + 8, samples.size() * 2);
            return samples;
        }
        at += 8 + size + (size & 1);
    }
    return {};
}

TEST(SpatialAudioSample, IsHeardAndMovesFromOneSideToTheOther)
{
    const std::string folder = testfolders::TestPath("audio-sample");
    const std::string wav = folder + "/audio.wav";
    // Five seconds: the emitter's four-second circle and the first frames of the start.
    ASSERT_TRUE(RunSample("audio", folder, 300, "--audio-wav " + wav)) << folder << "/player.log";
    const std::vector<int16_t> samples = StereoSamples(ReadFile(wav));
    ASSERT_GT(samples.size(), 2u * 44100 * 4) << wav;

    // Each quarter second: its loudness and its balance, (left - right) / (left + right) energy.
    constexpr size_t kWindow = 44100 / 4;
    double loudest = 0, mostLeft = 0, mostRight = 0;
    for (size_t start = 0; start + kWindow <= samples.size() / 2; start += kWindow)
    {
        double left = 0, right = 0;
        for (size_t i = start; i < start + kWindow; ++i)
        {
            left += double(samples[2 * i]) * samples[2 * i];
            right += double(samples[2 * i + 1]) * samples[2 * i + 1];
        }
        const double rms = std::sqrt((left + right) / (2.0 * kWindow));
        loudest = std::max(loudest, rms);
        if (rms < 100)
            continue;
        const double balance = (left - right) / (left + right);
        mostLeft = std::max(mostLeft, balance);
        mostRight = std::min(mostRight, balance);
    }
    EXPECT_GT(loudest, 500.0) << "the phrase is heard";
    EXPECT_GT(mostLeft, 0.2) << "louder on the left while the emitter is on the listener's left";
    EXPECT_LT(mostRight, -0.2) << "louder on the right while it is on the listener's right";
}

TEST(MultiplayerSample, TheSecondPlayerJoinsTheFirstAndEndsWithIt)
{
    const std::string folder = testfolders::TestPath("multiplayer-sample");
    // Long enough for the second player to start and join even in a slow (sanitizer) build.
    ASSERT_TRUE(RunSample("multiplayer", folder, 1800, "")) << folder << "/player.log";
    const std::string log = ReadFile(folder + "/player.log");
    std::smatch started;
    ASSERT_TRUE(std::regex_search(log, started, std::regex("SamplePeers: second player ([0-9]+) started"))) << log;
    EXPECT_NE(log.find("SamplePeers: player 1 connected"), std::string::npos) << log;
    const std::string peerLog = ReadFile(folder + "/bundle/peer.log");
    EXPECT_NE(peerLog.find("SamplePeers: connected to the server"), std::string::npos) << peerLog;

    // The second player is the first one's child: ended once the first has exited (a process that
    // has ended but that nobody has reaped yet is a zombie, state Z).
    const pid_t peer = pid_t(std::stol(started[1].str()));
    const auto ended = [peer] {
        if (kill(peer, 0) != 0)
            return true;
        const std::string stat = ReadFile("/proc/" + std::to_string(peer) + "/stat");
        const size_t close = stat.rfind(')');
        return close != std::string::npos && close + 2 < stat.size() && stat[close + 2] == 'Z';
    };
    bool gone = false;
    for (int i = 0; i < 100 && !gone; ++i)
    {
        gone = ended();
        if (!gone)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    EXPECT_TRUE(gone) << "the second player " << peer << " still runs";
}
} // namespace
