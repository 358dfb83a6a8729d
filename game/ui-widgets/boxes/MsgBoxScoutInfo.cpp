/*
 * Fills the scout box from one event row. Open fetches the row, keeps the two end times, shows the
 * box and calls Render, which draws both characters through the shared RenderInfo and then the two
 * time bars with their labels. Render works only from what Open kept in the members, so those must
 * be set before it runs.
 */
#include "game/ui-widgets/boxes/MsgBoxScoutInfo.h"

#include "game/cards/CardListUIContent.h"
#include "game/player/InvenCard.h"
#include "game/tables/TableHolders.h"
#include "game/ui-widgets/UIUtil.h"
#include "game/ui-widgets/boxes/BoxConventions.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "zunda/UILabel.h"
#include "zunda/UISlider.h"

namespace game
{
using brask::String;

void MsgBoxScoutInfo::Open(int32_t season_id, System::DateTime endTime, System::DateTime endTimeForManager)
{
    m_Info = TableHolders::GetStEvent(season_id);
    m_EndTime = endTime;
    m_EndTimeForManager = endTimeForManager;
    // The box is shown before Render because Render hides it again when the row is missing. In the
    // other order an unknown season would leave the box on screen.
    boxes::SetShown(this, true);
    Render();
}

void MsgBoxScoutInfo::Render()
{
    boxes::SetLabel(m_TitleLabel.Get(), boxes::Text(String::New("ui_transfer_weekly_info")));
    // Leaves before the cards, bars and time labels are touched, so on this path they are not
    // refreshed.
    if (m_Info == nullptr)
    {
        boxes::SetShown(this, false);
        return;
    }
    RenderInfo(m_Info->get_ST_banner1(), m_Info->get_ST_texts1(), m_CardContent1.Get(), m_TextObjs1.Get());
    RenderInfo(m_Info->get_ST_banner2(), m_Info->get_ST_texts2(), m_CardContent2.Get(), m_TextObjs2.Get());
    // The first bar spans 604800 seconds, which is 7 days, and the second 1209600, which is 14
    // days, each measured against its own end time.
    if (m_SliderTime1 != nullptr)
        UIUtil::SetRemainTime(m_SliderTime1.Get(), m_EndTime, c_WeekSeconds, false);
    if (m_SliderTime2 != nullptr)
        UIUtil::SetRemainTime(m_SliderTime2.Get(), m_EndTimeForManager, c_ManagerPeriodSeconds, false);
    boxes::SetLabel(m_SliderTimeLabel1.Get(), UIUtil::ConvertToRemainTimeForReset(m_EndTime));
    boxes::SetLabel(m_SliderTimeLabel2.Get(), UIUtil::ConvertToRemainTimeForReset(m_EndTimeForManager));
}

void MsgBoxScoutInfo::RenderInfo(int32_t charID, SymbolList* textIDs, CardListUIContent* cardContent,
                                 ObjectList* textObjs)
{
    if (brask::Ref<CardListUIContent>(cardContent) != nullptr)
        cardContent->set_CardInfo(InvenCard::New(0, charID, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, 0, 0, 0, false));
    // A missing list counts as empty: without texts every existing row is turned off, without rows
    // the loop does nothing.
    const int32_t texts = textIDs != nullptr ? textIDs->get_Count() : 0;
    const int32_t rows = textObjs != nullptr ? textObjs->get_Count() : 0;
    // Runs over the rows, so texts beyond them are dropped. With 4 rows and 3 non-empty texts,
    // rows 1 and 2 show, row 0 fails i >= 1 and row 3 fails i < 3, so both are turned off.
    for (int32_t i = 0; i < rows; ++i)
    {
        brask::Ref<KestoEngine::GameObject> row = textObjs->get_Item(i);
        if (row == nullptr)
            continue;
        if (i < texts)
        {
            String* text = boxes::Text(SymbolExt::GetStrSafe(textIDs->get_Item(i).Get()));
            if (text != nullptr && text->Length() > 0 && i >= 1)
            {
                row->SetActive(true);
                boxes::SetLabel(row->GetComponentInChildren<zunda::UILabel>(), text);
                continue;
            }
        }
        row->SetActive(false);
    }
}

// The two end times are not registered as fields; Open sets them on each call.
void MsgBoxScoutInfo::Register(brask::ClassBuilder<MsgBoxScoutInfo>& c)
{
    using Self = MsgBoxScoutInfo;
    c.Name("", "MsgBoxScoutInfo")
        .Field("m_CardContent1", &Self::m_CardContent1)
        .Field("m_TextObjs1", &Self::m_TextObjs1)
        .Field("m_SliderTime1", &Self::m_SliderTime1)
        .Field("m_SliderTimeLabel1", &Self::m_SliderTimeLabel1)
        .Field("m_CardContent2", &Self::m_CardContent2)
        .Field("m_TextObjs2", &Self::m_TextObjs2)
        .Field("m_SliderTime2", &Self::m_SliderTime2)
        .Field("m_SliderTimeLabel2", &Self::m_SliderTimeLabel2)
        .Field("m_Info", &Self::m_Info, BRASK_FIELD_PRIVATE);
}
} // namespace game

namespace game
{
// The classes of this file, for the library's registration list.
void RegisterMsgBoxScoutInfoClasses()
{
    brask::ClassOf<MsgBoxScoutInfo>();
}
} // namespace game
