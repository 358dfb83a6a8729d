#pragma once
// Fills the stone enchant popup's slots (StonePopups, game/stones/StonePopupServices.h) with the
// message-box manager's boxes, the enchant result effect, the stone reveal, the stone management
// screen, the guaranteed enchant's step rows and its material thumbnails. Run at start-up with the
// stone management screen's seam.
namespace game
{
void InstallStonePopupServices();
}
