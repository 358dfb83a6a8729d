#pragma once
// ClubHistoryListItem: one row of the club history list: a history line with its date, or the
// list's closing row (its caption asks for the next page or says there is nothing more).
#include "scripting-api/behaviours/Behaviours.h"
#include "stand-ins/brask/Brask.h"

namespace KestoEngine
{
class GameObject;
}
namespace zunda
{
class UILabel;
class UISprite;
} // namespace zunda

namespace game
{
class ClubHistory;

class ClubHistoryListItem : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(ClubHistoryListItem, KestoEngine::ZedaDurerurod)
public:
    ClubHistory* get_ClubHistory() { return m_ClubHistory.Get(); }
    void set_ClubHistory(ClubHistory* value);
    void RefreshInfo();

    brask::Ref<KestoEngine::GameObject> m_ContentP;
    brask::Ref<KestoEngine::GameObject> m_EndContentP;
    brask::Ref<zunda::UISprite> m_Bg;
    brask::Ref<zunda::UILabel> m_DescLabel;
    brask::Ref<zunda::UILabel> m_MoreLabel;
    brask::Ref<zunda::UILabel> m_DateLabel;
    brask::Ref<ClubHistory> m_ClubHistory;
};
} // namespace game
