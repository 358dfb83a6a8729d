#pragma once
// PurchaseBottomNoticeBar: the purchase-terms bar under the shop's crystal page and the package
// boxes. Korean text shows the cooling-off notice (with its button to the terms page when asked),
// every other language the normal notice.
#include "scripting-api/behaviours/Behaviours.h"

namespace KestoEngine
{
class GameObject;
} // namespace KestoEngine

namespace game
{
class PurchaseBottomNoticeBar : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(PurchaseBottomNoticeBar, KestoEngine::ZedaDurerurod)
public:
    // The setting that names the purchase-terms page, and its value when the app sets none.
    static constexpr const char* kTermsUrlSetting = "PurchaseTermsUrl";
    static constexpr const char* kTermsUrlBuiltIn = "https://terms.kesto.example/purchase";

    brask::Ref<KestoEngine::GameObject> m_NormalNoticeObj;
    brask::Ref<KestoEngine::GameObject> m_CoolingoffObj;
    brask::Ref<KestoEngine::GameObject> m_CoolingoffBtnObj;

    void Refresh(bool bShowBtn);
    void OnClickBtn();
};
} // namespace game
