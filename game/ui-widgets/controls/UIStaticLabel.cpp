/*
 * Keeps a label's tagged source apart from the text it shows, so that it can be converted again
 * whenever the language changes. The source is caught in mIDTag before set_text first overwrites
 * it, and each change of text ends in CheckScroller.
 */
#include "game/ui-widgets/controls/UIStaticLabel.h"

#include "game/ui-widgets/UIUtil.h"
#include "game/ui-widgets/controls/LabelScroller.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/services/Application.h"

namespace game
{
void UIStaticLabel::SetIdTag(brask::String* id)
{
    mIDTag = id;
    Localize();
}

void UIStaticLabel::Localize()
{
    // Must come before set_text: afterwards the label holds converted text, and a later language
    // change would find no tags in it. A null passed to SetIdTag also lands here and adopts the
    // text now shown.
    if (mIDTag == nullptr)
        mIDTag = get_text();
    set_text(UIUtil::ConvertToTextFromIdTag(mIDTag.Get()));
    CheckScroller();
}

void UIStaticLabel::CheckScroller()
{
    LabelScroller* scroller = get_gameObject()->GetComponent<LabelScroller>();
    if (!brask::IsAlive(scroller))
        return;
    scroller->Init(true);
    if (scroller->get_enabled())
        scroller->Play();
}

void UIStaticLabel::OnStart()
{
    UILabel::OnStart();
    // Outside play the label keeps its tags, so the source text is not replaced by one language's
    // version.
    if (!KestoEngine::Application::get_isPlaying())
        return;
    if (mIDTag == nullptr)
        mIDTag = get_text();
    set_text(UIUtil::ConvertToTextFromIdTag(get_text()));
    CheckScroller();
}

void UIStaticLabel::Register(brask::ClassBuilder<UIStaticLabel>& c)
{
    using Self = UIStaticLabel;
    c.Name("", "UIStaticLabel")
        .Constructor(&Self::Ctor)
        .Field("mIDTag", &Self::mIDTag, BRASK_FIELD_PRIVATE)
        .Method("SetIdTag", &Self::SetIdTag)
        .Method("Localize", &Self::Localize)
        .Method("OnLocalize", &Self::OnLocalize)
        .Method("CheckScroller", &Self::CheckScroller)
        .Method("OnStart", &Self::OnStart);
}
} // namespace game

namespace game
{
// The classes of this file, for the library's registration list.
void RegisterUIStaticLabelClasses()
{
    brask::ClassOf<UIStaticLabel>();
}
} // namespace game
