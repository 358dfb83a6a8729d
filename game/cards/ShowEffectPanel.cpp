#include "game/cards/ShowEffectPanel.h"

#include <string>

#include "game/ui-widgets/controls/EffectParts.h"
#include "game/cards/ShowEffect.h"
#include "game/core/CSoundManager.h"
#include "game/ui-widgets/controls/UISpriteAnimationInstant.h"
#include "game/ui-widgets/effects/Shakes.h"
#include "scripting-api/gameobjects/Transform.h"
#include "zunda/TweenAlpha.h"
#include "zunda/TweenScale.h"
#include "zunda/UISprite.h"

namespace game
{
namespace
{
using effectparts::Child;
using KestoEngine::GameObject;

System::Action* ActionOf(brask::Object* target, BraskClass* klass, const char* method)
{
    return static_cast<System::Action*>(System::MulticastDelegate::Create(
        System::Action::StaticClass(), target, brask_class_get_method_from_name(klass, method, 0)));
}

UISpriteAnimationInstant* GlowOf(GameObject* star)
{
    GameObject* eff = Child(star, "Eff");
    return brask::IsAlive(eff) ? eff->GetComponent<UISpriteAnimationInstant>() : nullptr;
}
} // namespace

void ShowEffectPanel::Ctor()
{
    showingStar = -1;
}

GameObject* ShowEffectPanel::StarAt(int32_t index)
{
    return Child(StarRow(), std::to_string(index).c_str());
}

void ShowEffectPanel::StartStars(float widthPerStar)
{
    m_bStarted = true;
    m_WidthPerStar = widthPerStar;
    GameObject* row = StarRow();
    if (!brask::IsAlive(row))
        return;
    brask::Ref<brask::Array<brask::Ref<UISpriteAnimationInstant>>> glows =
        row->GetComponentsInChildren<UISpriteAnimationInstant>(true);
    for (uintptr_t i = 0; glows != nullptr && i < glows->Length(); ++i)
        (*glows)[i]->set_OnFinished(UISpriteAnimationInstant::RestartAction((*glows)[i].Get(), kGlowRestartDelay));
}

void ShowEffectPanel::PrepareStars(int32_t count, brask::String* starSprite)
{
    showingStar = -1;
    GameObject* row = StarRow();
    if (!brask::IsAlive(row))
        return;
    brask::Ref<KestoEngine::Transform> rowTransform = row->get_transform();
    for (int32_t i = 0; i < rowTransform->get_childCount(); ++i)
    {
        GameObject* star = brask::Ref<KestoEngine::Transform>(rowTransform->GetChild(i))->get_gameObject();
        if (starSprite != nullptr)
            if (GameObject* bg = Child(star, "Bg"); brask::IsAlive(bg))
                if (zunda::UISprite* sprite = bg->GetComponent<zunda::UISprite>(); brask::IsAlive(sprite))
                    sprite->set_spriteName(starSprite);
        effectparts::SetShown(star, false);
    }
    if (count < 1)
        return;
    KestoEngine::Vector3 p = rowTransform->get_localPosition();
    p.x = -static_cast<float>(count - 1) * m_WidthPerStar;
    rowTransform->set_localPosition(p);
    StartCoroutine(ShowStar(count));
}

brask::Enumerator ShowEffectPanel::ShowStar(int32_t rarity)
{
    co_yield KestoEngine::WaitForSeconds::New(kStarGap);
    ++showingStar;
    if (showingStar >= rarity)
        co_return;
    m_StarCount = rarity;
    const bool special = rarity > 4;
    GameObject* star = StarAt(showingStar);
    effectparts::Restart<zunda::TweenScale>(star, this, showingStar + 1 == rarity ? "OnLastStar" : "OnNextStar");
    if (showingStar == 0 && brask::IsAlive(m_CameraL.Get()))
    {
        m_CameraL->SetEndCameraShakeAction(ActionOf(this, StaticClass(), "OnShakeEnd"));
        m_CameraL->set_enabled(true);
        m_CameraL->Shake(special);
    }
    effectparts::Restart<zunda::TweenAlpha>(Child(star, "Bg"));
    effectparts::SetShown(star, true);
    co_yield nullptr;
}

void ShowEffectPanel::PlayStarfallSound()
{
    if (CSoundManager* sound = CSoundManager::get_Instance(); brask::IsAlive(sound))
        sound->PlaySound(brask::String::New(m_StarCount > 4 ? "snd_show_effect_special_starfall"
                                                            : "snd_show_effect_normal_starfall"),
                         true);
}

void ShowEffectPanel::OnNextStar(zunda::UITweener*)
{
    PlayStarfallSound();
    StartCoroutine(ShowStar(m_StarCount));
}

void ShowEffectPanel::OnLastStar(zunda::UITweener*)
{
    PlayStarfallSound();
    if (brask::IsAlive(m_Effect.Get()))
        m_Effect->set_RarityStarEnd(true);
    StartStarGlow();
}

void ShowEffectPanel::OnShakeEnd()
{
    if (showingStar < m_StarCount - 1 && brask::IsAlive(m_CameraL.Get()))
    {
        m_CameraL->set_enabled(true);
        m_CameraL->Shake(false);
    }
}

void ShowEffectPanel::StartStarGlow()
{
    for (int32_t i = 0; i <= showingStar; ++i)
    {
        UISpriteAnimationInstant* glow = GlowOf(StarAt(i));
        if (!brask::IsAlive(glow))
            continue;
        UISpriteAnimationInstant* next = GlowOf(StarAt(i == showingStar ? 0 : i + 1));
        glow->set_OnFinished(brask::IsAlive(next) ? UISpriteAnimationInstant::RestartAction(next, 0.0f) : nullptr);
        effectparts::SetShown(glow->get_gameObject(), true);
    }
    if (UISpriteAnimationInstant* first = GlowOf(StarAt(0)); brask::IsAlive(first))
        first->Reset();
}

void ShowEffectPanel::Register(brask::ClassBuilder<ShowEffectPanel>& c)
{
    using Self = ShowEffectPanel;
    c.Name("", "ShowEffectPanel")
        .Constructor(&Self::Ctor)
        .Field("m_CameraL", &Self::m_CameraL)
        .Field("m_Effect", &Self::m_Effect)
        .Field("m_WidthPerStar", &Self::m_WidthPerStar)
        .Field("m_bStarted", &Self::m_bStarted)
        .Field("showingStar", &Self::showingStar)
        .Field("m_StarCount", &Self::m_StarCount)
        .Method("StartStarGlow", &Self::StartStarGlow)
        .Method("OnNextStar", &Self::OnNextStar)
        .Method("OnLastStar", &Self::OnLastStar)
        .Method("OnShakeEnd", &Self::OnShakeEnd);
}
} // namespace game

namespace game
{
// The classes of this file, for the library's registration list.
void RegisterShowEffectPanelClasses()
{
    brask::ClassOf<ShowEffectPanel>();
}
} // namespace game
