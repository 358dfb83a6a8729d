#include "tools/codecgen/CodecGen.h"

#include <algorithm>
#include <cctype>
#include <functional>
#include <map>
#include <set>
#include <sstream>

namespace codecgen
{
namespace
{
struct Scalar
{
    const char* name;
    const char* cpp;
    int width;
    const char* kind;
};
const Scalar kScalars[] = {
    {"bool", "bool", 1, "Bool"},   {"u8", "uint8_t", 1, "U8"},    {"i8", "int8_t", 1, "I8"},
    {"i16", "int16_t", 2, "I16"},  {"u16", "uint16_t", 2, "U16"}, {"i32", "int32_t", 4, "I32"},
    {"u32", "uint32_t", 4, "U32"}, {"i64", "int64_t", 8, "I64"},  {"u64", "uint64_t", 8, "U64"},
};
const Scalar* FindScalar(const std::string& name)
{
    for (const Scalar& s : kScalars)
        if (name == s.name)
            return &s;
    return nullptr;
}

struct Where
{
    std::string file;
    int line = 0;
    std::string Text() const { return file + ":" + std::to_string(line); }
};

struct Field
{
    std::string name;
    std::string type; // as written
    Where where;
    // Resolved:
    std::string base; // scalar name, "text", "bytes" or a record name
    int count = 0;    // array length (0: not an array); for text/bytes the byte count
    bool isArray = false;
    int width = 0;
    int offset = 0;
    std::string cpp; // the C++ member type
};

struct Tail
{
    std::string kind; // empty: none
    std::vector<std::string> args;
    Where where;
};

struct TypeDecl
{
    bool message = false;
    std::string name;
    std::string family;
    int id = 0;
    int size = 0;
    bool sendOnly = false;
    bool libraryReply = false; // its reply handler lives in the library that owns the reply
    std::string sameAs;
    std::vector<Field> fields;
    Tail tail;
    Where where;
    bool resolved = false;
    bool resolving = false;
};

struct Column
{
    std::string name;
    std::string type; // int float string textid enum comma
    std::string enumName;
    std::string shape; // "", "array", "append", "appendall", "comma"
    std::string field; // the shared array or list field
    int index = 0;     // array element, or the append column's place (from 1)
    bool xmlOnly = false;
    std::string via;    // a string column's setter passes the text through this function first
    std::string member; // an entry column's member of its element
    Where where;
};

struct Storage
{
    std::string name;
    bool isArray = false; // else an integer list
    int length = 0;
    std::string entry; // an array of entry objects of this class; empty for an int array or list
    std::string lazy;  // entries made on first use by this accessor; empty: all made by the constructor
    Where where;
};

// A small value class (no table of its own) whose objects a row holds in an array: each column
// over it reads and writes one member of one element.
struct EntryDecl
{
    std::string name;
    std::string family;
    // name, and "int", "float", "enum:<Enum>" or "int[<length>]" (an int array made by New)
    std::vector<std::pair<std::string, std::string>> members;
    Where where;
};

struct RowDecl
{
    std::string name;
    std::string family;
    std::string keyColumn;
    bool keyIsHash = false;
    std::string wrapper; // the plural wrapper class, or empty
    std::string base;    // the row class this one derives from, or empty
    std::vector<Column> columns;
    std::vector<Storage> storage;
    std::vector<std::string> methods; // hand-written members declared in the class
    Where where;
};

struct EnumDecl
{
    std::string name;
    std::string underlying;
    std::vector<std::pair<std::string, long long>> members;
    std::string family;
    Where where;
};

std::vector<std::string> Words(const std::string& line)
{
    std::vector<std::string> out;
    std::istringstream in(line);
    std::string w;
    while (in >> w)
        out.push_back(w);
    return out;
}

bool ParseInt(const std::string& s, long long& out)
{
    if (s.empty())
        return false;
    size_t i = s[0] == '-' ? 1 : 0;
    if (i == s.size())
        return false;
    for (size_t k = i; k < s.size(); ++k)
        if (!std::isdigit(static_cast<unsigned char>(s[k])))
            return false;
    out = std::stoll(s);
    return true;
}

class Generator
{
public:
    explicit Generator(const Options& o) : m_Options(o) {}

    bool Run(std::vector<Output>& outputs, std::vector<std::string>& errors)
    {
        if (!m_Options.commandsText.empty())
            ParseCommands();
        for (const Input& in : m_Options.families)
            ParseFamily(in);
        if (m_Errors.empty())
            Resolve();
        if (m_Errors.empty())
            ResolveRows();
        if (m_Errors.empty())
            Emit(outputs);
        errors = m_Errors;
        return m_Errors.empty();
    }

private:
    void Error(const Where& w, const std::string& message) { m_Errors.push_back(w.Text() + ": " + message); }

    void ParseCommands()
    {
        std::istringstream in(m_Options.commandsText);
        std::string line;
        int lineNo = 0;
        while (std::getline(in, line))
        {
            ++lineNo;
            const Where w{"commands", lineNo};
            const auto words = Words(line.substr(0, line.find('#')));
            if (words.empty())
                continue;
            long long value = 0;
            if (words.size() != 2 || !ParseInt(words[0], value) || value < 0 || value > 65535)
            {
                Error(w, "expected \"<value 0..65535> <name>\"");
                continue;
            }
            if (m_CommandByValue.count((int)value))
                Error(w, "duplicate command id " + words[0]);
            if (m_CommandNames.count(words[1]))
                Error(w, "duplicate command name " + words[1]);
            m_CommandByValue[(int)value] = words[1];
            m_CommandNames.insert(words[1]);
            m_Commands.push_back({(int)value, words[1]});
        }
    }

    std::string FamilyOf(const std::string& path)
    {
        std::string base = path.substr(path.find_last_of('/') + 1);
        return base.substr(0, base.find('.'));
    }

    void ParseFamily(const Input& in)
    {
        const std::string family = FamilyOf(in.path);
        m_Families.push_back(family);
        std::istringstream text(in.text);
        std::string line;
        int lineNo = 0;
        TypeDecl* current = nullptr;
        EnumDecl* currentEnum = nullptr;
        RowDecl* currentRow = nullptr;
        EntryDecl* currentEntry = nullptr;
        while (std::getline(text, line))
        {
            ++lineNo;
            const Where w{in.path, lineNo};
            const bool indented = !line.empty() && (line[0] == ' ' || line[0] == '\t');
            const auto words = Words(line.substr(0, line.find('#')));
            if (words.empty())
                continue;
            if (indented)
            {
                if (currentRow)
                {
                    ParseRowLine(*currentRow, words, w);
                    continue;
                }
                if (currentEntry)
                {
                    long long n = 0;
                    if (words.size() == 2 && (words[1] == "int" || words[1] == "float"))
                        currentEntry->members.push_back({words[0], words[1]});
                    else if (words.size() == 3 && words[1] == "enum")
                        currentEntry->members.push_back({words[0], "enum:" + words[2]});
                    else if (words.size() == 2 && words[1].rfind("int[", 0) == 0 && words[1].back() == ']' &&
                             ParseInt(words[1].substr(4, words[1].size() - 5), n) && n > 0)
                        currentEntry->members.push_back({words[0], words[1]});
                    else
                        Error(w, "expected \"<member> int|float|enum <Enum>|int[<length>]\"");
                    continue;
                }
                if (currentEnum)
                {
                    long long v = 0;
                    if (words.size() != 2 || !ParseInt(words[1], v))
                        Error(w, "expected \"<Member> <value>\"");
                    else
                        currentEnum->members.push_back({words[0], v});
                    continue;
                }
                if (!current)
                {
                    Error(w, "a field outside any declaration");
                    continue;
                }
                if (words[0] == "same-as" && words.size() == 2 && current->message)
                {
                    current->sameAs = words[1];
                    continue;
                }
                if (words.size() != 2)
                {
                    Error(w, "expected \"<field> <type>\"");
                    continue;
                }
                Field f;
                f.name = words[0];
                f.type = words[1];
                f.where = w;
                current->fields.push_back(f);
                continue;
            }
            current = nullptr;
            currentEnum = nullptr;
            currentRow = nullptr;
            currentEntry = nullptr;
            if (words[0] == "entry")
            {
                if (words.size() != 2)
                {
                    Error(w, "expected \"entry <Name>\"");
                    continue;
                }
                DeclareName(words[1], w);
                m_Entries.push_back({words[1], family, {}, w});
                currentEntry = &m_Entries.back();
            }
            else if (words[0] == "row")
            {
                // "row <Name> extends <Base> key ...": the same declaration over a base row class.
                std::vector<std::string> rw = words;
                std::string base;
                if (rw.size() >= 4 && rw[2] == "extends")
                {
                    base = rw[3];
                    rw.erase(rw.begin() + 2, rw.begin() + 4);
                }
                if ((rw.size() != 4 && !(rw.size() == 6 && rw[4] == "wrapper")) || (rw[2] != "key" && rw[2] != "hash"))
                {
                    Error(w, "expected \"row <Name> [extends <Base>] key|hash <column> [wrapper <Plural>]\"");
                    continue;
                }
                DeclareName(rw[1], w);
                RowDecl r;
                if (rw.size() == 6)
                {
                    DeclareName(rw[5], w);
                    r.wrapper = rw[5];
                }
                r.name = rw[1];
                r.base = base;
                r.family = family;
                r.keyColumn = rw[3];
                r.keyIsHash = rw[2] == "hash";
                r.where = w;
                m_Rows.push_back(r);
                currentRow = &m_Rows.back();
            }
            else if (words[0] == "enum")
            {
                if (words.size() != 4 || words[2] != ":")
                {
                    Error(w, "expected \"enum <Name> : <underlying>\"");
                    continue;
                }
                const Scalar* s = FindScalar(words[3]);
                if (!s || s->width > 4 || words[3] == "bool")
                {
                    Error(w, "unknown enum underlying type " + words[3]);
                    continue;
                }
                DeclareName(words[1], w);
                m_Enums.push_back({words[1], words[3], {}, family, w});
                currentEnum = &m_Enums.back();
            }
            else if (words[0] == "record" || words[0] == "message")
            {
                const bool message = words[0] == "message";
                const size_t need = message ? 4 : 3;
                long long id = 0, size = 0;
                if (words.size() < need || (message && !ParseInt(words[2], id)) || !ParseInt(words[need - 1], size) ||
                    size < 0)
                {
                    Error(w, message ? "expected \"message <Name> <id> <size> ...\""
                                     : "expected \"record <Name> <size>\"");
                    continue;
                }
                DeclareName(words[1], w);
                TypeDecl t;
                t.message = message;
                t.name = words[1];
                t.family = family;
                t.id = (int)id;
                t.size = (int)size;
                t.where = w;
                for (size_t i = need; i < words.size(); ++i)
                {
                    if (message && words[i] == "send-only")
                        t.sendOnly = true;
                    else if (message && words[i] == "library-reply")
                        t.libraryReply = true;
                    else if (message && words[i] == "tail" && i + 1 < words.size())
                    {
                        t.tail.kind = words[i + 1];
                        t.tail.args.assign(words.begin() + (long)i + 2, words.end());
                        t.tail.where = w;
                        break;
                    }
                    else
                        Error(w, "unknown word " + words[i]);
                }
                if (t.sendOnly && t.libraryReply)
                    Error(w, "a send-only message has no reply handler: " + t.name);
                m_Types.push_back(t);
                current = &m_Types.back();
            }
            else
                Error(w, "unknown declaration " + words[0]);
        }
    }

    void ParseRowLine(RowDecl& row, const std::vector<std::string>& words, const Where& w)
    {
        if (words[0] == "method")
        {
            std::string decl;
            for (size_t k = 1; k < words.size(); ++k)
                decl += (k > 1 ? " " : "") + words[k];
            if (words.size() < 3 || (decl.back() != ';' && decl.back() != '}'))
                Error(w, "expected \"method <member declaration>\"");
            else
                row.methods.push_back(decl);
            return;
        }
        if (words[0] == "entries")
        {
            long long n = 0;
            const bool lazy = words.size() == 6 && words[4] == "lazy";
            if ((words.size() != 4 && !lazy) || !ParseInt(words[3], n) || n <= 0)
            {
                Error(w, "expected \"entries <field> <Entry> <length> [lazy <Accessor>]\"");
                return;
            }
            for (const Storage& st : row.storage)
                if (st.name == words[1])
                    Error(w, "duplicate field " + words[1] + " of " + row.name);
            row.storage.push_back({words[1], true, (int)n, words[2], lazy ? words[5] : "", w});
            return;
        }
        if (words[0] == "array" || words[0] == "list")
        {
            long long n = 0;
            const bool isArray = words[0] == "array";
            if ((isArray && (words.size() != 3 || !ParseInt(words[2], n) || n <= 0)) || (!isArray && words.size() != 2))
            {
                Error(w, isArray ? "expected \"array <field> <length>\"" : "expected \"list <field>\"");
                return;
            }
            for (const Storage& st : row.storage)
                if (st.name == words[1])
                    Error(w, "duplicate field " + words[1] + " of " + row.name);
            row.storage.push_back({words[1], isArray, (int)n, "", "", w});
            return;
        }
        Column c;
        c.where = w;
        size_t i = 0;
        if (words[0] == "xml-only")
        {
            c.xmlOnly = true;
            i = 1;
        }
        if (words.size() < i + 2)
        {
            Error(w, "expected \"<Column> <type>\"");
            return;
        }
        c.name = words[i];
        c.type = words[i + 1];
        std::vector<std::string> rest(words.begin() + (long)i + 2, words.end());
        bool ok = true;
        if (rest.size() == 2 && rest[0] == "via")
        {
            if (c.type != "string")
            {
                Error(w, "only a string column takes \"via\": " + c.name + " of " + row.name);
                return;
            }
            c.via = rest[1];
            rest.clear();
        }
        if (c.type == "enum")
        {
            // An enum column may sit in an array or list too: held there as its int value.
            ok = !rest.empty();
            if (ok)
            {
                c.enumName = rest[0];
                rest.erase(rest.begin());
            }
        }
        const bool own = rest.size() == 1 && rest[0] == "own";
        if (own) // getter and setter written by hand (Write and Read go through them)
            c.shape = "own";
        if (!ok || own || (c.type == "enum" && rest.empty()))
        {
        }
        else if (c.type == "comma")
        {
            ok = rest.size() == 1;
            if (ok)
            {
                c.shape = "comma";
                c.field = rest[0];
            }
        }
        else if ((c.type == "int" || c.type == "float" || c.type == "enum") && !rest.empty() && rest[0] == "entry")
        {
            long long n = 0;
            ok = rest.size() == 4 && ParseInt(rest[2], n) && n >= 0;
            if (ok)
            {
                c.shape = "entry";
                c.field = rest[1];
                c.index = (int)n;
                c.member = rest[3];
            }
        }
        else if ((c.type == "int" || c.type == "enum") && !rest.empty())
        {
            long long n = 0;
            if (rest[0] == "array" && rest.size() == 3 && ParseInt(rest[2], n) && n >= 0)
            {
                c.shape = "array";
                c.field = rest[1];
                c.index = (int)n;
            }
            else if ((rest[0] == "append" || rest[0] == "append-all") && rest.size() == 2)
            {
                c.shape = rest[0] == "append" ? "append" : "appendall";
                c.field = rest[1];
                int place = 1;
                for (const Column& o : row.columns)
                    place += (o.shape == "append" || o.shape == "appendall") && o.field == c.field;
                c.index = place;
            }
            else
                ok = false;
        }
        else if (c.type == "int" || c.type == "float" || c.type == "string" || c.type == "textid")
            ok = rest.empty();
        else
        {
            Error(w, "unknown column type " + c.type + " in " + row.name);
            return;
        }
        if (!ok)
        {
            Error(w, "malformed column " + c.name + " of " + row.name);
            return;
        }
        for (const Column& o : row.columns)
            if (o.name == c.name)
                Error(w, "duplicate column name " + c.name + " in " + row.name);
        row.columns.push_back(c);
    }

    const Storage* StorageOf(const RowDecl& row, const std::string& name)
    {
        for (const Storage& st : row.storage)
            if (st.name == name)
                return &st;
        return InheritedStorage(row, name);
    }

    const EnumDecl* FindEnum(const std::string& name)
    {
        for (const EnumDecl& e : m_Enums)
            if (e.name == name)
                return &e;
        return nullptr;
    }

    const EntryDecl* FindEntry(const std::string& name, const std::string& family)
    {
        for (const EntryDecl& e : m_Entries)
            if (e.name == name && e.family == family)
                return &e;
        return nullptr;
    }

    // Whether the entry has a member that a column of `c`'s type reads: "N" names an int, float
    // or enum member, "N[k]" element k of an int array member.
    bool EntryMemberFits(const std::string& entry, const Column& c)
    {
        std::string member = c.member;
        long long k = -1;
        if (const size_t open = member.find('['); open != std::string::npos)
        {
            if (member.back() != ']' || !ParseInt(member.substr(open + 1, member.size() - open - 2), k) || k < 0)
                return false;
            member = member.substr(0, open);
        }
        const std::string want = c.type == "enum" ? "enum:" + c.enumName : c.type;
        for (const EntryDecl& e : m_Entries)
            if (e.name == entry)
                for (const auto& [name, memberType] : e.members)
                    if (name == member)
                    {
                        if (k < 0)
                            return memberType == want;
                        long long n = 0;
                        return want == "int" && memberType.rfind("int[", 0) == 0 &&
                               ParseInt(memberType.substr(4, memberType.size() - 5), n) && k < n;
                    }
        return false;
    }

    const RowDecl* FindRow(const std::string& name)
    {
        for (const RowDecl& r : m_Rows)
            if (r.name == name)
                return &r;
        return nullptr;
    }

    // The base row of `row`, or null when it has none.
    const RowDecl* BaseOf(const RowDecl& row) { return row.base.empty() ? nullptr : FindRow(row.base); }

    // The column or storage named so in the bases of `row` (not in the row itself), or null.
    const Column* InheritedColumn(const RowDecl& row, const std::string& name)
    {
        for (const RowDecl* b = BaseOf(row); b; b = BaseOf(*b))
            for (const Column& c : b->columns)
                if (c.name == name)
                    return &c;
        return nullptr;
    }
    const Storage* InheritedStorage(const RowDecl& row, const std::string& name)
    {
        for (const RowDecl* b = BaseOf(row); b; b = BaseOf(*b))
            for (const Storage& st : b->storage)
                if (st.name == name)
                    return &st;
        return nullptr;
    }

    void ResolveRows()
    {
        for (size_t i = 0; i < m_Rows.size(); ++i)
        {
            const RowDecl& row = m_Rows[i];
            if (row.base.empty())
                continue;
            const RowDecl* base = FindRow(row.base);
            // Declared before, in the same family: the base class is complete where the row is.
            if (!base || base >= &row || base->family != row.family)
                Error(row.where,
                      "the base " + row.base + " of " + row.name + " is no row declared before it in its family");
        }
        if (!m_Errors.empty())
            return;
        for (const RowDecl& row : m_Rows)
        {
            // A column or array the base has keeps its type and shape: it is the base's member.
            for (const Column& c : row.columns)
                if (const Column* b = InheritedColumn(row, c.name))
                    if (b->type != c.type || b->enumName != c.enumName || b->shape != c.shape || b->field != c.field ||
                        b->index != c.index || b->member != c.member)
                        Error(c.where, "column " + c.name + " of " + row.name + " differs from the base's");
            for (const Storage& st : row.storage)
                if (const Storage* b = InheritedStorage(row, st.name);
                    b && (b->isArray != st.isArray || b->entry != st.entry || b->lazy != st.lazy))
                    Error(st.where, st.name + " of " + row.name + " differs in kind from the base's");
            // Entry classes are emitted before the rows of their family: a row holds entries of its
            // own family only.
            for (const Storage& st : row.storage)
                if (!st.entry.empty() && !FindEntry(st.entry, row.family))
                    Error(st.where,
                          st.name + " of " + row.name + " holds " + st.entry + ", which is no entry of its family");
        }
        for (const RowDecl& row : m_Rows)
        {
            bool keyFound = false;
            for (const Column& c : row.columns)
            {
                if (c.type == "enum" && !FindEnum(c.enumName))
                    Error(c.where, "unknown enum " + c.enumName + " of column " + c.name);
                if (!c.shape.empty() && c.shape != "own")
                {
                    const Storage* st = StorageOf(row, c.field);
                    if (!st)
                        Error(c.where, "column " + c.name + " names no array or list " + c.field);
                    else if ((c.shape == "array" || c.shape == "entry") != st->isArray ||
                             (c.shape == "entry") != !st->entry.empty())
                        Error(c.where, "column " + c.name + " uses " + c.field + " in the wrong shape");
                    else if (c.shape == "entry" && !EntryMemberFits(st->entry, c))
                        Error(c.where,
                              "column " + c.name + ": " + st->entry + " has no " + c.type + " member " + c.member);
                    else if ((c.shape == "array" || c.shape == "entry") && c.index >= st->length)
                        Error(c.where, "column " + c.name + " is element " + std::to_string(c.index) + " of " +
                                           c.field + ", which has " + std::to_string(st->length));
                }
                if (c.name == row.keyColumn)
                {
                    keyFound = true;
                    if (row.keyIsHash
                            ? c.type != "textid"
                            : !(c.type == "int" || c.type == "enum" || c.type == "string") || !c.shape.empty())
                        Error(row.where, "the key " + c.name + " of " + row.name + " has the wrong type");
                }
            }
            if (!keyFound)
                Error(row.where, "the key " + row.keyColumn + " of " + row.name + " is no column");
        }
    }

    void DeclareName(const std::string& name, const Where& w)
    {
        auto it = m_Names.find(name);
        if (it != m_Names.end())
            Error(w, "duplicate name " + name + " (first at " + it->second.Text() + ")");
        else
            m_Names[name] = w;
    }

    TypeDecl* FindType(const std::string& name)
    {
        for (TypeDecl& t : m_Types)
            if (t.name == name)
                return &t;
        return nullptr;
    }

    bool ResolveField(Field& f, const TypeDecl& owner)
    {
        std::string base = f.type;
        int count = 0;
        bool array = false;
        const size_t open = base.find('[');
        if (open != std::string::npos)
        {
            long long n = 0;
            if (base.back() != ']' || !ParseInt(base.substr(open + 1, base.size() - open - 2), n) || n <= 0)
            {
                Error(f.where, "bad length in " + f.type);
                return false;
            }
            count = (int)n;
            array = true;
            base = base.substr(0, open);
        }
        f.base = base;
        f.count = count;
        if (base == "text" || base == "bytes")
        {
            if (!array)
            {
                Error(f.where, base + " needs a length: " + base + "[N]");
                return false;
            }
            f.width = count;
            f.cpp = std::string(base == "text" ? "FixedText<" : "FixedBytes<") + std::to_string(count) + ">";
            return true;
        }
        f.isArray = array;
        const int n = array ? count : 1;
        if (const Scalar* s = FindScalar(base))
        {
            f.width = s->width * n;
            f.cpp = s->cpp;
            return true;
        }
        TypeDecl* rec = FindType(base);
        if (!rec || rec->message)
        {
            Error(f.where, "unknown field type " + f.type + " in " + owner.name);
            return false;
        }
        if (!ResolveType(*rec))
            return false;
        f.width = rec->size * n;
        f.cpp = rec->name;
        return true;
    }

    bool ResolveType(TypeDecl& t)
    {
        if (t.resolved)
            return true;
        if (t.resolving)
        {
            Error(t.where, t.name + " contains itself");
            return false;
        }
        t.resolving = true;
        bool ok = true;
        if (!t.sameAs.empty())
        {
            TypeDecl* src = FindType(t.sameAs);
            if (!src || !src->message)
            {
                Error(t.where, "same-as names no message: " + t.sameAs);
                ok = false;
            }
            else if (ResolveType(*src))
                t.fields = src->fields;
            else
                ok = false;
        }
        int offset = t.message ? 6 : 0;
        std::set<std::string> names;
        for (Field& f : t.fields)
        {
            if (!names.insert(f.name).second || f.name == "msgBase")
                Error(f.where, "duplicate field name " + f.name + " in " + t.name);
            if (!ResolveField(f, t))
            {
                ok = false;
                continue;
            }
            f.offset = offset;
            offset += f.width;
        }
        if (ok && offset != t.size)
        {
            Error(t.where, t.name + " declares " + std::to_string(t.size) + " bytes but its fields' widths add up to " +
                               std::to_string(offset));
            ok = false;
        }
        t.resolving = false;
        t.resolved = ok;
        return ok;
    }

    const Field* FieldNamed(const TypeDecl& t, const std::string& name)
    {
        for (const Field& f : t.fields)
            if (f.name == name)
                return &f;
        return nullptr;
    }

    void CheckScalarField(const TypeDecl& t, const std::string& name)
    {
        const Field* f = FieldNamed(t, name);
        if (!f || !FindScalar(f->base) || f->isArray)
            Error(t.tail.where, "tail of " + t.name + " names no integer field " + name);
    }

    void CheckRecord(const TypeDecl& t, const std::string& name)
    {
        const TypeDecl* r = FindType(name);
        if (!r || r->message)
            Error(t.tail.where, "tail of " + t.name + " names no record " + name);
    }

    void Resolve()
    {
        for (TypeDecl& t : m_Types)
            ResolveType(t);
        std::map<int, std::string> receive;
        for (TypeDecl& t : m_Types)
        {
            if (!t.message)
                continue;
            if (!m_CommandByValue.count(t.id))
                Error(t.where, "command id " + std::to_string(t.id) + " of " + t.name + " is no MSG_COMMAND member");
            if (!t.sendOnly)
            {
                auto [it, fresh] = receive.insert({t.id, t.name});
                if (!fresh)
                    Error(t.where,
                          "duplicate command id " + std::to_string(t.id) + " (" + it->second + " and " + t.name + ")");
            }
            const auto& a = t.tail.args;
            const std::string& k = t.tail.kind;
            if (k.empty())
                continue;
            if (k == "records" && a.size() == 2)
                CheckRecord(t, a[0]), CheckScalarField(t, a[1]);
            else if (k == "text" && a.size() == 1)
                CheckScalarField(t, a[0]);
            else if (k == "texts" && a.size() == 2)
                CheckScalarField(t, a[0]), CheckScalarField(t, a[1]);
            else if (k == "record-if-zero" && a.size() == 2)
                CheckRecord(t, a[0]), CheckScalarField(t, a[1]);
            else if (k == "card-or-item" && a.size() == 1)
                CheckScalarField(t, a[0]), CheckRecord(t, "BasicCardEx"), CheckRecord(t, "BasicItemInfo");
            else if (k == "opaque" && a.size() <= 1)
            {
                if (a.size() == 1)
                    CheckScalarField(t, a[0]);
            }
            else
                Error(t.tail.where, "unknown tail form \"" + k + "\" of " + t.name);
        }
        for (const EnumDecl& e : m_Enums)
        {
            std::set<std::string> names;
            for (const auto& [n, v] : e.members)
                if (!names.insert(n).second)
                    Error(e.where, "duplicate member " + n + " of " + e.name);
        }
    }

    // ---- Emitting ---------------------------------------------------------------------------
    static std::string KindOf(const Field& f)
    {
        if (f.base == "text")
            return "Text";
        if (f.base == "bytes")
            return "Bytes";
        if (f.isArray)
            return "Array";
        if (const Scalar* s = FindScalar(f.base))
            return s->kind;
        return "Record";
    }

    std::string MemberDecl(const Field& f)
    {
        std::string d = "    " + f.cpp + " " + f.name;
        if (f.isArray)
            d += "[" + std::to_string(f.count) + "]";
        return d + ";\n";
    }

    std::string FieldTable(const TypeDecl& t, const std::string& qualified)
    {
        std::ostringstream o;
        o << "const FieldInfo " << qualified << "::kFields[] = {\n";
        if (t.message)
            o << "    {\"msgBase\", 0, 6, eFieldKind::Record, 6, eFieldKind::Record, nullptr, 0},\n";
        for (const Field& f : t.fields)
        {
            const TypeDecl* rec = FindType(f.base);
            const bool isRecord = rec && !rec->message;
            const int elementWidth = f.isArray ? f.width / f.count : f.width;
            std::string elementKind = KindOf(f);
            if (f.isArray)
                elementKind = isRecord ? "Record" : FindScalar(f.base)->kind;
            o << "    {\"" << f.name << "\", " << f.offset << ", " << f.width << ", eFieldKind::" << KindOf(f) << ", "
              << elementWidth << ", eFieldKind::" << elementKind << ", "
              << (isRecord ? rec->name + "::kFields, " + rec->name + "::kFieldCount" : std::string("nullptr, 0"))
              << "},\n";
        }
        o << "};\n";
        return o.str();
    }

    int FieldCount(const TypeDecl& t) { return (int)t.fields.size() + (t.message ? 1 : 0); }

    std::string TypeCommon(const TypeDecl& t)
    {
        std::ostringstream o;
        o << "    static constexpr int32_t kPackedSize = " << t.size << ";\n";
        o << "    static constexpr int32_t kFieldCount = " << FieldCount(t) << ";\n";
        o << "    static const FieldInfo kFields[kFieldCount];\n";
        return o.str();
    }

    // Records in dependency order: a record after every record it embeds.
    std::vector<const TypeDecl*> SortedRecords()
    {
        std::vector<const TypeDecl*> out;
        std::set<std::string> done;
        std::function<void(const TypeDecl&)> visit = [&](const TypeDecl& t) {
            if (done.count(t.name))
                return;
            done.insert(t.name);
            for (const Field& f : t.fields)
                if (const TypeDecl* r = FindType(f.base); r && !r->message)
                    visit(*r);
            out.push_back(&t);
        };
        for (const TypeDecl& t : m_Types)
            if (!t.message)
                visit(t);
        return out;
    }

    // An enum class, its name table and its parser (case-sensitive member names).
    void EmitEnum(const EnumDecl& e, std::ostringstream& h, std::ostringstream& c)
    {
        h << "enum class " << e.name << " : " << FindScalar(e.underlying)->cpp << "\n{\n";
        for (const auto& [n, v] : e.members)
            h << "    " << n << " = " << v << ",\n";
        h << "};\n// The member name of a value, or null.\nconst char* EnumName(" << e.name << " value);\n"
          << "// The value of a member name (case-sensitive); false when none.\nbool EnumParse(const char* name, "
          << e.name << "& out);\n\n";
        c << "const char* EnumName(" << e.name << " value)\n{\n    switch (value)\n    {\n";
        for (const auto& [n, v] : e.members)
            c << "        case " << e.name << "::" << n << ": return \"" << n << "\";\n";
        c << "        default: return nullptr;\n    }\n}\nbool EnumParse(const char* name, " << e.name << "& out)\n{\n";
        for (const auto& [n, v] : e.members)
            c << "    if (std::strcmp(name, \"" << n << "\") == 0)\n    {\n        out = " << e.name << "::" << n
              << ";\n        return true;\n    }\n";
        c << "    return false;\n}\n\n";
    }

    void EmitCommands(std::vector<Output>& outputs)
    {
        std::ostringstream h;
        h << "#pragma once\n// Generated by codecgen from the command list: do not edit.\n#include <cstdint>\n\n"
             "namespace game\n{\n// The command ids of the game and chat protocols.\nenum class MSG_COMMAND : "
             "uint16_t\n{\n";
        for (const auto& [v, n] : m_Commands)
            h << "    " << n << " = " << v << ",\n";
        h << "};\ninline constexpr int32_t kMsgCommandCount = " << m_Commands.size() << ";\n"
          << "// The member name of a value, or null when the value is no member.\n"
             "const char* MsgCommandName(uint16_t value);\n"
             "// Whether frames of this id carry a tail behind their fixed part.\n"
             "bool MsgCommandHasTail(uint16_t value);\n"
             "// Every member, in declaration order.\n"
             "extern const MSG_COMMAND kMsgCommands[kMsgCommandCount];\n"
             "} // namespace game\n";
        outputs.push_back({"MsgCommand.gen.h", h.str()});

        std::set<int> tails;
        for (const TypeDecl& t : m_Types)
            if (t.message && !t.tail.kind.empty())
                tails.insert(t.id);
        std::ostringstream c;
        c << "// Generated by codecgen: do not edit.\n#include \"" << m_Options.headerIncludePrefix
          << "MsgCommand.gen.h\"\n\nnamespace game\n{\nconst MSG_COMMAND kMsgCommands[kMsgCommandCount] = {\n";
        for (const auto& [v, n] : m_Commands)
            c << "    MSG_COMMAND::" << n << ",\n";
        c << "};\n\nconst char* MsgCommandName(uint16_t value)\n{\n    switch (value)\n    {\n";
        for (const auto& [v, n] : m_Commands)
            c << "        case " << v << ": return \"" << n << "\";\n";
        c << "        default: return nullptr;\n    }\n}\n\nbool MsgCommandHasTail(uint16_t value)\n{\n    switch "
             "(value)\n    {\n";
        for (int id : tails)
            c << "        case " << id << ":\n";
        c << "            return true;\n        default: return false;\n    }\n}\n} // namespace game\n";
        outputs.push_back({"MsgCommand.gen.cpp", c.str()});
    }

    void EmitRecords(std::vector<Output>& outputs)
    {
        std::ostringstream h, c;
        h << "#pragma once\n// Generated by codecgen from the descriptions: do not edit.\n// The wire records (no "
             "header) and enums.\n"
             "#include \"game/messages/WireTypes.h\"\n\nnamespace game\n{\n";
        c << "// Generated by codecgen: do not edit.\n#include \"game/messages/Records.gen.h\"\n\n#include "
             "<cstring>\n\nnamespace game\n{\n";
        for (const EnumDecl& e : m_Enums)
            EmitEnum(e, h, c);
        for (const TypeDecl* t : SortedRecords())
        {
            h << "struct " << t->name << "\n{\n" << TypeCommon(*t);
            for (const Field& f : t->fields)
                h << MemberDecl(f);
            h << "\n    void Write(ByteWriter& w) const;\n    void Read(ByteReader& r);\n"
                 "    static "
              << t->name << " Parse(ByteReader& r)\n    {\n        " << t->name
              << " v{};\n        v.Read(r);\n        return v;\n    }\n    bool operator==(const " << t->name
              << "&) const = default;\n};\n\n";
            c << FieldTable(*t, t->name);
            c << "void " << t->name << "::Write(ByteWriter& w) const\n{\n";
            for (const Field& f : t->fields)
                c << "    WireWrite(w, " << f.name << ");\n";
            if (t->fields.empty())
                c << "    (void)w;\n";
            c << "}\nvoid " << t->name << "::Read(ByteReader& r)\n{\n";
            for (const Field& f : t->fields)
                c << "    WireRead(r, " << f.name << ");\n";
            if (t->fields.empty())
                c << "    (void)r;\n";
            c << "}\n\n";
        }
        h << "} // namespace game\n";
        c << "} // namespace game\n";
        outputs.push_back({"Records.gen.h", h.str()});
        outputs.push_back({"Records.gen.cpp", c.str()});
    }

    std::string TailInit(const TypeDecl& t)
    {
        const auto& a = t.tail.args;
        const std::string& k = t.tail.kind;
        auto countFn = [&](const std::string& field) {
            return "[](const NetMessage* m) -> int64_t { return static_cast<int64_t>(static_cast<const " + t.name +
                   "*>(m)->" + field + "); }";
        };
        auto reader = [&](const std::string& rec) { return "&SkimRecord<" + rec + ">, " + rec + "::kPackedSize"; };
        if (k.empty())
            return "{eTailKind::None, nullptr, nullptr, nullptr, 0, nullptr, 0}";
        if (k == "records")
            return "{eTailKind::Records, " + countFn(a[1]) + ", nullptr, " + reader(a[0]) + ", nullptr, 0}";
        if (k == "text")
            return "{eTailKind::Text, " + countFn(a[0]) + ", nullptr, nullptr, 0, nullptr, 0}";
        if (k == "texts")
            return "{eTailKind::Texts, " + countFn(a[0]) + ", " + countFn(a[1]) + ", nullptr, 0, nullptr, 0}";
        if (k == "record-if-zero")
            return "{eTailKind::RecordIfZero, " + countFn(a[1]) + ", nullptr, " + reader(a[0]) + ", nullptr, 0}";
        if (k == "card-or-item")
            return "{eTailKind::CardOrItem, " + countFn(a[0]) + ", nullptr, " + reader("BasicCardEx") + ", " +
                   reader("BasicItemInfo") + "}";
        // opaque
        return std::string("{eTailKind::Opaque, ") + (a.empty() ? "nullptr" : countFn(a[0])) +
               ", nullptr, nullptr, 0, nullptr, 0}";
    }

    void EmitFamilies(std::vector<Output>& outputs)
    {
        for (const std::string& family : m_Families)
        {
            std::ostringstream h, c;
            h << "#pragma once\n// Generated by codecgen from " << family
              << ".codec: do not edit.\n#include \"game/messages/NetMessage.h\"\n#include "
                 "\"game/messages/Records.gen.h\"\n\nnamespace game\n{\n";
            c << "// Generated by codecgen: do not edit.\n#include \"" << m_Options.headerIncludePrefix << family
              << "Messages.gen.h\"\n\nnamespace game\n{\n";
            bool any = false;
            for (const TypeDecl& t : m_Types)
            {
                if (!t.message || t.family != family)
                    continue;
                any = true;
                h << "class " << t.name << " : public NetMessage\n{\n    BRASK_CLASS(" << t.name
                  << ", NetMessage)\npublic:\n    static constexpr MSG_COMMAND kId = MSG_COMMAND::"
                  << m_CommandByValue[t.id] << ";\n"
                  << TypeCommon(t);
                for (const Field& f : t.fields)
                    h << MemberDecl(f);
                h << "\n    // A new message with its header set (id and packed size) and every other byte zero.\n"
                     "    static "
                  << t.name
                  << "* New();\n    void Write(ByteWriter& w) const;\n    // Reads the header and the fixed part.\n    "
                     "static "
                  << t.name << "* Read(ByteReader& r);\n};\n\n";
                c << FieldTable(t, t.name);
                c << t.name << "* " << t.name << "::New()\n{\n    " << t.name << "* m = brask::NewObject<" << t.name
                  << ">();\n    m->msgBase.msg = kId;\n    m->msgBase.size = kPackedSize;\n    return m;\n}\n";
                c << "void " << t.name << "::Write(ByteWriter& w) const\n{\n    msgBase.Write(w);\n";
                for (const Field& f : t.fields)
                    c << "    WireWrite(w, " << f.name << ");\n";
                c << "}\n"
                  << t.name << "* " << t.name << "::Read(ByteReader& r)\n{\n    " << t.name << "* m = brask::NewObject<"
                  << t.name << ">();\n    m->msgBase.Read(r);\n";
                for (const Field& f : t.fields)
                    c << "    WireRead(r, m->" << f.name << ");\n";
                c << "    return m;\n}\n";
                c << "void " << t.name << "::Register(brask::ClassBuilder<" << t.name << ">& c)\n{\n    c.Name(\"\", \""
                  << t.name << "\");\n}\n\n";
            }
            (void)any;
            h << "} // namespace game\n";
            c << "} // namespace game\n";
            outputs.push_back({family + "Messages.gen.h", h.str()});
            outputs.push_back({family + "Messages.gen.cpp", c.str()});
        }
    }

    void EmitRegistry(std::vector<Output>& outputs)
    {
        std::ostringstream c;
        c << "// Generated by codecgen: do not edit. Every message type, ordered by command id.\n#include "
             "\"game/messages/MessageRegistry.h\"\n";
        for (const std::string& family : m_Families)
            c << "#include \"" << m_Options.headerIncludePrefix << family << "Messages.gen.h\"\n";
        c << "\nnamespace game\n{\nnamespace\n{\n"
             "template <class R> void SkimRecord(ByteReader& r)\n{\n    R record;\n    record.Read(r);\n}\n"
             "template <class M> NetMessage* NewOf()\n{\n    return M::New();\n}\n"
             "template <class M> NetMessage* ReadOf(ByteReader& r)\n{\n    return M::Read(r);\n}\n"
             "template <class M> void WriteOf(const NetMessage* m, ByteWriter& w)\n{\n    static_cast<const "
             "M*>(m)->Write(w);\n}\n"
             "template <class M> BraskClass* ClassOfM()\n{\n    return M::StaticClass();\n}\n} // namespace\n\n";
        std::vector<const TypeDecl*> sorted;
        for (const TypeDecl& t : m_Types)
            if (t.message)
                sorted.push_back(&t);
        std::stable_sort(sorted.begin(), sorted.end(), [](const TypeDecl* a, const TypeDecl* b) {
            return a->id != b->id ? a->id < b->id : a->sendOnly < b->sendOnly;
        });
        c << "const MessageType kMessageTypes[kMessageTypeCount] = {\n";
        for (const TypeDecl* t : sorted)
            c << "    {\"" << t->name << "\", MSG_COMMAND::" << m_CommandByValue[t->id] << ", " << t->name
              << "::kPackedSize, " << (t->sendOnly ? "false" : "true") << ", &NewOf<" << t->name << ">, &ReadOf<"
              << t->name << ">, &WriteOf<" << t->name << ">, &ClassOfM<" << t->name << ">, " << t->name << "::kFields, "
              << t->name << "::kFieldCount,\n     " << TailInit(*t) << "},\n";
        c << "};\n} // namespace game\n";
        outputs.push_back({"MessageRegistry.gen.cpp", c.str()});
        std::ostringstream h;
        h << "#pragma once\n// Generated by codecgen: do not edit.\n#include <cstdint>\n\nnamespace game\n{\ninline "
             "constexpr int32_t kMessageTypeCount = "
          << sorted.size() << ";\n} // namespace game\n";
        outputs.push_back({"MessageTypeCount.gen.h", h.str()});
        std::ostringstream all;
        all << "#pragma once\n// Generated by codecgen: every message family.\n";
        for (const std::string& family : m_Families)
            all << "#include \"" << m_Options.headerIncludePrefix << family << "Messages.gen.h\"\n";
        outputs.push_back({"Messages.gen.h", all.str()});
        LibraryReplyMethods(sorted, outputs);
    }

    // The game server client's methods of the replies a library handles: each one lookup in the
    // reply table. A reply with a tail takes where its attached records start, as the client's
    // receivers pass it.
    void LibraryReplyMethods(const std::vector<const TypeDecl*>& sorted, std::vector<Output>& outputs)
    {
        std::ostringstream h, c;
        h << "// Generated by codecgen: do not edit. Included in NetworkManager's class: the handlers of the\n"
             "// replies their libraries handle, each one lookup in the reply table.\n";
        c << "// Generated by codecgen: do not edit. Included once by the game server client.\n"
             "namespace game\n{\n";
        std::ostringstream reg;
        reg << "void NetworkManager::RegisterLibraryReplyMethods(brask::ClassBuilder<NetworkManager>& c)\n{\n";
        bool any = false;
        for (const TypeDecl* t : sorted)
        {
            if (!t->libraryReply)
                continue;
            const bool records = !t->tail.kind.empty();
            const std::string params =
                t->name + "* msg" + (records ? ", int32_t attachedInfoStartOffset" : std::string());
            h << "void OnRecv_" << t->name << "(" << params << ");\n";
            c << "void NetworkManager::OnRecv_" << t->name << "(" << params << ")\n{\n    GameReplies().Carry(msg, "
              << (records ? "attachedInfoStartOffset" : "0") << ");\n}\n\n";
            reg << (any ? "\n        " : "    c") << ".Method(\"OnRecv_" << t->name << "\", &NetworkManager::OnRecv_"
                << t->name << ")";
            any = true;
        }
        h << "static void RegisterLibraryReplyMethods(brask::ClassBuilder<NetworkManager>& c);\n";
        reg << (any ? ";\n}\n" : "    (void)c;\n}\n");
        c << reg.str() << "} // namespace game\n";
        outputs.push_back({"NetworkManagerLibraryReplies.gen.h", h.str()});
        outputs.push_back({"NetworkManagerLibraryReplies.gen.inc", c.str()});
    }

    // ---- Rows
    std::string PropertyType(const Column& c)
    {
        if (c.type == "float")
            return "float";
        if (c.type == "string" || c.type == "textid" || c.type == "comma")
            return "brask::String*";
        if (c.type == "enum")
            return c.enumName;
        return "int32_t";
    }

    // The entry object an entry column reaches: through the lazy accessor, or the array element.
    std::string EntryElementExpr(const RowDecl& row, const Column& c)
    {
        const Storage* st = StorageOf(row, c.field);
        if (st && !st->lazy.empty())
            return st->lazy + "(" + std::to_string(c.index) + ")";
        return "(*m_" + c.field + ")[" + std::to_string(c.index) + "]";
    }

    // The value an entry column reads: a member of its element, or an element of an array member.
    std::string EntryMemberExpr(const RowDecl& row, const Column& c)
    {
        const size_t open = c.member.find('[');
        if (open == std::string::npos)
            return EntryElementExpr(row, c) + "->get_" + c.member + "()";
        return "(*" + EntryElementExpr(row, c) + "->get_" + c.member.substr(0, open) + "())" + c.member.substr(open);
    }

    std::string Getter(const RowDecl& row, const Column& c)
    {
        if (c.type == "enum" && (c.shape == "array" || c.shape == "append" || c.shape == "appendall"))
        {
            Column asInt = c;
            asInt.type = "int";
            std::string g = Getter(row, asInt); // "return <int expression>;"
            return "return static_cast<" + c.enumName + ">(" + g.substr(7, g.size() - 8) + ");";
        }
        if (c.shape == "entry")
            return "return " + EntryMemberExpr(row, c) + ";";
        if (c.shape == "array")
            return "return (*m_" + c.field + ")[" + std::to_string(c.index) + "];";
        if (c.shape == "append" || c.shape == "appendall")
            return "return shapes::AppendGet(m_" + c.field + ", " + std::to_string(c.index) + ");";
        if (c.shape == "comma")
            return "return shapes::CommaGet(m_" + c.field + ");";
        if (c.type == "textid")
            return "return SymbolExt::GetStrSafe(" + c.name + "_Symbol);";
        return "return m_" + c.name + ";";
    }

    std::string Setter(const RowDecl& row, const Column& c)
    {
        if (c.type == "enum" && (c.shape == "array" || c.shape == "append" || c.shape == "appendall"))
        {
            Column asInt = c;
            asInt.type = "int";
            std::string set = Setter(row, asInt);
            const size_t at = set.rfind("value");
            return set.substr(0, at) + "static_cast<int32_t>(value)" + set.substr(at + 5);
        }
        if (c.shape == "entry")
        {
            if (c.member.find('[') != std::string::npos)
                return EntryMemberExpr(row, c) + " = value;";
            return EntryElementExpr(row, c) + "->set_" + c.member + "(value);";
        }
        if (c.shape == "array")
            return "(*m_" + c.field + ")[" + std::to_string(c.index) + "] = value;";
        if (c.shape == "append")
            return "shapes::AppendSet(m_" + c.field + ", value);";
        if (c.shape == "appendall")
            return "m_" + c.field + "->Add(value);";
        if (c.shape == "comma")
            return "shapes::CommaSet(m_" + c.field + ", value);";
        if (c.type == "textid")
            return c.name + "_Symbol = columns::TextIdFrom(value);";
        if (!c.via.empty())
            return "m_" + c.name + " = " + c.via + "(value);";
        return "m_" + c.name + " = value;";
    }

    // Whether `text` holds `word` as a whole identifier.
    static bool NamesWord(const std::string& text, const std::string& word)
    {
        auto isIdent = [](char ch) { return std::isalnum(static_cast<unsigned char>(ch)) || ch == '_'; };
        for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1))
            if ((at == 0 || !isIdent(text[at - 1])) &&
                (at + word.size() == text.size() || !isIdent(text[at + word.size()])))
                return true;
        return false;
    }

    static std::string StorageType(const Storage& st)
    {
        if (!st.entry.empty())
            return "brask::Array<brask::Ref<" + st.entry + ">>";
        return st.isArray ? "brask::Array<int32_t>" : "IntList";
    }

    // The C++ type of an entry member ("int[N]": the array, which New makes).
    static std::string EntryMemberType(const std::string& type)
    {
        if (type == "float")
            return "float";
        if (type.rfind("enum:", 0) == 0)
            return type.substr(5);
        if (type.rfind("int[", 0) == 0)
            return "brask::Array<int32_t>*";
        return "int32_t";
    }

    // A value class with a property per member; New makes it with every member 0 and its int arrays
    // made, all elements 0 (an array member is read and written element by element, never replaced).
    void EmitEntry(const EntryDecl& e, std::ostringstream& h, std::ostringstream& c)
    {
        h << "class " << e.name << " : public brask::Object\n{\n    BRASK_CLASS(" << e.name
          << ", brask::Object)\npublic:\n    static " << e.name << "* New();\n";
        for (const auto& [name, type] : e.members)
        {
            const std::string cpp = EntryMemberType(type);
            h << "    " << cpp << " get_" << name << "() { return m_" << name << "; }\n";
            if (type.rfind("int[", 0) != 0)
                h << "    void set_" << name << "(" << cpp << " value) { m_" << name << " = value; }\n";
        }
        for (const auto& [name, type] : e.members)
            if (type.rfind("int[", 0) == 0)
                h << "    brask::Ref<brask::Array<int32_t>> m_" << name << ";\n";
            else
                h << "    " << EntryMemberType(type) << " m_" << name << ";\n";
        h << "};\n\n";
        c << e.name << "* " << e.name << "::New()\n{\n    " << e.name << "* entry = brask::NewObject<" << e.name
          << ">();\n";
        for (const auto& [name, type] : e.members)
            if (type.rfind("int[", 0) == 0)
                c << "    entry->m_" << name << " = brask::Array<int32_t>::New(" << type.substr(4, type.size() - 5)
                  << ");\n";
        c << "    return entry;\n}\n";
        c << "void " << e.name << "::Register(brask::ClassBuilder<" << e.name << ">& c)\n{\n    c.Name(\"\", \""
          << e.name << "\")";
        for (const auto& [name, type] : e.members)
            if (type.rfind("int[", 0) != 0)
                c << "\n        .Field(\"m_" << name << "\", &" << e.name << "::m_" << name << ")";
        c << ";\n}\n";
    }

    std::string ParseExpr(const Column& c)
    {
        if (c.type == "int")
            return "columns::ParseInt(value)";
        if (c.type == "float")
            return "columns::ParseFloat(value)";
        if (c.type == "enum")
            return "columns::ParseEnum<" + c.enumName + ">(value, &EnumParse)";
        return "value";
    }

    std::string WriteStmt(const RowDecl& row, const Column& c)
    {
        const std::string get = "get_" + c.name + "()";
        if (c.type == "int")
            return "w.Write<int32_t>(" + get + ");";
        if (c.type == "float")
            return "w.Write<float>(" + get + ");";
        if (c.type == "enum")
            return "w.Write<int32_t>(static_cast<int32_t>(" + get + "));";
        if (c.type == "textid")
            return "columns::WriteTextId(w, " + c.name + "_Symbol);";
        return "columns::WriteString(w, " + get + ", \"" + row.name + "\", \"" + c.name + "\");";
    }

    std::string ReadStmt(const Column& c)
    {
        if (c.type == "int")
            return "row->set_" + c.name + "(r.Read<int32_t>());";
        if (c.type == "float")
            return "row->set_" + c.name + "(r.Read<float>());";
        if (c.type == "enum")
            return "row->set_" + c.name + "(static_cast<" + c.enumName + ">(r.Read<int32_t>()));";
        return "row->set_" + c.name + "(r.ReadString());";
    }

    void EmitRows(std::vector<Output>& outputs)
    {
        for (const TypeDecl& t : m_Types)
            Error(t.where, "messages and records are generated with a command list; this run makes rows");
        if (!m_Errors.empty())
            return;
        for (const std::string& family : m_Families)
        {
            std::ostringstream h, c;
            h << "#pragma once\n// Generated by codecgen from " << family
              << ".codec: do not edit. The row classes of the design-data tables (contract: game/data/RowColumns.h).\n"
                 "#include \"game/data/RowColumns.h\"\n";
            // The families whose enums this family's columns or hand-written members use.
            std::set<std::string> uses;
            for (const RowDecl& row : m_Rows)
            {
                if (row.family != family)
                    continue;
                for (const Column& col : row.columns)
                    if (col.type == "enum")
                        if (const EnumDecl* e = FindEnum(col.enumName); e && e->family != family)
                            uses.insert(e->family);
                for (const std::string& m : row.methods)
                {
                    for (const EnumDecl& e : m_Enums)
                        if (e.family != family && NamesWord(m, e.name))
                            uses.insert(e.family);
                    // A hand-written member may take or give rows of another family.
                    for (const RowDecl& other : m_Rows)
                        if (other.family != family && NamesWord(m, other.name))
                            uses.insert(other.family);
                }
            }
            for (const std::string& used : uses)
                h << "#include \"" << m_Options.headerIncludePrefix << used << "Rows.gen.h\"\n";
            h << "\nnamespace game\n{\n";
            c << "// Generated by codecgen: do not edit.\n#include \"" << m_Options.headerIncludePrefix << family
              << "Rows.gen.h\"\n\n#include <cstring>\n\nnamespace game\n{\n";
            bool anyEnum = false;
            for (const EnumDecl& e : m_Enums)
                if (e.family == family)
                {
                    EmitEnum(e, h, c);
                    anyEnum = true;
                }
            if (anyEnum)
            {
                // Row enums are script enums too: a table keyed by one is a dictionary over it.
                h << "} // namespace game\n";
                c << "} // namespace game\n";
                for (const EnumDecl& e : m_Enums)
                    if (e.family == family)
                    {
                        h << "BRASK_ENUM(game::" << e.name << ")\n";
                        c << "BRASK_ENUM_REGISTER(game::" << e.name << ")\n{\n    c.Name(\"\", \"" << e.name
                          << "\").EnumOf<" << FindScalar(e.underlying)->cpp << ">();\n}\n";
                    }
                h << "namespace game\n{\n";
                c << "namespace game\n{\n";
            }
            for (const EntryDecl& e : m_Entries)
                if (e.family == family)
                    EmitEntry(e, h, c);
            for (const RowDecl& row : m_Rows)
            {
                if (row.family != family)
                    continue;
                const std::string& R = row.name;
                const Column* key = nullptr;
                for (const Column& col : row.columns)
                    if (col.name == row.keyColumn)
                        key = &col;
                const std::string keyType = row.keyIsHash ? "int32_t" : PropertyType(*key);
                const std::string parent = row.base.empty() ? "brask::Object" : row.base;
                h << "class " << R << " : public " << parent << "\n{\n    BRASK_CLASS(" << R << ", " << parent
                  << ")\npublic:\n"
                  << "    static const RowClass kRowClass;\n"
                  << "    // The parameterless constructor: every column 0, 0.0 or absent; arrays and lists made.\n"
                  << "    static " << R << "* New();\n";
                for (const Column& col : row.columns)
                {
                    if (InheritedColumn(row, col.name))
                        continue; // the base's property over the same member
                    const std::string pt = PropertyType(col);
                    if (col.shape == "own")
                    {
                        h << "    " << pt << " get_" << col.name << "();\n";
                        h << "    void set_" << col.name << "(" << pt << " value);\n";
                        continue;
                    }
                    h << "    " << pt << " get_" << col.name << "() { " << Getter(row, col) << " }\n";
                    h << "    void set_" << col.name << "(" << pt << " value) { " << Setter(row, col) << " }\n";
                    if (col.type == "textid")
                    {
                        h << "    Symbol* get_" << col.name << "_Symbol() { return " << col.name << "_Symbol; }\n";
                        h << "    void set_" << col.name << "_Symbol(Symbol* value) { " << col.name
                          << "_Symbol = value; }\n";
                    }
                }
                h << "    " << keyType << " get_Key() { return "
                  << (row.keyIsHash ? "SymbolExt::GetHashCodeSafe(" + key->name + "_Symbol)"
                                    : "get_" + key->name + "()")
                  << "; }\n"
                  << "    // The columns in binary order.\n    void Write(GrowingByteWriter& w);\n"
                  << "    static " << R << "* Read(ByteReader& r);\n"
                  << "    // Reads the columns into a row made by the caller (a subclass's Read).\n"
                  << "    static void ReadColumns(" << R << "* row, ByteReader& r);\n"
                  << "    // Sets the property named `attribute` from XML text; false for no such property.\n"
                  << "    static bool SetAttribute(brask::Object* row, const char* attribute, brask::String* "
                     "value);\n";
                for (const Storage& st : row.storage)
                    if (!st.lazy.empty())
                        h << "    // Element idx of " << st.name << ", made on first use; null outside 0 to "
                          << st.length - 1 << ".\n    " << st.entry << "* " << st.lazy << "(int32_t idx);\n";
                for (const std::string& m : row.methods)
                    h << "    " << m << "\n";
                h << "\n";
                for (const Column& col : row.columns)
                {
                    if (!col.shape.empty() || InheritedColumn(row, col.name))
                        continue;
                    if (col.type == "textid")
                        h << "    brask::Ref<Symbol> " << col.name << "_Symbol;\n";
                    else if (col.type == "string")
                        h << "    brask::Ref<brask::String> m_" << col.name << ";\n";
                    else
                        h << "    " << PropertyType(col) << " m_" << col.name << ";\n";
                }
                for (const Storage& st : row.storage)
                    if (!InheritedStorage(row, st.name))
                        h << "    brask::Ref<" << StorageType(st) << "> m_" << st.name << ";\n";
                h << "};\n\n";
                if (!row.wrapper.empty())
                {
                    const std::string& W = row.wrapper;
                    h << "// The plural wrapper of " << R << " (IDataList<" << W << ", " << R << ", " << keyType
                      << ">).\n"
                      << "class " << W << " : public brask::Object\n{\n    BRASK_CLASS(" << W
                      << ", brask::Object)\npublic:\n"
                      << "    using RowType = " << R << ";\n    using KeyType = " << keyType << ";\n"
                      << "    using ListType = System::Collections::Generic::List<brask::Ref<" << R << ">>;\n"
                      << "    ListType* get_DataList() { return m_DataList; }\n"
                      << "    void set_DataList(ListType* value) { m_DataList = value; }\n"
                      << "    brask::Ref<ListType> m_DataList;\n};\n\n";
                    c << "void " << W << "::Register(brask::ClassBuilder<" << W << ">& c)\n{\n    c.Name(\"\", \"" << W
                      << "\").Field(\"m_DataList\", &" << W << "::m_DataList);\n}\n";
                }

                c << R << "* " << R << "::New()\n{\n    " << R << "* row = brask::NewObject<" << R << ">();\n";
                // Every array and list of the row and its bases; the row's own declaration of a base's
                // array remakes it at the row's length.
                std::vector<Storage> made = row.storage;
                for (const RowDecl* b = BaseOf(row); b; b = BaseOf(*b))
                    for (const Storage& st : b->storage)
                        if (std::none_of(made.begin(), made.end(), [&](const Storage& m) { return m.name == st.name; }))
                            made.push_back(st);
                for (const Storage& st : made)
                {
                    c << "    row->m_" << st.name << " = "
                      << (st.isArray ? StorageType(st) + "::New(" + std::to_string(st.length) + ")" : "IntList::New()")
                      << ";\n";
                    if (!st.entry.empty() && st.lazy.empty())
                        c << "    for (auto& entry : *row->m_" << st.name << ")\n        entry = " << st.entry
                          << "::New();\n";
                }
                c << "    return row;\n}\n";
                for (const Storage& st : row.storage)
                    if (!st.lazy.empty())
                        c << st.entry << "* " << R << "::" << st.lazy
                          << "(int32_t idx)\n{\n    if (idx < 0 || idx >= " << st.length
                          << ")\n        return nullptr;\n    brask::Ref<" << st.entry << ">& entry = (*m_" << st.name
                          << ")[idx];\n    if (!entry)\n        entry = " << st.entry
                          << "::New();\n    return entry;\n}\n";
                c << "void " << R << "::Write(GrowingByteWriter& w)\n{\n";
                for (const Column& col : row.columns)
                    if (!col.xmlOnly)
                        c << "    " << WriteStmt(row, col) << "\n";
                c << "}\n"
                  << R << "* " << R << "::Read(ByteReader& r)\n{\n    " << R
                  << "* row = New();\n    ReadColumns(row, r);\n    return row;\n}\n";
                c << "void " << R << "::ReadColumns(" << R << "* row, ByteReader& r)\n{\n";
                for (const Column& col : row.columns)
                    if (!col.xmlOnly)
                        c << "    " << ReadStmt(col) << "\n";
                c << "}\n";
                c << "bool " << R
                  << "::SetAttribute(brask::Object* object, const char* attribute, brask::String* value)\n{\n"
                  << "    " << R << "* row = static_cast<" << R << "*>(object);\n";
                for (const Column& col : row.columns)
                    c << "    if (std::strcmp(attribute, \"" << col.name << "\") == 0)\n    {\n        row->set_"
                      << col.name << "(" << ParseExpr(col) << ");\n        return true;\n    }\n";
                c << "    return false;\n}\n";
                c << "const RowClass " << R << "::kRowClass = {\n    \"" << R
                  << "\",\n    [] { return static_cast<brask::Object*>(" << R
                  << "::New()); },\n    [](ByteReader& r) { return static_cast<brask::Object*>(" << R
                  << "::Read(r)); },\n    [](brask::Object* row, GrowingByteWriter& w) { static_cast<" << R
                  << "*>(row)->Write(w); },\n    &" << R << "::SetAttribute,\n    [](brask::Object* row) { ";
                // The row interface's Key is the root row's: a row whose Key names another column
                // hides the root's Key from callers that hold the row's own class only.
                const RowDecl* root = &row;
                while (const RowDecl* b = BaseOf(*root))
                    root = b;
                const RowDecl& keyRow = root->keyColumn != row.keyColumn ? *root : row;
                const Column* rowKey = key;
                for (const Column& col : keyRow.columns)
                    if (col.name == keyRow.keyColumn)
                        rowKey = &col;
                const std::string& KR = keyRow.name;
                // A string key is its own text (an absent one reads as empty).
                if (rowKey && rowKey->type == "string" && !keyRow.keyIsHash)
                    c << "brask::String* key = static_cast<" << KR
                      << "*>(row)->get_Key(); return key ? key->ToUTF8() : std::string(); },\n};\n";
                else
                    c << "return std::to_string("
                      << (rowKey && rowKey->type == "enum" && !keyRow.keyIsHash
                              ? "static_cast<int64_t>(static_cast<" + KR + "*>(row)->get_Key())"
                              : "static_cast<" + KR + "*>(row)->get_Key()")
                      << "); },\n};\n";
                c << "void " << R << "::Register(brask::ClassBuilder<" << R << ">& c)\n{\n    c.Name(\"\", \"" << R
                  << "\");\n}\n\n";
            }
            h << "} // namespace game\n";
            c << "} // namespace game\n";
            outputs.push_back({family + "Rows.gen.h", h.str()});
            outputs.push_back({family + "Rows.gen.cpp", c.str()});
        }
    }

    void Emit(std::vector<Output>& outputs)
    {
        if (m_Options.commandsText.empty())
        {
            EmitRows(outputs);
            if (!m_Errors.empty())
                outputs.clear();
            return;
        }
        for (const RowDecl& r : m_Rows)
            Error(r.where, "rows are generated without a command list");
        for (const EntryDecl& e : m_Entries)
            Error(e.where, "row entries are generated without a command list");
        if (!m_Errors.empty())
            return;
        EmitCommands(outputs);
        EmitRecords(outputs);
        EmitFamilies(outputs);
        EmitRegistry(outputs);
    }

    const Options& m_Options;
    std::vector<std::string> m_Errors;
    std::vector<std::pair<int, std::string>> m_Commands;
    std::map<int, std::string> m_CommandByValue;
    std::set<std::string> m_CommandNames;
    std::vector<std::string> m_Families;
    std::vector<TypeDecl> m_Types; // never grows after parsing, so pointers into it stay valid
    std::vector<EnumDecl> m_Enums;
    std::vector<RowDecl> m_Rows;      // never grows after parsing
    std::vector<EntryDecl> m_Entries; // never grows after parsing
    std::map<std::string, Where> m_Names;
};
} // namespace

bool Generate(const Options& options, std::vector<Output>& outputs, std::vector<std::string>& errors)
{
    Generator g(options);
    return g.Run(outputs, errors);
}
} // namespace codecgen
