#pragma once
// Symbol: a text id, the id string with its hash computed once when the id is set; the texts are
// keyed by the hash, so lookups compare integers, never strings. The hash runs over UTF-16 code
// units (h = h * 31 + c, modulo 2^32, read as signed) and serves text and bundle keys alike.
// SymbolExt: the null-safe helpers ("undefined" stands for an absent text id).
#include <cstdint>
#include <string_view>

#include "stand-ins/brask/Brask.h"

namespace game
{
class Symbol : public brask::Object
{
    BRASK_CLASS(Symbol, brask::Object)
public:
    static constexpr const char* UndefinedStr = "undefined";

    // Str "undefined".
    static Symbol* New();
    // Str = str; an absent string raises ArgumentNullException.
    static Symbol* New(brask::String* str);

    brask::String* get_Str() const { return m_Str; }
    // Stores the string and recomputes the hash; an absent string raises ArgumentNullException.
    void set_Str(brask::String* value);
    int32_t get_HashCode() const { return HashCode; }
    // "[Symbol: Str={0}, HashCode={1}]"
    brask::String* ToString() override;

    static int32_t Hash(const brask::String* s);
    static int32_t Hash(const char16_t* units, size_t length);
    // The hash of a text followed by `ascii`, from the text's hash alone (no joined text is made).
    static int32_t HashFollowedBy(int32_t hash, std::string_view ascii);
    // The hash of "undefined".
    static int32_t UndefinedHash();

    brask::Ref<brask::String> m_Str;
    int32_t HashCode;
};

class SymbolExt
{
public:
    static brask::String* GetStrSafe(Symbol* symbol);
    static int32_t GetHashCodeSafe(Symbol* symbol);
};
} // namespace game
