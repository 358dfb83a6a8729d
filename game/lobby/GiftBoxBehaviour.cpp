/*
 * Runs the gift box as a small state machine worked out from the shop's box count and cool-down
 * end. Refresh shows or hides the object by whether the shop's data is valid, then has UpdateState
 * set m_State and the matching visuals together. While the state is WAIT, a coroutine calls
 * UpdateState after each fixed update until the state changes. A tap looks only at m_State, so it
 * acts on what UpdateState last decided.
 */
#include "game/lobby/GiftBoxBehaviour.h"

#include "game/player/CashPriceManager.h"
#include "game/ui-widgets/boxes/BoxConventions.h"
#include "game/ui-widgets/boxes/MsgBoxManager.h"
#include "game/ui-widgets/boxes/MsgBoxOpenGiftBoxBehaviour.h"
#include "game/ui-widgets/boxes/MsgBoxYN_BuyGiftBoxBehaviour.h"
#include "scripting-api/bindings/ScriptingFormat.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "zunda/TweenAlpha.h"
#include "zunda/UILabel.h"
#include "zunda/UISprite.h"
#include "zunda/UISpriteAnimation.h"

namespace game
{
namespace
{
constexpr double kTicksPerSecond = 10000000.0;

// The result is subtracted from GiftBoxCooldownTm, so both must be seconds on the same local clock
// and tick origin. A double holds present-day ticks to about 128 ticks, or 12.8 microseconds,
// which is fine for a display in whole seconds.
double NowSeconds()
{
    return static_cast<double>(System::DateTime::get_Now().get_Ticks()) / kTicksPerSecond;
}

// A missing sprite and a missing animation both come back as null, so UpdateState needs one test
// for either.
zunda::UISpriteAnimation* AnimationOf(zunda::UISprite* sprite)
{
    if (!brask::IsAlive(sprite))
        return nullptr;
    zunda::UISpriteAnimation* animation =
        brask::Ref<KestoEngine::GameObject>(sprite->get_gameObject())->GetComponent<zunda::UISpriteAnimation>();
    return brask::IsAlive(animation) ? animation : nullptr;
}
} // namespace

void GiftBoxBehaviour::Refresh()
{
    StopAllCoroutines();
    const bool valid = CashPriceManager::Instance().IsGiftBoxInfoValid;
    get_gameObject()->SetActive(valid);
    if (!valid)
        return;
    UpdateState();
    // Under an inactive parent the object is still not active in the hierarchy, so no countdown
    // starts here; m_State stays WAIT and OnEnable starts it later.
    if (m_State == eGiftBoxState::WAIT && get_gameObject()->get_activeInHierarchy())
        StartCoroutine(UpdateTmRoutine());
}

void GiftBoxBehaviour::UpdateState()
{
    const CashPriceManager& shop = CashPriceManager::Instance();
    const double remaining = shop.GiftBoxCooldownTm - NowSeconds();
    zunda::UISpriteAnimation* animation = AnimationOf(m_Background.Get());
    // Both conditions must hold: with 3 boxes left and 20 seconds to go the state is WAIT, and
    // with 0 left it is NONE even when the cool-down is over.
    if (shop.GiftBoxRemainCnt > 0 && remaining <= 0)
    {
        if (brask::IsAlive(m_Eff.Get()))
        {
            brask::Ref<KestoEngine::GameObject>(m_Eff->get_gameObject())->SetActive(true);
            m_Eff->Play(true);
            m_Eff->Reset();
        }
        if (animation != nullptr)
        {
            animation->set_enabled(true);
            animation->Reset();
        }
        boxes::SetLabel(m_InfoLabel.Get(),
                        brask::String::New(FormatValues("{0}/{1}", shop.GiftBoxRemainCnt, MAX_GIFT_CNT)));
        m_State = eGiftBoxState::CAN_OPEN;
        return;
    }
    if (brask::IsAlive(m_Eff.Get()))
    {
        m_Eff->set_enabled(false);
        brask::Ref<KestoEngine::GameObject>(m_Eff->get_gameObject())->SetActive(false);
    }
    // The animation goes off before the closed sprite is set, so it cannot put one of its own
    // frames over it.
    if (animation != nullptr)
        animation->set_enabled(false);
    if (brask::IsAlive(m_Background.Get()))
    {
        m_Background->set_spriteName(brask::String::New(kClosedSprite));
        m_Background->MakePixelPerfect();
    }
    if (shop.GiftBoxRemainCnt <= 0)
    {
        boxes::SetLabel(m_InfoLabel.Get(), boxes::Text(brask::String::New(kNoneLeftText)));
        m_State = eGiftBoxState::NONE;
        return;
    }
    // The hours, minutes and seconds components of the time left, whole seconds as a span counts.
    const auto total = static_cast<int64_t>(remaining);
    // 3909.7 seconds left become 3909: 1 hour, 65 % 60 = 5 minutes and 9 seconds, shown as
    // "1:05:09". Whole days drop out of the hours.
    const int64_t hours = total / 3600 % 24, minutes = total / 60 % 60, seconds = total % 60;
    boxes::SetLabel(m_InfoLabel.Get(), brask::String::New(FormatValues("{0}:{1:d2}:{2:d2}", hours, minutes, seconds)));
    m_State = eGiftBoxState::WAIT;
}

brask::Enumerator GiftBoxBehaviour::UpdateTmRoutine()
{
    while (m_State == eGiftBoxState::WAIT)
    {
        // The wait comes first because Refresh has just brought the labels up to date.
        co_yield KestoEngine::WaitForFixedUpdate::New();
        UpdateState();
    }
}

void GiftBoxBehaviour::OnEnable()
{
    // OnDisable ended the countdown but left m_State alone, so WAIT here means there is one to
    // resume.
    if (m_State == eGiftBoxState::WAIT)
        StartCoroutine(UpdateTmRoutine());
}

void GiftBoxBehaviour::OnDisable()
{
    StopAllCoroutines();
}

void GiftBoxBehaviour::Stop()
{
    StopAllCoroutines();
    get_gameObject()->SetActive(false);
}

void GiftBoxBehaviour::OnClickGiftBox()
{
    MsgBoxManager* boxes = MsgBoxManager::get_Instance();
    if (!brask::IsAlive(boxes))
        return;
    // WAIT and CAN_OPEN both lead to the open box; only NONE offers the purchase.
    if (m_State == eGiftBoxState::NONE)
    {
        if (brask::IsAlive(boxes->MsgBoxBuyGiftBox.Get()))
            boxes->MsgBoxBuyGiftBox->Open();
    }
    else if (brask::IsAlive(boxes->MsgBoxOpenGiftBox.Get()))
        boxes->MsgBoxOpenGiftBox->Open();
}

void GiftBoxBehaviour::Register(brask::ClassBuilder<GiftBoxBehaviour>& c)
{
    using Self = GiftBoxBehaviour;
    c.Name("", "GiftBoxBehaviour")
        .Field("m_Background", &Self::m_Background)
        .Field("m_Eff", &Self::m_Eff)
        .Field("m_InfoLabel", &Self::m_InfoLabel)
        .Field("m_State", &Self::m_State)
        .Method("Refresh", &Self::Refresh)
        .Method("UpdateState", &Self::UpdateState)
        .Method("UpdateTmRoutine", &Self::UpdateTmRoutine)
        .Method("OnEnable", &Self::OnEnable)
        .Method("OnDisable", &Self::OnDisable)
        .Method("Stop", &Self::Stop)
        .Method("OnClickGiftBox", &Self::OnClickGiftBox);
}
} // namespace game

BRASK_ENUM_REGISTER(game::eGiftBoxState)
{
    c.Name("", "eGiftBoxState").EnumOf<int32_t>();
}

namespace game
{
// The classes of this file, for the library's registration list.
void RegisterGiftBoxBehaviourClasses()
{
    brask::ClassOf<GiftBoxBehaviour>();
}
} // namespace game
