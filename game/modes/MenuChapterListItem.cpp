/*
 * Fills one recycled row of a chapter list and reacts to taps on it. The scrolling list hands over
 * a data object; UpdateScrollItem unpacks it into InitChapterListItem, which stores the chapter's
 * state first and then draws the name, the remaining time, the status group and the story icon
 * from those fields. Afterwards the fixed update keeps the remaining time current, and a tween
 * callback makes a finished mission count alternate with a clear text. A tap goes to the game list
 * of the row's content, then saves the chapter as last played and may advance the tutorial. The
 * slide-in is separate: it depends only on the row's index in its data object and on a flag that
 * lets it run once.
 */
#include "game/modes/MenuChapterListItem.h"

#include <algorithm>
#include <string>

#include "game/dbmanager/DBManager.h"
#include "game/modes/LobbyNames.h"
#include "game/modes/RowParts.h"
#include "game/modes/ModesLobby.h"
#include "game/modes/GameList.h"
#include "game/player/MatchManager.h"
#include "game/player/PlayerState.h"
#include "game/core/TutorialService.h"
#include "game/player/ScreenServices.h"
#include "game/modes/StoryEventManager.h"
#include "game/resources/ResourceManager.h"
#include "game/tables/ChaptersRows.gen.h"
#include "game/tables/MatchesRows.gen.h"
#include "game/ui-widgets/UIUtil.h"
#include "game/ui-widgets/effects/Blinks.h"         // CSwitchOnOff2
#include "scripting-api/bindings/ScriptingFormat.h" // FormatValues
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "scripting-api/services/Debug.h"
#include "stand-ins/brask/BraskApi.h"
#include "zunda/TweenAlpha.h"
#include "zunda/TweenPosition.h"
#include "zunda/UILabel.h"
#include "zunda/UIPauseSpriteAnimation.h"
#include "zunda/UISprite.h"

namespace game
{
namespace
{
// The normal tutorial's step at which a chapter row is the next move.
constexpr int32_t kStepMatch5 = 47;

using namespace rowparts;

// The row's chapter entry, or null when the list gave it none or an object of another kind.
GameListData* EntryOf(brask::Object* data)
{
    // The null test must come first, since the class check reads the object. The static cast is
    // sound only because the class check has passed.
    return data != nullptr && brask_class_is_subclass_of(data->GetClass(), brask::ClassOf<GameListData>(), true)
               ? static_cast<GameListData*>(data)
               : nullptr;
}

// Looks the key up in the text table; while no database instance is alive the key itself is
// returned, so a label still gets a string.
brask::String* KeyText(const char* key)
{
    DBManager* db = DBManager::get_Instance();
    return brask::IsAlive(db) ? db->GetText(S(key)) : S(key);
}
} // namespace

// Both texts that OnPingPongedMissionCnt switches between exist from construction on. The clear
// text is never changed afterwards, while the count text is replaced by SetMissionCount.
void MenuChapterListItem::Ctor()
{
    m_MissionCntText = S("");
    m_MissionClearText = S("CLEAR");
}

KestoEngine::Transform* MenuChapterListItem::Child(const char* path)
{
    return Find(get_transform(), path);
}

void MenuChapterListItem::Awake()
{
    m_transform = get_transform();
}

// Rewrites the remaining time at each fixed update; a row without an end time costs only the test
// in UpdateEndTime.
void MenuChapterListItem::FixedUpdate()
{
    UpdateEndTime();
}

// Name colour for a story mode, given as 0-255 channels divided by 255: HELL is 252, 92, 255 and
// CHALLENGE 255, 137, 119. Every other mode gets white, so a new mode needs its own case to stand
// out.
KestoEngine::Color MenuChapterListItem::GetStoryModeNameColor(eSTORYMODE eMode)
{
    switch (eMode)
    {
        case eSTORYMODE::HELL: return KestoEngine::Color(252.0f / 255.0f, 92.0f / 255.0f, 1.0f, 1.0f);
        case eSTORYMODE::CHALLENGE: return KestoEngine::Color(1.0f, 137.0f / 255.0f, 119.0f / 255.0f, 1.0f);
        default: return KestoEngine::Color(1, 1, 1, 1);
    }
}

void MenuChapterListItem::InitChapterListItem(eCONTENT eContentType, eCHAPTER ChapterType, Chapter* chapter,
                                              std::optional<System::DateTime> endTime)
{
    if (chapter == nullptr)
    {
        // A list handing over no chapter leaves the row as it was.
        KestoEngine::Debug::LogError(S("MenuChapterListItem: no chapter to show"));
        return;
    }
    // These fields have to be set before the SetShow methods at the end, which take no arguments
    // and read the chapter, its type and its story mode from the row.
    m_ContentTypeInfo = eContentType;
    m_ChapterTypeInfo = ChapterType;
    m_ChapterInfo = chapter;
    m_EndTime = endTime;
    m_eStoryMode = chapter->GetChapterStoryMode();
    DBManager* db = DBManager::get_Instance();

    m_LabelName = On<zunda::UILabel>(Child("LabelName"));
    if (m_LabelName != nullptr && brask::IsAlive(db))
        m_LabelName->set_text(db->GetText(chapter->get_chapter_na_id_Symbol()));
    KestoEngine::Transform* remain = Child("LabelRemainTime");
    m_LabelRemainTime = On<zunda::UILabel>(remain);
    Activate(remain, endTime.has_value());

    if (ChapterType == eCHAPTER::SPECIAL)
    {
        // A special chapter whose object is not an SChapter gives null here and is treated as no
        // quest.
        auto* special = dynamic_cast<SChapter*>(chapter);
        IsQuest = special != nullptr && special->get_chapter_type() == eSPECIALCHAPTER::QUEST;
    }
    if (IsQuest)
    {
        // A quest shows a fixed text in the remaining-time label. Dropping the end time keeps the
        // next FixedUpdate from overwriting that text with a countdown, and the label is switched
        // on again because a quest without an end time had it hidden just above.
        m_EndTime.reset();
        Activate(remain, true);
        if (m_LabelRemainTime != nullptr)
            m_LabelRemainTime->set_text(KeyText("ui_event_premium_complete_title"));
    }
    else
    {
        if (CSwitchOnOff2* blink = On<CSwitchOnOff2>(remain))
            blink->set_enabled(true);
        // Draws the time at once, so the row does not show the previous chapter's text until the
        // next fixed update.
        UpdateEndTime();
    }
    SetShowGroupByChapterType();
    SetShowStoryIcon();
}

void MenuChapterListItem::UpdateEndTime()
{
    if (m_EndTime.has_value() && m_LabelRemainTime != nullptr)
        m_LabelRemainTime->set_text(UIUtil::ConvertToRemainTimeForMatch(*m_EndTime));
}

void MenuChapterListItem::SetShowGroupByChapterType()
{
    // Rows are reused, so every status group goes off before the one for the current chapter type
    // is switched on.
    DeactivateChildren(m_ParentStatus.Get());
    if (m_LabelName != nullptr)
        m_LabelName->set_color(IsQuest ? c_QuestNameLabelColor : GetStoryModeNameColor(m_eStoryMode));
    // Free chapters have no group of their own and are drawn in the NORMAL one;
    // OnPingPongedMissionCnt relies on this when it searches for the count label.
    const eCHAPTER groupType = m_ChapterTypeInfo == eCHAPTER::FREE ? eCHAPTER::NORMAL : m_ChapterTypeInfo;
    KestoEngine::Transform* group = Find(m_ParentStatus.Get(), lobbynames::ChapterName(groupType));
    Activate(group, true);
    MatchManager& matches = PlayerState::Instance().matches;
    const int32_t firstMatch = m_ChapterInfo->get_chapter_1();

    if (m_ChapterTypeInfo == eCHAPTER::SPECIAL)
    {
        // Within the special group only the child named after the chapter's special type stays on.
        // If the type has no name, all of them stay off.
        DeactivateChildren(group);
        if (auto* special = dynamic_cast<SChapter*>(m_ChapterInfo.Get()))
            if (const char* name = EnumName(special->get_chapter_type()))
                Activate(Find(group, name), true);
        if (const BasicSpecialMatch* record = matches.GetSpecialMatchInfo(firstMatch))
            Activate(Child("DoubleDrop"), record->isDoubleEvent);
    }
    else if (m_ChapterTypeInfo == eCHAPTER::NORMAL || m_ChapterTypeInfo == eCHAPTER::FREE)
    {
        const bool free = m_ChapterTypeInfo == eCHAPTER::FREE;
        DeactivateChildren(group);
        KestoEngine::Transform* mode = Find(group, EnumName(m_eStoryMode));
        Activate(mode, true);
        // The FREE part and the two story marks exclude each other, and all three are set each
        // time because the same mode object serves both chapter types.
        Activate(Find(mode, "FREE"), free);
        Activate(Find(mode, "SprNew"), !free);
        Activate(Find(mode, "SprLeague"), !free);
        if (zunda::UILabel* type = On<zunda::UILabel>(Find(mode, "LabelType")))
        {
            type->set_text(KeyText(free ? "ui_match_ui_free" : "ui_match_ui_league"));
            ResourceManager* resources = ResourceManager::get_Instance();
            type->set_color(IsQuest || !brask::IsAlive(resources)
                                ? KestoEngine::Color(1, 1, 1, 1)
                                : resources->GetStoryModeColor(m_eStoryMode, m_ChapterTypeInfo));
        }
        if (m_eStoryMode == eSTORYMODE::HELL)
        {
            KestoEngine::Transform* eye = Find(mode, "SprEFFEyeParent/SprEFFEye");
            // The eye belongs to story chapters in HELL mode. Its animation is reset only when
            // shown, so it starts from the beginning each time the row is redrawn.
            Activate(eye, !free);
            if (zunda::UIPauseSpriteAnimation* animation = On<zunda::UIPauseSpriteAnimation>(eye))
            {
                animation->set_enabled(!free);
                if (!free)
                    animation->Reset();
            }
        }
        if (free)
            SetMissionCount(mode);
    }

    if (const BasicMatch* record = matches.GetMatchInfo(firstMatch))
    {
        Activate(Child("DoubleExp"), record->isExpDoubleEvent);
        Activate(Child("DoubleGold"), record->isGoldDoubleEvent);
    }
}

// Writes the cleared and total missions into the free part of the given mode object, then either
// holds the label steady or starts its alternation with the clear text.
void MenuChapterListItem::SetMissionCount(KestoEngine::Transform* mode)
{
    int32_t clear = 0;
    int32_t total = 0;
    PlayerState::Instance().matches.GetChapterMissionCnt(m_ChapterInfo->get_chapter_id(), clear, total);
    // With 3 of 10 cleared the string is "3[C2BEAC]/10[-]": the bracket codes are label markup
    // that tints "/10", while the 3 keeps the label's own colour.
    m_MissionCntText = S(FormatValues("{0}[C2BEAC]/{1}[-]", clear, total));
    KestoEngine::Transform* count = Find(mode, "FREE/MissionCntLabel");
    if (zunda::UILabel* label = On<zunda::UILabel>(count))
        label->set_text(m_MissionCntText.Get());
    zunda::TweenAlpha* tween = On<zunda::TweenAlpha>(count);
    if (tween == nullptr)
        return;
    if (clear < total)
    {
        // An unfinished count must stand still. The row may have shown a finished chapter before,
        // so the callback is removed and the alpha, which may have stopped halfway through a fade,
        // is put back to full before the tween is switched off.
        tween->onPingPonged = nullptr;
        tween->set_alpha(1.0f);
        tween->set_enabled(false);
        return;
    }
    // The label already shows the count, so the flag starts false and the first callback brings
    // the clear text.
    m_PingPongFlag = false;
    tween->onPingPonged = zunda::UITweener::OnFinished::Create(this, "OnPingPongedMissionCnt");
    tween->Play(true);
    tween->Reset();
}

// Runs on each ping-pong of the count's tween and swaps the text. From the false set in
// SetMissionCount, the first call shows CLEAR and sets the flag, the second shows the count such
// as 3/3 and clears it, and so on. The label is searched for anew from the row's current story
// mode.
void MenuChapterListItem::OnPingPongedMissionCnt(zunda::UITweener* tween)
{
    KestoEngine::Transform* mode =
        Find(Find(m_ParentStatus.Get(), lobbynames::ChapterName(eCHAPTER::NORMAL)), EnumName(m_eStoryMode));
    if (zunda::UILabel* label = On<zunda::UILabel>(Find(mode, "FREE/MissionCntLabel")))
        label->set_text(m_PingPongFlag ? m_MissionCntText.Get() : m_MissionClearText.Get());
    m_PingPongFlag = !m_PingPongFlag;
}

void MenuChapterListItem::SetShowStoryIcon()
{
    DBManager* db = DBManager::get_Instance();
    brask::Array<int32_t>* ids = m_ChapterInfo->get_matchs();
    if (!brask::IsAlive(db) || ids == nullptr)
        return;
    // One list is passed to the lookup of every match, so the icon is decided for the chapter as a
    // whole and not per match.
    brask::Ref<ScenarioMatchList> scenes = ScenarioMatchList::New();
    for (uintptr_t i = 0; i < ids->Length(); ++i)
        if (Match* match = db->GetGameMatch((*ids)[i]))
            db->GetScenarioMatchList(match->get_MatchBaseID(), scenes.Get());
    bool unseen = false;
    // A single unseen scene is enough; once one is found, the remaining scenes are no longer
    // checked.
    for (int32_t i = 0; i < scenes->get_Count(); ++i)
        if (ScenarioMatch* scene = scenes->get_Item(i).Get())
            unseen = unseen || StoryEventManager::IsValidKeyValue(scene->get_ID(), scene->get_EventTime());
    const bool story = scenes->get_Count() > 0;
    // At most one of the two icons is on: the first while a scene is unseen, the other once all
    // are seen, and neither for a chapter without scenes.
    Activate(Child("SprStory"), story && unseen);
    Activate(Child("SprStory_dis"), story && !unseen);
}

// The three steps are independent: without a running lobby or a live list the tap is not passed
// on, yet the chapter is still saved and the tutorial still advances.
void MenuChapterListItem::ItemClick()
{
    ModesLobby* menu = ModesLobby::Running();
    KestoEngine::GameObject* listObject = menu != nullptr ? menu->GameListChild(m_ContentTypeInfo) : nullptr;
    if (GameList* list = brask::IsAlive(listObject) ? listObject->GetComponent<GameList>() : nullptr)
        list->ItemClick(this, S(""));
    if (m_ChapterInfo != nullptr)
    {
        // The content type, not the chapter type, picks the saved slot. Normal content is saved
        // together with its story mode, and other contents save nothing.
        if (m_ContentTypeInfo == eCONTENT::SPECIAL)
            MatchManager::SaveLastPlaySpecialChapter(m_ChapterInfo->get_chapter_id());
        else if (m_ContentTypeInfo == eCONTENT::NORMAL)
            MatchManager::SaveLastPlayChapter(m_ChapterInfo->GetChapterStoryMode(), m_ChapterInfo->get_chapter_id());
    }
    TutorialService& tutorial = TutorialService::Current();
    // The step advances only when the tutorial stands exactly at this one, so taps at any other
    // time leave it alone.
    if (tutorial.IsNormalState(kStepMatch5))
        tutorial.SetNextStep();
}

// Entry point for a reused row: a data object of the wrong kind is logged and the row keeps what
// it showed.
void MenuChapterListItem::UpdateScrollItem()
{
    GameListData* data = EntryOf(get_dataObject());
    if (data == nullptr)
    {
        KestoEngine::Debug::LogError(S("MenuChapterListItem: the list gave the row no chapter entry"));
        return;
    }
    InitChapterListItem(data->get_eContent(), data->get_eChapter(), data->get_ChapterData(), data->get_EndTime());
}

void MenuChapterListItem::SetSlideMovePos(int32_t nFindIndex)
{
    GameListData* data = EntryOf(get_dataObject());
    if (data == nullptr)
        return;
    const int32_t index = data->get_nIndex();
    // Both ends of the window are included: for nFindIndex 4 the rows 4 to 9 slide, which makes
    // six. Any row outside it, or one whose flag is already set, only gets its tween's end points.
    if (index < nFindIndex || index > nFindIndex + c_nMaxItemCountClippingRect || MovePos)
        StartNoSlideMovePos(data, c_fSlidePosX);
    else
        StartSlideMovePos(data, nFindIndex, c_nMaxItemCountClippingRect, c_fSlidePosX);
    // Set on both paths, so a row outside the window at the first call will not slide in later
    // either.
    MovePos = true;
}

void MenuChapterListItem::StartSlideMovePos(GameListData* ItemData, int32_t nStartIndex,
                                            int32_t nMaxItemCountClippingRect, float PosX)
{
    zunda::TweenPosition* tween = GetComponent<zunda::TweenPosition>();
    if (!brask::IsAlive(tween) || ItemData == nullptr)
        return;
    // Each row waits one step longer than the one above it: index 7 with a start of 4 gives 3
    // steps, a delay of 0.15. The cap limits the delay to 0.25 when the maximum is 5.
    const int32_t steps = std::min(ItemData->get_nIndex() - nStartIndex, nMaxItemCountClippingRect);
    tween->delay = static_cast<float>(steps) * c_fSlideDelayStep;
    KestoEngine::Transform* own = get_transform();
    // The current position is taken as the slide's goal, so the row has to stand in its final
    // place when this is called.
    const KestoEngine::Vector3 at = own->get_localPosition();
    tween->from = KestoEngine::Vector3(at.x + PosX, at.y, at.z);
    tween->to = at;
    tween->set_enabled(true);
    // Moves the row to the starting point right away; otherwise it would be visible in its final
    // place during the delay and then jump.
    own->set_localPosition(tween->from);
}

// Sets the same end points as the sliding variant but neither enables the tween nor moves the row,
// which stays where it is.
void MenuChapterListItem::StartNoSlideMovePos(GameListData* /*ItemData*/, float PosX)
{
    zunda::TweenPosition* tween = GetComponent<zunda::TweenPosition>();
    if (!brask::IsAlive(tween))
        return;
    const KestoEngine::Vector3 at = get_transform()->get_localPosition();
    tween->from = KestoEngine::Vector3(at.x + PosX, at.y, at.z);
    tween->to = at;
}

// Publishes the constructor, fields and methods under string names. OnPingPongedMissionCnt is also
// named as a string in SetMissionCount, so a rename has to change both places.
void MenuChapterListItem::Register(brask::ClassBuilder<MenuChapterListItem>& c)
{
    using Self = MenuChapterListItem;
    c.Name("", "MenuChapterListItem")
        .Constructor(&Self::Ctor)
        .Field("m_ParentStatus", &Self::m_ParentStatus)
        .Field("m_LabelName", &Self::m_LabelName, BRASK_FIELD_PRIVATE)
        .Field("m_LabelRemainTime", &Self::m_LabelRemainTime, BRASK_FIELD_PRIVATE)
        .Field("m_MissionCntText", &Self::m_MissionCntText, BRASK_FIELD_PRIVATE)
        .Field("m_MissionClearText", &Self::m_MissionClearText, BRASK_FIELD_PRIVATE)
        .Field("m_PingPongFlag", &Self::m_PingPongFlag, BRASK_FIELD_PRIVATE)
        .Field("IsQuest", &Self::IsQuest, BRASK_FIELD_PRIVATE)
        .Field("MovePos", &Self::MovePos, BRASK_FIELD_PRIVATE)
        .Field("m_ContentTypeInfo", &Self::m_ContentTypeInfo, BRASK_FIELD_PRIVATE)
        .Field("m_ChapterTypeInfo", &Self::m_ChapterTypeInfo, BRASK_FIELD_PRIVATE)
        .Field("m_ChapterInfo", &Self::m_ChapterInfo, BRASK_FIELD_PRIVATE)
        .Field("m_eStoryMode", &Self::m_eStoryMode, BRASK_FIELD_PRIVATE)
        .Method("Awake", &Self::Awake)
        .Method("FixedUpdate", &Self::FixedUpdate)
        .Method("ItemClick", &Self::ItemClick)
        .Method("OnPingPongedMissionCnt", &Self::OnPingPongedMissionCnt)
        .Method("SetSlideMovePos", &Self::SetSlideMovePos)
        .Method("StartSlideMovePos", &Self::StartSlideMovePos)
        .Method("StartNoSlideMovePos", &Self::StartNoSlideMovePos);
}
} // namespace game

namespace game
{
// The classes of this file, for the library's registration list.
void RegisterMenuChapterListItemClasses()
{
    brask::ClassOf<MenuChapterListItem>();
}
} // namespace game
