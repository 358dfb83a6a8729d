// The data-table manager over the box and drop, tutorial, transfer, heroine and event tables:
// their containers and getters through both load flows, and the keyed table's refusal of a
// repeated id where the list tables keep every row.
#include <algorithm>
#include <string>
#include <vector>

#include "Runtime/Misc/ResourceManager.h"
#include "game/dbmanager/DBManagerTables.h"
#include "tests/Support/TestFolders.h"
#include "tests/game/dbmanager/DBManagerTestSupport.h"

namespace dbtest
{
namespace
{
using game::DBManager;
using game::eDB;

// The leading space matters: this fragment is glued straight onto the closing quote of the
// attribute before it in the tutorial rows. The same five values serve each tutorial table, so a
// check on any of those tables can use the same expected text.
const std::string kValues = R"( TT_TValue1="1" TT_TValue2="2" TT_TValue3="" TT_TValue4="" TT_TValue5="last")";

// Characters 1..4: season 2 with values 10, 40, 20; character 4 of season 1.
const char* kCharacters = R"(<Characters>
  <Character Ch_ID="1" Ch_Value="10" Ch_Appear="2"/>
  <Character Ch_ID="2" Ch_Value="40" Ch_Appear="2"/>
  <Character Ch_ID="3" Ch_Value="20" Ch_Appear="2"/>
  <Character Ch_ID="4" Ch_Value="90" Ch_Appear="1"/>
</Characters>)";

// The thirteen tables: a card box and an item box under one id, drop tables, two rows on one step
// or trigger in each tutorial list, and two heroine and event rows on one key.
std::vector<std::pair<eDB, std::string>> MoreTables()
{
    // Some rows carry their check in the data. Drop 5 has a 0 between cards 1 and 4, and drop 6
    // names card 77, which no character has. TT_Type is written once by enumerator name and once
    // as the number 9, so both spellings are parsed. The transfer row gives Trans_Rate 50, which
    // the tests expect to read back as 0. Change a value here and the literals in
    // ExpectFixtureRows must follow.
    return {
        {eDB::BOX,
         R"(<Boxs><Box Box_id="1" Box_Min="1" Box_Max="2" Box_Gate="3" Box_Drop1="5" Box_Drop2="6"/></Boxs>)"},
        {eDB::BOXITEM, R"(<Boxitems><Boxitem Box_id="1" Box_Drop1="6" Box_Drop10="9"/></Boxitems>)"},
        {eDB::DROP,
         R"(<Drops><Drop Drop_id="5" Drop_Card001="1" Drop_Card002="0" Drop_Card003="4"/><Drop Drop_id="6" Drop_Card001="2" Drop_Card002="3" Drop_Card003="77"/></Drops>)"},
        {eDB::TUTORIAL_MAN, "<Tutorials><Tutorial TT_Step=\"1\" TT_Type=\"TT_Arrow\" TT_Delay=\"1500\"" + kValues +
                                "/><Tutorial TT_Step=\"1\" TT_Type=\"TT_Save\"" + kValues + "/></Tutorials>"},
        {eDB::TUTORIAL_WOMAN, "<Tutorial2s><Tutorial2 TT_Step=\"2\" TT_Type=\"9\"" + kValues + "/></Tutorial2s>"},
        {eDB::TRIGGERTUTORIAL_MAN, "<TriggerTutorials><TriggerTutorial TT_TriggerType=\"4\" TT_Step=\"3\"" + kValues +
                                       "/><TriggerTutorial TT_TriggerType=\"4\" TT_Step=\"3\"" + kValues +
                                       "/></TriggerTutorials>"},
        {eDB::TRIGGERTUTORIAL_WOMAN, "<TriggerTutorial2s><TriggerTutorial2 TT_TriggerType=\"8\" TT_Step=\"1\"" +
                                         kValues + "/></TriggerTutorial2s>"},
        {eDB::TRANSFER,
         R"(<Transfers><Transfer Trans_ID="61" Trans_CardID="301" Trans_Price="900" Trans_Type="1" Trans_Rate="50"/></Transfers>)"},
        {eDB::HEROIN_MAN,
         R"(<Heroins><Heroin hI_ID="1" mc_illust_face="f1" snd_voice="v1"/><Heroin hI_ID="1" mc_illust_face="f2" snd_voice="v2"/></Heroins>)"},
        {eDB::HEROIN_WOMAN, R"(<Heroin2s><Heroin2 hI_ID="3" mc_illust_face="eve" snd_voice=""/></Heroin2s>)"},
        {eDB::VEVENT,
         R"(<Vevents><Vevent Index="1" count="0" Content="CRY" Value="5"/><Vevent Index="1" count="-1" Content="CARDBOX" Value="1"/></Vevents>)"},
        {eDB::DAILYEVENT_A, R"(<DailyeventAs><DailyeventA Index="1" Content="GOLD" Value="500"/></DailyeventAs>)"},
        {eDB::DAILYEVENT_B, R"(<DailyeventBs><DailyeventB Index="7" Content="ITEMBOX" Value="1"/></DailyeventBs>)"},
    };
}

// Keeps the list's own order, so a comparison with the result checks the sorting as well as the
// membership.
std::vector<int32_t> Ids(System::Collections::Generic::List<brask::Ref<game::Character>>* list)
{
    std::vector<int32_t> out;
    for (int32_t i = 0; i < list->get_Count(); ++i)
        out.push_back(list->get_Item(i)->get_Ch_ID());
    return out;
}

// Every column of the fixture tables as the manager holds them, XML-only columns excepted.
void ExpectFixtureRows(DBManager* m)
{
    // Box and Boxitem both use id 1 here. The pointer comparison below shows that the two getters
    // answer from separate rows and that neither table overwrites the other. The cast only brings
    // both pointers to one type.
    game::Box* box = m->GetBox(1);
    game::Boxitem* item = m->GetBoxItem(1);
    ASSERT_NE(box, nullptr);
    ASSERT_NE(item, nullptr);
    EXPECT_NE(static_cast<game::Box*>(item), box);
    // Box_Drop3 is absent from the fixture row, so the last expected value, 0, is what a missing
    // column reads as.
    EXPECT_EQ((std::vector<int32_t>{box->get_Box_Min(), box->get_Box_Max(), box->get_Box_Gate(), box->get_Box_Drop1(),
                                    box->get_Box_Drop2(), box->get_Box_Drop3()}),
              (std::vector<int32_t>{1, 2, 3, 5, 6, 0}));
    EXPECT_EQ(item->get_Box_Drop10(), 9);
    ASSERT_NE(m->GetDrop(5), nullptr);
    // The zero column is skipped and the later cards move up: 1, 0, 4 is held as 1, 4, so the
    // second card is 4.
    EXPECT_EQ(m->GetDrop(5)->get_Drop_Card002(), 4);
    // Card 77 still counts here although no character has that id. The row keeps it, and it falls
    // out only when a box resolves its drops to characters. This helper can therefore run without
    // the character table loaded.
    EXPECT_EQ(m->GetDrop(6)->get_Drop_Cards()->get_Count(), 3);

    // A failed ASSERT returns from this helper only, and the calling test carries on after it. The
    // count is asserted before get_Item so that a short list is reported instead of being indexed.
    ASSERT_EQ(m->m_Tutorials->get_Count(), 2);
    game::Tutorial* arrow = m->m_Tutorials->get_Item(0);
    EXPECT_EQ(arrow->get_TT_Type(), game::eTT_Type::TT_Arrow);
    EXPECT_EQ(arrow->get_TT_Delay(), 1500.0f);
    EXPECT_EQ(TextOf(arrow->get_TT_TValue2()), "2");
    EXPECT_EQ(TextOf(arrow->get_TT_TValue3()), "");
    // The fixture wrote this type as the number 9, while the arrow row above wrote the
    // enumerator's name.
    EXPECT_EQ(m->m_Tutorial2s->get_Item(0)->get_TT_Type(), game::eTT_Type::TT_ImgInfo);
    ASSERT_EQ(m->m_TriggerTutorials->get_Count(), 2);
    // For the trigger tables the key is TT_TriggerType, not the step: this row has type 4 and step
    // 3. Both rows are identical in the fixture, and the second is still present.
    EXPECT_EQ(m->m_TriggerTutorials->get_Item(1)->get_Key(), 4);
    EXPECT_EQ(m->m_TriggerTutorials->get_Item(1)->get_TT_Step(), 3);
    EXPECT_EQ(TextOf(m->m_TriggerTutorial2s->get_Item(0)->get_TT_TValue5()), "last");
    EXPECT_EQ(m->m_TriggerTutorial2s->get_Item(0)->get_Key(), 8);

    game::Transfer* offer = m->GetTransfer(61);
    ASSERT_NE(offer, nullptr);
    // Trans_Rate is left out of this comparison on purpose: the fixture's 50 does not come
    // through, and the test for the written files checks that column by itself.
    EXPECT_EQ((std::vector<int32_t>{offer->get_Trans_CardID(), offer->get_Trans_Price(), offer->get_Trans_Type()}),
              (std::vector<int32_t>{301, 900, 1}));
    ASSERT_EQ(m->m_HeroinManList->get_Count(), 2);
    // Both heroine rows have hI_ID 1. Finding v2 at index 1 proves that the repeated key neither
    // replaced the first row nor changed the file order.
    EXPECT_EQ(TextOf(m->m_HeroinManList->get_Item(1)->get_snd_voice()), "v2");
    EXPECT_EQ(TextOf(m->m_HeroinWomanList->get_Item(0)->get_mc_illust_face()), "eve");
    ASSERT_EQ(m->get_VeventList()->get_Count(), 2);
    // A count of -1 must survive the trip, so the column has to be read as signed.
    EXPECT_EQ(m->get_VeventList()->get_Item(1)->get_count(), -1);
    EXPECT_EQ(m->get_VeventList()->get_Item(1)->get_Content(), game::eMissionRewardType::CARDBOX);
    EXPECT_EQ(m->m_DailyEventAList->get_Item(0)->get_Value(), 500);
    EXPECT_EQ(m->m_DailyEventBList->get_Item(0)->get_Content(), game::eMissionRewardType::ITEMBOX);
}
} // namespace

TEST_F(DBManagerTest, TheBinaryFlowFillsTheBoxTutorialTransferHeroineAndEventTables)
{
    // Each table is put in the persistent folder together with its matching hash before loading
    // starts, so the manager has no reason to fetch it again.
    for (const auto& [table, xml] : MoreTables())
        StoreBinaryTable(table, xml);
    // The characters are needed only for the GetDropCharList checks at the end, which resolve card
    // ids to character rows.
    StoreBinaryTable(eDB::CHARACTER, kCharacters);

    EndProbe* probe = nullptr;
    manager->LoadAllBinary(EndAction(probe));
    int most = 0;
    // Loading advances only when Frame runs the delayed calls, so the test pumps a fixed 60
    // frames. The counter is sampled after each one to catch the highest number of tables loading
    // at once.
    for (int frame = 0; frame < 60; ++frame)
    {
        Frame();
        most = std::max(most, manager->multyLoadCnt);
    }
    EXPECT_LE(most, DBManager::MAX_multyLoadCnt);
    EXPECT_EQ(manager->multyLoadCnt, 0);
    // The literals are eDB values used as indexes into the completion flags. Renumbering the enum
    // means changing this list too.
    for (int table : {15, 16, 17, 23, 24, 25, 26, 27, 28, 29, 30, 51, 52})
        EXPECT_TRUE((*manager->m_arLoadComplete)[table]) << game::eDBName(static_cast<eDB>(table));
    // The fake records the name of the object each download is attached to, listed file or not. A
    // count of zero therefore means that the stored copy was accepted without even a request.
    for (const auto& [table, xml] : MoreTables())
        EXPECT_EQ(std::count(content.downloads.begin(), content.downloads.end(),
                             std::string("DownLoadObject") + game::TableOf(table).file),
                  0);
    ExpectFixtureRows(manager);
    // Drop 5 gives character 1 (4 is of season 1), drop 6 characters 2 and 3 (77 is none).
    EXPECT_EQ(Ids(manager->GetBox(1)->GetDropCharList(2)), (std::vector<int32_t>{2, 3, 1}));
    // The season 2 list above runs by falling Ch_Value: 40, 20, 10. Asking for season 1 leaves
    // only character 4, which the box reaches through drop 5.
    EXPECT_EQ(Ids(manager->GetBox(1)->GetDropCharList(1)), (std::vector<int32_t>{4}));
    EXPECT_EQ(manager->GetBox(2), nullptr);
    EXPECT_EQ(manager->GetTransfer(62), nullptr);
}

TEST_F(DBManagerTest, CreateAndLoadWritesTheBoxTutorialTransferHeroineAndEventFiles)
{
    // In this mode one LoadResourceXml call reads the XML asset, writes the .scab file under
    // DB/Bin and leaves the rows in the manager.
    manager->m_eResourceLoad = game::eBinaryLoad::CREATE_AND_LOAD;
    for (const auto& [table, xml] : MoreTables())
    {
        SCOPED_TRACE(game::TableOf(table).file);
        // The asset has to be registered first, because the call below passes a name and not an
        // object, and the lookup goes through the resource container.
        XmlAsset(game::TableOf(table).file, xml);
        manager->LoadResourceXml(Str(game::TableOf(table).file), table, Str("DB"));
        // ReadFile returns no bytes for a missing file, so this one check covers both a file that
        // was not written and an empty one.
        EXPECT_GT(ReadFile(DataPath(std::string("DB/Bin/") + game::TableOf(table).file + ".scab")).size(), 0u);
    }
    ExpectFixtureRows(manager);
    // The XML says 50, yet 0 is expected already in the pass that had the XML at hand, the same as
    // after the reload from files alone.
    EXPECT_EQ(manager->GetTransfer(61)->get_Trans_Rate(), 0);

    // A fresh manager reads the written files without any XML asset.
    m_Resources->GetContainer().clear();
    // ResetForTests ends the old instance, so the fixture's pointer must be fetched again before
    // use, and the load mode set again on the new object.
    DBManager::ResetForTests();
    manager = DBManager::get_Instance();
    manager->m_eResourceLoad = game::eBinaryLoad::LOAD;
    for (const auto& [table, xml] : MoreTables())
        manager->LoadResourceXml(Str(game::TableOf(table).file), table, Str("DB"));
    ExpectFixtureRows(manager);
    EXPECT_EQ(manager->GetTransfer(61)->get_Trans_Rate(), 0);
}

TEST_F(DBManagerTest, ARepeatedTransferIdFailsItsTableWhileListTablesKeepRepeatedKeys)
{
    const std::string twice =
        R"(<Transfers><Transfer Trans_ID="3" Trans_Price="1"/><Transfer Trans_ID="3" Trans_Price="2"/></Transfers>)";
    // Passing false keeps the asset out of the resource container, since this form of the call
    // receives the object itself.
    EXPECT_THROW(manager->LoadResourceXml(XmlAsset("Transfers", twice, false), eDB::TRANSFER), brask::ScriptException);
    // Not even the first row with id 3 stays behind: a table that fails is left empty, not half
    // filled.
    EXPECT_EQ(manager->m_Transfers->get_Count(), 0);
    const std::string path = testfolders::TestPath("Transfers.scab");
    // Writing accepts the repeated id, as an exception here would fail the test. The refusal comes
    // when the file is read back.
    manager->WriteBinary(eDB::TRANSFER, XmlAsset("Transfers", twice, false), Str(path));
    EXPECT_THROW(manager->LoadResourceBinary(Str(path), eDB::TRANSFER, eDB::MAX), brask::ScriptException);
    EXPECT_EQ(manager->m_Transfers->get_Count(), 0);

    // These three tables were picked because their fixtures repeat a key: hI_ID 1, Index 1 and
    // trigger type 4, twice each.
    for (const auto& [table, xml] : MoreTables())
        if (table == eDB::HEROIN_MAN || table == eDB::VEVENT || table == eDB::TRIGGERTUTORIAL_MAN)
            manager->LoadResourceXml(XmlAsset(game::TableOf(table).file, xml, false), table);
    EXPECT_EQ(manager->m_HeroinManList->get_Count(), 2);
    EXPECT_EQ(manager->get_VeventList()->get_Count(), 2);
    EXPECT_EQ(manager->m_TriggerTutorials->get_Count(), 2);
}
} // namespace dbtest
