/*
 * Runs an object's VirtualRedirectTransfer with different transfers to store it in memory, load it
 * back, describe its layout or gather its references. CopySerialized chains these: it compares
 * layouts where the source asks for that, writes the source to a temporary buffer and reads that
 * into the destination. Writing, reading and copying return nothing and report failure only
 * through ErrorString.
 */
#include "Runtime/Serialize/TransferUtility.h"

#include <cstring>

#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/Serialize/SerializationCaching.h"
#include "Runtime/Serialize/TransferFunctions/ProxyTransfer.h"
#include "Runtime/Serialize/TransferFunctions/StreamedBinaryRead.h"
#include "Runtime/Serialize/TransferFunctions/StreamedBinaryWrite.h"
#include "Runtime/Serialize/TypeTree.h"
#include "Runtime/Utilities/LogAssert.h"

void WriteObjectToVector(Object& object, dynamic_array<UInt8>* bytes, int flags)
{
    bytes->clear();
    MemoryCacheWriter memory(*bytes);
    StreamedBinaryWrite<false> write;
    CachedWriter& cache = write.Init(flags, BuildTargetSelection::NoTarget());
    cache.InitWrite(memory);
    object.VirtualRedirectTransfer(write);
    const size_t position = cache.GetPosition();
    // The buffer started empty, so the writer's position must equal its final size.
    if (!cache.CompleteWriting() || position != bytes->size())
        ErrorString("Error while writing serialized data.");
}

// Pass the flags the bytes were written with: they decide whether a reference is read as an
// instance id or as a file-local pair.
void ReadObjectFromVector(Object* object, const dynamic_array<UInt8>& bytes, int flags)
{
    MemoryCacheReader memory(bytes);
    StreamedBinaryRead<false> read;
    CachedReader& cache = read.Init(flags);
    cache.InitRead(memory, 0, bytes.size());
    object->VirtualRedirectTransfer(read);
    const size_t end = cache.End();
    // A read that ran out of bytes has already been reported by the reader as the stream's
    // corruption; it is a failed read all the same.
    if (end > bytes.size() || cache.IsOutOfBounds())
        ErrorString("Error while reading serialized data.");
}

void GenerateTypeTree(Object& object, TypeTree* tree, int flags)
{
    *tree = TypeTree();
    // With the class's size every field inside the object gets its byte position.
    const Object::RTTI* rtti = Object::ClassIDToRTTI(object.GetClassID());
    // Without type information the size is 0, so no address falls in range and the tree is built
    // without offsets.
    ProxyTransfer proxy(*tree, flags, &object, rtti != nullptr ? rtti->size : 0);
    object.VirtualRedirectTransfer(proxy);
}

void CopySerialized(Object& source, Object& destination)
{
    if (source.GetClassID() != destination.GetClassID())
    {
        ErrorString("Source and Destination Types do not match");
        return;
    }
    // For such classes an equal class id does not prove an equal layout, so the trees are compared
    // before the destination is touched.
    if (source.GetNeedsPerObjectTypeTree())
    {
        TypeTree sourceTree, destinationTree;
        GenerateTypeTree(source, &sourceTree, kIsCloningObject);
        GenerateTypeTree(destination, &destinationTree, kIsCloningObject);
        if (!IsStreamedBinaryCompatbile(sourceTree, destinationTree))
        {
            ErrorString("Source and Destination Types do not match");
            return;
        }
    }
    dynamic_array<UInt8> bytes(kMemTempAlloc);
    WriteObjectToVector(source, &bytes, kIsCloningObject);
    ReadObjectFromVector(&destination, bytes, kIsCloningObject);
    // Comes last so that the object wakes up with its new fields in place.
    destination.AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
}

// Follows dot-separated names down from the root, whose own name is not part of the path: "a.b"
// finds child a, then its child b. The result points into the given tree, and the first of equally
// named siblings wins.
const TypeTree* FindAttributeInTypeTreeNoArrays(const TypeTree& tree, const char* path)
{
    if (path == nullptr)
        return nullptr;
    const TypeTree* current = &tree;
    const char* component = path;
    for (;;)
    {
        const char* dot = std::strchr(component, '.');
        const size_t length = dot != nullptr ? static_cast<size_t>(dot - component) : std::strlen(component);
        const TypeTree* found = nullptr;
        for (const TypeTree& child : current->m_Children)
        {
            // The component may end at a dot instead of a terminator, so lengths are compared
            // first; "m_Pos" therefore does not match "m_Position".
            if (child.m_Name.size() == length && std::memcmp(child.m_Name.data(), component, length) == 0)
            {
                found = &child;
                break;
            }
        }
        if (found == nullptr)
            return nullptr;
        if (dot == nullptr)
            return found;
        current = found;
        component = dot + 1;
    }
}

SInt32 IDCollectorFunctor::GenerateInstanceID(SInt32 oldInstanceID, TransferMetaFlags metaFlags)
{
    // Other references are neither recorded nor followed.
    if ((metaFlags & kStrongPPtrMask) == 0)
        return oldInstanceID;
    Object* object = PPtr<Object>::FromInstanceID(oldInstanceID).Resolve();
    // insert fails for an id already in the set, which ends cycles: with A to B to A, the second A
    // stops the walk.
    if (object == nullptr || !m_IDs->insert(oldInstanceID).second)
        return oldInstanceID;
    // A fresh transfer starts with an empty flag stack, so flags of the fields that led here do
    // not reach this object's own references.
    RemapPPtrTransfer transfer(0, false);
    transfer.SetGenerateIDFunctor(this);
    object->VirtualRedirectTransfer(transfer);
    return oldInstanceID;
}

void CollectPPtrs(Object& object, std::set<SInt32>* ids)
{
    IDCollectorFunctor collector(ids);
    // The strong flag lets the starting object pass the collector's test, so its own id is
    // collected too. If the set already holds that id, nothing is walked.
    collector.GenerateInstanceID(object.GetInstanceID(), kStrongPPtrMask);
}
