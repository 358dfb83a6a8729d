#include "game/match/BattleCard.h"

#include <cmath>
#include <cstdlib>
#include <string>

#include "game/battle-ui/CActiveGoalKeeperGuard.h"
#include "game/battle-ui/CEffectByBlock.h"
#include "game/battle-ui/CEffectByPass.h"
#include "game/match/CardPanelManager.h"
#include "game/match/User.h"
#include "game/ui-widgets/UIUtil.h"
#include "scripting-api/application/TimeAndRandom.h"
#include "game/ui-widgets/effects/TweenSequences.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/physics/Collider.h"
#include "scripting-api/gameobjects/Transform.h"
#include "zunda/TweenPosition.h"
#include "zunda/UIButtonMessage.h"
#include "zunda/UILabel.h"
#include "zunda/UISlider.h"
#include "zunda/UISprite.h"
#include "zunda/UISpriteAnimation.h"
#include "zunda/UITexture.h"

namespace game
{
namespace
{
// The child at a path of names under a transform, or none.
KestoEngine::Transform* Child(KestoEngine::Transform* root, std::initializer_list<const char*> path)
{
    KestoEngine::Transform* at = root;
    for (const char* name : path)
    {
        if (at == nullptr)
            return nullptr;
        at = at->Find(brask::String::New(name));
    }
    return at;
}

template <typename T> T* ComponentAt(KestoEngine::Transform* root, std::initializer_list<const char*> path)
{
    KestoEngine::Transform* at = Child(root, path);
    return at != nullptr ? at->GetComponent<T>() : nullptr;
}

KestoEngine::GameObject* ObjectAt(KestoEngine::Transform* root, std::initializer_list<const char*> path)
{
    KestoEngine::Transform* at = Child(root, path);
    return at != nullptr ? at->get_gameObject() : nullptr;
}

brask::String* WholeHP(float hp)
{
    return brask::String::New(std::to_string(static_cast<int32_t>(std::ceil(hp))).c_str());
}
} // namespace

void BattleCard::Ctor()
{
    ar_fShootPos[0] = -40.0f;
    ar_fShootPos[1] = 20.0f;
    ar_LongPassScale[0] = 1.4f;
    ar_LongPassScale[1] = 0.6f;
    ar_LongPassRot[0] = 15.0f;
    ar_LongPassRot[1] = -10.0f;
    ar_LongPassPos[0][0] = -40.0f;
    ar_LongPassPos[0][1] = 20.0f;
    ar_LongPassPos[1][0] = 20.0f;
    ar_LongPassPos[1][1] = 10.0f;
    ar_fBouncePosY[0] = -3.0f;
    ar_fBouncePosY[1] = -2.0f;
    m_ElementList = ElementIconList::New();
}

void BattleCard::Initialize()
{
    KestoEngine::Transform* self = get_transform();
    m_transform = self;
    m_ParentBattleCard = Child(self, {"BattleCard"});
    m_Elements = Child(self, {"Elements"});
    m_SprFrame = ComponentAt<zunda::UISprite>(self, {"Frame"});
    m_SprBack = ComponentAt<zunda::UISprite>(self, {"ImgBack"});
    m_EnableEffect = ComponentAt<zunda::UISpriteAnimation>(self, {"ImgEnableSkill"});
    m_SprGray = ComponentAt<zunda::UISprite>(self, {"SprGray"});
    m_EnableSelect = ComponentAt<zunda::UISprite>(self, {"EnableSelect"});
    m_FightFlash = ComponentAt<zunda::UISprite>(self, {"FightFlash"});
    m_BrokenFlash = ObjectAt(self, {"BrokenFlash"});
    m_TexCard = ComponentAt<zunda::UITexture>(self, {"ImgTexture"});
    m_BtnMsg = GetComponent<zunda::UIButtonMessage>();
    m_BtnMsgCollider = GetComponent<KestoEngine::BoxCollider>();
    m_SliderHP = ComponentAt<zunda::UISlider>(self, {"ProgressHP"});
    m_SliderHPSprite = ComponentAt<zunda::UISprite>(self, {"ProgressHP", "Foreground"});
    m_SliderHPRed = ComponentAt<zunda::UISlider>(self, {"ProgressHPRed"});
    m_SliderHPRedSprite = ComponentAt<zunda::UISprite>(self, {"ProgressHPRed", "Foreground"});
    m_SliderATB = ComponentAt<zunda::UISlider>(self, {"ProgressATB"});
    m_LabelHP = ComponentAt<zunda::UILabel>(self, {"LabelHP"});
    m_SprAnimMaxATB = ComponentAt<zunda::UISpriteAnimation>(self, {"ProgressATB", "SprAnimMaxATB"});
    m_ParentSkillEffectHP = ObjectAt(self, {"SkillEffect", "EffectHP"});
    m_ParentSkillEffectNotHP = ObjectAt(self, {"SkillEffect", "EffectNotHP"});
    m_ParentSkillEffectActive = ObjectAt(self, {"SkillEffect", "EffectActive"});
    m_GroupGK = Child(self, {"GK"});
    m_SprAnimInstant = ComponentAt<CSprAnimInstantEffect>(self, {"EnableTarget"});
    m_EffectByPass = ComponentAt<CEffectByPass>(self, {"EffectByPass"});
    m_EffectByBlock = ComponentAt<CEffectByBlock>(self, {"EffectByBlock"});
    m_ParentFrame60 = Child(self, {"FrameLv60"});
    m_ParentDamage = Child(self, {"Damage"});
    m_LabelDamage = ComponentAt<zunda::UILabel>(self, {"Damage", "LabelDamage"});
    m_SprDamage = ComponentAt<zunda::UISprite>(self, {"Damage", "SprDamage"});
    m_SprAnimDamage = ComponentAt<zunda::UISpriteAnimation>(self, {"Damage", "ScaleSprAnim", "SprAnim"});
    m_ParentDamageCritical = Child(self, {"DamageCritical"});
    m_LabelDamageCritical = ComponentAt<zunda::UILabel>(self, {"DamageCritical", "LabelDamage"});
    m_SprAnimCriticalTxt = ComponentAt<zunda::UISpriteAnimation>(self, {"DamageCritical", "SprAnimCriticalTxt"});
    m_SprAnimDamageCritical =
        ComponentAt<zunda::UISpriteAnimation>(self, {"DamageCritical", "ScaleSprAnim", "SprAnim"});
    m_ParentBallOwn = Child(self, {"BallOwn"});
    m_ParentCollabo = Child(self, {"Collabo"});
    m_ParentInvalidDEF = Child(self, {"InvalidDEF"});
    m_ParentSkillEffectIcon = Child(self, {"SkillEffectIcon"});
    m_ParentStatusGK = Child(self, {"StatusGK"});
    m_ActiveGoalKeeperGuard = ComponentAt<CActiveGoalKeeperGuard>(self, {"ActiveGoalKeeperGuard"});
    if (m_SliderHPRedSprite.Get() != nullptr)
        m_fFullGageSize = m_SliderHPRedSprite->get_transform()->get_localScale().x;

    if (m_ParentBattleCard.Get() != nullptr)
    {
        // The idle bounce starts at a random phase of its tween.
        TwPosBounce = m_ParentBattleCard->GetComponent<zunda::TweenPosition>();
        if (TwPosBounce.Get() != nullptr)
            TwPosBounce->set_tweenFactor(KestoEngine::Random::get_value());
        if (zunda::UIButtonMessage* button = m_ParentBattleCard->GetComponent<zunda::UIButtonMessage>())
            button->target = get_gameObject();
    }
    if (m_SliderHP.Get() != nullptr)
        m_SliderHP->set_sliderValue(1.0f);
    if (m_SliderHPRed.Get() != nullptr)
        m_SliderHPRed->set_sliderValue(1.0f);
}

void BattleCard::set_m_DetailPos(eDETAILPOS value)
{
    m_eDetailPos = value;
    if (m_CardInfo.Get() != nullptr)
        m_CardInfo->DetailPos = value;
}

void BattleCard::set_LinePush(bool value)
{
    m_LinePush = value;
    if (m_CardInfo.Get() != nullptr)
        m_CardInfo->LinePush = value;
}

void BattleCard::set_Damage(int32_t value)
{
    m_Damage = value;
    if (m_CardInfo.Get() != nullptr)
        m_CardInfo->Damage = value;
}

void BattleCard::SetDetailPos(int32_t nIndex, int32_t nCount)
{
    set_m_DetailPos(CardPanelManager::GetDetailPos(nIndex, nCount));
}

void BattleCard::SetDetailPos(eDETAILPOS DetailPos)
{
    set_m_DetailPos(DetailPos);
}

void BattleCard::UpdateStatus()
{
    Card* card = m_CardInfo.Get();
    if (card->get_HP() <= 0.0f)
        card->SetStatus(CARDSTATUS::DIE);
    else
        card->ClearStatus(CARDSTATUS::DIE);
    if (KestoEngine::GameObject* die = ObjectAt(get_transform(), {"BattleCard", "StatusDie"}))
        die->SetActive(card->IsDie());
    if (KestoEngine::GameObject* blackOut = ObjectAt(get_transform(), {"BattleCard", "StatusBlackOut"}))
        blackOut->SetActive(card->IsBlackOut());
}

void BattleCard::UpdateHPByTick()
{
    Card* card = m_CardInfo.Get();
    if (m_LabelHP.Get() != nullptr)
        m_LabelHP->set_text(WholeHP(card->get_HP()));
    if (m_SliderHP.Get() == nullptr)
        return;
    if (card->get_HP() <= 0.0f)
    {
        m_SliderHP->set_sliderValue(0.0f);
        return;
    }
    const float value = UIUtil::GetSlicedProgressBarValue(m_SliderHP->get_transform(), m_fFullGageSize, card->get_HP(),
                                                          static_cast<float>(card->get_MaxHP()));
    m_SliderHP->set_sliderValue(value);
    if (m_SliderHPRed.Get() != nullptr)
        m_SliderHPRed->set_sliderValue(value);
}

bool BattleCard::IsWillDie()
{
    return m_CardInfo->get_HP() - static_cast<float>(m_Damage) <= 0.0f;
}

bool BattleCard::IsEffectHP(eSKEFFECT eEffect)
{
    switch (eEffect)
    {
        case eSKEFFECT::SK_Eff_IncHP:
        case eSKEFFECT::SK_Eff_IncRateHP:
        case eSKEFFECT::SK_Eff_IncRateMaxHP:
        case eSKEFFECT::SK_Eff_DecRateMaxHP:
        case eSKEFFECT::SK_Eff_DecHP:
        case eSKEFFECT::SK_Eff_DecRateHP:
        case eSKEFFECT::SK_Eff_AbsorbHP:
        case eSKEFFECT::SK_Eff_AbsorbRateHP: return true;
        default: return false;
    }
}

void BattleCard::SetActionOrderEnd()
{
    m_CardInfo->SetStatus(CARDSTATUS::ACTIONEND);
    SetDisableBattleCardBtnMsg();
}

void BattleCard::SetDisableBattleCardBtnMsg()
{
    if (m_BtnMsg.Get() != nullptr)
        m_BtnMsg->set_enabled(false);
    if (m_BtnMsgCollider.Get() != nullptr)
        m_BtnMsgCollider->set_enabled(false);
}

void BattleCard::SetShowGray(bool bShow)
{
    if (m_SprGray.Get() != nullptr)
        m_SprGray->get_gameObject()->SetActive(bShow);
}

void BattleCard::BaseCommandClickEnd()
{
    Card* card = m_CardInfo.Get();
    if (!card->NeedInitOneMoreAction)
        return;
    card->NeedInitOneMoreAction = false;
    card->HaveOneMoreAction = false;
}

bool BattleCard::IsValidTarget(BattleCard* ActionCard, int32_t nProbability)
{
    const int32_t mine = static_cast<int32_t>(m_eDetailPos);
    const int32_t theirs = static_cast<int32_t>(brask::Ref<BattleCard>(ActionCard)->m_eDetailPos);
    return std::abs(mine - theirs) < 2;
}

bool BattleCard::IsFindSamePosTarget(BattleCard* ActionCard)
{
    return m_eDetailPos == brask::Ref<BattleCard>(ActionCard)->m_eDetailPos;
}

void BattleCard::EnableBallOwnAnim(bool bEnable)
{
    brask::Ref<KestoEngine::Transform> marker = m_ParentBallOwn.Get();
    marker->get_gameObject()->SetActive(bEnable);
    if (!bEnable)
        return;
    if (zunda::UISpriteAnimation* anim = marker->GetComponentInChildren<zunda::UISpriteAnimation>())
        anim->Reset();
}

void CElementIcon::Register(brask::ClassBuilder<CElementIcon>& c)
{
    c.Name("", "CElementIcon").Field("element", &CElementIcon::element).Field("bEnable", &CElementIcon::bEnable);
}

void BattleCard::Register(brask::ClassBuilder<BattleCard>& c)
{
    using Self = BattleCard;
    c.Name("", "BattleCard")
        .Constructor(&Self::Ctor)
        .Field("m_ParentBallOwn", &Self::m_ParentBallOwn)
        .Field("m_GoalKeeperGuard", &Self::m_GoalKeeperGuard)
        .Field("m_eDetailPos", &Self::m_eDetailPos)
        .Field("m_Owner", &Self::m_Owner)
        .Field("m_LinePush", &Self::m_LinePush)
        .Field("PassAfterLineAction", &Self::PassAfterLineAction)
        .Field("m_bCardUp", &Self::m_bCardUp)
        .Field("m_Damage", &Self::m_Damage)
        .Field("m_fFullGageSize", &Self::m_fFullGageSize)
        .Field("m_bIsGK", &Self::m_bIsGK)
        .Field("m_CardInfo", &Self::m_CardInfo)
        .Method("Initialize", &Self::Initialize)
        .Method("UpdateStatus", &Self::UpdateStatus)
        .Method("UpdateHPByTick", &Self::UpdateHPByTick)
        .Method("IsWillDie", &Self::IsWillDie)
        .Method("IsGK", &Self::IsGK)
        .Method("SetEnableTarget", &Self::SetEnableTarget)
        .Method("SetDisableTarget", &Self::SetDisableTarget)
        .Method("IsEnableTarget", &Self::IsEnableTarget)
        .Method("SetTargetEnd", &Self::SetTargetEnd)
        .Method("SetActionOrderEnd", &Self::SetActionOrderEnd)
        .Method("SetShowGray", &Self::SetShowGray)
        .Method("BaseCommandClickEnd", &Self::BaseCommandClickEnd)
        .Method("EnableBallOwnAnim", &Self::EnableBallOwnAnim);
}
} // namespace game
