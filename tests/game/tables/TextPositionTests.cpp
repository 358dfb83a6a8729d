// The text and position tables: line feeds in texts, keys by hash, the text-character class,
// rows that cannot be written, and the dummy position.
#include <gc/gc.h>

#include "game/core/OptionManager.h"
#include "game/tables/TableHolders.h"
#include "game/tables/TextTables.h"
#include "tests/game/tables/TableTestSupport.h"

using namespace game;
using namespace tables_test;

namespace
{
// Runs Text, TextCharacter and Position rows through their setters, the XML and binary readers and
// writers, and the lookups built on them. A text takes its line feeds when its content is set, is
// keyed by the hash of its id and is then found through TableHolders in the option language. That
// table and that language are process-wide and this fixture does not reset them, so the lookup
// tests set up what they need themselves. Position rows are keyed by an enumeration, and an absent
// one is replaced by a shared dummy.
class TextPositionTest : public TableTest
{
};

// Fills the id and all seven languages, because a row with a language left absent refuses to be
// written. Returns the row so that the call can wrap Text::New.
Text* FullText(Text* row)
{
    row->set_Text_ID(S("tx_a"));
    row->set_Text_Content(S("c"));
    row->set_Text_Content_en(S("en"));
    row->set_Text_Content_fr(S("fr"));
    row->set_Text_Content_de(S("de"));
    row->set_Text_Content_ja(S("ja"));
    row->set_Text_Content_zh_CN(S("cn"));
    row->set_Text_Content_zh_TW(S("tw"));
    return row;
}
} // namespace

TEST_F(TextPositionTest, ContentSettersTurnBackslashNIntoALineFeed)
{
    struct Case
    {
        std::string given;
        std::string stored;
    };
    // In these literals \\n is a backslash and an n, while \n is a real line feed. Only the
    // lower-case pair converts, so \N, \t and a lone trailing backslash stay. With two backslashes
    // before the n, the second one pairs with it and the first remains.
    const Case cases[] = {
        {"first\\nsecond", "first\nsecond"},
        {"kept\nas is", "kept\nas is"},
        {"\\n\\n", "\n\n"},
        {"ends with \\", "ends with \\"},
        {"\\N and \\t", "\\N and \\t"},
        {"\\\\n", "\\\n"},
        {"", ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.given);
        // The other languages must be filled too, or the RoundTrip below would throw before it
        // reached the Japanese text.
        Text* row = FullText(Text::New());
        row->set_Text_Content_ja(S(c.given));
        EXPECT_EQ(TextOf(row->get_Text_Content_ja()), c.stored);
        // Written as stored, read back unchanged.
        auto* back = static_cast<Text*>(RoundTrip(Text::kRowClass, row));
        EXPECT_EQ(TextOf(back->get_Text_Content_ja()), c.stored);
    }
    // The setter refuses null, so a language is absent only when its setter was not called, as for
    // a missing XML column.
    EXPECT_THROW(Text::New()->set_Text_Content(nullptr), brask::ScriptException);
}

TEST_F(TextPositionTest, TextRowsFromXmlKeyByHashAndRefuseWritingAMissingLanguage)
{
    RowList* rows = ReadXmlRows(Text::kRowClass, Fixture("Texts.xml"));
    // Stops the test here if rows are missing, since the lines below index up to row 2.
    ASSERT_EQ(rows->get_Count(), 3);
    Text* twoLines = RowAt<Text>(rows, 0);
    EXPECT_EQ(TextOf(twoLines->get_Text_Content()), "first\nsecond");
    EXPECT_EQ(TextOf(twoLines->get_Text_Content_en()), "one\ntwo");
    // The key comes from the id's characters: a Symbol made separately from the same text has the
    // same hash.
    EXPECT_EQ(twoLines->get_Key(), Symbol::New(S("tx_two_lines"))->get_HashCode());
    EXPECT_EQ(TextOf(RowAt<Text>(rows, 1)->get_Text_Content()), "kept\nas is");

    // The row without a German column keeps it absent and cannot be written.
    Text* noGerman = RowAt<Text>(rows, 2);
    // Absent means null here, not an empty string; the write below depends on that difference.
    EXPECT_EQ(noGerman->get_Text_Content_de(), nullptr);
    GrowingByteWriter w;
    EXPECT_THROW(noGerman->Write(w), brask::ScriptException);
    // One row that cannot be written fails the writing of the whole table.
    EXPECT_THROW(WriteBinaryRows(Text::kRowClass, rows), brask::ScriptException);

    // Keying needs the id alone, so the row without German is kept here although it cannot be
    // written.
    auto* byKey = KeyRows<Text>(ReadXmlRows(Text::kRowClass, Fixture("Texts.xml")));
    EXPECT_EQ(byKey->get_Count(), 3);
}

TEST_F(TextPositionTest, ATextLookedUpByItsIdTextGivesTheLanguagesContentOrTheIdAndLeavesNoGarbage)
{
    TableHolders::Reset();
    Singleton<OptionManager>::ResetForTests();
    OptionManager::get_Instance()->Language = eLanguage::en;
    // The row has Korean and English only; that is enough, because a lookup reads the chosen
    // language and does not write the row.
    TableHolders::SetTexts(KeyRows<Text>(ReadXmlRows(
        Text::kRowClass, "<Texts><Text Text_ID=\"ui_a\" Text_Content=\"ko\" Text_Content_en=\"A\"/></Texts>")));
    brask::String* known = S("ui_a");
    brask::String* unknown = S("ui_missing");
    EXPECT_EQ(TextOf(TableHolders::GetText(known)), "A");
    // This compares pointers, not characters: the id given as a string and as a Symbol must lead
    // to the same stored String object.
    EXPECT_EQ(TableHolders::GetText(known), TableHolders::GetText(Symbol::New(known)));
    // Also a pointer comparison: the argument itself comes back, not a copy of it.
    EXPECT_EQ(TableHolders::GetText(unknown), unknown); // an id without a text prints as written
    // Labels ask for their text every frame or fixed step: the lookups make nothing to collect.
    const size_t before = GC_get_total_bytes();
    // Both ids were already looked up above, so one-time work of a first call is not measured. The
    // collector's total counts bytes ever allocated, so a collection during the loop cannot hide
    // an allocation.
    for (int i = 0; i < 100; ++i)
    {
        TableHolders::GetText(known);
        TableHolders::GetText(unknown);
    }
    EXPECT_EQ(before, GC_get_total_bytes());
    TableHolders::Reset();
}

// A row read from a table without the chosen language's column has no text in that language: the
// id shows, as for an id without a row; an empty translation is a text and stays empty.
TEST_F(TextPositionTest, ARowWithoutTheLanguagesColumnGivesTheIdAndAnEmptyTranslationStaysEmpty)
{
    TableHolders::Reset();
    Singleton<OptionManager>::ResetForTests();
    // tx_ko has no English column at all, while tx_blank_en has one that is empty; the two must
    // give different results in English.
    TableHolders::SetTexts(KeyRows<Text>(ReadXmlRows(
        Text::kRowClass, "<Texts><Text Text_ID=\"tx_ko\" Text_Content=\"ko\"/>"
                         "<Text Text_ID=\"tx_blank_en\" Text_Content=\"ko\" Text_Content_en=\"\"/></Texts>")));
    struct Case
    {
        eLanguage language;
        const char* id;
        const char* shown;
    };
    const Case cases[] = {
        {eLanguage::ko, "tx_ko", "ko"},
        {eLanguage::en, "tx_ko", "tx_ko"},
        {eLanguage::de, "tx_ko", "tx_ko"},
        {eLanguage::en, "tx_blank_en", ""},
        {eLanguage::zh_TW, "tx_blank_en", "tx_blank_en"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.id) + " in language " + std::to_string(static_cast<int>(c.language)));
        // The table stays as it is while the language changes, so a lookup has to read the option
        // at the time of the call.
        OptionManager::get_Instance()->Language = c.language;
        EXPECT_EQ(TextOf(TableHolders::GetText(S(c.id))), c.shown);
        EXPECT_EQ(TextOf(TableHolders::GetText(Symbol::New(S(c.id)))), c.shown);
    }
    Singleton<OptionManager>::ResetForTests();
    TableHolders::Reset();
}

TEST_F(TextPositionTest, ATextWithoutIdKeysAndWritesAsUndefined)
{
    Text* row = Text::New();
    // FullText sets an id, so it is removed afterwards; the languages stay filled and the row can
    // still be written.
    FullText(row)->set_Text_ID_Symbol(nullptr);
    EXPECT_EQ(row->get_Key(), -1038130864);
    const std::vector<uint8_t> bytes = Bytes(Text::kRowClass, row);
    // 0x09 is the length byte, followed by the nine letters of undefined.
    const std::vector<uint8_t> undefined = {0x09, 'u', 'n', 'd', 'e', 'f', 'i', 'n', 'e', 'd'};
    // std::equal reads as many bytes as the first range holds, so a shorter row has to stop the
    // test before that.
    ASSERT_GE(bytes.size(), undefined.size());
    EXPECT_TRUE(std::equal(undefined.begin(), undefined.end(), bytes.begin()));
    auto* back = static_cast<Text*>(RoundTrip(Text::kRowClass, row));
    // The absence itself does not survive: the row read back has a real id with the text
    // undefined. Its key is unchanged, so it is still found under the same number.
    EXPECT_EQ(TextOf(back->get_Text_ID()), "undefined");
    EXPECT_EQ(back->get_Key(), -1038130864);
}

TEST_F(TextPositionTest, TextCharacterRowsAreTextsOfTheirOwnClass)
{
    Text* text = FullText(Text::New());
    const std::vector<uint8_t> bytes = Bytes(Text::kRowClass, text);
    // The bytes of a single Text row are read as a whole TextCharacter table, which works because
    // both classes share one layout and the format has no header before the rows.
    RowList* rows = ReadBinaryRows(TextCharacter::kRowClass, bytes.data(), bytes.size());
    ASSERT_EQ(rows->get_Count(), 1);
    brask::Object* row = rows->get_Item(0).Get();
    // The class must match exactly; a plain Text here would make the cast below invalid.
    ASSERT_TRUE(row->GetClass() == TextCharacter::StaticClass());
    auto* character = static_cast<TextCharacter*>(row);
    EXPECT_EQ(TextOf(character->get_Text_Content_zh_TW()), "tw");
    EXPECT_EQ(character->get_Key(), text->get_Key());
    EXPECT_EQ(Bytes(TextCharacter::kRowClass, character), bytes);

    // The reader takes elements by the row class's name, so the Text element in the same document
    // is skipped and one row remains.
    RowList* fromXml =
        ReadXmlRows(TextCharacter::kRowClass, "<TextCharacters><TextCharacter Text_ID=\"c\" Text_Content=\"a\\nb\"/>"
                                              "<Text Text_ID=\"other\"/></TextCharacters>");
    ASSERT_EQ(fromXml->get_Count(), 1);
    EXPECT_TRUE(fromXml->get_Item(0).Get()->GetClass() == TextCharacter::StaticClass());
    EXPECT_EQ(TextOf(RowAt<TextCharacter>(fromXml, 0)->get_Text_Content()), "a\nb");
}

TEST_F(TextPositionTest, PositionRowsReadNamesOrNumbersAndRoundTrip)
{
    RowList* rows = ReadXmlRows(Position::kRowClass, Fixture("Positions.xml"));
    ASSERT_EQ(rows->get_Count(), 3);
    // The key is the position column, so a second row for the same member makes KeyRows throw,
    // even if one is spelled ST and the other 2.
    auto* byKey = KeyRows<Position>(rows);
    Position* st = byKey->get_Item(eChExpertPosition::ST);
    EXPECT_EQ(st->get_positionH(), eChPosition::FW);
    EXPECT_EQ(st->get_positionW(), 2);
    EXPECT_FLOAT_EQ(st->get_ATK(), 0.1f);
    Position* cb = byKey->get_Item(eChExpertPosition::CB);
    EXPECT_FLOAT_EQ(cb->get_STEAL(), 0.04f);
    EXPECT_FLOAT_EQ(cb->get_COUNTER(), 0.03f);
    Position* gk = byKey->get_Item(eChExpertPosition::GK);
    EXPECT_EQ(gk->get_positionH(), eChPosition::GK);

    for (int32_t i = 0; i < rows->get_Count(); ++i)
    {
        SCOPED_TRACE(i);
        const std::vector<uint8_t> bytes = Bytes(Position::kRowClass, rows->get_Item(i).Get());
        EXPECT_EQ(bytes.size(), 52u); // 13 columns of 4 bytes
        RoundTrip(Position::kRowClass, rows->get_Item(i).Get());
    }
    // A name that is no member and no number fails the load.
    EXPECT_THROW(ReadXmlRows(Position::kRowClass, "<P><Position position=\"XX\"/></P>"), brask::ScriptException);
    // Two rows of one field position cannot both be kept.
    EXPECT_THROW(KeyRows<Position>(
                     ReadXmlRows(Position::kRowClass, "<P><Position position=\"ST\"/><Position position=\"2\"/></P>")),
                 brask::ScriptException);
}

TEST_F(TextPositionTest, TheSafeInstanceOfAnAbsentPositionIsOneDummyWithZeroRates)
{
    Position* dummy = PositionExt::GetSafeInstance(nullptr);
    ASSERT_NE(dummy, nullptr);
    // Every absent position shares this one object, so a value written to it would show up for the
    // next caller.
    EXPECT_EQ(PositionExt::GetSafeInstance(nullptr), dummy);
    // These ten rates, with the key, positionH and positionW, make up the 13 columns of a row.
    const float rates[] = {dummy->get_ATK(),  dummy->get_DEF(),  dummy->get_HP(),    dummy->get_MENTAL(),
                           dummy->get_ORG(),  dummy->get_SPD(),  dummy->get_SWIFT(), dummy->get_COUNTER(),
                           dummy->get_PASS(), dummy->get_STEAL()};
    for (float rate : rates)
        EXPECT_EQ(rate, 0.0f);
    EXPECT_EQ(dummy->get_Key(), eChExpertPosition::NONE);
    Position* real = Position::New();
    // The choice rests on null alone: a new row without values is still returned as itself.
    EXPECT_EQ(PositionExt::GetSafeInstance(real), real);
}
