#pragma once
// VSCombineTab: the combine tab of the stone management screen. The player picks five stones of one
// value from the shared stone list: the main stone first (place number 1), then four materials
// (numbers 2 to 5, packed from place 0; taking one out moves the later ones up). The notice lines
// tell what the combine yields for the enchant sum of the stones in; the combine request goes out
// once five are in, and the server's reply plays the evolution performance over the five stones and
// the new one, then the new stone's reveal and its info popup. The tab never changes the inventory:
// the server's item messages do.
//
// CombineInfoPopupPanel: the tab's guide popup (one row per enchant rank), on the back-key stack
// while shown.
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
class UILabel;
} // namespace zunda

namespace game
{
class EvolutionEffect;
class ShowEffect;
class VornStone;
class VornStoneBehaviour;
class VornStoneListUI;
class VornStoneListUIContent;

class VSCombineTab : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(VSCombineTab, KestoEngine::ZedaDurerurod)
public:
    using ViewList = System::Collections::Generic::List<brask::Ref<VornStoneBehaviour>>;
    using LabelList = System::Collections::Generic::List<brask::Ref<zunda::UILabel>>;

    // The stones of a full combine: the main stone and four materials.
    static constexpr int32_t LAST_VS_IDX = 5;
    static constexpr const char* ENC_SUM_MAX = "/{0}";
    // How long a favourite refresh waits for the list to load before it tries again.
    static constexpr float kRefreshRetrySeconds = 0.5f;

    // ---- Prefab references
    brask::Ref<VornStoneListUI> m_StoneListUI;
    brask::Ref<zunda::UIButton> m_CombineBtn;
    brask::Ref<zunda::UILabel> m_NoticeLabel;
    brask::Ref<zunda::UILabel> m_CombineGoldLabel;
    brask::Ref<zunda::UILabel> m_EncSumLabel;
    brask::Ref<zunda::UILabel> m_EncSumMaxLabel;
    brask::Ref<zunda::UILabel> m_NoneLabel;
    brask::Ref<zunda::UILabel> m_MiddleLabel;
    brask::Ref<zunda::UILabel> m_LastLabel;
    brask::Ref<ViewList> m_ContentList; // the four material places
    brask::Ref<VornStoneBehaviour> m_FirstSelected;
    brask::Ref<KestoEngine::GameObject> m_TitleGoldDisplay;
    brask::Ref<KestoEngine::GameObject> m_EvolutionEffectPrefab;
    brask::Ref<ShowEffect> m_ShowEffect;
    brask::Ref<KestoEngine::GameObject> m_CombineInfoPopup;
    brask::Ref<LabelList> m_InfoBefLabels;
    brask::Ref<LabelList> m_InfoAftLabels;

    // ---- State
    int32_t m_CurIdx;
    int32_t m_CurEncSum;
    brask::Ref<VornStone> m_PerformStone;
    brask::Ref<VornStone> m_AfterStone;
    brask::Ref<EvolutionEffect> m_EvolutionEffect;

    static VSCombineTab* get_Instance() { return s_Instance.Get(); }
    static void set_Instance(VSCombineTab* tab) { s_Instance = tab; }

    void Start();
    void OnDestroy();
    void OnEnable();
    void OnDisable();

    // The evolution performance, made from the prefab on first use.
    EvolutionEffect* get_EvolutionEff();
    // A stone's enchant step: its level - 1 (-1 without an item row).
    static int32_t EnchantStep(VornStone* stone);
    // The list's extra rule: before a main stone, unique stones are out; after it, every stone of
    // another value.
    bool CheckFuncOnBaseSelect(VornStone* stone);

    void OnClickListContent(VornStoneListUIContent* listContent);
    void PutIn(VornStoneListUIContent* listContent);
    // 0 empties the whole combine; 1 to 4 take out material place idx - 1.
    void Remove(int32_t idx);
    void OnClickMainVS(KestoEngine::GameObject* obj);
    void OnClickMatVS(KestoEngine::GameObject* obj);
    void SetNoticeLabels();
    void Clear();
    void OnRefreshFavorite();

    void OnClickCombineBtn();
    void ConfirmCombine();
    // The server's combine went through; `stone` is the new stone.
    void OnRecvCombine(VornStone* stone);
    void OnFinishedEvol();
    void OnFinishedShow();
    void OnClickCombineInfoBtn();
    void OnClickCombineInfoClose();

    // The stone of material place `place` (0 to 3), or null.
    VornStone* MaterialStone(int32_t place);

private:
    static inline brask::Ref<VSCombineTab> s_Instance;
    int32_t PlaceCount();
    void SetPlace(int32_t place, VornStone* stone);
    void RemarkList();
    void FillGuide();
};

class CombineInfoPopupPanel : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(CombineInfoPopupPanel, KestoEngine::ZedaDurerurod)
public:
    void OnEnable();
    void OnDisable();
    void AppBackButtonClick();
};
} // namespace game
