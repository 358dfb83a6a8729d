/*
 * Opens the inherited box as a plain notice, with no action behind it, then shows or hides the
 * icon object as the caller asked.
 */
#include "game/shop/MsgBoxVipStoreNotice.h"

#include "scripting-api/gameobjects/GameObject.h"

namespace game
{
void MsgBoxVipStoreNotice::Ctor()
{
    MsgBoxYNBehaviour::Ctor();
}

void MsgBoxVipStoreNotice::OpenNotice(brask::String* title_id, brask::String* desc_id, bool bShowTopIcon)
{
    Open(nullptr, title_id, desc_id);
    // Set on each opening, for false as well as true, so a box opened earlier with the icon does
    // not carry it into the next notice.
    if (brask::IsAlive(m_TopIconObj.Get()))
        m_TopIconObj->SetActive(bShowTopIcon);
}

void MsgBoxVipStoreNotice::Register(brask::ClassBuilder<MsgBoxVipStoreNotice>& c)
{
    using Self = MsgBoxVipStoreNotice;
    c.Name("", "MsgBoxVipStoreNotice")
        .Constructor(&Self::Ctor)
        .Field("m_TopIconObj", &Self::m_TopIconObj)
        .Method("OpenNotice", &Self::OpenNotice);
}
} // namespace game

namespace game
{
// The classes of this file, for the library's registration list.
void RegisterMsgBoxVipStoreNoticeClasses()
{
    brask::ClassOf<MsgBoxVipStoreNotice>();
}
} // namespace game
