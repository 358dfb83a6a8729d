/*
 * Runs an endless loop of tweens: each fade names the other as its finish call, so StartFadeIn
 * leads to StartFadeOut and back for as long as the label's tween lives. ChangeNotice moves the
 * loop along the player's notice list, with m_CurNoticeIdx holding the place of the next text
 * rather than of the one on show. NoticeText keeps one script string per place, and ReadsAs
 * decides whether a kept string still matches the list.
 */
#include "game/lobby/EventBanner.h"

#include "game/player/PlayerAssetManager.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "zunda/TweenAlpha.h"
#include "zunda/UILabel.h"

namespace game
{
namespace
{
// Whether `text` holds the characters of `utf8`, compared without making either anew. A UTF-8 text
// that is not well formed never reads as a string (the caller then makes the string from it).
bool ReadsAs(const brask::String* text, std::string_view utf8)
{
    const uint16_t* units = text->Chars();
    const size_t count = static_cast<size_t>(text->Length());
    size_t unit = 0;
    for (size_t i = 0; i < utf8.size();)
    {
        const auto lead = static_cast<uint8_t>(utf8[i]);
        // The lead byte's high bits give the length of the sequence; a stray continuation byte
        // such as 0xA9 matches no pattern and yields 0.
        const size_t length = lead < 0x80           ? 1
                              : (lead >> 5) == 0x6  ? 2
                              : (lead >> 4) == 0xE  ? 3
                              : (lead >> 3) == 0x1E ? 4
                                                    : 0;
        if (length == 0 || i + length > utf8.size())
            return false;
        // Keeps the lead's payload bits only: for the bytes C3 A9 the length is 2, the mask 0x1F
        // and the start value 3, and the second byte makes it (3 << 6) | 0x29 = 0xE9.
        uint32_t point = length == 1 ? lead : lead & (0x7F >> length);
        for (size_t k = 1; k < length; ++k)
        {
            const auto next = static_cast<uint8_t>(utf8[i + k]);
            if ((next & 0xC0) != 0x80)
                return false;
            point = (point << 6) | (next & 0x3F);
        }
        // The smallest code point each length may carry, so that an overlong form such as C0 80
        // (two bytes for 0) is refused.
        constexpr uint32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
        if (point < kLeast[length] || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF))
            return false;
        i += length;
        if (point < 0x10000)
        {
            if (unit >= count || units[unit] != point)
                return false;
            ++unit;
            continue;
        }
        // A code point from 0x10000 up takes two UTF-16 units: 0x1F600 becomes 0xF600 here and
        // must match 0xD83D followed by 0xDE00.
        point -= 0x10000;
        if (unit + 2 > count || units[unit] != 0xD800 + (point >> 10) || units[unit + 1] != 0xDC00 + (point & 0x3FF))
            return false;
        unit += 2;
    }
    // Units left over mean the string is longer than the text, so a mere prefix does not count as
    // equal.
    return unit == count;
}
} // namespace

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
        LabelNotice->set_text(brask::String::Empty());
        return;
    }
    // A list refilled shorter starts again from its first text.
    if (m_CurNoticeIdx < 0 || m_CurNoticeIdx >= static_cast<int32_t>(list.size()))
        m_CurNoticeIdx = 0;
    LabelNotice->set_text(NoticeText(list, static_cast<size_t>(m_CurNoticeIdx)));
    // Wraps at the end: with three notices, 2 is followed by 0.
    m_CurNoticeIdx = (m_CurNoticeIdx + 1) % static_cast<int32_t>(list.size());
}

brask::String* EventBanner::NoticeText(const std::vector<std::string>& list, size_t index)
{
    // A list of another length drops all the kept strings; at the same length only places whose
    // text changed get a new one. The index must be below the list's size.
    if (m_NoticeTexts == nullptr || m_NoticeTexts->Length() != list.size())
        m_NoticeTexts = brask::Array<brask::Ref<brask::String>>::New(list.size());
    brask::Ref<brask::String>& text = (*m_NoticeTexts)[index];
    if (text == nullptr || !ReadsAs(text.Get(), list[index]))
        text = brask::String::New(list[index]);
    return text.Get();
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
    // The time on show is the fade-out's delay, so no separate timer is needed.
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
