#pragma once
// Bit sets that travel with every transfer (instruction flags) and with every field (meta flags).
#include <cstdint>

// How an object is being transferred; class code may branch on these.
enum TransferInstructionFlags
{
    kNoTransferInstructionFlags = 0,
    // References are file-local (local file index, local path id), translated through the
    // persistent manager. Without it a reference is the raw instance id (in-memory copies).
    kReadWriteFromSerializedFile = 1 << 0,
    // Type-tree building only: nodes whose meta flags hold kDebugPropertyMask get no index.
    kIgnoreDebugPropertiesForIndex = 1 << 5,
    // Always added to the options of an opened serialized file.
    kSerializedFileOptions = 1 << 8,
    // The transfer copies an object for instantiation.
    kIsCloningObject = 1 << 14,
    // The object is being read on the loading thread.
    kThreadedSerialization = 1 << 23,
    // The object comes from a built-in resource file.
    kIsBuiltinResourcesFile = 1 << 24,
};

typedef uint32_t TransferMetaFlags;

enum
{
    kNoTransferFlags = 0,
    // On a reference's file id and path id and on a string's character array; carried only.
    kHideInEditorMask = 1 << 0,
    // Excluded from type-tree indexing under kIgnoreDebugPropertiesForIndex.
    kDebugPropertyMask = 1 << 12,
    // The stream is padded to a multiple of 4 after this field's data.
    kAlignBytesFlag = 1 << 14,
    // Some field inside this one aligns (type trees only).
    kAnyChildUsesAlignBytesFlag = 1 << 15,
};

// The build target that a written stream is meant for; recorded for class code that writes
// platform-dependent data.
struct BuildTargetSelection
{
    int platform = 9;
    int subTarget = 0;
    static BuildTargetSelection NoTarget() { return BuildTargetSelection{-2, 0}; }
};

// A reference inside a file: local file index (0 the file itself, n its n-th external file)
// and local path id (0 null).
struct LocalSerializedObjectIdentifier
{
    int32_t localSerializedFileIndex = 0;
    int32_t localIdentifierInFile = 0;
};
