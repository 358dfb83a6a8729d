#pragma once
// MsgBoxYN_ChangeManagerBehaviour: the yes/no box asking whether to put a manager card into a
// manager position or take it out, with the position's large icon on top.
#include "game/player/ManagementManager.h" // eManagerType
#include "game/tables/PositionsRows.gen.h" // eChPosition
#include "game/ui-widgets/boxes/MsgBoxYNBehaviour.h"
#include "stand-ins/brask/Brask.h"

namespace zunda
{
class UISprite;
}

namespace game
{
class MsgBoxYN_ChangeManagerBehaviour : public MsgBoxYNBehaviour
{
    BRASK_CLASS(MsgBoxYN_ChangeManagerBehaviour, MsgBoxYNBehaviour)
public:
    brask::Ref<zunda::UISprite> m_TopIcon;

protected:
    brask::Ref<brask::String> m_TopIconSprName;

public:
    void Ctor();
    // `bUnselect`: the taking out; otherwise the putting in.
    void Open(System::Action* onClickYesBtnFunc, eChPosition pos, bool bUnselect);
    // The putting in (`type` is not used here).
    virtual void Open(System::Action* onClickYesBtnFunc, eChPosition pos, eManagerType type);
    brask::String* get_TopIconSprName() { return m_TopIconSprName.Get(); }

protected:
    void Render() override;
};
} // namespace game
