#pragma once
// MsgBoxPurchasePackage: the event package box, the picture of an event package (a texture bundle
// per package, localized by language) with its store price placed per language, and a purchase
// button. It sits in the lobby's scene and is opened by whoever offers the event package.
#include <cstdint>

#include "scripting-api/behaviours/Behaviours.h"
#include "stand-ins/brask/Brask.h"

namespace KestoEngine
{
class GameObject;
class Transform;
} // namespace KestoEngine

namespace zunda
{
class UILabel;
class UITexture;
} // namespace zunda

namespace game
{
class MsgBoxPurchasePackage : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(MsgBoxPurchasePackage, KestoEngine::ZedaDurerurod)
public:
    static constexpr const char* EVENT_POPUP = "EVENT_premium_popup";
    // One price place per language, Korean to traditional Chinese.
    static constexpr int32_t kLanguageCount = 7;
    using TransformArray = brask::Array<brask::Ref<KestoEngine::Transform>>;

    brask::Ref<zunda::UITexture> m_TexBg;
    brask::Ref<zunda::UILabel> m_PackagePrice;
    brask::Ref<TransformArray> m_PricePos;
    brask::Ref<KestoEngine::GameObject> m_BalanceObj;
    brask::Ref<zunda::UILabel> m_BalanceValueLabel;
    bool m_IsInit;
    int32_t m_BaseID;
    int32_t m_PackageID;

    void Ctor();
    void Init();
    // The package id is the crystal product id of the event package.
    void Open(int32_t packageId);
    void ConfirmOpen(int32_t packageId);
    // "EVENT_premium_popup" and the number in at least two digits, localized (Korean: "ios_" first).
    static brask::String* GetPackageTextureName(int32_t number);
    void OnClickPurchaseBtn();
    void OnClickCloseBtn();
    void Close() {}
    void AppBackButtonClick() { OnClickCloseBtn(); }
    void OnEnable();
    void OnDisable();
};
} // namespace game
