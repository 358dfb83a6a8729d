#include "game/cards/SkillInfoPopupBehaviour.h"

#include "game/cards/CardScreenServices.h"
#include "game/cards/SkillViewParts.h"
#include "game/cards/SpecializeSlotBehaviour.h"
#include "game/core/AppBackButtonManager.h"
#include "game/tables/SkillTables.h"
#include "game/ui-widgets/UIUtil.h"
#include "scripting-api/bindings/ScriptingFormat.h" // FormatValues
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "zunda/UILabel.h"
#include "zunda/UISprite.h"

namespace game
{
using namespace skillviews;

namespace
{
std::string DescOf(Skill* skill, int32_t cardLv, int32_t skLv)
{
    brask::Ref<brask::String> desc = skill->GetDescStr(cardLv, skLv);
    return desc != nullptr ? desc->ToUTF8() : std::string();
}
} // namespace

void SkillInfoPopupBehaviour::Open(Skill* skInfo, uint8_t skLv, uint16_t cardLv, std::optional<float> bottomY,
                                   System::Action* onClickUseBtnFunc, bool bFlickerVorns, bool isManager,
                                   std::optional<uint8_t> skLvForDisplay, Skill* nextSkInfo, brask::Object* CardInfo)
{
    brask::Ref<KestoEngine::GameObject>(get_gameObject())->SetActive(true);
    if (skInfo == nullptr)
    {
        Close();
        return;
    }
    IsManager = isManager;
    SkillInfo = skInfo;
    m_CardInfo = CardInfo;
    SpecializeSlotBehaviour* slot = brask::IsAlive(m_Slot.Get()) ? m_Slot.Get() : nullptr;
    if (slot != nullptr)
        slot->SetData(skInfo, skLv, cardLv, isManager, skLvForDisplay, nextSkInfo);
    if (brask::IsAlive(m_NextDescLabel.Get()))
    {
        if (slot != nullptr && slot->get_IsMaxLv())
            SetText(m_NextDescLabel.Get(), KeyText("ui_talant_maxlevel"));
        else
            SetText(m_NextDescLabel.Get(), FormatValues("[FFFFD0][{0}][-] {1}", KeyText("ui_talant_nextlevel"),
                                                        nextSkInfo != nullptr ? DescOf(nextSkInfo, cardLv, 1)
                                                                              : DescOf(skInfo, cardLv, skLv + 1)));
    }
    const bool active = skInfo->get_Sk_Type() == eSkType::active;
    int32_t sec = skInfo->get_Sk_Cool();
    float matchCost = 0.0f;
    if (CardScreens().matchSkillCost != nullptr)
        CardScreens().matchSkillCost(CardInfo, sec, matchCost);
    RenderCoolTime(active, isManager, sec);
    if (bottomY.has_value() && brask::IsAlive(m_Bg.Get()))
    {
        brask::Ref<KestoEngine::Transform> at = get_transform();
        const float height = brask::Ref<KestoEngine::Transform>(m_Bg->get_transform())->get_localScale().y;
        KestoEngine::Vector3 p = at->get_localPosition();
        p.y = *bottomY + height * 0.5f;
        at->set_localPosition(p);
    }
    m_OnClickUseBtnFunc = onClickUseBtnFunc;
    SetSkillVorns(CardInfo, bFlickerVorns);
}

void SkillInfoPopupBehaviour::Close()
{
    brask::Ref<KestoEngine::GameObject>(get_gameObject())->SetActive(false);
}

void SkillInfoPopupBehaviour::RenderCoolTime(bool isActive, bool isManager, int32_t sec)
{
    SetText(m_CooltimeLabel.Get(), "");
    SetText(m_ManagerCooltimeLabel.Get(), "");
    zunda::UILabel* target = isManager ? m_ManagerCooltimeLabel.Get() : m_CooltimeLabel.Get();
    if (!brask::IsAlive(target) || !isActive)
        return;
    if (isManager)
        SetText(target,
                FormatValues("@{0}", brask::Ref<brask::String>(UIUtil::ConvertToCoolTimeStr(sec, true))->ToUTF8()));
    else
        SetText(target, FormatValues(KeyText("ui_talant_cooltime"), sec));
}

void SkillInfoPopupBehaviour::SetSkillVorns(brask::Object* CardInfo, bool bFlicker)
{
    brask::Ref<KestoEngine::Transform> box = brask::Ref<KestoEngine::Transform>(get_transform())->Find(S("Box"));
    brask::Ref<KestoEngine::Transform> group = box != nullptr ? box->Find(S("SkillVorns")) : nullptr;
    if (group == nullptr)
        return;
    const bool shown = SkillInfo != nullptr && SkillInfo->get_Sk_Type() == eSkType::active && !IsManager;
    brask::Ref<KestoEngine::GameObject>(group->get_gameObject())->SetActive(shown);
    if (!shown)
        return;
    float cost = SkillInfo->get_Sk_Max_Level();
    int32_t coolTime = 0;
    if (CardInfo != nullptr && CardScreens().matchSkillCost != nullptr)
        CardScreens().matchSkillCost(CardInfo, coolTime, cost);
    ShowVornPips(brask::Ref<KestoEngine::Transform>(group->Find(S("Vorns"))).Get(), cost, &bFlicker);
}

void SkillInfoPopupBehaviour::OnClickUseBtn()
{
    if (m_OnClickUseBtnFunc != nullptr)
        m_OnClickUseBtnFunc->Invoke();
    Close();
}

void SkillInfoPopupBehaviour::OnEnable()
{
    if (AppBackButtonManager* back = AppBackButtonManager::get_Instance(); brask::IsAlive(back))
        back->AddObject(this);
}

void SkillInfoPopupBehaviour::OnDisable()
{
    if (AppBackButtonManager* back = AppBackButtonManager::get_Instance(); brask::IsAlive(back))
        back->RemoveObject(this);
}

void SkillInfoPopupBehaviour::Register(brask::ClassBuilder<SkillInfoPopupBehaviour>& c)
{
    using Self = SkillInfoPopupBehaviour;
    c.Name("", "SkillInfoPopupBehaviour")
        .Field("m_Slot", &Self::m_Slot)
        .Field("m_Bg", &Self::m_Bg)
        .Field("m_NextDescLabel", &Self::m_NextDescLabel)
        .Field("m_CooltimeLabel", &Self::m_CooltimeLabel)
        .Field("m_ManagerCooltimeLabel", &Self::m_ManagerCooltimeLabel)
        .Field("SkillInfo", &Self::SkillInfo)
        .Field("IsManager", &Self::IsManager)
        .Field("m_OnClickUseBtnFunc", &Self::m_OnClickUseBtnFunc)
        .Method("OnClickUseBtn", &Self::OnClickUseBtn)
        .Method("OnClickCacelBtn", &Self::OnClickCacelBtn)
        .Method("AppBackButtonClick", &Self::AppBackButtonClick)
        .Method("Close", &Self::Close)
        .Method("OnEnable", &Self::OnEnable)
        .Method("OnDisable", &Self::OnDisable);
}
} // namespace game
