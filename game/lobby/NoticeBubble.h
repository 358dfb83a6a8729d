#pragma once
// NoticeBubble: the lobby main page's speech bubble, which cycles through short notices: the
// server's notices of the day, and reminders of new mail and friend requests. Each entry fades in,
// stays five seconds and fades out, and the next fades in, until the bubble is stopped. The
// server's notices also fill the battle page's event banner and the chat's system notices.
#include <cstdint>
#include <string>

#include "scripting-api/behaviours/Behaviours.h"
#include "scripting-api/math/Shapes.h"
#include "stand-ins/brask/ClassLibrary.h"
#include "zunda/UITweener.h" // UITweener::OnFinished

namespace zunda
{
class UILabel;
class UITweener;
} // namespace zunda

namespace game
{
class TweenAlphaGroup;

enum class eNOTICE : int32_t
{
    MAIN = 0,
    MAIL = 1,
    FRIEND = 2,
    CHAT = 3,
    MAX = 4,
};

// One entry of the bubble: its text, colour and kind.
class Notice : public brask::Object
{
    BRASK_CLASS(Notice, brask::Object)
public:
    brask::Ref<brask::String> str;
    KestoEngine::Color color;
    eNOTICE eNotice;

    static Notice* New(brask::String* _str, KestoEngine::Color _color, eNOTICE eType);
};

class NoticeBubble : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(NoticeBubble, KestoEngine::ZedaDurerurod)
public:
    using NoticeList = System::Collections::Generic::List<brask::Ref<Notice>>;

    // The time an entry stays fully shown before it fades out.
    static constexpr float c_fShownSeconds = 5.0f;
    // The notices' separator in the server's texts: a backslash and a full stop.
    static constexpr const char* c_strSeparator = "\\.";

    brask::Ref<TweenAlphaGroup> m_TwAlphaSelf;
    brask::Ref<zunda::UILabel> m_Label;
    brask::Ref<NoticeList> m_NoticeList;
    int32_t m_CurNoticeIdx;
    // The fade's two finish callbacks, made once: the bubble fades in and out for as long as the
    // lobby stands (not script fields).
    brask::Ref<zunda::UITweener::OnFinished> m_OnFadedIn;
    brask::Ref<zunda::UITweener::OnFinished> m_OnFadedOut;

    static KestoEngine::Color MainNoticeColor() { return KestoEngine::Color(235 / 255.0f, 66 / 255.0f, 0.0f, 1.0f); }
    static KestoEngine::Color SubNoticeColor()
    {
        return KestoEngine::Color(78 / 255.0f, 123 / 255.0f, 226 / 255.0f, 1.0f);
    }
    static KestoEngine::Color ChatColor() { return KestoEngine::Color(120 / 255.0f, 96 / 255.0f, 87 / 255.0f, 1.0f); }

    void Ctor();
    // Stops the cycle and hides the bubble.
    void Stop();
    // With true asks the server for fresh notices (CS_Display in the player's language); with
    // false plays the current ones again from the first.
    void RefreshNoticeList(bool bCompleteCoolTm);
    static void ReqDisplay();
    // The server's notices arrive (SC_Display's two texts).
    void OnRecvDisplay(const std::string& strNotice, const std::string& strChat);
    void StartFadeIn(zunda::UITweener* tween);
    void StartFadeOut(zunda::UITweener* tween);
    void ChangeNotice();
};
} // namespace game

BRASK_ENUM(game::eNOTICE)
