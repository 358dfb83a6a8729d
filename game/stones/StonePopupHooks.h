#pragma once
// Fills the stone enchant popup's slots (StonePopups, game/stones/StonePopupServices.h) with the
// message-box manager's boxes, the enchant result effect, the stone reveal and the stone management
// screen. Run at start-up with the stone management screen's seam.
namespace game
{
void InstallStonePopupServices();
}
