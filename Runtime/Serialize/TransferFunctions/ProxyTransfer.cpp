/*
 * Grows a type tree depth first: BeginTransfer opens a node under the active one and makes it
 * active, EndTransfer closes it, folds its size into the father and steps back up. A node opened
 * with no active father is the caller's root. Begin and End calls must pair up, and a node's own
 * size is set between the two.
 */
#include "Runtime/Serialize/TransferFunctions/ProxyTransfer.h"

ProxyTransfer::ProxyTransfer(TypeTree& root, int flags, void* objectBase, int objectSize)
    : m_TypeTree(root), m_ActiveFather(nullptr), m_ObjectPtr((char*)objectBase), m_ObjectSize(objectSize), m_Index(0)
{
    m_Flags = flags;
}

void ProxyTransfer::BeginTransfer(const char* name, const char* typeName, char* data, TransferMetaFlags flags)
{
    TypeTree* node;
    if (m_ActiveFather != nullptr)
    {
        m_ActiveFather->m_Children.emplace_back();
        node = &m_ActiveFather->m_Children.back();
        node->m_Father = m_ActiveFather;
        // Flags pass down to children except kAnyChildUsesAlignBytesFlag, which travels upward;
        // inherited, it would mark nodes that contain nothing aligned.
        node->m_MetaFlag = (flags | m_ActiveFather->m_MetaFlag) & ~(TransferMetaFlags)kAnyChildUsesAlignBytesFlag;
    }
    else
    {
        node = &m_TypeTree;
        node->m_Father = nullptr;
        node->m_MetaFlag = flags;
    }
    node->m_Type = typeName;
    node->m_Name = name;
    node->m_ByteSize = 0;

    // Ignored debug nodes get -1 and use up no number; since flags are inherited, so do their
    // descendants.
    if (!(node->m_MetaFlag & kDebugPropertyMask) || !(m_Flags & kIgnoreDebugPropertiesForIndex))
        node->m_Index = m_Index++;
    else
        node->m_Index = -1;

    m_ActiveFather = node;

    // Locals and heap elements lie outside the object and get no offset. For an object at 1000
    // with size 64, a field at 1016 gets 16.
    if (m_ObjectPtr != nullptr && data != nullptr && data >= m_ObjectPtr && data < m_ObjectPtr + m_ObjectSize)
        node->m_ByteOffset = (SInt32)(data - m_ObjectPtr);
    node->m_DirectPtr = data;
}

void ProxyTransfer::EndTransfer()
{
    TypeTree* ended = m_ActiveFather;
    TypeTree* father = ended->m_Father;
    m_ActiveFather = father;
    if (father == nullptr)
        return;
    // -1 means variable size and sticks: 4 + 4 gives 8, but one array child turns the father into
    // -1 for good.
    if (ended->m_ByteSize == -1 || father->m_ByteSize == -1)
        father->m_ByteSize = -1;
    else
        father->m_ByteSize += ended->m_ByteSize;
    if (ended->m_MetaFlag & kAnyChildUsesAlignBytesFlag)
        father->m_MetaFlag |= kAnyChildUsesAlignBytesFlag;
}

void ProxyTransfer::BeginArrayTransfer(const char* name, const char* typeName, SInt32& size, TransferMetaFlags flags)
{
    BeginTransfer(name, typeName, nullptr, flags);
    m_ActiveFather->m_IsArray = 1;
    BeginTransfer("size", "int", (char*)&size, kNoTransferFlags);
    m_ActiveFather->m_ByteSize = 4;
    EndTransfer();
}

void ProxyTransfer::EndArrayTransfer()
{
    // Replaces the sum of the count and one sample element, for example 4 + 1, which says nothing
    // about the real length.
    m_ActiveFather->m_ByteSize = -1;
    EndTransfer();
}

void ProxyTransfer::SetVersion(int version)
{
    if (m_ActiveFather)
        m_ActiveFather->m_Version = version;
}

void ProxyTransfer::Align()
{
    if (m_ActiveFather == nullptr || m_ActiveFather->m_Children.empty())
        return;
    m_ActiveFather->m_Children.back().m_MetaFlag |= kAlignBytesFlag;
    m_ActiveFather->m_MetaFlag |= kAnyChildUsesAlignBytesFlag;
}

void ProxyTransfer::TransferTypeless(unsigned* byteSize, const char* name, TransferMetaFlags metaFlags)
{
    SInt32 size = 0;
    BeginArrayTransfer(name, "TypelessData", size, metaFlags);
    UInt8 element = 0;
    BeginTransfer("data", "UInt8", (char*)&element, kNoTransferFlags);
    m_ActiveFather->m_ByteSize = 1;
    EndTransfer();
    EndArrayTransfer();
    // Marks the array node just closed, matching the alignment the binary transfers do after the
    // raw bytes.
    Align();
}

void ProxyTransfer::TransferPPtrFields()
{
    BeginTransfer("m_FileID", "int", nullptr, kHideInEditorMask);
    m_ActiveFather->m_ByteSize = 4;
    EndTransfer();
    BeginTransfer("m_PathID", "int", nullptr, kHideInEditorMask);
    m_ActiveFather->m_ByteSize = 4;
    EndTransfer();
}
