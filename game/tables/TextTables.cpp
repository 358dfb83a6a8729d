#include "game/tables/TextTables.h"

#include <string>
#include <vector>

#include "stand-ins/brask/ClassLibrary.h"

namespace game
{
brask::String* Text::UnescapeLineFeeds(brask::String* text)
{
    if (text == nullptr)
        brask::Throw<System::ArgumentNullException>("Value cannot be null.\nParameter name: value");
    const uint16_t* in = text->Chars();
    const int32_t length = text->Length();
    std::vector<uint16_t> out;
    // The output is never longer than the input, so this one reservation is enough.
    out.reserve(static_cast<size_t>(length));
    bool changed = false;
    for (int32_t i = 0; i < length; ++i)
    {
        // The length test keeps a backslash at the very end as it is. The four characters a\nb
        // become three; there is no escape for the backslash itself.
        if (in[i] == u'\\' && i + 1 < length && in[i + 1] == u'n')
        {
            out.push_back(u'\n');
            ++i;
            changed = true;
        }
        else
            out.push_back(in[i]);
    }
    // An unchanged text comes back as the same object, without a new string.
    return changed ? brask::String::NewUTF16(out.data(), static_cast<int32_t>(out.size())) : text;
}

TextCharacter* TextCharacter::New()
{
    return brask::NewObject<TextCharacter>();
}

TextCharacter* TextCharacter::Read(ByteReader& r)
{
    TextCharacter* row = New();
    Text::ReadColumns(row, r);
    return row;
}

// The casts are unchecked, so these functions must be given only TextCharacter rows. Attributes go
// through Text's own setter.
const RowClass TextCharacter::kRowClass = {
    "TextCharacter",
    [] { return static_cast<brask::Object*>(TextCharacter::New()); },
    [](ByteReader& r) { return static_cast<brask::Object*>(TextCharacter::Read(r)); },
    [](brask::Object* row, GrowingByteWriter& w) { static_cast<TextCharacter*>(row)->Write(w); },
    &Text::SetAttribute,
    [](brask::Object* row) { return std::to_string(static_cast<TextCharacter*>(row)->get_Key()); },
};

void TextCharacter::Register(brask::ClassBuilder<TextCharacter>& c)
{
    c.Name("", "TextCharacter");
}

TextStory* TextStory::New()
{
    return brask::NewObject<TextStory>();
}

TextStory* TextStory::Read(ByteReader& r)
{
    TextStory* row = New();
    Text::ReadColumns(row, r);
    return row;
}

// As for TextCharacter, but its functions take only TextStory rows.
const RowClass TextStory::kRowClass = {
    "TextStory",
    [] { return static_cast<brask::Object*>(TextStory::New()); },
    [](ByteReader& r) { return static_cast<brask::Object*>(TextStory::Read(r)); },
    [](brask::Object* row, GrowingByteWriter& w) { static_cast<TextStory*>(row)->Write(w); },
    &Text::SetAttribute,
    [](brask::Object* row) { return std::to_string(static_cast<TextStory*>(row)->get_Key()); },
};

void TextStory::Register(brask::ClassBuilder<TextStory>& c)
{
    c.Name("", "TextStory");
}

void TextStorys::Register(brask::ClassBuilder<TextStorys>& c)
{
    c.Name("", "TextStorys").Field("m_DataList", &TextStorys::m_DataList);
}

void TextCharacters::Register(brask::ClassBuilder<TextCharacters>& c)
{
    c.Name("", "TextCharacters").Field("m_DataList", &TextCharacters::m_DataList);
}

namespace PositionExt
{
Position* get_DummyPosition()
{
    // Made once, kept as a root.
    static brask::GCHandle s_Dummy(Position::New());
    // Each caller gets the same object, so a change to it would show everywhere a position was
    // null.
    return static_cast<Position*>(s_Dummy.Target());
}

Position* GetSafeInstance(Position* pos)
{
    return pos != nullptr ? pos : get_DummyPosition();
}
} // namespace PositionExt
} // namespace game
