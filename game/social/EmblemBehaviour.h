#pragma once
// EmblemBehaviour: a club's emblem wherever one is shown (the lobby's club button, club cards,
// the club box, the rank-up effect, the creation pages): a flag background and a mark, two
// sprites of the interface atlas named from the emblem number (flag x 1000 + mark). Only the
// sprite names change; size, colour and depth stay as the prefab has them.
#include <cstdint>

#include "scripting-api/behaviours/Behaviours.h"
#include "stand-ins/brask/Brask.h"

namespace zunda
{
class UISprite;
}

namespace game
{
struct BasicClub;

class EmblemBehaviour : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(EmblemBehaviour, KestoEngine::ZedaDurerurod)
public:
    // "Club_flag_bg_{flag:d2}" and "Club_flag_emblem_{mark:d2}"; 0 (no emblem chosen) is drawn
    // as 5003. A slot left empty in the prefab is skipped.
    void SetData(int32_t em);
    void SetData(const BasicClub& club);

    brask::Ref<zunda::UISprite> m_EmblemFlagBg;
    brask::Ref<zunda::UISprite> m_EmblemSymbol;
};
} // namespace game
