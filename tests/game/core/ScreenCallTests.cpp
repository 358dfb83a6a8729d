// The screen call table: each kind goes to the carrier installed for it, a later install takes the
// kind over, and a call that no carrier takes is logged by its text, never kept.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/core/ScreenCall.h"
#include "tests/Support/LogCapture.h"
#include "tests/scripting-api/gameobjects/ScriptApiTestSupport.h"

namespace
{
using game::ScreenCall;
using game::ScreenCallKind;

std::vector<std::string>& Carried()
{
    static std::vector<std::string> carried;
    return carried;
}
bool Takes(const ScreenCall& call)
{
    Carried().push_back("takes " + call.Text());
    return true;
}
bool TakesToo(const ScreenCall& call)
{
    Carried().push_back("too " + call.Text());
    return true;
}
// A screen that is not there.
bool Declines(const ScreenCall&)
{
    return false;
}

class ScreenCallTable : public ScriptApiTest
{
protected:
    void SetUp() override
    {
        ScriptApiTest::SetUp();
        game::ResetScreenCallsForTests();
        Carried().clear();
    }
    void TearDown() override
    {
        game::ResetScreenCallsForTests();
        ScriptApiTest::TearDown();
    }
};

TEST_F(ScreenCallTable, EachKindGoesToItsCarrierAndAnUntakenCallIsLoggedByItsText)
{
    game::InstallScreenCalls({ScreenCallKind::MenuMain_OnGameStart, ScreenCallKind::VSCombineTab_PlayCombine}, &Takes);
    game::InstallScreenCalls({ScreenCallKind::MsgBoxRecall_ResultState}, &Declines);
    // A later install takes the kind over.
    game::InstallScreenCalls({ScreenCallKind::MenuMain_OnGameStart}, &TakesToo);
    struct Case
    {
        ScreenCall call;
        bool taken;
        const char* carried; // what the carrier saw, or the log line
    };
    const Case cases[] = {
        {{ScreenCallKind::MenuMain_OnGameStart}, true, "too MenuMain.OnGameStart"},
        {{ScreenCallKind::VSCombineTab_PlayCombine, {int64_t{129}}}, true, "takes VSCombineTab.PlayCombine 129"},
        {{ScreenCallKind::MsgBoxRecall_ResultState},
         false,
         "No screen takes the call MsgBoxRecall.ResultState (its screen did not take it)"},
        {{ScreenCallKind::ColosseumRewardBox, {int64_t{0}, int64_t{300}, int64_t{2}}},
         false,
         "No screen takes the call ColosseumRewardBox 0 300 2 (none installed for its kind)"},
        {{ScreenCallKind::Count}, false, "No screen takes the call ? (none installed for its kind)"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.carried);
        LogCapture log;
        Carried().clear();
        EXPECT_EQ(game::CarryOutScreenCall(c.call), c.taken);
        if (c.taken)
        {
            EXPECT_EQ(Carried(), std::vector<std::string>{c.carried});
            EXPECT_FALSE(LogCapture::Contains("No screen takes")) << LogCapture::All();
        }
        else
        {
            EXPECT_TRUE(Carried().empty());
            EXPECT_EQ(LogCapture::Count(c.carried), 1) << LogCapture::All();
        }
    }
}

TEST_F(ScreenCallTable, ACallsTextIsItsKindsNameAndItsWords)
{
    EXPECT_EQ((ScreenCall{ScreenCallKind::MenuMain_UpdateMission, {int64_t{12}}}).Text(), "MenuMain.UpdateMission 12");
    EXPECT_EQ((ScreenCall{ScreenCallKind::GiftBox_Refresh, {}}).Text(), "GiftBox.Refresh");
    const std::vector<ScreenCall> calls = {{ScreenCallKind::PVPScene_Close}, {ScreenCallKind::MatchPreparation_Open}};
    EXPECT_EQ(game::CallTexts(calls), (std::vector<std::string>{"PVPScene.Close", "MatchPreparation.Open"}));
    EXPECT_TRUE(game::HasCall(calls, ScreenCallKind::MatchPreparation_Open));
    EXPECT_FALSE(game::HasCall(calls, ScreenCallKind::GiftBox_Refresh));
}
// A call's fields read by their types: the shape names numbers and texts in order, and a field
// read as the other type (or past the end) gives nothing.
TEST_F(ScreenCallTable, ACallsFieldsReadAsTheirTypesOnly)
{
    const ScreenCall call{ScreenCallKind::MsgBoxVipStore_ShowEffect, {"stone", int64_t{-41}}};
    EXPECT_EQ(call.Text(), "MsgBoxVipStore.ShowEffect stone -41");
    const struct
    {
        const char* shape;
        bool reads;
    } shapes[] = {{"TN", true}, {"NT", false}, {"T", false}, {"TNN", false}, {"", false}};
    for (const auto& s : shapes)
        EXPECT_EQ(call.Reads(s.shape), s.reads) << s.shape;
    EXPECT_TRUE(ScreenCall{ScreenCallKind::GiftBox_Refresh}.Reads(""));
    EXPECT_EQ(call.TextAt(0), "stone");
    EXPECT_EQ(call.NumberAt(1), -41);
    EXPECT_EQ(call.NumberAt(0), 0);
    EXPECT_EQ(call.TextAt(1), "");
    EXPECT_EQ(call.NumberAt(2), 0);
    EXPECT_EQ(call.TextAt(2), "");
}
} // namespace
