#pragma once
// VSEnchantTab: the first tab of the stone management screen. It lists the player's stones in the
// shared stone list and opens the stone enchant popup for the stone the player taps. When the screen
// was opened for a card's stone slot the tab is in equip mode: the list marks which stones may go
// into that slot, and the popup offers to equip the chosen stone there; a successful equip closes
// the popup and the whole screen.
#include <cstdint>
#include <optional>

#include "scripting-api/behaviours/Behaviours.h"
#include "stand-ins/brask/Brask.h"

namespace zunda
{
class UILabel;
class UISprite;
} // namespace zunda

namespace game
{
class InvenCard;
class VornStone;
class VornStoneListUI;
class VornStoneListUIContent;
class VornStoneManageMain;
class VSEnchantPopupUI;

class VSEnchantTab : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(VSEnchantTab, KestoEngine::ZedaDurerurod)
public:
    // The notice line's background alpha.
    static constexpr float c_NoticeBgAlpha = 0.3f;
    // How long a re-marking waits for a list that has not loaded yet.
    static constexpr float c_RetrySeconds = 0.5f;

    brask::Ref<VSEnchantPopupUI> m_VSEnchantPopupUI;
    brask::Ref<VornStoneListUI> m_StoneListUI;
    brask::Ref<zunda::UISprite> m_NoticeBg;
    brask::Ref<zunda::UILabel> m_NoticeLabel;
    brask::Ref<VornStoneManageMain> m_MainPopup;
    brask::Ref<VornStone> m_PerformStone;
    brask::Ref<InvenCard> m_CardInfo;
    int32_t m_SlotIdx;

    static VSEnchantTab* get_Instance() { return s_Instance.Get(); }
    static void set_Instance(VSEnchantTab* tab) { s_Instance = tab; }

    void Start();
    void OnDestroy();
    void OnEnable();
    void OnDisable();
    // Equip mode for the card's slot `idx`, or plain enchanting without a card (the slot index then
    // keeps its value).
    void SetEquipInfo(InvenCard* card, std::optional<int32_t> idx);
    // Marks the list for the current target; waits for a list that has not loaded yet.
    void OnRefreshFavorite();
    void OnClickListContentForSelectBase(VornStoneListUIContent* listContent);
    // The popup's refresh action: the tapped entry shows the stone again, then the list is marked.
    void OnPopupRefresh(VornStone* stone);
    // The popup's success-close action in equip mode.
    void CloseMainPopup();

private:
    static inline brask::Ref<VSEnchantTab> s_Instance;
    brask::Ref<VornStoneListUIContent> m_PerformContent;
};
} // namespace game
