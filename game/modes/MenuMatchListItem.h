#pragma once
// MenuMatchListItem: one row of the match list that opens on a chapter: the match's name, its
// stamina cost, the opposing ace's portrait, the stars earned, the state and result, the plays left
// of a limited special match, its revision skill and restriction, and a marker blinking while a
// mission reward waits. A tap checks the play limit and the stamina, records where the match is
// started from and hands the row to its game list.
#include "game/core/Chapter.h"
#include "game/player/MatchManager.h" // eNORMALMATCH
#include "scripting-api/behaviours/Behaviours.h"

namespace KestoEngine
{
class Transform;
}
namespace zunda
{
class UILabel;
class UITexture;
} // namespace zunda

namespace game
{
class Match;

class MenuMatchListItem : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(MenuMatchListItem, KestoEngine::ZedaDurerurod)
public:
    static constexpr float c_fOnOffTime = 1.0f;
    // The server's match states that show a result.
    static constexpr int32_t kStatusWin = 4;
    static constexpr int32_t kStatusDraw = 5;
    static constexpr int32_t kStatusLose = 6;

    brask::Ref<KestoEngine::Transform> m_transform;
    brask::Ref<KestoEngine::Transform> m_ParentStatus;
    brask::Ref<KestoEngine::Transform> m_ParentNormal;
    brask::Ref<KestoEngine::Transform> m_ParentRevisionMatch;
    brask::Ref<KestoEngine::Transform> m_ParentRestrictMatch;
    brask::Ref<KestoEngine::Transform> m_ParentStar;
    brask::Ref<KestoEngine::Transform> m_ParentValidReward;
    brask::Ref<zunda::UILabel> m_LabelName;
    brask::Ref<zunda::UILabel> m_LabelST;
    brask::Ref<zunda::UITexture> m_TexChar;
    float m_fLocalTime;
    int32_t m_RemainCnt;
    eCONTENT m_ContentTypeInfo;
    eCHAPTER m_ChapterTypeInfo;
    eNORMALMATCH m_MatchTypeInfo;
    brask::Ref<Chapter> m_ChapterInfo;
    brask::Ref<Match> m_MatchInfo;
    int32_t m_Status;

    eCONTENT get_ContentTypeInfo() const { return m_ContentTypeInfo; }
    void set_ContentTypeInfo(eCONTENT value) { m_ContentTypeInfo = value; }
    eCHAPTER get_ChapterTypeInfo() const { return m_ChapterTypeInfo; }
    void set_ChapterTypeInfo(eCHAPTER value) { m_ChapterTypeInfo = value; }
    eNORMALMATCH get_MatchTypeInfo() const { return m_MatchTypeInfo; }
    void set_MatchTypeInfo(eNORMALMATCH value) { m_MatchTypeInfo = value; }
    Chapter* get_ChapterInfo() { return m_ChapterInfo.Get(); }
    void set_ChapterInfo(Chapter* value) { m_ChapterInfo = value; }
    Match* get_MatchInfo() { return m_MatchInfo.Get(); }
    void set_MatchInfo(Match* value) { m_MatchInfo = value; }
    int32_t get_Status() const { return m_Status; }
    void set_Status(int32_t value) { m_Status = value; }

    void Awake();
    void InitMatchListItem(eCONTENT gameType, Chapter* chapter, Match* match, eCHAPTER ChapterType,
                           eNORMALMATCH MatchType, int32_t nStatus);
    void ItemClick();
    void FixedUpdate();
    bool IsValidReceiveReward();
    void MsgBoxShopST();
    void SetShowGroupByChapterType();
    void SetShowGroupByMatchType();
    void SetShowStoryIcon();
    void SetRevisionMatch();
    void SetRestrictMatch(Match* MatchData);
    void SetShowChildByMatchResult(KestoEngine::Transform* Parent);

private:
    KestoEngine::Transform* Child(const char* path);
    void Show(const char* path, bool show);
};
} // namespace game
