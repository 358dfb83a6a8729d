// The recommended-friend reply through NetworkManager's own dispatch: the records of its tail in
// order, the tutorial's partner first while the normal tutorial runs, only whole records of the
// frame read, and the friend list's waiting caller told once.
#include <gtest/gtest.h>

#include "tests/game/support/TutorialRecorder.h"

#include <cstring>
#include <string>
#include <vector>

#include "game/network/NetworkManager.h"
#include "game/player/FriendInfo.h"
#include "game/player/InvenCard.h"
#include "game/player/ScreenServices.h"
#include "tests/Support/LogCapture.h"
#include "tests/game/messages/FrameBuilder.h"
#include "tests/game/network/NetworkTestWorld.h"
#include "tests/scripting-api/gameobjects/ScriptApiTestSupport.h"

namespace
{
using game::FriendListManager;
using game::FriendState;
using game::NetworkManager;

constexpr uint16_t kFriendAndRecommend = 66;
constexpr size_t kRecommendRecord = 151;

// One friend record: the recommended-player part (name, level, id, card), then the relation.
void AppendFriend(FrameBuilder& b, const char* name, int32_t sid, int32_t card, uint8_t agree, uint8_t type)
{
    // The first part of a record takes 40 + 2 + 4 + 4 + 2 = 52 bytes here and is padded with 99
    // zeros to its 151. The relation adds 1 + 4 + 1, so a whole record is 157 bytes.
    b.Text(name, 40).U16(7).I32(sid).I32(card).U16(3);
    b.Zeros(kRecommendRecord - 40 - 2 - 4 - 4 - 2);
    // These bytes decide the friend's state: agree 1 with type 1 becomes ALREADY_FRIEND, agree 0
    // with type 1 becomes REQUEST.
    b.U8(agree).I32(0).U8(type);
}

// Feeds frames to a fresh NetworkManager through its own receive buffer, without a socket. The
// singletons involved carry state from test to test, so they are reset on both sides of each test.
class FriendRepliesTest : public ScriptApiTest
{
protected:
    static void SetUpTestSuite()
    {
        ScriptApiTest::SetUpTestSuite();
        network_test::SetUpConnectionSuite();
    }
    void SetUp() override
    {
        ScriptApiTest::SetUp();
        log = std::make_unique<LogCapture>();
        network_test::ResetConnectionSingletons();
        NetworkManager::ResetForTests();
        game::TutorialRecorder::ResetForTests();
        FriendListManager::Instance().ResetForTests();
        // Fetched after the resets, so the pointer belongs to the manager this test uses.
        manager = NetworkManager::get_Instance();
    }
    void TearDown() override
    {
        FriendListManager::Instance().ResetForTests();
        game::TutorialRecorder::ResetForTests();
        NetworkManager::ResetForTests();
        log.reset();
        ScriptApiTest::TearDown();
    }
    void Deliver(const std::vector<uint8_t>& frame)
    {
        // Guards the copy below: a frame longer than the receive buffer would be written past its
        // end.
        ASSERT_LE(frame.size(), manager->RecvBuf()->Length());
        // The frame goes to the very front of the buffer, so ProcMsgs gets its length as the total
        // number of bytes.
        std::memcpy(manager->RecvBuf()->Data(), frame.data(), frame.size());
        manager->ProcMsgs(static_cast<int32_t>(frame.size()));
    }
    // Each entry reads name/SID/card id, with 0 for a friend without card info, so one comparison
    // covers content and order.
    static std::vector<std::string> Names()
    {
        std::vector<std::string> names;
        for (const auto& f : FriendListManager::Instance().get_RecommendFriendList())
            names.push_back(f->NickName->ToUTF8() + "/" + std::to_string(f->SID) + "/" +
                            std::to_string(f->CardInfo != nullptr ? f->CardInfo->Id() : 0));
        return names;
    }

    std::unique_ptr<LogCapture> log;
    NetworkManager* manager = nullptr;
};
} // namespace

TEST_F(FriendRepliesTest, TheRecordsBecomeTheRecommendedListAndTheWaitingCallerIsToldOnce)
{
    int told = 0;
    // The callback is left waiting before the reply arrives. Two records in that reply must still
    // call it once.
    FriendListManager::Instance().ReqFriendList(true, [&] { ++told; });
    FrameBuilder b(kFriendAndRecommend);
    b.I32(2);
    AppendFriend(b, "Ann", 11, 1001, 1, 1);
    AppendFriend(b, "Bo", 12, 1002, 0, 1);
    Deliver(b.Finish());
    EXPECT_EQ(Names(), (std::vector<std::string>{"Ann/11/1001", "Bo/12/1002"}));
    EXPECT_EQ(FriendListManager::Instance().get_RecommendFriendList()[0]->State, FriendState::ALREADY_FRIEND);
    EXPECT_EQ(FriendListManager::Instance().get_RecommendFriendList()[1]->State, FriendState::REQUEST);
    EXPECT_EQ(told, 1);
}

TEST_F(FriendRepliesTest, DuringTheTutorialItsPartnerComesFirstEvenWithNoRecords)
{
    // The tutorial has to be running when the reply is processed, because that is when the partner
    // is put into the list.
    game::TutorialRecorder::Instance().StartNormal();
    FrameBuilder b(kFriendAndRecommend);
    b.I32(0);
    Deliver(b.Finish());
    const game::FriendList& list = FriendListManager::Instance().get_RecommendFriendList();
    // ASSERT and not EXPECT, since the lines below index the first entry.
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0]->CardInfo->Id(), 90108);
    EXPECT_EQ(list[0]->Lv, 1);
    EXPECT_EQ(list[0]->SID, 0);
    EXPECT_EQ(list[0]->State, FriendState::ADVENTURER);
}

TEST_F(FriendRepliesTest, ACountBeyondTheFrameReadsOnlyTheWholeRecordsAndSaysSo)
{
    FrameBuilder b(kFriendAndRecommend);
    // Three records are announced, but 2 × 157 + 20 = 334 bytes follow the count. Two whole
    // records fit, and the last 20 bytes must not be read as a third.
    b.I32(3);
    AppendFriend(b, "Ann", 11, 1001, 1, 1);
    AppendFriend(b, "Bo", 12, 1002, 1, 1);
    b.Zeros(20); // the start of a third record
    Deliver(b.Finish());
    EXPECT_EQ(Names(), (std::vector<std::string>{"Ann/11/1001", "Bo/12/1002"}));
    EXPECT_EQ(LogCapture::Count("3 friends announced, 2 whole records"), 1);
}
