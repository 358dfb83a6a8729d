#pragma once
// PackageNoticeForReviewBehaviour: the review server's package notice, a plain list of buttons,
// one per package on offer (bonus, superb, legend, daily and one-year), laid out by a grid.
#include "scripting-api/behaviours/Behaviours.h"
#include "stand-ins/brask/Brask.h"

namespace KestoEngine
{
class GameObject;
} // namespace KestoEngine

namespace zunda
{
class UIGrid;
} // namespace zunda

namespace game
{
class PackageNoticeForReviewBehaviour : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(PackageNoticeForReviewBehaviour, KestoEngine::ZedaDurerurod)
public:
    brask::Ref<KestoEngine::GameObject> m_BonusPackageObj;
    brask::Ref<KestoEngine::GameObject> m_SuperbPackageObj;
    brask::Ref<KestoEngine::GameObject> m_LegendPackageObj;
    brask::Ref<KestoEngine::GameObject> m_DailyPackageObj;
    brask::Ref<KestoEngine::GameObject> m_1YearPackObj;
    brask::Ref<zunda::UIGrid> m_Grid;

    void Refresh();
    void Stop();
    void StopAndReqInfo(bool bCompleteCoolTm);
    void OnClickBonus();
    void OnClickSuperb();
    void OnClickLegend();
    void OnClickDaily();
};
} // namespace game
