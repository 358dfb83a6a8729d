#pragma once
// UITextList (least form): the chat's text list. Until the scrolling text list is built, Add
// records each paragraph in `paragraphs`, in order.
#include "scripting-api/behaviours/Behaviours.h"
#include "stand-ins/brask/ClassLibrary.h"

namespace zunda
{
class UITextList : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(UITextList, KestoEngine::ZedaDurerurod)
public:
    using StringList = System::Collections::Generic::List<brask::Ref<brask::String>>;

    brask::Ref<StringList> paragraphs;

    void Add(brask::String* text);
};
} // namespace zunda
