/*
 * Draws one board post into a row and passes a press on the row's delete button to the panel.
 * Setting the data redraws the row at once, and that redraw also supplies the panel which receives
 * a later press. The row therefore has to draw a post before its delete button has any effect.
 */
#include "game/social/ClubBoardListItem.h"

#include "game/player/ClubManager.h"
#include "game/social/ClubBoardPanel.h"
#include "game/social/ClubScreenLink.h"
#include "game/social/PostRowDrawing.h"

namespace game
{
void ClubBoardListItem::set_BBSData(ClubBoardData* value)
{
    m_BBS = value;
    RefreshInfo();
}

void ClubBoardListItem::RefreshInfo()
{
    ClubBoardData* r = m_BBS.Get();
    // Without a post the row keeps whatever it showed before, along with its old panel target.
    if (r == nullptr)
        return;
    // On the club board the author and the club's master may delete a post.
    const bool canDelete = rows::IsMine(r->AccountSID) || ClubManager::IsMaster(r->Club, clubs::OwnHandle());
    // DrawPost both fills the row and returns the panel, so the target is renewed with each
    // redraw.
    m_PanelTarget = rows::DrawPost<ClubBoardPanel>(*this, r, canDelete, c_RowWidth);
}

void ClubBoardListItem::OnClickDelBtn(KestoEngine::GameObject*)
{
    // The target is empty until the first draw, and the panel may be destroyed before the row is.
    // The panel asks for confirmation, so nothing is deleted here.
    if (brask::IsAlive(m_PanelTarget.Get()))
        m_PanelTarget->OnClickDelBtn(m_BBS.Get());
}

void ClubBoardListItem::Register(brask::ClassBuilder<ClubBoardListItem>& c)
{
    using Self = ClubBoardListItem;
    c.Name("", "ClubBoardListItem")
        .Field("m_ContentP", &Self::m_ContentP)
        .Field("m_EndContentP", &Self::m_EndContentP)
        .Field("m_Bg", &Self::m_Bg)
        .Field("m_CharIcon", &Self::m_CharIcon)
        .Field("m_DelBtnObj", &Self::m_DelBtnObj)
        .Field("m_NicknameLabel", &Self::m_NicknameLabel)
        .Field("m_RankLabel", &Self::m_RankLabel)
        .Field("m_DescLabel", &Self::m_DescLabel)
        .Field("m_MoreLabel", &Self::m_MoreLabel)
        .Field("m_DateLabel", &Self::m_DateLabel)
        .Field("m_DelBtn", &Self::m_DelBtn)
        .Field("m_PanelTarget", &Self::m_PanelTarget, BRASK_FIELD_PRIVATE)
        .Field("m_BBS", &Self::m_BBS, BRASK_FIELD_PRIVATE)
        .Method("RefreshInfo", &Self::RefreshInfo)
        .Method("OnClickDelBtn", &Self::OnClickDelBtn);
}

void ClubBBSListItem::Register(brask::ClassBuilder<ClubBBSListItem>& c)
{
    c.Name("", "ClubBBSListItem");
}
} // namespace game

namespace game
{
// The classes of this file, for the library's registration list.
void RegisterClubBoardListItemClasses()
{
    brask::ClassOf<ClubBoardListItem>();
    brask::ClassOf<ClubBBSListItem>();
}
} // namespace game
