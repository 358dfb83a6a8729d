// The mailbox screen takes the row an answer is about only when its request went out: a tap on a
// second row while the first row's request is awaited is refused by the connection, and the
// awaited answer still finds its own row (the item given, the row redrawn).
#include "tests/game/lobby/MailScreenWorld.h"

namespace
{
TEST_F(MailScreen, ARefusedRequestLeavesTheAwaitedAnswerItsRow)
{
    game::MailPanel* panel = Load();
    ASSERT_NE(panel, nullptr);
    panel->Open(true);
    Frame();
    Mail_ReadTab* tab = ReadTab(panel);
    Connect();
    const struct
    {
        const char* name;
        void (Mail_ReadTab::*tap)(game::MailListItem*);
    } taps[] = {
        {"the row's body opens the mail", &Mail_ReadTab::OnClickMailListItemBody},
        {"the row's receive button takes the item", &Mail_ReadTab::OnClickMailListItemReceiveBtn},
    };
    for (const auto& t : taps)
    {
        SCOPED_TRACE(t.name);
        game::MailManager::Instance().ReplaceMails(Mails({{1, eRewardType::GOLD, 5, eMailSealState::READ, false, 9},
                                                          {2, eRewardType::GOLD, 7, eMailSealState::READ, false, 8}}));
        tab->ReloadList();
        Frame();
        s_Refusing = false;
        s_Sent = 0;
        (tab->*t.tap)(Row(tab, 1));
        ASSERT_EQ(s_Sent, 1);
        // The second tap meets the first request still awaited.
        s_Refusing = true;
        (tab->*t.tap)(Row(tab, 2));
        EXPECT_EQ(s_Sent, 1);
        EXPECT_TRUE(game::MailManager::Instance().IsRemembered(1));
        // The first request's answer: the item of mail 1 given.
        game::SC_MailItemReceive* reply = game::SC_MailItemReceive::New();
        reply->result = 0;
        reply->info.handle = 1;
        reply->info.seal = static_cast<uint8_t>(eMailSealState::READ_AND_GET);
        tab->OnRecv_SC_MailItemReceive(reply);
        Frame();
        EXPECT_EQ(game::MailManager::Instance().GetMail(1)->SealState, eMailSealState::READ_AND_GET);
        EXPECT_EQ(game::MailManager::Instance().GetMail(2)->SealState, eMailSealState::READ);
        EXPECT_FALSE(Active(Row(tab, 1)->m_ReceiveBtnObj.Get())) << "the row is redrawn";
    }
}
} // namespace
