#pragma once
// VSEnchantPopupUI: the stone enchant popup over the card detail and the stone screens, one
// component of the main scene with a static Instance (set in Awake, cleared in OnDestroy). Built so
// far: Open keeps what it is given and shows the popup, Close hides it, drops the refresh and
// replace actions and runs the success-close action (when asked) and the close action once;
// RefreshTop hands the stone to the refresh action. Each call is written as a line to Calls; the
// popup's own page (enchanting, equipping, favourite, options) comes with the stone screens.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "scripting-api/behaviours/Behaviours.h"
#include "stand-ins/brask/Brask.h"
#include "stand-ins/brask/ClassLibrary.h"

namespace game
{
class InvenCard;
class VornStone;

// System.Action<VornStone>.
class VornStoneAction : public System::MulticastDelegate
{
    BRASK_CLASS(VornStoneAction, System::MulticastDelegate)
public:
    void Invoke(VornStone* stone);
    // A delegate calling the named one-argument method of `target`.
    static VornStoneAction* Create(brask::Object* target, const char* methodName);
};

class VSEnchantPopupUI : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(VSEnchantPopupUI, KestoEngine::ZedaDurerurod)
public:
    static VSEnchantPopupUI* get_Instance();
    void Awake();
    void OnDestroy();

    // Recorded as "Open <stone item id> <slot or none> <isRight> <canEnchant>"; without a stone
    // nothing more happens.
    void Open(VornStone* stone, VornStoneAction* refresh, bool isRight, InvenCard* card, std::optional<int32_t> slotIdx,
              bool canEnchant, System::Action* onReplaceFunc, System::Action* onSuccessCloseFunc,
              System::Action* onCloseFunc);
    // Recorded as "Close <bCallOnCloseFunc> <bImmediately>".
    void Close(bool bCallOnCloseFunc, bool bImmediately);
    // Recorded as "RefreshTop <optIdx>"; the refresh action gets the stone.
    void RefreshTop(int32_t optIdx);
    // Open (or opening) and its object active.
    bool IsShown();

    bool IsOpened;
    brask::Ref<VornStone> m_VornStone;
    brask::Ref<InvenCard> m_Card;
    int32_t m_SlotIdx; // -1 for none
    bool m_IsRight;
    bool m_CanEnchant;
    brask::Ref<VornStoneAction> m_RefreshFunc;
    brask::Ref<System::Action> m_OnReplaceFunc;
    brask::Ref<System::Action> m_OnSuccessCloseFunc;
    brask::Ref<System::Action> m_OnCloseFunc;

    static std::vector<std::string>& Calls();
};
} // namespace game
