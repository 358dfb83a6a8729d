/*
 * Sends what is typed in an input to a text list and lets the Return key give that input focus.
 * Update handles the released key and OnSubmit the finished line; they share mIgnoreNextEnter so
 * that one press of Return does not do both jobs. Start has to find the input first, because both
 * leave it alone while mInput is null.
 */
#include "zunda/ChatInput.h"

#include <string>

#include "scripting-api/input/Input.h"
#include "zunda/UIInput.h"
#include "zunda/UITextList.h"
#include "zunda/ZundaTools.h"

namespace zunda
{
namespace
{
// The sample lines a list is filled with.
constexpr int kDummyLines = 30;
} // namespace

void ChatInput::Start()
{
    mInput = GetComponent<UIInput>();
    if (!fillWithDummyData || textList == nullptr)
        return;
    // Even lines get one colour tag and odd lines another, each closed by "[-]", so neighbouring
    // entries can be told apart.
    for (int i = 0; i < kDummyLines; ++i)
        textList->Add(brask::String::New(std::string(i % 2 == 0 ? "[FFFFFF]" : "[AAAAAA]") +
                                         "This is an example paragraph for the text list, testing line " +
                                         std::to_string(i) + "[-]"));
}

void ChatInput::Update()
{
    if (!KestoEngine::Input::GetKeyUp(KestoEngine::KeyCode::Return))
        return;
    if (!mIgnoreNextEnter && mInput != nullptr && !mInput->get_selected())
        mInput->set_selected(true);
    // Cleared on each Return release, even when nothing was focused, so a submit holds back one
    // release only.
    mIgnoreNextEnter = false;
}

void ChatInput::OnSubmit()
{
    if (textList != nullptr && mInput != nullptr)
    {
        brask::String* text = ZundaTools::StripSymbols(mInput->get_text());
        // When stripping leaves nothing, the input keeps both its text and its focus.
        if (text != nullptr && text->Length() > 0)
        {
            textList->Add(text);
            mInput->set_text(brask::String::Empty());
            mInput->set_selected(false);
        }
    }
    // The Return that submitted must not focus the input again.
    mIgnoreNextEnter = true;
}

void ChatInput::Register(brask::ClassBuilder<ChatInput>& c)
{
    using Self = ChatInput;
    c.Name("", "ChatInput")
        .Field("textList", &Self::textList)
        .Field("fillWithDummyData", &Self::fillWithDummyData)
        .Field("mInput", &Self::mInput, BRASK_FIELD_PRIVATE)
        .Field("mIgnoreNextEnter", &Self::mIgnoreNextEnter, BRASK_FIELD_PRIVATE)
        .Method("Start", &Self::Start)
        .Method("Update", &Self::Update)
        .Method("OnSubmit", &Self::OnSubmit);
}
} // namespace zunda

namespace zunda
{
// The classes of this file, for the library's registration list.
void RegisterChatInputClasses()
{
    brask::ClassOf<ChatInput>();
}
} // namespace zunda
