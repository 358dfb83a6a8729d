#pragma once
// The match information popup: the component of the "matchinfo" sub-scene that shows one match
// before the player commits to it (the mode's title and the match name, the remaining time, the
// restriction banner, the weather, the cards the match can drop, the stadium and the rival's ace,
// and the mode's battle panel, MatchInfoBattle). Its go button asks the panel whether the player
// may enter and hands over to the game list of the content; MainMatchInfoDropItem is one entry of
// the drop list.
#include <cstdint>
#include <optional>

#include "game/core/Chapter.h" // eCONTENT, eCHAPTER
#include "game/tables/CharactersRows.gen.h"
#include "game/tables/MatchesRows.gen.h"
#include "game/ui-widgets/controls/UIScrollListItemBase.h"
#include "scripting-api/behaviours/Behaviours.h"
#include "stand-ins/brask/ClassLibrary.h"

namespace zunda
{
class UIWidget;
class UILabel;
class UISprite;
class UIPanel;
class UITexture;
class TweenPosition;
} // namespace zunda

namespace game
{
class Chapter;
class GameList;
class MatchWeather;
class MenuMatchListItem;
class ScenarioMatch;
class StoryEventPopup;
class SubScene;
class UIDraggablePanel2;

class MainMatchInfo : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(MainMatchInfo, KestoEngine::ZedaDurerurod)
public:
    // Fills the popup of the sub-scene's card (nothing without one).
    static void SetMainMatchInfoOf(SubScene* subScene, GameList* gamelist, MenuMatchListItem* ListItem,
                                   eCONTENT eContentType, eCHAPTER eChapterType, int32_t nChapterId, int32_t nMatchId,
                                   std::optional<System::DateTime> endTime);

    void SetMainMatchInfo(GameList* gamelist, MenuMatchListItem* ListItem, eCONTENT eContentType, eCHAPTER eChapterType,
                          int32_t nChapterId, int32_t nMatchId, std::optional<System::DateTime> endTime);
    void UpdateMission(int32_t MatchId);
    // The popup of the sub-scene's card refreshes its missions (nothing without one).
    static void UpdateMissionOf(SubScene* subScene, int32_t MatchId);
    void DisableBattleGoButton();
    void DisableHomeButton();

    void DropPrevBtnClick();
    void DropNextBtnClick();
    void WeatherDetailClick();
    void StoryButtonClick();
    // A scene chosen in the story-scene list: the list closes and the scene plays again.
    void StoryEventOkBtnClick(ScenarioMatch* scene);
    void StoryEventCloseBtnClick();
    void HomeButtonClick();
    void BattleGoButtonClick();
    void AppBackButtonClick();
    static int32_t SortByValue(Character* A, Character* B);
    void FixedUpdate() { UpdateDropScrollBtnAlpha(); }
    void UpdateDropScrollBtnAlpha();
    void OnEnable();
    void OnDisable();

    // Scene references.
    brask::Ref<KestoEngine::Transform> ParentTitleMatchType;
    brask::Ref<KestoEngine::Transform> ParentDrop;
    brask::Ref<KestoEngine::Transform> ParentBattleInfo;
    brask::Ref<KestoEngine::Transform> ParentRestrictMatch;
    brask::Ref<UIDraggablePanel2> PanelDrag;
    brask::Ref<zunda::UISprite> SprPrevBtnBg;
    brask::Ref<zunda::UISprite> SprPrevBtnArrow;
    brask::Ref<zunda::UISprite> SprNextBtnBg;
    brask::Ref<zunda::UISprite> SprNextBtnArrow;
    brask::Ref<KestoEngine::GameObject> StoryBtnObject;
    brask::Ref<KestoEngine::GameObject> HomeBtnObject;
    brask::Ref<zunda::UILabel> LabelName;
    brask::Ref<zunda::UILabel> LabelRemainTime;
    brask::Ref<zunda::TweenPosition> TwPosWeatherDetail;
    brask::Ref<zunda::UILabel> LabelWeatherEffect;
    brask::Ref<zunda::UIPanel> PanelTexCard;
    brask::Ref<zunda::UITexture> TexCard;
    brask::Ref<zunda::UITexture> TexMap;
    brask::Ref<MatchWeather> MatchWeatherInfo;
    brask::Ref<MatchWeather> MatchWeatherInfoDetail;
    brask::Ref<StoryEventPopup> PopupStoryEvent;
    // The popup's backdrop: a picture that paints the whole screen opaque behind the popup, over the
    // lobby it opens on. While the popup is shown it is the toolkit's screen cover
    // (UIPanel::SetScreenCover), so the lobby's batches behind it are not drawn; may be null.
    brask::Ref<zunda::UIWidget> ScreenCover;

    // State.
    brask::Ref<GameList> m_GameList;
    eCONTENT m_eContent;
    eCHAPTER m_eChapter;
    int32_t m_nChapterId;
    int32_t m_nMatchId;
    bool m_HasEndTime;
    System::DateTime m_EndTime;
    brask::Ref<Chapter> m_ChapterData;
    brask::Ref<Match> m_MatchData;
    eWEATHER m_eWeather;
    brask::Ref<MenuMatchListItem> m_MatchListItem;
    brask::Ref<brask::String> m_Background;

    // The steps of SetMainMatchInfo, on the state it stored.
    void SetTitleMatchType();
    void SetStoryEventBtn();
    void SetRestrictMatch(Match* match);
    void SetWeather();
    void SetDropList();
    void SetMapAndAce();
    void SetMatchBattleInfo();

private:
    int32_t DropCount();
};

class MainMatchInfoDropItem : public UIScrollListItemBase
{
    BRASK_CLASS(MainMatchInfoDropItem, UIScrollListItemBase)
public:
    void UpdateScrollItem() override;
    void UpdateDropItem();
    Character* get_DropCharacterData() { return m_DropCharacterData.Get(); }
    void set_DropCharacterData(Character* value)
    {
        m_DropCharacterData = value;
        UpdateDropItem();
    }

    brask::Ref<zunda::UISprite> SprCard;
    brask::Ref<Character> m_DropCharacterData;
};
} // namespace game
