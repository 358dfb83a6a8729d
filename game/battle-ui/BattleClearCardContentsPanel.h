#pragma once
// BattleClearCardContentsPanel: the result popup's team panel: the account experience gained and
// one row per formation slot (three forwards, midfielders and defenders, the goalkeeper), each
// with the card's gain. When the panel's slide-in tween ends, every row starts its performance.
#include <cstdint>

#include "scripting-api/behaviours/Behaviours.h"
#include "stand-ins/brask/ClassLibrary.h"

namespace zunda
{
class UILabel;
class UITweener;
} // namespace zunda

namespace game
{
class BattleClearCardContent;

class BattleClearCardContentsPanel : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(BattleClearCardContentsPanel, KestoEngine::ZedaDurerurod)
public:
    using RowList = System::Collections::Generic::List<brask::Ref<BattleClearCardContent>>;
    using IntList = System::Collections::Generic::List<int32_t>;
    // The gains of the ten slots: forwards 0-2, midfielders 3-5, defenders 6-8, the goalkeeper 9.
    static constexpr int32_t c_nSlotCount = 10;

    brask::Ref<zunda::UILabel> m_ExpLabel;
    brask::Ref<RowList> m_FWList;
    brask::Ref<RowList> m_MFList;
    brask::Ref<RowList> m_DFList;
    brask::Ref<RowList> m_GKList;

    void Ctor();
    // The slide-in's end starts the rows.
    void Awake();
    // Fills the rows from line-up `teamIdx` (its empty slots as placeholders of the ace's level and
    // element); without a per-card list every row gains `exp`.
    void SetData(int32_t teamIdx, int32_t exp, IntList* cardExpList);
    void StartPerform();
    void StartPerformByTween(zunda::UITweener* tw) { StartPerform(); }
};
} // namespace game
