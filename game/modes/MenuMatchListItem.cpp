/*
 * Fills one match row and handles its tap. InitMatchListItem stores the match, its chapter and its
 * state, writes the labels, portrait and stars, then runs four refresh steps that read those
 * stored fields, so the fields have to be set before the steps are called. Awake has to come
 * earlier still, because it finds the star and reward parents. After that FixedUpdate alternates
 * stars and reward marker, and ItemClick uses the remaining plays left behind by
 * SetShowGroupByChapterType. Progress comes from the match records in PlayerState, texts and rows
 * from DBManager.
 */
#include "game/modes/MenuMatchListItem.h"

#include <string>

#include "game/core/AssetBundleManager.h"
#include "game/dbmanager/DBManager.h"
#include "game/modes/LobbyNames.h"
#include "game/modes/RowParts.h"
#include "game/modes/ModesLobby.h"
#include "game/modes/GameList.h"
#include "game/player/PlayerAssetManager.h"
#include "game/player/PlayerState.h"
#include "game/core/TutorialService.h"
#include "game/player/ScreenServices.h"
#include "game/modes/StoryEventManager.h"
#include "game/resources/ResourceManager.h"
#include "game/tables/ChaptersRows.gen.h"
#include "game/tables/MatchesRows.gen.h"
#include "game/ui-widgets/boxes/BoxConventions.h" // ActionOf
#include "game/ui-widgets/boxes/MsgBoxManager.h"
#include "game/ui-widgets/boxes/MsgBoxYNBehaviour.h"
#include "game/ui-widgets/boxes/MsgBoxYN_ShopBehaviour.h"
#include "scripting-api/application/TimeAndRandom.h" // Time
#include "scripting-api/bindings/ScriptingFormat.h"  // FormatValues
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "zunda/UILabel.h"
#include "zunda/UISprite.h"
#include "zunda/UITexture.h"

namespace game
{
namespace
{
// The normal tutorial's step at which a match row is the next move.
constexpr int32_t kStepMatch6 = 48;
// The name colour of quest chapters and their matches.
const KestoEngine::Color kQuestNameColor(1.0f, 82.0f / 255.0f, 173.0f / 255.0f, 1.0f);

using namespace rowparts;

// The stars a mission has earned: its non-zero entries.
int32_t Stars(const BasicMatch* record)
{
    // A record with entries 1, 0, 2 gives two stars: the value does not matter as long as it is
    // not zero. A missing record gives none.
    int32_t stars = 0;
    if (record != nullptr)
        for (uint8_t status : record->sMission.MissionStatus)
            stars += status != 0 ? 1 : 0;
    return stars;
}
} // namespace

KestoEngine::Transform* MenuMatchListItem::Child(const char* path)
{
    return Find(get_transform(), path);
}

void MenuMatchListItem::Show(const char* path, bool show)
{
    Activate(Child(path), show);
}

// Also resets the count, so running it after InitMatchListItem would wipe the remaining plays. The
// status, normal, revision and restriction parents are not looked up here and have to be assigned
// from outside.
void MenuMatchListItem::Awake()
{
    m_transform = get_transform();
    m_ParentStar = Child("GroupStatus/FREE/StarGroup");
    m_ParentValidReward = Child("GroupStatus/FREE/ValidReward");
    m_fLocalTime = 0;
    // Minus one stands for no known play limit; ItemClick refuses a special match only at exactly
    // 0.
    m_RemainCnt = -1;
}

void MenuMatchListItem::InitMatchListItem(eCONTENT gameType, Chapter* chapter, Match* match, eCHAPTER ChapterType,
                                          eNORMALMATCH MatchType, int32_t nStatus)
{
    m_fLocalTime = 0;
    if (match == nullptr)
        return;
    m_ContentTypeInfo = gameType;
    m_ChapterInfo = chapter;
    m_MatchInfo = match;
    m_ChapterTypeInfo = ChapterType;
    m_MatchTypeInfo = MatchType;
    m_Status = nStatus;
    DBManager* db = DBManager::get_Instance();

    m_LabelName = On<zunda::UILabel>(Child("LabelName"));
    if (m_LabelName != nullptr && brask::IsAlive(db))
        m_LabelName->set_text(db->GetText(match->get_match_na_id_Symbol()));
    m_LabelST = On<zunda::UILabel>(Child("LabelST"));
    if (m_LabelST != nullptr)
        m_LabelST->set_text(S(std::to_string(match->get_match_req_st())));

    m_TexChar = On<zunda::UITexture>(Child("CharImage"));
    if (m_TexChar != nullptr)
    {
        m_TexChar->set_enabled(false);
        Character* ace = brask::IsAlive(db) ? db->GetCharacter(match->get_match_player_ace()) : nullptr;
        ResourceManager* resources = ResourceManager::get_Instance();
        AssetBundleManager* bundles = AssetBundleManager::get_Instance();
        if (ace != nullptr && brask::IsAlive(resources) && brask::IsAlive(bundles))
            bundles->ExecutePlayTextureAssetLoad(m_TexChar->get_gameObject(), resources->GetCardImageCOName(ace, 0, 0),
                                                 KestoEngine::TypeOfClass(brask::ClassOf<zunda::UITexture>()),
                                                 eASSETSHADER::NONE);
    }

    // Only free matches fill the stars. With two stars earned, Star0 (2 >= 1) and Star1 (2 >= 2)
    // light up and Star2 (2 >= 3) goes off.
    if (ChapterType == eCHAPTER::FREE)
    {
        const int32_t stars = Stars(PlayerState::Instance().matches.GetMatchInfo(match->get_match_id()));
        for (int32_t i = 0; i < 3; ++i)
            Activate(Find(m_ParentStar.Get(), ("Star" + std::to_string(i)).c_str()), stars >= i + 1);
    }
    Activate(m_ParentStar.Get(), true);
    Activate(m_ParentValidReward.Get(), false);

    SetShowGroupByChapterType();
    SetShowGroupByMatchType();
    SetShowStoryIcon();
    SetRevisionMatch();
}

// Shows the status group of the chapter type. For a special chapter it goes on to the group of the
// chapter's kind, the plays left and the restriction. Each path writes the count label, blank
// where there is no count, so no old number stays on the row.
void MenuMatchListItem::SetShowGroupByChapterType()
{
    DeactivateChildren(m_ParentStatus.Get());
    KestoEngine::Transform* group = Find(m_ParentStatus.Get(), lobbynames::ChapterName(m_ChapterTypeInfo));
    Activate(group, true);
    zunda::UILabel* count = On<zunda::UILabel>(Child("CntLabel"));
    auto setCount = [&](brask::String* text) {
        if (count != nullptr)
            count->set_text(text);
    };
    auto* special = dynamic_cast<SChapter*>(m_ChapterInfo.Get());
    if (m_ChapterTypeInfo != eCHAPTER::SPECIAL || special == nullptr)
    {
        setCount(S(""));
        return;
    }
    DeactivateChildren(group);
    const eSPECIALCHAPTER kind = special->get_chapter_type();
    if (const char* name = EnumName(kind))
        Activate(Find(group, name), true);

    const BasicSpecialMatch* record = PlayerState::Instance().matches.GetSpecialMatchInfo(m_MatchInfo->get_match_id());
    DBManager* db = DBManager::get_Instance();
    // Falls back to the bare number when the database or the text is missing: 3 plays left become
    // "3".
    auto countText = [&](int32_t remain) -> brask::String* {
        brask::Ref<brask::String> pattern = brask::IsAlive(db) ? db->GetText(S("ui_profile_pvp_arena_win")) : nullptr;
        return S(FormatValues(pattern != nullptr ? pattern->ToUTF8() : std::string("{0}"), remain));
    };
    brask::Ref<brask::String> text;
    const char* spriteName = nullptr;
    // A quest chapter shows its plays left whatever its reset count is, and the match name gets
    // its own colour. Without a record m_RemainCnt keeps its value, -1 from Awake on a new row, so
    // the tap is not refused for the limit.
    if (kind == eSPECIALCHAPTER::QUEST)
    {
        if (record != nullptr)
        {
            m_RemainCnt = record->remain_count;
            text = countText(record->remain_count);
        }
        if (m_LabelName != nullptr)
            m_LabelName->set_color(kQuestNameColor);
        spriteName = "Event_labelCap_green";
    }
    else if (special->get_chapter_reset_count() > 0)
    {
        // No record means no count to show: m_RemainCnt is left alone, and only the restriction is
        // still worked out before leaving.
        if (record == nullptr)
        {
            SetRestrictMatch(m_MatchInfo.Get());
            setCount(S(""));
            return;
        }
        m_RemainCnt = record->remain_count;
        text = countText(record->remain_count);
        // At zero the completed mark appears, and the same zero in m_RemainCnt makes ItemClick
        // answer with the limit notice.
        if (record->remain_count == 0)
            Show("CntComplete", true);
        spriteName = "Event_labelCap_red";
    }
    else
    {
        SetRestrictMatch(m_MatchInfo.Get());
        setCount(S(""));
        return;
    }
    SetRestrictMatch(m_MatchInfo.Get());
    // The text is set only on the two branches that also choose a sprite, so spriteName is never
    // null here.
    if (text != nullptr)
    {
        if (zunda::UISprite* sprite = On<zunda::UISprite>(Child("CntSpr")))
            sprite->set_spriteName(S(spriteName));
        Show("CntSpr", true);
        setCount(text.Get());
    }
    else
        setCount(S(""));
}

// Shows the one child of m_ParentNormal named after the match state. Only a completed match has a
// result to pick inside that child.
void MenuMatchListItem::SetShowGroupByMatchType()
{
    DeactivateChildren(m_ParentNormal.Get());
    KestoEngine::Transform* state = Find(m_ParentNormal.Get(), lobbynames::NormalMatchName(m_MatchTypeInfo));
    Activate(state, true);
    if (m_MatchTypeInfo == eNORMALMATCH::COMPLETE)
        SetShowChildByMatchResult(state);
}

void MenuMatchListItem::SetShowChildByMatchResult(KestoEngine::Transform* Parent)
{
    // The order must follow the status values from kStatusWin up: status 5 matches at i = 1 and
    // shows DRAW. A status outside 4 to 6 hides all three.
    const char* const results[] = {"WIN", "DRAW", "LOSE"};
    for (int32_t i = 0; i < 3; ++i)
        Activate(Find(Parent, results[i]), m_Status == kStatusWin + i);
}

// Picks between the two story icons: one while at least one scene of the match is still unseen,
// the other once none is, and neither if the match has no scenes.
void MenuMatchListItem::SetShowStoryIcon()
{
    DBManager* db = DBManager::get_Instance();
    if (!brask::IsAlive(db) || m_MatchInfo == nullptr)
        return;
    // The row is read from the database again by id, and its base id, not the match id, finds the
    // scenes.
    Match* row = db->GetGameMatch(m_MatchInfo->get_match_id());
    if (row == nullptr)
        return;
    brask::Ref<ScenarioMatchList> scenes = ScenarioMatchList::New();
    db->GetScenarioMatchList(row->get_MatchBaseID(), scenes.Get());
    bool unseen = false;
    for (int32_t i = 0; i < scenes->get_Count(); ++i)
        if (ScenarioMatch* scene = scenes->get_Item(i).Get())
            unseen = unseen || StoryEventManager::IsValidKeyValue(scene->get_ID(), scene->get_EventTime());
    const bool story = scenes->get_Count() > 0;
    Show("SprStory", story && unseen);
    Show("SprStory_dis", story && !unseen);
}

void MenuMatchListItem::SetRevisionMatch()
{
    // Hidden before the checks, so that each early return leaves no marker from an earlier match.
    Activate(m_ParentRevisionMatch.Get(), false);
    if (m_MatchInfo == nullptr)
        return;
    Skill* skill = MatchManager::GetRevisionMatchSkill(m_MatchInfo.Get());
    // The losses kept in the special-match record drive the level, so a match without such a
    // record shows no revision skill, and a level of 0 or less hides it too.
    const BasicSpecialMatch* record = PlayerState::Instance().matches.GetSpecialMatchInfo(m_MatchInfo->get_match_id());
    if (skill == nullptr || record == nullptr)
        return;
    const int32_t level = MatchManager::GetRevisionMatchSkillLevel(m_MatchInfo.Get(), record->iLose_Cnt);
    if (level <= 0)
        return;
    Activate(m_ParentRevisionMatch.Get(), true);
    if (zunda::UILabel* label = On<zunda::UILabel>(Find(m_ParentRevisionMatch.Get(), "Label")))
        label->set_text(MatchManager::GetRevisionMatchDesc(skill, record->iLose_Cnt, level));
}

void MenuMatchListItem::SetRestrictMatch(Match* MatchData)
{
    Activate(m_ParentRestrictMatch.Get(), false);
    // The cast turns down null and ordinary matches alike, and limit type 0 means there is no
    // restriction.
    auto* special = dynamic_cast<SMatch*>(MatchData);
    if (special == nullptr || special->get_match_limit_type() == 0)
        return;
    Activate(m_ParentRestrictMatch.Get(), true);
    const int32_t type = special->get_match_limit_type();
    // One flag decides all the looks: text colour, outline and both sprites. When over, SprOver
    // turns red and SprUnder goes plain; otherwise SprOver is plain and SprUnder blue.
    const bool over = MatchManager::IsOverRestrictMatch(type);
    if (zunda::UILabel* label = On<zunda::UILabel>(Find(m_ParentRestrictMatch.Get(), "ParentInfo/Label")))
    {
        label->set_text(MatchManager::GetRestrictMatchTitle(type, special->get_match_limit_value()));
        const RestrictColor colour = MatchManager::RestrictMatchColor(over);
        const RestrictColor outline = MatchManager::RestrictMatchOutColor(over);
        label->set_color(KestoEngine::Color(colour.r, colour.g, colour.b, colour.a));
        label->set_effectColor(KestoEngine::Color(outline.r, outline.g, outline.b, outline.a));
    }
    if (zunda::UISprite* sprite = On<zunda::UISprite>(Find(m_ParentRestrictMatch.Get(), "ParentInfo/SprOver")))
        sprite->set_spriteName(S(over ? "icon_updown_red" : "icon_up_bg"));
    if (zunda::UISprite* sprite = On<zunda::UISprite>(Find(m_ParentRestrictMatch.Get(), "ParentInfo/SprUnder")))
        sprite->set_spriteName(S(over ? "icon_up_bg" : "icon_updown_blue"));
}

// Runs the refusals in order: disabled state, play limit, finished normal match, stamina. Free
// matches skip the last three. A tap that passes stores where play starts from, then hands the row
// to its list.
void MenuMatchListItem::ItemClick()
{
    if (m_MatchTypeInfo == eNORMALMATCH::DISABLE || m_MatchInfo == nullptr)
        return;
    MsgBoxManager* boxes = MsgBoxManager::get_Instance();
    MsgBoxYNBehaviour* notice = brask::IsAlive(boxes) ? boxes->MsgBoxNotice.Get() : nullptr;
    if (m_ChapterTypeInfo != eCHAPTER::FREE)
    {
        if (m_ChapterTypeInfo == eCHAPTER::SPECIAL && m_RemainCnt == 0)
        {
            if (brask::IsAlive(notice))
                notice->Open(nullptr, S("ui_match_space_limit_title"), S("ui_match_space_limit"));
            return;
        }
        if (m_ChapterTypeInfo == eCHAPTER::NORMAL && m_MatchTypeInfo == eNORMALMATCH::COMPLETE)
            return;
        // The cost may use up all the stamina: a cost of 10 passes with 10 left and is refused
        // with 9.
        if (m_MatchInfo->get_match_req_st() > PlayerAssetManager::get_Instance().AssetInfo().Stamina)
        {
            // The notice carries MsgBoxShopST as its action, which leads from the shortage message
            // to the stamina shop.
            if (brask::IsAlive(notice))
                notice->Open(boxes::ActionOf(this, StaticClass(), "MsgBoxShopST"), S("ui_n_error_shortage_st_title"),
                             S("ui_n_error_req_st"));
            return;
        }
    }

    MatchManager& matches = PlayerState::Instance().matches;
    // The row's own content picks the list, except that a special match always goes to the special
    // list.
    eCONTENT list = m_ContentTypeInfo;
    switch (m_ChapterTypeInfo)
    {
        case eCHAPTER::NORMAL:
            matches.m_PlayStartChapterType = eCHAPTER::NORMAL;
            matches.m_PlayStartContent = eCONTENT::NORMAL;
            break;
        case eCHAPTER::SPECIAL:
            matches.m_PlayStartChapterType = eCHAPTER::SPECIAL;
            matches.m_PlayStartContent = eCONTENT::SPECIAL;
            list = eCONTENT::SPECIAL;
            break;
        default:
            matches.m_PlayStartChapterType = eCHAPTER::FREE;
            matches.m_PlayStartContent = eCONTENT::NORMAL;
            break;
    }
    // Written together with the type and content before gameList->ItemClick runs, so that call
    // already finds them. Key 0 stands for no chapter.
    matches.m_PlayStartChapterId = m_ChapterInfo != nullptr ? m_ChapterInfo->get_Key() : 0;

    ModesLobby* menu = ModesLobby::Running();
    KestoEngine::GameObject* listObject = menu != nullptr ? menu->GameListChild(list) : nullptr;
    if (GameList* gameList = brask::IsAlive(listObject) ? listObject->GetComponent<GameList>() : nullptr)
        gameList->ItemClick(this, S(""));

    TutorialService& tutorial = TutorialService::Current();
    if (tutorial.IsNormalState(kStepMatch6))
        tutorial.SetNextStep();
}

void MenuMatchListItem::MsgBoxShopST()
{
    MsgBoxManager* boxes = MsgBoxManager::get_Instance();
    if (brask::IsAlive(boxes) && brask::IsAlive(boxes->MsgBoxYN_Shop.Get()))
        boxes->MsgBoxYN_Shop->OpenBuyOther(eShopCategory::ST);
}

bool MenuMatchListItem::IsValidReceiveReward()
{
    if (m_MatchInfo == nullptr)
        return false;
    const BasicMatch* record = PlayerState::Instance().matches.GetMatchInfo(m_MatchInfo->get_match_id());
    if (record == nullptr)
        return false;
    // Only the value 1 means a reward waits; other non-zero values still count as stars. Entries
    // 2, 0, 2 give two stars and no marker.
    for (uint8_t status : record->sMission.MissionStatus)
        if (status == 1)
            return true;
    return false;
}

// Blinks only while a reward waits: over c_fOnOffTime, 1 second, the marker shows for the first
// half and the stars for the second. At 0.3 the marker is up, at 0.7 the stars, and at 1.0 the
// timer wraps with the stars still up for that step.
void MenuMatchListItem::FixedUpdate()
{
    Activate(m_ParentStar.Get(), true);
    Activate(m_ParentValidReward.Get(), false);
    if (!IsValidReceiveReward())
        return;
    m_fLocalTime += KestoEngine::Time::get_fixedDeltaTime();
    if (m_fLocalTime >= c_fOnOffTime)
    {
        m_fLocalTime = 0;
        return;
    }
    const bool stars = m_fLocalTime >= c_fOnOffTime / 2;
    Activate(m_ParentStar.Get(), stars);
    Activate(m_ParentValidReward.Get(), !stars);
}

void MenuMatchListItem::Register(brask::ClassBuilder<MenuMatchListItem>& c)
{
    using Self = MenuMatchListItem;
    // ItemClick refers to MsgBoxShopST by its name as a string, so the method, that string and the
    // entry here have to change together.
    c.Name("", "MenuMatchListItem")
        .Field("m_transform", &Self::m_transform, BRASK_FIELD_PRIVATE)
        .Field("m_ParentStatus", &Self::m_ParentStatus)
        .Field("m_ParentNormal", &Self::m_ParentNormal)
        .Field("m_ParentRevisionMatch", &Self::m_ParentRevisionMatch)
        .Field("m_ParentRestrictMatch", &Self::m_ParentRestrictMatch)
        .Field("m_ParentStar", &Self::m_ParentStar, BRASK_FIELD_PRIVATE)
        .Field("m_ParentValidReward", &Self::m_ParentValidReward, BRASK_FIELD_PRIVATE)
        .Field("m_LabelName", &Self::m_LabelName, BRASK_FIELD_PRIVATE)
        .Field("m_LabelST", &Self::m_LabelST, BRASK_FIELD_PRIVATE)
        .Field("m_TexChar", &Self::m_TexChar, BRASK_FIELD_PRIVATE)
        .Field("m_fLocalTime", &Self::m_fLocalTime, BRASK_FIELD_PRIVATE)
        .Field("m_RemainCnt", &Self::m_RemainCnt, BRASK_FIELD_PRIVATE)
        .Field("m_ContentTypeInfo", &Self::m_ContentTypeInfo, BRASK_FIELD_PRIVATE)
        .Field("m_ChapterTypeInfo", &Self::m_ChapterTypeInfo, BRASK_FIELD_PRIVATE)
        .Field("m_MatchTypeInfo", &Self::m_MatchTypeInfo, BRASK_FIELD_PRIVATE)
        .Field("m_ChapterInfo", &Self::m_ChapterInfo, BRASK_FIELD_PRIVATE)
        .Field("m_MatchInfo", &Self::m_MatchInfo, BRASK_FIELD_PRIVATE)
        .Field("m_Status", &Self::m_Status, BRASK_FIELD_PRIVATE)
        .Method("Awake", &Self::Awake)
        .Method("InitMatchListItem", &Self::InitMatchListItem)
        .Method("ItemClick", &Self::ItemClick)
        .Method("FixedUpdate", &Self::FixedUpdate)
        .Method("IsValidReceiveReward", &Self::IsValidReceiveReward)
        .Method("MsgBoxShopST", &Self::MsgBoxShopST)
        .Method("SetShowGroupByChapterType", &Self::SetShowGroupByChapterType)
        .Method("SetShowGroupByMatchType", &Self::SetShowGroupByMatchType)
        .Method("SetShowStoryIcon", &Self::SetShowStoryIcon)
        .Method("SetRevisionMatch", &Self::SetRevisionMatch)
        .Method("SetRestrictMatch", &Self::SetRestrictMatch)
        .Method("SetShowChildByMatchResult", &Self::SetShowChildByMatchResult);
}
} // namespace game

namespace game
{
// The classes of this file, for the library's registration list.
void RegisterMenuMatchListItemClasses()
{
    brask::ClassOf<MenuMatchListItem>();
}
} // namespace game
