/*
 * Gives an object an empty name on creation and replaces it on request, treating null as the empty
 * name.
 */
#include "Runtime/BaseClasses/NamedObject.h"

#include <cstring>

#include "Runtime/Serialize/TransferFunctions/SerializeTransfer.h"

IMPLEMENT_ABSTRACT_CLASS(NamedObject)
IMPLEMENT_OBJECT_SERIALIZE(NamedObject)

NamedObject::NamedObject(MemLabelId label, ObjectCreationMode mode) : Super(label, mode)
{
    m_Name.create_empty();
}

void NamedObject::SetName(const char* name)
{
    // strcmp below cannot take null.
    if (name == nullptr)
        name = "";
    if (std::strcmp(m_Name.c_str(), name) != 0)
        m_Name.assign(name, GetMemoryLabel());
}
