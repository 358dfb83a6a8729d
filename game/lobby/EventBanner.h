#pragma once
// EventBanner: the battle page's one-line strip of notices, a come-out panel. It shows the texts
// of the player's EventBannerNoticeList one after the other: each fades in (the text changing at
// the start of the fade-in), stays five seconds and fades out, and the next fades in. The notice
// bubble fills the list; the banner only reads it.
#include <cstdint>
#include <string>
#include <vector>

#include "game/ui-widgets/effects/SimpleComeOutBehaviour.h"
#include "stand-ins/brask/Brask.h"
#include "zunda/UITweener.h"

namespace zunda
{
class TweenAlpha;
class UILabel;
class UITweener;
} // namespace zunda

namespace game
{
class EventBanner : public SimpleComeOutBehaviour
{
    BRASK_CLASS(EventBanner, SimpleComeOutBehaviour)
public:
    // The time a notice stays fully shown before it fades out.
    static constexpr float kShownSeconds = 5.0f;

    brask::Ref<zunda::UILabel> LabelNotice;
    brask::Ref<zunda::TweenAlpha> TwAlphaLabel;
    int32_t m_CurNoticeIdx;

    // The list read last: the player's own list, not a copy (null before the first read).
    const std::vector<std::string>* get_NoticeList() const { return m_NoticeList; }

    void setClose() override;
    void Awake();
    void ChangeNotice();
    void StartFadeIn(zunda::UITweener* tween);
    void StartFadeOut(zunda::UITweener* tween);
    void ClearList() { m_CurNoticeIdx = 0; }

private:
    // Points into the process-wide player-asset manager, which outlives every banner.
    const std::vector<std::string>* m_NoticeList;
    // The fades' finish calls, made once: the banner fades its notices in and out every few
    // seconds for as long as it stands (not script fields; the collector scans the object whole).
    brask::Ref<zunda::UITweener::OnFinished> m_FadeOutCall;
    brask::Ref<zunda::UITweener::OnFinished> m_FadeInCall;
    // The script strings made for the list's texts, by place: a notice shown again (the banner
    // goes round its list every few seconds) reuses its string while the list's text at that
    // place reads the same.
    brask::Ref<brask::Array<brask::Ref<brask::String>>> m_NoticeTexts;

    brask::String* NoticeText(const std::vector<std::string>& list, size_t index);
};
} // namespace game
