#pragma once
// The sponsor screen: SponsorMissionUI, the root of the sub-scene SPONSOR, and its popup
// SponsorMissionPopup with the three sponsor logos (the chain sponsor's, then the daily and the
// season sponsor's), the two mission lists under its scroll parent, the manager card and voice of
// the selected sponsor, claim-all, the season time bar and the free-crystal button. Opening the
// popup selects the chain sponsor; touching another logo rebuilds the list for that sponsor.
//
// SponsorPopup is the popups' base (SponsorChangePopup adds nothing); SponsorListItem is the
// sponsor list's row, which no screen creates.
#include <cstdint>

#include "scripting-api/behaviours/Behaviours.h"
#include "stand-ins/brask/ClassLibrary.h"

namespace KestoEngine
{
class GameObject;
class Transform;
} // namespace KestoEngine

namespace zunda
{
class TweenPosition;
class UILabel;
class UISlider;
class UITexture;
class UITweener;
} // namespace zunda

namespace game
{
struct BasicSponsorMission;
class SponsorPopup;

class SponsorLogo : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(SponsorLogo, KestoEngine::ZedaDurerurod)
public:
    brask::Ref<zunda::UILabel> LabelName;
    brask::Ref<SponsorPopup> m_EnableScript;
    int32_t SMissionSponsorId;
    int32_t CMissionSponsorId;

    void Init();
    // CMissionSponsorId when set, else SMissionSponsorId.
    int32_t GetSponsorId() const { return CMissionSponsorId != 0 ? CMissionSponsorId : SMissionSponsorId; }
    void SetCMissionSponsor(SponsorPopup* popup, int32_t sponsorId, brask::String* name);
    // Logo i (1 or 2) of a sponsor record; without a record or its row the id is -i.
    void SetSMissionSponsor(SponsorPopup* popup, const BasicSponsorMission* record, int32_t i);
    void SetSelect(bool bSelect);
    void SponsorLogoBtnClick();
};

class SponsorPopup : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(SponsorPopup, KestoEngine::ZedaDurerurod)
public:
    static constexpr int32_t c_nCMissionIdx = 0;
    static constexpr int32_t c_nMaxSponsorLogo = 2;
    brask::Ref<KestoEngine::Transform> m_trasform;
    bool IsShow;

    virtual void UpdateSponsorLogoBtn(int32_t SelectId) {}
    void ClearGridItemListDirect() {}
};

class SponsorChangePopup : public SponsorPopup
{
    BRASK_CLASS(SponsorChangePopup, SponsorPopup)
};

class SponsorMissionPopup : public SponsorPopup
{
    BRASK_CLASS(SponsorMissionPopup, SponsorPopup)
public:
    // The character shown as the chain sponsor's manager.
    static constexpr int32_t c_nCMissionManager = 40182;
    using Logos = System::Collections::Generic::List<brask::Ref<SponsorLogo>>;

    brask::Ref<zunda::UITexture> m_TexCard;
    brask::Ref<Logos> m_LogoList;
    brask::Ref<KestoEngine::Transform> m_ScrollParent;
    brask::Ref<zunda::TweenPosition> PopupTwPos;
    brask::Ref<zunda::TweenPosition> TitleTwPos;
    brask::Ref<zunda::TweenPosition> CardTwPos;
    int32_t SelectSponsorId;
    brask::Ref<zunda::UISlider> m_SliderTime;
    brask::Ref<zunda::UILabel> m_SliderTimeLabel;
    brask::Ref<KestoEngine::GameObject> m_BtnFreeCry;

    static bool IsCMissionSponsor(int32_t SponsorId);
    // The "server" the offerwall is told: 2 on a global server, else 1.
    static std::string FreeCrystalInfo();

    void Ctor();
    void Awake();
    void OnEnable();
    void OnDisable();
    void Show(bool bShow);
    void EndShow(zunda::UITweener* tween);
    void EndUnshow(zunda::UITweener* tween);
    void SetSponsorLogo();
    void UpdateSponsorLogoBtn(int32_t SelectId) override;
    void SetSponsorMission();
    void UpdateMissionPopup() { SetSponsorMission(); }
    void UpdateEndTime();
    void UpdateMissionItemData(int32_t mission_id, uint8_t mission_status, int32_t mission_value,
                               int32_t mission_index);
    void UpdateScrollMissionItem();
    void AllReceiveBtnClick();
    void FreeCrystalBtnClick();
    void BackBtnClick();
    void CloseBtnClick();
};

class SponsorMissionUI : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(SponsorMissionUI, KestoEngine::ZedaDurerurod)
public:
    brask::Ref<KestoEngine::Transform> m_transform;
    brask::Ref<KestoEngine::Transform> m_MissionPopup;

    // The screen of the loaded sub-scene; none while it is not loaded.
    static SponsorMissionUI* get_Instance();

    void Awake();
    void OnEnable();
    void OnDisable();
    void OnDestroy();
    void Show(bool bShow);
    void BackBtnClick();
    void AppBackButtonClick() { BackBtnClick(); }
    void MissionPopupShow(bool bShow);
    void UpdateMissionPopup();
    void ChangePopupShow(bool bShow) {}
    void UpdateChangeSponsor() {}
    void SponsorItemClick(int32_t MissionId) {}
    void SelectSponsorChange() {}
    SponsorMissionPopup* Popup();
};

class SponsorListItem : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(SponsorListItem, KestoEngine::ZedaDurerurod)
public:
    brask::Ref<KestoEngine::Transform> m_transform;
    brask::Ref<KestoEngine::Transform> m_ParentNormal;
    brask::Ref<KestoEngine::Transform> m_ParentSelect;
    int32_t m_MissionId;

    void Awake();
    void SetSelect(bool bSelect);
    void SponsorListItemClick();
};
} // namespace game
