/*
 * Fills and drives the match card that opens over the lobby before a match. SetMainMatchInfo
 * stores the ids, looks up the chapter and match rows, and then runs the title, weather, drop,
 * picture and battle-panel steps, which read those stored fields instead of taking arguments. The
 * click handlers work from the same fields, so they make sense only once the card has been filled.
 * Scene objects are found by child name, where the chapter and content names serve as keys.
 * Starting the match is passed on to the lobby's GameList, after which the card unloads its own
 * sub-scene.
 */
#include "game/modes/MainMatchInfo.h"
#include "game/modes/LobbyNames.h"
#include "game/modes/ScreenChildren.h"

#include <algorithm>
#include <string>
#include <vector>

#include "game/core/AsClass.h"
#include "game/core/AppBackButtonManager.h"
#include "game/core/AssetBundleManager.h"
#include "game/core/TutorialService.h"
#include "game/dbmanager/DBManager.h"
#include "game/ui-widgets/boxes/MatchWeather.h"
#include "game/modes/ModesLobby.h"
#include "game/modes/MenuMatchListItem.h"
#include "game/modes/GameList.h"
#include "game/modes/MatchInfoBattle.h"
#include "game/modes/StoryEventPopup.h"
#include "game/player/MatchManager.h"
#include "game/player/PVPManager.h"
#include "game/player/PlayerState.h"
#include "game/modes/StoryEventManager.h"
#include "game/resources/ResourceManager.h"
#include "game/subscenes/SubSceneCards.h"
#include "game/subscenes/SubSceneManager.h"
#include "game/tables/SkillTables.h"
#include "game/ui-widgets/UIUtil.h"
#include "game/ui-widgets/boxes/BoxConventions.h"
#include "game/ui-widgets/boxes/MsgBoxManager.h"
#include "game/ui-widgets/boxes/MsgBoxYNBehaviour.h"
#include "game/ui-widgets/controls/UIDraggablePanel2.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "zunda/TweenPosition.h"
#include "zunda/UILabel.h"
#include "zunda/UIPanel.h"
#include "zunda/UIScrollBar.h"
#include "zunda/UISprite.h"
#include "zunda/UITexture.h"

namespace game
{
namespace
{
using KestoEngine::GameObject;
using KestoEngine::Transform;

// The drop arrows scroll only a list of at least this many entries, by this step.
constexpr int32_t kScrollableDrops = 7;
// The scroll value counts as the start at 0 and the end at 1, so five clicks of 0.2 cross the
// whole list, however many entries it has.
constexpr float kDropScrollStep = 0.2f;
constexpr float kDimmedAlpha = 0.5f;

using lobbynames::ChapterName;
using lobbynames::ContentName;
using screens::Child;
using screens::S;
using screens::SetActive;

// Only the direct children are switched off. Callers use it to clear a group of alternatives
// before lighting the one that applies.
void HideChildren(Transform* parent)
{
    if (!brask::IsAlive(parent))
        return;
    for (int32_t i = 0; i < parent->get_childCount(); ++i)
        SetActive(parent->GetChild(i), false);
}

// The enum's numeric value is the index, so the order of the names must follow eSPECIALCHAPTER,
// and a new chapter type needs both a name here and a higher bound below. A value outside 0 to 7
// gives an empty name instead of reading past the array.
const char* SpecialName(eSPECIALCHAPTER type)
{
    static const char* const kNames[] = {"DAILY", "EVENT", "BOSS", "RIVAL", "LIMIT", "EXP", "SPECIAL", "QUEST"};
    const int32_t i = static_cast<int32_t>(type);
    return i >= 0 && i < 8 ? kNames[i] : "";
}

// A manager that exists but is no longer alive is turned into null, so callers need just a null
// check.
DBManager* Db()
{
    DBManager* db = DBManager::get_Instance();
    return brask::IsAlive(db) ? db : nullptr;
}

// With the widget, the name or the bundle manager missing, no load is requested and the widget is
// left as it was.
void LoadTexture(zunda::UITexture* target, brask::String* name)
{
    AssetBundleManager* bundles = AssetBundleManager::get_Instance();
    if (target != nullptr && name != nullptr && brask::IsAlive(bundles))
        bundles->ExecutePlayTextureAssetLoad(target->get_gameObject(), name,
                                             KestoEngine::TypeOfClass(brask::ClassOf<zunda::UITexture>()),
                                             eASSETSHADER::NONE);
}

// Null means the lookup could not be made, while an empty list means it found no scenes. Callers
// tell the two apart: on null SetStoryEventBtn leaves the button as it is, on an empty list it
// hides it.
ScenarioMatchList* Scenes(Match* match)
{
    DBManager* db = Db();
    if (match == nullptr || db == nullptr)
        return nullptr;
    ScenarioMatchList* list = ScenarioMatchList::New();
    db->GetScenarioMatchList(match->get_MatchBaseID(), list);
    return list;
}
} // namespace

// Entry for callers that hold just the sub-scene. A sub-scene of another type, or one whose card
// component is gone, makes the call do nothing, so the caller gets no sign that the card was not
// filled.
void MainMatchInfo::SetMainMatchInfoOf(SubScene* subScene, GameList* gamelist, MenuMatchListItem* ListItem,
                                       eCONTENT eContentType, eCHAPTER eChapterType, int32_t nChapterId,
                                       int32_t nMatchId, std::optional<System::DateTime> endTime)
{
    SubScene_MatchInfo* card = As<SubScene_MatchInfo>(subScene);
    MainMatchInfo* info = card != nullptr ? As<MainMatchInfo>(card->m_MainMatchInfo.Get()) : nullptr;
    if (brask::IsAlive(info))
        info->SetMainMatchInfo(gamelist, ListItem, eContentType, eChapterType, nChapterId, nMatchId, endTime);
}

void MainMatchInfo::UpdateMissionOf(SubScene* subScene, int32_t MatchId)
{
    SubScene_MatchInfo* card = As<SubScene_MatchInfo>(subScene);
    MainMatchInfo* info = card != nullptr ? As<MainMatchInfo>(card->m_MainMatchInfo.Get()) : nullptr;
    if (brask::IsAlive(info))
        info->UpdateMission(MatchId);
}

// All the fields are written before the first Set step, because those steps take their input from
// the fields. A new step that needs another value must have it stored above them.
void MainMatchInfo::SetMainMatchInfo(GameList* gamelist, MenuMatchListItem* ListItem, eCONTENT eContentType,
                                     eCHAPTER eChapterType, int32_t nChapterId, int32_t nMatchId,
                                     std::optional<System::DateTime> endTime)
{
    m_GameList = gamelist;
    m_MatchListItem = ListItem;
    m_eContent = eContentType;
    m_eChapter = eChapterType;
    m_nChapterId = nChapterId;
    m_nMatchId = nMatchId;
    // m_EndTime keeps its old value when no time is passed, so it may be read only while
    // m_HasEndTime is true.
    m_HasEndTime = endTime.has_value();
    if (endTime.has_value())
        m_EndTime = *endTime;
    DBManager* db = Db();
    // The chapter row depends on the match manager's current mode as well as on the id and
    // content, so the mode has to be set before the card is filled.
    m_ChapterData = db != nullptr
                        ? db->GetGameChapter(nChapterId, eContentType, PlayerState::Instance().matches.CurrentMode)
                        : nullptr;
    m_MatchData = db != nullptr ? db->GetGameMatch(nMatchId) : nullptr;
    // Without a match row the weather keeps its previous value, unless the PvP line below replaces
    // it.
    if (m_MatchData != nullptr)
        m_eWeather = static_cast<eWEATHER>(m_MatchData->get_match_weather());
    // For PvP the manager's weather wins over the match row's. This has to stay ahead of
    // SetWeather, which shows m_eWeather.
    if (eContentType == eCONTENT::PVP)
        m_eWeather = PVPManager::Instance().get_PVPWeather();
    SetTitleMatchType();
    SetWeather();
    SetDropList();
    SetMapAndAce();
    SetMatchBattleInfo();
    if (AppBackButtonManager* back = AppBackButtonManager::get_Instance(); brask::IsAlive(back))
        back->set_Waiting(false);
}

// The general title, name and story button are set first, and the special, PvP and colosseum
// branches then overwrite what differs for them. A match that enters none of these branches keeps
// the general values.
void MainMatchInfo::SetTitleMatchType()
{
    HideChildren(ParentTitleMatchType.Get());
    // A hell chapter takes the "HELL" title whatever its chapter type is. The special branch
    // further down still goes by m_eChapter, so it then looks for its sub-title under the "HELL"
    // object.
    const bool hell = m_ChapterData != nullptr && m_ChapterData->get_IsHell();
    Transform* title = Child(ParentTitleMatchType.Get(), hell ? "HELL" : ChapterName(m_eChapter));
    SetActive(title, true);
    DBManager* db = Db();
    brask::String* matchName =
        m_MatchData != nullptr && db != nullptr ? db->GetText(m_MatchData->get_match_na_id_Symbol()) : nullptr;
    if (matchName != nullptr && LabelName != nullptr)
        LabelName->set_text(matchName);
    // Only some branches write a remaining time, so the label is emptied first. Otherwise a card
    // filled again for a match without an end would go on showing the earlier countdown.
    boxes::SetLabel(LabelRemainTime.Get(), S(""));
    // Must come before the branches: PvP and colosseum switch the story button off afterwards, and
    // a later call here could light it again.
    SetStoryEventBtn();
    if (m_eChapter == eCHAPTER::SPECIAL)
    {
        // Special chapters have a second level of titles: the object lit above holds one child for
        // each special type, of which just the matching one is shown.
        HideChildren(title);
        if (SChapter* special = As<SChapter>(static_cast<brask::Object*>(m_ChapterData.Get())))
        {
            SetActive(Child(title, SpecialName(special->get_chapter_type())), true);
            // A quest chapter shows no countdown even when the caller passed an end time. The
            // field itself is cleared, so the flag stays false until the card is filled again.
            if (special->get_chapter_type() == eSPECIALCHAPTER::QUEST)
                m_HasEndTime = false;
        }
        if (m_HasEndTime)
            boxes::SetLabel(LabelRemainTime.Get(), UIUtil::ConvertToRemainTimeForMatch(m_EndTime));
        SetRestrictMatch(m_MatchData.Get());
        return;
    }
    // Other PvP chapters skip this branch and keep the general title values set above.
    if (m_eContent == eCONTENT::PVP && (m_eChapter == eCHAPTER::LEAGUE || m_eChapter == eCHAPTER::ARENA))
    {
        if (m_eChapter == eCHAPTER::LEAGUE)
        {
            brask::String* stage = PVPManager::GetStageName(PVPLeagueManager::Instance().NowStage);
            // The label joins the stage name in brackets and the PvP title. A missing stage name
            // leaves empty brackets instead of failing.
            boxes::SetLabel(LabelName.Get(), S("[" + (stage != nullptr ? stage->ToUTF8() : std::string()) + "]" +
                                               boxes::Text(S("ui_pvp_main_title"))->ToUTF8()));
            if (m_HasEndTime)
                boxes::SetLabel(LabelRemainTime.Get(), UIUtil::ConvertToRemainTimeForPVPReset(m_EndTime));
        }
        else
            boxes::SetLabel(LabelName.Get(), boxes::Text(S("ui_profile_pvp_arena_title")));
        // Colour parts run from 0 to 1, so byte values are divided by 255.0f: 218 becomes about
        // 0.855. An integer 255 would cut that to 0.
        if (LabelName != nullptr)
            LabelName->set_color(KestoEngine::Color(218 / 255.0f, 1.0f, 50 / 255.0f, 1.0f));
        if (StoryBtnObject != nullptr)
            StoryBtnObject->SetActive(false);
        return;
    }
    if (m_eContent == eCONTENT::COLOSSEUM)
    {
        ColosseumManager& colosseum = ColosseumManager::Instance();
        const std::string name = matchName != nullptr ? matchName->ToUTF8() : std::string();
        if (colosseum.get_ChampType() == eCOLOSSEUM::CHAMPION)
        {
            // The champion level comes from the colosseum manager, the name from the match row.
            // With no match name the label ends after the closing bracket.
            boxes::SetLabel(LabelName.Get(),
                            S("[" +
                              boxes::TextWith("ui_arena_next_challenge_champion_lv", colosseum.ChampMatchLv)->ToUTF8() +
                              "]" + name));
            if (LabelName != nullptr)
                LabelName->set_color(KestoEngine::Color(1.0f, 113 / 255.0f, 51 / 255.0f, 1.0f));
        }
        else
        {
            boxes::SetLabel(LabelName.Get(), S("[" + boxes::Text(S("ui_profile_arena_title"))->ToUTF8() + "]" + name));
            if (LabelName != nullptr)
                LabelName->set_color(KestoEngine::Color(120 / 255.0f, 160 / 255.0f, 1.0f, 1.0f));
        }
        // Here the remaining time comes from the colosseum season in minutes, so neither
        // m_HasEndTime nor m_EndTime plays a part.
        boxes::SetLabel(LabelRemainTime.Get(),
                        UIUtil::ConvertToRemainTime(S("ui_arena_season_end_time"), colosseum.RemainMinutes));
        if (StoryBtnObject != nullptr)
            StoryBtnObject->SetActive(false);
    }
}

void MainMatchInfo::SetStoryEventBtn()
{
    ScenarioMatchList* scenes = Scenes(m_MatchData.Get());
    if (scenes != nullptr && StoryBtnObject != nullptr)
        StoryBtnObject->SetActive(scenes->get_Count() > 0);
}

// The limit box is hidden first and shown again only for a special match whose limit type is not
// 0. A null match or a row of another type therefore ends with the box hidden.
void MainMatchInfo::SetRestrictMatch(Match* match)
{
    SetActive(ParentRestrictMatch.Get(), false);
    SMatch* special = As<SMatch>(static_cast<brask::Object*>(match));
    if (special == nullptr || special->get_match_limit_type() == 0)
        return;
    SetActive(ParentRestrictMatch.Get(), true);
    Transform* info = Child(ParentRestrictMatch.Get(), "ParentInfo");
    const int32_t type = special->get_match_limit_type();
    // This one flag selects the text colour, the outline and both arrows, so they always agree on
    // the direction of the limit.
    const bool over = MatchManager::IsOverRestrictMatch(type);
    if (zunda::UILabel* label = Child(info, "Label") ? Child(info, "Label")->GetComponent<zunda::UILabel>() : nullptr)
    {
        label->set_text(MatchManager::GetRestrictMatchTitle(type, special->get_match_limit_value()));
        const RestrictColor colour = MatchManager::RestrictMatchColor(over);
        const RestrictColor outline = MatchManager::RestrictMatchOutColor(over);
        label->set_color(KestoEngine::Color(colour.r, colour.g, colour.b, colour.a));
        label->set_effectColor(KestoEngine::Color(outline.r, outline.g, outline.b, outline.a));
    }
    // One of the two arrows is coloured and the other gets the plain background sprite: with an
    // upper limit SprOver turns red, otherwise SprUnder turns blue. Both are written each time, so
    // a card used again keeps no arrow from the last limit.
    if (Transform* t = Child(info, "SprOver"))
        if (zunda::UISprite* sprite = t->GetComponent<zunda::UISprite>(); brask::IsAlive(sprite))
            sprite->set_spriteName(S(over ? "icon_updown_red" : "icon_up_bg"));
    if (Transform* t = Child(info, "SprUnder"))
        if (zunda::UISprite* sprite = t->GetComponent<zunda::UISprite>(); brask::IsAlive(sprite))
            sprite->set_spriteName(S(over ? "icon_up_bg" : "icon_updown_blue"));
}

// The summary and the detail widget show the same weather with different display flags. The effect
// text is emptied before the skill lookup, so a weather without a skill row shows no text instead
// of the previous one.
void MainMatchInfo::SetWeather()
{
    if (MatchWeatherInfo != nullptr)
        MatchWeatherInfo->SetWeather(m_eWeather, false, true, true);
    if (MatchWeatherInfoDetail != nullptr)
        MatchWeatherInfoDetail->SetWeather(m_eWeather, true, false, false);
    boxes::SetLabel(LabelWeatherEffect.Get(), S(""));
    DBManager* db = Db();
    if (Skill* skill = db != nullptr ? db->GetSkill(MatchManager::GetWeatherSkillId(m_eWeather)) : nullptr)
        boxes::SetLabel(LabelWeatherEffect.Get(), skill->GetDescStr(1, 1));
}

// Orders from high to low: for the values 3 and 5 it returns 1, which puts the 5 first. A null row
// counts as 0.
int32_t MainMatchInfo::SortByValue(Character* A, Character* B)
{
    const int32_t a = A != nullptr ? A->get_Ch_Value() : 0;
    const int32_t b = B != nullptr ? B->get_Ch_Value() : 0;
    return a > b ? -1 : (a < b ? 1 : 0);
}

// The entries come from a chain of tables: the match's goal reward names a box, the box lists drop
// ids, and each drop lists character cards. PvP and colosseum hide the whole drop area. A
// character found in two drops is added twice, since duplicates are not filtered.
void MainMatchInfo::SetDropList()
{
    if (m_eContent == eCONTENT::COLOSSEUM || m_eContent == eCONTENT::PVP)
    {
        SetActive(ParentDrop.Get(), false);
        return;
    }
    DBManager* db = Db();
    Box* box = db != nullptr && m_MatchData != nullptr ? db->GetBox(m_MatchData->get_match_goal_reward()) : nullptr;
    if (box == nullptr || box->get_Box_Drops() == nullptr)
        return;
    std::vector<brask::Ref<Character>> drops;
    brask::Array<int32_t>* ids = box->get_Box_Drops();
    for (int32_t i = 0; i < static_cast<int32_t>(ids->Length()); ++i)
    {
        // A missing drop row is skipped, as is a card id without a character row.
        Drop* drop = ids->Data()[i] != 0 ? db->GetDrop(ids->Data()[i]) : nullptr;
        if (drop == nullptr || drop->get_Drop_Cards() == nullptr)
            continue;
        for (int32_t k = 0; k < drop->get_Drop_Cards()->get_Count(); ++k)
            if (Character* row = db->GetCharacter(drop->get_Drop_Cards()->get_Item(k)))
                drops.emplace_back(row);
    }
    // The sort is stable, so characters of equal value stay in the order of the drop tables.
    // Testing for below 0 gives the strict ordering the library requires: two equal rows are not
    // less than each other either way.
    std::stable_sort(drops.begin(), drops.end(), [](const brask::Ref<Character>& a, const brask::Ref<Character>& b) {
        return SortByValue(a.Get(), b.Get()) < 0;
    });
    if (PanelDrag == nullptr)
        return;
    for (const brask::Ref<Character>& row : drops)
        PanelDrag->AddDataObject(row.Get());
    PanelDrag->ResetPositionOrigin();
    PanelDrag->Init(nullptr, nullptr);
}

// A missing panel or list counts as 0. The scroll handlers rely on this: once the count has
// reached kScrollableDrops, PanelDrag cannot be null, so they use it without a check of their own.
int32_t MainMatchInfo::DropCount()
{
    return PanelDrag != nullptr && PanelDrag->DataObjectList != nullptr ? PanelDrag->DataObjectList->get_Count() : 0;
}

void MainMatchInfo::UpdateDropScrollBtnAlpha()
{
    if (PanelDrag == nullptr || PanelDrag->horizontalScrollBar == nullptr)
        return;
    zunda::UIScrollBar* bar = PanelDrag->horizontalScrollBar.Get();
    // Each button's alpha is worked out first and set once: a button dimmed at its end of the list
    // is not lit and dimmed again every fixed step, so a list at rest changes no widget.
    const bool nothingToScroll = bar->get_alpha() == 0.0f;
    // Both buttons start from the same value, and at most one is then dimmed. At scroll value 0
    // the result is 0.5 and 1, at 0.4 it is 1 and 1, at 1 it is 1 and 0.5. A bar with alpha 0 dims
    // both.
    float prev = nothingToScroll ? kDimmedAlpha : 1.0f;
    float next = prev;
    if (!nothingToScroll)
    {
        if (bar->get_scrollValue() <= 0.0f)
            prev = kDimmedAlpha;
        else if (bar->get_scrollValue() >= 1.0f)
            next = kDimmedAlpha;
    }
    auto setAlpha = [](zunda::UISprite* s, float a) {
        if (s != nullptr)
            s->set_alpha(a);
    };
    setAlpha(SprPrevBtnBg.Get(), prev);
    setAlpha(SprPrevBtnArrow.Get(), prev);
    setAlpha(SprNextBtnBg.Get(), next);
    setAlpha(SprNextBtnArrow.Get(), next);
}

// A click moves 0.6 to 0.4. The result is not bounded here: from 0.1 the bar is handed -0.1. The
// alpha update compares with <= and >= and so also takes values beyond the ends as the ends.
void MainMatchInfo::DropPrevBtnClick()
{
    if (DropCount() < kScrollableDrops || PanelDrag->horizontalScrollBar == nullptr)
        return;
    zunda::UIScrollBar* bar = PanelDrag->horizontalScrollBar.Get();
    bar->set_scrollValue(bar->get_scrollValue() - kDropScrollStep);
}

void MainMatchInfo::DropNextBtnClick()
{
    if (DropCount() < kScrollableDrops || PanelDrag->horizontalScrollBar == nullptr)
        return;
    zunda::UIScrollBar* bar = PanelDrag->horizontalScrollBar.Get();
    bar->set_scrollValue(bar->get_scrollValue() + kDropScrollStep);
}

// Chooses the ace picture and the background. The background stays in m_Background because
// BattleGoButtonClick hands it to the game list later. Free matches hide the ace panel and take
// the background from the match row. Without a resource manager the method stops before
// m_Background is written.
void MainMatchInfo::SetMapAndAce()
{
    const bool shown = m_eChapter != eCHAPTER::FREE;
    if (PanelTexCard != nullptr)
        brask::Ref<GameObject>(PanelTexCard->get_gameObject())->SetActive(shown);
    ResourceManager* resources = ResourceManager::get_Instance();
    if (!brask::IsAlive(resources))
        return;
    // Set only when the PvP ace and its character row were both found. If either is missing, the
    // match row's background is used instead, provided there is a match row.
    bool pvpBackground = false;
    if (shown)
    {
        if (m_eContent == eCONTENT::PVP)
        {
            if (InvenCard* ace = PVPManager::Instance().GetPVPTargetAceInfo())
            {
                LoadTexture(TexCard.Get(), resources->GetCardImageCSName(ace));
                if (Character* row = ace->get_CharInfo())
                {
                    m_Background = resources->GetBackgroundName(row->get_Ch_Team_ID_Enum());
                    pvpBackground = true;
                }
            }
        }
        else if (DBManager* db = Db(); db != nullptr && m_MatchData != nullptr)
            if (Character* row = db->GetCharacter(m_MatchData->get_match_player_ace()))
                LoadTexture(TexCard.Get(), resources->GetCardImageCSName(row, 0, 0));
    }
    if (!pvpBackground && m_MatchData != nullptr)
        m_Background = m_MatchData->get_match_background();
    LoadTexture(TexMap.Get(), m_Background.Get());
}

// The panels are children named after the chapter. DisableBattleGoButton and BattleGoButtonClick
// look up their panel with the same name, so a change to the naming has to cover all three.
void MainMatchInfo::SetMatchBattleInfo()
{
    HideChildren(ParentBattleInfo.Get());
    Transform* panel = Child(ParentBattleInfo.Get(), ChapterName(m_eChapter));
    SetActive(panel, true);
    if (MatchInfoBattle* battle = panel != nullptr ? panel->GetComponent<MatchInfoBattle>() : nullptr;
        brask::IsAlive(battle))
        battle->SetMatchInfoBattle(m_ChapterData.Get(), m_MatchData.Get());
}

// Refreshes the "FREE" panel only, whatever chapter is shown, and pairs the given match with the
// chapter row from the last fill. m_MatchData and m_nMatchId do not change, so the title, the
// drops and the story button go on describing the match the card was opened for. An unknown id
// passes a null match on to the panel.
void MainMatchInfo::UpdateMission(int32_t MatchId)
{
    DBManager* db = Db();
    Match* match = db != nullptr ? db->GetGameMatch(MatchId) : nullptr;
    Transform* panel = Child(ParentBattleInfo.Get(), "FREE");
    if (MatchInfoBattle* battle = panel != nullptr ? panel->GetComponent<MatchInfoBattle>() : nullptr;
        brask::IsAlive(battle))
        battle->SetMatchInfoBattle(m_ChapterData.Get(), match);
}

// Works on the panel of m_eChapter, so it belongs after SetMainMatchInfo. Called earlier, it would
// reach the panel of whatever chapter the field held before.
void MainMatchInfo::DisableBattleGoButton()
{
    Transform* panel = Child(ParentBattleInfo.Get(), ChapterName(m_eChapter));
    SetActive(panel, true);
    if (MatchInfoBattle* battle = panel != nullptr ? panel->GetComponent<MatchInfoBattle>() : nullptr;
        brask::IsAlive(battle))
        battle->DisableBattleGoButton();
}

void MainMatchInfo::DisableHomeButton()
{
    if (HomeBtnObject != nullptr)
        HomeBtnObject->SetActive(false);
}

void MainMatchInfo::WeatherDetailClick()
{
    if (TwPosWeatherDetail == nullptr)
        return;
    // The factor is 1 when the detail is fully out and 0 when it is fully in. A click in between,
    // say at 0.5, is ignored, so a running slide is not turned round halfway.
    const float factor = TwPosWeatherDetail->get_tweenFactor();
    if (factor >= 1.0f)
        TwPosWeatherDetail->Play(false);
    else if (factor <= 0.0f)
        TwPosWeatherDetail->Play(true);
}

// The popup opens when at least one scene counts as seen or the match counts as cleared. Otherwise
// a notice explains why the scenes are not available.
void MainMatchInfo::StoryButtonClick()
{
    ScenarioMatchList* scenes = Scenes(m_MatchData.Get());
    if (scenes == nullptr)
        return;
    bool seen = false;
    for (int32_t i = 0; i < scenes->get_Count(); ++i)
        if (ScenarioMatch* scene = scenes->get_Item(i).Get())
            seen = seen || !StoryEventManager::IsValidKeyValue(scene->get_ID(), scene->get_EventTime());
    // A scene counts as seen when IsValidKeyValue returns false for its id and event time, and one
    // such scene is enough to open the popup for the whole list.
    const MatchManager& matches = PlayerState::Instance().matches;
    const BasicMatch* info = matches.GetMatchInfo(m_nMatchId);
    // A match counts as cleared when its stored record gives the free chapter for this content.
    // With no record it is not cleared.
    const bool cleared = info != nullptr && MatchManager::GetChapterType(*info, m_eContent) == eCHAPTER::FREE;
    if (!seen && !cleared)
    {
        MsgBoxManager* boxes = MsgBoxManager::get_Instance();
        if (brask::IsAlive(boxes) && boxes->MsgBoxNotice != nullptr)
            boxes->MsgBoxNotice->Open(nullptr, S("ui_detail_tab_story_title"), S("ui_story_info"));
        return;
    }
    if (!brask::IsAlive(PopupStoryEvent.Get()))
        return;
    PopupStoryEvent->get_gameObject()->SetActive(true);
    // The callback is bound by its text name, so the string has to match both the method and its
    // entry in Register.
    PopupStoryEvent->SetStoryEventPopup(scenes, StoryEventPopupItem::ItemAction::Create(this, "StoryEventOkBtnClick"));
}

// The popup is closed before the scene is checked, so a null scene still dismisses it and merely
// starts no replay.
void MainMatchInfo::StoryEventOkBtnClick(ScenarioMatch* scene)
{
    StoryEventCloseBtnClick();
    if (scene == nullptr)
        return;
    StoryEventManager& stories = *StoryEventManager::get_Instance();
    stories.Initialize();
    stories.ExecuteProcStartReview(scene->get_Key(), scene->get_EventTime());
}

void MainMatchInfo::StoryEventCloseBtnClick()
{
    if (brask::IsAlive(PopupStoryEvent.Get()))
        PopupStoryEvent->get_gameObject()->SetActive(false);
}

// PvP needs more than the return to the main menu: the player's info bar at the top is slid
// forward and the main page is shown explicitly. A missing bar or tween skips just the slide.
void MainMatchInfo::HomeButtonClick()
{
    ModesLobby* menu = ModesLobby::Running();
    if (menu == nullptr)
        return;
    menu->onGoToMain();
    if (m_eContent != eCONTENT::PVP)
        return;
    if (GameObject* info = menu->get_MainTopUserInfo(); brask::IsAlive(info))
        if (zunda::TweenPosition* tween = info->GetComponent<zunda::TweenPosition>(); brask::IsAlive(tween))
            tween->Play(true);
    menu->ShowMainPage(true);
}

// A live panel that reports the match as not startable stops everything, including the tutorial
// step. A missing panel does not block the start.
void MainMatchInfo::BattleGoButtonClick()
{
    Transform* panel = Child(ParentBattleInfo.Get(), ChapterName(m_eChapter));
    MatchInfoBattle* battle = panel != nullptr ? panel->GetComponent<MatchInfoBattle>() : nullptr;
    if (brask::IsAlive(battle) && !battle->IsValidBattleGO())
        return;
    if (m_GameList != nullptr)
        m_GameList->LoadedMainMatchInfo = true;
    // The click goes to the list found under the lobby by content name, not to m_GameList, which
    // merely gets its flag set above. If that list cannot be found the match is not opened, but
    // the card is still unloaded.
    ModesLobby* menu = ModesLobby::Running();
    if (menu != nullptr && brask::IsAlive(menu->get_gameList()))
        if (Transform* listAt =
                Child(brask::Ref<Transform>(menu->get_gameList()->get_transform()).Get(), ContentName(m_eContent)))
            if (GameList* list = listAt->GetComponent<GameList>(); brask::IsAlive(list))
                list->ItemClick(m_MatchListItem.Get(), m_Background.Get());
    // The unload follows ItemClick because the click hands over the list item and the background
    // that this card holds.
    if (SubSceneManager* manager = SubSceneManager::get_Instance(); brask::IsAlive(manager))
        manager->UnloadSubScene(eSUBSCENE::MATCHINFO, true);
    if (TutorialService::Current().IsProgressTutorial(eTutorialType::NORMAL))
        TutorialService::Current().SetNextStep();
}

// With a game list known, leaving is handed over to it and nothing is unloaded here. The card
// unloads itself only when it was opened without one. The tutorial advances in both cases.
void MainMatchInfo::AppBackButtonClick()
{
    if (TutorialService::Current().IsProgressTutorial(eTutorialType::NORMAL))
        TutorialService::Current().SetNextStep();
    if (m_GameList != nullptr)
    {
        m_GameList->MainBackBtnClick();
        return;
    }
    if (SubSceneManager* manager = SubSceneManager::get_Instance(); brask::IsAlive(manager))
        manager->UnloadSubScene(eSUBSCENE::MATCHINFO, true);
}

// Registration with the back button and the screen cover both last only while the card is enabled,
// and OnDisable undoes them. Anything added here needs its counterpart there.
void MainMatchInfo::OnEnable()
{
    if (AppBackButtonManager* back = AppBackButtonManager::get_Instance(); brask::IsAlive(back))
        back->AddObject(this);
    if (ScreenCover != nullptr)
        zunda::UIPanel::SetScreenCover(ScreenCover.Get());
}

// The cover is cleared only if it is still this card's own, so a panel that has taken over the
// cover in the meantime keeps it.
void MainMatchInfo::OnDisable()
{
    if (AppBackButtonManager* back = AppBackButtonManager::get_Instance(); brask::IsAlive(back))
        back->RemoveObject(this);
    // Hidden or unloaded, the popup no longer covers the lobby: its batches draw again at once.
    if (ScreenCover != nullptr && brask::ReferencesEqual(zunda::UIPanel::GetScreenCover(), ScreenCover.Get()))
        zunda::UIPanel::SetScreenCover(nullptr);
}

// ---- The drop entry

void MainMatchInfoDropItem::UpdateScrollItem()
{
    // The data objects are the character rows added by SetDropList. An object of another type
    // comes through the cast as null, which UpdateDropItem ignores.
    set_DropCharacterData(As<Character>(get_dataObject()));
}

void MainMatchInfoDropItem::UpdateDropItem()
{
    ResourceManager* resources = ResourceManager::get_Instance();
    if (SprCard != nullptr && m_DropCharacterData != nullptr && brask::IsAlive(resources))
        resources->SetCharThumbnailImgSpr(SprCard.Get(), m_DropCharacterData.Get(), 0, true, nullptr, 0, 0);
}

// StoryButtonClick builds its callback from the name "StoryEventOkBtnClick", so renaming that
// method means changing the entry here as well. Methods called directly from C++, such as
// SetMainMatchInfo and UpdateMission, are not listed.
void MainMatchInfo::Register(brask::ClassBuilder<MainMatchInfo>& c)
{
    using Self = MainMatchInfo;
    c.Name("", "MainMatchInfo")
        .Field("ParentTitleMatchType", &Self::ParentTitleMatchType)
        .Field("ParentDrop", &Self::ParentDrop)
        .Field("ParentBattleInfo", &Self::ParentBattleInfo)
        .Field("ParentRestrictMatch", &Self::ParentRestrictMatch)
        .Field("PanelDrag", &Self::PanelDrag)
        .Field("SprPrevBtnBg", &Self::SprPrevBtnBg)
        .Field("SprPrevBtnArrow", &Self::SprPrevBtnArrow)
        .Field("SprNextBtnBg", &Self::SprNextBtnBg)
        .Field("SprNextBtnArrow", &Self::SprNextBtnArrow)
        .Field("StoryBtnObject", &Self::StoryBtnObject)
        .Field("HomeBtnObject", &Self::HomeBtnObject)
        .Field("LabelName", &Self::LabelName)
        .Field("LabelRemainTime", &Self::LabelRemainTime)
        .Field("TwPosWeatherDetail", &Self::TwPosWeatherDetail)
        .Field("LabelWeatherEffect", &Self::LabelWeatherEffect)
        .Field("PanelTexCard", &Self::PanelTexCard)
        .Field("TexCard", &Self::TexCard)
        .Field("TexMap", &Self::TexMap)
        .Field("MatchWeatherInfo", &Self::MatchWeatherInfo)
        .Field("MatchWeatherInfoDetail", &Self::MatchWeatherInfoDetail)
        .Field("PopupStoryEvent", &Self::PopupStoryEvent)
        .Field("ScreenCover", &Self::ScreenCover)
        .Field("m_GameList", &Self::m_GameList)
        .Field("m_eContent", &Self::m_eContent)
        .Field("m_eChapter", &Self::m_eChapter)
        .Field("m_nChapterId", &Self::m_nChapterId)
        .Field("m_nMatchId", &Self::m_nMatchId)
        .Field("m_HasEndTime", &Self::m_HasEndTime)
        .Field("m_EndTime", &Self::m_EndTime)
        .Field("m_ChapterData", &Self::m_ChapterData)
        .Field("m_MatchData", &Self::m_MatchData)
        .Field("m_eWeather", &Self::m_eWeather)
        .Field("m_MatchListItem", &Self::m_MatchListItem)
        .Field("m_Background", &Self::m_Background)
        .Method("OnEnable", &Self::OnEnable)
        .Method("OnDisable", &Self::OnDisable)
        .Method("FixedUpdate", &Self::FixedUpdate)
        .Method("DropPrevBtnClick", &Self::DropPrevBtnClick)
        .Method("DropNextBtnClick", &Self::DropNextBtnClick)
        .Method("WeatherDetailClick", &Self::WeatherDetailClick)
        .Method("StoryButtonClick", &Self::StoryButtonClick)
        .Method("StoryEventOkBtnClick", &Self::StoryEventOkBtnClick)
        .Method("StoryEventCloseBtnClick", &Self::StoryEventCloseBtnClick)
        .Method("HomeButtonClick", &Self::HomeButtonClick)
        .Method("BattleGoButtonClick", &Self::BattleGoButtonClick)
        .Method("AppBackButtonClick", &Self::AppBackButtonClick);
}

void MainMatchInfoDropItem::Register(brask::ClassBuilder<MainMatchInfoDropItem>& c)
{
    using Self = MainMatchInfoDropItem;
    c.Name("", "MainMatchInfoDropItem")
        .Field("SprCard", &Self::SprCard)
        .Field("m_DropCharacterData", &Self::m_DropCharacterData);
}
} // namespace game

namespace game
{
// The classes of this file, for the library's registration list.
void RegisterMainMatchInfoClasses()
{
    // The results are dropped because the calls matter for their effect: asking for a class makes
    // it known to the library. A new class in this code needs its own line here.
    brask::ClassOf<MainMatchInfo>();
    brask::ClassOf<MainMatchInfoDropItem>();
}
} // namespace game
