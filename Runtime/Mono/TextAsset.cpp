/*
 * Stores a text asset's contents as given, reporting success, and answers an empty class name by
 * reference to a static string.
 */
#include "Runtime/Mono/TextAsset.h"

#include "Runtime/Serialize/TransferFunctions/SerializeTransfer.h"

IMPLEMENT_CLASS(TextAsset)
IMPLEMENT_OBJECT_SERIALIZE(TextAsset)

TextAsset::TextAsset(MemLabelId label, ObjectCreationMode mode) : Super(label, mode) {}

bool TextAsset::SetScript(const std::string& text, bool)
{
    m_Script = text;
    return true;
}

const std::string& TextAsset::GetScriptClassName() const
{
    static const std::string empty;
    return empty;
}
