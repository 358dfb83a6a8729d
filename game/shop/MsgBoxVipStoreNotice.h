#pragma once
// MsgBoxVipStoreNotice: the VIP store's notice (the dimension-stone shortage, a refused purchase),
// with the dimension stone icon over the text when asked.
#include "game/ui-widgets/boxes/MsgBoxYNBehaviour.h"

namespace KestoEngine
{
class GameObject;
}

namespace game
{
class MsgBoxVipStoreNotice : public MsgBoxYNBehaviour
{
    BRASK_CLASS(MsgBoxVipStoreNotice, MsgBoxYNBehaviour)
public:
    brask::Ref<KestoEngine::GameObject> m_TopIconObj;

    void Ctor();
    // A notice (no yes action) of the keys; null keys show nothing there.
    void OpenNotice(brask::String* title_id, brask::String* desc_id, bool bShowTopIcon);
};
} // namespace game
