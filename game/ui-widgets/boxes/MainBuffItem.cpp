/*
 * Fills one buff icon from a buff record and its table row, and keeps it blinking. CreateBuffItem
 * stores a copy of the record, which the tap later hands to the buff box. The blink is a loop
 * through three methods: RestartBlink runs the tween, its end calls EndAlpha, and EndAlpha starts
 * the coroutine that rests and calls RestartBlink again.
 */
#include "game/ui-widgets/boxes/MainBuffItem.h"

#include <string>

#include "game/tables/ShopRows.gen.h" // BuffItem
#include "game/tables/TableHolders.h"
#include "game/ui-widgets/UIUtil.h"
#include "game/ui-widgets/boxes/BoxConventions.h"
#include "game/ui-widgets/boxes/MsgBoxBuff.h"
#include "game/ui-widgets/boxes/MsgBoxManager.h"
#include "game/ui-widgets/controls/TweenAlphaGroup.h"
#include "scripting-api/bindings/ScriptingFormat.h"
#include "zunda/UILabel.h"

namespace game
{
void MainBuffItem::RestartBlink()
{
    // Without a living tween the loop ends here, as no later end can call EndAlpha.
    if (!brask::IsAlive(TwAlphaGroup.Get()))
        return;
    TwAlphaGroup->Reset();
    TwAlphaGroup->set_enabled(true);
    TwAlphaGroup->onFinished = zunda::UITweener::OnFinished::Create(this, "EndAlpha");
}

void MainBuffItem::CreateBuffItem(const BasicBuffInfo* _BuffInfo)
{
    // A null record leaves the icon as it was, blink included.
    if (_BuffInfo == nullptr)
        return;
    // Copied before the row is looked up, so a tap opens the box for this buff even when the table
    // has no row for it.
    m_BuffInfo = *_BuffInfo;
    RestartBlink();
    BuffItem* row = TableHolders::GetBuffItem(m_BuffInfo.BuffInfo.buff_id);
    // Without a row the kind and the multiplier stay as they were; the time still counts down.
    if (row == nullptr)
        return;
    // A row of type 3 shows the child named "3".
    if (ParentType != nullptr)
        boxes::ShowOnlyChild(ParentType.Get(), std::to_string(row->get_buff_type()));
    UpdateRemainTime(m_BuffInfo.EndTime - System::DateTime::get_Now());
    boxes::SetLabel(LabelDouble.Get(), brask::String::New(FormatValues("x{0}", row->get_buff_multiple())));
}

void MainBuffItem::UpdateRemainTime(System::TimeSpan RemainTime)
{
    // The caller works out the time left, so the label can be refreshed without filling the whole
    // icon again.
    boxes::SetLabel(LabelDay.Get(), UIUtil::ConvertToRemainTimeBuff(RemainTime, brask::String::New(kDayText)));
}

void MainBuffItem::BuffItemClick()
{
    MsgBoxManager* boxes = MsgBoxManager::get_Instance();
    if (brask::IsAlive(boxes) && brask::IsAlive(boxes->MsgBoxBuffPopup.Get()))
        boxes->MsgBoxBuffPopup->SetMsgBoxBuff(m_BuffInfo);
}

void MainBuffItem::EndAlpha(zunda::UITweener* tween)
{
    // The rest needs a wait, which this callback cannot do itself, so a coroutine takes over.
    StartCoroutine(ReEnableTwAlpha());
}

brask::Enumerator MainBuffItem::ReEnableTwAlpha()
{
    // The callback is taken off for the rest, so the tween cannot start a second coroutine
    // meanwhile; RestartBlink sets it again.
    if (brask::IsAlive(TwAlphaGroup.Get()))
        TwAlphaGroup->onFinished = nullptr;
    co_yield KestoEngine::WaitForSeconds::New(kBlinkRest);
    RestartBlink();
}

// "EndAlpha" is also the text RestartBlink builds its callback from, so the two must be changed
// together.
void MainBuffItem::Register(brask::ClassBuilder<MainBuffItem>& c)
{
    using Self = MainBuffItem;
    c.Name("", "MainBuffItem")
        .Field("ParentType", &Self::ParentType)
        .Field("TwAlphaGroup", &Self::TwAlphaGroup)
        .Field("LabelDay", &Self::LabelDay)
        .Field("LabelDouble", &Self::LabelDouble)
        .Method("BuffItemClick", &Self::BuffItemClick)
        .Method("EndAlpha", &Self::EndAlpha)
        .Method("ReEnableTwAlpha", &Self::ReEnableTwAlpha);
}
} // namespace game

namespace game
{
// The classes of this file, for the library's registration list.
void RegisterMainBuffItemClasses()
{
    brask::ClassOf<MainBuffItem>();
}
} // namespace game
