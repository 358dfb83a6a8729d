#pragma once
// Shader property names as one 32-bit value each. Interning a text gives its value once; from then
// on names are compared, ordered and hashed as integers. Values:
//   -1                 unset (the default; tested before the tag, since -1 would read as tag 3)
//   tag 0 (bits 31-30) an index into the process-wide name table
//   tag 1 / 2 / 3      the graphics device's built-in vector / matrix / texture environment with
//                      the index in bits 0-29 (Runtime/GfxDevice/BuiltinShaderParams.h)
// The name table and its counter are process-wide and main-thread only. The counter is never
// reset, so a value handed out before a clean-up never comes back meaning another text.
#include <cstdint> // uint32_t

namespace Fennic
{
struct FastPropertyName
{
    enum
    {
        kTagMask = 0xC0000000u,
        kIndexMask = 0x3FFFFFFF,
        kVectorTag = 0x40000000,
        kMatrixTag = 0x80000000u,
        kTexEnvTag = 0xC0000000u,
    };

    int index = -1;

    FastPropertyName() = default;
    explicit FastPropertyName(const char* name) { Init(name); }

    // Sets the value of the text, interning it when new.
    void Init(const char* name);
    // The value of the interned name whose text has this 28-bit hash; -1 when none has. When two
    // interned texts share the hash, the one that sorts last by text wins.
    void InitBy28BitHash(uint32_t hash);
    // The text of the value ("<noninit>" when unset or unknown); a built-in synonym reads back as
    // its main name. Valid until the names are cleaned up. Linear in the table size for ordinary
    // names: for files and messages, not for drawing.
    const char* GetName() const;

    bool IsValid() const { return index != -1; }
    uint32_t Tag() const { return static_cast<uint32_t>(index) & kTagMask; }
    // A name of the device's built-in values (any of the three kinds).
    bool IsBuiltin() const { return index != -1 && Tag() != 0; }
    bool IsBuiltinVector() const { return index != -1 && Tag() == kVectorTag; }
    bool IsBuiltinMatrix() const { return index != -1 && Tag() == kMatrixTag; }
    bool IsBuiltinTexEnv() const { return index != -1 && Tag() == kTexEnvTag; }
    int BuiltinIndex() const { return index & kIndexMask; }

    friend bool operator==(FastPropertyName a, FastPropertyName b) { return a.index == b.index; }
    friend bool operator!=(FastPropertyName a, FastPropertyName b) { return a.index != b.index; }
    friend bool operator<(FastPropertyName a, FastPropertyName b) { return a.index < b.index; }
};

// The low 28 bits of the text's CRC-32 (zlib's crc32); depends on the text only.
uint32_t GenerateFastPropertyName28BitHash(const char* text);

// Frees the name table and its texts, then the built-in name lookups. The counter keeps its count.
void CleanupFastPropertyNames();
} // namespace Fennic
