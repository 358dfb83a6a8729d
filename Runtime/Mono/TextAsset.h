#pragma once
// An asset of text or raw bytes: data files, shader sources, and the base of script assets. The
// contents may hold any bytes, NUL included.
#include <string>

#include "Runtime/BaseClasses/NamedObject.h"

class TextAsset : public NamedObject
{
    REGISTER_DERIVED_CLASS(TextAsset, NamedObject)

public:
    TextAsset(MemLabelId label, ObjectCreationMode mode);

    // Replaces the contents; the flag is not used.
    virtual bool SetScript(const std::string& text, bool actuallyContainsBinaryData);
    virtual bool SetScript(const std::string& text) { return SetScript(text, false); }
    // Empty for plain text assets; script assets name their class.
    virtual const std::string& GetScriptClassName() const;

    void SetScriptDontDirty(const std::string& text) { m_Script = text; }
    const std::string& GetScript() const { return m_Script; }
    const std::string& GetPathName() const { return m_PathName; }
    void SetPathName(const std::string& path) { m_PathName = path; }

    DECLARE_OBJECT_SERIALIZE()

protected:
    std::string m_PathName;
    std::string m_Script;
};

template <class TransferFunction> void TextAsset::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    if (transfer.IsRemapPPtrTransfer())
        return;
    transfer.Transfer(m_Script, "m_Script", 1);
    transfer.Align();
    transfer.Transfer(m_PathName, "m_PathName", 1);
    transfer.Align();
}

void RegisterClass_TextAsset();
