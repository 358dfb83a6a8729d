/*
 * Copies layout trees so that every child points at its new parent, and compares two trees node by
 * node to tell whether they describe the same stream.
 */
#include "Runtime/Serialize/TypeTree.h"

TypeTree::TypeTree()
    : m_Father(nullptr), m_ByteSize(-1), m_Index(-1), m_IsArray(0), m_Version(1), m_MetaFlag(kNoTransferFlags),
      m_ByteOffset(-1), m_DirectPtr(nullptr)
{
}

TypeTree::TypeTree(const TypeTree& other)
    : m_Children(other.m_Children), m_Father(other.m_Father), m_Type(other.m_Type), m_Name(other.m_Name),
      m_ByteSize(other.m_ByteSize), m_Index(other.m_Index), m_IsArray(other.m_IsArray), m_Version(other.m_Version),
      m_MetaFlag(other.m_MetaFlag), m_ByteOffset(other.m_ByteOffset), m_DirectPtr(other.m_DirectPtr)
{
    // Each copied child took its father from the source, so it still points at the source node.
    // Deeper levels were set right when the children themselves were copied.
    for (TypeTree& child : m_Children)
        child.m_Father = this;
}

TypeTree& TypeTree::operator=(const TypeTree& other)
{
    if (this == &other)
        return *this;
    m_Children = other.m_Children;
    // List assignment may reuse old nodes, which keep their father, or construct new ones, which
    // take the source's. Setting all of them covers both.
    for (TypeTree& child : m_Children)
        child.m_Father = this;
    m_Type = other.m_Type;
    m_Name = other.m_Name;
    m_ByteSize = other.m_ByteSize;
    m_Index = other.m_Index;
    m_IsArray = other.m_IsArray;
    m_Version = other.m_Version;
    m_MetaFlag = other.m_MetaFlag;
    return *this;
}

const TypeTree* TypeTree::FindChild(const char* name) const
{
    for (const TypeTree& child : m_Children)
        if (child.m_Name == name)
            return &child;
    return nullptr;
}

bool IsStreamedBinaryCompatbile(const TypeTree& a, const TypeTree& b)
{
    if (a.m_ByteSize != b.m_ByteSize || a.m_Name != b.m_Name || a.m_Type != b.m_Type || a.m_Version != b.m_Version)
        return false;
    // Only the alignment bit is compared, because padding moves the bytes that follow; a
    // difference in other flags is ignored.
    if ((a.m_MetaFlag & kAlignBytesFlag) != (b.m_MetaFlag & kAlignBytesFlag))
        return false;
    // Equal counts let the loop below test one iterator only.
    if (a.m_Children.size() != b.m_Children.size())
        return false;
    auto ia = a.m_Children.begin();
    auto ib = b.m_Children.begin();
    for (; ia != a.m_Children.end(); ++ia, ++ib)
        if (!IsStreamedBinaryCompatbile(*ia, *ib))
            return false;
    return true;
}
