#pragma once
// Services on top of the transfer functions: an object's serialized form in a byte array and
// back (a deep copy of one object's data into another of its class), type trees of live objects,
// field look-up by dotted path, and the set of objects reachable through strong references.
#include <set>

#include "Runtime/Serialize/TransferFunctions/RemapPPtrTransfer.h"
#include "Runtime/Utilities/dynamic_array.h"

class Object;
class TypeTree;

// Empties bytes and writes the object's fields into it (streamed binary, no build target).
void WriteObjectToVector(Object& object, dynamic_array<UInt8>* bytes, int flags = 0);
// Reads the object's fields from the whole of bytes.
void ReadObjectFromVector(Object* object, const dynamic_array<UInt8>& bytes, int flags = 0);
// Copies every serialized field of source into destination (same class) and awakens it as
// created at run time. A class mismatch is reported and leaves destination untouched.
void CopySerialized(Object& source, Object& destination);

// Clears tree and builds the object's type tree.
void GenerateTypeTree(Object& object, TypeTree* tree, int flags = 0);
// The node reached from the root by the '.'-separated child names of path; null when a name is
// missing or there is no path. Array levels are not skipped: "Array" must be named like any other level.
const TypeTree* FindAttributeInTypeTreeNoArrays(const TypeTree& tree, const char* path);

// Gathers instance ids, following only references whose meta flags hold the strong bit.
class IDCollectorFunctor : public GenerateIDFunctor
{
public:
    explicit IDCollectorFunctor(std::set<SInt32>* ids) : m_IDs(ids) {}
    SInt32 GenerateInstanceID(SInt32 oldInstanceID, TransferMetaFlags metaFlags) override;

private:
    std::set<SInt32>* m_IDs;
};

// The strong-reference meta flag: the referenced object belongs to the referencing one
// (component lists, a component's game object, a transform's children).
enum
{
    kStrongPPtrMask = 1 << 6
};

// Adds the object's own id and the ids of everything reachable from it through strong
// references, loading objects as it goes.
void CollectPPtrs(Object& object, std::set<SInt32>* ids);
