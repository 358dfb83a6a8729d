#pragma once
// MsgBoxYN_TransferHoldBehaviour: the yes/no box that confirms holding (index > 0) or releasing
// (index 0) a transfer-market slot on a friend for a crystal price; yes sends CS_Transfer_Hold with
// the index captured when the box opened.
#include "game/ui-widgets/boxes/MsgBoxYNBehaviour.h"
#include "stand-ins/brask/Brask.h"
#include "stand-ins/brask/ClassLibrary.h"

namespace KestoEngine
{
class GameObject;
}

namespace game
{
class MsgBoxYN_TransferHoldBehaviour : public MsgBoxYNBehaviour
{
    BRASK_CLASS(MsgBoxYN_TransferHoldBehaviour, MsgBoxYNBehaviour)
public:
    using Objects = System::Collections::Generic::List<brask::Ref<KestoEngine::GameObject>>;
    // Shown while the box offers a hold, and while it offers a release; made empty by the
    // constructor, filled by the scene.
    brask::Ref<Objects> m_HoldOn;
    brask::Ref<Objects> m_HoldOff;

    void Ctor();
    void OpenTransferHold(int32_t index, int32_t price);
    static void OnTransferHold(int32_t index);
};
} // namespace game
