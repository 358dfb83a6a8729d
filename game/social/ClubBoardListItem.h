#pragma once
// ClubBoardListItem: one row of a club's board: a post with its author, level, text and date, or
// the list's closing row; ClubBBSListItem: an empty component some board prefabs carry.
#include "scripting-api/behaviours/Behaviours.h"
#include "stand-ins/brask/Brask.h"

namespace KestoEngine
{
class GameObject;
}
namespace zunda
{
class UIButtonMessage;
class UILabel;
class UISprite;
} // namespace zunda

namespace game
{
class ClubBoardData;
class ClubBoardPanel;

class ClubBoardListItem : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(ClubBoardListItem, KestoEngine::ZedaDurerurod)
public:
    // A board row's width, which its collider takes.
    static constexpr float c_RowWidth = 895.0f;

    ClubBoardData* get_BBSData() { return m_BBS.Get(); }
    void set_BBSData(ClubBoardData* value);
    void RefreshInfo();
    void OnClickDelBtn(KestoEngine::GameObject* button);

    brask::Ref<KestoEngine::GameObject> m_ContentP;
    brask::Ref<KestoEngine::GameObject> m_EndContentP;
    brask::Ref<zunda::UISprite> m_Bg;
    brask::Ref<zunda::UISprite> m_CharIcon;
    brask::Ref<KestoEngine::GameObject> m_DelBtnObj;
    brask::Ref<zunda::UILabel> m_NicknameLabel;
    brask::Ref<zunda::UILabel> m_RankLabel;
    brask::Ref<zunda::UILabel> m_DescLabel;
    brask::Ref<zunda::UILabel> m_MoreLabel;
    brask::Ref<zunda::UILabel> m_DateLabel;
    brask::Ref<zunda::UIButtonMessage> m_DelBtn;
    brask::Ref<ClubBoardPanel> m_PanelTarget;
    brask::Ref<ClubBoardData> m_BBS;
};

class ClubBBSListItem : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(ClubBBSListItem, KestoEngine::ZedaDurerurod)
};
} // namespace game
