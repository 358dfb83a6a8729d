/*
 * Shows one forum post in a row and passes clicks on the row's buttons to the panel. Setting a
 * post stores it and redraws at once, and the draw yields the panel that later clicks go to. The
 * handlers leave the post itself alone: they hand the stored post to the panel method of the same
 * name.
 */
#include "game/ui-widgets/boxes/ForumListItem.h"

#include "game/social/PostRowDrawing.h"
#include "game/ui-widgets/boxes/ForumPanel.h"

namespace game
{
// A null post is stored too, but the redraw then returns early, so the row's last drawing and its
// m_PanelTarget stay as they were.
void ForumListItem::set_BBSData(BBSData* value)
{
    m_BBS = value;
    RefreshInfo();
}

void ForumListItem::RefreshInfo()
{
    // This must come before the draw, which reads AccountSID from the post to decide whether it is
    // the player's own.
    if (m_BBS == nullptr)
        return;
    // In the forum only the author may delete a post.
    m_PanelTarget = rows::DrawPost<ForumPanel>(*this, m_BBS.Get(), rows::IsMine(m_BBS->AccountSID), c_RowWidth);
}

void ForumListItem::OnClickDelBtn(KestoEngine::GameObject*)
{
    // The row can outlive its panel, so the test asks whether the target is still alive instead of
    // just comparing it with null; without a live panel the click does nothing. The touched object
    // is ignored because the row already knows its post.
    if (brask::IsAlive(m_PanelTarget.Get()))
        m_PanelTarget->OnClickDelBtn(m_BBS.Get());
}

void ForumListItem::OnClickReccomendBtn(KestoEngine::GameObject*)
{
    if (brask::IsAlive(m_PanelTarget.Get()))
        m_PanelTarget->OnClickReccomendBtn(m_BBS.Get());
}

void ForumListItem::OnClickNonReccomendBtn(KestoEngine::GameObject*)
{
    if (brask::IsAlive(m_PanelTarget.Get()))
        m_PanelTarget->OnClickNonReccomendBtn(m_BBS.Get());
}

void ForumListItem::OnClickBlindedBtn(KestoEngine::GameObject*)
{
    if (brask::IsAlive(m_PanelTarget.Get()))
        m_PanelTarget->OnClickBlindedBtn(m_BBS.Get());
}

void ForumListItem::Register(brask::ClassBuilder<ForumListItem>& c)
{
    using Self = ForumListItem;
    // The two fields flagged private are the ones the row fills while running: m_BBS when a post
    // is set, m_PanelTarget when it is drawn.
    c.Name("", "ForumListItem")
        .Field("m_ContentP", &Self::m_ContentP)
        .Field("m_EndContentP", &Self::m_EndContentP)
        .Field("m_Bg", &Self::m_Bg)
        .Field("m_BestIconObj", &Self::m_BestIconObj)
        .Field("m_CharIcon", &Self::m_CharIcon)
        .Field("m_DelBtnObj", &Self::m_DelBtnObj)
        .Field("m_NicknameLabel", &Self::m_NicknameLabel)
        .Field("m_RankLabel", &Self::m_RankLabel)
        .Field("m_DescLabel", &Self::m_DescLabel)
        .Field("m_BlindedObj", &Self::m_BlindedObj)
        .Field("m_ReccLabel", &Self::m_ReccLabel)
        .Field("m_NonReccLabel", &Self::m_NonReccLabel)
        .Field("m_MoreLabel", &Self::m_MoreLabel)
        .Field("m_DateLabel", &Self::m_DateLabel)
        .Field("m_DelBtn", &Self::m_DelBtn)
        .Field("m_ReccomendBtn", &Self::m_ReccomendBtn)
        .Field("m_NonReccomendBtn", &Self::m_NonReccomendBtn)
        .Field("m_PanelTarget", &Self::m_PanelTarget, BRASK_FIELD_PRIVATE)
        .Field("m_BBS", &Self::m_BBS, BRASK_FIELD_PRIVATE)
        .Method("RefreshInfo", &Self::RefreshInfo)
        .Method("OnClickDelBtn", &Self::OnClickDelBtn)
        .Method("OnClickReccomendBtn", &Self::OnClickReccomendBtn)
        .Method("OnClickNonReccomendBtn", &Self::OnClickNonReccomendBtn)
        .Method("OnClickBlindedBtn", &Self::OnClickBlindedBtn);
}
} // namespace game

namespace game
{
// The classes of this file, for the library's registration list.
void RegisterForumListItemClasses()
{
    brask::ClassOf<ForumListItem>();
}
} // namespace game
