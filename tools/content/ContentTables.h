#pragma once
// Design-data tables for the content tree: the enciphered row file the data-table manager writes
// for a table's XML rows (DBManager::WriteBinary), listed under Path "DB" by the table's file name
// and hashed after deciphering, as the loader checks it. The caller has the script runtime and the
// data-table manager up.
#include <string>

#include "game/dbmanager/DBManager.h"
#include "tools/content/ContentBuilder.h"

namespace content
{
struct TableFile
{
    Bytes stored;     // enciphered, as served and saved
    Bytes deciphered; // what the patch list's HashValue is taken over
};

// The table's row file for `xml`, written through WriteBinary into `scratchFile` and read back.
TableFile BuildTable(game::eDB table, const std::string& xml, const std::string& scratchFile);

// Adds the table to the tree at `version` ("DB" path, the table's file name); the file name used.
std::string AddTable(ContentTree& tree, const std::string& version, game::eDB table, const std::string& xml,
                     const std::string& scratchFile);
} // namespace content
