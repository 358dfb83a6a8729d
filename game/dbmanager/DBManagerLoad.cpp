// The per-table procedures of the data-table manager: binary row files written from XML and read
// back, downloaded tables with their digest check and re-download, and the XML loaders over text
// assets.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "Runtime/Mono/TextAsset.h"
#include "game/core/Util.h"
#include "game/dbmanager/DBContent.h"
#include "game/dbmanager/DBManager.h"
#include "game/dbmanager/DBManagerTables.h"
#include "game/core/Cipher.h"
#include "scripting-api/assets/AssetBundle.h"
#include "scripting-api/assets/Resources.h"
#include "scripting-api/bindings/ScriptingObjects.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/services/Application.h"
#include "scripting-api/services/Debug.h"
#include "stand-ins/brask/Sockets.h" // System.IO.IOException
#include "zunda/ZundaTools.h"

namespace game
{
namespace
{
// The downloads, patch list, file hashes and asset bundles used below all come through this
// pointer. It starts at PatchDBContent() and is never null, because SetDBContent turns null back
// into that default. It is a plain pointer, so an object passed to SetDBContent has to outlive its
// use here.
DBContent* g_Content = &PatchDBContent();

brask::String* S(const std::string& text)
{
    return brask::String::New(text);
}

// Prefers the message of the script exception object and falls back to what() when there is no
// object or it has no message.
std::string MessageOf(const brask::ScriptException& e)
{
    if (auto* ex = static_cast<System::Exception*>(e.Exception()))
        if (brask::String* m = ex->get_Message())
            return m->ToUTF8();
    return e.what();
}

// The engine text asset behind a script handle; null for a null or dead handle or another class.
TextAsset* TextAssetOf(KestoEngine::Object* xmlAsset)
{
    return ReadOnlyScriptingObjectOfType<TextAsset>(reinterpret_cast<BraskObject*>(xmlAsset)).GetPtr();
}

// Raises NotSupportedException for a table without a row class, so callers can use the reference
// without a test of their own.
const RowClass& RowClassOf(const TableDef& table)
{
    if (table.rowClass == nullptr)
    {
        const std::string message = std::string("The table ") + table.file + " has no row class in this build.";
        brask::Throw<System::NotSupportedException>(message.c_str());
    }
    return *table.rowClass;
}

// The rows of XML text, in document order; an error is logged with the text's name and goes on.
RowList* ParseTableText(const TableDef& table, const std::string& name, std::string_view xml)
{
    const RowClass& rowClass = RowClassOf(table);
    try
    {
        return ReadXmlRows(rowClass, xml);
    }
    catch (const brask::ScriptException& e)
    {
        // Only the logging happens here. The rethrow keeps the callers from reaching the table's
        // add, so a text that fails to parse adds none of its rows.
        KestoEngine::Debug::LogError(S(name + " " + MessageOf(e)));
        throw;
    }
}

// CustomParseXml over a table definition: the rows of the asset, in document order.
RowList* ParseTable(const TableDef& table, KestoEngine::Object* xmlAsset)
{
    TextAsset* asset = TextAssetOf(xmlAsset);
    // A missing asset raises here, while LoadXmlInto tests for it first and returns quietly.
    // Callers that come straight to ParseTable, such as WriteBinary, cannot go on without rows.
    if (asset == nullptr)
        brask::RaiseNullReference();
    return ParseTableText(table, asset->GetName(), asset->GetScript());
}

// A null, dead or non-text asset leaves the table untouched and reports nothing, so an optional
// asset can be passed without a check.
void LoadXmlInto(DBManager* manager, const TableDef& table, KestoEngine::Object* xmlAsset)
{
    if (TextAssetOf(xmlAsset) == nullptr)
        return;
    table.add(manager, ParseTable(table, xmlAsset));
}

// Reads the rows of deciphered bytes into the table; a row that runs past the end raises.
void ReadRowsInto(DBManager* manager, const TableDef& table, ByteArray* bytes)
{
    // All rows are decoded before add is called, so a file that is cut short adds nothing instead
    // of its first rows.
    table.add(manager, ReadBinaryRows(RowClassOf(table), bytes->Data(), bytes->Length()));
}

// The pointer is taken by reference, so callers must go on with their own variable after the call
// and not with an earlier copy of it. Plain bytes pass through unchanged.
void DecipherWhenEnciphered(ByteArray*& bytes)
{
    // Fewer than 8 bytes raise ArgumentException: no table file is that short.
    if (Util::IsEncAsset(bytes))
        Cipher::DecrpytAssetSelf(bytes);
}

// An existing file at the path is emptied by the open, so a failure after that point does not
// bring the old contents back.
void WriteFile(const std::string& path, const ByteArray* bytes)
{
    FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr)
        brask::Throw<System::IO::IOException>(("Could not create the file " + path).c_str());
    const size_t written = bytes->Length() != 0 ? std::fwrite(bytes->Data(), 1, bytes->Length(), file) : 0;
    // Closing flushes what is still buffered, so a full disk may show up only here. The file is
    // closed before either result is tested, which keeps the handle from leaking when the write
    // was short.
    const bool closed = std::fclose(file) == 0;
    if (written != bytes->Length() || !closed)
        brask::Throw<System::IO::IOException>(("Could not write the file " + path).c_str());
}
} // namespace

// Null restores the default source. The change applies from the next use of g_Content, including
// in coroutines that are already waiting.
void SetDBContent(DBContent* content)
{
    g_Content = content != nullptr ? content : &PatchDBContent();
}

DBContent* GetDBContent()
{
    return g_Content;
}

// Returns the parsed rows without adding them to the manager's table. A null or non-text asset
// raises.
RowList* DBManager::CustomParseXml(eDB table, KestoEngine::Object* xmlAsset)
{
    return ParseTable(TableOf(table), xmlAsset);
}

// For text that is already in memory; the name serves only to label a parse error in the log.
void DBManager::LoadResourceXmlText(eDB table, const std::string& name, std::string_view xml)
{
    MakeFields();
    const TableDef& def = TableOf(table);
    def.add(this, ParseTableText(def, name, xml));
}

void DBManager::WriteBinary(eDB table, KestoEngine::Object* xmlAsset, brask::String* path)
{
    const TableDef& def = TableOf(table);
    // Parsed and encoded whole before the file is opened, so a bad row leaves no file behind.
    RowList* rows = ParseTable(def, xmlAsset);
    const std::vector<uint8_t> plain = WriteBinaryRows(RowClassOf(def), rows);
    ByteArray* bytes = ByteArray::New(plain.size());
    // An empty vector may have a null data pointer, which memcpy must not be given even for zero
    // bytes.
    if (!plain.empty())
        std::memcpy(bytes->Data(), plain.data(), plain.size());
    // The file is written enciphered. LoadResourceBinaryFile can read it back because
    // LoadResourceBinary tests for enciphered bytes before it decodes rows.
    ByteArray* enciphered = Cipher::EncrpytAsset(bytes);
    WriteFile(path->ToUTF8(), enciphered);
    KestoEngine::Debug::Log(S("Create Complete BinaryFile : " + path->ToUTF8()));
}

// With FileName "Texts" and path "DB/Bin" the file read is <data path>/DB/Bin/Texts.scab.
void DBManager::LoadResourceBinaryFile(brask::String* FileName, eDB table, brask::String* path)
{
    const std::string total =
        KestoEngine::Application::get_dataPath()->ToUTF8() + "/" + path->ToUTF8() + "/" + FileName->ToUTF8() + ".scab";
    LoadResourceBinary(S(total), table, eDB::MAX);
}

// Loads at once in the calling thread and raises on a missing file. It takes no load slot, sets no
// completion flag and starts no download; those belong to LoadBinaryFile and LoadBinary.
void DBManager::LoadResourceBinary(brask::String* TotalPath, eDB table, eDB eDBType)
{
    MakeFields();
    ByteArray* bytes = Util::LoadFromPath(TotalPath);
    if (bytes == nullptr)
        brask::Throw<System::IO::IOException>(("Could not find file \"" + TotalPath->ToUTF8() + "\"").c_str());
    DecipherWhenEnciphered(bytes);
    ReadRowsInto(this, TableOf(table), bytes);
    KestoEngine::Debug::Log(S("Complete Binary : " + TotalPath->ToUTF8()));
}

brask::Enumerator DBManager::LoadBinaryFile(brask::String* filename, eDB eDBType)
{
    MakeFields();
    // Waits a frame at a time until fewer than MAX_multyLoadCnt loads run. There is no yield
    // between the test and the increment, so two coroutines cannot both take the last slot.
    while (multyLoadCnt >= MAX_multyLoadCnt)
        co_yield nullptr;
    ++multyLoadCnt;
    co_yield nullptr;
    // A failed attempt has given its slot back and asked for the file again; the download's
    // completion starts a new coroutine.
    if (!LoadBinary(filename, eDBType))
        co_return;
    (*m_arLoadComplete)[static_cast<int32_t>(eDBType)] = true;
    // The slot is given back here only after success. LoadBinary has already given it back when it
    // returns false, so a second decrement on that path would let too many loads run at once.
    --multyLoadCnt;
    co_yield nullptr;
    // The completion flag has to be set before this check, or the last table to finish would not
    // be counted.
    CheckCompleteAllLoad();
}

// The caller must hold a load slot. True leaves the slot with the caller; false means that it was
// released and that the file was either requested again or put on the given-up list.
bool DBManager::LoadBinary(brask::String* filename, eDB eDBType)
{
    MakeFields();
    try
    {
        ByteArray* bytes = zunda::ZundaTools::Load(filename);
        if (bytes == nullptr)
            brask::Throw<System::IO::IOException>(("Could not find file \"" + filename->ToUTF8() + "\"").c_str());
        DecipherWhenEnciphered(bytes);
        // The digest is taken after deciphering, so the expected hash of a table file is that of
        // its plain bytes. LoadXmlAsset does the reverse for bundles, and swapping the order in
        // either place would make enciphered files fail.
        brask::String* digest = Util::GetMD5Value(bytes);
        // A null or empty expected hash skips the comparison, and the rows are read without it.
        brask::String* expected = g_Content->GetFileHashValue(filename);
        // Exact text comparison: upper-case digits do not match.
        if (expected != nullptr && expected->Length() != 0 && expected->ToUTF8() != digest->ToUTF8())
            brask::Throw<System::Exception>("Invalid File");
        ReadRowsInto(this, TableOf(eDBType), bytes);
        return true;
    }
    catch (const brask::ScriptException& e)
    {
        KestoEngine::Debug::Log(S("LoadBinary " + filename->ToUTF8() + ": " + MessageOf(e)));
    }
    // Reached only after a script exception: a missing file, a wrong digest or rows that do not
    // decode all end in the same request.
    RequestDownload(filename, eDBType, DBTableReload::kBinary);
    --multyLoadCnt;
    return false;
}

// Ends in one of three ways: an unlisted file is parked in m_GivenUpLoads, a file whose slot has
// used up its downloads is parked too, and any other starts a download that calls Run on the
// reload record when it completes.
void DBManager::RequestDownload(brask::String* filename, eDB eDBType, int32_t kind, brask::Object* target,
                                BraskClass* rootClass)
{
    // The record carries everything needed to repeat the load, both for the download's completion
    // and for RetryGivenUpLoads.
    brask::Ref<DBTableReload> reload = brask::NewObject<DBTableReload>();
    reload->m_FileName = filename;
    reload->m_Table = eDBType;
    reload->m_Kind = kind;
    reload->m_Target = target;
    reload->m_RootClass = rootClass;
    // The content download fetches only what the patch list names; for any other file it would
    // never call the completion, and the load would wait for ever.
    if (!g_Content->IsPatchFile(filename))
    {
        KestoEngine::Debug::LogError(S("The table " + filename->ToUTF8() +
                                       " failed to load and the patch list does not name it, so it cannot be "
                                       "downloaded; it waits until it is asked for again"));
        m_GivenUpLoads->Add(reload);
        return;
    }
    // Bundles fetched outside the table list count under MAX, the last slot.
    int32_t& count = (*m_arDownloadCount)[static_cast<int32_t>(eDBType)];
    // With a limit of 3, requests that find 0, 1 and 2 start a download, and the fourth finds 3
    // and is parked. This stops a file that keeps failing from being fetched without end.
    if (count >= m_MaxTableDownloads)
    {
        KestoEngine::Debug::LogError(S("The table " + filename->ToUTF8() + " failed to load after " +
                                       std::to_string(count) + " downloads; it waits until it is asked for again"));
        m_GivenUpLoads->Add(reload);
        return;
    }
    // The count is of downloads started, not of failures, and it goes up through the reference
    // into m_arDownloadCount.
    ++count;
    brask::Ref<KestoEngine::GameObject> attach = KestoEngine::GameObject::New(S("DownLoadObject" + filename->ToUTF8()));
    // Run is looked up by name and by its count of zero parameters, so renaming it or giving it a
    // parameter breaks the completion without a compile error.
    brask::Ref<System::Action> completion = static_cast<System::Action*>(
        System::MulticastDelegate::Create(System::Action::StaticClass(), reload.Get(),
                                          brask_class_get_method_from_name(DBTableReload::StaticClass(), "Run", 0)));
    g_Content->AddResourceDownLoadComponent(attach.Get(), filename, completion.Get(), false);
}

bool DBManager::HasGivenUpLoads()
{
    MakeFields();
    return m_GivenUpLoads->get_Count() > 0;
}

// Asks the current patch list again for each parked request, so the answer can change once a newer
// list names the file.
bool DBManager::HasUnlistedGivenUpLoads()
{
    MakeFields();
    for (int32_t i = 0; i < m_GivenUpLoads->get_Count(); ++i)
        if (!g_Content->IsPatchFile(m_GivenUpLoads->get_Item(i)->m_FileName))
            return true;
    return false;
}

void DBManager::RetryGivenUpLoads()
{
    MakeFields();
    // The list is swapped for an empty one first, because RequestDownload may park a request
    // again. Walking the live list would then meet its own new entries and might not end.
    brask::Ref<System::Collections::Generic::List<brask::Ref<DBTableReload>>> given = m_GivenUpLoads;
    m_GivenUpLoads = System::Collections::Generic::List<brask::Ref<DBTableReload>>::New();
    // Every count is reset before the first request goes out, since several requests can share a
    // slot. Two bundles under MAX end at a count of 2; a reset inside the second loop would leave
    // it at 1.
    for (int32_t i = 0; i < given->get_Count(); ++i)
        (*m_arDownloadCount)[static_cast<int32_t>(given->get_Item(i)->m_Table)] = 0;
    for (int32_t i = 0; i < given->get_Count(); ++i)
    {
        DBTableReload* reload = given->get_Item(i).Get();
        RequestDownload(reload->m_FileName, reload->m_Table, reload->m_Kind, reload->m_Target, reload->m_RootClass);
    }
}

void DBManager::LoadXml(brask::String* xmlFileName, eDB DBType)
{
    MakeFields();
    // Returns before the table is loaded; the coroutine sets the completion flag later.
    StartCoroutine(XmlLoadCoroutine(xmlFileName, DBType));
}

brask::Enumerator DBManager::XmlLoadCoroutine(brask::String* xmlFileName, eDB DBType)
{
    MakeFields();
    // The slots are shared with LoadBinaryFile, so binary and XML loads count against one limit.
    while (multyLoadCnt >= MAX_multyLoadCnt)
        co_yield nullptr;
    ++multyLoadCnt;
    const int32_t key = Symbol::Hash(xmlFileName);
    brask::Ref<KestoEngine::AssetBundle> bundle = g_Content->GetAssetBundle(key);
    if (bundle == nullptr)
    {
        // LoadXmlAsset reports no result. Whether it worked is judged by looking the bundle up
        // again under the same key.
        co_yield StartCoroutine(LoadXmlAsset(xmlFileName));
        bundle = g_Content->GetAssetBundle(key);
    }
    if (bundle == nullptr)
    {
        RequestDownload(xmlFileName, DBType, DBTableReload::kXml);
        --multyLoadCnt;
        co_return;
    }
    // The rows are read before the bundle is destroyed, because the text they are parsed from
    // belongs to the bundle's asset.
    brask::Ref<KestoEngine::Object> asset = bundle->get_mainAsset();
    LoadXmlInto(this, TableOf(DBType), asset.Get());
    if (TextAsset* text = TextAssetOf(asset.Get()))
        g_Content->DestroyAssetBundle(S(text->GetName()));
    (*m_arLoadComplete)[static_cast<int32_t>(DBType)] = true;
    --multyLoadCnt;
    CheckCompleteAllLoad();
}

// Leaves a bundle registered on success and nothing on failure, which is how XmlLoadCoroutine
// tells the two apart.
brask::Enumerator DBManager::LoadXmlAsset(brask::String* xmlFileName)
{
    MakeFields();
    brask::Ref<ByteArray> bytes = g_Content->GetAssetBundleBytes(xmlFileName);
    if (bytes == nullptr)
        co_return;
    // Bundles are checked as stored, before any deciphering.
    brask::String* digest = Util::GetMD5Value(bytes.Get());
    brask::String* expected = g_Content->GetFileHashValue(xmlFileName);
    if (expected != nullptr && expected->Length() != 0 && expected->ToUTF8() != digest->ToUTF8())
    {
        g_Content->DestroyAssetBundle(xmlFileName);
        // Counted under MAX and not under a table, because this method is given only the file
        // name.
        RequestDownload(xmlFileName, eDB::MAX, DBTableReload::kBundle);
        co_return;
    }
    ByteArray* raw = bytes.Get();
    if (Util::IsEncAsset(raw))
    {
        KestoEngine::Debug::Log(S("Enc Text " + xmlFileName->ToUTF8()));
        Cipher::DecrpytAssetSelf(raw);
    }
    brask::Ref<KestoEngine::AssetBundleCreateRequest> request = KestoEngine::AssetBundle::CreateFromMemory(raw);
    if (request == nullptr)
        co_return;
    // The bundle is created in the background, so it can be taken from the request only once
    // isDone is true.
    while (!request->get_isDone())
        co_yield nullptr;
    // The key must be the same hash that XmlLoadCoroutine looks up, or the load would be treated
    // as failed.
    g_Content->AddBundle(Symbol::Hash(xmlFileName), xmlFileName, request->get_assetBundle());
}

void DBManager::LoadResourceXml(KestoEngine::Object* xmlAsset, eDB table)
{
    MakeFields();
    LoadXmlInto(this, TableOf(table), xmlAsset);
}

void DBManager::LoadResourceXml(brask::String* xmlFileName, eDB table, brask::String* path)
{
    MakeFields();
    KestoEngine::Object* asset = KestoEngine::Resources::Load(S(path->ToUTF8() + "/" + xmlFileName->ToUTF8()));
    // LOAD reads the binary file, CREATE_AND_LOAD first writes it from the XML asset and then
    // reads it, and any other mode parses the XML directly.
    switch (m_eResourceLoad)
    {
        case eBinaryLoad::LOAD: LoadResourceBinaryFile(xmlFileName, table, S("DB/Bin")); break;
        case eBinaryLoad::CREATE_AND_LOAD:
        {
            const std::string folder =
                KestoEngine::Application::get_dataPath()->ToUTF8() + "/" + path->ToUTF8() + "/Bin";
            std::error_code ec;
            // A folder that already exists is no error. One that cannot be made does not raise
            // here but shows up when WriteFile fails to open the file.
            std::filesystem::create_directories(folder, ec);
            WriteBinary(table, asset, S(folder + "/" + xmlFileName->ToUTF8() + ".scab"));
            // The rows come from the file and not from the XML just parsed. The path must be "DB"
            // for the folder written above to be the one read here.
            LoadResourceBinaryFile(xmlFileName, table, S("DB/Bin"));
            break;
        }
        default: LoadXmlInto(this, TableOf(table), asset); break;
    }
}

void DBManager::LoadUpdateSceneTextXML(KestoEngine::Object* xmlAsset)
{
    MakeFields();
    LoadXmlInto(this, TableOf(eDB::TEXT), xmlAsset);
}

void DBManager::LoadUpdateSceneHeroinXML(KestoEngine::Object* xmlAsset)
{
    MakeFields();
    // Uses its own table definition instead of one found through an eDB value.
    LoadXmlInto(this, UpdateHeroinTable(), xmlAsset);
}

// The texts follow the m_eResourceLoad mode through LoadResourceXml, while the heroine rows are
// read from XML in every mode.
void DBManager::LoadUpdateSceneXml()
{
    MakeFields();
    LoadResourceXml(S("UpdateTexts"), eDB::TEXT, S("DB"));
    LoadXmlInto(this, UpdateHeroinTable(), KestoEngine::Resources::Load(S("DB/Updateheroins")));
}
} // namespace game
