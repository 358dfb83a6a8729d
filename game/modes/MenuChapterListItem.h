#pragma once
// MenuChapterListItem: one row of a chapter list on the lobby's battle page (a story, free or
// special chapter): its name, kind and story mode, the remaining time of a timed chapter, the
// mission count of a free chapter, the double-reward marks of its first match and whether its
// story scenes are still unseen. A tap hands the row to its content's game list and remembers the
// chapter as last played.
#include <optional>

#include "game/core/Chapter.h"
#include "game/ui-widgets/controls/UIScrollListItemBase.h"
#include "scripting-api/math/Shapes.h"    // Color
#include "stand-ins/brask/ClassLibrary.h" // System::DateTime

namespace zunda
{
class UILabel;
class UITweener;
} // namespace zunda

namespace game
{
class Chapter;
class GameListData;
enum class eSTORYMODE : int32_t;

class MenuChapterListItem : public UIScrollListItemBase
{
    BRASK_CLASS(MenuChapterListItem, UIScrollListItemBase)
public:
    static constexpr int32_t c_nMaxItemCountClippingRect = 5;
    // How far to the right sliding rows start, and the delay between two rows.
    static constexpr float c_fSlidePosX = 760.0f;
    static constexpr float c_fSlideDelayStep = 0.05f;
    static inline const KestoEngine::Color c_QuestNameLabelColor{1.0f, 82.0f / 255.0f, 173.0f / 255.0f, 1.0f};

    brask::Ref<KestoEngine::Transform> m_ParentStatus;
    brask::Ref<zunda::UILabel> m_LabelName;
    brask::Ref<zunda::UILabel> m_LabelRemainTime;
    brask::Ref<brask::String> m_MissionCntText;
    brask::Ref<brask::String> m_MissionClearText;
    bool m_PingPongFlag;
    bool IsQuest;
    bool MovePos;
    eCONTENT m_ContentTypeInfo;
    eCHAPTER m_ChapterTypeInfo;
    brask::Ref<Chapter> m_ChapterInfo;
    // Set for a timed chapter only.
    std::optional<System::DateTime> m_EndTime;
    eSTORYMODE m_eStoryMode;

    void Ctor();
    eCONTENT get_ContentTypeInfo() const { return m_ContentTypeInfo; }
    void set_ContentTypeInfo(eCONTENT value) { m_ContentTypeInfo = value; }
    eCHAPTER get_ChapterTypeInfo() const { return m_ChapterTypeInfo; }
    void set_ChapterTypeInfo(eCHAPTER value) { m_ChapterTypeInfo = value; }
    Chapter* get_ChapterInfo() { return m_ChapterInfo.Get(); }
    void set_ChapterInfo(Chapter* value) { m_ChapterInfo = value; }
    eSTORYMODE get_eStoryMode() const { return m_eStoryMode; }
    void set_eStoryMode(eSTORYMODE value) { m_eStoryMode = value; }

    void Awake();
    void FixedUpdate();
    // Redraws the row for the GameListData the scrolling list gave it.
    void UpdateScrollItem() override;
    void InitChapterListItem(eCONTENT eContentType, eCHAPTER ChapterType, Chapter* chapter,
                             std::optional<System::DateTime> endTime);
    void ItemClick();
    void OnPingPongedMissionCnt(zunda::UITweener* tween);
    static KestoEngine::Color GetStoryModeNameColor(eSTORYMODE eMode);

    // The slide-in of the row when its list opens on the row at `nFindIndex` (the row's own list
    // position is the nIndex of its GameListData): rows from nFindIndex to five past it enter from
    // the right one after another, the others only have their tween prepared; a row slides in once.
    void SetSlideMovePos(int32_t nFindIndex);
    void StartSlideMovePos(GameListData* ItemData, int32_t nStartIndex, int32_t nMaxItemCountClippingRect, float PosX);
    void StartNoSlideMovePos(GameListData* ItemData, float PosX);

private:
    void UpdateEndTime();
    void SetShowGroupByChapterType();
    void SetMissionCount(KestoEngine::Transform* mode);
    void SetShowStoryIcon();
    KestoEngine::Transform* Child(const char* path);
};
} // namespace game
