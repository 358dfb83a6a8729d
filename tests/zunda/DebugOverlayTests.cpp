// The toolkit's debug overlay: the lines it keeps, its host object and its automatic-layout labels.
#include <gtest/gtest.h>

#include "tests/scripting-api/imgui/ImguiTestWorld.h"
#include "zunda/ZundaDebug.h"

namespace
{
using namespace imguitest;
using zunda::ZundaDebug;

// Logs numbered lines through the static ZundaDebug and checks which ones it keeps, which host
// object it makes and where OnGUI places the labels. The lines and the host are static and would
// carry over from test to test, so the fixture resets them after the base set-up and again before
// the base tear-down.
class ZundaDebugOverlay : public ImguiTest
{
protected:
    void SetUp() override
    {
        ImguiTest::SetUp();
        ZundaDebug::ResetForTests();
    }
    void TearDown() override
    {
        ZundaDebug::ResetForTests();
        ImguiTest::TearDown();
    }
};

TEST_F(ZundaDebugOverlay, ShowsTheNewestTwentyOneLinesOldestFirst)
{
    for (int i = 1; i <= 25; ++i)
        ZundaDebug::Log(Str(("line " + std::to_string(i)).c_str()));
    ZundaDebug::Lines* lines = ZundaDebug::mLines;
    ASSERT_EQ(21, lines->get_Count());
    EXPECT_EQ("line 5", Utf8(reinterpret_cast<BraskString*>(lines->get_Item(0).Get())));
    EXPECT_EQ("line 25", Utf8(reinterpret_cast<BraskString*>(lines->get_Item(20).Get())));

    ASSERT_NE(nullptr, ZundaDebug::mInstance.Get());
    EXPECT_EQ("_Zunda Debug",
              Utf8(reinterpret_cast<BraskString*>(ZundaDebug::mInstance->get_gameObject()->get_name())));
    ZundaDebug* host = ZundaDebug::mInstance;
    ZundaDebug::Log(Str("line 26"));
    EXPECT_EQ(host, ZundaDebug::mInstance.Get()) << "one host for the run";

    // One label per line, stacked from the top-left.
    Frame(KE::EventType::Repaint, {0, 0}, [] { ZundaDebug::mInstance->OnGUI(); });
    KE::GUILayoutGroup* root = Root();
    ASSERT_EQ(21, root->entries->get_Count());
    // The label's rect starts below its own top margin; taking the margin off must leave 0.
    EXPECT_EQ(0, root->entries->get_Item(0)->rect.y() - root->entries->get_Item(0)->get_margin()->get_top());
    EXPECT_LT(root->entries->get_Item(0)->rect.y(), root->entries->get_Item(20)->rect.y());
}
} // namespace
