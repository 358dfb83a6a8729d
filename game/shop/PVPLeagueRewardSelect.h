#pragma once
// The league reward choice at a season's end: three offers (GP, gold, a Vorn stone box), each
// possibly a jackpot, under the badge of the player's league. A press sends the offer's index;
// the reply closes the popup and hands (type, amount, gold bonus for the gold offer) to the caller.
// The device back action waits while the popup is up.
#include <cstdint>

#include "scripting-api/behaviours/Behaviours.h"
#include "stand-ins/brask/Brask.h"
#include "stand-ins/brask/ClassLibrary.h"

namespace KestoEngine
{
class GameObject;
}
namespace zunda
{
class UILabel;
class UISprite;
} // namespace zunda

namespace game
{
class SC_GalaxyEarnMatchReward;
class SC_GalaxyLeagueComplete;
class SC_GalaxyMatchRewardInfo;

class PVPLeagueRewardSelect : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(PVPLeagueRewardSelect, KestoEngine::ZedaDurerurod)
public:
    using ObjectList = System::Collections::Generic::List<brask::Ref<KestoEngine::GameObject>>;
    using LabelList = System::Collections::Generic::List<brask::Ref<zunda::UILabel>>;
    static constexpr int32_t c_nOffers = 3;

    brask::Ref<zunda::UISprite> SprLeague;
    brask::Ref<ObjectList> PVPRewardJackpots;
    brask::Ref<LabelList> PVPRewards;
    // Called with (byte type, int amount, int gold bonus).
    brask::Ref<System::MulticastDelegate> m_OnSelect;

    void Open(System::MulticastDelegate* onSelect);
    void SetPVPReward(SC_GalaxyLeagueComplete* msg);
    void SetPVPReward(brask::Array<int32_t>* rewardAmounts, brask::Array<uint8_t>* daebaks);
    void SetPVPReward(brask::Array<brask::Ref<brask::String>>* rewards, brask::Array<bool>* rewardJackpot);
    void OnClickPVPRewardGpBtn() { SendGalaxyEarnMatchReward(0); }
    void OnClickPVPRewardGoldBtn() { SendGalaxyEarnMatchReward(1); }
    void OnClickPVPRewardStoneBtn() { SendGalaxyEarnMatchReward(2); }
    void SendGalaxyEarnMatchReward(uint8_t type);
    void OnRecv_SC_GalaxyEarnMatchReward(SC_GalaxyEarnMatchReward* msg);
    void OnRecv_SC_GalaxyMatchRewardInfo(SC_GalaxyMatchRewardInfo* msg);

private:
    // A league-complete message's offers are also logged.
    void SetOffers(const int32_t (&amounts)[c_nOffers], const uint8_t (&daebaks)[c_nOffers], bool logOffers);
    void ShowOffers(brask::String* const (&texts)[c_nOffers], const bool (&jackpots)[c_nOffers]);
    void SetLeagueBadge();
};
} // namespace game
