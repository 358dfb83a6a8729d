#pragma once
// The text and position tables' hand-written parts: the text-character and story-text row classes
// (the text row under classes of their own) and the dummy position that reads every rate as 0.
#include "game/tables/PositionsRows.gen.h"
#include "game/tables/TextsRows.gen.h"

namespace game
{
// A text row of the text-character table; the manager merges these rows into the texts.
class TextCharacter : public Text
{
    BRASK_CLASS(TextCharacter, Text)
public:
    static const RowClass kRowClass;
    static TextCharacter* New();
    // Builds a TextCharacter and reads the same columns as a Text; it writes as a Text.
    static TextCharacter* Read(ByteReader& r);
};

// A text row of the story texts ("TextStorys"); the manager merges these rows into the texts once
// every table has loaded.
class TextStory : public Text
{
    BRASK_CLASS(TextStory, Text)
public:
    static const RowClass kRowClass;
    static TextStory* New();
    // Builds a TextStory and reads the same columns as a Text; it writes as a Text.
    static TextStory* Read(ByteReader& r);
};

// The plural wrapper of TextStory (IDataList<TextStorys, TextStory, int32_t>).
class TextStorys : public brask::Object
{
    BRASK_CLASS(TextStorys, brask::Object)
public:
    using RowType = TextStory;
    using KeyType = int32_t;
    using ListType = System::Collections::Generic::List<brask::Ref<TextStory>>;
    ListType* get_DataList() { return m_DataList; }
    void set_DataList(ListType* value) { m_DataList = value; }
    brask::Ref<ListType> m_DataList;
};

// The plural wrapper of TextCharacter (IDataList<TextCharacters, TextCharacter, int32_t>).
class TextCharacters : public brask::Object
{
    BRASK_CLASS(TextCharacters, brask::Object)
public:
    using RowType = TextCharacter;
    using KeyType = int32_t;
    using ListType = System::Collections::Generic::List<brask::Ref<TextCharacter>>;
    ListType* get_DataList() { return m_DataList; }
    void set_DataList(ListType* value) { m_DataList = value; }
    brask::Ref<ListType> m_DataList;
};

namespace PositionExt
{
// The position row with every column 0, made once on first use.
Position* get_DummyPosition();
// `pos`, or the dummy position when `pos` is absent.
Position* GetSafeInstance(Position* pos);
} // namespace PositionExt
} // namespace game
