#pragma once
// Assets: objects whose name is stored in their file. The name is a ConstantString, so common
// names share a table constant and copies of one name share one block.
#include "Runtime/BaseClasses/EditorExtension.h"
#include "Runtime/Containers/ConstantString.h"

#include <string>

class NamedObject : public EditorExtension
{
    REGISTER_DERIVED_ABSTRACT_CLASS(NamedObject, EditorExtension)

public:
    NamedObject(MemLabelId label, ObjectCreationMode mode);

    const char* GetName() const override { return m_Name.c_str(); }
    // Assigns under the object's own memory label; an equal name changes nothing.
    void SetName(const char* name) override;

    DECLARE_OBJECT_SERIALIZE()

    const ConstantString& GetNameString() const { return m_Name; }

protected:
    ConstantString m_Name;
};

template <class TransferFunction> void NamedObject::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    if (transfer.IsRemapPPtrTransfer())
        return;
    std::string name;
    if (!transfer.IsReading())
        name = m_Name.c_str();
    // Meta flag 1: the name's character array is hidden in the editor.
    transfer.Transfer(name, "m_Name", 1);
    transfer.Align();
    if (transfer.IsReading())
        m_Name.assign(name.c_str(), GetMemoryLabel());
}

void RegisterClass_NamedObject();
