#pragma once
// MsgBoxYN_BuyBeginnerPackage: the yes/no box listing what the beginner package holds, one reward
// slot per item on a grid centred under the box, with the dimension stones its crystals bring.
// Each slot holds, under its child "Reward", one child per reward kind named as the kind, each
// with a "RewardIcon" and a "RewardLabel". A missing product row or contents record leaves the box
// closed.
#include <cstdint>

#include "game/messages/Messages.gen.h"
#include "game/ui-widgets/boxes/MsgBoxYNBehaviour.h"
#include "stand-ins/brask/Brask.h"
#include "stand-ins/brask/ClassLibrary.h"

namespace KestoEngine
{
class GameObject;
class Transform;
} // namespace KestoEngine
namespace zunda
{
class UIGrid;
}

namespace game
{
class RewardData;
class crystal;

class MsgBoxYN_BuyBeginnerPackage : public MsgBoxYNBehaviour
{
    BRASK_CLASS(MsgBoxYN_BuyBeginnerPackage, MsgBoxYNBehaviour)
public:
    using Objects = System::Collections::Generic::List<brask::Ref<KestoEngine::GameObject>>;
    using RewardList = System::Collections::Generic::List<brask::Ref<RewardData>>;

    brask::Ref<Objects> m_RewardObjList;
    brask::Ref<zunda::UIGrid> m_Grid;
    brask::Ref<zunda::UILabel> m_DimensionStoneCntLabel;
    brask::Ref<crystal> m_PackageInfo;
    // The package's contents record, valid while m_HasPackagePrice.
    BasicCash m_PackagePriceInfo{};
    bool m_HasPackagePrice;
    brask::Ref<RewardList> m_RewardInfoList;

    void Ctor();
    void Open() { ConfirmOpen(); }
    void ConfirmOpen();
    // Shows `data` in slot `obj`: no data hides the slot; a kind without its child leaves it as it was.
    static void RenderObj(KestoEngine::GameObject* obj, RewardData* data);
    // Fills the "RewardIcon" and "RewardLabel" of a slot's kind child. `giftBox` leaves out the
    // kinds the gift box does not show (friendship points, stamina, league points, tickets, boxes).
    static void FillRewardKind(KestoEngine::Transform* kind, RewardData* data, bool giftBox);

protected:
    void Render() override;
};
} // namespace game
