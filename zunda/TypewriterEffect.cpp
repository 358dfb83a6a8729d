/*
 * Feeds a label a growing prefix of a text taken from that same label. The first Update captures
 * and wraps the text and empties the label, later ones lengthen the prefix once mNextChar has
 * passed, and the one that finds mOffset at the end finishes the effect. A null mLabel marks the
 * capture as still to do, which is how OnDisable makes the effect start over.
 */
#include "zunda/TypewriterEffect.h"

#include <algorithm>

#include "game/core/Util.h"
#include "scripting-api/application/TimeAndRandom.h"
#include "scripting-api/gameobjects/Transform.h"
#include "zunda/UIFont.h"
#include "zunda/UILabel.h"

namespace zunda
{
using KestoEngine::Vector3;

void TypewriterEffect::Ctor()
{
    charsPerSecond = 40;
    EndDestory = true;
    AutoSlice = true;
    AutoSliceLines = 4;
}

void TypewriterEffect::Start()
{
    m_StartEffect = true;
    m_EndAutoSlice = false;
    // Update counts against this copy and raises it, so AutoSliceLines keeps its set value for
    // ForceAutoSlice.
    nCheckLines = AutoSliceLines;
}

void TypewriterEffect::OnDisable()
{
    // Enabling again restarts on the label's current text.
    mLabel = nullptr;
    mOffset = 0;
}

void TypewriterEffect::Update()
{
    if (mLabel == nullptr)
    {
        mLabel = GetComponent<UILabel>();
        if (mLabel == nullptr)
            return;
        mLabel->set_enabled(true);
        mLabel->set_symbolStyle(UIFont::SymbolStyle::None);
        brask::String* text = mLabel->get_text();
        if (mLabel->get_font() != nullptr)
        {
            // Wrapping the whole text before the reveal fixes the line breaks, so a word doesn't
            // begin on one line and jump to the next as it grows. The width is divided by the
            // label's scale: 400 at scale 20 gives 20.
            const float width =
                static_cast<float>(mLabel->get_lineWidth()) / mLabel->get_cachedTransform()->get_localScale().x;
            text =
                mLabel->get_font()->WrapText(text, width, mLabel->get_maxLineCount(), false, UIFont::SymbolStyle::None);
        }
        // An empty text in place of null lets the length check below end the effect in this same
        // call.
        mText = text != nullptr ? text : brask::String::Empty();
        mLabel->set_text(brask::String::Empty());
    }
    const int32_t length = mText->Length();
    if (mOffset >= length)
    {
        if (EndDestory)
            KestoEngine::Object::Destroy(this);
        else
            set_enabled(false);
        if (m_EndActionEffect != nullptr)
            m_EndActionEffect->Invoke();
        return;
    }
    const float now = KestoEngine::Time::get_time();
    // One call takes at most one step, so the frame rate also caps the speed.
    if (now < mNextChar)
        return;
    // Zero would divide by zero and a negative rate would give a negative delay. At 40 the delay
    // is 0.025 s, or 0.1 s after a full stop.
    charsPerSecond = std::max(1, charsPerSecond);
    float delay = 1.0f / static_cast<float>(charsPerSecond);
    const uint16_t* chars = mText->Chars();
    const uint16_t c = chars[mOffset];
    if (c == '[')
    {
        // The whole tag in one step; a "[" that no "]" closes shows the rest of the text.
        int32_t close = mOffset;
        while (close < length && chars[close] != ']')
            ++close;
        // Stops on the bracket itself, and the increment below then includes it: for "[ff]a" close
        // is 3, so the next prefix has 4 characters.
        mOffset = close < length ? close : length - 1;
    }
    else if (c == '\n' || c == '.' || c == '!' || c == '?')
        delay *= 4.0f;
    mNextChar = now + delay;
    ++mOffset;
    mLabel->set_text(brask::String::NewUTF16(chars, mOffset));

    if (!AutoSlice)
        return;
    const int32_t feeds = game::Util::GetStringLineFeedCount(mLabel->get_text());
    if (feeds < nCheckLines)
        return;
    ++nCheckLines;
    if (mLabel->get_pivot() == UIWidget::Pivot::BottomLeft)
        return;
    m_EndAutoSlice = true;
    mLabel->set_pivot(UIWidget::Pivot::BottomLeft);
    KestoEngine::Transform* t = mLabel->get_cachedTransform();
    Vector3 pos = t->get_localPosition();
    // With AutoSliceLines 4, the fourth line feed has just made nCheckLines 5. A relativeSize.y of
    // 5 at scale 20 then moves the label up by 5 / 5 * 20 * 0.5 = 10, half a line.
    pos.y += mLabel->get_relativeSize().y / static_cast<float>(nCheckLines) * t->get_localScale().y * 0.5f;
    t->set_localPosition(pos);
}

void TypewriterEffect::Disablebyforce()
{
    if (m_EndActionEffect != nullptr)
        m_EndActionEffect->Invoke();
}

void TypewriterEffect::ForceAutoSlice()
{
    // mLabel is null before the first Update and after OnDisable, when no text is captured to
    // show.
    if (mLabel == nullptr)
        return;
    mLabel->set_text(mText.Get());
    const int32_t feeds = game::Util::GetStringLineFeedCount(mLabel->get_text());
    if (!AutoSlice || feeds < AutoSliceLines || mLabel->get_pivot() == UIWidget::Pivot::BottomLeft)
        return;
    m_EndAutoSlice = true;
    mLabel->set_pivot(UIWidget::Pivot::BottomLeft);
    KestoEngine::Transform* t = mLabel->get_cachedTransform();
    Vector3 pos = t->get_localPosition();
    // Six line feeds make 7 lines, 3 more than an AutoSliceLines of 4: relativeSize.y 7 at scale
    // 20 moves the label up by 7 / 7 * 3 * 20 * 0.5 = 30.
    const float lines = static_cast<float>(feeds + 1);
    pos.y += mLabel->get_relativeSize().y / lines * (lines - static_cast<float>(AutoSliceLines)) *
             t->get_localScale().y * 0.5f;
    t->set_localPosition(pos);
}

// Three fields are registered under names that differ from their members (m_StartEffect,
// m_EndActionEffect, m_EndAutoSlice), so a lookup by name has to use the registered form.
void TypewriterEffect::Register(brask::ClassBuilder<TypewriterEffect>& c)
{
    using Self = TypewriterEffect;
    c.Name("", "TypewriterEffect")
        .Field("charsPerSecond", &Self::charsPerSecond)
        .Field("EndDestory", &Self::EndDestory)
        .Field("AutoSlice", &Self::AutoSlice)
        .Field("AutoSliceLines", &Self::AutoSliceLines)
        .Field("mLabel", &Self::mLabel, BRASK_FIELD_PRIVATE)
        .Field("mText", &Self::mText, BRASK_FIELD_PRIVATE)
        .Field("mOffset", &Self::mOffset, BRASK_FIELD_PRIVATE)
        .Field("mNextChar", &Self::mNextChar, BRASK_FIELD_PRIVATE)
        .Field("nCheckLines", &Self::nCheckLines, BRASK_FIELD_PRIVATE)
        .Field("<StartEffect>k__BackingField", &Self::m_StartEffect, BRASK_FIELD_PRIVATE)
        .Field("<EndActionEffect>k__BackingField", &Self::m_EndActionEffect, BRASK_FIELD_PRIVATE)
        .Field("<EndAutoSlice>k__BackingField", &Self::m_EndAutoSlice, BRASK_FIELD_PRIVATE)
        .Constructor(&Self::Ctor)
        .Method("get_StartEffect", &Self::get_StartEffect)
        .Method("set_StartEffect", &Self::set_StartEffect)
        .Method("get_EndActionEffect", &Self::get_EndActionEffect)
        .Method("set_EndActionEffect", &Self::set_EndActionEffect)
        .Method("get_EndAutoSlice", &Self::get_EndAutoSlice)
        .Method("set_EndAutoSlice", &Self::set_EndAutoSlice)
        .Method("Start", &Self::Start)
        .Method("OnDisable", &Self::OnDisable)
        .Method("Update", &Self::Update)
        .Method("Disablebyforce", &Self::Disablebyforce)
        .Method("ForceAutoSlice", &Self::ForceAutoSlice);
}
} // namespace zunda

namespace zunda
{
// The classes of this file, for the library's registration list.
void RegisterTypewriterEffectClasses()
{
    brask::ClassOf<TypewriterEffect>();
}
} // namespace zunda
