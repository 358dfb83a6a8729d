/*
 * Maps the reserved parameter names to their CRC32 ids, so that code can refer to a name by enum
 * index and compare numbers. A constant list of names feeds a static table that is filled once, on
 * first use, and only read afterwards through the public functions. A lookup by index is then a
 * plain array read with no hashing. The list order is the contract: position in the list, position
 * in the table and eString value must all agree.
 */
#include "Runtime/torvel/keyword.h"

#include "Runtime/torvel/crc32.h"

namespace torvel
{
namespace
{
// Entries must stand in the order of eString, since nothing but position ties a name to its
// enumerator. Inserting or swapping a name without the same change to the enum gives later indices
// the wrong ids. An extra name fails to compile, but a missing one leaves a null pointer at the
// end, which would then be passed to processCRC32. The text is hashed exactly as written, dots
// included, so editing a name changes its id.
const char* const kNames[eLastString] = {"T",
                                         "Q",
                                         "S",
                                         "A",
                                         "B",
                                         "C",
                                         "D",
                                         "E",
                                         "X",
                                         "Y",
                                         "Z",
                                         "W",
                                         "Result",
                                         "Min",
                                         "Max",
                                         "Value",
                                         "MinMin",
                                         "MinMax",
                                         "MaxMin",
                                         "MaxMax",
                                         "In",
                                         "Out",
                                         "RangeA",
                                         "RangeB",
                                         "RangeC",
                                         "RangeD",
                                         "RangeE",
                                         "WeightA",
                                         "WeightB",
                                         "WeightC",
                                         "WeightD",
                                         "WeightE",
                                         "OutA",
                                         "OutB",
                                         "OutC",
                                         "OutD",
                                         "OutE",
                                         "Num",
                                         "Den",
                                         "Rem",
                                         "DampTime",
                                         "DeltaTime",
                                         "PreviousValue",
                                         "GravityWeight",
                                         "SrcRefX",
                                         "DstRefX",
                                         "SrcPivotX",
                                         "DstPivotX",
                                         "RefWeight",
                                         "PivotWeight",
                                         "XI",
                                         "XO",
                                         "Condition",
                                         "StateTime",
                                         "StateSpeed",
                                         "StateExitTime",
                                         "DoTransition",
                                         "NextStateStartTime",
                                         "TransitionDuration",
                                         "TransitionOffset",
                                         "TransitionStartTime",
                                         "StateMachineWeight",
                                         "TransitionTime",
                                         "BlendWeight",
                                         "StateWeight",
                                         "StabilizeFeet",
                                         "RootX",
                                         "LeftFoot.WeightT",
                                         "LeftFoot.WeightR",
                                         "RightFoot.WeightT",
                                         "RightFoot.WeightR",
                                         "ComputeSource",
                                         "LookAt",
                                         "LeftFootX",
                                         "RightFootX",
                                         "LeftFootSpeedT",
                                         "LeftFootSpeedQ",
                                         "RightFootSpeedT",
                                         "RightFootSpeedQ",
                                         "LeftFootStableT",
                                         "LeftFootStableQ",
                                         "RightFootStableT",
                                         "RightFootStableQ",
                                         "RootSpeedT",
                                         "RootSpeedQ",
                                         "RootStableT",
                                         "RootStableQ",
                                         "LeftFootProjX",
                                         "RightFootProjX",
                                         "PlantFeet",
                                         "LeftFootSafeX",
                                         "RightFootSafeX",
                                         "PositionX",
                                         "PositionY",
                                         "PositionZ",
                                         "QuaternionX",
                                         "QuaternionY",
                                         "QuaternionZ",
                                         "QuaternionW",
                                         "ScaleX",
                                         "ScaleY",
                                         "ScaleZ",
                                         "DynamicCurve"};

// Wraps the array in a struct so that the function below can value-initialise it and return it by
// reference.
struct Table
{
    ReserveKeyword entries[eLastString];
};

// The entries start as id 0 and no name, then take each name's id in index order. Both steps
// are function-local statics, so concurrent first calls wait for the one that builds.
Table& EmptyTable()
{
    static Table table{};
    return table;
}
// Must run only once, since it writes to the shared table; ReserveKeywordTable ensures that by
// calling it from a static initialiser. The pointer it returns refers to static storage and stays
// valid for callers to keep.
const ReserveKeyword* BuildTable()
{
    Table& table = EmptyTable();
    for (int i = 0; i < eLastString; ++i)
    {
        table.entries[i].m_ID = processCRC32(kNames[i]);
        // Stores the pointer, not a copy. The names are string literals, which live as long as the
        // program, so the table has nothing to free.
        table.entries[i].m_Keyword = kNames[i];
    }
    return table.entries;
}
} // namespace

// Returns the first of eLastString entries, with no terminating entry, so a caller that walks the
// table must use that count. The caller does not own it. The names are constant-initialised, so
// they are already in place if the first call comes from a static initialiser in another source
// file.
const ReserveKeyword* ReserveKeywordTable()
{
    static const ReserveKeyword* const table = BuildTable();
    return table;
}

// Gives the id for a reserved name: index 0 returns the CRC32 of "T" and index 1 that of "Q". The
// first call may build the whole table; later ones just read it.
std::uint32_t CRCKey(eString index)
{
    // The index is not range-checked. It must be at least 0 and below eLastString, which is itself
    // a count and one past the last entry.
    return ReserveKeywordTable()[index].m_ID;
}
} // namespace torvel
