#pragma once
// MsgBoxCardList: the list of the cards a draw can give, in blocks of coloured lines in a
// scrolling panel: for a gacha event its 5-, 4- and 3-star cards with the chance of each grade,
// for a card box the cards of its two seasons. Every legend card's line gets a marker at its end.
// No sound, no back key.
#include <optional>

#include "scripting-api/behaviours/Behaviours.h"
#include "stand-ins/brask/Brask.h"
#include "stand-ins/brask/ClassLibrary.h"

namespace KestoEngine
{
class GameObject;
}
namespace zunda
{
class UIDragPanelContents;
class UIDraggablePanel;
class UILabel;
} // namespace zunda

namespace game
{
class Box;
class Symbol;
class Character;
class GachaEvent;

class MsgBoxCardList : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(MsgBoxCardList, KestoEngine::ZedaDurerurod)
public:
    using CardList = System::Collections::Generic::List<brask::Ref<Character>>;
    // The gap between the notice and the first block and between blocks; the gap between a
    // block's list and the bottom of its background.
    static constexpr float GapContents = 27.0f;
    static constexpr float GapTopSpace = 21.0f;
    // The name of the legend markers a block holds.
    static constexpr const char* c_LegendMarkerName = "LegendMarker";

    brask::Ref<zunda::UILabel> m_NoticeLabel;
    // Each block holds "TitleLabel", "ListLabel" and its background "Bg" (its local y scale is its
    // height).
    brask::Ref<KestoEngine::GameObject> m_Content5StarObj;
    brask::Ref<KestoEngine::GameObject> m_Content4StarObj;
    brask::Ref<KestoEngine::GameObject> m_Content3StarObj;
    brask::Ref<zunda::UIDraggablePanel> m_ScrollPanel;
    brask::Ref<zunda::UIDragPanelContents> m_Contents;
    brask::Ref<KestoEngine::GameObject> m_LegendTxtPrefab;

    // A null event opens nothing.
    void Open(GachaEvent* gachaInfo);
    // The cards of a box's seasons 2 and 1; a null box opens nothing.
    void OpenBoxBySeason(Box* box);
    // Fills one block: its title (with the chance in its "{0}" when there is one), one line per card
    // and, with `bCheckLegend`, a blank line between cards of different grades and the legend
    // colour on legend cards. The markers of an earlier filling are removed first.
    void Print(KestoEngine::GameObject* contentObj, Symbol* titleTxtId, CardList* dropCardList,
               std::optional<float> percent = std::nullopt, bool bCheckLegend = false);
    // Places `bottomObj` under `topObj`'s background.
    static void Sort(KestoEngine::GameObject* topObj, KestoEngine::GameObject* bottomObj);
    void OnClickCloseBtn();

private:
    void RefreshDragArea();
};
} // namespace game
