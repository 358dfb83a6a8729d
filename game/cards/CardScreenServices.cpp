/*
 * Holds the one slot table, built empty on first use.
 */
#include "game/cards/CardScreenServices.h"

namespace game
{
CardScreenServices& CardScreens()
{
    static CardScreenServices services;
    return services;
}
} // namespace game
