#pragma once
// BeginnerManager: the beginner's guide arrow to the battle page, in its least form: what it is
// asked is recorded in LobbyCalls().
namespace game
{
class BeginnerManager
{
public:
    static void CreateBattleInfoArrow();
    static void SetActiveBattleInfoArrow(bool bActive);
};
} // namespace game
