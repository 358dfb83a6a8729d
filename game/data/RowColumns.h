#pragma once
// The row contract of the design-data tables: what every generated row class (tools/codecgen,
// "row" declarations) is built from and what the table loaders call.
//
//   Column codecs (five column types):
//     int     held as int32_t; XML: decimal, optional sign, blanks around; binary: 4 bytes LE
//     float   held as float;   XML: decimal with "." (and an optional exponent); binary: IEEE 754 LE
//     string  held as a string (may be absent); XML: as it is; binary: 7-bit byte count + UTF-8
//     textid  held as a Symbol in <Column>_Symbol; XML: a new Symbol; binary: as string, an absent
//             symbol as "undefined"
//     enum    held as its value; XML: a member name (case-sensitive) or a decimal number; binary: int
//   An XML value that does not convert raises FormatException (OverflowException when out of range).
//   Writing an absent plain string raises ArgumentNullException naming the row class and column.
//
//   List shapes: IndexedArray (column n is element n), AppendList (a non-zero value is appended,
//   the n-th column reads the n-th entry or 0), CommaList (a string column over an integer list:
//   parts > 0 not yet held are appended; read back joined by ",").
//
//   RowClass: one per generated row class: its name, New (the parameterless constructor), Read,
//   Write, the attribute -> setter table applied in document order, and the row's key as text.
//   A row class named R has R::kRowClass; IData<R, K>: R::get_Key() returns K.
#include <concepts>
#include <cstdint>
#include <string>

#include "game/data/ByteStream.h"
#include "game/data/Symbol.h"
#include "stand-ins/brask/ClassLibrary.h"

namespace game
{
template <class Row, class K>
concept IData = requires(Row* r)
{
    {
        r->get_Key()
        } -> std::convertible_to<K>;
};
// A plural wrapper (generated with "wrapper <Plural>"): DataList, the list of rows.
template <class Wrapper, class Row, class K>
concept IDataList = IData<Row, K> && requires(Wrapper* w)
{
    {
        w->get_DataList()->get_Item(0).Get()
        } -> std::convertible_to<Row*>;
};

// ---- Column codecs
namespace columns
{
int32_t ParseInt(brask::String* text);
float ParseFloat(brask::String* text);
uint16_t ParseUInt16(brask::String* text);
// A member name through `parse`, else a decimal number (any value, as the runtime allows).
template <class E> E ParseEnum(brask::String* text, bool (*parse)(const char*, E&))
{
    if (text == nullptr)
        brask::Throw<System::ArgumentNullException>("Value cannot be null.\nParameter name: value");
    E value{};
    if (parse(text->ToUTF8().c_str(), value))
        return value;
    return static_cast<E>(ParseInt(text));
}
void WriteString(GrowingByteWriter& w, brask::String* value, const char* rowClass, const char* column);
inline void WriteTextId(GrowingByteWriter& w, Symbol* value)
{
    w.WriteString(SymbolExt::GetStrSafe(value));
}
// The string side of a text-id column: a new Symbol from the text.
inline Symbol* TextIdFrom(brask::String* text)
{
    return Symbol::New(text);
}
} // namespace columns

// ---- List shapes
using IntList = System::Collections::Generic::List<int32_t>;
namespace shapes
{
// Append list: a value other than 0 is appended; 0 stores nothing.
void AppendSet(IntList* list, int32_t value);
// The n-th column (from 1): the n-th entry, or 0 when the list is shorter.
int32_t AppendGet(IntList* list, int32_t n);
// Comma list: every part that parses as an integer > 0 and is not held yet is appended (the list
// is not emptied first; other parts are skipped).
void CommaSet(IntList* list, brask::String* text);
// The entries > 0 joined by ","; the empty string when there is no list.
brask::String* CommaGet(IntList* list);
} // namespace shapes

// ---- Row classes
struct RowClass
{
    const char* name;
    brask::Object* (*newRow)();
    brask::Object* (*read)(ByteReader&);
    void (*write)(brask::Object*, GrowingByteWriter&);
    // Sets the property named `attribute` from its XML text; false when no settable property has
    // that name (the attribute is ignored). A value that does not convert raises.
    bool (*setAttribute)(brask::Object* row, const char* attribute, brask::String* value);
    // The row's Key as decimal text (for the loader's "last success" line).
    std::string (*keyText)(brask::Object* row);
};

// The row loader's two lines when a value does not convert; the caller then passes the error on.
void LogRowError(const RowClass& rowClass, int32_t rowsRead, const std::string& message, brask::Object* lastRow);
} // namespace game
