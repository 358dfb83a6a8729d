/*
 * Turns an emblem number into two sprite names and puts them on the flag and mark sprites, each
 * only if its slot is alive; the club overload passes on the club's number.
 */
#include "game/social/EmblemBehaviour.h"

#include "game/player/ClubManager.h" // the emblem's sprite names
#include "zunda/UISprite.h"

namespace game
{
void EmblemBehaviour::SetData(int32_t em)
{
    if (brask::IsAlive(m_EmblemFlagBg.Get()))
        m_EmblemFlagBg->set_spriteName(brask::String::New(ClubManager::FlagSpriteName(em)));
    if (brask::IsAlive(m_EmblemSymbol.Get()))
        m_EmblemSymbol->set_spriteName(brask::String::New(ClubManager::MarkSpriteName(em)));
}

void EmblemBehaviour::SetData(const BasicClub& club)
{
    SetData(club.emblem);
}

void EmblemBehaviour::Register(brask::ClassBuilder<EmblemBehaviour>& c)
{
    // Overload picks the int32_t SetData, as the bare name is ambiguous between the two.
    c.Name("", "EmblemBehaviour")
        .Field("m_EmblemFlagBg", &EmblemBehaviour::m_EmblemFlagBg)
        .Field("m_EmblemSymbol", &EmblemBehaviour::m_EmblemSymbol)
        .Method("SetData", brask::Overload<void(int32_t)>(&EmblemBehaviour::SetData));
}
} // namespace game
