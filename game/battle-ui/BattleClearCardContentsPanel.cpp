/*
 * Hands out a match's experience gains to the card rows of a team, held in four lists by position.
 * SetData picks the card and the gain for each row and passes them to the row, which prepares its
 * own display. When the panel's slide tween ends, the handler set in Awake is called, and
 * StartPerform sets the rows going. SetData has to come before that, since a row without a card
 * does nothing when started.
 */
#include "game/battle-ui/BattleClearCardContentsPanel.h"

#include "game/battle-ui/BattleClearCardContent.h"
#include "game/battle-ui/BattleInfo.h"
#include "game/match/Card.h"
#include "game/match/User.h"
#include "game/player/PlayerState.h"
#include "scripting-api/bindings/ScriptingFormat.h" // FormatValues
#include "zunda/TweenPosition.h"
#include "zunda/UILabel.h"

namespace game
{
// The lists start empty rather than null; the rows in them come from elsewhere.
void BattleClearCardContentsPanel::Ctor()
{
    m_FWList = RowList::New();
    m_MFList = RowList::New();
    m_DFList = RowList::New();
    m_GKList = RowList::New();
}

void BattleClearCardContentsPanel::Awake()
{
    // The name must match the one registered below. On an object without a TweenPosition nothing
    // is hooked up, and StartPerform needs another caller.
    if (zunda::TweenPosition* slide = GetComponent<zunda::TweenPosition>())
        slide->onFinished = zunda::UITweener::OnFinished::Create(this, "StartPerformByTween");
}

// The label shows exp, while the rows take their gains from cardExpList. If that is null, exp is
// used for each slot: with exp 50, each row shows +50.
void BattleClearCardContentsPanel::SetData(int32_t teamIdx, int32_t exp, IntList* cardExpList)
{
    brask::Ref<IntList> gains = cardExpList;
    if (gains == nullptr)
    {
        gains = IntList::New();
        for (int32_t i = 0; i < c_nSlotCount; ++i)
            gains->Add(exp);
    }
    // This is set before the early returns below, so the label is right even when the rows can't
    // be filled.
    if (m_ExpLabel != nullptr)
        m_ExpLabel->set_text(brask::String::New(FormatValues("+{0}", exp)));
    TeamFormation* team = PlayerState::Instance().teams.GetFormation(teamIdx);
    if (team == nullptr)
        return;
    Player* user = BattleInfo::get_Instance()->get_UserPlayer();
    Card* ace = user != nullptr ? user->GetAceCard() : nullptr;
    InvenCard* aceCard = ace != nullptr ? ace->data.Get() : nullptr;
    // The ace card's level and element go into each card lookup below, so without an ace the rows
    // are left untouched.
    if (aceCard == nullptr)
        return;
    const uint16_t aceLv = aceCard->get_Lv();
    const eChElement aceElement =
        aceCard->get_CharInfo() != nullptr ? aceCard->get_CharInfo()->get_Ch_Element() : eChElement::nothing;
    // A gain past the list's end counts as none.
    auto gainAt = [&](int32_t i) { return i < gains->get_Count() ? gains->get_Item(i) : 0; };
    // Ties a row list to its position and to the index of its first gain. The starts are three
    // apart, so the second midfielder reads gain 3 + 1 = 4. A fourth row in the forward list would
    // read gain 3, which belongs to the first midfielder.
    struct Line
    {
        RowList* rows;
        eChPosition pos;
        int32_t firstGain;
    };
    const Line lines[] = {{m_FWList.Get(), eChPosition::FW, 0},
                          {m_MFList.Get(), eChPosition::MF, 3},
                          {m_DFList.Get(), eChPosition::DF, 6},
                          {m_GKList.Get(), eChPosition::GK, 9}};
    for (const Line& line : lines)
    {
        for (int32_t i = 0; line.rows != nullptr && i < line.rows->get_Count(); ++i)
        {
            BattleClearCardContent* row = line.rows->get_Item(i).Get();
            // A skipped row still uses up its index, so the rows after it keep their own card and
            // gain.
            if (row == nullptr)
                continue;
            InvenCardRef card = team->GetCardExceptionExtra(line.pos, i, aceLv, aceElement);
            // The goalkeeper's row takes the last gain whatever its index.
            const int32_t gain = line.pos == eChPosition::GK ? gainAt(9) : gainAt(line.firstGain + i);
            // If the lookup gave no card, the row returns at once and keeps what it showed before.
            row->SetData(card.Get(), gain, line.pos);
        }
    }
}

// The rows are all started in the same call, without waiting for one another; each then follows
// its own label fade and gauge.
void BattleClearCardContentsPanel::StartPerform()
{
    for (RowList* rows : {m_FWList.Get(), m_MFList.Get(), m_DFList.Get(), m_GKList.Get()})
        for (int32_t i = 0; rows != nullptr && i < rows->get_Count(); ++i)
            if (BattleClearCardContent* row = rows->get_Item(i).Get())
                row->StartPerform();
}

void BattleClearCardContentsPanel::Register(brask::ClassBuilder<BattleClearCardContentsPanel>& c)
{
    // Awake refers to StartPerformByTween by this string, so the two have to be renamed together.
    c.Name("", "BattleClearCardContentsPanel")
        .Constructor(&BattleClearCardContentsPanel::Ctor)
        .Field("m_ExpLabel", &BattleClearCardContentsPanel::m_ExpLabel)
        .Field("m_FWList", &BattleClearCardContentsPanel::m_FWList)
        .Field("m_MFList", &BattleClearCardContentsPanel::m_MFList)
        .Field("m_DFList", &BattleClearCardContentsPanel::m_DFList)
        .Field("m_GKList", &BattleClearCardContentsPanel::m_GKList)
        .Method("Awake", &BattleClearCardContentsPanel::Awake)
        .Method("SetData", &BattleClearCardContentsPanel::SetData)
        .Method("StartPerform", &BattleClearCardContentsPanel::StartPerform)
        .Method("StartPerformByTween", &BattleClearCardContentsPanel::StartPerformByTween);
}
} // namespace game
