/*
 * Fills a badge with one of two fixed looks and then lets a looping fade swap the label's text.
 * SetInfo picks the look, stores both texts and hooks OnPingPonged to the label's TweenAlpha. Each
 * report from the tween then shows one stored text and flips m_PingPongFlag, which says which text
 * is next.
 */
#include "game/lobby/PartnerInfoBehaviour.h"

#include "game/ui-widgets/boxes/BoxConventions.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "zunda/TweenAlpha.h"
#include "zunda/UILabel.h"
#include "zunda/UISprite.h"

namespace game
{
namespace
{
struct PartnerKind
{
    const char* icon;
    // A text key, which SetInfo resolves through boxes::Text.
    const char* relationText;
    // A fixed text, not a text key.
    const char* points;
    KestoEngine::Color colour;
};

// The float divisor matters: 254 / 255.0f is about 0.996, where an integer division would give 0.
const PartnerKind kFriend{"global_icon_friend", "ui_friend_friend", "+10 Point",
                          KestoEngine::Color(254 / 255.0f, 199 / 255.0f, 68 / 255.0f, 1.0f)};
const PartnerKind kAdventurer{"global_icon_adventurer", "ui_friend_adventurer", "+5 Point",
                              KestoEngine::Color(215 / 255.0f, 215 / 255.0f, 215 / 255.0f, 1.0f)};
} // namespace

void PartnerInfoBehaviour::SetInfo(bool isFriend)
{
    const PartnerKind& kind = isFriend ? kFriend : kAdventurer;
    if (brask::IsAlive(m_Icon.Get()))
        m_Icon->set_spriteName(brask::String::New(kind.icon));
    m_StateStr = boxes::Text(brask::String::New(kind.relationText));
    m_FPStr = brask::String::New(kind.points);
    // Both strings are already stored by now, but without a label there is nothing to colour or
    // animate.
    if (!brask::IsAlive(m_Label.Get()))
        return;
    m_Label->set_color(kind.colour);
    m_Label->set_text(m_StateStr.Get());
    // The label starts on the relation, so false makes the first report show the points, the
    // second the relation, and so on.
    m_PingPongFlag = false;
    zunda::TweenAlpha* fade =
        brask::Ref<KestoEngine::GameObject>(m_Label->get_gameObject())->GetComponent<zunda::TweenAlpha>();
    // Without a fade the label simply stays on the relation text.
    if (!brask::IsAlive(fade))
        return;
    // A ping-pong fade never finishes; it reports each return to its start (the label faded out),
    // where the text changes unseen.
    fade->onPingPonged = zunda::UITweener::OnFinished::Create(this, "OnPingPonged");
    fade->Play(true);
    fade->Reset();
}

void PartnerInfoBehaviour::OnPingPonged(zunda::UITweener* tween)
{
    if (brask::IsAlive(m_Label.Get()))
        m_Label->set_text(m_PingPongFlag ? m_StateStr.Get() : m_FPStr.Get());
    // Flips even when the label is gone, so the flag counts reports rather than text changes.
    m_PingPongFlag = !m_PingPongFlag;
}

void PartnerInfoBehaviour::Register(brask::ClassBuilder<PartnerInfoBehaviour>& c)
{
    using Self = PartnerInfoBehaviour;
    // The name given for OnPingPonged matches the string SetInfo passes to OnFinished::Create;
    // change both together.
    c.Name("", "PartnerInfoBehaviour")
        .Field("m_Icon", &Self::m_Icon)
        .Field("m_Label", &Self::m_Label)
        .Field("m_StateStr", &Self::m_StateStr)
        .Field("m_FPStr", &Self::m_FPStr)
        .Field("m_PingPongFlag", &Self::m_PingPongFlag)
        .Method("SetInfo", &Self::SetInfo)
        .Method("OnPingPonged", &Self::OnPingPonged);
}
} // namespace game

namespace game
{
// The classes of this file, for the library's registration list.
void RegisterPartnerInfoBehaviourClasses()
{
    brask::ClassOf<PartnerInfoBehaviour>();
}
} // namespace game
