#pragma once
// VSSellTab: the sell tab of the stone management screen. The player picks stones from the shared
// stone list into the tab's places (packed from place 0, numbered from 1 on the stones' list marks),
// sees the gold the sale brings, confirms, and sells them all with one request; the reply shows the
// gold gained, empties the selection and reloads the list. The sold stones leave the inventory
// through the server's item messages, never through the tab.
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
class UIButton;
class UIButtonMessage;
class UILabel;
} // namespace zunda

namespace game
{
class GetGoldGpDisplayBehaviour;
class VornStone;
class VornStoneBehaviour;
class VornStoneListUI;
class VornStoneListUIContent;

class VSSellTab : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(VSSellTab, KestoEngine::ZedaDurerurod)
public:
    using ViewList = System::Collections::Generic::List<brask::Ref<VornStoneBehaviour>>;
    // The most places a sale can carry (the request's handle array).
    static constexpr int32_t c_MaxPlaces = 12;

    brask::Ref<VornStoneListUI> m_StoneListUI;
    brask::Ref<KestoEngine::GameObject> m_NoticeBarObj;
    brask::Ref<zunda::UIButton> m_SellBtn;
    brask::Ref<zunda::UILabel> m_ExpectedGoldLabel;
    brask::Ref<zunda::UILabel> m_SelectedCount;
    brask::Ref<ViewList> m_ContentList;
    brask::Ref<GetGoldGpDisplayBehaviour> m_GetGoldGpDisplay;
    brask::Ref<VornStoneBehaviour> m_LastSellected;
    brask::Ref<zunda::UIButtonMessage> m_ScreenCoverBtnMsg;
    int32_t m_CurIdx;
    int32_t m_ExpectedGold;

    static VSSellTab* get_Instance() { return s_Instance.Get(); }
    static void set_Instance(VSSellTab* tab) { s_Instance = tab; }

    void Start();
    void OnDestroy();
    void OnEnable();
    void OnDisable();
    int32_t get_ExpectedGold() const { return m_ExpectedGold; }
    // Also writes the gold label with thousands separators.
    void set_ExpectedGold(int32_t value);
    int32_t PlaceCount();

    void OnClickListContent(VornStoneListUIContent* listContent);
    void PutIn(VornStoneListUIContent* listContent);
    void Remove(int32_t idx);
    // A touch on a filled place.
    void OnClickMatContent(KestoEngine::GameObject* matContentObj);
    void OnClickClearBtn() { Clear(false); }
    void Clear(bool isInit);
    void SetNoticeBarMode(bool flag, bool isInit);
    // Drops the first selected stone that became a favourite, then re-marks the list.
    void OnRefreshFavorite();
    void OnClickSellBtn();
    void ConfirmSell();
    // The sale went through.
    void OnRecvSell();
    void OnClickGetGoldGpDisplay();
    void ScreenCoverOff();

private:
    static inline brask::Ref<VSSellTab> s_Instance;
    VornStone* PlaceStone(int32_t idx);
    void SetPlace(int32_t idx, VornStone* stone);
    void ShowCount();
};
} // namespace game
