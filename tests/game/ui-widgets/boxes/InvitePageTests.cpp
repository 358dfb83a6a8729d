// The friend screen's invitation tab over design rows read by the data-table manager: the reward
// tiers and their marks for a count, what each tier shows, the Facebook friends' pages and the
// KakaoTalk button's report on this platform.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/dbmanager/DBManager.h"
#include "game/lobby/InvitePageBehaviour.h"
#include "game/login/QelDovraManager.h"
#include "game/ui-widgets/boxes/MsgBoxManager.h"
#include "game/ui-widgets/boxes/MsgBoxYNBehaviour.h"
#include "scripting-api/gameobjects/Transform.h"
#include "scripting-api/physics/Collider.h"
#include "tests/game/ui-widgets/boxes/BoxWorld.h"
#include "zunda/UIButtonColor.h"
#include "zunda/UILabel.h"
#include "zunda/UISprite.h"

namespace invitetest
{
using KestoEngine::GameObject;

// Gives a null text a visible form of its own, so a label that was never set fails a comparison
// with a readable message and is not mistaken for an empty one.
std::string PageText(brask::String* text)
{
    return text != nullptr ? text->ToUTF8() : "<null>";
}

// Builds the invitation page by hand: three reward slots, six friend rows, the page buttons and
// the labels. Tests then drive the page through its own entry points and read the result from the
// widgets.
class InvitePage : public boxtest::BoxWorld
{
protected:
    // The page buttons are enabled through their touch areas.
    static void SetUpTestSuite()
    {
        // This static function hides the base one, so the base set-up has to be called by name.
        BoxWorld::SetUpTestSuite();
        UsePhysicsCalls();
    }
    void SetUp() override
    {
        BoxWorld::SetUp();
        game::DBManager::ResetForTests();
        // A subtitle row, a cash tier at 5, a card tier at 10 and an ignored row.
        game::DBManager::get_Instance()->LoadResourceXmlText(
            game::eDB::VEVENT, "vevents",
            R"(<Vevents><Vevent Index="1" count="0" Content="2" Value="50"/>
               <Vevent Index="2" count="5" Content="2" Value="300"/>
               <Vevent Index="3" count="10" Content="3" Value="9001"/>
               <Vevent Index="4" count="-1" Content="2" Value="1"/></Vevents>)");
        GameObject* root = NewObject("InvitePage");
        page = root->AddComponent<game::InvitePageBehaviour>();
        page->Ctor();
        page->m_RewardSubTitleLabel = Label(root, "SubTitle");
        page->m_InviteCountLabel = Label(root, "InviteCount");
        page->m_RewardContentList = game::InvitePageBehaviour::ObjectList::New();
        // One slot more than the two tiers in the rows, so a test can see that the spare slot
        // stays untouched.
        for (int i = 0; i < 3; ++i)
            page->m_RewardContentList->Add(Slot(root, i));
        page->m_FacebookFriendContentList = game::InvitePageBehaviour::ContentList::New();
        // The number of rows is the page size: six friends to a page.
        for (int i = 0; i < 6; ++i)
        {
            GameObject* row = NewObject(("Friend" + std::to_string(i)).c_str(), root);
            auto* content = row->AddComponent<game::FriendInviteContent>();
            content->m_NameLabel = Label(row, "Name");
            page->m_FacebookFriendContentList->Add(content);
        }
        page->m_FacebookFriendPrevBtn = Button(root, "Prev");
        page->m_FacebookFriendNextBtn = Button(root, "Next");
        page->m_FacebookFriendPageLabel = Label(root, "Page");
    }
    void TearDown() override
    {
        game::DBManager::ResetForTests();
        BoxWorld::TearDown();
    }

    static zunda::UILabel* Label(GameObject* parent, const char* name)
    {
        return NewObject(name, parent)->AddComponent<zunda::UILabel>();
    }
    // The collider is added before the button because the button's enabled state is read through
    // it.
    static zunda::UIButton* Button(GameObject* parent, const char* name)
    {
        GameObject* go = NewObject(name, parent);
        go->AddComponent<zunda::UISprite>();
        go->AddComponent<KestoEngine::BoxCollider>();
        return go->AddComponent<zunda::UIButton>();
    }
    // A tier slot with the children the page finds by name, all hidden.
    static GameObject* Slot(GameObject* parent, int i)
    {
        GameObject* slot = NewObject(("Tier" + std::to_string(i)).c_str(), parent);
        Label(slot, "InviteLabel");
        NewObject("GetCheck", slot)->SetActive(false);
        GameObject* info = NewObject("RewardInfo", slot);
        NewObject("CashIcon", info)->SetActive(false);
        GameObject* card = NewObject("CardImg", info);
        card->AddComponent<zunda::UISprite>();
        card->SetActive(false);
        Label(info, "CntLabel");
        for (const char* box : {"CARDBOX", "ITEMBOX"})
        {
            GameObject* go = NewObject(box, info);
            Label(go, "Label");
            go->SetActive(false);
        }
        return slot;
    }
    // Find follows a path with slashes, such as "RewardInfo/CashIcon", one child at a time and
    // also reaches inactive objects. A path that leads nowhere gives null.
    GameObject* Part(int slot, const char* path)
    {
        KestoEngine::Transform* t =
            page->m_RewardContentList->get_Item(slot)->get_transform()->Find(brask::String::New(path));
        return t != nullptr ? t->get_gameObject() : nullptr;
    }
    // The path must exist and its object must carry a UILabel, as neither is checked here.
    std::string Text(int slot, const char* path)
    {
        return PageText(Part(slot, path)->GetComponent<zunda::UILabel>()->get_text());
    }
    // Builds a reply in which friend i has the uid "u<i>" and the name "Friend <i>". The comma
    // goes before every entry but the first, so n = 0 gives a valid empty array, {"users":[]}.
    game::JSONObject* Friends(int n)
    {
        std::string json = "{\"users\":[";
        for (int i = 0; i < n; ++i)
            json += (i > 0 ? "," : "") + std::string("{\"uid\":\"u") + std::to_string(i) + "\",\"name\":\"Friend " +
                    std::to_string(i) + "\",\"picture\":\"\"}";
        return game::JSONObject::Parse(brask::String::New(json + "]}"));
    }
    std::vector<bool> RowsShown()
    {
        std::vector<bool> shown;
        for (int32_t i = 0; i < page->m_FacebookFriendContentList->get_Count(); ++i)
            shown.push_back(page->m_FacebookFriendContentList->get_Item(i)->get_gameObject()->get_activeSelf());
        return shown;
    }

    game::InvitePageBehaviour* page = nullptr;
};

TEST_F(InvitePage, TheRowsGiveASubtitleAndTwoTiersMarkedByTheCount)
{
    page->Init();
    EXPECT_EQ(PageText(page->m_RewardSubTitleLabel->get_text()), "friend_invitation_chronostone");
    EXPECT_EQ(Text(0, "InviteLabel"), "friend_invitation_result");
    // The cash tier shows its amount, the card tier one card.
    EXPECT_TRUE(Part(0, "RewardInfo/CashIcon")->get_activeSelf());
    // For the cash tier the number is the row's Value, 300. The card tier's Value of 9001 is not
    // shown as an amount, and its label reads "x 1".
    EXPECT_EQ(Text(0, "RewardInfo/CntLabel"), "x 300");
    EXPECT_TRUE(Part(1, "RewardInfo/CardImg")->get_activeSelf());
    EXPECT_EQ(Text(1, "RewardInfo/CntLabel"), "x 1");
    EXPECT_FALSE(Part(2, "RewardInfo/CashIcon")->get_activeSelf()) << "the negative row fills no slot";
    struct Case
    {
        int count;
        bool first, second;
    };
    // A tier is marked once the count reaches it, the limit included: 7 passes 5 but not 10, and
    // 10 marks both. The third slot has no tier and is never marked.
    for (const Case& c : {Case{0, false, false}, Case{7, true, false}, Case{10, true, true}})
    {
        SCOPED_TRACE(c.count);
        page->OnResponseInviteCount(c.count);
        EXPECT_EQ(Part(0, "GetCheck")->get_activeSelf(), c.first);
        EXPECT_EQ(Part(1, "GetCheck")->get_activeSelf(), c.second);
        EXPECT_FALSE(Part(2, "GetCheck")->get_activeSelf());
        // The label holds the bare key, which has no place for a number, so it reads the same for
        // all three counts.
        EXPECT_EQ(PageText(page->m_InviteCountLabel->get_text()), "friend_invitation_success");
    }
}

TEST_F(InvitePage, FacebookFriendsArePagedByTheRowsAndThePageButtonsFollow)
{
    page->OnRecvFBInvitationList(Friends(13));
    // 13 friends at six to a page need three pages: 6 + 6 + 1.
    EXPECT_EQ(page->get_MaxPage(), 3);
    EXPECT_EQ(PageText(page->m_FacebookFriendPageLabel->get_text()), "1 / 3");
    EXPECT_FALSE(page->m_FacebookFriendPrevBtn->get_isEnabled());
    EXPECT_TRUE(page->m_FacebookFriendNextBtn->get_isEnabled());
    // The last row of the first page shows the sixth friend, whose index is 5.
    EXPECT_EQ(PageText(page->m_FacebookFriendContentList->get_Item(5)->get_Name()), "Friend 5");
    page->OnClickNextBtn();
    page->OnClickNextBtn();
    page->OnClickNextBtn(); // past the last page: stays on it
    EXPECT_EQ(page->get_CurPage(), 3);
    // Page 3 holds a single friend, so the other five rows must be hidden and not keep the friends
    // of page 2.
    EXPECT_EQ(RowsShown(), (std::vector<bool>{true, false, false, false, false, false}));
    // The first row of page 3 has index (3 - 1) * 6 = 12.
    EXPECT_EQ(PageText(page->m_FacebookFriendContentList->get_Item(0)->get_UID()), "u12");
    EXPECT_FALSE(page->m_FacebookFriendNextBtn->get_isEnabled());
    EXPECT_TRUE(page->m_FacebookFriendPrevBtn->get_isEnabled());

    // The page stands at 3 when the new list arrives. The label must fall back to page 1, and an
    // empty list still counts as one page, so it never reads "1 / 0".
    page->OnRecvFBInvitationList(Friends(0));
    EXPECT_EQ(PageText(page->m_FacebookFriendPageLabel->get_text()), "1 / 1");
    EXPECT_EQ(RowsShown(), std::vector<bool>(6, false));
    page->OnRecvFBInvitationList(game::JSONObject::Parse(brask::String::New("{\"error\":1}")));
    EXPECT_EQ(PageText(page->m_FacebookFriendPageLabel->get_text()), "1 / 1") << "no users array: an empty list";
}

TEST_F(InvitePage, TheKakaoTalkButtonReportsThatItCouldNotSend)
{
    // The button needs neither Init nor a friend list. The page reports through the shared notice
    // box, whose text here is the key itself.
    page->OnClickKakaoInviteBtn();
    EXPECT_TRUE(manager->MsgBoxNotice->IsShown());
    EXPECT_EQ(testsupport::DescText(manager->MsgBoxNotice.Get()), "friend_invitation_kakaotalk_error");
}
} // namespace invitetest
