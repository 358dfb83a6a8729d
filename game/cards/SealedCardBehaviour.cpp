#include "game/cards/SealedCardBehaviour.h"

#include "game/cards/CardListUIContent.h"
#include "game/core/CSoundManager.h"
#include "game/player/InvenCard.h"
#include "game/tables/CharactersRows.gen.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "zunda/TweenAlpha.h"
#include "zunda/UISprite.h"
#include "zunda/UITexture.h"

namespace game
{
namespace
{
void Show(KestoEngine::Component* c, bool shown)
{
    if (brask::IsAlive(c))
        brask::Ref<KestoEngine::GameObject>(c->get_gameObject())->SetActive(shown);
}
} // namespace

const char* SealedCardBehaviour::BoxSpriteOf(int32_t stars)
{
    if (stars == 1 || stars == 2)
        return "gotchaBox_1";
    if (stars == 3)
        return "gotchaBox_2";
    if (stars == 4)
        return "gotchaBox_3";
    if (stars >= 5 && stars <= 8)
        return "gotchaBox_4";
    return nullptr;
}

void SealedCardBehaviour::SetData(InvenCard* card, bool isNew)
{
    m_Card = card;
    m_IsNew = isNew;
    m_NewPlayed = 0;
    if (m_CardContent != nullptr)
    {
        m_CardContent->set_CardInfo(card);
        m_CardContent->set_IsNew(isNew);
        Show(m_CardContent.Get(), false);
    }
    Show(m_CoverTexture.Get(), false);
    if (brask::IsAlive(m_NewMark.Get()))
        m_NewMark->SetActive(false);
    if (m_Back != nullptr)
    {
        Show(m_Back.Get(), true);
        Character* row = card != nullptr ? card->get_CharInfo() : nullptr;
        const char* box = BoxSpriteOf(row != nullptr ? row->get_Ch_Value() : 0);
        m_Back->set_spriteName(box != nullptr ? brask::String::New(box) : nullptr);
    }
}

void SealedCardBehaviour::StartFaceUp(bool bStopNew, System::Action* onFinishedCoverTwFunc)
{
    OnFinishedCoverTwFunc = onFinishedCoverTwFunc;
    Show(m_Back.Get(), false);
    Show(m_CardContent.Get(), true);
    if (bStopNew && m_IsNew && brask::IsAlive(m_NewMark.Get()))
        m_NewMark->SetActive(true);
    if (CSoundManager* sound = CSoundManager::get_Instance())
        sound->PlaySound(brask::String::New("snd_card_acquire_part2"), true);
    zunda::TweenAlpha* fade = nullptr;
    if (m_CoverTexture != nullptr)
    {
        Show(m_CoverTexture.Get(), true);
        fade = brask::Ref<KestoEngine::GameObject>(m_CoverTexture->get_gameObject())->GetComponent<zunda::TweenAlpha>();
    }
    if (fade == nullptr)
    {
        OnCoverFaded(nullptr);
        return;
    }
    fade->onFinished = zunda::UITweener::OnFinished::Create(this, "OnCoverFaded");
    fade->Reset();
    fade->Play(true);
}

void SealedCardBehaviour::OnCoverFaded(zunda::UITweener*)
{
    Show(m_CoverTexture.Get(), false);
    brask::Ref<System::Action> done = OnFinishedCoverTwFunc;
    OnFinishedCoverTwFunc = nullptr;
    if (done != nullptr)
        done->Invoke();
}

void SealedCardBehaviour::PlayNew()
{
    if (!m_IsNew)
        return;
    ++m_NewPlayed;
    if (brask::IsAlive(m_NewMark.Get()))
        m_NewMark->SetActive(true);
}

void SealedCardBehaviour::Register(brask::ClassBuilder<SealedCardBehaviour>& c)
{
    using Self = SealedCardBehaviour;
    c.Name("", "SealedCardBehaviour")
        .Field("m_CardContent", &Self::m_CardContent)
        .Field("m_CoverTexture", &Self::m_CoverTexture)
        .Field("m_Back", &Self::m_Back)
        .Field("m_NewMark", &Self::m_NewMark)
        .Field("OnFinishedCoverTwFunc", &Self::OnFinishedCoverTwFunc)
        .Field("m_Card", &Self::m_Card)
        .Field("m_IsNew", &Self::m_IsNew)
        .Field("m_NewPlayed", &Self::m_NewPlayed)
        .Method("SetData", &Self::SetData)
        .Method("StartFaceUp", &Self::StartFaceUp)
        .Method("PlayNew", &Self::PlayNew)
        .Method("OnCoverFaded", &Self::OnCoverFaded);
}
BRASK_REGISTER_AT_STARTUP(SealedCardBehaviour)
} // namespace game
