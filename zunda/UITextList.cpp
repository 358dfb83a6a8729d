#include "zunda/UITextList.h"

namespace zunda
{
void UITextList::Add(brask::String* text)
{
    if (paragraphs == nullptr)
        paragraphs = StringList::New();
    paragraphs->Add(text);
}

void UITextList::Register(brask::ClassBuilder<UITextList>& c)
{
    c.Name("", "UITextList")
        .Field("paragraphs", &UITextList::paragraphs, BRASK_FIELD_PRIVATE)
        .Method("Add", &UITextList::Add);
}
BRASK_REGISTER_AT_STARTUP(UITextList)
} // namespace zunda
