#pragma once
// The boxes' plain button, shared by the message-box tree and the popups built beside it (the
// evolution popup), which the card detail's tree holds and so cannot reach the whole box tree.
#include "zunda/UIButtonMessage.h"
#include "zunda/UILabel.h"

namespace content::boxtree
{
// A button under `box` at (x, y) whose click sends `handler` to the box; its caption label, when
// asked for, is its child "Label".
template <class Maker>
zunda::UIButtonMessage* Button(Maker& m, typename Maker::Node box, const char* name, const char* handler, float x,
                               float y, zunda::UILabel** caption)
{
    typename Maker::Node button = m.Object(name, box, true);
    m.Button(button, x, y);
    auto* message = m.template Behaviour<zunda::UIButtonMessage>(button);
    message->target = m.Handle(box);
    message->functionName = brask::String::New(handler);
    if (caption != nullptr)
        *caption = m.Label(button, "Label", 0.0f, 0.0f);
    return message;
}
} // namespace content::boxtree
