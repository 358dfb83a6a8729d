// The mission rows, their reward renderers and claim senders, the mission notices with their
// queue, the reward box's shop renderers and the league reward choice, on objects made in a
// toolkit world: which rows show a progress bar and what it reads, the title keys, which reward
// child shows, what the status shows, what a claim sends; the notices held back by a tutorial and
// shown one by one, closed by a touch once, without texts for an unknown mission; the renderers'
// texts; the league offers and the reply's bonus.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/GameCode/CloneObjectBindings.h"
#include "Runtime/Mono/Serialization/ZedaDurerurodTransfer.h"
#include "Runtime/Misc/ResourceManager.h"
#include "game/cards/CharChainAchievementPopup.h"
#include "game/core/AsClass.h"
#include "game/core/TutorialService.h"
#include "game/data/RowLoader.h" // KeyedRows
#include "game/dbmanager/DBManager.h"
#include "game/messages/LeagueMessages.gen.h"
#include "game/messages/MissionsMessages.gen.h"
#include "game/player/ServerLink.h"
#include "game/patch/StartupScenes.h" // ClassesAddedByName
#include "game/network/NetworkManager.h"
#include "game/shop/AchievementPopup.h"
#include "game/shop/CRewardType.h"
#include "game/shop/MissionListItem.h"
#include "game/shop/MissionRewardMsg.h"
#include "game/shop/PVPLeagueRewardSelect.h"
#include "game/shop/RewardRenderers.h"
#include "game/shop/ShopState.h"
#include "game/tables/ShopRows.gen.h"
#include "game/tables/TableHolders.h"
#include "game/ui-widgets/boxes/RewardData.h"
#include "game/ui-widgets/boxes/RewardListItem.h"
#include "game/ui-widgets/controls/UILocalizeSprite.h"
#include "scripting-api/assets/Resources.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "tests/zunda/ZundaWorld.h"
#include "zunda/TweenAlpha.h"
#include "zunda/TweenPosition.h"
#include "zunda/TweenScale.h"
#include "zunda/UILabel.h"
#include "zunda/UISlider.h"
#include "zunda/UISprite.h"

// Takes the league reward choice's callback: (type, amount, gold bonus) per call.
class LeagueChoiceProbe : public brask::Object
{
    BRASK_CLASS(LeagueChoiceProbe, brask::Object)
public:
    static std::vector<std::vector<int32_t>>& Calls()
    {
        static std::vector<std::vector<int32_t>> calls;
        return calls;
    }
    void Chosen(uint8_t type, int32_t amount, int32_t goldPlus) { Calls().push_back({type, amount, goldPlus}); }
};
void LeagueChoiceProbe::Register(brask::ClassBuilder<LeagueChoiceProbe>& c)
{
    c.Name("", "MissionRowsLeagueChoiceProbe").Method("Chosen", &LeagueChoiceProbe::Chosen);
}

namespace
{
using namespace game;
using KGameObject = KestoEngine::GameObject;

std::vector<brask::GCHandle>& Sent()
{
    static std::vector<brask::GCHandle> sent;
    return sent;
}
bool Capture(NetMessage* msg, bool)
{
    Sent().emplace_back(reinterpret_cast<brask::Object*>(msg));
    return true;
}
bool Activated()
{
    return true;
}
template <class T> std::vector<T*> SentOf()
{
    std::vector<T*> out;
    for (const brask::GCHandle& h : Sent())
        if (T* msg = As<T>(h.Target()))
            out.push_back(msg);
    return out;
}

// A tutorial that runs while `running` is set.
class FakeTutorial : public TutorialService
{
public:
    bool running = false;
    bool IsProgressTutorial(eTutorialType) override { return running; }
};

std::string TextOf(zunda::UILabel* label)
{
    brask::String* text = label != nullptr ? label->get_text() : nullptr;
    return text != nullptr ? text->ToUTF8() : std::string();
}

class MissionRows : public zundatest::ZundaWorld
{
protected:
    void SetUp() override
    {
        ZundaWorld::SetUp();
        // The notices are clones of their prefab.
        InstallCloningIntoBindings();
        // Their script fields are copied through the engine's script-field transfer.
        InstallZedaDurerurodTransfer();
        prefab = nullptr;
        ShopState::ResetForTests();
        MissionRewardManager::ResetForTests();
        Sent().clear();
        ServerLink::Install(&Activated, &Capture);
    }
    void TearDown() override
    {
        NetworkManager::ResetForTests();
        ServerLink::Install(nullptr, nullptr);
        TutorialService::Uninstall(&tutorial);
        if (resources != nullptr)
            SetManagerPtrInContext(ManagerContext::kResourceManager, nullptr);
        MissionRewardManager::ResetForTests();
        ShopState::ResetForTests();
        TableHolders::Reset();
        DBManager::ResetForTests();
        ZundaWorld::TearDown();
    }

    static KGameObject* Child(KGameObject* parent, const char* name)
    {
        KestoEngine::Transform* t = parent->get_transform()->Find(brask::String::New(name));
        return t != nullptr ? t->get_gameObject() : nullptr;
    }
    static zunda::UILabel* LabelOn(KGameObject* parent, const char* path)
    {
        KGameObject* go = Child(parent, path);
        return go != nullptr ? go->GetComponent<zunda::UILabel>() : nullptr;
    }
    static zunda::UILabel* NewLabel(const char* name, KGameObject* parent)
    {
        return NewObject(name, parent)->AddComponent<zunda::UILabel>();
    }

    // A row as the builder makes it: texts, bar, the reward kinds (gold, card, globe), the parts.
    CMissionListItem* NewRow()
    {
        KGameObject* row = NewObject("Mission0");
        NewLabel("LabelTitle", row);
        NewLabel("LabelDesc", row);
        KGameObject* slider = NewObject("SliderValue", row);
        slider->AddComponent<zunda::UISlider>();
        NewLabel("Label", slider);
        slider->SetActive(false);
        KGameObject* types = NewObject("Type", row);
        for (int i = 0; i < MissionListItem::c_nRewardTypes; ++i)
        {
            KGameObject* kind = NewObject(("Type" + std::to_string(i)).c_str(), types);
            if (i == 0)
            {
                kind->AddComponent<CRewardTypeGold>();
                NewLabel("LabelGold", kind);
            }
            else if (i == 12)
                kind->AddComponent<CRewardTypeGlobe>()->LabelGlobe = NewLabel("LabelGlobe", kind);
            kind->SetActive(i == 5);
        }
        KGameObject* complete = NewObject("Complete", row);
        NewObject("Receive", complete);
        NewObject("NotReceive", complete);
        NewObject("NotComplete", row);
        return row->AddComponent<CMissionListItem>();
    }
    static bool Shown(MissionListItem* row, const char* path)
    {
        return Child(row->get_gameObject(), path)->get_activeSelf();
    }

    // The notice prefab in the resources, under its path.
    void InstallNoticePrefab()
    {
        resources = static_cast<ResourceManager*>(Object::Produce(ClassID(ResourceManager)));
        SetManagerPtrInContext(ManagerContext::kResourceManager, resources);
        KGameObject* root = NewObject("AchievementPopup");
        KGameObject* flag = NewObject("GroupFlag", root);
        flag->AddComponent<zunda::TweenPosition>()->set_enabled(false);
        NewLabel("LabelInfo", flag);
        auto* popup = root->AddComponent<AchievementPopup>();
        prefab = popup;
        popup->m_ParentGroupFlag = flag->get_transform();
        popup->m_LabelDesc = NewLabel("LabelDesc", flag);
        popup->m_SprBack = NewObject("SprBack", flag)->AddComponent<zunda::UISprite>();
        KGameObject* text = NewObject("SprText", flag);
        popup->m_SprText = text->AddComponent<UILocalizeSprite>();
        popup->m_TwAlphaText = text->AddComponent<zunda::TweenAlpha>();
        KGameObject* effect = NewObject("TwPosText", flag);
        effect->AddComponent<UILocalizeSprite>();
        popup->m_TwPosText = effect->AddComponent<zunda::TweenPosition>();
        popup->m_TwScaleText = effect->AddComponent<zunda::TweenScale>();
        resources->GetContainer().insert({"prefab/main/achievementpopup", PPtr<Object>(EngineObject(root))});
    }
    // The notices standing in the scene.
    static std::vector<AchievementPopup*> Notices()
    {
        std::vector<AchievementPopup*> out;
        KestoEngine::Resources::ObjectArray* found =
            KestoEngine::Resources::FindObjectsOfTypeAll(KestoEngine::TypeOf<AchievementPopup>());
        for (int32_t i = 0; found != nullptr && i < static_cast<int32_t>(found->Length()); ++i)
        {
            auto* popup = As<AchievementPopup>((*found)[i].Get());
            if (brask::IsAlive(popup) && popup != prefab && popup->get_gameObject()->get_activeInHierarchy())
                out.push_back(popup);
        }
        return out;
    }
    static DBManager* Tables()
    {
        DBManager* db = DBManager::get_Instance();
        db->Init();
        return db;
    }
    static void SetMissionTables(std::initializer_list<int32_t> chainIds, std::initializer_list<int32_t> sponsorIds)
    {
        DBManager* db = Tables();
        for (int32_t id : chainIds)
            db->m_CMissions->Add(id, CMission::New());
        for (int32_t id : sponsorIds)
        {
            SMission* row = SMission::New();
            row->set_mission_id(id);
            db->m_SMissions->Add(id, row);
        }
    }

    FakeTutorial tutorial;
    ResourceManager* resources = nullptr;
    static inline AchievementPopup* prefab = nullptr;
};

TEST_F(MissionRows, OnlyCountingTypesWithATargetOfTwoOrMoreShowTheBarAndItNeverPassesTheTarget)
{
    const struct
    {
        const char* name;
        eMissionType type;
        int32_t target, val;
        uint8_t status;
        bool bar;
        const char* reads;
        float value;
    } cases[] = {
        {"target 1", eMissionType::GOAL2, 1, 0, 0, false, "", 0.0f},
        {"3 of 10", eMissionType::GOAL2, 10, 3, 0, true, "[d4fe1e]3/[-]10", 0.3f},
        {"past the target", eMissionType::GOAL2, 10, 12, 0, true, "[d4fe1e]10/[-]10", 1.0f},
        {"complete below it", eMissionType::GOAL2, 10, 4, 1, true, "[d4fe1e]10/[-]10", 1.0f},
        {"received", eMissionType::WIN, 5, 0, 2, true, "[d4fe1e]5/[-]5", 1.0f},
        {"GOAL", eMissionType::GOAL, 10, 3, 0, false, "", 0.0f},
        {"SCORE", eMissionType::SCORE, 10, 3, 0, false, "", 0.0f},
        {"CHAMPWIN", eMissionType::CHAMPWIN, 10, 3, 0, false, "", 0.0f},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        CMissionListItem* row = NewRow();
        row->SetMissonInfo(c.type, c.target, eMissionRewardType::GOLD, 100, c.val, c.status);
        ASSERT_EQ(Shown(row, "SliderValue"), c.bar);
        if (!c.bar)
            continue;
        EXPECT_EQ(TextOf(LabelOn(row->get_gameObject(), "SliderValue/Label")), c.reads);
        EXPECT_FLOAT_EQ(Child(row->get_gameObject(), "SliderValue")->GetComponent<zunda::UISlider>()->get_sliderValue(),
                        c.value);
    }
}

TEST_F(MissionRows, TheCountingTypesOfBothListsAreTheNamedOnes)
{
    int counting = 0;
    for (int32_t t = static_cast<int32_t>(eMissionType::NONE); t <= static_cast<int32_t>(eMissionType::MAX); ++t)
        counting += MissionListItem::IsCompleteCountMission(static_cast<eMissionType>(t)) ? 1 : 0;
    EXPECT_EQ(counting, 43);
    const struct
    {
        eCMISSION_TYPE type;
        bool counts;
    } chains[] = {{eCMISSION_TYPE::CWIN, true},    {eCMISSION_TYPE::CGOAL2, true},     {eCMISSION_TYPE::CGOAL, false},
                  {eCMISSION_TYPE::CMATCH, false}, {eCMISSION_TYPE::GETGP, true},      {eCMISSION_TYPE::MATHC, false},
                  {eCMISSION_TYPE::CCHECK, true},  {eCMISSION_TYPE::PLAYCHAMP, false}, {eCMISSION_TYPE::MAX, false}};
    for (const auto& c : chains)
        EXPECT_EQ(MissionListItem::IsCompleteCountMission(c.type), c.counts) << EnumName(c.type);
}

TEST_F(MissionRows, TitlesComeFromTheTypesLowerCasedKeysAndSponsorRowsFromTheirNumber)
{
    // Without a text table a key stands for its text.
    CMissionListItem* row = NewRow();
    row->SetMissonInfo(eMissionType::GOAL2, 10, eMissionRewardType::GOLD, 1, 0, 0);
    EXPECT_EQ(TextOf(LabelOn(row->get_gameObject(), "LabelTitle")), "mm_na_goal2");
    EXPECT_EQ(TextOf(LabelOn(row->get_gameObject(), "LabelDesc")), "mm_sc_goal2");
    row->SetSMissonInfo(eMissionType::WIN, 3, eMissionRewardType::GOLD, 1, 0, 7, 2, 0);
    EXPECT_EQ(TextOf(LabelOn(row->get_gameObject(), "LabelTitle")), "ma_tt_703");
    row->SetCMissionInfo(eCMISSION_TYPE::CGOAL2, 3, eMissionRewardType::GOLD, 1, 0, 0, nullptr);
    EXPECT_EQ(TextOf(LabelOn(row->get_gameObject(), "LabelTitle")), "mm_na_cgoal2");
}

TEST_F(MissionRows, TheRewardShowsOnlyItsKindsChildAndAKindWithoutOneChangesNothing)
{
    CMissionListItem* row = NewRow();
    KGameObject* types = Child(row->get_gameObject(), "Type");
    row->SetRewardInfo(eMissionRewardType::GOLD, 1500);
    EXPECT_EQ(TextOf(LabelOn(types, "Type0/LabelGold")), "1500");
    row->SetRewardInfo(eMissionRewardType::PVPGLOBE, 2);
    EXPECT_EQ(TextOf(LabelOn(types, "Type12/LabelGlobe")), "*2");
    row->SetRewardInfo(eMissionRewardType::CARD, 0);
    for (int i = 0; i < MissionListItem::c_nRewardTypes; ++i)
        EXPECT_EQ(Child(types, ("Type" + std::to_string(i)).c_str())->get_activeSelf(), i == 3) << i;
    // No child "Type-1": the card stays shown.
    row->SetRewardInfo(eMissionRewardType::NONE, 5);
    EXPECT_TRUE(Child(types, "Type3")->get_activeSelf());
}

TEST_F(MissionRows, TheStatusShowsCompleteAndReceivedParts)
{
    const struct
    {
        uint8_t status;
        bool complete, notComplete, receive, notReceive;
    } cases[] = {{0, false, true, false, true}, {1, true, false, false, true}, {2, true, false, true, false}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(static_cast<int>(c.status));
        CMissionListItem* row = NewRow();
        row->SetMissionListStatus(10101, 55, c.status, 1);
        EXPECT_EQ(Shown(row, "Complete"), c.complete);
        EXPECT_EQ(Shown(row, "NotComplete"), c.notComplete);
        EXPECT_EQ(Shown(row, "Complete/Receive"), c.receive);
        EXPECT_EQ(Shown(row, "Complete/NotReceive"), c.notReceive);
    }
}

TEST_F(MissionRows, AClaimGoesThroughTheRowsSenderAddedByName)
{
    CMissionListItem* bare = NewRow();
    bare->SetMissionListStatus(10101, 55, 1, 2);
    bare->ReceiveBtnClick();
    EXPECT_TRUE(Sent().empty());
    // The player knows the senders' names from its script list; here each is added by type once.
    KGameObject* scripts = NewObject("Scripts");
    scripts->AddComponent<MissionRewardMsgNormal>();
    scripts->AddComponent<MissionRewardMsgSponsor>();
    scripts->AddComponent<MissionRewardMsgChain>();
    for (const char* sender : {"MissionRewardMsgNormal", "MissionRewardMsgSponsor", "MissionRewardMsgChain"})
        EXPECT_NE(std::find(ClassesAddedByName().begin(), ClassesAddedByName().end(), std::string(sender)),
                  ClassesAddedByName().end())
            << sender;
    std::vector<CMissionListItem*> rows;
    for (const char* sender : {"MissionRewardMsgNormal", "MissionRewardMsgSponsor", "MissionRewardMsgChain"})
    {
        CMissionListItem* row = NewRow();
        row->get_gameObject()->AddComponent(brask::String::New(sender));
        rows.push_back(row);
    }
    rows[0]->SetMissionListStatus(10101, 55, 1, 2);
    rows[1]->SetMissionListStatus(1, 7, 2);
    rows[2]->SetMissionListStatus(1, 901, 0);
    for (CMissionListItem* row : rows)
        row->ReceiveBtnClick();
    ASSERT_EQ(Sent().size(), 3u);
    ASSERT_EQ(SentOf<CS_MissionReward>().size(), 1u);
    EXPECT_EQ(SentOf<CS_MissionReward>()[0]->match_id, 10101);
    EXPECT_EQ(SentOf<CS_MissionReward>()[0]->mission_index, 2);
    ASSERT_EQ(SentOf<CS_SponsorMissionReward>().size(), 1u);
    EXPECT_EQ(SentOf<CS_SponsorMissionReward>()[0]->sponsor_id, 7);
    EXPECT_EQ(SentOf<CS_SponsorMissionReward>()[0]->index, 2);
    ASSERT_EQ(SentOf<CS_ChainMissionReward>().size(), 1u);
    EXPECT_EQ(SentOf<CS_ChainMissionReward>()[0]->chain_mission_id, 901);
}

TEST_F(MissionRows, NoticesQueuedDuringATutorialShowOneByOneAfterIt)
{
    InstallNoticePrefab();
    TutorialService::Install(&tutorial);
    tutorial.running = true;
    auto& queue = MissionRewardManager::MissionIdList();
    queue = {{0, 0, 1, false, false}, {0, 0, 0, false, true}, {0, 0, 1, false, false}};
    MissionRewardManager::get_Instance()->ShowMissionRewardPopup();
    EXPECT_EQ(queue.size(), 3u);
    EXPECT_TRUE(Notices().empty());
    tutorial.running = false;
    MissionRewardManager::get_Instance()->ShowMissionRewardPopup();
    int shownCount = 0;
    for (std::vector<AchievementPopup*> shown = Notices(); !shown.empty(); shown = Notices())
    {
        ASSERT_EQ(shown.size(), 1u);
        ++shownCount;
        EXPECT_EQ(queue.size(), 3u - shownCount);
        AchievementPopup* notice = shown[0];
        // Three seconds of fixed steps begin the closing; its end shows the next notice.
        int steps = 0;
        while (!notice->m_bEnableTouch && steps < 1000)
        {
            notice->FixedUpdate();
            ++steps;
        }
        EXPECT_NEAR(notice->m_fShowTime, AchievementPopup::c_fTotalShowTime, 0.03f);
        notice->EndMoveOutFlag(nullptr);
        EndOfFrame();
        ASSERT_LE(shownCount, 3);
    }
    EXPECT_EQ(shownCount, 3);
    EXPECT_TRUE(queue.empty());
}

TEST_F(MissionRows, ATouchDuringTheMoveInClosesAtOnceAndASecondDoesNothing)
{
    InstallNoticePrefab();
    MissionRewardManager::MissionIdList() = {{0, 0, 1, false, false}};
    MissionRewardManager::get_Instance()->ShowMissionRewardPopup();
    ASSERT_EQ(Notices().size(), 1u);
    AchievementPopup* notice = Notices()[0];
    zunda::TweenPosition* flag = notice->m_ParentGroupFlag->get_gameObject()->GetComponent<zunda::TweenPosition>();
    EXPECT_TRUE(flag->get_enabled());
    notice->TouchScreenClick();
    EXPECT_TRUE(notice->m_bEnableTouch);
    EXPECT_LT(flag->get_amountPerDelta(), 0.0f); // moving out
    brask::Ref<zunda::UITweener::OnFinished> closing = flag->onFinished;
    ASSERT_NE(closing, nullptr);
    notice->TouchScreenClick();
    EXPECT_EQ(flag->onFinished.Get(), closing.Get());
}

TEST_F(MissionRows, ANoticeShowsItsKindsTextsAndNoneForAnUnknownMission)
{
    InstallNoticePrefab();
    SetMissionTables({12}, {12, 7});
    const struct
    {
        const char* name;
        AchievementClear entry;
        const char* info;
        const char* back;
    } cases[] = {
        {"unknown", {99, 0}, "", "results_layerPopupBg"},
        {"chain before sponsor", {12, 0}, "ui_sp_match_information", "results_layerPopupBg"},
        {"sponsor", {7, 2}, "ui_sp_match_information", "results_layerPopupBg"},
        {"awakening", {0, 0, 1}, "ui_ch_evol_awakening_information", "results_layerPopupBg_blue"},
        {"chain finished", {0, 0, 0, false, true}, "ui_chain_allclear_information", "results_layerPopupBg_violet"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        MissionRewardManager::MissionIdList() = {c.entry};
        MissionRewardManager::get_Instance()->ShowMissionRewardPopup();
        ASSERT_EQ(Notices().size(), 1u);
        AchievementPopup* notice = Notices()[0];
        EXPECT_EQ(TextOf(LabelOn(notice->m_ParentGroupFlag->get_gameObject(), "LabelInfo")), c.info);
        EXPECT_EQ(notice->m_SprBack->get_spriteName()->ToUTF8(), c.back);
        if (std::string(c.name) == "sponsor")
        {
            EXPECT_EQ(TextOf(notice->m_LabelDesc.Get()).rfind("[ACFA00]ma_tt_703 [-]", 0), 0u)
                << TextOf(notice->m_LabelDesc.Get());
        }
        KestoEngine::Object::Destroy(notice->get_gameObject());
        EndOfFrame();
    }
}

TEST_F(MissionRows, AChainNoticeShowsTheChainPresentationWhoseEndShowsTheNextNotice)
{
    InstallNoticePrefab();
    // The chain presentation's prefab: its banner; the fades and the body are optional.
    KGameObject* root = NewObject("CharChainAchievementPopup");
    auto* chainPrefab = root->AddComponent<CharChainAchievementPopup>();
    chainPrefab->m_TwPosFlag = NewObject("Flag", root)->AddComponent<zunda::TweenPosition>();
    chainPrefab->m_TwPosFlag->set_enabled(false);
    resources->GetContainer().insert({"prefab/charchainachievementpopup", PPtr<Object>(EngineObject(root))});
    MissionRewardManager::MissionIdList() = {{101, 4, 0, true, false}, {0, 0, 0, false, true}};
    MissionRewardManager::get_Instance()->ShowMissionRewardPopup();
    EXPECT_TRUE(Notices().empty());
    std::vector<CharChainAchievementPopup*> shown;
    KestoEngine::Resources::ObjectArray* found =
        KestoEngine::Resources::FindObjectsOfTypeAll(KestoEngine::TypeOf<CharChainAchievementPopup>());
    for (int32_t i = 0; found != nullptr && i < static_cast<int32_t>(found->Length()); ++i)
        if (auto* popup = As<CharChainAchievementPopup>((*found)[i].Get());
            brask::IsAlive(popup) && popup != chainPrefab && popup->get_gameObject()->get_activeInHierarchy())
            shown.push_back(popup);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(MissionRewardManager::MissionIdList().size(), 1u);
    // Its end: the full-completion notice follows.
    shown[0]->OnEnd(nullptr);
    ASSERT_EQ(Notices().size(), 1u);
    EXPECT_EQ(TextOf(LabelOn(Notices()[0]->m_ParentGroupFlag->get_gameObject(), "LabelInfo")),
              "ui_chain_allclear_information");
    EXPECT_TRUE(MissionRewardManager::MissionIdList().empty());
}

TEST_F(MissionRows, TheShopRenderersShowTheirValues)
{
    KGameObject* cash = NewObject("CASH");
    auto* crystals = cash->AddComponent<CRYRewardBehaviour>();
    crystals->m_LabelValue = NewLabel("RewardLabel", cash);
    static_cast<BaseRewardBehaviour*>(crystals)->SetData(1500);
    EXPECT_EQ(TextOf(crystals->m_LabelValue.Get()), "*1500");
    KGameObject* st = NewObject("ST");
    auto* stamina = st->AddComponent<STAMINARewardBehaviour>();
    stamina->m_LabelValue = NewLabel("RewardLabel", st);
    static_cast<BaseRewardBehaviour*>(stamina)->SetData(10);
    EXPECT_EQ(TextOf(stamina->m_LabelValue.Get()), "10");

    BuffItem* row = BuffItem::New();
    row->set_buff_id(40);
    row->set_buff_type(2);
    row->set_buff_multiple(3);
    Tables()->m_BuffItems->Add(row);
    KGameObject* buff = NewObject("BUFF");
    KGameObject* types = NewObject("Type", buff);
    types->SetActive(false);
    for (const char* name : {"1", "2", "3"})
        NewLabel("LabelValue", NewObject(name, types));
    auto* renderer = buff->AddComponent<BUFFRewardBehaviour>();
    static_cast<BaseRewardBehaviour*>(renderer)->SetData(41); // no row: nothing changes
    EXPECT_FALSE(types->get_activeSelf());
    static_cast<BaseRewardBehaviour*>(renderer)->SetData(40);
    EXPECT_TRUE(types->get_activeSelf());
    EXPECT_FALSE(Child(types, "1")->get_activeSelf());
    EXPECT_TRUE(Child(types, "2")->get_activeSelf());
    EXPECT_FALSE(Child(types, "3")->get_activeSelf());
    EXPECT_EQ(TextOf(LabelOn(types, "2/LabelValue")), "*3");
}

TEST_F(MissionRows, AnEntryGivenNoRewardHidesAndIsNoNewCard)
{
    KGameObject* slot = NewObject("Slot");
    KGameObject* card = NewObject("CARD", slot);
    card->AddComponent<BaseRewardBehaviour>();
    auto* item = slot->AddComponent<RewardListItem>();
    RewardData_Card* reward = RewardData_Card::New(7, 1, true);
    item->SetData(reward);
    EXPECT_TRUE(item->get_IsNewCard());
    item->SetData(nullptr);
    EXPECT_FALSE(slot->get_activeSelf());
    EXPECT_FALSE(item->get_IsNewCard());
    EXPECT_EQ(item->get_CardInfo(), nullptr);
}

TEST_F(MissionRows, TheLeagueOffersShowTheirJackpotsAndOnlyTheGoldChoicePassesItsBonus)
{
    KGameObject* go = NewObject("PVPLeagueRewardSelect");
    auto* select = go->AddComponent<PVPLeagueRewardSelect>();
    select->PVPRewards = PVPLeagueRewardSelect::LabelList::New();
    select->PVPRewardJackpots = PVPLeagueRewardSelect::ObjectList::New();
    for (int i = 0; i < 3; ++i)
    {
        select->PVPRewards->Add(NewLabel(("Reward" + std::to_string(i)).c_str(), go));
        select->PVPRewardJackpots->Add(NewObject(("Jackpot" + std::to_string(i)).c_str(), go));
    }
    auto* amounts = brask::Array<int32_t>::New(3);
    (*amounts)[0] = 300;
    (*amounts)[1] = 5000;
    (*amounts)[2] = 2;
    auto* flags = brask::Array<uint8_t>::New(3);
    (*flags)[1] = 1;
    select->SetPVPReward(amounts, flags);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(select->PVPRewardJackpots->get_Item(i)->get_activeSelf(), i == 1) << i;
    EXPECT_EQ(TextOf(select->PVPRewards->get_Item(2).Get()), "box_name_item_2");
    select->OnClickPVPRewardGoldBtn();
    ASSERT_EQ(SentOf<CS_GalaxyEarnMatchReward>().size(), 1u);
    EXPECT_EQ(SentOf<CS_GalaxyEarnMatchReward>()[0]->type, 1);
}

// The reply to a choice hands its type and amount to the caller; the gold bonus only with the gold
// choice (type 1), whatever the reply carries beside another type. The callback is used once.
TEST_F(MissionRows, TheLeagueReplyPassesTheGoldBonusOnlyForTheGoldChoice)
{
    // The reply deregisters the popup with the connection's manager: the manager stands, as in the
    // player, and the requests still reach this test.
    NetworkManager::get_Instance();
    ServerLink::Install(&Activated, &Capture);
    KGameObject* go = NewObject("PVPLeagueRewardSelect");
    auto* select = go->AddComponent<PVPLeagueRewardSelect>();
    brask::GCHandle probe(brask::NewObject<LeagueChoiceProbe>());
    LeagueChoiceProbe::Calls().clear();
    auto callback = [&] {
        return System::MulticastDelegate::Create(
            System::Action::StaticClass(), probe.Target(),
            brask_class_get_method_from_name(LeagueChoiceProbe::StaticClass(), "Chosen", 3));
    };
    const struct
    {
        void (PVPLeagueRewardSelect::*press)();
        uint8_t type;
        int32_t amount;
        int32_t passed;
    } cases[] = {
        {&PVPLeagueRewardSelect::OnClickPVPRewardGoldBtn, 1, 5000, 250},
        {&PVPLeagueRewardSelect::OnClickPVPRewardGpBtn, 0, 300, 0},
        {&PVPLeagueRewardSelect::OnClickPVPRewardStoneBtn, 2, 2, 0},
    };
    std::vector<std::vector<int32_t>> expected;
    for (const auto& c : cases)
    {
        expected.push_back({c.type, c.amount, c.passed});
        select->Open(callback());
        (select->*c.press)();
        ASSERT_FALSE(SentOf<CS_GalaxyEarnMatchReward>().empty());
        EXPECT_EQ(SentOf<CS_GalaxyEarnMatchReward>().back()->type, c.type);
        SC_GalaxyEarnMatchReward* reply = SC_GalaxyEarnMatchReward::New();
        reply->type = c.type;
        reply->amount = c.amount;
        reply->gold_plus = 250;
        select->OnRecv_SC_GalaxyEarnMatchReward(reply);
        EXPECT_FALSE(go->get_activeSelf()) << int(c.type);
        // A second reply finds no callback.
        select->OnRecv_SC_GalaxyEarnMatchReward(reply);
    }
    EXPECT_EQ(LeagueChoiceProbe::Calls(), expected);
}

TEST_F(MissionRows, EveryMethodCalledByNameResolves)
{
    const struct
    {
        BraskClass* klass;
        const char* method;
        int params;
    } names[] = {
        {AchievementPopup::StaticClass(), "EndMoveFlg", 1},
        {AchievementPopup::StaticClass(), "EndScaleText", 1},
        {AchievementPopup::StaticClass(), "EndMoveOutFlag", 1},
        {AchievementPopup::StaticClass(), "TouchScreenClick", 0},
        {MissionRewardManager::StaticClass(), "ShowMissionRewardPopup", 0},
        {CMissionListItem::StaticClass(), "ReceiveBtnClick", 0},
        {PVPLeagueRewardSelect::StaticClass(), "OnRecv_SC_GalaxyEarnMatchReward", 1},
        {PVPLeagueRewardSelect::StaticClass(), "OnRecv_SC_GalaxyMatchRewardInfo", 1},
    };
    for (const auto& n : names)
        EXPECT_NE(brask_class_get_method_from_name(n.klass, n.method, n.params), nullptr) << n.method;
}
} // namespace
