// The codec generator refuses descriptions that cannot be right and generates the ones that are.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "tools/codecgen/CodecGen.h"

namespace
{
// Runs the codec generator in memory: descriptions and the command list go in as strings, and the
// tests search the joined errors or the generated text for the parts they expect. Generate wraps
// one description into a single family. GenerateRows adds the check of a table case's outcome and
// hands back the text, so the table tests can look into the accepted case and skip the refused
// ones. Messages and records are run against a command list, rows without one.
const char* const kCommands = "1 CS_LOGIN\n2 SC_LOGIN\n3 SC_ALL_BASIC_DATA\n";

struct Result
{
    bool ok;
    // The refusals joined one to a line, so a test can search for a part of one without knowing
    // how many there are or their order.
    std::string errors;
    std::vector<codecgen::Output> outputs;
};

// The family's path shows up in the results: errors begin with "Test.codec:" and the line in the
// description, and the outputs take their names from "Test", as in TestMessages.gen.h.
Result Generate(const std::string& description, const std::string& commands = kCommands)
{
    codecgen::Options o;
    o.commandsText = commands;
    o.families.push_back({"descriptions/Test.codec", description});
    Result r;
    std::vector<std::string> errors;
    r.ok = codecgen::Generate(o, r.outputs, errors);
    for (const std::string& e : errors)
        r.errors += e + "\n";
    return r;
}
// A row description that is refused with `error`, or generated when `error` is empty.
struct RowCase
{
    const char* name;
    std::string description;
    std::string error; // empty: generated, else a part of the refusal
};

// Checks the case's outcome; answers every generated text, or "" when the case was refused.
std::string GenerateRows(const RowCase& c)
{
    const Result r = Generate(c.description, "");
    // An accepted case that is wrongly refused fails here with its errors. It then returns no
    // text, so the caller skips its content checks instead of adding a row of failures that follow
    // from the first.
    EXPECT_EQ(r.ok, c.error.empty()) << r.errors;
    // For an accepted case the expected part is empty, and find locates an empty string in any
    // text, so this check bites only for the refused cases.
    EXPECT_NE(r.errors.find(c.error), std::string::npos) << r.errors;
    std::string all;
    for (const auto& o : r.outputs)
        all += o.text;
    return r.ok ? all : std::string();
}
} // namespace

TEST(CodecGenTest, RefusesDescriptionsThatCannotBeRight)
{
    // Unlike RowCase, each case brings its own command list, because some of the faults lie in
    // that list and not in the description.
    struct Case
    {
        const char* name;
        std::string description;
        std::string commands;
        std::string error; // a part of the refusal
    };
    // A message's size counts six bytes ahead of its first field, a record's does not. In the
    // first case 6 + 16 + 1 = 23 falls short of the declared 24; in the second 4 + 1 = 5 exceeds
    // the declared 4. Messages without fields therefore declare 6, which keeps the size check from
    // hiding the fault that the case is about.
    const Case cases[] = {
        {"widths short of the size", "message SC_Login 2 24\n  szID text[16]\n  result u8\n", kCommands,
         "Test.codec:1: SC_Login declares 24 bytes but its fields' widths add up to 23"},
        {"record widths over the size", "record R 4\n  a i32\n  b u8\n", kCommands, "R declares 4 bytes"},
        {"duplicate type name", "record R 1\n  a u8\nrecord R 1\n  a u8\n", kCommands,
         "Test.codec:3: duplicate name R"},
        {"duplicate field name", "record R 2\n  a u8\n  a u8\n", kCommands, "duplicate field name a"},
        {"duplicate received id", "message SC_Login 2 6\nmessage SC_Other 2 6\n", kCommands,
         "duplicate command id 2 (SC_Login and SC_Other)"},
        {"duplicate command value", "record R 1\n  a u8\n", "1 CS_LOGIN\n1 CS_AGAIN\n", "duplicate command id 1"},
        {"duplicate command name", "record R 1\n  a u8\n", "1 CS_LOGIN\n2 CS_LOGIN\n",
         "duplicate command name CS_LOGIN"},
        {"unknown field type", "record R 4\n  a f32\n", kCommands, "Test.codec:2: unknown field type f32 in R"},
        {"unknown record", "record R 4\n  a Missing\n", kCommands, "unknown field type Missing"},
        {"text without length", "record R 4\n  a text\n", kCommands, "text needs a length"},
        {"id that is no command", "message SC_X 99 6\n", kCommands, "command id 99 of SC_X is no MSG_COMMAND member"},
        {"record that contains itself", "record R 4\n  a R\n", kCommands, "R contains itself"},
        {"tail counted by no field", "message SC_Login 2 6 tail records R n\nrecord R 1\n  a u8\n", kCommands,
         "names no integer field n"},
        {"unknown tail form", "message SC_Login 2 6 tail heap\n", kCommands, "unknown tail form \"heap\""},
        {"duplicate enum member", "enum eX : u8\n  A 0\n  A 1\n", kCommands, "duplicate member A of eX"},
        {"a library's reply that is never received", "message CS_Login 1 6 send-only library-reply\n", kCommands,
         "a send-only message has no reply handler: CS_Login"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const Result r = Generate(c.description, c.commands);
        EXPECT_FALSE(r.ok);
        EXPECT_NE(r.errors.find(c.error), std::string::npos) << r.errors;
        // A refusal is all or nothing: no output is handed over, not even for the parts of the
        // description that were right.
        EXPECT_TRUE(r.outputs.empty());
    }
}

TEST(CodecGenTest, GeneratesAConsistentDescription)
{
    // The sizes have to add up or the run is refused: Inner is 4 + 1 = 5, and SC_Login is 6 + 16 +
    // 1 + 1 = 24. The tail of SC_AllBasicData is not part of its declared size; "count" names the
    // integer field that says how many Inner records follow.
    const Result r = Generate("# a family\n"
                              "enum eKind : u8\n  NONE 0\n  CARD 3\n"
                              "record Inner 5\n  a i32\n  b bool\n"
                              "message CS_Login 1 6 send-only\n"
                              "message SC_Login 2 24 library-reply\n  szID text[16]\n  error_code u8\n  result u8\n"
                              "message SC_AllBasicData 3 21 library-reply tail records Inner count\n  pair Inner[2]\n"
                              "  count i32\n"
                              "  same u8\n");
    // Widths 10 + 4 + 1 = 15 + 6 = 21.
    ASSERT_TRUE(r.ok) << r.errors;
    // Each text is preceded by "==" and its output's name, so one search through the joined string
    // can check names and contents alike.
    std::string all;
    for (const auto& o : r.outputs)
        all += "==" + o.name + "\n" + o.text;
    EXPECT_NE(all.find("==TestMessages.gen.h"), std::string::npos);
    // The first number is the field's offset and the second its width. As the first field, szID
    // starts at 6, right behind the six bytes that each message size includes.
    EXPECT_NE(all.find("{\"szID\", 6, 16, eFieldKind::Text, 16, eFieldKind::Text, nullptr, 0}"), std::string::npos);
    // Follows the array: 6 + 10 = 16.
    EXPECT_NE(all.find("{\"count\", 16, 4, eFieldKind::I32, 4, eFieldKind::I32, nullptr, 0}"), std::string::npos);
    EXPECT_NE(all.find("Inner pair[2];"), std::string::npos);
    // An array gives its whole width and then that of one element, 2 * 5 = 10 and 5, with the
    // element's kind. For records the element's own field table and count come last, where plain
    // fields have nullptr and 0.
    EXPECT_NE(
        all.find("{\"pair\", 6, 10, eFieldKind::Array, 5, eFieldKind::Record, Inner::kFields, Inner::kFieldCount}"),
        std::string::npos);
    // SC_AllBasicData, with id 3, is the only message here that declares a tail.
    EXPECT_NE(all.find("case 3:\n            return true;"), std::string::npos); // the tail id
    EXPECT_NE(all.find("{\"CS_Login\", MSG_COMMAND::CS_LOGIN, CS_Login::kPackedSize, false"), std::string::npos);
    // The client's methods of the replies a library handles: one lookup each, with the attached
    // records' start for a reply with a tail; the request of the same id gets none.
    EXPECT_NE(all.find("==NetworkManagerLibraryReplies.gen.h\n"), std::string::npos);
    EXPECT_NE(all.find("void OnRecv_SC_Login(SC_Login* msg);\n"), std::string::npos);
    EXPECT_NE(all.find("void OnRecv_SC_AllBasicData(SC_AllBasicData* msg, int32_t attachedInfoStartOffset);\n"),
              std::string::npos);
    // A reply without a tail has no attached records to point at, so its handler takes no offset
    // and passes 0 on in its place.
    EXPECT_NE(all.find("void NetworkManager::OnRecv_SC_Login(SC_Login* msg)\n{\n    GameReplies().Carry(msg, 0);\n}"),
              std::string::npos);
    EXPECT_NE(all.find("{\n    GameReplies().Carry(msg, attachedInfoStartOffset);\n}"), std::string::npos);
    // The handler is registered under its name as well as declared and defined, so all three
    // places have to agree on the spelling.
    EXPECT_NE(all.find(".Method(\"OnRecv_SC_AllBasicData\", &NetworkManager::OnRecv_SC_AllBasicData);"),
              std::string::npos);
    EXPECT_EQ(all.find("OnRecv_CS_Login"), std::string::npos);
}

TEST(CodecGenTest, RowFormsForHandWrittenMembers)
{
    // The three refused cases each break one rule: "via" belongs to string columns, a "method"
    // line has to be a whole declaration, and append-all needs a list, since a fixed array cannot
    // grow. The last case uses the same forms correctly.
    const RowCase cases[] = {
        {"via on an int column", "row R key A\n  A int via Fix\n", "only a string column takes \"via\": A of R"},
        {"method without an end", "row R key A\n  A int\n  method int Get()\n", "expected \"method"},
        {"append-all over an array", "row R key A\n  A int\n  array L 2\n  B int append-all L\n",
         "column B uses L in the wrong shape"},
        {"accepted",
         "row R key A\n  A int\n  list L\n  B int append-all L\n  C int append-all L\n"
         "  D string via Fix\n  method static brask::String* Fix(brask::String* s);\n",
         ""},
    };
    for (const RowCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::string all = GenerateRows(c);
        // Empty for the refused cases, whose errors GenerateRows has already checked.
        if (all.empty())
            continue;
        // Every value is appended, 0 included; the second column reads the second entry.
        EXPECT_NE(all.find("void set_B(int32_t value) { m_L->Add(value); }"), std::string::npos) << all;
        // The number counts the columns that append to L, starting from 1: B comes first and C
        // second, so C reads with 2. Swapping the two lines in the description would swap which
        // entry each one reads.
        EXPECT_NE(all.find("int32_t get_C() { return shapes::AppendGet(m_L, 2); }"), std::string::npos);
        // The value goes through Fix on its way in, so the member holds the result of Fix and not
        // the text that was passed.
        EXPECT_NE(all.find("void set_D(brask::String* value) { m_D = Fix(value); }"), std::string::npos);
        EXPECT_NE(all.find("    static brask::String* Fix(brask::String* s);\n"), std::string::npos);
    }
}

TEST(CodecGenTest, RowFamiliesIncludeTheFamiliesOfTheirEnums)
{
    // Filled by hand, since the Generate helper takes only one family and these checks are about
    // includes between several.
    codecgen::Options o;
    o.headerIncludePrefix = "game/tables/";
    // This family has an enum and no rows, yet it still gets a Rows header and source: the other
    // families include the one, and the enum is registered in the other.
    o.families.push_back({"d/Lines.codec", "enum eLine : i32\n  NONE 0\n  FW 1\n"});
    o.families.push_back({"d/Cards.codec", "row Card key Id\n  Id int\n  Line enum eLine\n"});
    // A hand-written member naming the enum needs its family too; a longer name that merely
    // starts with it does not.
    o.families.push_back(
        {"d/Games.codec", "row Game key Id\n  Id int\n  method virtual eLine Side() { return eLine::FW; }\n"});
    o.families.push_back({"d/Rooms.codec", "row Room key Id\n  Id int\n  method int32_t eLineCount();\n"});
    // A member that gives rows of another family needs that family; one naming a longer word does not.
    o.families.push_back({"d/Decks.codec", "row Deck key Id\n  Id int\n  method Card* Top();\n"});
    // "Cards" begins with "Card", the row that the Decks family needs. The search for names has to
    // match whole words, or this family would include a header for nothing.
    o.families.push_back({"d/Hands.codec", "row Hand key Id\n  Id int\n  method int32_t Cards();\n"});
    std::vector<codecgen::Output> outputs;
    std::vector<std::string> errors;
    ASSERT_TRUE(codecgen::Generate(o, outputs, errors));
    std::map<std::string, std::string> texts;
    for (const auto& out : outputs)
        texts[out.name] = out.text;
    // The prefix from the options stands ahead of the header's name, which is the family's file
    // name without its folder and ending, then "Rows.gen.h".
    const std::string include = "#include \"game/tables/LinesRows.gen.h\"";
    const std::pair<const char*, bool> cases[] = {
        {"CardsRows.gen.h", true}, {"GamesRows.gen.h", true}, {"RoomsRows.gen.h", false}};
    for (const auto& [name, included] : cases)
    {
        SCOPED_TRACE(name);
        EXPECT_EQ(texts[name].find(include) != std::string::npos, included) << texts[name];
    }
    const std::string cards = "#include \"game/tables/CardsRows.gen.h\"";
    EXPECT_NE(texts["DecksRows.gen.h"].find(cards), std::string::npos) << texts["DecksRows.gen.h"];
    EXPECT_EQ(texts["HandsRows.gen.h"].find(cards), std::string::npos) << texts["HandsRows.gen.h"];
    EXPECT_NE(texts["LinesRows.gen.cpp"].find("BRASK_ENUM_REGISTER(game::eLine)"), std::string::npos);
}

TEST(CodecGenTest, EnumColumnsInListsAndHandWrittenAccessors)
{
    // P and L hold plain integers, so a column of enum type stored in them is cast on the way in
    // and on the way out. W is marked "own", which leaves the bodies of its accessors to
    // hand-written code.
    const Result r = Generate("enum eE : i32\n  A 0\n  B 1\nrow R key Id\n  array P 2\n  list L\n  Id int\n"
                              "  P0 enum eE array P 0\n  L1 enum eE append L\n  W int own\n",
                              "");
    ASSERT_TRUE(r.ok) << r.errors;
    std::string all;
    for (const auto& o : r.outputs)
        all += o.text;
    EXPECT_NE(all.find("eE get_P0() { return static_cast<eE>((*m_P)[0]); }"), std::string::npos) << all;
    EXPECT_NE(all.find("void set_P0(eE value) { (*m_P)[0] = static_cast<int32_t>(value); }"), std::string::npos);
    // A plain "append" column goes through shapes::AppendSet, while append-all calls Add on the
    // list directly, as the row-forms test expects.
    EXPECT_NE(all.find("void set_L1(eE value) { shapes::AppendSet(m_L, static_cast<int32_t>(value)); }"),
              std::string::npos);
    // Declarations ending in a semicolon: a generated body here would clash with the hand-written
    // one when linking.
    EXPECT_NE(all.find("    int32_t get_W();\n    void set_W(int32_t value);\n"), std::string::npos);
    // The writer calls the getter instead of reading a member, so an "own" column is written like
    // the others wherever its value is kept.
    EXPECT_NE(all.find("w.Write<int32_t>(get_W());"), std::string::npos);
    const Result bad = Generate("row R key Id\n  Id int\n  X enum eMissing array P 0\n", "");
    EXPECT_FALSE(bad.ok);
}

TEST(CodecGenTest, DerivedRowsRemakeTheBaseArraysAndKeepItsProperties)
{
    // D declares P again with length 5, and Z needs that: its element 4 lies outside the base's
    // two. Id and Y are repeated with the base's types, and only Z and W are new.
    const Result r = Generate("row B key Id\n  array P 2\n  Id int\n  X int array P 0\n  xml-only Y int\n"
                              "row D extends B key Id\n  array P 5\n  Id int\n  Y int\n  Z int array P 4\n  W int\n",
                              "");
    ASSERT_TRUE(r.ok) << r.errors;
    // The outputs are sorted by their ending, headers into h and the rest into c, because a
    // declaration and its definition are looked for separately.
    std::string h, c;
    for (const auto& o : r.outputs)
        (o.name.ends_with(".h") ? h : c) += o.text;
    // The text is cut at D's class line before the checks for what must be absent. B's class holds
    // the same getters and the same member, so a search through the whole header would find those.
    const size_t derived = h.find("class D : public B\n{\n    BRASK_CLASS(D, B)");
    ASSERT_NE(derived, std::string::npos) << h;
    const std::string d = h.substr(derived);
    // The base's columns and array stay the base's members; the derived row adds only its own.
    EXPECT_EQ(d.find("get_Id() {"), std::string::npos) << d;
    EXPECT_EQ(d.find("set_Id("), std::string::npos) << d;
    EXPECT_EQ(d.find("get_Y()"), std::string::npos) << d;
    // D uses m_P in get_Z but must not declare it again: a second member of that name would hide
    // the base's, and B's accessors would go on using the other array.
    EXPECT_EQ(d.find("m_P;"), std::string::npos) << d;
    EXPECT_NE(d.find("int32_t get_Z() { return (*m_P)[4]; }"), std::string::npos) << d;
    EXPECT_NE(d.find("int32_t m_W;"), std::string::npos) << d;
    // D's constructor remakes the array at its length; D writes the column the base leaves to XML.
    EXPECT_NE(c.find("D* row = brask::NewObject<D>();\n    row->m_P = brask::Array<int32_t>::New(5);"),
              std::string::npos)
        << c;
    // Takes the text from D::Write up to D::Read, which relies on the generator putting the writer
    // ahead of the reader for each row. The same cut is made for B below.
    const std::string dWrite = c.substr(c.find("void D::Write"), c.find("D* D::Read") - c.find("void D::Write"));
    EXPECT_NE(dWrite.find("w.Write<int32_t>(get_Y());"), std::string::npos) << dWrite;
    const std::string bWrite = c.substr(c.find("void B::Write"), c.find("B* B::Read") - c.find("void B::Write"));
    // Y is xml-only in B, so B's writer leaves it out; D declares it without that word, so D's
    // writer has it.
    EXPECT_EQ(bWrite.find("get_Y()"), std::string::npos) << bWrite;

    struct Case
    {
        const char* name;
        std::string description;
        std::string error;
    };
    // A base has to stand earlier in the same family, so the first case is refused although B does
    // exist further down. The last two repeat a name from the base with another type or another
    // container, which the members inherited from B could not serve.
    const Case bad[] = {
        {"base declared after", "row D extends B key Id\n  Id int\nrow B key Id\n  Id int\n",
         "the base B of D is no row declared before it in its family"},
        {"no such base", "row D extends Q key Id\n  Id int\n", "the base Q of D is no row declared before it"},
        {"column of another type", "row B key Id\n  Id int\n  X int\nrow D extends B key Id\n  Id int\n  X float\n",
         "column X of D differs from the base's"},
        {"list over an array", "row B key Id\n  array P 2\n  Id int\nrow D extends B key Id\n  list P\n  Id int\n",
         "P of D differs in kind from the base's"},
    };
    for (const Case& c : bad)
    {
        SCOPED_TRACE(c.name);
        const Result refused = Generate(c.description, "");
        EXPECT_FALSE(refused.ok);
        EXPECT_NE(refused.errors.find(c.error), std::string::npos) << refused.errors;
    }
}

TEST(CodecGenTest, ADerivedRowKeyedOnAnotherColumnHidesTheKeyButNotTheRowInterfaces)
{
    // B is the root, keyed on Step. T and T2 are keyed on Kind, and C keeps the root's key. T2
    // agrees with its direct base T but not with the root, which tells a comparison with the
    // parent from one with the root.
    const Result r = Generate("row B key Step\n  Step int\nrow T extends B key Kind\n  Kind int\n  Step int\n"
                              "row T2 extends T key Kind\n  Kind int\n  Step int\nrow C extends B key Step\n"
                              "  Step int\n",
                              "");
    ASSERT_TRUE(r.ok) << r.errors;
    std::string h, c;
    for (const auto& o : r.outputs)
        (o.name.ends_with(".h") ? h : c) += o.text;
    // T gets a get_Key of its own that hides the one inherited from B. Which of the two is called
    // then depends on the static type, and that is why the casts below matter.
    EXPECT_NE(h.find("int32_t get_Key() { return get_Kind(); }"), std::string::npos) << h;
    // The key text the loaders use: the root's Key for T and T2, the row's own where it is the same.
    struct Case
    {
        const char* row;
        const char* keyText;
    };
    const Case cases[] = {
        {"T", "static_cast<B*>(row)->get_Key()"},
        {"T2", "static_cast<B*>(row)->get_Key()"},
        {"C", "static_cast<C*>(row)->get_Key()"},
    };
    for (const Case& k : cases)
    {
        SCOPED_TRACE(k.row);
        // Cuts out the one RowClass table of this row, up to its first closing "};", so that a key
        // text in another row's table cannot satisfy the check.
        const size_t at = c.find(std::string("const RowClass ") + k.row + "::kRowClass");
        ASSERT_NE(at, std::string::npos) << c;
        const std::string table = c.substr(at, c.find("};", at) - at);
        EXPECT_NE(table.find(k.keyText), std::string::npos) << table;
    }
}

TEST(CodecGenTest, RowsHoldArraysOfEntryObjects)
{
    // N and M have the same type, so a derived column moved from N to M differs only in the member
    // it names. V is a float, for the mismatch of types.
    const std::string entry = "entry E\n  N int\n  M int\n  V float\n";
    // Elements count from 0, so "entry L 2" on a length of 2 is already past the end; 0 and 1 are
    // the valid ones. The shapes are checked in both directions: an entry column over an int array
    // is refused, and so is an array column over entries.
    const RowCase cases[] = {
        {"member of another type", entry + "row R key A\n  entries L E 2\n  A int\n  B int entry L 0 V\n",
         "column B: E has no int member V"},
        {"member that does not exist", entry + "row R key A\n  entries L E 2\n  A int\n  B float entry L 0 W\n",
         "E has no float member W"},
        {"element past the end", entry + "row R key A\n  entries L E 2\n  A int\n  B int entry L 2 N\n",
         "column B is element 2 of L, which has 2"},
        {"entry shape over an int array", entry + "row R key A\n  array L 2\n  A int\n  B int entry L 0 N\n",
         "column B uses L in the wrong shape"},
        {"array shape over entries", entry + "row R key A\n  entries L E 2\n  A int\n  B int array L 0\n",
         "column B uses L in the wrong shape"},
        {"entries of no entry", "row R key A\n  entries L Nope 2\n  A int\n", "holds Nope, which is no entry"},
        {"string member", "entry E\n  N string\n", "expected \"<member> int|float|enum <Enum>|int[<length>]\""},
        {"derived column over another member",
         entry + "row R key A\n  entries L E 2\n  A int\n  B int entry L 0 N\n"
                 "row S extends R key A\n  A int\n  B int entry L 0 M\n",
         "column B of S differs from the base's"},
        {"accepted",
         entry + "row R key A\n  entries L E 2\n  A int\n  B int entry L 1 N\n  C float entry L 1 V\n"
                 "  xml-only D float entry L 0 V\n",
         ""},
    };
    for (const RowCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::string all = GenerateRows(c);
        if (all.empty())
            continue;
        // The column "entry L 1 V" becomes element 1 of the array and then the entry's own
        // accessor; the row keeps no copy of the value.
        EXPECT_NE(all.find("float get_C() { return (*m_L)[1]->get_V(); }"), std::string::npos) << all;
        EXPECT_NE(all.find("void set_B(int32_t value) { (*m_L)[1]->set_N(value); }"), std::string::npos);
        EXPECT_NE(all.find("brask::Ref<brask::Array<brask::Ref<E>>> m_L;"), std::string::npos);
        // Every element is a new entry, so a fresh row reads 0 through each column.
        EXPECT_NE(all.find("row->m_L = brask::Array<brask::Ref<E>>::New(2);\n    for (auto& entry : *row->m_L)\n"
                           "        entry = E::New();"),
                  std::string::npos);
        EXPECT_NE(all.find("float m_V;"), std::string::npos);
    }
    // Entries are row forms: a message run refuses them.
    const Result messages = Generate(entry);
    EXPECT_FALSE(messages.ok);
    EXPECT_NE(messages.errors.find("row entries are generated without a command list"), std::string::npos);
}

TEST(CodecGenTest, EntriesMadeOnFirstUseWithArrayAndEnumMembers)
{
    // One member of each kind that a column can reach: an element of an int array, a plain int and
    // an enum.
    const std::string entry = "enum K : i32\n  NONE 0\n  ONE 1\nentry E\n  P int[3]\n  T int\n  F enum K\n";
    // P has three elements, so P[2] is the last and P[3] is refused. An enum member is matched by
    // its exact enum: neither another enum nor a plain int column may use it. A derived row has to
    // keep "lazy", because the base's accessors fetch elements through Get.
    const RowCase cases[] = {
        {"lazy without its accessor", entry + "row R key A\n  entries L E 2 lazy\n  A int\n",
         "expected \"entries <field> <Entry> <length> [lazy <Accessor>]\""},
        {"array member element past its end", entry + "row R key A\n  entries L E 2\n  A int\n  B int entry L 0 P[3]\n",
         "E has no int member P[3]"},
        {"array member read whole", entry + "row R key A\n  entries L E 2\n  A int\n  B int entry L 0 P\n",
         "E has no int member P"},
        {"enum member of another enum",
         entry + "enum J : i32\n  Z 0\nrow R key A\n  entries L E 2\n  A int\n  B enum J entry L 0 F\n",
         "E has no enum member F"},
        {"int column over an enum member", entry + "row R key A\n  entries L E 2\n  A int\n  B int entry L 0 F\n",
         "E has no int member F"},
        {"array member of no length", "entry E\n  P int[0]\n", "expected \"<member> int|float|enum"},
        {"derived row that makes the entries eagerly",
         entry + "row R key A\n  entries L E 2 lazy Get\n  A int\nrow S extends R key A\n  entries L E 2\n  A int\n",
         "L of S differs in kind from the base's"},
        {"accepted",
         entry + "row R key A\n  entries L E 2 lazy Get\n  A int\n  B int entry L 1 P[2]\n  C enum K entry L 0 F\n"
                 "  D int entry L 1 T\n",
         ""},
    };
    for (const RowCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::string all = GenerateRows(c);
        if (all.empty())
            continue;
        // The constructor leaves the elements absent; every column goes through the accessor, which
        // makes the element on first use and answers null outside the array.
        EXPECT_NE(all.find("row->m_L = brask::Array<brask::Ref<E>>::New(2);\n    return row;"), std::string::npos)
            << all;
        EXPECT_NE(all.find("E* Get(int32_t idx);"), std::string::npos);
        // The length is written into the accessor as a number, so for two entries the indexes 0
        // and 1 make or return an element and the rest answer null.
        EXPECT_NE(all.find("E* R::Get(int32_t idx)\n{\n    if (idx < 0 || idx >= 2)\n        return nullptr;\n"
                           "    brask::Ref<E>& entry = (*m_L)[idx];\n    if (!entry)\n        entry = E::New();\n"
                           "    return entry;\n}"),
                  std::string::npos);
        // "entry L 1 P[2]" takes two steps, both counted from 0: element 1 through the accessor,
        // then element 2 of its array. Get(1) lies inside the length of 2, so the result is used
        // without a null test.
        EXPECT_NE(all.find("int32_t get_B() { return (*Get(1)->get_P())[2]; }"), std::string::npos);
        EXPECT_NE(all.find("void set_B(int32_t value) { (*Get(1)->get_P())[2] = value; }"), std::string::npos);
        // No cast here, unlike an enum kept in an int array: the entry's member has the enum type
        // itself.
        EXPECT_NE(all.find("K get_C() { return Get(0)->get_F(); }"), std::string::npos);
        EXPECT_NE(all.find("void set_D(int32_t value) { Get(1)->set_T(value); }"), std::string::npos);
        // The entry makes its array member, which has no setter: it is filled element by element.
        EXPECT_NE(all.find("entry->m_P = brask::Array<int32_t>::New(3);"), std::string::npos);
        // Searched in the whole generated text, so neither the entry nor the row may offer a
        // setter that would replace the array.
        EXPECT_EQ(all.find("set_P("), std::string::npos);
        EXPECT_NE(all.find("K m_F;"), std::string::npos);
    }
}
