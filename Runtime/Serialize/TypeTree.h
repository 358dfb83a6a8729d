#pragma once
// The self-description of a class's serialized layout: one node per field with its name, type
// name, fixed streamed size (-1 when it varies), array marker, version and meta flags.
#include <list>
#include <string>

#include "Runtime/Serialize/SerializationMetaFlags.h"
#include "Runtime/Serialize/SerializeTypes.h"

class TypeTree
{
public:
    typedef std::list<TypeTree> TypeTreeList;
    typedef TypeTreeList::iterator iterator;
    typedef TypeTreeList::const_iterator const_iterator;

    TypeTree();
    // Copies every field; the copied children point at the new node as their father.
    TypeTree(const TypeTree& other);
    // Replaces the children with copies of the source's and copies type, name, byte size, index,
    // array marker, version and meta flags; byte offset, direct pointer and father stay.
    TypeTree& operator=(const TypeTree& other);

    TypeTreeList m_Children;
    TypeTree* m_Father;
    std::string m_Type;
    std::string m_Name;
    SInt32 m_ByteSize;
    SInt32 m_Index;
    SInt32 m_IsArray;
    SInt32 m_Version;
    TransferMetaFlags m_MetaFlag;
    SInt32 m_ByteOffset;
    void* m_DirectPtr;

    // Looks a direct child up by name; null when absent.
    const TypeTree* FindChild(const char* name) const;
};

// True when the two trees would read and write the same bytes.
bool IsStreamedBinaryCompatbile(const TypeTree& a, const TypeTree& b);
