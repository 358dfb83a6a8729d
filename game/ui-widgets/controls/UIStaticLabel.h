#pragma once
// UIStaticLabel: a label whose prefab text holds text-id tags ("<@key>"); at start, on every
// "OnLocalize" broadcast and on SetIdTag it shows the text with each tag replaced by the current
// language's text, always starting from the tagged source, and restarts a marquee on its object.
#include "zunda/UILabel.h"

namespace game
{
class UIStaticLabel : public zunda::UILabel
{
    BRASK_CLASS(UIStaticLabel, zunda::UILabel)
public:
    // The source text with its tags; none until first needed.
    brask::Ref<brask::String> mIDTag;

    // The label's own construction: a class's script constructor is its own, so the label's
    // defaults (its geometry among them) come only through this one.
    void Ctor() { UILabel::Ctor(); }

    void SetIdTag(brask::String* id);
    void Localize();
    void OnLocalize() { Localize(); }
    // A LabelScroller on the object measures the new text and, when it still scrolls, starts over.
    void CheckScroller();
    void OnStart() override;
};
} // namespace game
