#pragma once
// The world of the download and bundle tests: game objects and script components, coroutines and
// delayed calls stepped one frame at a time, the player's HTTP transfers against the loopback
// content server on its fixed port, and the persistent data folder inside the test's folder.
#include <string>
#include <vector>

#include "tests/Support/LogCapture.h"
#include "tests/scripting-api/gameobjects/ScriptApiTestSupport.h"

namespace game
{
class PatchFile;
}

namespace contenttest
{
// A script string's text, "<null>" for none.
inline std::string TextOf(brask::String* s)
{
    return s != nullptr ? s->ToUTF8() : std::string("<null>");
}

class ContentTest : public ScriptApiTest
{
protected:
    static void SetUpTestSuite();
    void SetUp() override;
    void TearDown() override;

    // One frame: the delayed calls (coroutines) of a frame and its end, then the bundles opened and every
    // transfer started in it run to their end.
    void Frame();
    // Frames until `until()` holds, at most `limit`, leaving the decoding threads of downloaded
    // containers a moment between frames; answers whether it held.
    bool FramesUntil(const std::function<bool()>& until, int limit = 200);
    static game::PatchFile* Entry(const std::string& path, const std::string& fileName, const std::string& version,
                                  const std::string& hash = "");
    std::string PersistentPath(const std::string& name) const { return m_Persistent + "/" + name; }
    static std::vector<uint8_t> ReadFile(const std::string& path);
    // The live game objects of that name (load objects are named after their bundle).
    static int CountNamed(const std::string& name);
    static void WriteFile(const std::string& path, const std::vector<uint8_t>& bytes);

    std::unique_ptr<LogCapture> log;
    std::string m_Persistent;
};
} // namespace contenttest
