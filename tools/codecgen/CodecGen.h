#pragma once
// The codec generator: reads the descriptions of wire messages, records, enums and table rows and
// writes the C++ that writes and reads them. It runs on the build machine (a CMake custom command)
// and refuses, with the file and line, a description that
//   - declares a size its fields' widths do not add up to,
//   - repeats a type, enum or column name, or a command id in the receive table,
//   - names a field type, record, enum or command that does not exist.
//
// Description language (one declaration per line; "#" starts a comment; fields are indented):
//
//   commands <file>                 (given on the command line) lines "<value> <MSG_COMMAND member>"
//   enum <Name> : <i8|u8|i16|u16|i32|u32>
//     <Member> <value>
//   record <Name> <size>
//     <field> <type>
//   message <Name> <id> <size> [send-only] [tail <kind> ...]
//     <field> <type>              (the 6-byte header msgBase is implied and counted in <size>)
//     same-as <Message>           (the fields of another message, same order and widths)
//   Field types: bool u8 i8 i16 u16 i32 u32 i64 u64 text[N] bytes[N] <scalar>[N] <Record> <Record>[N]
//   Tails: records <Record> <countField> | text <lengthField> | texts <lengthField> <lengthField> |
//          record-if-zero <Record> <resultField> | card-or-item <selectorField> | opaque [<countField>]
//   send-only: a request that shares its id with a reply, or that the client never receives; it
//   stays out of the id -> class receive table.
//
//   entry <Name>                    (a value class that rows of its family hold in arrays)
//     <member> int|float
//   row <Name> [extends <Base>] key <column>|hash <textIdColumn> [wrapper <Plural>]   (a design-data row class)
//     extends: the row derives from <Base> (a row declared before it in the same family). It lists
//     all its columns in its own binary order; a column the base has stays the base's property
//     (same type and shape, required), and `array <field> <length>` naming a base's array remakes
//     it at this row's length in this row's constructor. A key column other than the root row's
//     gives the class a Key of its own that hides the root's, while the row interface (the row
//     class's key text, and callers holding a base) keeps the root's Key.
//     <Column> int|float|string|textid|enum <Enum>
//     <Column> int array <field> <index>        (indexed array element)
//     <Column> int append <field>               (append list column)
//     <Column> int append-all <field>           (append list column whose setter appends 0 too)
//     <Column> string via <Function>            (the setter stores Function(value))
//     <Column> comma <field>                    (comma list over a list of integers)
//     <Column> int|float entry <field> <index> <member>   (a member of element <index> of entries)
//     array <field> <length>                    (declares an indexed int array)
//     entries <field> <Entry> <length>          (an array of <length> new <Entry> objects)
//     list <field>                              (declares an integer list)
//     xml-only <Column> <type>                  (settable from XML, never written to binary rows)
//     method <C++ member declaration>;          (a hand-written member, declared in the class; its
//                                               header includes the families of enums and rows it names)
//
// What it writes for a family file "Login.codec" (see game/messages/CMakeLists.txt):
//   LoginMessages.gen.h/.cpp: one class per message (script class with kId, kPackedSize, Write,
//   Read, New and a field table), one struct per record (kPackedSize, Write, Read, field table);
//   rows: one script class per row with its properties, Write, Read, Key and attribute setters.
// And once: MsgCommand.gen.h/.cpp (the enum, its names) and MessageRegistry.gen.cpp (id -> class).
#include <string>
#include <vector>

namespace codecgen
{
struct Input
{
    std::string path;
    std::string text;
};

struct Options
{
    std::string commandsText;    // "<value> <name>" lines; empty when generating rows only
    std::vector<Input> families; // one file per family
    std::string headerIncludePrefix = "game/messages/";
};

struct Output
{
    std::string name; // file name
    std::string text;
};

// Returns false and fills `errors` ("file:line: message") when any description is refused.
bool Generate(const Options& options, std::vector<Output>& outputs, std::vector<std::string>& errors);
} // namespace codecgen
