/*
 * Turns each field into a Begin/End pair around its SerializeTraits, so nested fields land as
 * children and basic types end the recursion by setting their size. A container adds one array
 * node with a count and a single sample element, whatever its length. The methods share
 * m_ActiveFather, the node currently open, which is null before the root opens and after it
 * closes.
 */
#pragma once
// Builds a type tree by running a class's Transfer over a live object: nothing is read or
// written, each field only becomes a node.
#include "Runtime/Serialize/SerializeTraits.h"
#include "Runtime/Serialize/TransferFunctions/TransferBase.h"
#include "Runtime/Serialize/TypeTree.h"

class ProxyTransfer : public TransferBase
{
public:
    ProxyTransfer(TypeTree& root, int flags, void* objectBase, int objectSize);

    bool IsProxyTransfer() const { return true; }

    void BeginTransfer(const char* name, const char* typeName, char* data, TransferMetaFlags flags);
    void EndTransfer();
    void BeginArrayTransfer(const char* name, const char* typeName, SInt32& size, TransferMetaFlags flags);
    void EndArrayTransfer();
    void SetVersion(int version);
    void Align();

    template <class T> void Transfer(T& data, const char* name, TransferMetaFlags metaFlags = kNoTransferFlags)
    {
        TransferWithTypeString(data, name, SerializeTraits<T>::GetTypeString(&data), metaFlags);
    }
    template <class T>
    void TransferWithTypeString(T& data, const char* name, const char* typeName,
                                TransferMetaFlags metaFlags = kNoTransferFlags)
    {
        // An alignment requested through the field's flags marks the node the way Align() does.
        BeginTransfer(name, typeName, (char*)&data, metaFlags & ~(TransferMetaFlags)kAlignBytesFlag);
        SerializeTraits<T>::Transfer(data, *this);
        EndTransfer();
        // Must follow EndTransfer: only then is this field the last child of the active node, the
        // one Align marks.
        if (metaFlags & kAlignBytesFlag)
            Align();
    }

    // Needs an open node, since the size is written to it without a check.
    template <class T> void TransferBasicData(T&) { m_ActiveFather->m_ByteSize = (SInt32)sizeof(T); }

    void TransferTypeless(unsigned* byteSize, const char* name, TransferMetaFlags metaFlags = kNoTransferFlags);
    // Adds no nodes, because TransferTypeless has already described the bytes.
    void TransferTypelessData(unsigned, void*, int = 0) {}

    template <class T> void TransferSTLStyleArray(T& data, TransferMetaFlags metaFlags = kNoTransferFlags)
    {
        typedef typename NonConstContainerValueType<T>::type value_type;
        SInt32 size = (SInt32)data.size();
        BeginArrayTransfer("Array", "Array", size, metaFlags);
        if (!data.empty())
            Transfer(const_cast<value_type&>(reinterpret_cast<const value_type&>(*data.begin())), "data");
        else
        {
            // A default element stands in, so an empty container yields the same nodes as a filled
            // one; an empty int array still gets a 4-byte "data" child.
            value_type element{};
            Transfer(element, "data");
        }
        EndArrayTransfer();
    }
    template <class T> void TransferSTLStyleSet(T& data, TransferMetaFlags flags = kNoTransferFlags)
    {
        TransferSTLStyleArray(data, flags);
    }
    template <class T> void TransferSTLStyleMap(T& data, TransferMetaFlags flags = kNoTransferFlags)
    {
        TransferSTLStyleArray(data, flags);
    }

    // A reference: "m_FileID" and "m_PathID", both "int" with meta flag kHideInEditorMask.
    void TransferPPtrFields();

    // The reference itself is not looked at, so null and set references give the same two nodes.
    template <class P> void TransferPPtr(P&) { TransferPPtrFields(); }

    TypeTree* GetActiveNode() const { return m_ActiveFather; }

private:
    TypeTree& m_TypeTree;
    TypeTree* m_ActiveFather;
    // Start of the address range that yields byte offsets; null turns offsets off.
    char* m_ObjectPtr;
    int m_ObjectSize;
    int m_Index;
};
