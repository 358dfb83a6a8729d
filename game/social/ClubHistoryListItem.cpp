/*
 * Shows one history entry in a row, either as text with a date or as the list's closing caption.
 * Setting the entry redraws the row at once, so the entry must be complete by then.
 */
#include "game/social/ClubHistoryListItem.h"

#include "game/social/ClubHistory.h"
#include "game/social/SocialRowViews.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "zunda/UILabel.h"
#include "zunda/UISprite.h"

namespace game
{
void ClubHistoryListItem::set_ClubHistory(ClubHistory* value)
{
    m_ClubHistory = value;
    RefreshInfo();
}

void ClubHistoryListItem::RefreshInfo()
{
    ClubHistory* r = m_ClubHistory.Get();
    // Without an entry the row keeps its previous look.
    if (r == nullptr)
        return;
    // Shading applies to both kinds of row, so ListType has to be set on the closing entry too.
    rows::ShadeRow(m_Bg.Get(), static_cast<eBBSListType>(r->ListType));
    const bool closing = r->IsClosingRow();
    // Both parts are switched on every redraw, because the same row can be given an entry of the
    // other kind later.
    rows::Show(m_ContentP.Get(), !closing);
    rows::Show(m_EndContentP.Get(), closing);
    if (closing)
    {
        if (brask::IsAlive(m_MoreLabel.Get()))
            m_MoreLabel->set_text(r->Message.Get());
        // The closing entry has no creation date, so the date code below must not run for it.
        return;
    }
    if (brask::IsAlive(m_DescLabel.Get()))
        m_DescLabel->set_text(r->Message.Get());
    // The server's date is converted to local time before it is cut to text.
    if (brask::IsAlive(m_DateLabel.Get()))
        m_DateLabel->set_text(rows::MinuteText(rows::ServerDateToLocal(r->CreateDate.Get())));
}

void ClubHistoryListItem::Register(brask::ClassBuilder<ClubHistoryListItem>& c)
{
    using Self = ClubHistoryListItem;
    c.Name("", "ClubHistoryListItem")
        .Field("m_ContentP", &Self::m_ContentP)
        .Field("m_EndContentP", &Self::m_EndContentP)
        .Field("m_Bg", &Self::m_Bg)
        .Field("m_DescLabel", &Self::m_DescLabel)
        .Field("m_MoreLabel", &Self::m_MoreLabel)
        .Field("m_DateLabel", &Self::m_DateLabel)
        .Field("m_ClubHistory", &Self::m_ClubHistory, BRASK_FIELD_PRIVATE)
        .Method("RefreshInfo", &Self::RefreshInfo);
}
} // namespace game

namespace game
{
// The classes of this file, for the library's registration list.
void RegisterClubHistoryListItemClasses()
{
    brask::ClassOf<ClubHistoryListItem>();
}
} // namespace game
