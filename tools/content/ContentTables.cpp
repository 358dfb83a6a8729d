/*
 * Turns a table's XML rows into the file that the content tree serves. The rows go into a
 * temporary text asset, the data-table manager writes them enciphered to a scratch file, and that
 * file is read back and deciphered in memory. Both forms travel together in a TableFile, which is
 * then registered in the tree as a patch file. The script runtime and the manager must be running
 * first, because the asset is passed as a script object.
 */
#include "tools/content/ContentTables.h"

#include <fstream>
#include <iterator>
#include <optional>
#include <stdexcept>

#include "Runtime/BaseClasses/ClassIDs.h"
#include "Runtime/Mono/TextAsset.h"
#include "game/dbmanager/DBManagerTables.h"
#include "game/core/Cipher.h"
#include "scripting-api/bindings/ScriptingObjects.h"

namespace content
{
namespace
{
Bytes ReadAll(const std::string& path)
{
    // Binary mode keeps newline translation from altering enciphered bytes.
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("the table file " + path + " was not written");
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
} // namespace

TableFile BuildTable(game::eDB table, const std::string& xml, const std::string& scratchFile)
{
    auto* asset = static_cast<TextAsset*>(Object::Produce(ClassID(TextAsset)));
    asset->Reset();
    asset->SetName(game::TableOf(table).file);
    asset->SetScript(xml);
    auto* handle = reinterpret_cast<KestoEngine::Object*>(Scripting::ScriptingWrapperFor(asset));
    game::DBManager::get_Instance()->WriteBinary(table, handle, brask::String::New(scratchFile));
    // The wrapper handed to WriteBinary stands for this asset, so it is destroyed only after the
    // write.
    DestroySingleObject(asset);

    TableFile file;
    file.stored = ReadAll(scratchFile);
    // Deciphering works on a copy, so file.stored keeps the enciphered bytes.
    brask::Ref<game::ByteArray> bytes = game::ByteArray::New(file.stored.size());
    std::copy(file.stored.begin(), file.stored.end(), bytes->Data());
    game::ByteArray* plain = bytes.Get();
    game::Cipher::DecrpytAssetSelf(plain);
    file.deciphered.assign(plain->Data(), plain->Data() + plain->Length());
    return file;
}

std::string AddTable(ContentTree& tree, const std::string& version, game::eDB table, const std::string& xml,
                     const std::string& scratchFile)
{
    const TableFile file = BuildTable(table, xml, scratchFile);
    const std::string name = game::TableOf(table).file;
    tree.AddPatchFile({std::nullopt, version, "DB", name, std::nullopt}, FileKind::Table, file.stored, file.deciphered);
    return name;
}
} // namespace content
