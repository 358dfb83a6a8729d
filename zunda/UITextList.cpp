#include "zunda/UITextList.h"

#include <cmath>
#include <vector>

#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "scripting-api/physics/Collider.h"
#include "zunda/UIFont.h"
#include "zunda/UILabel.h"

BRASK_ENUM_REGISTER(zunda::UITextList::Style)
{
    c.Name("", "UITextList+Style").EnumOf<int32_t>();
}

namespace zunda
{
namespace
{
constexpr uint16_t kNewline = u'\n';
} // namespace

void UITextList::Ctor()
{
    style = Style::Text;
    maxEntries = 50;
    supportScrollWheel = true;
    mSeparator = brask::Array<uint16_t>::New(1);
    (*mSeparator)[0] = kNewline;
    mParagraphs = ParagraphList::New();
}

bool UITextList::Wrap(Paragraph* paragraph)
{
    if (textLabel == nullptr || textLabel->get_font() == nullptr)
        return false;
    UILabel* label = textLabel.Get();
    const float charSize = label->get_transform()->get_localScale().y;
    brask::String* wrapped =
        label->get_font()->WrapText(paragraph->text.Get(), maxWidth / charSize, label->get_maxLineCount(),
                                    label->get_supportEncoding(), label->get_symbolStyle());
    // Split at the separator into lines.
    std::vector<brask::Ref<brask::String>> parts;
    const uint16_t separator = (*mSeparator)[0];
    const int32_t length = wrapped != nullptr ? wrapped->Length() : 0;
    const uint16_t* chars = wrapped != nullptr ? wrapped->Chars() : nullptr;
    int32_t start = 0;
    for (int32_t i = 0; i <= length; ++i)
    {
        if (i == length || chars[i] == separator)
        {
            parts.emplace_back(brask::String::NewUTF16(chars != nullptr ? chars + start : nullptr, i - start));
            start = i + 1;
        }
    }
    Lines* lines = Lines::New(parts.size());
    for (size_t i = 0; i < parts.size(); ++i)
        (*lines)[i] = parts[i];
    paragraph->lines = lines;
    return true;
}

void UITextList::CountLines()
{
    mTotalLines = 0;
    for (int32_t i = 0; i < mParagraphs->get_Count(); ++i)
    {
        Paragraph* p = mParagraphs->get_Item(i).Get();
        if (p->lines != nullptr)
            mTotalLines += static_cast<int32_t>(p->lines->Length());
    }
}

void UITextList::Add(brask::String* text, bool updateVisible)
{
    brask::Ref<Paragraph> paragraph;
    if (mParagraphs->get_Count() < maxEntries)
    {
        paragraph = brask::NewObject<Paragraph>();
    }
    else
    {
        paragraph = mParagraphs->get_Item(0);
        mParagraphs->RemoveAt(0);
    }
    paragraph->text = text != nullptr ? text : brask::String::New("");
    paragraph->lines = nullptr;
    mParagraphs->Add(paragraph);
    if (Wrap(paragraph.Get()))
        CountLines();
    if (updateVisible)
        UpdateVisibleText();
}

void UITextList::Clear()
{
    mParagraphs->Clear();
    UpdateVisibleText();
}

void UITextList::Awake()
{
    if (textLabel == nullptr)
        textLabel = static_cast<UILabel*>(GetComponentInChildren(KestoEngine::TypeOf<UILabel>()));
    if (textLabel != nullptr)
        textLabel->set_lineWidth(0);
    KestoEngine::Collider* collider = GetComponent<KestoEngine::Collider>();
    if (collider == nullptr)
        return;
    const KestoEngine::Vector3 size = collider->get_bounds().size();
    const KestoEngine::Vector3 scale = get_transform()->get_lossyScale();
    if (maxHeight <= 0.0f)
        maxHeight = size.y / scale.y;
    if (maxWidth <= 0.0f)
        maxWidth = size.x / scale.x;
}

void UITextList::OnSelect(bool selected)
{
    mSelected = selected;
}

void UITextList::OnScroll(float val)
{
    if (!mSelected || !supportScrollWheel)
        return;
    const float step = val * kLinesPerScroll;
    mScroll = std::max(0.0f, style == Style::Chat ? mScroll + step : mScroll - step);
    UpdateVisibleText();
}

void UITextList::UpdateVisibleText()
{
    if (textLabel == nullptr || textLabel->get_font() == nullptr)
        return;
    // Paragraphs added before the label had a font are wrapped now.
    bool wrappedLate = false;
    for (int32_t i = 0; i < mParagraphs->get_Count(); ++i)
    {
        Paragraph* p = mParagraphs->get_Item(i).Get();
        if (p->lines == nullptr && Wrap(p))
            wrappedLate = true;
    }
    if (wrappedLate)
        CountLines();
    const float charSize = textLabel->get_transform()->get_localScale().y;
    const int32_t visible = maxHeight > 0.0f ? static_cast<int32_t>(std::floor(maxHeight / charSize)) : kUnlimitedLines;
    int32_t offset = static_cast<int32_t>(std::round(mScroll));
    if (visible + offset > mTotalLines)
    {
        offset = std::max(0, mTotalLines - visible);
        mScroll = static_cast<float>(offset);
    }
    if (style == Style::Chat)
        offset = std::max(0, mTotalLines - visible - offset);
    std::u16string text;
    int32_t skipped = 0;
    int32_t taken = 0;
    for (int32_t i = 0; i < mParagraphs->get_Count() && taken < visible; ++i)
    {
        Paragraph* p = mParagraphs->get_Item(i).Get();
        if (p->lines == nullptr)
            continue;
        for (const brask::Ref<brask::String>& line : *p->lines)
        {
            if (skipped < offset)
            {
                ++skipped;
                continue;
            }
            if (taken >= visible)
                break;
            if (taken > 0)
                text += u'\n';
            text.append(reinterpret_cast<const char16_t*>(line->Chars()), static_cast<size_t>(line->Length()));
            ++taken;
        }
    }
    textLabel->set_text(
        brask::String::NewUTF16(reinterpret_cast<const uint16_t*>(text.data()), static_cast<int32_t>(text.size())));
}

void UITextList::Paragraph::Register(brask::ClassBuilder<Paragraph>& c)
{
    c.Name("", "UITextList+Paragraph").Field("text", &Paragraph::text).Field("lines", &Paragraph::lines);
}

void UITextList::Register(brask::ClassBuilder<UITextList>& c)
{
    using Self = UITextList;
    c.Name("", "UITextList")
        .Constructor(&Self::Ctor)
        .Field("style", &Self::style)
        .Field("textLabel", &Self::textLabel)
        .Field("maxWidth", &Self::maxWidth)
        .Field("maxHeight", &Self::maxHeight)
        .Field("maxEntries", &Self::maxEntries)
        .Field("supportScrollWheel", &Self::supportScrollWheel)
        .Field("mSeparator", &Self::mSeparator, BRASK_FIELD_PRIVATE)
        .Field("mParagraphs", &Self::mParagraphs, BRASK_FIELD_PRIVATE)
        .Field("mScroll", &Self::mScroll, BRASK_FIELD_PRIVATE)
        .Field("mSelected", &Self::mSelected, BRASK_FIELD_PRIVATE)
        .Field("mTotalLines", &Self::mTotalLines, BRASK_FIELD_PRIVATE)
        .Method("Add", brask::Overload<void(brask::String*)>(&Self::Add))
        .Method("Add", brask::Overload<void(brask::String*, bool)>(&Self::Add))
        .Method("Clear", &Self::Clear)
        .Method("Awake", &Self::Awake)
        .Method("OnSelect", &Self::OnSelect)
        .Method("OnScroll", &Self::OnScroll)
        .Method("UpdateVisibleText", &Self::UpdateVisibleText);
}
} // namespace zunda

namespace zunda
{
// The classes of this file, for the library's registration list.
void RegisterUITextListClasses()
{
    brask::ClassOf<UITextList::Paragraph>();
    brask::ClassOf<UITextList>();
}
} // namespace zunda
