#pragma once
// ClubMemberListItem: one row of the club members panel's list. A member row shows level,
// nickname, ace-card icon, flag, rank with laurels, title or grade, today's and total club points,
// the self-introduction and the time since the last login; a join-request row shows level,
// nickname, icon and flag with the accept and refuse buttons, which it forwards to the panel that
// its root's button message targets.
#include <cstdint>

#include "scripting-api/behaviours/Behaviours.h"
#include "scripting-api/math/Shapes.h" // Color
#include "stand-ins/brask/Brask.h"
#include "stand-ins/brask/ClassLibrary.h" // System::DateTime

namespace KestoEngine
{
class GameObject;
}
namespace zunda
{
class UICheckbox;
class UILabel;
class UISlider;
class UISprite;
} // namespace zunda

namespace game
{
class ClubMember;
class ClubMemeberHisPanel;

class ClubMemberListItem : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(ClubMemberListItem, KestoEngine::ZedaDurerurod)
public:
    void Ctor();

    ClubMember* get_ClubMember() { return m_ClubMember.Get(); }
    void set_ClubMember(ClubMember* value);
    void RefreshInfo();
    void OnClickConfirmBtn(KestoEngine::GameObject* button);
    void OnClickRejectBtn(KestoEngine::GameObject* button);

    // The text of the age of a login: whole days, else hours, else minutes (never below 0).
    static brask::String* LoginAgeText(System::DateTime loginLocal, System::DateTime nowLocal);

    // Fields in order.
    brask::Ref<zunda::UISprite> m_Bg;
    brask::Ref<zunda::UISprite> m_RankDeco1;
    brask::Ref<zunda::UISprite> m_RankDeco2;
    brask::Ref<zunda::UILabel> m_Level;
    brask::Ref<zunda::UILabel> m_Nickname;
    brask::Ref<zunda::UISprite> m_CharIcon;
    brask::Ref<KestoEngine::GameObject> m_CountryParent;
    brask::Ref<zunda::UICheckbox> m_MemberJoin;
    brask::Ref<zunda::UILabel> m_Rank;
    brask::Ref<zunda::UILabel> m_Auth;
    brask::Ref<zunda::UILabel> m_Point;
    brask::Ref<zunda::UISlider> m_PointSlider;
    brask::Ref<zunda::UILabel> m_TotalPoint;
    brask::Ref<zunda::UILabel> m_Intro;
    brask::Ref<zunda::UILabel> m_LoginDate;
    brask::Ref<KestoEngine::GameObject> m_EndLine;
    brask::Ref<KestoEngine::GameObject> m_Mine;

    KestoEngine::Color bronze;
    KestoEngine::Color member;
    KestoEngine::Color leader;
    brask::Ref<ClubMemeberHisPanel> m_PanelTarget;
    brask::Ref<ClubMember> m_ClubMember;

private:
    void DrawFlag();
    void DrawRankAndTitle();
    void DrawPoints();
};
} // namespace game
