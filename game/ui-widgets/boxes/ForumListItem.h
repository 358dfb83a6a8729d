#pragma once
// ForumListItem: one row of a character's forum: a post (the best list's with its mark, a hidden
// one under its cover) with the author, level, text, date and vote counts, or the list's closing
// row. Its buttons (delete, recommend, object, reveal) go to the forum it belongs to.
#include <cstdint>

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
class BBSData;
class ForumPanel;

class ForumListItem : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(ForumListItem, KestoEngine::ZedaDurerurod)
public:
    static constexpr uint16_t MAX_RECCOMEND_CNT = 9999;
    // A forum row's width, which its collider takes.
    static constexpr float c_RowWidth = 995.0f;

    BBSData* get_BBSData() { return m_BBS.Get(); }
    void set_BBSData(BBSData* value);
    void RefreshInfo();
    void OnClickDelBtn(KestoEngine::GameObject* button);
    void OnClickReccomendBtn(KestoEngine::GameObject* button);
    void OnClickNonReccomendBtn(KestoEngine::GameObject* button);
    void OnClickBlindedBtn(KestoEngine::GameObject* button);

    brask::Ref<KestoEngine::GameObject> m_ContentP;
    brask::Ref<KestoEngine::GameObject> m_EndContentP;
    brask::Ref<zunda::UISprite> m_Bg;
    brask::Ref<KestoEngine::GameObject> m_BestIconObj;
    brask::Ref<zunda::UISprite> m_CharIcon;
    brask::Ref<KestoEngine::GameObject> m_DelBtnObj;
    brask::Ref<zunda::UILabel> m_NicknameLabel;
    brask::Ref<zunda::UILabel> m_RankLabel;
    brask::Ref<zunda::UILabel> m_DescLabel;
    brask::Ref<KestoEngine::GameObject> m_BlindedObj;
    brask::Ref<zunda::UILabel> m_ReccLabel;
    brask::Ref<zunda::UILabel> m_NonReccLabel;
    brask::Ref<zunda::UILabel> m_MoreLabel;
    brask::Ref<zunda::UILabel> m_DateLabel;
    brask::Ref<zunda::UIButtonMessage> m_DelBtn;
    brask::Ref<zunda::UIButtonMessage> m_ReccomendBtn;
    brask::Ref<zunda::UIButtonMessage> m_NonReccomendBtn;
    brask::Ref<ForumPanel> m_PanelTarget;
    brask::Ref<BBSData> m_BBS;
};
} // namespace game
