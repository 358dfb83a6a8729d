/*
 * Takes one card entry from a closed box to its open state. SetData must come first: it fills the
 * entry, prepares the cover from the entry's thumbnail and leaves just the box visible.
 * StartFaceUp swaps box for cover and entry and starts the fade, whose end arrives in
 * OnFinishedCoverTw through the callback set in Awake. That method hides the cover and runs the
 * stored action. The fade itself is looked up on the cover object whenever it is needed and is not
 * cached.
 */
#include "game/cards/SealedCardBehaviour.h"

#include "game/cards/CardListUIContent.h"
#include "game/cards/RarityStarsBehaviour.h"
#include "game/cards/RarityStarsHelper.h"
#include "game/ui-widgets/controls/EffectParts.h"
#include "game/core/CSoundManager.h"
#include "game/player/InvenCard.h"
#include "game/tables/CharactersRows.gen.h"
#include "zunda/TweenAlpha.h"
#include "zunda/UIAtlas.h"
#include "zunda/UISprite.h"
#include "zunda/UITexture.h"

namespace game
{
namespace
{
using effectparts::SetShown;

// Gives null for a missing or destroyed component, so callers can chain it without checks of their
// own.
template <class T> KestoEngine::GameObject* ObjectOf(T* component)
{
    return brask::IsAlive(component) ? static_cast<KestoEngine::GameObject*>(component->get_gameObject()) : nullptr;
}

RarityStarsHelper* StarsOf(CardListUIContent* entry)
{
    if (!brask::IsAlive(entry))
        return nullptr;
    // Inactive children are searched too, since the entry may be inactive while the card is
    // sealed. The first helper found is the one used.
    brask::Ref<brask::Array<brask::Ref<RarityStarsHelper>>> helpers =
        brask::Ref<KestoEngine::GameObject>(entry->get_gameObject())->GetComponentsInChildren<RarityStarsHelper>(true);
    return helpers != nullptr && helpers->Length() > 0 ? (*helpers)[0].Get() : nullptr;
}

zunda::TweenAlpha* BadgeFade(CardListUIContent* entry)
{
    return brask::IsAlive(entry) ? effectparts::TweenOf<zunda::TweenAlpha>(entry->m_IsNewObj.Get()) : nullptr;
}
} // namespace

// A rarity outside 1 to 8 gives null, which SetData turns into a null sprite name.
const char* SealedCardBehaviour::BoxSpriteOf(int32_t rarity)
{
    if (rarity == 1 || rarity == 2)
        return "gotchaBox_1";
    if (rarity == 3)
        return "gotchaBox_2";
    if (rarity == 4)
        return "gotchaBox_3";
    if (rarity >= 5 && rarity <= 8)
        return "gotchaBox_4";
    return nullptr;
}

// The callback is bound by method name, so the string must match the name given in Register. It is
// attached once, to the fade the cover has at this moment.
void SealedCardBehaviour::Awake()
{
    if (zunda::TweenAlpha* fade = effectparts::TweenOf<zunda::TweenAlpha>(ObjectOf(m_CoverTexture.Get())))
        fade->onFinished = zunda::UITweener::OnFinished::Create(this, "OnFinishedCoverTw");
}

InvenCard* SealedCardBehaviour::get_CardInfo()
{
    return brask::IsAlive(m_CardContent.Get()) ? m_CardContent->get_CardInfo() : nullptr;
}

bool SealedCardBehaviour::get_IsNew()
{
    return brask::IsAlive(m_CardContent.Get()) && m_CardContent->get_IsNew();
}

// The star row is made by the helper's own Start, so it may not exist yet. Until it does, the
// helper component is switched instead of the row; afterwards the row's object is switched
// directly.
void SealedCardBehaviour::ShowStars(bool shown)
{
    RarityStarsHelper* stars = StarsOf(m_CardContent.Get());
    if (!brask::IsAlive(stars))
        return;
    if (stars->m_Stars == nullptr)
        stars->set_enabled(shown);
    else
        SetShown(ObjectOf(stars->m_Stars.Get()), shown);
}

void SealedCardBehaviour::SetData(InvenCard* card, bool isNew)
{
    if (brask::IsAlive(m_CardContent.Get()))
    {
        // The entry is filled before the cover is prepared, because the cover reads the atlas and
        // UV rectangle from the entry's thumbnail sprite.
        m_CardContent->set_CardInfo(card);
        m_CardContent->set_IsNew(isNew);
        ShowStars(false);
        m_CardContent->PrintText(brask::String::Empty());
        SetShown(ObjectOf(m_CardContent.Get()), false);
    }
    if (brask::IsAlive(m_CoverTexture.Get()))
    {
        // The cover is the thumbnail's silhouette: the alpha map of its atlas, over its sprite.
        zunda::UISprite* thumbnail = brask::IsAlive(m_CardContent.Get()) ? m_CardContent->m_ImgSpr.Get() : nullptr;
        zunda::UIAtlas* atlas = brask::IsAlive(thumbnail) ? thumbnail->get_atlas() : nullptr;
        // Without a living atlas the cover keeps the texture and rectangle it had.
        if (brask::IsAlive(atlas))
        {
            m_CoverTexture->set_mainTexture(atlas->get_alphaMap());
            // The alpha map belongs to the whole atlas; the rectangle cuts out the part that is
            // this thumbnail.
            m_CoverTexture->set_uvRect(thumbnail->get_outerUV());
        }
        SetShown(ObjectOf(m_CoverTexture.Get()), false);
    }
    if (brask::IsAlive(m_Back.Get()))
    {
        Character* row = card != nullptr ? card->get_CharInfo() : nullptr;
        // No card or no character counts as rarity 0, which has no box sprite. The box object is
        // shown all the same.
        const char* box = BoxSpriteOf(row != nullptr ? row->get_Ch_Value() : 0);
        m_Back->set_spriteName(box != nullptr ? brask::String::New(box) : nullptr);
        SetShown(ObjectOf(m_Back.Get()), true);
    }
}

// Opens the card. The action is stored before anything can finish, because without a fade the last
// step runs it within this same call, after the entry and its stars have been shown.
void SealedCardBehaviour::StartFaceUp(bool bStopNew, System::Action* onFinishedCoverTwFunc)
{
    SetShown(ObjectOf(m_Back.Get()), false);
    SetShown(ObjectOf(m_CoverTexture.Get()), true);
    m_OnFinishedCoverTwFunc = onFinishedCoverTwFunc;
    zunda::TweenAlpha* fade = effectparts::TweenOf<zunda::TweenAlpha>(ObjectOf(m_CoverTexture.Get()));
    if (brask::IsAlive(fade))
    {
        fade->Play(true);
        fade->Reset();
    }
    if (CSoundManager* sound = CSoundManager::get_Instance(); brask::IsAlive(sound))
        sound->PlaySound(brask::String::New("snd_card_acquire_part2"), true);
    SetShown(ObjectOf(m_CardContent.Get()), true);
    if (bStopNew && brask::IsAlive(m_CardContent.Get()) && m_CardContent->m_IsNewObj != nullptr)
        if (zunda::TweenAlpha* badge = BadgeFade(m_CardContent.Get()); brask::IsAlive(badge))
        {
            // Full alpha and a disabled tween leave the badge visible and still; PlayNew later
            // starts the same tween from here.
            badge->set_alpha(1.0f);
            badge->set_enabled(false);
        }
    ShowStars(true);
    // Without a fade to wait for, the cover is off at once.
    if (!brask::IsAlive(fade))
        OnFinishedCoverTw(nullptr);
}

void SealedCardBehaviour::OnFinishedCoverTw(zunda::UITweener* tween)
{
    // StartFaceUp passes null if there is no fade, and the cover's own object is then hidden
    // instead of the tween's.
    SetShown(brask::IsAlive(tween) ? static_cast<KestoEngine::GameObject*>(tween->get_gameObject())
                                   : ObjectOf(m_CoverTexture.Get()),
             false);
    // Cleared before it runs, so one opening calls it once.
    brask::Ref<System::Action> done = m_OnFinishedCoverTwFunc;
    m_OnFinishedCoverTwFunc = nullptr;
    // The local reference keeps the action alive after the field is cleared, and the action may
    // store a new one or start another opening without it being wiped here.
    if (done != nullptr)
        done->Invoke();
}

void SealedCardBehaviour::PlayNew()
{
    // get_IsNew is true only with a living entry, which is why the entry can be used without a
    // further check.
    if (!get_IsNew() || m_CardContent->m_IsNewObj == nullptr)
        return;
    if (zunda::TweenAlpha* badge = BadgeFade(m_CardContent.Get()); brask::IsAlive(badge))
    {
        badge->Play(true);
        badge->Reset();
    }
}

// Read from the tween itself, so it gives 0 if the cover is there but carries no fade.
float SealedCardBehaviour::get_CoverDelay()
{
    zunda::TweenAlpha* fade = effectparts::TweenOf<zunda::TweenAlpha>(ObjectOf(m_CoverTexture.Get()));
    return brask::IsAlive(fade) ? fade->delay : 0.0f;
}

// Without a fade the value is dropped, and a later get_CoverDelay still gives 0. The duration pair
// works the same way.
void SealedCardBehaviour::set_CoverDelay(float value)
{
    if (zunda::TweenAlpha* fade = effectparts::TweenOf<zunda::TweenAlpha>(ObjectOf(m_CoverTexture.Get())))
        fade->delay = value;
}

float SealedCardBehaviour::get_CoverDuration()
{
    zunda::TweenAlpha* fade = effectparts::TweenOf<zunda::TweenAlpha>(ObjectOf(m_CoverTexture.Get()));
    return brask::IsAlive(fade) ? fade->duration : 0.0f;
}

void SealedCardBehaviour::set_CoverDuration(float value)
{
    if (zunda::TweenAlpha* fade = effectparts::TweenOf<zunda::TweenAlpha>(ObjectOf(m_CoverTexture.Get())))
        fade->duration = value;
}

void SealedCardBehaviour::Register(brask::ClassBuilder<SealedCardBehaviour>& c)
{
    using Self = SealedCardBehaviour;
    // OnFinishedCoverTw is named here and as a string in Awake, so the two must be changed
    // together.
    c.Name("", "SealedCardBehaviour")
        .Field("m_CardContent", &Self::m_CardContent)
        .Field("m_CoverTexture", &Self::m_CoverTexture)
        .Field("m_Back", &Self::m_Back)
        .Field("m_OnFinishedCoverTwFunc", &Self::m_OnFinishedCoverTwFunc)
        .Method("Awake", &Self::Awake)
        .Method("SetData", &Self::SetData)
        .Method("StartFaceUp", &Self::StartFaceUp)
        .Method("PlayNew", &Self::PlayNew)
        .Method("OnFinishedCoverTw", &Self::OnFinishedCoverTw)
        .Method("get_OnFinishedCoverTwFunc", &Self::get_OnFinishedCoverTwFunc)
        .Method("set_OnFinishedCoverTwFunc", &Self::set_OnFinishedCoverTwFunc)
        .Method("get_CoverDelay", &Self::get_CoverDelay)
        .Method("set_CoverDelay", &Self::set_CoverDelay)
        .Method("get_CoverDuration", &Self::get_CoverDuration)
        .Method("set_CoverDuration", &Self::set_CoverDuration);
}
} // namespace game

namespace game
{
// The classes of this file, for the library's registration list.
void RegisterSealedCardBehaviourClasses()
{
    brask::ClassOf<SealedCardBehaviour>();
}
} // namespace game
