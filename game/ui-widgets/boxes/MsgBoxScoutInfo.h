#pragma once
// MsgBoxScoutInfo: the transfer market's box about the current scout event: the event's two
// featured characters as cards, each with its text lines from the event's row, and two bars of the
// time gone in the week and in the manager period. Its buttons only close it.
#include <cstdint>

#include "game/ui-widgets/boxes/MsgBoxYNBehaviour.h"
#include "stand-ins/brask/Brask.h"
#include "stand-ins/brask/ClassLibrary.h"

namespace KestoEngine
{
class GameObject;
}
namespace zunda
{
class UILabel;
class UISlider;
} // namespace zunda

namespace game
{
class CardListUIContent;
class StEvent;
class Symbol;

class MsgBoxScoutInfo : public MsgBoxYNBehaviour
{
    BRASK_CLASS(MsgBoxScoutInfo, MsgBoxYNBehaviour)
public:
    using ObjectList = System::Collections::Generic::List<brask::Ref<KestoEngine::GameObject>>;
    using SymbolList = System::Collections::Generic::List<brask::Ref<Symbol>>;
    // The lengths of the week and of the manager period.
    static constexpr uint32_t c_WeekSeconds = 604800;
    static constexpr uint32_t c_ManagerPeriodSeconds = 1209600;

    brask::Ref<CardListUIContent> m_CardContent1;
    // Text rows, each with a label below it.
    brask::Ref<ObjectList> m_TextObjs1;
    brask::Ref<zunda::UISlider> m_SliderTime1;
    brask::Ref<zunda::UILabel> m_SliderTimeLabel1;
    brask::Ref<CardListUIContent> m_CardContent2;
    brask::Ref<ObjectList> m_TextObjs2;
    brask::Ref<zunda::UISlider> m_SliderTime2;
    brask::Ref<zunda::UILabel> m_SliderTimeLabel2;

private:
    System::DateTime m_EndTime{};
    System::DateTime m_EndTimeForManager{};
    brask::Ref<StEvent> m_Info;

public:
    StEvent* get_Info() { return m_Info.Get(); }
    void set_Info(StEvent* value) { m_Info = value; }

    // A season missing from the event table closes the box at once.
    void Open(int32_t season_id, System::DateTime endTime, System::DateTime endTimeForManager);
    // One character's card and text rows: row i shows text i when it is not empty; row 0 and the
    // rows past the texts are hidden.
    static void RenderInfo(int32_t charID, SymbolList* textIDs, CardListUIContent* cardContent, ObjectList* textObjs);

protected:
    void Render() override;
};
} // namespace game
