// The mailbox screen on the mail level as tools/content builds it, read back as a level load does:
// opening shows the read tab, rows draw their mails (new mark, receive button, dimming, item
// child and count, the chain of an untaken paid item), closing unchecks both tabs; the checks
// before taking one item (battle points, stamina) or all of them, and the refusal box.
#include "tests/game/lobby/MailScreenWorld.h"

namespace
{
// Rows are looked up by their mail's handle, so the order in the list is not checked here.
// Active() asks about the whole hierarchy, so a row's icon or button counts as shown only while
// the panel and its read tab are open too.
TEST_F(MailScreen, OpeningShowsTheReadTabAndItsRowsDrawTheirMails)
{
    game::MailPanel* panel = Load();
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(Active(panel));
    panel->Open(true);
    // The checks wait thirty frames after opening, and again after closing, so they see the state
    // the panel settles in and not one on the way there.
    for (int i = 0; i < 30; ++i)
        Frame();
    EXPECT_TRUE(Active(panel));
    EXPECT_TRUE(panel->m_ReadMailRadioBtn->get_isChecked());
    EXPECT_FALSE(panel->m_WriteMailRadioBtn->get_isChecked());
    EXPECT_TRUE(Active(panel->m_ReadMailTab.Get()));
    EXPECT_FALSE(Active(panel->m_WriteMailTab.Get()));

    // As a load leaves them: newest first.
    game::MailManager::Instance().ReplaceMails(Mails({{1, eRewardType::GOLD, 5000, eMailSealState::NEW, false, 9},
                                                      {2, eRewardType::NONE, 0, eMailSealState::READ, false, 8},
                                                      {3, eRewardType::CASH, 100, eMailSealState::READ, true, 7}}));
    // ReplaceMails() changes what the manager holds; the rows follow when the tab reloads its
    // list, and they are looked up after one more frame. Later tests that need rows repeat these
    // steps in the same order: replace, reload, frame, then Row().
    game::Mail_ReadTab* tab = ReadTab(panel);
    tab->ReloadList();
    Frame();

    // Mail 1 is new and its item is untaken, so nothing is dimmed. It is not a paid mail, so its
    // count is the bare "5000" without a star and no chain is drawn.
    game::MailListItem* gold = Row(tab, 1);
    ASSERT_NE(gold, nullptr);
    EXPECT_TRUE(Active(gold->m_NewIconObj.Get()));
    EXPECT_TRUE(Active(gold->m_ReceiveBtnObj.Get()));
    EXPECT_FLOAT_EQ(gold->m_Bg->get_alpha(), 1.0f);
    // Comparing the whole list also proves that no second kind's child was left active beside the
    // gold one.
    EXPECT_EQ(ActiveKinds(gold), std::vector<std::string>{"GOLD"});
    EXPECT_EQ(testsupport::LabelText(KindChild(gold, "GOLD")->GetComponentInChildren<zunda::UILabel>()), "5000");
    EXPECT_EQ(testsupport::LabelText(gold->m_SubjectLabel.Get()), "subject1");
    EXPECT_EQ(testsupport::LabelText(gold->m_NicknameLabel.Get()), "sender1");
    EXPECT_FALSE(Active(gold->m_SprChainErasable.Get()));

    // Mail 2 has been read and carries no item, so nothing in it waits for the player: the
    // background and the subject both drop to an alpha of 0.3.
    game::MailListItem* text = Row(tab, 2);
    ASSERT_NE(text, nullptr);
    EXPECT_FALSE(Active(text->m_NewIconObj.Get()));
    EXPECT_FALSE(Active(text->m_ReceiveBtnObj.Get()));
    EXPECT_FLOAT_EQ(text->m_Bg->get_alpha(), 0.3f);
    EXPECT_FLOAT_EQ(text->m_SubjectLabel->get_alpha(), 0.3f);
    EXPECT_TRUE(ActiveKinds(text).empty());
    EXPECT_FALSE(Active(text->m_SprChainErasable.Get()));

    // A paid item not taken yet: the starred count and the chain; once taken, no chain and the
    // item dimmed.
    game::MailListItem* cash = Row(tab, 3);
    ASSERT_NE(cash, nullptr);
    KestoEngine::Transform* cashChild = KindChild(cash, "CASH");
    EXPECT_EQ(testsupport::LabelText(cashChild->GetComponentInChildren<zunda::UILabel>()), "*100");
    EXPECT_TRUE(Active(cash->m_ReceiveBtnObj.Get()));
    EXPECT_TRUE(Active(cash->m_SprChainErasable.Get()));
    // The chain and IsErasable() have to agree: a paid item still waiting keeps its mail from
    // being erased, even though the mail has been read.
    EXPECT_FALSE(cash->IsErasable());
    // The seal is changed on the row's own mail and the row redrawn by hand, with no request or
    // reply, so these checks cover RefreshInfo() alone.
    cash->get_Mail()->SealState = eMailSealState::READ_AND_GET;
    cash->RefreshInfo();
    EXPECT_FALSE(Active(cash->m_SprChainErasable.Get()));
    EXPECT_FALSE(Active(cash->m_ReceiveBtnObj.Get()));
    zunda::UILabel* cashCount = cashChild->GetComponentInChildren<zunda::UILabel>();
    ASSERT_NE(cashCount, nullptr);
    // The alpha is read from the item's own label, so the dimming has to reach the item child and
    // not just the row's background.
    EXPECT_FLOAT_EQ(cashCount->get_alpha(), 0.3f);

    // Closing unchecks both tabs, which hides the read tab.
    panel->Open(false);
    for (int i = 0; i < 30; ++i)
        Frame();
    EXPECT_FALSE(panel->m_ReadMailRadioBtn->get_isChecked());
    EXPECT_FALSE(panel->m_WriteMailRadioBtn->get_isChecked());
    EXPECT_FALSE(Active(panel->m_ReadMailTab.Get()));
}

// The largest unit that is not zero picks the wording: 2 days 3 hours is worded by days, 5 hours
// 10 minutes by hours, 50 minutes by minutes. A mail 30 minutes past its expiry still gets the
// minutes wording, not the unlimited one, which belongs to mails without an expiry.
TEST_F(MailScreen, ARowWordsItsTimeLeftByDaysHoursOrMinutesAndAMailWithoutExpiryAsUnlimited)
{
    game::MailPanel* panel = Load();
    ASSERT_NE(panel, nullptr);
    panel->Open(true);
    Frame();
    const System::DateTime now = System::DateTime::get_Now();
    const struct
    {
        bool expires;
        int64_t minutes;
        const char* key; // the design data here has no texts: a row shows the key it chose
    } cases[] = {
        {true, (2 * 24 + 3) * 60, "ui_mail_remain_time_day"},
        {true, 5 * 60 + 10, "ui_mail_remain_time_hour"},
        {true, 50, "ui_mail_remain_time_min"},
        {true, -30, "ui_mail_remain_time_min"},
        {false, 0, "ui_mail_remain_time_unlimited"},
    };
    game::MailManager::Mails mails;
    int64_t handle = 0;
    for (const auto& c : cases)
    {
        MailData* mail = NewMail({++handle, eRewardType::NONE, 0, eMailSealState::NEW});
        mail->HasExpiry = c.expires;
        // The extra 30 seconds keep the time left above the whole minute count while the test
        // runs: 50 minutes become 3030 seconds. The last case gets an expiry time as well, so its
        // row must go by HasExpiry and not by the time.
        mail->ExpireTime = now.AddSeconds(static_cast<double>(c.minutes * 60 + 30));
        mails.push_back(game::MailManager::MailRef(mail));
    }
    game::MailManager::Instance().ReplaceMails(std::move(mails));
    game::Mail_ReadTab* tab = ReadTab(panel);
    tab->ReloadList();
    Frame();
    // The count starts over so that it runs through the cases as it did when the mails were made:
    // the first case is mail 1, the last one mail 5.
    handle = 0;
    for (const auto& c : cases)
    {
        game::MailListItem* row = Row(tab, ++handle);
        ASSERT_NE(row, nullptr) << handle;
        EXPECT_EQ(testsupport::LabelText(row->m_ExpireTimeLabel.Get()), c.key) << c.minutes;
    }
}

// One mail has no item and the other's is already taken, so nothing waits. Connect() is not
// called, since the refusal has to come before any request.
TEST_F(MailScreen, TakingAllWithNothingToTakeIsRefusedWithItsBox)
{
    testsupport::RuntimeBoxMaker maker;
    game::MsgBoxManager* boxes = testsupport::NewMsgBoxManager(maker);
    game::MailPanel* panel = Load();
    ASSERT_NE(panel, nullptr);
    panel->Open(true);
    Frame();
    game::MailManager::Instance().ReplaceMails(Mails(
        {{1, eRewardType::NONE, 0, eMailSealState::NEW}, {2, eRewardType::GOLD, 10, eMailSealState::READ_AND_GET}}));
    ReadTab(panel)->OnClickReceiveAllBtn();
    // This has to stop the test on failure, because the next line reads the text out of the box.
    ASSERT_TRUE(Active(boxes->MsgBoxNotice.Get()));
    EXPECT_EQ(testsupport::DescText(boxes->MsgBoxNotice.Get()), "ui_mail_inventory_receive_fail");
}

// With 98 of 100 cards held, a box of 2 just fits (100) and a box of 3 does not (101). The stone
// limit is not set by the test, but the cases place it at 100: 99 + 1 goes through, while 100 + 1
// and 99 + 2 are refused.
TEST_F(MailScreen, ATakenCardOrStoneMustFitItsLimitOrTheImpossibleBoxOpens)
{
    testsupport::RuntimeBoxMaker maker;
    game::MsgBoxManager* boxes = testsupport::NewMsgBoxManager(maker);
    game::MailPanel* panel = Load();
    ASSERT_NE(panel, nullptr);
    panel->Open(true);
    Frame();
    // The cases that fit send a request, and the mail is remembered only when the link takes it,
    // so the link has to be in place before the first tap.
    Connect();
    game::PlayerAssetManager::get_Instance().AssetInfo().MaxInven = 100;
    game::Inventory::get_Instance().set_CurCardCnt(98);
    const struct
    {
        eRewardType type;
        int32_t count;
        int32_t stones;
        bool refused;
    } cases[] = {
        {eRewardType::CARDBOX, 3, 0, true}, {eRewardType::CARDBOX, 2, 0, false}, {eRewardType::ITEM, 1, 100, true},
        {eRewardType::ITEM, 1, 99, false},  {eRewardType::ITEMBOX, 2, 99, true},
    };
    game::Mail_ReadTab* tab = ReadTab(panel);
    int64_t handle = 0;
    for (const auto& c : cases)
    {
        // The trace is taken before the handle goes up, so it shows the case's index from zero,
        // one less than the handle of its mail.
        SCOPED_TRACE(handle);
        game::VornStoneInventory::get_Instance()->set_CurVornStoneCnt(c.stones);
        // A fresh handle for each case keeps an earlier case's remembered mail from passing the
        // last check of this loop.
        game::MailManager::Instance().ReplaceMails(Mails({{++handle, c.type, c.count, eMailSealState::READ}}));
        tab->ReloadList();
        Frame();
        game::MailListItem* row = Row(tab, handle);
        ASSERT_NE(row, nullptr);
        // A refused case leaves the box open. Without hiding it here, the case after it, which
        // fits, would look refused too.
        boxes->MsgBoxNotice->get_gameObject()->SetActive(false);
        tab->OnClickMailListItemReceiveBtn(row);
        EXPECT_EQ(Active(boxes->MsgBoxNotice.Get()), c.refused);
        if (c.refused)
        {
            EXPECT_EQ(testsupport::DescText(boxes->MsgBoxNotice.Get()), "ui_mail_inventory_impossible_acquisition");
        }
        // A request that goes out is about the row's mail.
        EXPECT_EQ(game::MailManager::Instance().IsRemembered(handle), !c.refused);
    }
    // These counts live in singletons that outlast the test, so they are put back for the tests
    // that run after it.
    game::Inventory::get_Instance().set_CurCardCnt(0);
    game::PlayerAssetManager::get_Instance().AssetInfo().MaxInven = 0;
    game::VornStoneInventory::ResetForTests();
}

// The reply counts only when its handle is that of the opened row. DELETE then takes the mail
// away, another seal keeps it with its new state, and both open the notice box. In the third case
// mail 3 stays as well, so the count remains 3.
TEST_F(MailScreen, ADeleteReplyForTheOpenedMailRemovesItsRowOrRedrawsIt)
{
    testsupport::RuntimeBoxMaker maker;
    game::MsgBoxManager* boxes = testsupport::NewMsgBoxManager(maker);
    game::MailPanel* panel = Load();
    ASSERT_NE(panel, nullptr);
    panel->Open(true);
    Frame();
    // The tab takes a row as the one an answer is about only when its request went out, so the tap
    // on the body below needs a link that accepts it.
    Connect();
    const struct
    {
        eMailSealState seal;
        int64_t replyHandle;
        bool removed;
        bool box;
    } cases[] = {
        {eMailSealState::DELETE, 2, true, true},
        {eMailSealState::READ_AND_GET, 2, false, true},
        // A reply about another mail changes nothing.
        {eMailSealState::DELETE, 3, false, false},
    };
    game::Mail_ReadTab* tab = ReadTab(panel);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(static_cast<int>(c.seal) * 10 + c.replyHandle);
        game::MailManager::Instance().ReplaceMails(Mails({{1, eRewardType::NONE, 0, eMailSealState::READ, false, 9},
                                                          {2, eRewardType::GOLD, 5, eMailSealState::READ, false, 8},
                                                          {3, eRewardType::NONE, 0, eMailSealState::READ, false, 7}}));
        tab->ReloadList();
        Frame();
        game::MailListItem* row = Row(tab, 2);
        ASSERT_NE(row, nullptr);
        // As the open-mail box's delete follows the opened row.
        tab->OnClickMailListItemBody(row);
        boxes->MsgBoxNotice->get_gameObject()->SetActive(false);
        // The reply is filled in and handed straight to the tab's handler, in place of one coming
        // in over the connection.
        game::SC_MailDelete* reply = game::SC_MailDelete::New();
        reply->result = 0;
        reply->info.handle = c.replyHandle;
        reply->info.seal = static_cast<uint8_t>(c.seal);
        tab->OnRecv_SC_MailDelete(reply);
        Frame();
        // A removal has to show in three places: the manager's mails, the data list behind the
        // panel and the bound rows. Checking them together catches a list that has drifted from
        // the manager.
        EXPECT_EQ(game::MailManager::Instance().GetMail(2) == nullptr, c.removed);
        EXPECT_EQ(tab->m_DragPanel->DataObjectList->get_Count(), c.removed ? 2 : 3);
        EXPECT_EQ(Row(tab, 2) == nullptr, c.removed);
        EXPECT_EQ(Active(boxes->MsgBoxNotice.Get()), c.box);
        if (!c.removed && c.box)
        {
            EXPECT_EQ(game::MailManager::Instance().GetMail(2)->SealState, c.seal);
            EXPECT_FALSE(Active(Row(tab, 2)->m_ReceiveBtnObj.Get())) << "the row is redrawn";
        }
    }
}

// Battle points that land exactly on the limit go out unasked (90 + 10 = 100). Past it (105) or
// below it (51) the player is asked, with different texts, and at a full 100 nothing is sent.
TEST(MailReceiveChecks, BattlePointsAndStaminaAskOrRefuseByTheirLimits)
{
    // Stamina differs from battle points: reaching the limit already counts as over (10 + 50 = 60
    // of 60), and one below it is plain use (60 of 61). The 960 + 50 case gets its own text
    // although 1010 is far under 2000, so that text does not depend on maxStamina.
    const struct
    {
        eRewardType type;
        int32_t count, vorn, maxVorn, stamina, maxStamina;
        Kind kind;
        const char* text;
    } cases[] = {
        {eRewardType::BP, 10, 95, 100, 0, 0, Kind::Ask, "ui_mail_item_over_bp"},
        {eRewardType::BP, 10, 90, 100, 0, 0, Kind::Send, nullptr},
        {eRewardType::BP, 10, 100, 100, 0, 0, Kind::Refuse, "ui_mail_item_impossible_bp"},
        {eRewardType::BP, 1, 50, 100, 0, 0, Kind::Ask, "ui_mail_item_use_bp"},
        {eRewardType::ST, 50, 0, 0, 960, 2000, Kind::Ask, "ui_mail_item_max_over_st"},
        {eRewardType::ST, 50, 0, 0, 10, 60, Kind::Ask, "ui_mail_item_over_st"},
        {eRewardType::ST, 50, 0, 0, 10, 61, Kind::Ask, "ui_mail_item_use_st"},
        {eRewardType::GOLD, 5000, 100, 100, 999, 10, Kind::Send, nullptr},
    };
    for (const auto& c : cases)
    {
        const auto step = Mail_ReadTab::ReceiveStepFor(c.type, c.count, c.vorn, c.maxVorn, c.stamina, c.maxStamina);
        EXPECT_EQ(step.kind, c.kind) << c.count << " " << c.vorn << " " << c.stamina;
        // EXPECT_STREQ takes two null pointers as equal and null against a text as different, so a
        // step that simply sends must carry no text.
        EXPECT_STREQ(step.text, c.text) << c.count << " " << c.vorn << " " << c.stamina;
    }
}

// No level is loaded: the static check gets the mails and the counts directly. A null refusal
// means the request may go out; the two texts tell "nothing waits" from "something waits but none
// of it fits".
TEST_F(MailScreen, TakingAllIsRefusedOnlyWhenNothingFitsOrNothingWaits)
{
    constexpr const char* kFail = "ui_mail_inventory_receive_fail";
    constexpr const char* kImpossible = "ui_mail_inventory_impossible_acquisition";
    const struct
    {
        std::vector<MailSpec> mails;
        const char* refusal;
    } cases[] = {
        {{{1, eRewardType::NONE, 0, eMailSealState::NEW}}, kFail},
        // A gold mail beside cards over the limit: sent, the server takes what fits.
        {{{1, eRewardType::GOLD, 10, eMailSealState::NEW}, {2, eRewardType::CARD, 5, eMailSealState::NEW}}, nullptr},
        {{{1, eRewardType::CARDBOX, 5, eMailSealState::NEW}}, kImpossible},
        {{{1, eRewardType::CARDBOX, 5, eMailSealState::NEW}, {2, eRewardType::ITEM, 1, eMailSealState::READ}}, nullptr},
        // Battle points do not count as something that fits.
        {{{1, eRewardType::BP, 10, eMailSealState::NEW}, {2, eRewardType::CARD, 5, eMailSealState::NEW}}, kImpossible},
        {{{1, eRewardType::ITEMBOX, 3, eMailSealState::NEW}}, kImpossible},
        {{{1, eRewardType::ITEMBOX, 1, eMailSealState::NEW}}, nullptr},
        // Taken items wait no more.
        {{{1, eRewardType::GOLD, 10, eMailSealState::READ_AND_GET}}, kFail},
    };
    int i = 0;
    // The counts stand at 98 of 100 cards and 99 of 100 stones. Five cards would make 103 and
    // three stones 102, so neither fits, while a single stone makes exactly 100 and is enough to
    // let the whole request go.
    for (const auto& c : cases)
        EXPECT_STREQ(Mail_ReadTab::ReceiveAllRefusal(Mails(c.mails), 98, 100, 99, 100), c.refusal) << i++;
}
} // namespace
