#pragma once
// The stone inventory's replies (count, list, add, update, remove, and the inventory steps of the
// option re-grant and its commit) and the results of the stone screens' requests (enchant, sell,
// evolution, equip, combine), handled by this library: installed in the reply table when the
// library's classes register.
namespace game
{
void InstallVornStoneReplies();
} // namespace game
