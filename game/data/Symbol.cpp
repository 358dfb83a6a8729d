/*
 * Makes text ids and hashes them. Both New overloads end in set_Str, which writes the string and
 * its hash together so that the two stay in step. The SymbolExt helpers answer a null symbol with
 * the shared "undefined" string and its hash, the same pair that Symbol::New() yields.
 */
#include "game/data/Symbol.h"

#include <string>

#include "stand-ins/brask/ClassLibrary.h"

namespace game
{
namespace
{
brask::String* Undefined()
{
    // Made once, kept as a root.
    static brask::GCHandle s_Undefined(brask::String::New(Symbol::UndefinedStr));
    return static_cast<brask::String*>(s_Undefined.Target());
}
} // namespace

Symbol* Symbol::New()
{
    return New(Undefined());
}

Symbol* Symbol::New(brask::String* str)
{
    Symbol* s = brask::NewObject<Symbol>();
    s->set_Str(str);
    return s;
}

void Symbol::set_Str(brask::String* value)
{
    if (value == nullptr)
        brask::Throw<System::ArgumentNullException>("Value cannot be null.\nParameter name: Str");
    m_Str = value;
    HashCode = Hash(value);
}

int32_t Symbol::Hash(const char16_t* units, size_t length)
{
    // Unsigned arithmetic wraps modulo 2^32, where signed overflow would be undefined. "ab" gives
    // 97 * 31 + 98 = 3105.
    uint32_t h = 0;
    for (size_t i = 0; i < length; ++i)
        h = h * 31u + static_cast<uint16_t>(units[i]);
    return static_cast<int32_t>(h);
}

int32_t Symbol::HashFollowedBy(int32_t hash, std::string_view ascii)
{
    // Carries the same recurrence on from the earlier hash: 97 for "a", followed by "b", gives
    // 3105, equal to Hash("ab"). A byte must equal its UTF-16 unit for this, hence ASCII only.
    uint32_t h = static_cast<uint32_t>(hash);
    for (char c : ascii)
        h = h * 31u + static_cast<uint8_t>(c);
    return static_cast<int32_t>(h);
}

int32_t Symbol::Hash(const brask::String* s)
{
    // A null string hashes to 0, as the empty one does.
    return s ? Hash(reinterpret_cast<const char16_t*>(s->Chars()), static_cast<size_t>(s->Length())) : 0;
}

int32_t Symbol::UndefinedHash()
{
    static const int32_t hash = Hash(u"undefined", 9);
    return hash;
}

brask::String* Symbol::ToString()
{
    return brask::String::New("[Symbol: Str=" + (m_Str ? m_Str->ToUTF8() : std::string()) +
                              ", HashCode=" + std::to_string(HashCode) + "]");
}

void Symbol::Register(brask::ClassBuilder<Symbol>& c)
{
    c.Name("", "Symbol")
        .Field("m_Str", &Symbol::m_Str, BRASK_FIELD_PRIVATE)
        .Field("HashCode", &Symbol::HashCode, BRASK_FIELD_PRIVATE)
        .Method("get_Str", &Symbol::get_Str)
        .Method("set_Str", &Symbol::set_Str)
        .Method("get_HashCode", &Symbol::get_HashCode);
}

brask::String* SymbolExt::GetStrSafe(Symbol* symbol)
{
    return symbol ? symbol->get_Str() : Undefined();
}

int32_t SymbolExt::GetHashCodeSafe(Symbol* symbol)
{
    return symbol ? symbol->get_HashCode() : Symbol::UndefinedHash();
}
} // namespace game
