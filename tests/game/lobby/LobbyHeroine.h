#pragma once
// The heroine's base picture set the lobby draws on waking (Sn_Type 1, Sn_id 0), as the design
// data holds it; Clear() empties the table again.
#include "game/tables/SelenasRows.gen.h"
#include "game/tables/TableHolders.h"

namespace lobbytest
{
inline void GiveTheHeroineHerPictures()
{
    auto* rows = System::Collections::Generic::List<brask::Ref<game::Selena>>::New();
    game::Selena* base = game::Selena::New();
    base->set_Sn_Type(1);
    base->set_Sn_id(0);
    base->set_Sn_Image_am(brask::String::New("heroine_am"));
    base->set_Sn_Image_pm(brask::String::New("heroine_pm"));
    base->set_Sn_Face(brask::String::New("face_base"));
    rows->Add(base);
    game::TableHolders::SetSelenas(rows);
}

inline void ClearTheHeroinesPictures()
{
    game::TableHolders::SetSelenas(nullptr);
}
} // namespace lobbytest
