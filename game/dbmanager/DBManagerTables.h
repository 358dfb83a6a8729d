#pragma once
// The manager's table list (DBManager.cpp): each table's file name, eDB value, row class and how
// its rows join its container. Shared by the load flows and the per-table procedures.
#include "game/dbmanager/DBManager.h"

namespace game
{
struct TableDef
{
    eDB db;                   // MAX for the patch screen's heroine lines, which are no eDB table
    const char* file;         // the XML asset, binary row file and download name
    const RowClass* rowClass; // null while the table's row class is not part of this build
    // Adds every row to the container, or none: a row whose key the container or an earlier row
    // holds raises ArgumentException before anything is added.
    void (*add)(DBManager* manager, RowList* rows);
};

// The table of an eDB value (MAX and values outside the list raise ArgumentOutOfRangeException).
const TableDef& TableOf(eDB db);
// The patch screen's heroine lines ("Updateheroins").
const TableDef& UpdateHeroinTable();
} // namespace game
