/*
 * Asks for confirmation before a manager position is changed, choosing the texts by whether the
 * card is put in or taken out. Open stores the position's icon name and calls the base Open, which
 * returns here through the virtual Render to draw the icon.
 */
#include "game/ui-widgets/boxes/MsgBoxYN_ChangeManagerBehaviour.h"

#include "game/resources/ResourceManager.h"
#include "zunda/UISprite.h"

namespace game
{
using brask::String;

void MsgBoxYN_ChangeManagerBehaviour::Ctor()
{
    MsgBoxYNBehaviour::Ctor();
    m_TopIconSprName = String::Empty();
}

void MsgBoxYN_ChangeManagerBehaviour::Open(System::Action* onClickYesBtnFunc, eChPosition pos, bool bUnselect)
{
    // Stored before the base Open, which renders immediately; set later, the previous position's
    // icon would be drawn.
    m_TopIconSprName = ResourceManager::get_Instance()->GetManagerBigIconSprName(pos);
    // The title key also serves as the "yes" caption, and "no" keeps its default. The base Open is
    // named with its class because the overloads here hide it.
    if (bUnselect)
        MsgBoxYNBehaviour::Open(onClickYesBtnFunc, String::New("ui_n_sc_unselect"), String::New("ui_n_info_unselect"),
                                String::New("ui_n_sc_unselect"));
    else
        MsgBoxYNBehaviour::Open(onClickYesBtnFunc, String::New("ui_n_sc_change"), String::New("ui_n_info_select"),
                                String::New("ui_n_sc_change"));
}

void MsgBoxYN_ChangeManagerBehaviour::Open(System::Action* onClickYesBtnFunc, eChPosition pos, eManagerType)
{
    // The literal false selects the bool overload, so this does not call itself.
    Open(onClickYesBtnFunc, pos, false);
}

void MsgBoxYN_ChangeManagerBehaviour::Render()
{
    // The base draws the texts and shows the close button; the icon is then added if the layout
    // has one.
    MsgBoxYNBehaviour::Render();
    if (m_TopIcon != nullptr)
        m_TopIcon->set_spriteName(m_TopIconSprName.Get());
}

void MsgBoxYN_ChangeManagerBehaviour::Register(brask::ClassBuilder<MsgBoxYN_ChangeManagerBehaviour>& c)
{
    using Self = MsgBoxYN_ChangeManagerBehaviour;
    c.Name("", "MsgBoxYN_ChangeManagerBehaviour")
        .Field("m_TopIcon", &Self::m_TopIcon)
        .Field("m_TopIconSprName", &Self::m_TopIconSprName, BRASK_FIELD_FAMILY)
        .Constructor(&Self::Ctor);
}
} // namespace game

namespace game
{
// The classes of this file, for the library's registration list.
void RegisterMsgBoxYNChangeManagerBehaviourClasses()
{
    brask::ClassOf<MsgBoxYN_ChangeManagerBehaviour>();
}
} // namespace game
