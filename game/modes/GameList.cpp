/*
 * Drives the choice of chapter, match, match information and friend that leads to the pre-match
 * view. The state is held by ChapterInfo, MatchInfo, LoadedMainMatchInfo and FriendInfo: clicks
 * and the back button set or clear them and call CreateItemList, which picks the next step from
 * what is set. SlideOutThen moves the old rows out and then calls a method by name that builds the
 * next list. The base and GameListSPECIAL keep chapter rows as objects in Items, while
 * GameListNORMAL gives data records to DragPanel and fills fixed slots with matches. Awake has to
 * run before the panel moves, since it records the resting position and clip that later scrolling
 * is worked out from.
 */
#include "game/modes/GameList.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <map>
#include <vector>

#include "game/core/AppBackButtonManager.h"
#include "game/core/AsClass.h"
#include "game/core/SubScenes.h" // eSUBSCENE
#include "game/dbmanager/DBManager.h"
#include "game/modes/ScreenChildren.h"
#include "zunda/UILabel.h"
#include "game/modes/MenuChapterListItem.h"
#include "game/modes/MenuContent.h"
#include "game/modes/ModesLobby.h"
#include "game/modes/MenuMatchListItem.h"
#include "game/modes/MatchButtonInfo.h"
#include "game/ui-widgets/effects/SimpleComeOutBehaviour.h"
#include "game/modes/MainMatchInfo.h"
#include "game/player/FriendInfo.h"
#include "game/player/MatchTables.h"
#include "game/player/PlayerState.h"
#include "game/core/TutorialService.h"
#include "game/player/ScreenServices.h"
#include "game/resources/ResourceManager.h"
#include "scripting-api/bindings/ScriptingFormat.h" // FormatValues
#include "zunda/UISprite.h"
#include "game/subscenes/SubSceneManager.h"
#include "game/tables/ChaptersRows.gen.h" // Chapter
#include "game/tables/MatchesRows.gen.h"  // Match
#include "game/ui-widgets/boxes/BoxConventions.h"
#include "game/ui-widgets/boxes/NeighbourScreens.h"
#include "game/ui-widgets/card-views/EndlessScrollerManager.h"
#include "game/ui-widgets/controls/UIDraggablePanel2.h"
#include "game/ui-widgets/controls/UIScrollListItemBase.h"
#include "game/ui-widgets/UIUtil.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "zunda/TweenPosition.h"
#include "zunda/UIGrid.h"
#include "zunda/UIScrollBar.h"
#include "zunda/UIPanel.h"
#include "zunda/ZundaTools.h"

namespace game
{
namespace
{
using KestoEngine::GameObject;
using KestoEngine::Transform;
using KestoEngine::Vector3;
using KestoEngine::Vector4;
using screens::S;

// The normal tutorial's step at which choosing a friend moves the tutorial on.
constexpr int32_t kStepMatch7 = 50;

// Null, destroyed and component-less objects all give null, so callers can look up and test in a
// single if.
template <class T> T* On(GameObject* obj)
{
    if (!brask::IsAlive(obj))
        return nullptr;
    T* component = obj->GetComponent<T>();
    return brask::IsAlive(component) ? component : nullptr;
}

GameObject* ObjectOf(KestoEngine::Component* component)
{
    return brask::IsAlive(component) ? brask::Ref<GameObject>(component->get_gameObject()).Get() : nullptr;
}

// A row made from the lobby's prefab under `parent`, named and at unit scale; null without a lobby
// or prefab.
GameObject* NewRow(GameObject* prefab, Transform* parent, const std::string& name)
{
    if (!brask::IsAlive(prefab) || !brask::IsAlive(parent))
        return nullptr;
    brask::Ref<GameObject> row = zunda::ZundaTools::AddChild(ObjectOf(parent), prefab);
    row->set_name(brask::String::New(name));
    // The row is brought to unit scale whatever scale the prefab carries, so that rows line up at
    // the c_fGameItemSizeY spacing used below.
    brask::Ref<Transform>(row->get_transform())->set_localScale(Vector3(1, 1, 1));
    return row.Get();
}

// The row's fly-in from the right to its resting place at row idx.
zunda::TweenPosition* FlyIn(GameObject* row, int32_t idx)
{
    // A tween that the row already has is reused, so that two TweenPosition components do not move
    // the same row.
    zunda::TweenPosition* tween = row->GetComponent<zunda::TweenPosition>();
    if (!brask::IsAlive(tween))
        tween = row->AddComponent<zunda::TweenPosition>();
    // Rows run downwards from the grid's origin: row 0 rests at y 0 and row 2 at minus two row
    // heights.
    const float y = -GameList::c_fGameItemSizeY * static_cast<float>(idx);
    tween->from = Vector3(GameList::c_fStartPosX, y, 0);
    tween->to = Vector3(0, y, 0);
    return tween;
}

void StartFlyIn(GameObject* row, int32_t idx, int32_t nMaxItemCountClippingRect)
{
    zunda::TweenPosition* tween = FlyIn(row, idx);
    // Each row starts one c_fMoveDelay after the row above it, up to the number that fits the
    // clip. With a limit of 5, rows 5, 6 and 20 all wait five steps, so a long list does not hold
    // its lower rows back for ever longer.
    tween->delay = static_cast<float>(std::min(idx, nMaxItemCountClippingRect)) * GameList::c_fMoveDelay;
    // Rewound and stopped before it is played, since the component may have come with the prefab;
    // from, to and delay are all set by this point.
    tween->ResetAndStop();
    tween->Play(true);
    tween->set_enabled(true);
}

// Called as a new list goes in or the friend list is switched, when the transition that held the
// back key is over. The chapter lists set the wait again when an opening effect is to run.
void ReleaseBackWait()
{
    if (AppBackButtonManager* back = AppBackButtonManager::get_Instance(); brask::IsAlive(back))
        back->set_Waiting(false);
}

// The result can be null, and each caller here tests it before use.
ModesLobby* Lobby()
{
    return ModesLobby::Running();
}

// The lobby's friend list opened on (or closed from) its partner selection.
void OpenFriendSelection(bool open)
{
    if (ModesLobby* lobby = ModesLobby::get_Installed())
        lobby->OpenFriendSelection(open);
}

// Plays the panel's TweenPosition forward or backward.
void PlayTween(GameObject* obj, bool forward)
{
    if (zunda::TweenPosition* tween = On<zunda::TweenPosition>(obj))
        tween->Play(forward);
}

void SetBannerOpen(bool open)
{
    ModesLobby* menu = Lobby();
    if (menu == nullptr)
        return;
    if (SimpleComeOutBehaviour* banner = On<SimpleComeOutBehaviour>(menu->get_eventBanner()))
    {
        if (open)
            banner->setOpen();
        else
            banner->setClose();
    }
}

Match* MatchRow(int32_t id)
{
    return MatchTables::GetGameMatch(id);
}

// The normal story's closing chapter (the first of the story modes' last chapters). The modes'
// chapter ids are apart, so among one mode's chapters only its own last chapter is one of them.
// A chapter is reached when the player holds a record of one of its matches; its kind follows from
// the records' states (a match without a record counting as state 0).
bool ReachedKind(Chapter* chapter, eCONTENT content, eCHAPTER& kind)
{
    const MatchManager& matches = PlayerState::Instance().matches;
    brask::Array<int32_t>* matchIds = chapter->get_matchs();
    const size_t count = matchIds != nullptr ? matchIds->Length() : 0;
    std::vector<int32_t> status(count, 0);
    bool reached = false;
    for (size_t i = 0; i < count; ++i)
        if (const BasicMatch* record = matches.GetMatchInfo((*matchIds)[i]))
        {
            status[i] = record->MatchStatus;
            reached = true;
        }
    // An unreached chapter leaves kind as it was, so callers start it at NOTHING and go by the
    // returned flag. For three matches with a record for the first alone, the states passed on are
    // that record's state, 0 and 0.
    if (reached)
        kind = MatchManager::GetChapterType(status.data(), status.size(), content);
    return reached;
}

bool IsClosingChapter(int32_t id)
{
    return MatchTables::IsLastChapterId(id);
}
} // namespace

// ---- GameListData

void GameListData::Set(int32_t count, Transform* parent, eCONTENT content, eCHAPTER chapter, Chapter* chapterData,
                       std::optional<System::DateTime> endTime, System::Action* actCreate)
{
    // The count is the record's place in the list. ClearItemList reads it back to stagger the
    // rows, and GameListNORMAL::SetLastPlayFindIndex uses it as the row to scroll to.
    set_nIndex(count);
    set_Parent(parent);
    set_eContent(content);
    set_eChapter(chapter);
    set_ChapterData(chapterData);
    set_EndTime(endTime);
    set_ActCreate(actCreate);
}

// The record behind each chapter row of GameListNORMAL. Its class matters: ClearItemList casts a
// row's data to it to learn the row's index.
GameListNORMALData* GameListNORMALData::New(int32_t _Count, Transform* _Parent, eCONTENT _Content, eCHAPTER _Chapter,
                                            Chapter* _ChapterData, std::optional<System::DateTime> _EndTime,
                                            System::Action* _ActCreate)
{
    GameListNORMALData* data = brask::NewObject<GameListNORMALData>();
    data->Set(_Count, _Parent, _Content, _Chapter, _ChapterData, _EndTime, _ActCreate);
    return data;
}

GameListSPECIALData* GameListSPECIALData::New(int32_t _Count, Transform* _Parent, eCONTENT _Content, eCHAPTER _Chapter,
                                              Chapter* _ChapterData, std::optional<System::DateTime> _EndTime,
                                              System::Action* _ActCreate)
{
    GameListSPECIALData* data = brask::NewObject<GameListSPECIALData>();
    data->Set(_Count, _Parent, _Content, _Chapter, _ChapterData, _EndTime, _ActCreate);
    return data;
}

// ---- GameList: entry and navigation

void GameList::Ctor()
{
    m_ItemList = ObjectList::New();
}

GameList::ObjectList* GameList::Items()
{
    // The subclasses' own constructors do not run the base's: the list is made on first use too.
    if (m_ItemList == nullptr)
        m_ItemList = ObjectList::New();
    return m_ItemList.Get();
}

// Gives code outside this file a way to the row helpers, which have internal linkage here. Null
// means that no row was made, and then no tween is started either.
GameObject* GameList::NewFlyingRow(GameObject* prefab, Transform* parent, const std::string& name, int32_t idx,
                                   int32_t nMaxItemCountClippingRect)
{
    GameObject* row = NewRow(prefab, parent, name);
    if (row != nullptr)
        StartFlyIn(row, idx, nMaxItemCountClippingRect);
    return row;
}

void GameList::ReleaseBackKeyWait()
{
    ReleaseBackWait();
}

void GameList::PlayPositionTween(GameObject* obj, bool forward)
{
    PlayTween(obj, forward);
}

void GameList::SetEventBannerOpen(bool open)
{
    SetBannerOpen(open);
}

// Keeps the panel's resting position and clip as the scene has them. RestorePanel puts them back
// and UpdatePanelLastPlayPosition measures from them, so a panel already scrolled at this point
// would shift every later list.
void GameList::Awake()
{
    m_transform = get_transform();
    if (!brask::IsAlive(PanelObject.Get()))
        return;
    m_PanelOriginPos = brask::Ref<Transform>(PanelObject->get_transform())->get_localPosition();
    if (zunda::UIPanel* panel = On<zunda::UIPanel>(PanelObject.Get()))
        m_PanelOriginClipRange = panel->get_clipRange();
}

// Clears the whole selection, after which CreateItemList leads to the chapter list. The chapter
// type, the background and the kept match entry stay as they were.
void GameList::InitGameList()
{
    FriendInfo = nullptr;
    LoadedMainMatchInfo = false;
    ChapterInfo = nullptr;
    MatchInfo = nullptr;
}

// A null chapter opens the chapter list and a given one goes on to its matches. The match, the
// loaded flag and the friend are not touched here, so values left in them still steer
// CreateItemList.
void GameList::SetGameList(Chapter* ChapterData, eCHAPTER eChapterType, bool bNewChapter)
{
    ChapterInfo = ChapterData;
    ChapterType = eChapterType;
    NewChapter = bNewChapter;
    // With Items emptied first, GameListSPECIAL::CreateItemList sees a count of 0 and takes its
    // 0.2 second wait.
    DeleteItemList();
    SetGameListInfo();
    CreateItemList();
}

// The completion is the name of a method that takes a tween and is listed in Register. It runs
// when the last row in view has moved out, or at once when there is no live row.
void GameList::SlideOutThen(const char* completion)
{
    ClearItemList(OnFinished::Create(this, completion), c_fGameItemSizeY);
}

// The friend is tested first, because with a friend chosen the pre-match view opens whatever else
// is set. After that the first choice still open decides: a chapter without a match leads to the
// matches, and a chapter and match whose information is not loaded lead to LoadMainMatchInfo.
void GameList::CreateItemList()
{
    if (FriendInfo != nullptr)
    {
        // The order matters: ShowFriendList(false) activates this object and ShowBattleMatch
        // deactivates it again. The other way round the list would stay active behind the view.
        ShowFriendList(false);
        ShowBattleMatch(nullptr, Background.Get());
    }
    else if (ChapterInfo == nullptr)
        SlideOutThen("OnSlideOutToChapters");
    else if (MatchInfo == nullptr)
        SlideOutThen("OnSlideOutToMatches");
    else if (LoadedMainMatchInfo)
        SlideOutThen("OnSlideOutToFriends");
    else
        SlideOutThen("LoadMainMatchInfo");
}

// Clearing the match makes CreateItemList go to the chapter's matches. The type is worked out
// again from the player's records instead of being read from the row.
void GameList::ItemClick(MenuChapterListItem* ListItem, brask::String* _Background)
{
    ChapterInfo = brask::IsAlive(ListItem) ? ListItem->get_ChapterInfo() : nullptr;
    MatchInfo = nullptr;
    ChapterType = PlayerState::Instance().matches.GetChapterType(ChapterInfo.Get(), get_ContentType());
    Background = _Background;
    CreateItemList();
}

void GameList::ItemClick(MenuMatchListItem* ListItem, brask::String* _Background)
{
    // The match information's battle button hands back the entry it was opened from, which the special
    // list's chapter view has destroyed by then: its chapter and match are still read from it.
    const bool given = ListItem != nullptr;
    ChapterInfo = given ? ListItem->get_ChapterInfo() : nullptr;
    MatchInfo = given ? ListItem->get_MatchInfo() : nullptr;
    // Kept until the sub-scene has loaded, when MainMatchInfoLoadComplete passes it on to the
    // match information.
    MatchListItem = ListItem;
    Background = _Background;
    CreateItemList();
}

// The lobby turns the clicked row into its friend. Without a lobby the friend is null, and
// CreateItemList decides from the other choices.
void GameList::FriendClick(MenuFriendListItem* FriendItem)
{
    ModesLobby* lobby = ModesLobby::get_Installed();
    FriendClickWith(lobby != nullptr ? lobby->FriendOfRow(FriendItem) : nullptr);
}

void GameList::FriendClickWith(game::FriendInfo* friendInfo)
{
    FriendInfo = friendInfo;
    CreateItemList();
    TutorialService& tutorial = TutorialService::Current();
    // The step is checked, so choosing a friend at another time leaves the tutorial where it is.
    if (tutorial.IsNormalState(kStepMatch7))
        tutorial.SetNextStep();
}

// 0 stands for no chapter chosen.
int32_t GameList::GetChapterId()
{
    return ChapterInfo != nullptr ? ChapterInfo->get_Key() : 0;
}

// Higher ids come first: comparing 3 with 7 gives 1, which puts 7 ahead.
int32_t GameList::DescendingChapter(int32_t a, int32_t b)
{
    // Equal ids compare equal: a comparison that never answers 0 breaks the sort's ordering rule.
    if (a == b)
        return 0;
    return b < a ? -1 : 1;
}

// ---- The panel

Transform* GameList::Grid()
{
    if (!brask::IsAlive(PanelObject.Get()))
        return nullptr;
    // Null is a valid answer here. NewRow refuses a dead or null parent, so a panel without its
    // grid ends in an empty list.
    brask::Ref<Transform> grid = brask::Ref<Transform>(PanelObject->get_transform())->Find(brask::String::New("Grid"));
    return grid != nullptr ? grid.Get() : nullptr;
}

// The w of a clip range is its height. A missing panel counts as height 0.
float GameList::ClipHeight()
{
    zunda::UIPanel* panel = On<zunda::UIPanel>(PanelObject.Get());
    return panel != nullptr ? panel->get_clipRange().w : 0.0f;
}

// The whole rows that fit, plus one for a row cut off at the edge: a height of 500 with rows of
// 120 gives 4 + 1 = 5. The result caps the fly-in delays, and a height of 0 still gives 1.
int32_t GameList::MaxItemCountClippingRect()
{
    return static_cast<int32_t>(ClipHeight() / c_fGameItemSizeY) + 1;
}

// Position and clip go back together. The clip is measured from the panel, so restoring one
// without the other would move the visible window away from its place on the screen.
void GameList::RestorePanel()
{
    if (!brask::IsAlive(PanelObject.Get()))
        return;
    brask::Ref<Transform>(PanelObject->get_transform())->set_localPosition(m_PanelOriginPos);
    if (zunda::UIPanel* panel = On<zunda::UIPanel>(PanelObject.Get()))
        panel->set_clipRange(m_PanelOriginClipRange);
}

// Covers both ways of keeping rows: the objects in Items and those of the drag panel. Rows already
// destroyed are passed over, and the list itself stays usable.
void GameList::DeleteItemList()
{
    for (int32_t i = 0; i < Items()->get_Count(); ++i)
        if (brask::IsAlive(Items()->get_Item(i).Get()))
            KestoEngine::Object::Destroy(Items()->get_Item(i).Get());
    Items()->Clear();
    // A plain method call on a panel that stays in use: GameListNORMAL::ListInsertChapterItem adds
    // new records to the same panel right afterwards.
    if (brask::IsAlive(DragPanel.Get()))
        DragPanel->OnDestroy();
}

// Slides the drag panel's rows out to the right, the upper ones first, and hands the completion to
// a single row so that the next list is built once. It needs a live DragPanel: without one,
// nothing moves and the completion is not called.
void GameList::ClearItemList(OnFinished* DelegateEndMove, float DelelteItemSizeY)
{
    if (!brask::IsAlive(DragPanel.Get()))
        return;
    // The bounds come from the draggable component on the panel object if it has one, otherwise
    // from DragPanel itself.
    zunda::UIDraggablePanel* dragged = On<zunda::UIDraggablePanel>(PanelObject.Get());
    if (dragged == nullptr)
        dragged = DragPanel.Get();
    zunda::UIPanel* panel = On<zunda::UIPanel>(PanelObject.Get());
    const Vector4 clip = panel != nullptr ? panel->get_clipRange() : Vector4();
    const KestoEngine::Bounds bounds = dragged->get_bounds();
    // The rate is how far the clip has moved as a share of the content's length. A clip centre at
    // -300 over content from -1200 to 0 gives 300 / 1200 = 0.25. Empty content has a span of 0 and
    // gives 0 instead of a division by zero.
    const float span = std::fabs(bounds.min().y + bounds.max().y);
    const float rate = span != 0.0f ? std::fabs(clip.y) / span : 0.0f;
    const int32_t first = std::max(0, UIUtil::GetDragPanelIndex(bounds, rate, DelelteItemSizeY));
    const int32_t records = DragPanel->DataObjectList->get_Count();
    // The end is one past the last row in view, limited by the number of records. A clip of 500
    // with rows of 120 and a first row of 2 gives 4 + 2 + 1 = 7; with five records it is 5.
    const int32_t end = std::min(records, static_cast<int32_t>(clip.w / DelelteItemSizeY) + first + 1);

    bool any = false;
    for (const brask::Ref<UIScrollListItemBase>& item : *DragPanel->mList)
    {
        if (!brask::IsAlive(item.Get()))
            continue;
        any = true;
        GameListNORMALData* data = brask::Cast<GameListNORMALData>(item->get_dataObject());
        if (data == nullptr)
            continue;
        const int32_t index = data->get_nIndex();
        // Rows up to the first visible one leave at once, and each one after it waits a step
        // longer. With first 2 and end 7, row 4 waits two steps, while row 8 below the view takes
        // the fixed c_fMoveOutBelowDelay.
        float delay = 0.0f;
        if (index > end)
            delay = c_fMoveOutBelowDelay;
        else if (index > first)
            delay = static_cast<float>(index - first) * c_fMoveDelay;
        GameObject* obj = ObjectOf(item.Get());
        // The target is taken from where the row is now, so a row still flying in leaves from its
        // present place and height.
        const Vector3 at = brask::Ref<Transform>(obj->get_transform())->get_localPosition();
        zunda::TweenPosition* tween =
            zunda::TweenPosition::Begin(obj, c_fMoveOutDuration, Vector3(at.x + c_fStartPosX, at.y, at.z));
        tween->delay = delay;
        // The one completion: on the last row in view (its record's index + 1 is the end index).
        if (DelegateEndMove != nullptr && index + 1 == end)
            tween->onFinished = DelegateEndMove;
    }
    // Without a live row there is no tween to carry the completion, so it is called here. Its
    // tween argument is then null, which every method passed to SlideOutThen has to accept.
    if (!any && DelegateEndMove != nullptr)
        DelegateEndMove->Invoke(nullptr);
}

// ---- Entry objects

GameObject* GameList::CreateChapterItemObject(int32_t idx, Transform* parent, eCONTENT ContentType,
                                              eCHAPTER ChapterType, Chapter* chapter, int32_t nMaxItemCountClippingRect,
                                              std::optional<System::DateTime> endTime)
{
    ModesLobby* menu = Lobby();
    GameObject* row = NewRow(menu != nullptr ? menu->get_GameChapterListItem() : nullptr, parent,
                             "ChapterItem_" + std::to_string(idx));
    if (row == nullptr)
        return nullptr;
    // The row gets its content before its fly-in starts. Putting the row in Items is left to the
    // caller.
    if (MenuChapterListItem* item = On<MenuChapterListItem>(row))
        item->InitChapterListItem(ContentType, ChapterType, chapter, endTime);
    StartFlyIn(row, idx, nMaxItemCountClippingRect);
    return row;
}

// The same row as CreateChapterItemObject makes, but it appears in its place without flying in.
GameObject* GameList::CreateNewChapterItemObject(int32_t idx, Transform* Parent, eCONTENT ContentType,
                                                 eCHAPTER ChapterType, Chapter* chapter,
                                                 std::optional<System::DateTime> endTime)
{
    ModesLobby* menu = Lobby();
    GameObject* row = NewRow(menu != nullptr ? menu->get_GameChapterListItem() : nullptr, Parent,
                             "ChapterItem_" + std::to_string(idx));
    if (row == nullptr)
        return nullptr;
    if (MenuChapterListItem* item = On<MenuChapterListItem>(row))
        item->InitChapterListItem(ContentType, ChapterType, chapter, endTime);
    // FlyIn is used here for its end point. The tween is switched off before the row is placed, so
    // that it cannot pull the row back to its start on the right.
    zunda::TweenPosition* tween = FlyIn(row, idx);
    tween->set_enabled(false);
    brask::Ref<Transform>(row->get_transform())->set_localPosition(tween->to);
    return row;
}

// The new row is returned without being recorded: ListInsertMatchItem adds it to Items, whereas
// ListInsertSpecialMatchItem leaves it to its own grid, which is cleared separately.
GameObject* GameList::CreateMatchItemObject(int32_t idx, Transform* parent, eCONTENT ContentType, Chapter* chapter,
                                            Match* match, eCHAPTER ChapterType, eNORMALMATCH MatchType,
                                            int32_t nMaxItemCountClippingRect, int32_t nStatus)
{
    ModesLobby* menu = Lobby();
    GameObject* row =
        NewRow(menu != nullptr ? menu->get_GameMatchListItem() : nullptr, parent, "MatchItem_" + std::to_string(idx));
    if (row == nullptr)
        return nullptr;
    if (MenuMatchListItem* item = On<MenuMatchListItem>(row))
        item->InitMatchListItem(ContentType, chapter, match, ChapterType, MatchType, nStatus);
    StartFlyIn(row, idx, nMaxItemCountClippingRect);
    return row;
}

// ---- Chapters and matches

void GameList::ListInsertChapterItem()
{
    ReleaseBackWait();
    DeleteItemList();
    const int32_t rows = MaxItemCountClippingRect();
    const eCONTENT content = get_ContentType();
    // The ids are copied out and sorted here, so the order of the shared chapter table is left
    // alone.
    std::vector<int32_t> ids;
    if (MatchTables::ChapterList* chapters = MatchTables::GetGameChapterList(content, eSTORYMODE::NORMAL))
        for (int32_t i = 0; i < chapters->get_Count(); ++i)
            if (chapters->get_Item(i) != nullptr)
                ids.push_back(chapters->get_Item(i)->get_Key());
    std::sort(ids.begin(), ids.end(), [](int32_t a, int32_t b) { return DescendingChapter(a, b) < 0; });

    const MatchManager& matches = PlayerState::Instance().matches;
    Transform* grid = Grid();
    int32_t next = 0;
    for (int32_t id : ids)
    {
        brask::Ref<Chapter> chapter = MatchTables::GetGameChapter(id, content, eSTORYMODE::NORMAL);
        if (chapter == nullptr)
            continue;
        // The tutorial's event chapter and the story's closing chapter are never listed.
        const int32_t chapterId = chapter->get_chapter_id();
        if (chapterId == TutorialService::st_nEventChapterId || IsClosingChapter(chapterId))
            continue;
        eCHAPTER kind = eCHAPTER::NOTHING;
        if (!ReachedKind(chapter.Get(), content, kind))
            continue;
        if (GameObject* row = CreateChapterItemObject(next, grid, content, kind, chapter.Get(), rows, GetEndTime(id)))
            Items()->Add(row);
        // Counts the chapters that passed the tests above, so the rows follow each other without
        // gaps whatever was skipped.
        ++next;
    }
    RestorePanel();
    SetLastPlayFindIndex();
    // 0 means that no chapter has been played yet, and the list then stays at its top, where
    // RestorePanel put it.
    if (MatchManager::GetLastPlayChapter(matches.CurrentMode) != 0)
        UpdatePanelLastPlayPosition();
}

void GameList::ListInsertMatchItem()
{
    ReleaseBackWait();
    DeleteItemList();
    const int32_t rows = MaxItemCountClippingRect();
    brask::Array<int32_t>* matchIds = ChapterInfo != nullptr ? ChapterInfo->get_matchs() : nullptr;
    const size_t count = matchIds != nullptr ? matchIds->Length() : 0;
    const MatchManager& matches = PlayerState::Instance().matches;
    const eCONTENT content = get_ContentType();
    Transform* grid = Grid();
    for (size_t i = 0; i < count; ++i)
    {
        // Rows take their number from the match's place in the chapter, not from a running count
        // as chapters do. The fourth match stays in the fourth place even if an earlier one is
        // skipped.
        const int32_t id = (*matchIds)[i];
        brask::Ref<Match> match = MatchRow(id);
        if (match == nullptr || id == TutorialService::st_nEventMatchId)
            continue;
        const BasicMatch* record = matches.GetMatchInfo(id);
        // Without a record the player has not reached the match, and it gets no row.
        // GameListNORMAL shows such a match as locked instead.
        if (record == nullptr)
            continue;
        if (GameObject* row = CreateMatchItemObject(static_cast<int32_t>(i), grid, content, ChapterInfo.Get(),
                                                    match.Get(), MatchManager::GetChapterType(*record, content),
                                                    MatchManager::GetNorMatchType(*record), rows, record->MatchStatus))
            Items()->Add(row);
    }
    RestorePanel();
}

// Searches the rows in Items, so it has to run after they are made. If no row matches, the index
// stays 0 and the list opens at the top.
void GameList::SetLastPlayFindIndex()
{
    LastPlayFindIndex = 0;
    const int32_t last = MatchManager::GetLastPlayChapter(eSTORYMODE::NORMAL);
    for (int32_t i = 0; i < Items()->get_Count(); ++i)
    {
        MenuChapterListItem* item = On<MenuChapterListItem>(Items()->get_Item(i).Get());
        if (item != nullptr && item->get_ChapterInfo() != nullptr && item->get_ChapterInfo()->get_chapter_id() == last)
            LastPlayFindIndex = i;
    }
}

// Scrolls by moving the panel up by whole rows and its clip down by the same distance, so that the
// visible window stays where it is on the screen while the rows pass through it. The index is
// looked up again here, so callers need not do it first.
void GameList::UpdatePanelLastPlayPosition()
{
    SetLastPlayFindIndex();
    Transform* grid = Grid();
    zunda::UIGrid* uiGrid = grid != nullptr ? On<zunda::UIGrid>(ObjectOf(grid)) : nullptr;
    // The cell height is a divisor below, so a grid without a usable one leaves the panel
    // unscrolled.
    if (uiGrid == nullptr || !brask::IsAlive(PanelObject.Get()) || uiGrid->cellHeight <= 0.0f)
        return;
    const float h = uiGrid->cellHeight;
    const float H = m_PanelOriginClipRange.w;
    // The furthest the list may scroll, in rows. Ten rows of 120 in a clip of 500 give 10 - 4 = 6,
    // so a last-played row of 8 is held to 6: the panel rises by 720 and the clip's centre goes to
    // -720. A list that fits gives 0.
    const int32_t pages = std::max(Items()->get_Count() - static_cast<int32_t>(H / h), 0);
    const int32_t k = std::clamp(LastPlayFindIndex, 0, pages);
    const float y = m_PanelOriginPos.y + h * static_cast<float>(k);
    brask::Ref<Transform> tr = PanelObject->get_transform();
    const Vector3 at = tr->get_localPosition();
    tr->set_localPosition(Vector3(at.x, y, at.z));
    if (zunda::UIPanel* panel = On<zunda::UIPanel>(PanelObject.Get()))
        panel->set_clipRange(Vector4(m_PanelOriginClipRange.x, m_PanelOriginPos.y - y, m_PanelOriginClipRange.z,
                                     m_PanelOriginClipRange.w));
}

void GameList::SetChapterItemSlideMove()
{
    if (!brask::IsAlive(DragPanel.Get()))
        return;
    // The row from which the slide-in is counted. With 5 rows in view and 12 records, a
    // last-played row of 3 stays 3, since 3 + 5 is below 12, while a row of 10 becomes 12 - 5 = 7,
    // the top row when the list is scrolled to its end.
    const int32_t rows = MaxItemCountClippingRect();
    const int32_t records = DragPanel->DataObjectList->get_Count();
    // A list shorter than its clip starts at its first row (records - rows would be negative and
    // hold every row back by the missing rows' steps).
    const int32_t pos = LastPlayFindIndex + rows < records ? LastPlayFindIndex : std::max(0, records - rows);
    for (const brask::Ref<UIScrollListItemBase>& item : *DragPanel->mList)
    {
        auto* row = brask::Cast<MenuChapterListItem>(item.Get());
        if (brask::IsAlive(row))
            row->SetSlideMovePos(pos);
    }
}

// ---- Match information, friends and the pre-match view

void GameList::LoadMainMatchInfo(zunda::UITweener* tween)
{
    SubSceneManager* manager = SubSceneManager::get_Instance();
    if (!brask::IsAlive(manager))
        return;
    // The reference keeps the list object reachable until the sub-scene arrives. It may have been
    // destroyed in the meantime, which is why the callback still tests it.
    brask::Ref<GameList> self = this;
    manager->LoadSubScene(
        eSUBSCENE::MATCHINFO, m_transform.Get(),
        [self](SubScene* scene) {
            if (brask::IsAlive(self.Get()))
                self->MainMatchInfoLoadComplete(scene);
        },
        nullptr);
}

// Hands the selection to the match information once its scene is there, together with this list,
// so that the screen can call back into it. Ids of 0 stand for no chapter or no match.
void GameList::MainMatchInfoLoadComplete(SubScene* SubSceneMono)
{
    if (!brask::IsAlive(SubSceneMono))
        return;
    const int32_t chapterId = ChapterInfo != nullptr ? ChapterInfo->get_chapter_id() : 0;
    MainMatchInfo::SetMainMatchInfoOf(SubSceneMono, this, MatchListItem.Get(), get_ContentType(), ChapterType,
                                      chapterId, MatchInfo != nullptr ? MatchInfo->get_match_id() : 0,
                                      GetEndTime(chapterId));
}

// With true the list gives way to the friend selection: information panel, banner and top user bar
// move out and this object is deactivated. With false each of these is undone.
void GameList::ShowFriendList(bool flag)
{
    ReleaseBackWait();
    DeleteItemList();
    PlayTween(GameListInfoObject.Get(), !flag);
    if (flag)
    {
        SetBannerOpen(false);
        // The selection opens when the friend request reports back, which may be after this object
        // has been switched off. The callback captures nothing, so it does not depend on this
        // list.
        FriendListManager::Instance().ReqFriendList(true, [] { OpenFriendSelection(true); });
    }
    else
    {
        SetBannerOpen(true);
        OpenFriendSelection(false);
    }
    if (ModesLobby* menu = Lobby())
        PlayTween(menu->get_MainTopUserInfo(), !flag);
    // Left to the end, after the panel, the banner and the user bar have been started on their
    // way.
    get_gameObject()->SetActive(!flag);
}

// Passes the whole selection to the formation view, with a null view when there is no lobby
// screen. The tween argument is there so that it can serve as a tween's callback; CreateItemList
// passes null.
void GameList::ShowBattleMatch(zunda::UITweener* Tween, brask::String* _Background)
{
    LobbyScreen* lobby = LobbyScreen::get_Instance();
    MainBattleTeamFormationViewExt::SetViewSafe(lobby != nullptr ? lobby->get_teamformationView() : nullptr,
                                                get_ContentType(), ChapterType, ChapterInfo.Get(), MatchInfo.Get(),
                                                FriendInfo.Get(), nullptr, false, _Background);
    // The list stays hidden under the view until ClosePreMatchView activates it again.
    get_gameObject()->SetActive(false);
}

// ---- Back

void GameList::ClosePreMatchView()
{
    DeleteItemList();
    get_gameObject()->SetActive(true);
    // With the friend cleared, a following CreateItemList goes back to the friend step, as the
    // loaded flag is still set, instead of opening the view again.
    FriendInfo = nullptr;
    LobbyScreen* lobby = LobbyScreen::get_Instance();
    MainBattleTeamFormationViewExt::setCloseSafe(lobby != nullptr ? lobby->get_teamformationView() : nullptr);
}

void GameList::ShowLobbyBackground()
{
    ModesLobby* menu = Lobby();
    if (menu == nullptr)
        return;
    menu->SetShowParentBackGround(true);
    if (brask::IsAlive(menu->get_subContentsMenuBg()))
        menu->get_subContentsMenuBg()->SetActive(true);
}

// Ends the mode on the lobby's side: the content is reset, its menu background is closed and the
// battle page is reset. Without a running lobby there is nothing to undo.
void GameList::LeaveForLobby()
{
    ModesLobby* menu = Lobby();
    if (menu == nullptr)
        return;
    menu->set_eGameContent(eCONTENT::NOTHING);
    if (SimpleComeOutBehaviour* bg = On<SimpleComeOutBehaviour>(menu->get_subContentsMenuBg()))
        bg->setClose();
    menu->ResetBattlePage();
}

// Each press undoes the deepest choice and lets CreateItemList show the step before it: friend,
// match information, match, then chapter. With nothing left to undo, the list closes and the mode
// is left.
void GameList::MainBackBtnClick()
{
    // Tells ListInsertNormalMatchItem that the matches were reached by going back, so that it does
    // not open the ranking popup again. That method clears the flag.
    BackBtnClick = true;
    ModesLobby* menu = Lobby();
    if (FriendInfo != nullptr)
    {
        ClosePreMatchView();
        CreateItemList();
        ShowLobbyBackground();
    }
    else if (LoadedMainMatchInfo)
    {
        DeleteItemList();
        ShowFriendList(false);
        // Cleared before CreateItemList, which would otherwise open the friend list again. The
        // chapter and match are still set, so the match information is loaded once more.
        LoadedMainMatchInfo = false;
        CreateItemList();
    }
    else if (MatchInfo != nullptr)
    {
        DeleteItemList();
        // The match information belongs to the match being given up, so its scene goes first. The
        // chapter stays set, and CreateItemList returns to its matches.
        if (SubSceneManager* manager = SubSceneManager::get_Instance(); brask::IsAlive(manager))
            manager->UnloadSubScene(eSUBSCENE::MATCHINFO, true);
        MatchInfo = nullptr;
        CreateItemList();
    }
    else if (ChapterInfo != nullptr)
    {
        ChapterInfo = nullptr;
        CreateItemList();
    }
    else
    {
        // No completion is passed, since no further list follows when the mode is left.
        ClearItemList(nullptr, c_fGameItemSizeY);
        PlayTween(GameListInfoObject.Get(), false);
        DeleteItemList();
        get_gameObject()->SetActive(false);
        if (menu != nullptr)
            SetBannerOpen(false);
        LeaveForLobby();
        // A hook for the subclasses: GameListNORMAL and GameListSPECIAL give up their back key
        // entry in it.
        ExcuteContentNothing();
        if (AppBackButtonManager* back = AppBackButtonManager::get_Instance(); brask::IsAlive(back))
            back->RemoveObject(this);
    }
}

// SetGameList can run again while the list is already registered, so the check keeps it from being
// entered twice.
void GameList::AddToBackKey()
{
    if (AppBackButtonManager* back = AppBackButtonManager::get_Instance();
        brask::IsAlive(back) && !back->IsHaveObject(this))
        back->AddObject(this);
}

void GameList::RemoveFromBackKey()
{
    if (AppBackButtonManager* back = AppBackButtonManager::get_Instance(); brask::IsAlive(back))
        back->RemoveObject(this);
}

// ---- The information panel

void GameList::SetGameListInfo()
{
    GameListInfo* info = On<GameListInfo>(GameListInfoObject.Get());
    if (info == nullptr)
        return;
    info->SetGameListInfo(get_ContentType());
    // The panel's slide-in is started afresh each time a list is set, even if the panel was
    // already in place.
    if (zunda::TweenPosition* tween = On<zunda::TweenPosition>(GameListInfoObject.Get()))
    {
        tween->Play(true);
        tween->Reset();
    }
}

// The content is set up for the mode before its button is looked for. A content without an
// UnLockGroup, or without a button in it, has nothing to reset.
void GameListInfo::SetGameListInfo(eCONTENT ContentType)
{
    get_gameObject()->SetActive(true);
    if (!brask::IsAlive(m_Content.Get()))
        return;
    m_Content->init(false, ContentType);
    brask::Ref<Transform> unlock =
        brask::Ref<Transform>(m_Content->get_transform())->Find(brask::String::New("UnLockGroup"));
    if (unlock == nullptr)
        return;
    brask::Ref<MatchButtonInfo> button = brask::Ref<Transform>(unlock)->GetComponentInChildren<MatchButtonInfo>();
    if (button != nullptr)
        button->Reset();
}

// ---- The special-match list

const std::vector<int32_t>& GameListSPECIAL::type_order()
{
    // A type's place in this list is its rank in DescendingSpecialChapter: QUEST has 0 and comes
    // first, DAILY has 6. A type that is not listed, such as EVENT, gets 7 and follows them.
    static const std::vector<int32_t> order = {
        static_cast<int32_t>(eSPECIALCHAPTER::QUEST),   static_cast<int32_t>(eSPECIALCHAPTER::BOSS),
        static_cast<int32_t>(eSPECIALCHAPTER::SPECIAL), static_cast<int32_t>(eSPECIALCHAPTER::LIMIT),
        static_cast<int32_t>(eSPECIALCHAPTER::EXP),     static_cast<int32_t>(eSPECIALCHAPTER::RIVAL),
        static_cast<int32_t>(eSPECIALCHAPTER::DAILY)};
    return order;
}

void GameListSPECIAL::Awake()
{
    GameList::Awake();
    screens::SetActive(m_ParentGroupSpecial.Get(), false);
    // The grid's resting place is read before any list is built, because the opening effect shifts
    // the grid and MoveGridByMCNewLeague has to find its way back.
    if (Transform* grid = Grid())
        m_GridOriginPos = grid->get_localPosition();
}

void GameListSPECIAL::SetGameList(Chapter* ChapterData, eCHAPTER eChapterType, bool bNewChapter)
{
    GameList::SetGameList(ChapterData, eChapterType, bNewChapter);
    AddToBackKey();
}

void GameListSPECIAL::ExcuteContentNothing()
{
    RemoveFromBackKey();
}

// Special chapters can run out, so their end time is looked up for the row and for the match
// information. GameListNORMAL gives its rows no end time.
std::optional<System::DateTime> GameListSPECIAL::GetEndTime(int32_t chpaterID)
{
    return PlayerState::Instance().matches.ChapterEndTime(chpaterID);
}

// Takes over the one state in which a chapter is chosen and nothing further, because special
// matches are shown in a group of their own. All other states go on to the base. The group is
// hidden and emptied first in either case, which also destroys the match row that was just
// clicked.
void GameListSPECIAL::CreateItemList()
{
    screens::SetActive(m_ParentGroupSpecial.Get(), false);
    ClearGroupGridItems();
    if (FriendInfo == nullptr && ChapterInfo != nullptr && MatchInfo == nullptr)
    {
        // Straight from an empty list the chapter view waits a moment.
        Invoke(brask::String::New("InvokeClearAndCreate"), Items()->get_Count() == 0 ? 0.2f : 0.0f);
        return;
    }
    GameList::CreateItemList();
}

// Called through Invoke by its name, so that name has to stay registered.
void GameListSPECIAL::InvokeClearAndCreate()
{
    SlideOutThen("ListInsertSpecialMatchItem");
}

void GameListSPECIAL::ClearGroupGridItems()
{
    Transform* grid = m_ParentGroupGrid.Get();
    if (!brask::IsAlive(grid))
        return;
    // Runs from the last child to the first, so that the indices still to come stay valid even if
    // the count drops on the way.
    for (int32_t i = grid->get_childCount() - 1; i >= 0; --i)
        KestoEngine::Object::Destroy(ObjectOf(grid->GetChild(i)));
}

// Orders by type first and by higher key within a type: a QUEST chapter with key 3 comes before a
// BOSS chapter with key 9, and among BOSS chapters key 9 comes before key 4.
int32_t GameListSPECIAL::DescendingSpecialChapter(Chapter* a, Chapter* b)
{
    const std::vector<int32_t>& order = type_order();
    auto rank = [&order](Chapter* c) {
        auto* special = dynamic_cast<SChapter*>(c);
        // A chapter that is not an SChapter gets -1, which is not in the list either, so it ranks
        // 7 as well.
        const int32_t kind = special != nullptr ? static_cast<int32_t>(special->get_chapter_type()) : -1;
        auto at = std::find(order.begin(), order.end(), kind);
        return static_cast<int32_t>(at - order.begin());
    };
    // The same chapter compares equal, so that the order stays a strict one.
    if (a == b || a->get_Key() == b->get_Key())
        return 0;
    const int32_t ra = rank(a);
    const int32_t rb = rank(b);
    if (ra != rb)
        return ra < rb ? -1 : 1;
    return a->get_Key() > b->get_Key() ? -1 : 1;
}

// Builds the chapter rows and then ends in one of two ways: normally it scrolls to the last played
// chapter, but when new quests are waiting it sets the stage for the opening effect and lets that
// finish the job.
void GameListSPECIAL::ListInsertChapterItem()
{
    ReleaseBackWait();
    MatchManager& matches = PlayerState::Instance().matches;
    // Has to be read before the pending count is set to 0 below, because the rest of the method
    // branches on it.
    NewChapter = matches.IsValidPlayNewQuest();
    // The new quests are presented once.
    if (NewChapter)
        matches.SetShowNewQuest(0);
    DeleteItemList();
    const int32_t rows = MaxItemCountClippingRect();
    std::vector<Chapter*> chapters;
    if (MatchTables::ChapterList* list = MatchTables::GetGameChapterList(eCONTENT::SPECIAL, eSTORYMODE::NORMAL))
        for (int32_t i = 0; i < list->get_Count(); ++i)
            if (list->get_Item(i) != nullptr)
                chapters.push_back(list->get_Item(i));
    std::sort(chapters.begin(), chapters.end(),
              [](Chapter* a, Chapter* b) { return DescendingSpecialChapter(a, b) < 0; });
    Transform* grid = Grid();
    int32_t next = 0;
    for (Chapter* chapter : chapters)
    {
        if (chapter->get_chapter_id() == TutorialService::st_nEventChapterId)
            continue;
        eCHAPTER kind = eCHAPTER::NOTHING;
        if (!ReachedKind(chapter, eCONTENT::SPECIAL, kind))
            continue;
        if (GameObject* row = CreateChapterItemObject(next, grid, eCONTENT::SPECIAL, kind, chapter, rows,
                                                      GetEndTime(chapter->get_Key())))
            Items()->Add(row);
        ++next;
    }
    RestorePanel();
    SetLastPlayFindIndex();
    if (!NewChapter)
    {
        if (MatchManager::GetLastPlaySpecialChapter() != 0)
            UpdatePanelLastPlayPosition();
        return;
    }
    // The new quest's row waits hidden, one row lower, for the opening effect.
    if (brask::IsAlive(grid))
    {
        const Vector3 at = grid->get_localPosition();
        grid->set_localPosition(Vector3(at.x, at.y + c_fGameItemSizeY, at.z));
    }
    // The back key is held again, although it was released at the top, so that the list cannot be
    // left while the effect plays.
    if (AppBackButtonManager* back = AppBackButtonManager::get_Instance(); brask::IsAlive(back))
        back->set_Waiting(true);
    matches.m_PlayStartContent = eCONTENT::NOTHING;
    matches.m_PlayStartChapterType = eCHAPTER::NOTHING;
    ModesLobby* menu = Lobby();
    if (menu != nullptr)
        menu->SetScreenCover(true);
    NewChapter = false;
    // Item 0 is the row at the top of the sorted list. ShowNewChapterByMCNewLeague activates it
    // again.
    if (Items()->get_Count() > 0 && brask::IsAlive(Items()->get_Item(0).Get()))
        Items()->get_Item(0)->SetActive(false);
    // Last: the effect ends by lifting the cover and the wait, and shows the row.
    if (menu != nullptr)
        menu->StartQuestOpenEffect(this);
}

// The same search as the base's, but against the last played special chapter, and by the chapter's
// key.
void GameListSPECIAL::SetLastPlayFindIndex()
{
    LastPlayFindIndex = 0;
    const int32_t last = MatchManager::GetLastPlaySpecialChapter();
    for (int32_t i = 0; i < Items()->get_Count(); ++i)
    {
        MenuChapterListItem* item = On<MenuChapterListItem>(Items()->get_Item(i).Get());
        if (item != nullptr && item->get_ChapterInfo() != nullptr && item->get_ChapterInfo()->get_Key() == last)
            LastPlayFindIndex = i;
    }
}

// Shows the chosen chapter's description and matches in the special group. It runs once the
// chapter rows have slid out; deleting them here does not touch the group's own rows, which
// CreateItemList has already cleared.
void GameListSPECIAL::ListInsertSpecialMatchItem(zunda::UITweener* tween)
{
    screens::SetActive(m_ParentGroupSpecial.Get(), true);
    ShowSpecialInfo(ChapterInfo.Get());
    ReleaseBackWait();
    DeleteItemList();
    const int32_t rows = MaxItemCountClippingRect();
    brask::Array<int32_t>* matchIds = ChapterInfo != nullptr ? ChapterInfo->get_matchs() : nullptr;
    const size_t count = matchIds != nullptr ? matchIds->Length() : 0;
    const MatchManager& matches = PlayerState::Instance().matches;
    for (size_t i = 0; i < count; ++i)
    {
        const int32_t id = (*matchIds)[i];
        brask::Ref<Match> match = MatchRow(id);
        const BasicMatch* record = match != nullptr ? matches.GetMatchInfo(id) : nullptr;
        // The record is looked up only for a match that exists, so this one test covers an unknown
        // match as well as an unreached one.
        if (record == nullptr || id == TutorialService::st_nEventMatchId)
            continue;
        // The view's rows live under its own grid, not in the list's items.
        CreateMatchItemObject(static_cast<int32_t>(i), m_ParentGroupGrid.Get(), eCONTENT::SPECIAL, ChapterInfo.Get(),
                              match.Get(), MatchManager::GetChapterType(*record, eCONTENT::SPECIAL),
                              MatchManager::GetNorMatchType(*record), rows, record->MatchStatus);
    }
    // Asked for once, after the last row is in, so that the grid is laid out for all of them
    // together.
    if (zunda::UIGrid* grid =
            brask::IsAlive(m_ParentGroupGrid.Get()) ? On<zunda::UIGrid>(ObjectOf(m_ParentGroupGrid.Get())) : nullptr)
        grid->RequestReposition();
}

void GameListSPECIAL::ShowSpecialInfo(Chapter* ChapterData)
{
    Transform* info = screens::Child(m_ParentGroupSpecial.Get(), "SpecialMatchInfo");
    if (info == nullptr)
        return;
    // All descriptions go off first, so a chapter without a known type leaves none showing instead
    // of the one from the chapter before.
    for (int32_t i = 0; i < info->get_childCount(); ++i)
        screens::SetActive(info->GetChild(i), false);
    auto* special = dynamic_cast<SChapter*>(ChapterData);
    if (special == nullptr)
        return;
    // The chapter type is used directly as an index, 0 for DAILY up to 7 for QUEST, and the text
    // is the name of the child to show. A new type therefore needs its name at the matching place;
    // values outside 0 to 7 show nothing.
    static const char* const kKinds[] = {"DAILY", "EVENT", "BOSS", "RIVAL", "LIMIT", "EXP", "SPECIAL", "QUEST"};
    const int32_t kind = static_cast<int32_t>(special->get_chapter_type());
    if (kind < 0 || kind >= static_cast<int32_t>(std::size(kKinds)))
        return;
    Transform* child = screens::Child(info, kKinds[kind]);
    screens::SetActive(child, true);
    DBManager* db = DBManager::get_Instance();
    if (zunda::UILabel* label = screens::On<zunda::UILabel>(screens::Child(child, "LabelDesc")))
        label->set_text(brask::IsAlive(db) ? db->GetText(special->get_chapter_explanation()) : nullptr);
}

// Returns to the chapter list from whatever step the player is at, for when the chapters
// themselves have changed. With the whole selection cleared, CreateItemList can only lead to the
// chapters.
void GameListSPECIAL::OnRefreshChapter()
{
    // Comes before the rest, as it depends on the friend still being set and activates this
    // object, which the pre-match view had hidden.
    if (FriendInfo != nullptr)
        ClosePreMatchView();
    if (SubSceneManager* manager = SubSceneManager::get_Instance(); brask::IsAlive(manager))
        manager->UnloadSubScene(eSUBSCENE::MATCHINFO, true);
    LoadedMainMatchInfo = false;
    ChapterInfo = nullptr;
    MatchInfo = nullptr;
    CreateItemList();
    ShowLobbyBackground();
}

// Part of the opening effect: the grid, shifted by one row when the list was built, glides back to
// its resting place.
void GameListSPECIAL::MoveGridByMCNewLeague()
{
    Transform* grid = Grid();
    if (!brask::IsAlive(grid))
        return;
    zunda::TweenPosition* tween = zunda::TweenPosition::Begin(ObjectOf(grid), c_fGridMoveTime, m_GridOriginPos);
    tween->onFinished = OnFinished::Create(this, "EndGridMove");
}

// The tween was added for this one move. Removing it leaves nothing on the grid that could move it
// later.
void GameListSPECIAL::EndGridMove(zunda::UITweener* tween)
{
    if (brask::IsAlive(tween))
        KestoEngine::Object::Destroy(tween);
}

void GameListSPECIAL::ShowNewChapterByMCNewLeague()
{
    if (Items()->get_Count() > 0 && brask::IsAlive(Items()->get_Item(0).Get()))
        Items()->get_Item(0)->SetActive(true);
}

// ---- The normal story's list

void GameListNORMAL::Awake()
{
    GameList::Awake();
    SetStaticTextNormalMatchInfo();
    screens::SetActive(m_ParentGroupMatch.Get(), false);
    // This list's rows live under the drag panel's own grid, so that grid's resting place is kept,
    // again before the opening effect shifts it.
    if (brask::IsAlive(DragPanel.Get()) && brask::IsAlive(DragPanel->ParentGrid.Get()))
        m_GridOriginPos = DragPanel->ParentGrid->get_localPosition();
}

// Follows child names from the match group inwards, one level for each name: "NormalMatchInfo",
// "Free", "LabelDesc" ends at the description of the free view. An empty list gives the group
// itself.
Transform* GameListNORMAL::ViewPart(std::initializer_list<const char*> names)
{
    Transform* at = m_ParentGroupMatch.Get();
    for (const char* name : names)
        at = screens::Child(at, name);
    return at;
}

// These two texts do not depend on the chapter, so they are set once from Awake. The league reward
// text changes with the chapter and is set in ListInsertNormalMatchItem.
void GameListNORMAL::SetStaticTextNormalMatchInfo()
{
    if (auto* desc = screens::On<zunda::UILabel>(ViewPart({"NormalMatchInfo", "Free", "LabelDesc"})))
        desc->set_text(boxes::Text(S("ui_match_ui_free_description")));
    if (auto* rank = screens::On<zunda::UILabel>(ViewPart({"NormalMatchInfo", "Normal", "BtnRank", "LabelRank"})))
        rank->set_text(boxes::Text(S("ui_match_ui_ranking_view")));
}

void GameListNORMAL::SetGameList(Chapter* ChapterData, eCHAPTER eChapterType, bool bNewChapter)
{
    GameList::SetGameList(ChapterData, eChapterType, bNewChapter);
    AddToBackKey();
}

void GameListNORMAL::ExcuteContentNothing()
{
    RemoveFromBackKey();
}

// The panel's list can hold destroyed rows, so the first living one is searched for. The result
// serves both as the test for an empty list and as the top row that the opening effect hides and
// shows.
GameObject* GameListNORMAL::FirstLiveItem()
{
    if (!brask::IsAlive(DragPanel.Get()))
        return nullptr;
    for (const brask::Ref<UIScrollListItemBase>& item : *DragPanel->mList)
        if (brask::IsAlive(item.Get()))
            return ObjectOf(item.Get());
    return nullptr;
}

// On for the chapter list, off for a chapter's matches, which sit in fixed slots.
void GameListNORMAL::ShowScrollBar(bool shown)
{
    if (brask::IsAlive(DragPanel.Get()) && brask::IsAlive(DragPanel->verticalScrollBar.Get()))
        ObjectOf(DragPanel->verticalScrollBar.Get())->SetActive(shown);
}

// Takes over the same state as GameListSPECIAL does, but judges emptiness by the drag panel's
// living rows, because this list does not put its chapters in Items.
void GameListNORMAL::CreateItemList()
{
    screens::SetActive(m_ParentGroupMatch.Get(), false);
    if (FriendInfo == nullptr && ChapterInfo != nullptr && MatchInfo == nullptr)
    {
        // Straight from a list without rows the chapter view waits a moment.
        Invoke(S("InvokeClearAndCreate"), FirstLiveItem() == nullptr ? 0.2f : 0.0f);
        return;
    }
    GameList::CreateItemList();
}

// The chapter's type picks the view: a chapter of type NORMAL gets the league view with its
// reward, and any other type gets the free view.
void GameListNORMAL::InvokeClearAndCreate()
{
    SlideOutThen(ChapterType == eCHAPTER::NORMAL ? "ListInsertNormalMatchItem" : "ListInsertFreeMatchItem");
    ShowScrollBar(false);
}

// Adds a data record for each reached chapter instead of making rows itself. All records have to
// be in before DragPanel->Init, after which the rows are read back through the panel's list. The
// end then splits as in GameListSPECIAL: scroll to the last played chapter, or prepare the opening
// effect for a new league.
void GameListNORMAL::ListInsertChapterItem()
{
    ReleaseBackWait();
    ModesLobby* menu = Lobby();
    if (menu != nullptr)
        menu->ShowMatchRankingPopup(false, nullptr);
    MatchManager& matches = PlayerState::Instance().matches;
    NewChapter = matches.IsValidPlayMCNewLeague();
    DeleteItemList();
    if (!brask::IsAlive(DragPanel.Get()))
        return;

    const eSTORYMODE mode = matches.CurrentMode;
    std::vector<int32_t> ids;
    if (MatchTables::ChapterList* chapters = MatchTables::GetGameChapterList(eCONTENT::NORMAL, mode))
        for (int32_t i = 0; i < chapters->get_Count(); ++i)
            if (chapters->get_Item(i) != nullptr)
                ids.push_back(chapters->get_Item(i)->get_Key());
    std::sort(ids.begin(), ids.end(), [](int32_t a, int32_t b) { return DescendingChapter(a, b) < 0; });
    int32_t count = 0;
    int32_t newLeague = 0;
    for (int32_t id : ids)
    {
        brask::Ref<Chapter> chapter = MatchTables::GetGameChapter(id, eCONTENT::NORMAL, mode);
        if (chapter == nullptr)
            continue;
        const int32_t chapterId = chapter->get_chapter_id();
        if (chapterId == TutorialService::st_nEventChapterId || IsClosingChapter(chapterId))
            continue;
        eCHAPTER kind = eCHAPTER::NOTHING;
        if (!ReachedKind(chapter.Get(), eCONTENT::NORMAL, kind))
            continue;
        // The ids run from high to low, so the first chapter of kind NORMAL met here is the
        // highest one. 0 means that none has been found yet, which keeps later ones from replacing
        // it.
        if (NewChapter && newLeague == 0 && kind == eCHAPTER::NORMAL)
            newLeague = chapter->get_Key();
        DragPanel->AddDataObject(GameListNORMALData::New(count++, DragPanel->ParentGrid.Get(), eCONTENT::NORMAL, kind,
                                                         chapter.Get(), std::nullopt, nullptr));
    }
    RestorePanel();

    if (!NewChapter)
    {
        DragPanel->Init(nullptr, nullptr);
        // The index is needed by both steps below, the scrolling and the slide-in, and it is read
        // from the records added above.
        SetLastPlayFindIndex();
        if (MatchManager::GetLastPlayChapter(mode) != 0)
        {
            UpdatePanelLastPlayPosition();
            DragPanel->UpdateCurrentPosition();
        }
        // Comes after the scrolling, so that the rows slide in relative to the part of the list
        // that is in view.
        SetChapterItemSlideMove();
        ShowScrollBar(true);
        return;
    }

    // The new league's row waits hidden, the grid one row up, for the opening effect.
    if (Transform* grid = DragPanel->ParentGrid.Get(); brask::IsAlive(grid))
    {
        const Vector3 at = grid->get_localPosition();
        grid->set_localPosition(Vector3(at.x, at.y + DragPanel->CellHeight, at.z));
    }
    if (menu != nullptr)
        menu->StartLeagueOpenEffect(this);
    if (AppBackButtonManager* back = AppBackButtonManager::get_Instance(); brask::IsAlive(back))
        back->set_Waiting(true);
    // If no chapter of kind NORMAL was found, the number is still 0 and nothing is saved.
    if (newLeague != 0)
        MatchManager::SetSaveShowNewLeagueMC(mode, newLeague);
    matches.m_PlayStartContent = eCONTENT::NOTHING;
    matches.m_PlayStartChapterType = eCHAPTER::NOTHING;
    if (menu != nullptr)
        menu->SetScreenCover(true);
    NewChapter = false;
    // Init comes before the loops below: the row to hide and the rows to place are both taken from
    // the panel's list.
    DragPanel->Init(nullptr, nullptr);
    if (GameObject* first = FirstLiveItem())
        first->SetActive(false);
    for (const brask::Ref<UIScrollListItemBase>& item : *DragPanel->mList)
        if (auto* row = As<MenuChapterListItem>(item.Get()); brask::IsAlive(row))
            row->StartNoSlideMovePos(As<GameListData>(row->get_dataObject()), c_fStartPosX);
    ShowScrollBar(true);
}

// Searches the data records instead of the rows, so a chapter is found by its record's index
// whether or not a row for it is in view.
void GameListNORMAL::SetLastPlayFindIndex()
{
    LastPlayFindIndex = 0;
    if (!brask::IsAlive(DragPanel.Get()))
        return;
    const int32_t last = MatchManager::GetLastPlayChapter(PlayerState::Instance().matches.CurrentMode);
    for (int32_t i = 0; i < DragPanel->DataObjectList->get_Count(); ++i)
    {
        auto* data = As<GameListNORMALData>(DragPanel->DataObjectList->get_Item(i).Get());
        if (data != nullptr && data->get_ChapterData() != nullptr && data->get_ChapterData()->get_Key() == last)
            LastPlayFindIndex = data->get_nIndex();
    }
}

void GameListNORMAL::UpdatePanelLastPlayPosition()
{
    if (!brask::IsAlive(DragPanel.Get()) || DragPanel->CellHeight <= 0.0f)
        return;
    // The scroll amount is the last played index as a share of the rows that do not fit. Twenty
    // records of height 120 in a clip of 600 leave 20 - 5 = 15, so index 3 gives 3 / 15 = 0.2.
    const float n = static_cast<float>(DragPanel->DataObjectList->get_Count());
    const float scrollable = n - m_PanelOriginClipRange.w / DragPanel->CellHeight;
    // A list that fits its clip has nothing to scroll: the amount stays 0 rather than a division by
    // zero or by a negative span.
    const float amount = scrollable > 0.0f ? std::max(0.0f, static_cast<float>(LastPlayFindIndex) / scrollable) : 0.0f;
    DragPanel->SetDragAmount(0.0f, amount, false);
    DragPanel->SetDragAmount(0.0f, amount, true);
}

// Shows a league chapter: its reward text and picture, its matches and, when a league result is
// waiting, the ranking popup. The popup is held back during the normal tutorial and after the back
// button.
void GameListNORMAL::ListInsertNormalMatchItem(zunda::UITweener* tween)
{
    ReleaseBackWait();
    ModesLobby* menu = Lobby();
    const MatchManager& matches = PlayerState::Instance().matches;
    const int32_t mode = static_cast<int32_t>(matches.CurrentMode);
    // The mode is used as an index into the league results, so it is checked against kStoryModes
    // first; a mode outside that range counts as having no result waiting.
    const bool pending = mode >= 0 && mode < kStoryModes && matches.PlayerStoryModeLeagueResult[mode] != 0;
    if (!TutorialService::Current().IsProgressTutorial(eTutorialType::NORMAL) && menu != nullptr && !BackBtnClick &&
        ChapterType == eCHAPTER::NORMAL && pending)
        menu->ShowMatchRankingPopup(true, ChapterInfo.Get());
    DeleteItemList();
    screens::SetActive(m_ParentGroupMatch.Get(), true);
    screens::SetActive(ViewPart({"NormalMatchInfo", "Free"}), false);
    screens::SetActive(ViewPart({"NormalMatchInfo", "Normal"}), true);
    // What the second number means depends on the type: for GOLD and CRY it is the amount put in
    // the text, for CARD it is the id of the character given. Without a chapter the reward is NONE
    // and 0.
    const eMissionRewardType reward =
        ChapterInfo != nullptr ? ChapterInfo->get_chapter_reword() : eMissionRewardType::NONE;
    const int32_t rate = ChapterInfo != nullptr ? ChapterInfo->get_chapter_rewordrate() : 0;
    if (auto* desc = screens::On<zunda::UILabel>(ViewPart({"NormalMatchInfo", "Normal", "LabelDesc"})))
        desc->set_text(GetLeagueWinRewardString(reward, rate));
    CreateNormalMatchItemList();
    if (Transform* types = ViewPart({"NormalMatchInfo", "Normal", "WinReward", "Type"}))
    {
        for (int32_t i = 0; i < types->get_childCount(); ++i)
            screens::SetActive(types->GetChild(i), false);
        // The pictures are named after the type's numeric value, so renumbering eMissionRewardType
        // would pick the wrong child.
        Transform* shown = screens::Child(types, "Type" + std::to_string(static_cast<int32_t>(reward)));
        screens::SetActive(shown, true);
        ResourceManager* resources = ResourceManager::get_Instance();
        DBManager* db = DBManager::get_Instance();
        if (reward == eMissionRewardType::CARD && brask::IsAlive(resources) && brask::IsAlive(db))
            if (auto* card = screens::On<zunda::UISprite>(screens::Child(shown, "Card")))
                resources->SetCharThumbnailImgSpr(card, db->GetCharacter(rate), 0, true, nullptr, 0, 0);
    }
    // Reset after the popup test above has used it, so that the next visit by way of the chapter
    // list can show the popup again.
    BackBtnClick = false;
}

// The counterpart for chapters outside the league: it has no reward and opens no ranking popup,
// and just switches the two information blocks over and fills the same slots.
void GameListNORMAL::ListInsertFreeMatchItem(zunda::UITweener* tween)
{
    ReleaseBackWait();
    DeleteItemList();
    screens::SetActive(m_ParentGroupMatch.Get(), true);
    screens::SetActive(ViewPart({"NormalMatchInfo", "Free"}), true);
    screens::SetActive(ViewPart({"NormalMatchInfo", "Normal"}), false);
    CreateNormalMatchItemList();
}

// Fills slots that the scene already holds, MatchListItem0 and so on, instead of making rows. The
// slot's number is the match's place in the chapter, and matches from c_nMaxListItemCount on have
// no slot.
void GameListNORMAL::CreateNormalMatchItemList()
{
    if (ChapterInfo == nullptr)
        return;
    brask::Array<int32_t>* matchIds = ChapterInfo->get_matchs();
    const size_t count = matchIds != nullptr ? matchIds->Length() : 0;
    const MatchManager& matches = PlayerState::Instance().matches;
    Transform* grid = ViewPart({"ListPanel", "Grid"});
    for (int32_t i = 0; i < c_nMaxListItemCount && static_cast<size_t>(i) < count; ++i)
    {
        const int32_t id = (*matchIds)[static_cast<size_t>(i)];
        brask::Ref<Match> match = MatchRow(id);
        if (match == nullptr || id == TutorialService::st_nEventMatchId)
            continue;
        auto* slot = screens::On<MenuMatchListItem>(screens::Child(grid, "MatchListItem" + std::to_string(i)));
        if (slot == nullptr)
            continue;
        if (const BasicMatch* record = matches.GetMatchInfo(id))
            slot->InitMatchListItem(eCONTENT::NORMAL, ChapterInfo.Get(), match.Get(),
                                    MatchManager::GetChapterType(*record, eCONTENT::NORMAL),
                                    MatchManager::GetNorMatchType(*record), record->MatchStatus);
        else
            // A match the player has not reached: locked.
            slot->InitMatchListItem(eCONTENT::NORMAL, ChapterInfo.Get(), match.Get(), eCHAPTER::NORMAL,
                                    eNORMALMATCH::DISABLE, 3);
    }
}

// Builds the reward line for the league view. A type without a case of its own, NONE included,
// gives null, which the caller passes on to the label.
brask::String* GameListNORMAL::GetLeagueWinRewardString(eMissionRewardType rewardType, int32_t rewardRate)
{
    auto text = [](const char* key) { return brask::Ref<brask::String>(boxes::Text(S(key)))->ToUTF8(); };
    switch (rewardType)
    {
        case eMissionRewardType::GOLD: return S(FormatValues(text("league_reward_gold"), rewardRate));
        case eMissionRewardType::CRY: return S(FormatValues(text("league_reward_stone"), rewardRate));
        case eMissionRewardType::CARD:
        {
            DBManager* db = DBManager::get_Instance();
            // For a card the rate is a character id. If the character or its name cannot be found,
            // the sentence is still built, with nothing in place of the name.
            Character* character = brask::IsAlive(db) ? db->GetCharacter(rewardRate) : nullptr;
            brask::String* name = character != nullptr ? db->GetText(character->get_Ch_Name_ID_Symbol()) : nullptr;
            return S(FormatValues(text("league_reward_card"), name != nullptr ? name->ToUTF8() : std::string()));
        }
        case eMissionRewardType::BP:
        case eMissionRewardType::EXP:
        case eMissionRewardType::FP: return boxes::Text(S(""));
        default: return nullptr;
    }
}

// The player asked for the ranking, so it opens without the conditions that
// ListInsertNormalMatchItem checks.
void GameListNORMAL::RankBtnClick()
{
    if (ModesLobby* menu = Lobby())
        menu->ShowMatchRankingPopup(true, ChapterInfo.Get());
}

// Brings the shifted grid home as in GameListSPECIAL, but on the drag panel's grid, the one that
// ListInsertChapterItem moved.
void GameListNORMAL::MoveGridByMCNewLeague()
{
    if (!brask::IsAlive(DragPanel.Get()) || !brask::IsAlive(DragPanel->ParentGrid.Get()))
        return;
    zunda::TweenPosition* tween =
        zunda::TweenPosition::Begin(ObjectOf(DragPanel->ParentGrid.Get()), c_fGridMoveTime, m_GridOriginPos);
    tween->onFinished = OnFinished::Create(this, "EndGridMove");
}

void GameListNORMAL::EndGridMove(zunda::UITweener* tween)
{
    if (brask::IsAlive(tween))
        KestoEngine::Object::Destroy(tween);
}

void GameListNORMAL::ShowNewChapterByMCNewLeague()
{
    // A deactivated row is still alive, so this finds the same row that ListInsertChapterItem hid.
    if (GameObject* first = FirstLiveItem())
        first->SetActive(true);
}

// There are no steps to undo here, so back leads straight to the main screen.
void GameListNOTHING::MainBackBtnClick()
{
    if (LobbyScreen* lobby = LobbyScreen::get_Instance())
        lobby->onGoToMain();
}

// ---- Registration

void GameListData::Register(brask::ClassBuilder<GameListData>& c)
{
    using Self = GameListData;
    // The optional end time is held in two fields, the flag m_HasEndTime and the value, which have
    // to be read together.
    c.Name("", "GameListData")
        .Field("<nIndex>k__BackingField", &Self::m_nIndex, BRASK_FIELD_PRIVATE)
        .Field("<Parent>k__BackingField", &Self::m_Parent, BRASK_FIELD_PRIVATE)
        .Field("<eContent>k__BackingField", &Self::m_eContent, BRASK_FIELD_PRIVATE)
        .Field("<eChapter>k__BackingField", &Self::m_eChapter, BRASK_FIELD_PRIVATE)
        .Field("<ChapterData>k__BackingField", &Self::m_ChapterData, BRASK_FIELD_PRIVATE)
        .Field("m_HasEndTime", &Self::m_HasEndTime, BRASK_FIELD_PRIVATE)
        .Field("<EndTime>k__BackingField", &Self::m_EndTime, BRASK_FIELD_PRIVATE)
        .Field("<ActCreate>k__BackingField", &Self::m_ActCreate, BRASK_FIELD_PRIVATE)
        .Method("get_nIndex", &Self::get_nIndex)
        .Method("set_nIndex", &Self::set_nIndex)
        .Method("get_eContent", &Self::get_eContent)
        .Method("get_eChapter", &Self::get_eChapter)
        .Method("get_ChapterData", &Self::get_ChapterData);
}

void GameListNORMALData::Register(brask::ClassBuilder<GameListNORMALData>& c)
{
    c.Name("", "GameListNORMALData");
}

void GameListSPECIALData::Register(brask::ClassBuilder<GameListSPECIALData>& c)
{
    c.Name("", "GameListSPECIALData");
}

void GameList::Register(brask::ClassBuilder<GameList>& c)
{
    using Self = GameList;
    // Some of these names are also used as strings: SlideOutThen is given the OnSlideOut methods
    // and LoadMainMatchInfo that way. Renaming one means changing it in both places, and the
    // compiler does not notice a mismatch.
    c.Name("", "GameList")
        .Field("m_transform", &Self::m_transform, BRASK_FIELD_PRIVATE)
        .Field("PanelObject", &Self::PanelObject)
        .Field("GameListInfoObject", &Self::GameListInfoObject)
        .Field("ScrollManager", &Self::ScrollManager)
        .Field("DragPanel", &Self::DragPanel)
        .Field("ChapterInfo", &Self::ChapterInfo, BRASK_FIELD_PRIVATE)
        .Field("MatchInfo", &Self::MatchInfo, BRASK_FIELD_PRIVATE)
        .Field("LoadedMainMatchInfo", &Self::LoadedMainMatchInfo)
        .Field("FriendInfo", &Self::FriendInfo, BRASK_FIELD_PRIVATE)
        .Field("ChapterType", &Self::ChapterType, BRASK_FIELD_PRIVATE)
        .Field("MatchType", &Self::MatchType, BRASK_FIELD_PRIVATE)
        .Field("NewChapter", &Self::NewChapter, BRASK_FIELD_PRIVATE)
        .Field("BackBtnClick", &Self::BackBtnClick)
        .Field("MatchListItem", &Self::MatchListItem, BRASK_FIELD_PRIVATE)
        .Field("Background", &Self::Background, BRASK_FIELD_PRIVATE)
        .Field("LastPlayFindIndex", &Self::LastPlayFindIndex, BRASK_FIELD_PRIVATE)
        .Field("m_ItemList", &Self::m_ItemList, BRASK_FIELD_PRIVATE)
        .Field("m_PanelOriginPos", &Self::m_PanelOriginPos, BRASK_FIELD_PRIVATE)
        .Field("m_PanelOriginClipRange", &Self::m_PanelOriginClipRange, BRASK_FIELD_PRIVATE)
        .Constructor(&Self::Ctor)
        .Method("Awake", &Self::Awake)
        .Method("get_ContentType", &Self::get_ContentType)
        .Method("DeleteItemList", &Self::DeleteItemList)
        .Method("InitGameList", &Self::InitGameList)
        .Method("SetGameList", &Self::SetGameList)
        .Method("CreateItemList", &Self::CreateItemList)
        .Method("SetGameListInfo", &Self::SetGameListInfo)
        .Method("MainBackBtnClick", &Self::MainBackBtnClick)
        .Method("ListInsertChapterItem", &Self::ListInsertChapterItem)
        .Method("SetLastPlayFindIndex", &Self::SetLastPlayFindIndex)
        .Method("LoadMainMatchInfo", &Self::LoadMainMatchInfo)
        .Method("ExcuteContentNothing", &Self::ExcuteContentNothing)
        .Method("UpdatePanelLastPlayPosition", &Self::UpdatePanelLastPlayPosition)
        .Method("GetChapterId", &Self::GetChapterId)
        .Method("ShowFriendList", &Self::ShowFriendList)
        .Method("OnSlideOutToChapters", &Self::OnSlideOutToChapters)
        .Method("OnSlideOutToMatches", &Self::OnSlideOutToMatches)
        .Method("OnSlideOutToFriends", &Self::OnSlideOutToFriends);
}

void GameListInfo::Register(brask::ClassBuilder<GameListInfo>& c)
{
    c.Name("", "GameListInfo")
        .Field("m_Content", &GameListInfo::m_Content)
        .Method("SetGameListInfo", &GameListInfo::SetGameListInfo);
}

void GameListNORMAL::Register(brask::ClassBuilder<GameListNORMAL>& c)
{
    using Self = GameListNORMAL;
    // InvokeClearAndCreate is reached through Invoke, the two ListInsert methods through
    // SlideOutThen and EndGridMove through a tween, each by the name given here.
    c.Name("", "GameListNORMAL")
        .Field("m_ParentGroupMatch", &Self::m_ParentGroupMatch)
        .Field("m_GridOriginPos", &Self::m_GridOriginPos, BRASK_FIELD_PRIVATE)
        .Field("m_eStoryMode", &Self::m_eStoryMode, BRASK_FIELD_PRIVATE)
        .Method("Awake", &Self::Awake)
        .Method("InvokeClearAndCreate", &Self::InvokeClearAndCreate)
        .Method("ListInsertNormalMatchItem", &Self::ListInsertNormalMatchItem)
        .Method("ListInsertFreeMatchItem", &Self::ListInsertFreeMatchItem)
        .Method("RankBtnClick", &Self::RankBtnClick)
        .Method("MoveGridByMCNewLeague", &Self::MoveGridByMCNewLeague)
        .Method("EndGridMove", &Self::EndGridMove)
        .Method("ShowNewChapterByMCNewLeague", &Self::ShowNewChapterByMCNewLeague)
        .Method("AppBackButtonClick", &Self::AppBackButtonClick);
}

void GameListSPECIAL::Register(brask::ClassBuilder<GameListSPECIAL>& c)
{
    using Self = GameListSPECIAL;
    c.Name("", "GameListSPECIAL")
        .Field("m_ParentGroupSpecial", &Self::m_ParentGroupSpecial)
        .Field("m_ParentGroupGrid", &Self::m_ParentGroupGrid)
        .Field("m_GridOriginPos", &Self::m_GridOriginPos, BRASK_FIELD_PRIVATE)
        .Method("Awake", &Self::Awake)
        .Method("OnRefreshChapter", &Self::OnRefreshChapter)
        .Method("InvokeClearAndCreate", &Self::InvokeClearAndCreate)
        .Method("ListInsertSpecialMatchItem", &Self::ListInsertSpecialMatchItem)
        .Method("MoveGridByMCNewLeague", &Self::MoveGridByMCNewLeague)
        .Method("EndGridMove", &Self::EndGridMove)
        .Method("ShowNewChapterByMCNewLeague", &Self::ShowNewChapterByMCNewLeague)
        .Method("AppBackButtonClick", &Self::AppBackButtonClick);
}

void GameListSTORY::Register(brask::ClassBuilder<GameListSTORY>& c)
{
    c.Name("", "GameListSTORY");
}

void GameListNOTHING::Register(brask::ClassBuilder<GameListNOTHING>& c)
{
    c.Name("", "GameListNOTHING").Method("MainBackBtnClick", &GameListNOTHING::MainBackBtnClick);
}
} // namespace game

namespace game
{
// The classes of this file, for the library's registration list.
void RegisterGameListClasses()
{
    // Each class with a Register above has its line here, and a new one needs its own.
    brask::ClassOf<GameListData>();
    brask::ClassOf<GameListNORMALData>();
    brask::ClassOf<GameListSPECIALData>();
    brask::ClassOf<GameList>();
    brask::ClassOf<GameListInfo>();
    brask::ClassOf<GameListNORMAL>();
    brask::ClassOf<GameListSPECIAL>();
    brask::ClassOf<GameListSTORY>();
    brask::ClassOf<GameListNOTHING>();
}
} // namespace game
