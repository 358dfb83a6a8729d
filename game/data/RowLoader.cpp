#include "game/data/RowLoader.h"

#include <cstring>

#include "game/data/XmlReader.h"

namespace game
{
namespace
{
std::string MessageOf(const std::exception& e)
{
    if (const auto* script = dynamic_cast<const brask::ScriptException*>(&e))
        if (auto* ex = static_cast<System::Exception*>(script->Exception()))
            if (brask::String* m = ex->get_Message())
                return m->ToUTF8();
    return e.what();
}

class RowHandler final : public IContentHandler
{
public:
    RowHandler(const RowClass& rowClass, RowList* rows) : m_Class(rowClass), m_Rows(rows) {}

    void StartElement(const char* name, const IAttrList& attributes) override
    {
        if (std::strcmp(name, m_Class.name) != 0)
            return;
        brask::Object* row = m_Class.newRow();
        try
        {
            for (int i = 0; i < attributes.Count(); ++i)
                m_Class.setAttribute(row, attributes.GetName(i), brask::String::New(attributes.GetValue(i)));
        }
        catch (const std::exception& e)
        {
            const int32_t read = m_Rows->get_Count();
            LogRowError(m_Class, read, MessageOf(e), read > 0 ? m_Rows->get_Item(read - 1).Get() : nullptr);
            throw;
        }
        m_Rows->Add(row);
    }

private:
    const RowClass& m_Class;
    RowList* m_Rows;
};
} // namespace

RowList* ReadXmlRows(const RowClass& rowClass, std::string_view xml)
{
    RowList* rows = RowList::New();
    // The large tables start at their usual size, so their lists do not grow row by row.
    const int32_t presized = std::strcmp(rowClass.name, "Text") == 0 ? 20000
                             : std::strcmp(rowClass.name, "Skill") == 0 || std::strcmp(rowClass.name, "Character") == 0
                                 ? 3000
                                 : 0;
    if (presized > 0)
        rows->_items = brask::Array<brask::Ref<brask::Object>>::New(static_cast<uintptr_t>(presized));
    RowHandler handler(rowClass, rows);
    std::string error;
    if (!ParseXml(xml, handler, &error))
    {
        const std::string message = std::string(rowClass.name) + " xml: " + error;
        brask::Throw<System::FormatException>(message.c_str());
    }
    return rows;
}

RowList* ReadBinaryRows(const RowClass& rowClass, const uint8_t* data, size_t length)
{
    RowList* rows = RowList::New();
    ByteReader r(data, length);
    while (!r.AtEnd())
        rows->Add(rowClass.read(r));
    return rows;
}

std::vector<uint8_t> WriteBinaryRows(const RowClass& rowClass, RowList* rows)
{
    GrowingByteWriter w;
    for (int32_t i = 0; i < rows->get_Count(); ++i)
        rowClass.write(rows->get_Item(i).Get(), w);
    return w.Bytes();
}
} // namespace game
