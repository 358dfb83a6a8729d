/*
 * Runs one chat line on a single countdown. Each accepted message sets fLocalTime back to zero,
 * the fixed step adds to it, and at the limit bIsDestory latches, so SetChatMessage refuses from
 * then on. The tween's finish callback then destroys the object.
 */
#include "game/ui-widgets/boxes/ChatElement.h"

#include "game/social/ChatMessage.h"
#include "scripting-api/application/TimeAndRandom.h" // Time
#include "scripting-api/gameobjects/GameObject.h"
#include "zunda/TweenPosition.h"
#include "zunda/UILabel.h"

namespace game
{
void ChatElement::Ctor()
{
    fDestoryTime = c_DestroyTime;
}

bool ChatElement::SetChatMessage(ChatMessage* cm)
{
    if (bIsDestory)
        return false;
    if (LabelText != nullptr)
        LabelText->set_text(cm != nullptr ? cm->Message.Get() : nullptr);
    // Restarts the countdown: a message accepted at 1.9 seconds keeps the line up for another full
    // 2.0.
    fLocalTime = 0.0f;
    return true;
}

void ChatElement::FixedUpdate()
{
    fLocalTime += KestoEngine::Time::get_fixedDeltaTime();
    if (fLocalTime < fDestoryTime)
        return;
    // Set before the tween starts, so no message can land on a line that is sliding out.
    bIsDestory = true;
    zunda::TweenPosition* tween = get_gameObject()->GetComponent<zunda::TweenPosition>();
    if (tween == nullptr)
    {
        // Without its tween the line has nothing to play: it leaves at once.
        KestoEngine::Object::Destroy(reinterpret_cast<KestoEngine::Object*>(get_gameObject()));
        return;
    }
    tween->Play(false);
    // Bound by name, so the string must match the one given in Register.
    tween->onFinished = zunda::UITweener::OnFinished::Create(this, "EndChatMessage");
}

void ChatElement::EndChatMessage(zunda::UITweener*)
{
    KestoEngine::Object::Destroy(reinterpret_cast<KestoEngine::Object*>(get_gameObject()));
}

void ChatElement::Register(brask::ClassBuilder<ChatElement>& c)
{
    c.Name("", "ChatElement")
        .Field("LabelText", &ChatElement::LabelText)
        .Field("fDestoryTime", &ChatElement::fDestoryTime, BRASK_FIELD_PRIVATE)
        .Field("fLocalTime", &ChatElement::fLocalTime, BRASK_FIELD_PRIVATE)
        .Field("bIsDestory", &ChatElement::bIsDestory, BRASK_FIELD_PRIVATE)
        .Constructor(&ChatElement::Ctor)
        .Method("SetChatMessage", &ChatElement::SetChatMessage)
        .Method("FixedUpdate", &ChatElement::FixedUpdate)
        .Method("EndChatMessage", &ChatElement::EndChatMessage);
}
} // namespace game
