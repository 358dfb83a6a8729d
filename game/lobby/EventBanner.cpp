#include "game/lobby/EventBanner.h"

#include "game/player/PlayerAssetManager.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "zunda/TweenAlpha.h"
#include "zunda/UILabel.h"

namespace game
{
void EventBanner::setClose()
{
    if (IsOpen)
        SimpleComeOutBehaviour::setClose();
}

void EventBanner::Awake()
{
    SimpleComeOutBehaviour::Awake();
    TwAlphaLabel =
        brask::IsAlive(LabelNotice.Get())
            ? brask::Ref<KestoEngine::GameObject>(LabelNotice->get_gameObject())->GetComponent<zunda::TweenAlpha>()
            : nullptr;
    // The first fade-in advances the rotation once more, so with two or more notices the
    // second is the first shown.
    if (!PlayerAssetManager::get_Instance().EventBannerNoticeList.empty())
    {
        ChangeNotice();
        StartFadeIn(nullptr);
    }
}

void EventBanner::ChangeNotice()
{
    m_NoticeList = &PlayerAssetManager::get_Instance().EventBannerNoticeList;
    if (!brask::IsAlive(LabelNotice.Get()))
        return;
    const std::vector<std::string>& list = *m_NoticeList;
    if (list.empty())
    {
        LabelNotice->set_text(brask::String::New(""));
        return;
    }
    // A list refilled shorter starts again from its first text.
    if (m_CurNoticeIdx < 0 || m_CurNoticeIdx >= static_cast<int32_t>(list.size()))
        m_CurNoticeIdx = 0;
    LabelNotice->set_text(brask::String::New(list[static_cast<size_t>(m_CurNoticeIdx)]));
    m_CurNoticeIdx = (m_CurNoticeIdx + 1) % static_cast<int32_t>(list.size());
}

void EventBanner::StartFadeIn(zunda::UITweener* tween)
{
    ChangeNotice();
    if (!brask::IsAlive(TwAlphaLabel.Get()))
        return;
    if (m_FadeOutCall == nullptr)
        m_FadeOutCall = zunda::UITweener::OnFinished::Create(this, "StartFadeOut");
    TwAlphaLabel->onFinished = m_FadeOutCall;
    TwAlphaLabel->delay = 0.0f;
    TwAlphaLabel->Play(true);
    TwAlphaLabel->Reset();
}

void EventBanner::StartFadeOut(zunda::UITweener* tween)
{
    if (!brask::IsAlive(TwAlphaLabel.Get()))
        return;
    if (m_FadeInCall == nullptr)
        m_FadeInCall = zunda::UITweener::OnFinished::Create(this, "StartFadeIn");
    TwAlphaLabel->onFinished = m_FadeInCall;
    TwAlphaLabel->delay = kShownSeconds;
    TwAlphaLabel->Play(false);
    TwAlphaLabel->Reset();
}

void EventBanner::Register(brask::ClassBuilder<EventBanner>& c)
{
    using Self = EventBanner;
    c.Name("", "EventBanner")
        .Field("LabelNotice", &Self::LabelNotice)
        .Field("TwAlphaLabel", &Self::TwAlphaLabel)
        .Field("m_CurNoticeIdx", &Self::m_CurNoticeIdx)
        .Method("setClose", &Self::setClose)
        .Method("Awake", &Self::Awake)
        .Method("ChangeNotice", &Self::ChangeNotice)
        .Method("StartFadeIn", &Self::StartFadeIn)
        .Method("StartFadeOut", &Self::StartFadeOut)
        .Method("ClearList", &Self::ClearList);
}
} // namespace game

namespace game
{
// The classes of this file, for the library's registration list.
void RegisterEventBannerClasses()
{
    brask::ClassOf<EventBanner>();
}
} // namespace game
