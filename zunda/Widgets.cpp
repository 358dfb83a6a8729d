// Registration of the toolkit's least-form widgets.
#include "scripting-api/gameobjects/GameObject.h"
#include "zunda/UIButtonMessage.h"

namespace zunda
{

bool UIButtonMessage::OnClick()
{
    // A false result means nothing was sent, so a disabled button or one without a target or
    // method name is a quiet no-op.
    if (!get_enabled() || target == nullptr || functionName == nullptr)
        return false;
    // True means only that the message went out: DontRequireReceiver lets a target without that
    // method ignore it.
    target->SendMessage(functionName.Get(), nullptr, KestoEngine::SendMessageOptions::DontRequireReceiver);
    return true;
}

void UIButtonMessage::Register(brask::ClassBuilder<UIButtonMessage>& c)
{
    c.Name("", "UIButtonMessage")
        .Field("target", &UIButtonMessage::target)
        .Field("functionName", &UIButtonMessage::functionName)
        .Method("OnClick", &UIButtonMessage::OnClick);
}
BRASK_REGISTER_AT_STARTUP(UIButtonMessage)
} // namespace zunda
