// The tutorial, transfer, heroine, word-filter and event tables: their binary layouts, the
// trigger row's two keys, the piece-kind names, the XML-only transfer rate and the invitation
// row's column order; and every row class of these tables surviving a write and a read.
#include <functional>

#include "game/tables/BoxesRows.gen.h"
#include "game/tables/EventsRows.gen.h"
#include "game/tables/HeroinsRows.gen.h"
#include "game/tables/ProhibitsRows.gen.h"
#include "game/tables/TransfersRows.gen.h"
#include "game/tables/TutorialsRows.gen.h"
#include "tests/game/tables/TableTestSupport.h"

using namespace game;
using namespace tables_test;

namespace
{
// Builds rows of the tutorial, transfer, heroine, word and event classes from inline XML or
// through their setters, and checks the bytes, keys and errors they produce. Most tests follow one
// path: a row is written by its row class, Walk decodes the bytes by a layout string, and
// RoundTrip reads them back and writes them again. Since RoundTrip compares bytes only, a column
// that is not written has to be checked through its getter. Absent strings and unknown enumeration
// names must fail with a script exception instead of falling back to a default.
class TutorialEventTest : public TableTest
{
};

brask::String* S(const char* text)
{
    return brask::String::New(text);
}

// The message of the script exception `action` raises; "" when it raises none.
template <class F> std::string RaisedMessage(F&& action)
{
    // Script exceptions alone are caught here; anything else leaves the function and fails the
    // test. The message is copied into the returned string, so it outlives the exception.
    try
    {
        action();
    }
    catch (const brask::ScriptException& e)
    {
        return e.what();
    }
    return "";
}

// A null argument leaves that column absent, while "" stores an empty string. The difference
// matters for writing: an empty string takes one zero length byte, an absent one refuses the
// write. As a template it serves the tutorial and the trigger rows alike.
template <class Row>
void SetValues(Row* row, const char* v1, const char* v2, const char* v3, const char* v4, const char* v5)
{
    row->set_TT_TValue1(v1 ? S(v1) : nullptr);
    row->set_TT_TValue2(v2 ? S(v2) : nullptr);
    row->set_TT_TValue3(v3 ? S(v3) : nullptr);
    row->set_TT_TValue4(v4 ? S(v4) : nullptr);
    row->set_TT_TValue5(v5 ? S(v5) : nullptr);
}
} // namespace

TEST_F(TutorialEventTest, EveryPieceKindNameMapsToItsMemberAndBack)
{
    // The position in this array is the member's number, so the order matters: TT_Arrow is 1,
    // TT_KickOffWin 22 and TT_MAX 26. A new kind has to be added at its own number.
    const char* names[] = {
        "TT_AllDestroy",    "TT_Arrow",       "TT_BackGray",       "TT_Save",          "TT_Possible",
        "TT_DescLeft",      "TT_DescRight",   "TT_DescImg",        "TT_Destroy",       "TT_ImgInfo",
        "TT_ImgLeft",       "TT_ImgLeftGray", "TT_ImgMoveDestroy", "TT_ImgRight",      "TT_ImgRightGray",
        "TT_TouchScreen",   "TT_Command_Atk", "TT_Command_Def",    "TT_Command_Shoot", "TT_Command_Pass",
        "TT_Command_Skill", "TT_CameraShake", "TT_KickOffWin",     "TT_Vorns",         "TT_SkipStepStart",
        "TT_SkipStepEnd",   "TT_MAX"};
    for (int32_t value = 0; value < static_cast<int32_t>(std::size(names)); ++value)
    {
        SCOPED_TRACE(names[value]);
        eTT_Type parsed{};
        ASSERT_TRUE(EnumParse(names[value], parsed));
        EXPECT_EQ(static_cast<int32_t>(parsed), value);
        EXPECT_STREQ(EnumName(static_cast<eTT_Type>(value)), names[value]);
    }
    eTT_Type parsed{};
    // Parsing is case-sensitive.
    EXPECT_FALSE(EnumParse("tt_arrow", parsed));
    // 27 is the first number past TT_MAX. EnumName answers null there and not the digits, so a
    // caller must check before using the result as text.
    EXPECT_EQ(EnumName(static_cast<eTT_Type>(27)), nullptr);
}

TEST_F(TutorialEventTest, TutorialRowsWriteEightColumnsAndTriggerRowsNine)
{
    // One row gives its type by name and the other by number; 22 converts to TT_KickOffWin. The
    // delay is a float column although the XML holds whole numbers.
    RowList* rows = ReadXmlRows(Tutorial::kRowClass, R"(<Tutorials>
      <Tutorial TT_Step="4" TT_Type="TT_Arrow" TT_Delay="1500" TT_TValue1="" TT_TValue2="" TT_TValue3="" TT_TValue4="" TT_TValue5=""/>
      <Tutorial TT_Step="5" TT_Type="22" TT_Delay="-1" TT_TValue1="3" TT_TValue2="" TT_TValue3="" TT_TValue4="" TT_TValue5=""/>
    </Tutorials>)");
    ASSERT_EQ(rows->get_Count(), 2);
    Tutorial* arrow = RowAt<Tutorial>(rows, 0);
    EXPECT_EQ(arrow->get_TT_Type(), eTT_Type::TT_Arrow);
    EXPECT_EQ(RowAt<Tutorial>(rows, 1)->get_TT_Type(), eTT_Type::TT_KickOffWin);
    const std::vector<uint8_t> bytes = Bytes(Tutorial::kRowClass, arrow);
    // Step, type, delay, then five empty strings of one length byte each.
    ASSERT_EQ(bytes.size(), 17u);
    // Three columns of 4 bytes and five length bytes make the 17; these last five bytes must all
    // be zero.
    EXPECT_EQ(std::vector<uint8_t>(bytes.end() - 5, bytes.end()), std::vector<uint8_t>(5, 0));
    EXPECT_EQ(Walk(bytes, "iifsssss"),
              (std::vector<std::string>{"4", "1", std::to_string(1500.0f), "", "", "", "", ""}));

    // The delay is not set on this row, so it is expected as 0 in the bytes below.
    TriggerTutorial* trigger = TriggerTutorial::New();
    trigger->set_TT_TriggerType(4);
    trigger->set_TT_Step(3);
    trigger->set_TT_Type(eTT_Type::TT_Vorns);
    SetValues(trigger, "1", "2", "", "", "x");
    // The trigger type comes first, ahead of the eight columns of the plain tutorial row, so the
    // bytes of the two classes cannot be read as each other.
    EXPECT_EQ(Walk(Bytes(TriggerTutorial::kRowClass, trigger), "iiifsssss"),
              (std::vector<std::string>{"4", "3", "23", std::to_string(0.0f), "1", "2", "", "", "x"}));
    // Its own class answers the trigger; the row interface the step.
    EXPECT_EQ(trigger->get_Key(), 4);
    // The answer depends on the static type of the pointer: as TriggerTutorial the key is the
    // trigger, 4, and as Tutorial the step, 3. Code that holds the row through its base gets the
    // step.
    EXPECT_EQ(static_cast<Tutorial*>(trigger)->get_Key(), 3);
    EXPECT_EQ(TriggerTutorial::kRowClass.keyText(trigger), "3");
    auto* back = static_cast<TriggerTutorial*>(RoundTrip(TriggerTutorial::kRowClass, trigger));
    EXPECT_EQ(back->get_Key(), 4);
    EXPECT_EQ(TextOf(back->get_TT_TValue5()), "x");
}

TEST_F(TutorialEventTest, AbsentStringsRefuseTheWriteNamingTableAndColumn)
{
    Tutorial* tutorial = Tutorial::New();
    // The third value alone is null, so the message has to name that column and not just the first
    // string of the row.
    SetValues(tutorial, "", "", nullptr, "", "");
    Heroin* heroin = Heroin::New();
    // Heroin gets a face and no voice, Heroin2 a voice and no face, so between them both string
    // columns are seen to refuse.
    heroin->set_mc_illust_face(S("face"));
    Heroin2* heroin2 = Heroin2::New();
    heroin2->set_snd_voice(S("voice"));
    Prohibit* prohibit = Prohibit::New();
    struct Case
    {
        const RowClass* rowClass;
        brask::Object* row;
        const char* names;
    };
    // The new TriggerTutorial2 has all five strings absent, and the first one is named: columns
    // are checked in the order they are written.
    const Case cases[] = {
        {&Tutorial::kRowClass, tutorial, "Tutorial.TT_TValue3"},
        {&TriggerTutorial2::kRowClass, TriggerTutorial2::New(), "TriggerTutorial2.TT_TValue1"},
        {&Heroin::kRowClass, heroin, "Heroin.snd_voice"},
        {&Heroin2::kRowClass, heroin2, "Heroin2.mc_illust_face"},
        {&Prohibit::kRowClass, prohibit, "Prohibit.Prohibit_Word"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.names);
        GrowingByteWriter w;
        // The write is run twice, once for the class of the exception and once for its message.
        // The writer's content after a refused write is not looked at.
        EXPECT_EQ(RaisedName([&] { c.rowClass->write(c.row, w); }), "ArgumentNullException");
        EXPECT_NE(RaisedMessage([&] { c.rowClass->write(c.row, w); }).find(c.names), std::string::npos);
    }
}

TEST_F(TutorialEventTest, UnknownEnumerationNamesFailTheTable)
{
    struct Case
    {
        const RowClass* rowClass;
        const char* xml;
    };
    // Names must match a member exactly: Gold does not stand for GOLD, nor arrow for TT_Arrow. The
    // empty Content shows that an attribute which is present but blank is an error too, not a
    // zero.
    const Case cases[] = {
        {&Tutorial::kRowClass, R"(<Tutorials><Tutorial TT_Step="1" TT_Type="TT_Nothing"/></Tutorials>)"},
        {&TriggerTutorial::kRowClass, R"(<T><TriggerTutorial TT_TriggerType="1" TT_Type="arrow"/></T>)"},
        {&DailyeventA::kRowClass, R"(<DailyeventAs><DailyeventA Index="1" Content="Gold"/></DailyeventAs>)"},
        {&Vevent::kRowClass, R"(<Vevents><Vevent Index="1" Content=""/></Vevents>)"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.xml);
        // The failure comes while the XML is read, so a table with a bad name gives no rows at
        // all.
        EXPECT_EQ(RaisedName([&] { ReadXmlRows(*c.rowClass, c.xml); }), "FormatException");
    }
    // Member names and numbers both convert.
    RowList* rows = ReadXmlRows(
        DailyeventB::kRowClass,
        R"(<DailyeventBs><DailyeventB Index="1" Content="CARDBOX" Value="3"/><DailyeventB Index="2" Content="12" Value="4"/></DailyeventBs>)");
    EXPECT_EQ(RowAt<DailyeventB>(rows, 0)->get_Content(), eMissionRewardType::CARDBOX);
    // The number 12 in the XML becomes the member PVPGLOBE, just as CARDBOX is found by its name.
    EXPECT_EQ(RowAt<DailyeventB>(rows, 1)->get_Content(), eMissionRewardType::PVPGLOBE);
}

TEST_F(TutorialEventTest, TransferRateStaysInXmlAndTheTypeReadsAsItsEnumeration)
{
    RowList* rows = ReadXmlRows(Transfer::kRowClass, R"(<Transfers>
      <Transfer Trans_ID="7" Trans_Type="1" Trans_CardID="301" Trans_Rate="50" Trans_Price="1200"/>
      <Transfer Trans_ID="8" Trans_Type="2" Trans_CardID="10101" Trans_Rate="1" Trans_Price="5"/>
    </Transfers>)");
    Transfer* stone = RowAt<Transfer>(rows, 0);
    EXPECT_EQ(stone->get_Trans_Rate(), 50);
    EXPECT_EQ(stone->get_Trans_Type_Enum(), eTransType::VORN_STONE);
    // Type 2 has no member name, yet it passes through the conversion unchanged; just its name is
    // null.
    EXPECT_EQ(static_cast<int32_t>(RowAt<Transfer>(rows, 1)->get_Trans_Type_Enum()), 2);
    EXPECT_EQ(EnumName(RowAt<Transfer>(rows, 1)->get_Trans_Type_Enum()), nullptr);
    // The order is id, card, price, type, which differs from the order of the XML attributes, and
    // the rate of 50 is not among them.
    EXPECT_EQ(Walk(Bytes(Transfer::kRowClass, stone), "iiii"), (std::vector<std::string>{"7", "301", "1200", "1"}));
    auto* back = static_cast<Transfer*>(RoundTrip(Transfer::kRowClass, stone));
    // RoundTrip cannot notice the lost rate, because neither writing contains it. A row that came
    // from the binary table has rate 0 whatever the XML said.
    EXPECT_EQ(back->get_Trans_Rate(), 0);
    EXPECT_EQ(back->get_Key(), 7);
    EXPECT_EQ(back->get_Trans_CardID(), 301);
    EXPECT_EQ(back->get_Trans_Price(), 1200);
    EXPECT_EQ(back->get_Trans_Type(), 1);
}

TEST_F(TutorialEventTest, EventRowsKeepTheirClassAndInvitationRowsHoldCountSecond)
{
    const std::string days =
        R"(<DailyeventAs><DailyeventA Index="1" Content="GOLD" Value="500"/><DailyeventA Index="2" Content="CARD" Value="10101"/></DailyeventAs>)";
    RowList* fromXml = ReadXmlRows(DailyeventA::kRowClass, days);
    const std::vector<uint8_t> file = WriteBinaryRows(DailyeventA::kRowClass, fromXml);
    // Two rows of three 4-byte integers make 24 bytes, so the file has neither a header nor a row
    // count.
    ASSERT_EQ(file.size(), 24u);
    RowList* read = ReadBinaryRows(DailyeventA::kRowClass, file.data(), file.size());
    ASSERT_EQ(read->get_Count(), 2);
    EXPECT_TRUE(read->get_Item(1)->GetClass() == DailyeventA::StaticClass());
    EXPECT_EQ(RowAt<DailyeventA>(read, 1)->get_Content(), eMissionRewardType::CARD);
    // The same three ints as the base row.
    Dailyevent* plain = Dailyevent::New();
    plain->set_Index(2);
    plain->set_Content(eMissionRewardType::CARD);
    plain->set_Value(10101);
    // The second row starts at byte 12. The base class writes the same bytes, so the class is not
    // recorded in the file and depends on the row class used for reading.
    EXPECT_EQ(Bytes(Dailyevent::kRowClass, plain), std::vector<uint8_t>(file.begin() + 12, file.end()));

    Vevent* invite = RowAt<Vevent>(
        ReadXmlRows(Vevent::kRowClass, R"(<Vevents><Vevent Index="3" Content="CRY" Value="50" count="-1"/></Vevents>)"),
        0);
    // The count, -1, is written second although the XML names it last; then come the content,
    // where CRY is 2, and the value.
    EXPECT_EQ(Walk(Bytes(Vevent::kRowClass, invite), "iiii"), (std::vector<std::string>{"3", "-1", "2", "50"}));
    EXPECT_EQ(static_cast<Vevent*>(RoundTrip(Vevent::kRowClass, invite))->get_count(), -1);
}

TEST_F(TutorialEventTest, HeroineAndWordRowsAreKeyedAsTheirListsExpect)
{
    // Both rows hold the same word under different ids. The key is the word, so the two rows have
    // equal keys, and the list still holds both.
    RowList* words = ReadXmlRows(Prohibit::kRowClass, R"(<Prohibits>
      <Prohibit Prohibit_ID="1" Prohibit_Word="bad" Prohibit_sort="2"/>
      <Prohibit Prohibit_ID="2" Prohibit_Word="bad" Prohibit_sort="3"/>
    </Prohibits>)");
    EXPECT_EQ(TextOf(RowAt<Prohibit>(words, 0)->get_Key()), "bad");
    EXPECT_EQ(Prohibit::kRowClass.keyText(RowAt<Prohibit>(words, 1)), "bad");
    EXPECT_EQ(Walk(Bytes(Prohibit::kRowClass, RowAt<Prohibit>(words, 1)), "isi"),
              (std::vector<std::string>{"2", "bad", "3"}));

    Heroin2* line = RowAt<Heroin2>(
        ReadXmlRows(Heroin2::kRowClass,
                    R"(<Heroin2s><Heroin2 hI_ID="12" mc_illust_face="eve_smile" snd_voice="eve_03"/></Heroin2s>)"),
        0);
    // Unlike the word rows, a heroine row is keyed by its number.
    EXPECT_EQ(line->get_Key(), 12);
    EXPECT_EQ(Walk(Bytes(Heroin2::kRowClass, line), "iss"), (std::vector<std::string>{"12", "eve_smile", "eve_03"}));
    EXPECT_TRUE(RoundTrip(Heroin2::kRowClass, line)->GetClass() == Heroin2::StaticClass());
}

// Every row class of these tables, filled through its setters: written, read and written again
// gives the same bytes, of the layout's size; XML-only columns come back 0.
TEST_F(TutorialEventTest, EveryRowClassSurvivesAWriteAndARead)
{
    struct Case
    {
        const RowClass* rowClass;
        std::function<brask::Object*()> make;
        // Rows with strings have no fixed size, so for them Walk's check that the bytes end with
        // the last column takes the place of the size.
        size_t size; // 0: strings, checked by the layout
        std::string layout;
        std::function<void(brask::Object*)> check;
    };
    // The generic parameter lets one lambda fill Box and Boxitem and return the concrete type. Id,
    // minimum, maximum, gate and ten drops are the 14 integers, 56 bytes; the drops between the
    // first and the tenth stay unset.
    auto box = [](auto* row) {
        row->set_Box_id(3);
        row->set_Box_Min(1);
        row->set_Box_Max(2);
        row->set_Box_Gate(-4);
        row->set_Box_Drop1(11);
        row->set_Box_Drop10(20);
        return row;
    };
    auto tutorial = [](auto* row) {
        row->set_TT_Step(2);
        row->set_TT_Type(eTT_Type::TT_SkipStepEnd);
        row->set_TT_Delay(0.5f);
        // All five strings are given, one of them empty, because an absent one would refuse the
        // write.
        SetValues(row, "a", "b", "", "d", "e");
        return row;
    };
    auto trigger = [&](auto* row) {
        // Fills the shared tutorial columns first; its result is not needed, since row is the same
        // pointer.
        tutorial(row);
        row->set_TT_TriggerType(8);
        return row;
    };
    auto heroin = [](auto* row) {
        row->set_hI_ID(4);
        row->set_mc_illust_face(S("face"));
        // An empty voice can be written, a null one cannot.
        row->set_snd_voice(S(""));
        return row;
    };
    auto day = [](auto* row) {
        row->set_Index(5);
        row->set_Content(eMissionRewardType::ITEMBOX);
        row->set_Value(77);
        return row;
    };
    const Case cases[] = {
        {&Box::kRowClass, [&] { return box(Box::New()); }, 56, std::string(14, 'i'), nullptr},
        {&Boxitem::kRowClass, [&] { return box(Boxitem::New()); }, 56, std::string(14, 'i'), nullptr},
        {&Drop::kRowClass,
         [] {
             Drop* row = Drop::New();
             row->set_Drop_id(6);
             // The loop calls the setter of the first column twenty times, and the values 101 to
             // 120 end up one after the other instead of replacing each other.
             for (int32_t i = 1; i <= 20; ++i)
                 row->set_Drop_Card001(100 + i); // every column appends
             return row;
         },
         160, std::string(40, 'i'),
         [](brask::Object* row) {
             // Of the twenty values, 19 cards come back, the last being 119. Asking for the
             // twentieth then answers 0 and does not raise.
             EXPECT_EQ(static_cast<Drop*>(row)->get_Drop_Cards()->get_Count(), 19);
             EXPECT_EQ(static_cast<Drop*>(row)->get_Drop_Card019(), 119);
             EXPECT_EQ(static_cast<Drop*>(row)->get_Drop_Card020(), 0);
         }},
        {&Tutorial::kRowClass, [&] { return tutorial(Tutorial::New()); }, 0, "iifsssss", nullptr},
        {&Tutorial2::kRowClass, [&] { return tutorial(Tutorial2::New()); }, 0, "iifsssss", nullptr},
        {&TriggerTutorial::kRowClass, [&] { return trigger(TriggerTutorial::New()); }, 0, "iiifsssss", nullptr},
        {&TriggerTutorial2::kRowClass, [&] { return trigger(TriggerTutorial2::New()); }, 0, "iiifsssss", nullptr},
        {&Transfer::kRowClass,
         [] {
             Transfer* row = Transfer::New();
             row->set_Trans_ID(1);
             row->set_Trans_CardID(2);
             row->set_Trans_Price(3);
             row->set_Trans_Type(1);
             // Set to something other than 0, so that the 0 expected after reading shows the rate
             // was left out of the bytes.
             row->set_Trans_Rate(9);
             return row;
         },
         16, "iiii", [](brask::Object* row) { EXPECT_EQ(static_cast<Transfer*>(row)->get_Trans_Rate(), 0); }},
        {&Heroin::kRowClass, [&] { return heroin(Heroin::New()); }, 0, "iss", nullptr},
        {&Heroin2::kRowClass, [&] { return heroin(Heroin2::New()); }, 0, "iss", nullptr},
        {&Dailyevent::kRowClass, [&] { return day(Dailyevent::New()); }, 12, "iii", nullptr},
        {&DailyeventA::kRowClass, [&] { return day(DailyeventA::New()); }, 12, "iii", nullptr},
        {&DailyeventB::kRowClass, [&] { return day(DailyeventB::New()); }, 12, "iii", nullptr},
        {&Vevent::kRowClass,
         [&] {
             // day returns the Vevent pointer it was given and not a base pointer, so the count
             // can still be set.
             Vevent* row = day(Vevent::New());
             row->set_count(3);
             return row;
         },
         16, "iiii", nullptr},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.rowClass->name);
        brask::Object* row = c.make();
        const std::vector<uint8_t> bytes = Bytes(*c.rowClass, row);
        if (c.size != 0)
        {
            EXPECT_EQ(bytes.size(), c.size);
        }
        // The returned values are dropped; the call is made for its check that the layout uses up
        // the bytes exactly.
        Walk(bytes, c.layout);
        brask::Object* back = RoundTrip(*c.rowClass, row);
        // RoundTrip would also accept another class with the same layout, so the class is compared
        // separately.
        EXPECT_TRUE(back->GetClass() == row->GetClass());
        EXPECT_EQ(c.rowClass->keyText(back), c.rowClass->keyText(row));
        // Cases that give nullptr hold an empty std::function, which tests false; calling it would
        // throw.
        if (c.check)
        {
            c.check(back);
        }
    }
}
