#pragma once
// The boxes' plain button and check box, the yes/no box's parts, and the voice-comment offer built
// of them: shared by the message-box tree and the popups built beside it (the evolution popup, the
// card detail's voice hint, the skin list's boxes), which the card detail's tree holds and so
// cannot reach the whole box tree.
#include <type_traits>

#include "game/ui-widgets/boxes/MsgBoxMentSoundOnOff.h"
#include "zunda/UIButtonMessage.h"
#include "zunda/UICheckbox.h"
#include "zunda/UILabel.h"
#include "zunda/UISprite.h"

namespace content::boxtree
{
// An inner box's cover: each box stands `lift` in front of what it opens over, on a dark panel
// of its own (or one of `colour`), when the maker paints.
const KestoEngine::Color kCoverColour(0.08f, 0.07f, 0.14f, 0.96f);
template <class Maker>
void Cover(Maker& m, typename Maker::Node node, float lift, float width, float height,
           const KestoEngine::Color& colour = kCoverColour)
{
    if constexpr (requires {
                      m.InFront(node, lift);
                      m.Paint(nullptr, node, "", 0.0f, 0.0f, 0.0f, 0.0f, 0, kCoverColour);
                  })
    {
        m.InFront(node, lift);
        typename Maker::Node cover = m.Object("Cover", node, true);
        m.Paint(m.template Behaviour<zunda::UISprite>(cover), cover, "white", 0.0f, 0.0f, width, height, 0, colour);
    }
}

// A button's plate "Background" under its caption, `width` x `height` at `depth` in `colour`, when
// the maker paints (a maker whose buttons draw a plate of their own paints none); whether it did.
template <class Maker>
bool ButtonPlate(Maker& m, typename Maker::Node button, float width, float height, int depth,
                 const KestoEngine::Color& colour)
{
    if constexpr (requires { m.Paint(nullptr, button, "panel", 0.0f, 0.0f, 1.0f, 1.0f, 0, colour); })
    {
        typename Maker::Node face = m.Object("Background", button, true);
        m.Paint(m.template Behaviour<zunda::UISprite>(face), face, "panel", 0.0f, 0.0f, width, height, depth, colour);
        return true;
    }
    return false;
}

// Where a box's close button stands: in its upper right corner, inside the box's edges (a box of
// the makers' 640 x 320, its buttons 160 x 56), clear of the title's middle.
constexpr float kCloseX = 224.0f;
constexpr float kCloseY = 118.0f;

// A button under `box` at (x, y) whose click sends `handler` to the box; its caption label, when
// asked for, is its child "Label" (of the label class `Label`: a static label for a caption key).
template <class Label = zunda::UILabel, class Maker>
zunda::UIButtonMessage* Button(Maker& m, typename Maker::Node box, const char* name, const char* handler, float x,
                               float y, zunda::UILabel** caption)
{
    typename Maker::Node button = m.Object(name, box, true);
    m.Button(button, x, y);
    auto* message = m.template Behaviour<zunda::UIButtonMessage>(button);
    message->target = m.Handle(box);
    message->functionName = brask::String::New(handler);
    if constexpr (std::is_same_v<Label, zunda::UILabel>)
    {
        if (caption != nullptr)
            *caption = m.Label(button, "Label", 0.0f, 0.0f);
    }
    else if (caption != nullptr)
        *caption = m.template LabelOf<Label>(button, "Label", 0.0f, 0.0f);
    return message;
}

// A check box "Check" under `parent` whose changes send `handler` to `receiver`; `group` (may be
// null) makes it one of a group of which one is set. Its node goes to `made` when given.
template <class Maker>
zunda::UICheckbox* CheckBox(Maker& m, typename Maker::Node parent, typename Maker::Node receiver, const char* handler,
                            float x, float y, KestoEngine::Transform* group, typename Maker::Node* made = nullptr)
{
    typename Maker::Node node = m.Object("Check", parent, true);
    if (made != nullptr)
        *made = node;
    m.Button(node, x, y);
    auto* check = m.template Behaviour<zunda::UICheckbox>(node);
    check->checkSprite = m.Sprite(node, "Checkmark", 0.0f, 0.0f);
    check->eventReceiver = m.Handle(receiver);
    check->functionName = brask::String::New(handler);
    check->radioButtonRoot = group;
    // Clear until the box sets it.
    check->startsChecked = false;
    check->mChecked = false;
    return check;
}

// `withClose` false: a box whose flow names no way out but its buttons has no close button. `Box`
// is the yes/no box's class or one derived from it. The box's parts and behaviour go on `node`
// itself (YesNoBoxOn: a box that is the root of a prefab) or on a new hidden object under `manager`.
// With both buttons, yes stands at `yesX` and no at `noX` (a box whose code moves its yes button
// puts no where yes does not go).
template <class Box, class Maker>
Box* YesNoBoxOn(Maker& m, typename Maker::Node node, bool withNo, bool withClose = true, float yesX = -150.0f,
                float noX = 150.0f)
{
    m.Backdrop(node);
    auto* box = m.template Behaviour<Box>(node);
    box->m_TitleLabel = m.Label(node, "Title", 0.0f, 100.0f);
    box->m_DescLabel = m.Label(node, "Desc", 0.0f, 20.0f);
    zunda::UILabel* caption = nullptr;
    Button(m, node, "BtnYes", "OnClickYesBtn", withNo ? yesX : 0.0f, -100.0f, &caption);
    box->m_YBtnLabel = caption;
    if (withNo)
    {
        Button(m, node, "BtnNo", "OnClickCloseBtn", noX, -100.0f, &caption);
        box->m_NBtnLabel = caption;
    }
    if (withClose)
        box->m_CloseBtn = Button(m, node, "BtnClose", "OnClickCloseBtn", kCloseX, kCloseY, nullptr);
    return box;
}

template <class Box, class Maker>
Box* YesNoBoxOf(Maker& m, typename Maker::Node manager, const char* name, bool withNo, bool withClose = true,
                typename Maker::Node* made = nullptr, float yesX = -150.0f, float noX = 150.0f)
{
    typename Maker::Node node = m.Object(name, manager, false);
    if (made != nullptr)
        *made = node;
    return YesNoBoxOn<Box>(m, node, withNo, withClose, yesX, noX);
}

// The voice-comment offer "MsgBoxMentSoundOnOff" (hidden; the card popup makes a copy to show):
// its text, the don't-show-again check box and the OK, cancel and close buttons.
template <class Maker> game::MsgBoxMentSoundOnOff* MentSoundBox(Maker& m, typename Maker::Node parent)
{
    typename Maker::Node node = m.Object("MsgBoxMentSoundOnOff", parent, false);
    m.Backdrop(node);
    auto* box = m.template Behaviour<game::MsgBoxMentSoundOnOff>(node);
    m.Label(node, "Desc", 0.0f, 60.0f);
    box->DontShowCheckBox = CheckBox(m, node, node, "OnActivateSound", -150.0f, -30.0f, nullptr);
    Button(m, node, "BtnOk", "OkBtnClick", -150.0f, -100.0f, nullptr);
    Button(m, node, "BtnCancel", "CancelBtnClick", 150.0f, -100.0f, nullptr);
    Button(m, node, "BtnClose", "CloseBtnClick", kCloseX, kCloseY, nullptr);
    return box;
}
} // namespace content::boxtree
