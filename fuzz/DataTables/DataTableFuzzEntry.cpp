/*
 * Turns one input into one table load, and builds the inputs a run starts from. The first byte
 * selects a table and a form; the remaining bytes go to the XML loader as text, or through a
 * scratch file to the binary loader. Seeds are packed with the same byte layout and the same table
 * list, so the two halves must change together. Two counters, raised after loads that return
 * without a script exception, decide at the end whether both loaders were reached.
 */
#include "fuzz/DataTables/DataTableFuzzEntry.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "fuzz/Common/FuzzTarget.h"
#include "game/dbmanager/DBManager.h"
#include "game/dbmanager/DBManagerTables.h"
#include "game/core/Cipher.h"
#include "tests/game/core/GameCoreTestSupport.h"

using namespace game;

namespace
{
// The values are the selector's top two bits, so a fourth value, 3, can arrive in an input though
// no name exists for it.
enum Form : uint8_t
{
    kStored = 0,
    kEnciphered = 1,
    kXml = 2,
};

// Raised only after the loader returns; a load that throws is not counted, and one that returns
// counts whatever number of rows it gave.
size_t g_BinaryLoads = 0;
size_t g_XmlLoads = 0;

// Built once, in enum order, leaving out tables without a row class. A position here is therefore
// not the eDB value: if value 1 has no row class, value 2 moves up to position 1.
std::vector<eDB>& Tables()
{
    static std::vector<eDB> tables = [] {
        std::vector<eDB> t;
        for (int32_t i = 0; i < static_cast<int32_t>(eDB::MAX); ++i)
            if (TableOf(static_cast<eDB>(i)).rowClass != nullptr)
                t.push_back(static_cast<eDB>(i));
        return t;
    }();
    return tables;
}

// One fixed path, so each binary input overwrites the file of the one before.
const std::string& ScratchFile()
{
    static const std::string path = FuzzScratchFolder() + "/table.scab";
    return path;
}

// A manager that is no scene object: its containers only.
DBManager* FreshManager()
{
    DBManager* manager = brask::NewObject<DBManager>();
    manager->Init();
    return manager;
}

// The table's rows of `xml` as the binary row file the device builds (enciphered).
bool BinaryOf(eDB table, const std::string& xml, std::vector<uint8_t>& out)
{
    try
    {
        RowList* rows = ReadXmlRows(*TableOf(table).rowClass, xml);
        // Assigned only once both steps succeed, so `out` keeps its former content when false is
        // returned.
        out = WriteBinaryRows(*TableOf(table).rowClass, rows);
        return true;
    }
    catch (const brask::ScriptException&)
    {
        return false; // a row with an absent string cannot be written
    }
}

std::vector<uint8_t> Seed(size_t tableIndex, Form form, const std::vector<uint8_t>& bytes)
{
    std::vector<uint8_t> seed(bytes.size() + 1);
    // Position 5 as XML gives 5 | (2 << 6) = 0x85, which DataTableFuzzOne splits back into 5 and
    // 2. The position must stay below 64, or it would run into the form bits.
    seed[0] = static_cast<uint8_t>(tableIndex | (static_cast<size_t>(form) << 6));
    std::copy(bytes.begin(), bytes.end(), seed.begin() + 1);
    return seed;
}
} // namespace

void DataTableFuzzInitialize()
{
    StartGameCoreScripting();
    SilenceFuzzConsole();
    Tables();
}

void DataTableFuzzOne(const uint8_t* data, size_t size)
{
    if (size < 1)
        return;
    const auto& tables = Tables();
    // The modulo folds all 64 low-bit values onto existing tables: with 10 tables, 11 picks
    // position 1.
    const eDB table = tables[(data[0] & 0x3F) % tables.size()];
    const int form = data[0] >> 6;
    DBManager* manager = FreshManager();
    try
    {
        // Form 3 is taken as XML too, so every selector byte leads to a load.
        if (form >= kXml)
        {
            manager->LoadResourceXmlText(table, "fuzz",
                                         std::string_view(reinterpret_cast<const char*>(data + 1), size - 1));
            ++g_XmlLoads;
            return;
        }
        brask::Ref<ByteArray> bytes = ByteArray::New(size - 1);
        // A lone selector byte is valid input and gives an empty file, with nothing to copy.
        if (size > 1)
            std::memcpy(bytes->Data(), data + 1, size - 1);
        if (form == kEnciphered)
            bytes = Cipher::EncrpytAsset(bytes.Get());
        if (!WriteFuzzFile(ScratchFile(), bytes->Data(), bytes->Length()))
            return;
        manager->LoadResourceBinary(brask::String::New(ScratchFile()), table, eDB::MAX);
        ++g_BinaryLoads;
    }
    catch (const brask::ScriptException&)
    {
        // A broken file or document is reported by the loader; the process goes on.
    }
}

std::vector<std::vector<uint8_t>> BuildDataTableFuzzSeeds()
{
    std::vector<std::vector<uint8_t>> seeds;
    const auto& tables = Tables();
    for (size_t i = 0; i < tables.size(); ++i)
    {
        const RowClass& rowClass = *TableOf(tables[i]).rowClass;
        // Two rows of the constructor's values under distinct keys where the key is a column.
        const std::string xml = std::string("<") + TableOf(tables[i]).file + "><" + rowClass.name + "/><" +
                                rowClass.name + "/></" + TableOf(tables[i]).file + ">";
        // Added before the binary attempt, so a table whose rows cannot be written still has its
        // XML seed.
        seeds.push_back(Seed(i, kXml, std::vector<uint8_t>(xml.begin(), xml.end())));
        std::vector<uint8_t> binary;
        if (BinaryOf(tables[i], xml, binary))
        {
            seeds.push_back(Seed(i, kEnciphered, binary));
            // The plain form that the reader takes as it is: the first eight bytes "KestoWeb".
            const std::string signature = "KestoWeb";
            std::vector<uint8_t> plain(signature.begin(), signature.end());
            plain.insert(plain.end(), binary.begin(), binary.end());
            seeds.push_back(Seed(i, kStored, plain));
        }
    }
    // Tables with every column kind: texts (text ids and strings), positions (enum key, floats),
    // the word list (string key) and skills (arrays of entries).
    const std::pair<eDB, const char*> rich[] = {
        {eDB::TEXT,
         R"(<Texts><Text Text_ID="a" Text_Content="x\ny" Text_Content_en="e" Text_Content_fr="f" Text_Content_de="d" Text_Content_ja="j" Text_Content_zh_CN="c" Text_Content_zh_TW="t"/></Texts>)"},
        {eDB::POSITION,
         R"(<Positions><Position position="ST" positionH="FW" positionW="2" ATK="1.5" DEF="-2e3"/></Positions>)"},
        {eDB::PROHIBIT,
         R"(<Prohibits><Prohibit Prohibit_ID="1" Prohibit_Word="w&#xE9;" Prohibit_sort="3"/></Prohibits>)"},
        {eDB::SKILL,
         R"(<Skills><Skill Sk_ID="7" Sk_Type="active" Sk_effect_type="" Sk_icon="i" Sk_Effect1="1101" Sk_Effect_Value1="0.5"/></Skills>)"},
    };
    for (const auto& [table, xml] : rich)
    {
        // The selector needs the position in the list, not the eDB value. Each table named above
        // must have a row class, since BinaryOf dereferences it.
        const size_t index = static_cast<size_t>(std::find(tables.begin(), tables.end(), table) - tables.begin());
        const std::string text(xml);
        seeds.push_back(Seed(index, kXml, std::vector<uint8_t>(text.begin(), text.end())));
        std::vector<uint8_t> binary;
        if (BinaryOf(table, text, binary))
            seeds.push_back(Seed(index, kEnciphered, binary));
    }
    return seeds;
}

bool DataTableFuzzReached()
{
    if (g_BinaryLoads > 0 && g_XmlLoads > 0)
        return true;
    std::printf("table fuzzing loaded %zu binary files and %zu XML documents\n", g_BinaryLoads, g_XmlLoads);
    return false;
}
