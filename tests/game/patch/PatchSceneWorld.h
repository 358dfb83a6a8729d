#pragma once
// The patch scene's test world: the scene behaviour with its notice box, bars and texts on game
// objects, the content server on a port of its own serving a tools/content tree, and a player loop
// stepped by hand on the shell's virtual clock (delayed calls and coroutines, then every HTTP
// transfer the frame started run to its end).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/core/UpdatePatchManager.h"
#include "game/ui-widgets/scenes/LoadSceneManager.h" // the scene asked for
#include "tests/Support/LevelLoads.h"                // the levels loaded
#include "tests/Support/LogCapture.h"
#include "tests/Support/ShellClockLoop.h"
#include "tests/scripting-api/gameobjects/ScriptApiTestSupport.h"
#include "tools/content/ContentBuilder.h"
#include "tools/servers/LoopbackContentServer.h"

class Object;
namespace game
{
class MsgBoxYNBehaviour;
}
namespace uikit
{
class VirtualClock;
}

class PatchSceneTest : public ScriptApiTest
{
protected:
    static void SetUpTestSuite();
    void SetUp() override;
    void TearDown() override;

    // One frame: fixed-step and after-update delayed calls, the transfers they started run to
    // their end, then the clock moves on by one frame.
    void Frame();
    // Frames until `until()` holds; false after `limit` frames.
    bool RunUntil(const std::function<bool()>& until, int limit = 2000);
    // A new content server (the one before stops) on a port of its own, named by the app's
    // "UpdateURL" setting; `clock` stamps its probes.
    void StartContentServer(std::function<double()> clock = {});
    void Serve(const content::ContentTree& tree) { content->ServeTree(tree); }
    // The text key the notice box was last opened with, when it shows.
    std::string NoticeShown();
    // Presses the notice box's one button.
    void PressNotice();
    // The paths requested from the content server, in order (without queries).
    int Requests(const std::string& path) const { return content->RequestCount(path); }
    std::string StoredFile(const std::string& name);

    std::unique_ptr<LogCapture> log;
    std::unique_ptr<servers::LoopbackContentServer> content;
    game::UpdatePatchManager* scene = nullptr;
    game::MsgBoxYNBehaviour* notice = nullptr;
    std::unique_ptr<testsupport::ShellClockLoop> loop;
    uikit::VirtualClock* clock = nullptr;

private:
    Object* m_Input = nullptr; // the world's input manager, in its context slot
};

// The app-info entry of the installed app ("0.5.51") with the pack set of `zipCount` packs up to
// `zipVersion`.
content::AppInfoRecord InstalledAppEntry(int zipCount = 20, const char* zipVersion = "0.49");
