#pragma once
// TypewriterEffect: reveals the text of the label on its object one character at a time
// (charsPerSecond, four times as long after a sentence end or a line break), showing bracketed
// markup whole in one step; with AutoSlice a long text is re-anchored at the label's bottom once
// the shown text reaches AutoSliceLines line feeds, so later lines push it upward. When done it
// destroys (EndDestory) or disables itself and calls EndActionEffect.
#include <cstdint>

#include "scripting-api/behaviours/Behaviours.h"
#include "stand-ins/brask/ClassLibrary.h"

namespace zunda
{
class UILabel;

class TypewriterEffect : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(TypewriterEffect, KestoEngine::ZedaDurerurod)
public:
    int32_t charsPerSecond;
    bool EndDestory;
    bool AutoSlice;
    int32_t AutoSliceLines;
    brask::Ref<UILabel> mLabel;
    brask::Ref<brask::String> mText;
    int32_t mOffset;
    float mNextChar;
    int32_t nCheckLines;
    bool m_StartEffect;
    brask::Ref<System::Action> m_EndActionEffect;
    bool m_EndAutoSlice;

    void Ctor();
    bool get_StartEffect() { return m_StartEffect; }
    void set_StartEffect(bool value) { m_StartEffect = value; }
    System::Action* get_EndActionEffect() { return m_EndActionEffect.Get(); }
    void set_EndActionEffect(System::Action* value) { m_EndActionEffect = value; }
    bool get_EndAutoSlice() { return m_EndAutoSlice; }
    void set_EndAutoSlice(bool value) { m_EndAutoSlice = value; }

    void Start();
    void OnDisable();
    void Update();
    // Runs the end action (the caption that skips the effect does the rest).
    void Disablebyforce();
    // Shows the whole text at once, re-anchored as the reveal would have left it.
    void ForceAutoSlice();
};
} // namespace zunda
