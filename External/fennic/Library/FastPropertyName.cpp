/*
 * Turns property-name texts into integers and back through one process-wide map. A text is looked
 * up in the map first, then among the built-in vector, matrix and texture-environment names, and
 * otherwise takes the next counter value. Reading back follows the tag bits: built-in values ask
 * the built-in lookups, ordinary ones scan the map. Clean-up drops both, and the next interning
 * sets them up again.
 */
#include "External/fennic/Library/FastPropertyName.h"

#include <cstring> // strlen
#include <map>     // the name table, in byte-wise text order
#include <string>

#include <zlib.h> // crc32

#include "Runtime/GfxDevice/BuiltinShaderParams.h"

namespace Fennic
{
namespace
{
const char kNotInitialized[] = "<noninit>";

typedef std::map<std::string, int> NameTable;
NameTable* s_Names = nullptr;
// The next name-table index; never reset.
int s_NameCounter = 0;
} // namespace

void FastPropertyName::Init(const char* name)
{
    if (s_Names == nullptr)
    {
        // Static initialisers of other areas intern names before the engine starts, so the first
        // interning creates the built-in lookups too.
        InitializeBuiltinShaderParamNames();
        // The pointer doubles as the mark that the built-in lookups are ready, so the two are
        // created and dropped together.
        s_Names = new NameTable;
    }
    const std::string text = name != nullptr ? name : "";
    const auto found = s_Names->find(text);
    if (found != s_Names->end())
    {
        index = found->second;
        return;
    }
    // The tag is merged into the index: built-in vector 5 becomes 0x40000005, while the first
    // ordinary name becomes plain 0.
    int builtin = 0;
    if (IsVectorBuiltinParam(text.c_str(), &builtin))
        index = builtin | kVectorTag;
    else if (IsMatrixBuiltinParam(text.c_str(), &builtin))
        index = static_cast<int>(builtin | kMatrixTag);
    else if (IsTexEnvBuiltinParam(text.c_str(), &builtin))
        index = static_cast<int>(builtin | kTexEnvTag);
    else
        index = s_NameCounter++;
    s_Names->emplace(text, index);
}

void FastPropertyName::InitBy28BitHash(uint32_t hash)
{
    index = -1;
    if (s_Names == nullptr)
        return;
    // The scan has no early exit, which is what lets the last match in text order win. Only texts
    // interned so far can match.
    for (const auto& entry : *s_Names)
        if (GenerateFastPropertyName28BitHash(entry.first.c_str()) == hash)
            index = entry.second;
}

const char* FastPropertyName::GetName() const
{
    if (index == -1)
        return kNotInitialized;
    const char* builtin = nullptr;
    switch (Tag())
    {
        case kMatrixTag: builtin = GetBuiltinMatrixParamName(BuiltinIndex()); break;
        case kTexEnvTag: builtin = GetBuiltinTexEnvParamName(BuiltinIndex()); break;
        case kVectorTag: builtin = GetBuiltinVectorParamName(BuiltinIndex()); break;
        default:
            if (s_Names != nullptr)
                for (const auto& entry : *s_Names)
                    if (entry.second == index)
                        return entry.first.c_str();
            return kNotInitialized;
    }
    return builtin != nullptr ? builtin : kNotInitialized;
}

uint32_t GenerateFastPropertyName28BitHash(const char* text)
{
    if (text == nullptr)
        return 0;
    const uLong crc = crc32(0L, reinterpret_cast<const Bytef*>(text), static_cast<uInt>(std::strlen(text)));
    return static_cast<uint32_t>(crc) & 0x0FFFFFFFu;
}

void CleanupFastPropertyNames()
{
    delete s_Names;
    s_Names = nullptr;
    CleanupBuiltinShaderParamNames();
}
} // namespace Fennic
