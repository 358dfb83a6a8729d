/*
 * Shows a list of notices one after another on a single label. StartFadeIn puts up the next entry
 * and StartFadeOut takes it away; each names the other as the tween's finish callback, so the
 * cycle runs by itself until Stop clears that callback. OnRecvDisplay rebuilds the list from the
 * server's texts and the client's own mail and friend counters, then restarts the cycle at the
 * first entry. The same texts are passed on to the chat and the event banner.
 */
#include "game/lobby/NoticeBubble.h"

#include "game/core/NeighbourServices.h" // IsHeroineEve, GetText
#include "game/core/OptionManager.h"
#include "game/lobby/EventBanner.h"
#include "game/lobby/MenuMain.h"
#include "game/messages/Messages.gen.h"
#include "game/network/ChatNetworkManager.h"
#include "game/player/ServerLink.h"
#include "game/player/FriendInfo.h"
#include "game/player/MailManager.h"
#include "game/player/PlayerAssetManager.h"
#include "game/ui-widgets/controls/TweenAlphaGroup.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "zunda/UILabel.h"

namespace game
{
namespace
{
// The parts of `text` between the separators; empty parts only when `keepEmpty`.
std::vector<std::string> Split(const std::string& text, bool keepEmpty)
{
    const std::string separator = NoticeBubble::c_strSeparator;
    std::vector<std::string> parts;
    size_t from = 0;
    for (;;)
    {
        // The text "a\.\.b" gives "a", "" and "b" when empty parts are kept, otherwise "a" and
        // "b". An empty text gives one empty part when they are kept, otherwise none.
        const size_t at = text.find(separator, from);
        const std::string part = text.substr(from, at == std::string::npos ? std::string::npos : at - from);
        if (keepEmpty || !part.empty())
            parts.push_back(part);
        if (at == std::string::npos)
            break;
        // Steps over the whole separator, which is two characters long.
        from = at + separator.size();
    }
    return parts;
}

brask::String* BubbleText(const char* key, const char* eveKey)
{
    return services::GetText(brask::String::New(services::IsHeroineEve() ? eveKey : key));
}

// Makes a notice fit for the banner: lines run together without a space in between, and null
// becomes an empty text.
std::string WithoutNewlines(brask::String* text)
{
    std::string s = text != nullptr ? text->ToUTF8() : std::string();
    std::erase(s, '\n');
    return s;
}
} // namespace

Notice* Notice::New(brask::String* _str, KestoEngine::Color _color, eNOTICE eType)
{
    Notice* n = brask::NewObject<Notice>();
    // Null is replaced here, so ChangeNotice can hand the text to the label without a test.
    n->str = _str != nullptr ? _str : brask::String::New("");
    n->color = _color;
    n->eNotice = eType;
    return n;
}

void Notice::Register(brask::ClassBuilder<Notice>& c)
{
    c.Name("", "Notice").Field("str", &Notice::str).Field("color", &Notice::color).Field("eNotice", &Notice::eNotice);
}

void NoticeBubble::Ctor()
{
    m_NoticeList = NoticeList::New();
}

void NoticeBubble::Stop()
{
    if (!brask::IsAlive(m_TwAlphaSelf.Get()))
        return;
    // The callback is cleared first, so that hiding the bubble cannot set off the next fade.
    m_TwAlphaSelf->onFinished = nullptr;
    m_TwAlphaSelf->set_alpha(0.0f);
    m_TwAlphaSelf->set_enabled(false);
}

void NoticeBubble::RefreshNoticeList(bool bCompleteCoolTm)
{
    // Stopped in both cases. With true the bubble then stays hidden until the reply reaches
    // OnRecvDisplay, and beyond that if there is nothing to show.
    Stop();
    if (!bCompleteCoolTm)
    {
        m_CurNoticeIdx = 0;
        StartFadeIn(nullptr);
        return;
    }
    ReqDisplay();
}

void NoticeBubble::ReqDisplay()
{
    CS_Display* request = CS_Display::New();
    request->locale_code = static_cast<uint8_t>(OptionManager::get_Instance()->get_KnownLanguage());
    ServerLink::Screens::ReqSendMsg(request, false);
}

void NoticeBubble::OnRecvDisplay(const std::string& strNotice, const std::string& strChat)
{
    if (m_NoticeList == nullptr)
        m_NoticeList = NoticeList::New();
    // List and index are reset together, since the index counts within the old list.
    m_NoticeList->Clear();
    m_CurNoticeIdx = 0;
    // A reference to the player's shared list, not a copy. It is emptied at once, so old banner
    // lines vanish even when no notice follows.
    std::vector<std::string>& banner = PlayerAssetManager::get_Instance().EventBannerNoticeList;
    banner.clear();

    // Empty notices are dropped, as each would take a turn in the bubble as a blank; the chat's
    // parts are kept as they come.
    const std::vector<std::string> notices = Split(strNotice, false);
    const std::vector<std::string> news = Split(strChat, true);
    // The order of adding is the order of showing: server notices, then the mail reminder, then
    // friend requests.
    for (const std::string& part : notices)
        m_NoticeList->Add(Notice::New(brask::String::New(part), MainNoticeColor(), eNOTICE::MAIN));
    if (MailManager::Instance().get_NewMailCount() > 0)
        m_NoticeList->Add(
            Notice::New(BubbleText("ui_notice_mail", "ui_notice_mail_eve"), SubNoticeColor(), eNOTICE::MAIL));
    if (FriendListManager::Instance().get_FriendReqCnt() > 0)
        m_NoticeList->Add(
            Notice::New(BubbleText("ui_notice_friend", "ui_notice_friend_eve"), SubNoticeColor(), eNOTICE::FRIEND));
    if (ChatNetworkManager* chat = ChatNetworkManager::get_Instance(); brask::IsAlive(chat))
        chat->AddNotice(news);
    // By now the chat has its news and the banner list is empty; the bubble stays as it is.
    if (m_NoticeList->get_Count() == 0)
        return;
    StartFadeIn(nullptr);

    MenuMain* lobby = MenuMain::instance.Get();
    if (!brask::IsAlive(lobby) || !brask::IsAlive(lobby->eventBanner.Get()))
        return;
    EventBanner* strip = lobby->eventBanner->GetComponent<EventBanner>();
    if (strip == nullptr)
        return;
    strip->ClearList();
    for (int32_t i = 0; i < m_NoticeList->get_Count(); ++i)
    {
        Notice* n = m_NoticeList->get_Item(i).Get();
        // Server notices have the banner to themselves: two of them plus a mail reminder give two
        // lines. Reminders go there only when the server sent no notice.
        if (notices.empty() || n->eNotice == eNOTICE::MAIN)
            banner.push_back(WithoutNewlines(n->str.Get()));
    }
    strip->StartFadeIn(nullptr);
}

void NoticeBubble::ChangeNotice()
{
    if (!brask::IsAlive(m_Label.Get()))
        return;
    if (m_NoticeList == nullptr || m_NoticeList->get_Count() == 0)
    {
        m_Label->set_text(brask::String::New(""));
        return;
    }
    // Guards against an index left over from a longer list.
    if (m_CurNoticeIdx < 0 || m_CurNoticeIdx >= m_NoticeList->get_Count())
        m_CurNoticeIdx = 0;
    Notice* n = m_NoticeList->get_Item(m_CurNoticeIdx).Get();
    m_Label->set_text(n->str.Get());
    m_Label->set_color(n->color);
    // The new text starts transparent, so it does not flash up before the fade.
    m_Label->set_alpha(0.0f);
    // From here on the index names the next entry, not the one on show. With three entries it runs
    // 0, 1, 2, 0.
    m_CurNoticeIdx = (m_CurNoticeIdx + 1) % m_NoticeList->get_Count();
}

void NoticeBubble::StartFadeIn(zunda::UITweener* tween)
{
    // The text changes before the fade starts, while the bubble is out of sight. The tween
    // argument is not used, which is why other callers may pass null.
    ChangeNotice();
    if (!brask::IsAlive(m_TwAlphaSelf.Get()))
        return;
    if (m_OnFadedIn.Get() == nullptr)
        m_OnFadedIn = zunda::UITweener::OnFinished::Create(this, "StartFadeOut");
    m_TwAlphaSelf->onFinished = m_OnFadedIn.Get();
    m_TwAlphaSelf->delay = 0.0f;
    m_TwAlphaSelf->Play(true);
    m_TwAlphaSelf->Reset();
}

void NoticeBubble::StartFadeOut(zunda::UITweener* tween)
{
    if (!brask::IsAlive(m_TwAlphaSelf.Get()))
        return;
    if (m_OnFadedOut.Get() == nullptr)
        m_OnFadedOut = zunda::UITweener::OnFinished::Create(this, "StartFadeIn");
    m_TwAlphaSelf->onFinished = m_OnFadedOut.Get();
    // The tween's own delay serves as the showing time, so no timer is needed. Both fades share
    // one tween, so StartFadeIn has to set the delay back to 0.
    m_TwAlphaSelf->delay = c_fShownSeconds;
    m_TwAlphaSelf->Play(false);
    m_TwAlphaSelf->Reset();
}

void NoticeBubble::Register(brask::ClassBuilder<NoticeBubble>& c)
{
    using Self = NoticeBubble;
    // The finish callbacks look up "StartFadeIn" and "StartFadeOut" by these names.
    c.Name("", "NoticeBubble")
        .Constructor(&Self::Ctor)
        .Field("m_TwAlphaSelf", &Self::m_TwAlphaSelf)
        .Field("m_Label", &Self::m_Label)
        .Field("m_NoticeList", &Self::m_NoticeList)
        .Field("m_CurNoticeIdx", &Self::m_CurNoticeIdx)
        .Method("Stop", &Self::Stop)
        .Method("RefreshNoticeList", &Self::RefreshNoticeList)
        .Method("StartFadeIn", &Self::StartFadeIn)
        .Method("StartFadeOut", &Self::StartFadeOut)
        .Method("ChangeNotice", &Self::ChangeNotice);
}
} // namespace game

BRASK_ENUM_REGISTER(game::eNOTICE)
{
    c.Name("", "eNOTICE").EnumOf<int32_t>();
}

namespace game
{
// The classes of this file, for the library's registration list.
void RegisterNoticeBubbleClasses()
{
    brask::ClassOf<Notice>();
    brask::ClassOf<NoticeBubble>();
}
} // namespace game
