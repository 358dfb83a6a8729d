/*
 * Plays the reveal as a chain in which each step starts a tween and names the method its end
 * calls, so control passes through strings as well as direct calls. Both start methods store what
 * to show and meet in Begin; PlayElementIn then splits the chain in two. The slot branch leads
 * through the reward panel and the stars to the caption and the end action, while the zodiac
 * branch only sets flags and speeds that Update turns into rotation. Coroutines cover the steps
 * that have to wait. ResetAni brings the parts back to rest and belongs after the end action.
 */
#include "game/cards/ShowEffect.h"

#include <algorithm>

#include "game/ui-widgets/controls/EffectParts.h"
#include "game/cards/ShowEffectCard.h"
#include "game/cards/ShowEffectStone.h"
#include "game/core/CSoundManager.h"
#include "game/player/InvenCard.h"
#include "game/player/VornStone.h"
#include "game/tables/ItemsRows.gen.h"
#include "game/ui-widgets/controls/UILocalizeSprite.h"
#include "scripting-api/application/TimeAndRandom.h" // Time.deltaTime
#include "scripting-api/gameobjects/Transform.h"
#include "scripting-api/physics/Collider.h"
#include "zunda/TweenAlpha.h"
#include "zunda/TweenScale.h"
#include "zunda/UIButtonMessage.h"

namespace game
{
namespace
{
using effectparts::Child;
using effectparts::PlayParticles;
using effectparts::Restart;
using effectparts::Rewind;
using effectparts::SetShown;
using KestoEngine::GameObject;

// The caption blinks between this grey and white, a tenth of a second each.
constexpr float kBlinkStep = 0.1f;
constexpr float kBlinkGrey = 0.7f;

// Without a live sound manager the reveal simply runs silent.
void PlaySound(const char* name)
{
    if (CSoundManager* sound = CSoundManager::get_Instance(); brask::IsAlive(sound))
        sound->PlaySound(brask::String::New(name), true);
}

// Turns the object about its backward axis by `degrees`.
void Turn(GameObject* obj, float degrees)
{
    // The angle is applied per call, not per second, and a negative one turns the object the other
    // way.
    if (brask::IsAlive(obj))
        brask::Ref<KestoEngine::Transform>(obj->get_transform())
            ->Rotate(KestoEngine::Vector3(0.0f, 0.0f, -1.0f) * KestoEngine::Time::get_deltaTime(), degrees);
}

// The next turn per frame: grown by the frame's share of the rate, never past the limit.
float Accelerate(float turn, float rate, float limit)
{
    // The growth is capped at one whole turn value, so a frame can at most double it. With rate
    // 100 and a frame of 0.02 s the share is min(1, 2) = 1, and 0.01 becomes 0.02; at that pace
    // the ring passes 163.84 on the 14th frame and is held at 190 on the 15th. A turn of 0 would
    // stay 0, which is why the start value must be above zero.
    return std::min(limit, turn + turn * std::min(1.0f, KestoEngine::Time::get_deltaTime() * rate));
}
} // namespace

const char* ShowEffect::RarityCaptionOf(int32_t rarity)
{
    if (rarity == 1 || rarity == 2)
        return "newCard_normal";
    if (rarity == 3)
        return "newCard_rare";
    if (rarity == 4)
        return "newCard_superRare";
    // Also reached by 0 and by negative values, not just by 5 and up.
    return "newCard_ultraSuperRare";
}

void ShowEffect::StartCardAni(InvenCard* card, System::Action* endAction, System::Action* endPlayRarityTextInAction,
                              std::optional<float> endDelay)
{
    // No delay and a delay of 0 mean the same from here on: HideEffect reads 0 as "wait for the
    // tap".
    m_EndDelay = endDelay.value_or(0.0f);
    m_CardF = true;
    m_Rarity = card != nullptr ? card->get_TotalValue() : 0;
    m_InvenCard = card;
    m_EndPlayRarityTextInAction = endPlayRarityTextInAction;
    // The slot and m_CardF have to be settled before Begin, because the later steps pick their
    // objects from them.
    m_Slot = Child(m_SlotParent.Get(), "CardSlot");
    Begin(endAction);
}

void ShowEffect::StartStoneAni(Item* itemInfo, System::Action* endAction)
{
    // A stone reveal always waits for the tap and has no caption action: what an earlier card
    // reveal left there would close the stone reveal by itself or call that reveal's screen.
    m_EndDelay = 0.0f;
    m_EndPlayRarityTextInAction = nullptr;
    m_CardF = false;
    m_Rarity = itemInfo != nullptr ? itemInfo->get_It_Value() : 0;
    // The stone panel takes a VornStone, not an Item, so one is built from the item's id just for
    // display.
    m_VornStone = itemInfo != nullptr ? VornStone::New(0, itemInfo->get_It_ID(), 1, false) : nullptr;
    m_Slot = Child(m_SlotParent.Get(), "StoneSlot");
    Begin(endAction);
}

// The star flag is lowered before the first step runs. If it were still up from the previous
// reveal, PlayRarityTextIn would not wait for the new stars.
void ShowEffect::Begin(System::Action* endAction)
{
    EnableTaps(true);
    m_EndAction = endAction;
    m_RarityStarEnd = false;
    PlayElementIn();
}

void ShowEffect::EnableTaps(bool enabled)
{
    if (KestoEngine::Collider* collider = GetComponent<KestoEngine::Collider>(); brask::IsAlive(collider))
        collider->set_enabled(enabled);
}

// Looked up anew on each call from m_CardF, so it names the panel of the latest reveal. ResetAni
// relies on this to hide the panel that PlaySlotOut showed.
GameObject* ShowEffect::RewardPanel() const
{
    return Child(m_Reward.Get(), m_CardF ? "Card" : "Stone");
}

// The split point: the end of the scale tween leads to the slot branch, the end of the alpha tween
// to the zodiac branch. They run side by side and neither waits for the other; only the slot
// branch reaches the end action.
void ShowEffect::PlayElementIn()
{
    PlaySound("snd_show_effect_get");
    Restart<zunda::TweenScale>(m_Elements.Get(), this, "PlaySlotIn");
    Restart<zunda::TweenAlpha>(m_Elements.Get(), this, "PlayZodiacIn");
}

void ShowEffect::PlaySlotIn(zunda::UITweener*)
{
    SetShown(m_Slot.Get(), true);
    Restart<zunda::TweenAlpha>(m_Slot.Get(), this, "PlaySlotScale");
}

void ShowEffect::PlaySlotScale(zunda::UITweener*)
{
    // The reward follows the end of this scale tween. The back light starts at the same time but
    // nothing later waits for it.
    Restart<zunda::TweenScale>(m_Slot.Get(), this, "ShowReward");
    PlayBackLightIn();
}

void ShowEffect::PlayBackLightIn()
{
    Restart<zunda::TweenScale>(m_BackLight.Get(), this, "PlayBackLightFlip");
}

void ShowEffect::PlayBackLightFlip(zunda::UITweener*)
{
    // No follow-up method is named, so the back light's side chain ends here.
    Restart<zunda::TweenScale>(Child(m_BackLight.Get(), "BackLightBG"));
}

// Tween ends call plain methods, so this step only hands over to the coroutine that can pause.
void ShowEffect::ShowReward(zunda::UITweener*)
{
    StartCoroutine(PlaySlotOut());
}

// Pauses 0.15 s, opens the panel and gives it its content, pauses another 0.15 s, then fades the
// slot out. The caption step is started without waiting for that fade.
brask::Enumerator ShowEffect::PlaySlotOut()
{
    co_yield KestoEngine::WaitForSeconds::New(gapF);
    GameObject* panel = RewardPanel();
    SetShown(panel, true);
    if (m_CardF)
    {
        // Despite its name, TweenOf is used here to fetch the panel's own component, which draws
        // itself when it receives the card.
        if (ShowEffectCard* card = effectparts::TweenOf<ShowEffectCard>(panel); brask::IsAlive(card))
            card->set_CardInfo(m_InvenCard.Get());
    }
    else if (ShowEffectStone* stone = effectparts::TweenOf<ShowEffectStone>(panel); brask::IsAlive(stone))
        stone->set_StoneInfo(m_VornStone.Get());
    SetShown(m_StarSpread.Get(), true);
    PlayParticles(m_StarSpread.Get(), true);
    co_yield KestoEngine::WaitForSeconds::New(gapF);
    if (zunda::TweenAlpha* fade = effectparts::TweenOf<zunda::TweenAlpha>(m_Slot.Get()); brask::IsAlive(fade))
    {
        // Played backward from its end: the slot fades out.
        fade->onFinished = nullptr;
        fade->Play(false);
        fade->Reset();
    }
    StartCoroutine(PlayRarityTextIn());
}

brask::Enumerator ShowEffect::PlayRarityTextIn()
{
    // Polled at each fixed update until set_RarityStarEnd raises the flag from outside; the
    // caption, the end action and the reset all lie behind this wait.
    while (!m_RarityStarEnd)
        co_yield KestoEngine::WaitForFixedUpdate::New();
    // The caption's parent is tweened for stones as well, although their caption stays hidden
    // below: OnRarityTextIn is what starts HideEffect, so skipping the tween would leave a stone
    // reveal without an end.
    Restart<zunda::TweenScale>(m_RarityTextParent.Get(), this, "OnRarityTextIn");
    if (brask::IsAlive(m_RarityText.Get()))
    {
        m_RarityText->set_spriteName(brask::String::New(RarityCaptionOf(m_Rarity)));
        SetShown(m_RarityText->get_gameObject(), m_CardF);
    }
}

void ShowEffect::OnRarityTextIn(zunda::UITweener*)
{
    StartCoroutine(PlayRarityTextFlip());
    StartCoroutine(HideEffect());
    // Moved to a local and cleared before the call, so it runs once per reveal and an action that
    // stores a new one does not have it wiped afterwards.
    brask::Ref<System::Action> captionIn = m_EndPlayRarityTextInAction;
    m_EndPlayRarityTextInAction = nullptr;
    if (captionIn != nullptr)
        captionIn->Invoke();
}

void ShowEffect::PlayZodiacIn(zunda::UITweener*)
{
    Restart<zunda::TweenScale>(m_Zodiacs.Get(), this, "PlayMidLightIn");
}

void ShowEffect::PlayMidLightIn(zunda::UITweener*)
{
    Restart<zunda::TweenScale>(m_MidLight.Get(), this, "PlayRotate");
}

void ShowEffect::PlayRotate(zunda::UITweener*)
{
    PlayMidLightRotate();
    PlayZodiacRotate();
}

// Sets the flag Update checks and a small non-zero speed for Accelerate to multiply.
void ShowEffect::PlayMidLightRotate()
{
    MidLightRotateStart = true;
    dLightRotation = c_startRotation;
}

void ShowEffect::PlayZodiacRotate()
{
    ZodiacRotateStart = true;
    dZodiacRotation = c_startRotation;
}

void ShowEffect::Update()
{
    if (ZodiacRotateStart)
    {
        // Turned first and sped up after, so the first frame moves by exactly c_startRotation.
        Turn(m_Zodiacs.Get(), dZodiacRotation);
        dZodiacRotation = Accelerate(dZodiacRotation, c_deltaIncrease, c_deltaLimit);
    }
    if (MidLightRotateStart)
    {
        // The minus sign makes the light turn against the ring.
        Turn(m_MidLight.Get(), -dLightRotation);
        dLightRotation = Accelerate(dLightRotation, kLightDeltaIncrease, kLightDeltaLimit);
    }
}

brask::Enumerator ShowEffect::PlayRarityTextFlip()
{
    co_yield KestoEngine::WaitForSeconds::New(kBlinkStep);
    for (;;)
    {
        // Checked again on each pass, since the sprite may be destroyed during a pause.
        if (brask::IsAlive(m_RarityText.Get()))
            m_RarityText->set_color(KestoEngine::Color(kBlinkGrey, kBlinkGrey, kBlinkGrey, 1.0f));
        co_yield KestoEngine::WaitForSeconds::New(kBlinkStep);
        if (brask::IsAlive(m_RarityText.Get()))
            m_RarityText->set_color(KestoEngine::Color(1.0f, 1.0f, 1.0f, 1.0f));
        co_yield KestoEngine::WaitForSeconds::New(kBlinkStep);
    }
}

// Chooses how the reveal closes. With a delay of 2, the end action runs 2 s after the caption has
// landed and the parts are reset 0.15 s later. With 0 it only arms the tap and leaves the rest to
// OnClickEnd.
brask::Enumerator ShowEffect::HideEffect()
{
    if (m_EndDelay == 0.0f)
    {
        if (zunda::UIButtonMessage* tap = GetComponent<zunda::UIButtonMessage>(); brask::IsAlive(tap))
        {
            tap->functionName = brask::String::New("OnClickEnd");
            tap->set_enabled(true);
        }
        co_return;
    }
    co_yield KestoEngine::WaitForSeconds::New(m_EndDelay);
    RunEndAction();
    co_yield KestoEngine::WaitForSeconds::New(gapF);
    ResetAni();
}

void ShowEffect::RunEndAction()
{
    // Cleared before it runs: an end action that starts the next reveal keeps its own.
    brask::Ref<System::Action> end = m_EndAction;
    m_EndAction = nullptr;
    if (end != nullptr)
        end->Invoke();
}

void ShowEffect::OnClickEnd()
{
    // Switched off before the end action runs; HideEffect arms it again for the next reveal that
    // waits for a tap.
    if (zunda::UIButtonMessage* tap = GetComponent<zunda::UIButtonMessage>(); brask::IsAlive(tap))
        tap->set_enabled(false);
    RunEndAction();
    ResetAni();
}

void ShowEffect::ResetAni()
{
    Rewind<zunda::TweenScale>(m_Elements.Get());
    Rewind<zunda::TweenAlpha>(m_Elements.Get());
    Rewind<zunda::TweenScale>(m_Zodiacs.Get());
    Rewind<zunda::TweenScale>(m_MidLight.Get());
    ZodiacRotateStart = false;
    MidLightRotateStart = false;
    dZodiacRotation = 0.0f;
    dLightRotation = 0.0f;
    // The slot is chosen when a reveal starts, so it can still be empty if the reset comes before
    // any reveal.
    if (brask::IsAlive(m_Slot.Get()))
    {
        Rewind<zunda::TweenScale>(m_Slot.Get());
        SetShown(m_Slot.Get(), false);
    }
    Rewind<zunda::TweenScale>(m_BackLight.Get());
    Rewind<zunda::TweenScale>(Child(m_BackLight.Get(), "BackLightBG"));
    // Hides only the panel that m_CardF points to, so the reset has to run before that flag
    // changes to the other kind.
    SetShown(RewardPanel(), false);
    PlayParticles(m_StarSpread.Get(), false);
    SetShown(m_StarSpread.Get(), false);
    if (zunda::TweenScale* stamp = effectparts::TweenOf<zunda::TweenScale>(m_RarityTextParent.Get());
        brask::IsAlive(stamp))
    {
        // Dropping the callback cuts the link to OnRarityTextIn until PlayRarityTextIn names it
        // again.
        stamp->onFinished = nullptr;
        stamp->ResetAndStop();
    }
    if (brask::IsAlive(m_RarityText.Get()))
        SetShown(m_RarityText->get_gameObject(), false);
    EnableTaps(false);
}

// Steps named as strings in the Restart calls are listed here under the same names, so renaming
// one means changing both places. The coroutines are started directly and need no entry.
void ShowEffect::Register(brask::ClassBuilder<ShowEffect>& c)
{
    using Self = ShowEffect;
    c.Name("", "ShowEffect")
        .Field("m_Elements", &Self::m_Elements)
        .Field("m_Zodiacs", &Self::m_Zodiacs)
        .Field("m_MidLight", &Self::m_MidLight)
        .Field("m_SlotParent", &Self::m_SlotParent)
        .Field("m_BackLight", &Self::m_BackLight)
        .Field("m_Reward", &Self::m_Reward)
        .Field("m_StarSpread", &Self::m_StarSpread)
        .Field("m_RarityTextParent", &Self::m_RarityTextParent)
        .Field("m_RarityText", &Self::m_RarityText)
        .Field("m_CardF", &Self::m_CardF)
        .Field("m_Slot", &Self::m_Slot)
        .Field("m_Rarity", &Self::m_Rarity)
        .Field("m_EndDelay", &Self::m_EndDelay)
        .Field("m_EndAction", &Self::m_EndAction)
        .Field("m_EndPlayRarityTextInAction", &Self::m_EndPlayRarityTextInAction)
        .Field("m_InvenCard", &Self::m_InvenCard)
        .Field("m_VornStone", &Self::m_VornStone)
        .Field("dZodiacRotation", &Self::dZodiacRotation)
        .Field("dLightRotation", &Self::dLightRotation)
        .Field("MidLightRotateStart", &Self::MidLightRotateStart)
        .Field("ZodiacRotateStart", &Self::ZodiacRotateStart)
        .Field("m_RarityStarEnd", &Self::m_RarityStarEnd)
        .Method("StartStoneAni", &Self::StartStoneAni)
        .Method("OnClickEnd", &Self::OnClickEnd)
        .Method("ResetAni", &Self::ResetAni)
        .Method("get_RarityStarEnd", &Self::get_RarityStarEnd)
        .Method("set_RarityStarEnd", &Self::set_RarityStarEnd)
        .Method("Update", &Self::Update)
        .Method("PlayElementIn", &Self::PlayElementIn)
        .Method("PlaySlotIn", &Self::PlaySlotIn)
        .Method("PlaySlotScale", &Self::PlaySlotScale)
        .Method("PlayBackLightIn", &Self::PlayBackLightIn)
        .Method("PlayBackLightFlip", &Self::PlayBackLightFlip)
        .Method("ShowReward", &Self::ShowReward)
        .Method("PlayZodiacIn", &Self::PlayZodiacIn)
        .Method("PlayMidLightIn", &Self::PlayMidLightIn)
        .Method("PlayRotate", &Self::PlayRotate)
        .Method("PlayMidLightRotate", &Self::PlayMidLightRotate)
        .Method("PlayZodiacRotate", &Self::PlayZodiacRotate)
        .Method("OnRarityTextIn", &Self::OnRarityTextIn);
}
} // namespace game

namespace game
{
// The classes of this file, for the library's registration list.
void RegisterShowEffectClasses()
{
    brask::ClassOf<ShowEffect>();
}
} // namespace game
