/*
 * Fills a box with the details of one buff, combining the end time passed in with the row found in
 * the buff table by the buff's id. SetMsgBoxBuff does all the work in one pass and keeps nothing
 * from its argument. A tap and the back key both end in ScreenClick, which hides the box.
 */
#include "game/ui-widgets/boxes/MsgBoxBuff.h"

#include "game/player/PlayerAssetManager.h"
#include "game/tables/TableHolders.h"
#include "game/ui-widgets/boxes/BoxConventions.h"
#include "scripting-api/bindings/ScriptingFormat.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "zunda/UILabel.h"

namespace game
{
using brask::String;

void MsgBoxBuff::SetMsgBoxBuff(const BasicBuffInfo& _BuffInfo)
{
    boxes::SetShown(this, true);
    BuffItem* item = TableHolders::GetBuffItem(_BuffInfo.BuffInfo.buff_id);
    // The box is already shown at this point, so an unknown id leaves it open.
    if (item == nullptr)
        return;
    // The time left is read once and split into parts by whole division. With 1 day, 3 hours and 5
    // minutes left, days is 1, hours is 27 % 24 = 3 and minutes is 1625 % 60 = 5, so the labels
    // read "1" and "03:05".
    const int64_t left = _BuffInfo.EndTime.get_Ticks() - System::DateTime::get_Now().get_Ticks();
    const int64_t days = left / System::DateTime::kTicksPerDay;
    const int64_t hours = left / System::DateTime::kTicksPerHour % 24;
    const int64_t minutes = left / System::DateTime::kTicksPerMinute % 60;
    boxes::SetLabel(LabelDay.Get(), String::New(std::to_string(days)));
    // The type picks the text key here and the child shown under ParentTopType below. Types other
    // than 1 and 2 do not touch LabelDouble.
    const int32_t type = item->get_buff_type();
    if (type == 1)
        boxes::SetLabel(LabelDouble.Get(), boxes::TextWith("ui_buffevent_exp_title", item->get_buff_multiple()));
    else if (type == 2)
        boxes::SetLabel(LabelDouble.Get(), boxes::TextWith("ui_buffevent_gold_title", item->get_buff_multiple()));
    boxes::SetLabel(LabelHourMin.Get(), String::New(FormatValues("{0:d2}:{1:d2}", hours, minutes)));
    // The table's length is divided as whole numbers, so 72 gives "3Day" and 36 gives "1Day".
    boxes::SetLabel(LabelTopDay.Get(), String::New(FormatValues("{0}Day", item->get_buff_time() / 24)));
    if (ParentTopType != nullptr)
        boxes::ShowOnlyChild(ParentTopType.Get(), std::to_string(type));
}

void MsgBoxBuff::ScreenClick()
{
    boxes::SetShown(this, false);
}

void MsgBoxBuff::OnEnable()
{
    boxes::RegisterBackKey(this);
}

void MsgBoxBuff::OnDisable()
{
    boxes::UnregisterBackKey(this);
}

void MsgBoxBuff::Register(brask::ClassBuilder<MsgBoxBuff>& c)
{
    using Self = MsgBoxBuff;
    c.Name("", "MsgBoxBuff")
        .Field("LabelDay", &Self::LabelDay)
        .Field("LabelDouble", &Self::LabelDouble)
        .Field("LabelHourMin", &Self::LabelHourMin)
        .Field("LabelTopDay", &Self::LabelTopDay)
        .Field("ParentTopType", &Self::ParentTopType)
        .Method("ScreenClick", &Self::ScreenClick)
        .Method("AppBackButtonClick", &Self::AppBackButtonClick)
        .Method("OnEnable", &Self::OnEnable)
        .Method("OnDisable", &Self::OnDisable);
}
} // namespace game

namespace game
{
// The classes of this file, for the library's registration list.
void RegisterMsgBoxBuffClasses()
{
    brask::ClassOf<MsgBoxBuff>();
}
} // namespace game
