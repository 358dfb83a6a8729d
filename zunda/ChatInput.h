#pragma once
// ChatInput: a minimal chat on the UIInput of its object: a released Return focuses the input, and
// a submitted line, stripped of colour tags, goes to the text list when anything is left of it.
#include "scripting-api/behaviours/Behaviours.h"

namespace zunda
{
class UIInput;
class UITextList;

class ChatInput : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(ChatInput, KestoEngine::ZedaDurerurod)
public:
    brask::Ref<UITextList> textList;
    bool fillWithDummyData;
    brask::Ref<UIInput> mInput;
    bool mIgnoreNextEnter;

    void Start();
    void Update();
    void OnSubmit();
};
} // namespace zunda
