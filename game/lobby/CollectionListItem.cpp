/*
 * Fills one row of the collection book and runs its page switch and reward blinking. SetData
 * copies the player's state into the row, draws the first page through RenderCharacters and then
 * takes one of two paths: rows without a reward may get page buttons, rows with one get the
 * completion text and SetRewardState. The page buttons go through SwitchPage, which starts a
 * fade-out; its end action redraws the cells and schedules the fade-in. The animations are chained
 * by end actions attached in Init, so Init has to run before any of them is played.
 */
#include "game/lobby/CollectionListItem.h"

#include <algorithm>
#include <string>

#include "game/core/AsClass.h"
#include "game/dbmanager/DBManager.h"
#include "game/lobby/CollectionBookParts.h"
#include "game/lobby/CollectionListCharacter.h"
#include "game/lobby/CollectionPanel.h"
#include "game/lobby/DailyEventPopup.h"
#include "game/lobby/MenuMain.h"
#include "game/player/ServerLink.h"
#include "game/tables/CollectionsRows.gen.h"
#include "game/ui-widgets/controls/TweenAlphaGroup.h"
#include "scripting-api/bindings/ScriptingFormat.h" // FormatValues
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "scripting-api/physics/Collider.h"
#include "zunda/UIButtonColor.h" // UIButton
#include "zunda/UILabel.h"
#include "zunda/UISprite.h"
#include "zunda/UIWidget.h"

namespace game
{
namespace
{
using collectionbook::Replay;
using collectionbook::SetActive;
using collectionbook::SetAlphaUnder;

constexpr float kDisabledButtonAlpha = 0.3f;
constexpr float kDimmedRewardAlpha = 0.3f;
// The cells fade in this long after they were redrawn.
constexpr float kItemFadeInDelay = 0.1f;
// Cells past this index stand on the row's second line.
constexpr int32_t kLastCellOfFirstLine = 6;
// The byte size equals the number of slots only because each slot's state takes one byte; with a
// wider element type this would have to be divided by the element size.
constexpr size_t kStateSlots = sizeof(BasicCollection::card);

// Stops the tween where it stands and leaves the current alpha as it is, so a caller that wants a
// certain look sets the alpha afterwards.
void Disable(zunda::UITweener* tween)
{
    if (brask::IsAlive(tween))
        tween->set_enabled(false);
}

void SetAlpha(TweenAlphaGroup* group, float alpha)
{
    if (brask::IsAlive(group))
        group->set_alpha(alpha);
}

brask::String* CollectionText(const char* key)
{
    return DBManager::get_Instance()->GetText(brask::String::New(key));
}
} // namespace

void CollectionListItem::Ctor()
{
    m_Characters = CharacterList::New();
}

// Attaches the end actions once per row; SetData calls this on every fill and m_IsInit makes the
// later calls return at once.
void CollectionListItem::Init()
{
    if (m_IsInit)
        return;
    m_IsInit = true;
    // The effect and the text restart each other when they end, which makes an endless blink until
    // SetRewardState disables both.
    if (brask::IsAlive(m_RewardCompleteEffTw.Get()))
        m_RewardCompleteEffTw->onFinished = zunda::UITweener::OnFinished::Create(this, "OnRewardEffFinished");
    if (brask::IsAlive(m_RewardTxtTw.Get()))
        m_RewardTxtTw->onFinished = zunda::UITweener::OnFinished::Create(this, "OnRewardTxtFinished");
    if (brask::IsAlive(m_TwAlphaCharacters.Get()))
        m_TwAlphaCharacters->onFinished = zunda::UITweener::OnFinished::Create(this, "OnCharactersFaded");
}

void CollectionListItem::OnRewardEffFinished(zunda::UITweener*)
{
    Replay(m_RewardTxtTw.Get(), true);
}

void CollectionListItem::OnRewardTxtFinished(zunda::UITweener*)
{
    Replay(m_RewardCompleteEffTw.Get(), true);
}

void CollectionListItem::OnCharactersFaded(zunda::UITweener* tween)
{
    // Only a fade-out (the tween ran forward) redraws; the fade-in that follows ends here too.
    if (tween == nullptr || tween->get_direction() != AnimationOrTween::Direction::Forward)
        return;
    // The cells are redrawn while they are faded out, so the change of characters is not seen. The
    // fade-in is started by name, which needs FadeInCharacters to stay registered under exactly
    // that name.
    RenderCharacters();
    Invoke(brask::String::New("FadeInCharacters"), kItemFadeInDelay);
}

void CollectionListItem::SetData(Collection* info, const BasicCollection* state)
{
    Init();
    m_CollectionInfo = info;
    // This is true even when no state was passed: the zeroed state below then draws each character
    // as not owned.
    m_HasState = info != nullptr;
    // Cleared first, so that nothing of an earlier collection survives when no state is passed.
    m_StateInfo = BasicCollection{};
    // The state is copied, so the pointer need not outlive the call; CollectionPanel::BuildRows
    // passes the address of a loop-local value.
    if (state != nullptr)
        m_StateInfo = *state;
    else if (info != nullptr)
        m_StateInfo.id = info->get_Col_ID();
    if (info == nullptr)
        return;

    brask::String* name = DBManager::get_Instance()->GetText(info->get_Col_Team_Id_Symbol());
    if (brask::IsAlive(m_TitleLabel.Get()))
        m_TitleLabel->set_text(name);
    // The first slot is the leader; whether it is owned evolved is kept for OnClickStoryBtn, which
    // passes it to the story popup.
    m_IsLeaderEvolutioned = m_StateInfo.card[0] == 2;
    // The page must be back at 0 before RenderCharacters runs, because the slot index is counted
    // from m_CurPage.
    m_CurPage = 0;
    m_MaxPage = 0;
    SetActive(m_PageObj.Get(), false);

    const bool complete = RenderCharacters();
    // A reward amount below 1 marks a collection without a reward; only these rows can have more
    // than one page.
    if (info->get_Col_Rewordrate() < 1)
    {
        // The highest page index, counted from 0: 14 players give 13 / 14 = 0, 15 give 14 / 14 = 1
        // and 28 give 27 / 14 = 1.
        m_MaxPage = (info->GetPlayerCnt() - 1) / CntPerPage;
        if (info->GetPlayerCnt() > CntPerPage)
        {
            SetActive(m_PageObj.Get(), true);
            RenderPage();
        }
        if (brask::IsAlive(m_CompleteLabel.Get()))
            m_CompleteLabel->set_text(brask::String::New(""));
        SetActive(m_RewardParentObj.Get(), false);
        // Rows without a reward carry no evolution marks; a second line of cells gets its closing line.
        int32_t lastActive = -1;
        const int32_t cells = m_Characters != nullptr ? m_Characters->get_Count() : 0;
        for (int32_t i = 0; i < cells; ++i)
        {
            // The active flag was just set by RenderCharacters, so this loop has to come after it;
            // hidden cells must not count towards the last active index.
            CollectionListCharacter* cell = m_Characters->get_Item(i).Get();
            if (!brask::IsAlive(cell) || !brask::Ref<KestoEngine::GameObject>(cell->get_gameObject())->get_activeSelf())
                continue;
            // The label's parent is switched off, not just the label, so whatever else hangs under
            // that parent disappears with it.
            if (brask::IsAlive(cell->m_EvolutionLabel.Get()))
                SetActive(brask::Ref<KestoEngine::Transform>(cell->m_EvolutionLabel->get_transform())->get_parent(),
                          false);
            lastActive = i;
        }
        // Seven cells end at index 6 and stay on the first line; an eighth, at index 7, needs the
        // closing line. A row with a second page gets it in any case.
        if (lastActive > kLastCellOfFirstLine || m_MaxPage >= 1)
            SetActive(m_Endline2.Get(), true);
        return;
    }

    SetActive(m_RewardParentObj.Get(), true);
    if (brask::IsAlive(m_CompleteLabel.Get()))
    {
        m_CompleteLabel->set_color(complete ? CompleteColor() : NotCompleteColor());
        const std::string shown = brask::Ref<brask::String>(name)->ToUTF8();
        std::string text;
        // The text has three cases: complete with the reward already taken, complete with the
        // reward still waiting (filled with the team name), and incomplete (filled with the team
        // name and the reward amount).
        if (complete && m_StateInfo.reward != 0)
            text = brask::Ref<brask::String>(CollectionText("ui_collection_reward_gain"))->ToUTF8();
        else if (complete)
            text = FormatValues(brask::Ref<brask::String>(CollectionText("ui_collection_achieve"))->ToUTF8(), shown);
        else
            text = FormatValues(brask::Ref<brask::String>(CollectionText("ui_collection_advertisement"))->ToUTF8(),
                                shown, info->get_Col_Rewordrate());
        m_CompleteLabel->set_text(brask::String::New(text));
    }
    if (brask::IsAlive(m_RewardValueLabel.Get()))
        m_RewardValueLabel->set_text(brask::String::New(std::to_string(info->get_Col_Rewordrate())));
    if (brask::IsAlive(m_RewardIcon.Get()))
        m_RewardIcon->set_spriteName(DailyRewardDay::GetKindSpriteName(info->get_Col_Reword()));
    SetRewardState(complete, m_StateInfo.reward == 1);
}

bool CollectionListItem::RenderCharacters()
{
    if (m_CollectionInfo == nullptr || !m_HasState)
        return false;
    // Starts out true and is cleared by the first missing character, so a page that draws no
    // characters counts as complete.
    bool complete = true;
    brask::Array<brask::Ref<ColPlayerInfo>>* slots = m_CollectionInfo->get_ColPlayerInfoList();
    const int32_t slotCount = slots != nullptr ? static_cast<int32_t>(slots->Length()) : 0;
    const int32_t cells = m_Characters != nullptr ? m_Characters->get_Count() : 0;
    for (int32_t i = 0; i < cells; ++i)
    {
        CollectionListCharacter* cell = m_Characters->get_Item(i).Get();
        if (!brask::IsAlive(cell))
            continue;
        // Cell 3 on page 1 shows slot 3 + 1 * 14 = 17.
        const int32_t d = i + m_CurPage * CntPerPage;
        // The state holds one byte per slot; a slot past them is not drawn.
        if (d >= slotCount || static_cast<size_t>(d) >= kStateSlots)
        {
            SetActive(cell->get_gameObject(), false);
            continue;
        }
        ColPlayerInfo* slot = (*slots)[static_cast<uintptr_t>(d)].Get();
        const uint8_t state = m_StateInfo.card[d];
        cell->SetData(slot, state);
        // States 1 and 2 both count as owned. An empty slot has no character to collect, so it
        // does not hold back completion.
        if (state == 0 && slot != nullptr && slot->get_Col_Player_N() != 0)
            complete = false;
    }
    return complete;
}

// Pages are counted from 0 but shown from 1: on the first of two pages m_CurPage is 0 and
// m_MaxPage is 1, the label reads 1 / 2 and only the next button is enabled.
void CollectionListItem::RenderPage()
{
    EnablePageBtn(m_PrevPageBtn.Get(), m_CurPage > 0);
    EnablePageBtn(m_NextPageBtn.Get(), m_CurPage < m_MaxPage);
    if (brask::IsAlive(m_PageLabel.Get()))
        m_PageLabel->set_text(brask::String::New(FormatValues("[FEC534]{0}[-] / {1}", m_CurPage + 1, m_MaxPage + 1)));
}

// A disabled button stays visible but dimmed, and its collider is switched off so that it takes no
// taps. A button without a collider is still dimmed.
void CollectionListItem::EnablePageBtn(zunda::UIButton* btn, bool bEnable)
{
    if (!brask::IsAlive(btn))
        return;
    brask::Ref<KestoEngine::GameObject> go = btn->get_gameObject();
    if (auto* collider = static_cast<KestoEngine::Collider*>(go->get_collider()); brask::IsAlive(collider))
        collider->set_enabled(bEnable);
    SetAlphaUnder(go.Get(), bEnable ? 1.0f : kDisabledButtonAlpha);
}

void CollectionListItem::SetRewardState(bool bComplete, bool isGetted)
{
    // All three are stopped before any alpha is set: a tween still running would overwrite the
    // values below, and its end action would start the other one again.
    Disable(m_RewardBodyTw.Get());
    Disable(m_RewardTxtTw.Get());
    Disable(m_RewardCompleteEffTw.Get());
    // Nothing to claim: a taken reward is shown at full alpha with the check mark, an unreached
    // one at 0.3 without it. The taken state decides even if the characters are not complete.
    if (!bComplete || isGetted)
    {
        SetActive(m_RewardCompleteEffTw.Get(), false);
        const float alpha = isGetted ? 1.0f : kDimmedRewardAlpha;
        SetAlpha(m_RewardBodyTw.Get(), alpha);
        SetAlpha(m_RewardTxtTw.Get(), alpha);
        SetActive(m_GetCheckObj.Get(), isGetted);
        return;
    }
    // Waiting to be claimed: the effect starts the blinking turn with the text.
    SetActive(m_RewardCompleteEffTw.Get(), true);
    Replay(m_RewardCompleteEffTw.Get(), true);
    // The text stays invisible during the effect's turn; OnRewardEffFinished then plays it.
    SetAlpha(m_RewardTxtTw.Get(), 0.0f);
    SetActive(m_GetCheckObj.Get(), false);
}

// Plays the fade backward. OnCharactersFaded is called at its end as well and ignores it because
// of the direction, otherwise the row would redraw and fade in without end.
void CollectionListItem::FadeInCharacters()
{
    Replay(m_TwAlphaCharacters.Get(), false);
}

void CollectionListItem::SwitchPage(int32_t page)
{
    // The page number and buttons change at once, while the cells follow at the end of the
    // fade-out. They are drawn from m_CurPage at that moment, so two quick taps show the page
    // chosen last.
    m_CurPage = page;
    RenderPage();
    // Without a fade there is no end action to redraw the cells, so it is done here.
    if (!brask::IsAlive(m_TwAlphaCharacters.Get()))
    {
        RenderCharacters();
        return;
    }
    m_TwAlphaCharacters->RefreshWidgetList();
    // A fade-in still waiting from the previous switch would turn the new fade-out around; it
    // would then not end forward, and OnCharactersFaded would skip the redraw.
    CancelInvoke(brask::String::New("FadeInCharacters"));
    Replay(m_TwAlphaCharacters.Get(), true);
}

void CollectionListItem::OnClickPrevPageBtn()
{
    // Clamped at the first page, as the next button is clamped at m_MaxPage, so m_CurPage stays a
    // valid page index.
    SwitchPage(std::max(0, m_CurPage - 1));
}

void CollectionListItem::OnClickNextPageBtn()
{
    SwitchPage(std::min(m_MaxPage, m_CurPage + 1));
}

// Only sends the request with the collection's id. The row keeps its look until SetData is called
// with a new state, since nothing else writes m_StateInfo.
void CollectionListItem::OnClickGetBtn()
{
    if (m_CollectionInfo == nullptr)
        return;
    CS_CollectionReward* request = CS_CollectionReward::New();
    request->id = m_CollectionInfo->get_Col_ID();
    ServerLink::Screens::ReqSendMsg(request, false);
}

void CollectionListItem::OnClickStoryBtn()
{
    // The story popup belongs to the panel, so a tap does nothing while the panel is missing or
    // not visible in the hierarchy.
    CollectionPanel* panel = CollectionPanel::OfLobby();
    if (panel == nullptr || !panel->get_gameObject()->get_activeInHierarchy())
        return;
    panel->OpenCollectionPopup(m_CollectionInfo.Get(), m_IsLeaderEvolutioned);
}

void CollectionListItem::Register(brask::ClassBuilder<CollectionListItem>& c)
{
    using Self = CollectionListItem;
    // The end actions in Init and the delayed fade-in find their methods by these strings, so
    // renaming one means changing both places. m_HasState and m_StateInfo are not registered as
    // fields.
    c.Name("", "CollectionListItem")
        .Constructor(&Self::Ctor)
        .Field("m_TitleLabel", &Self::m_TitleLabel)
        .Field("m_CompleteLabel", &Self::m_CompleteLabel)
        .Field("m_RewardValueLabel", &Self::m_RewardValueLabel)
        .Field("m_RewardIcon", &Self::m_RewardIcon)
        .Field("m_Characters", &Self::m_Characters)
        .Field("m_TwAlphaCharacters", &Self::m_TwAlphaCharacters)
        .Field("m_PageObj", &Self::m_PageObj)
        .Field("m_PrevPageBtn", &Self::m_PrevPageBtn)
        .Field("m_NextPageBtn", &Self::m_NextPageBtn)
        .Field("m_PageLabel", &Self::m_PageLabel)
        .Field("m_RewardParentObj", &Self::m_RewardParentObj)
        .Field("m_RewardBodyTw", &Self::m_RewardBodyTw)
        .Field("m_RewardTxtTw", &Self::m_RewardTxtTw)
        .Field("m_RewardCompleteEffTw", &Self::m_RewardCompleteEffTw)
        .Field("m_GetCheckObj", &Self::m_GetCheckObj)
        .Field("m_Endline2", &Self::m_Endline2)
        .Field("m_IsLeaderEvolutioned", &Self::m_IsLeaderEvolutioned, BRASK_FIELD_PRIVATE)
        .Field("m_IsInit", &Self::m_IsInit, BRASK_FIELD_PRIVATE)
        .Field("m_CollectionInfo", &Self::m_CollectionInfo, BRASK_FIELD_PRIVATE)
        .Field("m_CurPage", &Self::m_CurPage, BRASK_FIELD_PRIVATE)
        .Field("m_MaxPage", &Self::m_MaxPage, BRASK_FIELD_PRIVATE)
        .Method("Init", &Self::Init)
        .Method("FadeInCharacters", &Self::FadeInCharacters)
        .Method("OnClickPrevPageBtn", &Self::OnClickPrevPageBtn)
        .Method("OnClickNextPageBtn", &Self::OnClickNextPageBtn)
        .Method("OnClickGetBtn", &Self::OnClickGetBtn)
        .Method("OnClickStoryBtn", &Self::OnClickStoryBtn)
        .Method("OnRewardEffFinished", &Self::OnRewardEffFinished)
        .Method("OnRewardTxtFinished", &Self::OnRewardTxtFinished)
        .Method("OnCharactersFaded", &Self::OnCharactersFaded);
}
} // namespace game

namespace game
{
// The classes of this file, for the library's registration list.
void RegisterCollectionListItemClasses()
{
    brask::ClassOf<CollectionListItem>();
}
} // namespace game
