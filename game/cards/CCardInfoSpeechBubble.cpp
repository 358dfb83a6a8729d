/*
 * Runs two small widgets that share no state. The bubble takes its text from SetSpeechBubble,
 * which also ties the end of the fade-out to EndOutBubble, so the object destroys itself once it
 * has faded. The popup joins the back button manager while it is enabled and hides itself when the
 * back key reaches it.
 */
#include "game/cards/CCardInfoSpeechBubble.h"

#include "game/core/AppBackButtonManager.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "zunda/TweenAlpha.h"
#include "zunda/TweenPosition.h"
#include "zunda/UILabel.h"
#include "zunda/UISprite.h"

namespace game
{
void CCardInfoSpeechBubble::Ctor()
{
    // Two empty slots are made here; the tweens themselves have to be put in from elsewhere, which
    // is why SetSpeechBubble checks the element as well as the array.
    arTwAlpha = brask::Array<brask::Ref<zunda::TweenAlpha>>::New(2);
}

void CCardInfoSpeechBubble::SetSpeechBubble(brask::String* strSpeech)
{
    if (brask::IsAlive(LabelSpeech.Get()))
        LabelSpeech->set_text(strSpeech);
    // Without a second tween the text is still set, but no end of a fade destroys the bubble; that
    // is then left to OnDisable.
    if (arTwAlpha != nullptr && arTwAlpha->Length() > 1 && brask::IsAlive((*arTwAlpha)[1].Get()))
        (*arTwAlpha)[1]->onFinished = zunda::UITweener::OnFinished::Create(this, "EndOutBubble");
}

void CCardInfoSpeechBubble::EndOutBubble(zunda::UITweener* tween)
{
    KestoEngine::Object::Destroy(get_gameObject());
}

void CCardInfoSpeechBubble::OnDisable()
{
    // A bubble never outlives the hiding of the card detail.
    KestoEngine::Object::Destroy(get_gameObject());
}

void CCardInfoSpeechBubble::Register(brask::ClassBuilder<CCardInfoSpeechBubble>& c)
{
    using Self = CCardInfoSpeechBubble;
    c.Name("", "CCardInfoSpeechBubble")
        .Field("LabelSpeech", &Self::LabelSpeech)
        .Field("SprBubble", &Self::SprBubble)
        .Field("TwPos", &Self::TwPos)
        .Field("arTwAlpha", &Self::arTwAlpha)
        .Constructor(&Self::Ctor)
        .Method("SetSpeechBubble", &Self::SetSpeechBubble)
        .Method("EndOutBubble", &Self::EndOutBubble)
        .Method("OnDisable", &Self::OnDisable);
}

// Joining here and leaving in OnDisable keeps the popup on the back button manager for just as
// long as it is shown.
void CloverInfoPopup::OnEnable()
{
    if (AppBackButtonManager* back = AppBackButtonManager::get_Instance(); brask::IsAlive(back))
        back->AddObject(this);
}

void CloverInfoPopup::OnDisable()
{
    if (AppBackButtonManager* back = AppBackButtonManager::get_Instance(); brask::IsAlive(back))
        back->RemoveObject(this);
}

void CloverInfoPopup::AppBackButtonClick()
{
    // Hiding the object also brings on OnDisable, which takes the popup off the back button
    // manager.
    get_gameObject()->SetActive(false);
}

void CloverInfoPopup::Register(brask::ClassBuilder<CloverInfoPopup>& c)
{
    c.Name("", "CloverInfoPopup")
        .Method("OnEnable", &CloverInfoPopup::OnEnable)
        .Method("OnDisable", &CloverInfoPopup::OnDisable)
        .Method("AppBackButtonClick", &CloverInfoPopup::AppBackButtonClick);
}
} // namespace game

namespace game
{
// The classes of this file, for the library's registration list.
void RegisterCCardInfoSpeechBubbleClasses()
{
    brask::ClassOf<CCardInfoSpeechBubble>();
    brask::ClassOf<CloverInfoPopup>();
}
} // namespace game
