#pragma once
// UITextList: a scrolling list of text paragraphs shown in one label (a chat window or a log).
// Callers add paragraphs; the list keeps at most maxEntries of them, wraps each to the label's
// width once when it is added, and writes the visible lines into the label. It scrolls with the
// toolkit's scroll event while it has the input focus: in Chat style the newest lines stay at the
// bottom and scrolling moves back into older ones; in Text style the first lines show and
// scrolling moves forward.
//
// A paragraph added while the label or its font is missing has no lines yet: it counts as none
// and is wrapped when the label next updates with a font.
#include <cstdint>

#include "scripting-api/behaviours/Behaviours.h"
#include "stand-ins/brask/ClassLibrary.h"

namespace zunda
{
class UILabel;

class UITextList : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(UITextList, KestoEngine::ZedaDurerurod)
public:
    enum class Style : int32_t
    {
        Text = 0,
        Chat = 1,
    };
    using Lines = brask::Array<brask::Ref<brask::String>>;

    class Paragraph : public brask::Object
    {
        BRASK_CLASS(Paragraph, brask::Object)
    public:
        brask::Ref<brask::String> text;
        brask::Ref<Lines> lines; // null until wrapped
    };
    using ParagraphList = System::Collections::Generic::List<brask::Ref<Paragraph>>;

    // Lines shown when the height is not limited.
    static constexpr int32_t kUnlimitedLines = 100000;
    // Lines one scroll step moves.
    static constexpr float kLinesPerScroll = 10.0f;

    Style style;
    brask::Ref<UILabel> textLabel;
    float maxWidth;
    float maxHeight;
    int32_t maxEntries;
    bool supportScrollWheel;
    brask::Ref<brask::Array<uint16_t>> mSeparator;
    brask::Ref<ParagraphList> mParagraphs;
    float mScroll;
    bool mSelected;
    int32_t mTotalLines;

    void Ctor();

    void Add(brask::String* text) { Add(text, true); }
    void Add(brask::String* text, bool updateVisible);
    void Clear();
    void Awake();
    void OnSelect(bool selected);
    void OnScroll(float val);
    void UpdateVisibleText();

private:
    // Wraps the paragraph's text with the label's font; false without a label or font.
    bool Wrap(Paragraph* paragraph);
    void CountLines();
};
} // namespace zunda
BRASK_ENUM(zunda::UITextList::Style)
