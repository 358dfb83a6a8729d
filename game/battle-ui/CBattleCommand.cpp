/*
 * Drives one command button: its enabled look and message, its slide in and out, and the gauge of
 * its skill cost. ShowCommand slides in two legs, from StartPos to BouncePos and, through
 * EndShowCommandBounce, on to GoalPos; HideCommand goes back to StartPos in one. The same TwPos
 * serves all three legs, so each sets the ends and the finish handler anew before its Reset. Awake
 * must run before SetEnable and SetEnableSkillVorns, which search below the transforms it stores.
 */
#include "game/battle-ui/CBattleCommand.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "game/battle-ui/SequenceSteps.h"
#include "game/match/BattleCard.h"
#include "game/match/BattlePlayManager.h"
#include "game/tables/TableHolders.h"
#include "game/ui-widgets/effects/Blinks.h"
#include "game/ui-widgets/effects/TweenSequences.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "zunda/TweenAlpha.h"
#include "zunda/TweenPosition.h"
#include "zunda/UIButtonMessage.h"
#include "zunda/UILabel.h"
#include "zunda/UISprite.h"

namespace game
{
using KestoEngine::Transform;
using KestoEngine::Vector3;

void CBattleCommand::Ctor()
{
    // A whole segment of the gauge is 38 wide; a partial one is narrower in proportion, while the
    // height stays 10.
    MaxVornWidth = 38.0f;
    SprVornHeight = 10.0f;
    m_KeptDelegates.MakeNow<zunda::UITweener::OnFinished>(this, {"EndShowCommandBounce"});
}

void CBattleCommand::Awake()
{
    m_transform = get_transform();
    m_transCommandBtn = steps::Child(m_transform.Get(), "BattleCommandBtn");
}

void CBattleCommand::SetEnable(bool bEnable, brask::String* LabelName, brask::String* FuncName)
{
    Transform* button = m_transCommandBtn.Get();
    steps::SetActive(steps::RequiredChild(button, "Enable"), bEnable);
    steps::SetActive(steps::RequiredChild(button, "Disable"), !bEnable);
    // LabelName is a key into the text tables and not the text to show.
    brask::Ref<zunda::UILabel>(
        steps::RequiredChild(button, "LabelName")->get_gameObject()->GetComponent<zunda::UILabel>())
        ->set_text(TableHolders::GetText(LabelName));
    // A disabled button sends nothing.
    brask::Ref<zunda::UIButtonMessage>(
        brask::Ref<Transform>(button)->get_gameObject()->GetComponent<zunda::UIButtonMessage>())
        ->functionName = bEnable ? FuncName : brask::String::New("");
    brask::Ref<CDelaySpriteAnimation>(m_DelaySprAnim)->Initialize();
}

void CBattleCommand::ShowCommand()
{
    brask::Ref<zunda::TweenPosition> slide = TwPos;
    slide->set_enabled(true);
    slide->from = StartPos;
    slide->to = BouncePos;
    // This also replaces a handler left by HideCommand, so the end of a show cannot report the end
    // of a hide.
    slide->onFinished = m_KeptDelegates.Of<zunda::UITweener::OnFinished>(this, "EndShowCommandBounce");
    slide->Reset();
    brask::Ref<zunda::TweenAlpha> fade = TwAlpha;
    fade->Play(true);
    fade->Reset();
}

void CBattleCommand::EndShowCommandBounce(zunda::UITweener* /*tween*/)
{
    brask::Ref<zunda::TweenPosition> slide = TwPos;
    slide->from = BouncePos;
    slide->to = GoalPos;
    // Without this the second leg would call this method again at its end and repeat itself.
    slide->onFinished = nullptr;
    slide->Reset();
}

void CBattleCommand::HideCommand(zunda::UITweener::OnFinished* EndHideCommand)
{
    brask::Ref<zunda::TweenPosition> slide = TwPos;
    // With the tween's object switched off there is nothing to slide, and EndHideCommand is not
    // called.
    if (!slide->get_gameObject()->get_activeSelf())
        return;
    slide->set_enabled(true);
    slide->from = GoalPos;
    slide->to = StartPos;
    // Replacing the handler also cancels a bounce still waiting for its second leg, which would
    // otherwise send the button back to GoalPos.
    slide->onFinished = EndHideCommand;
    slide->Reset();
    brask::Ref<zunda::TweenAlpha> fade = TwAlpha;
    fade->Play(false);
    fade->Reset();
}

void CBattleCommand::SetEnableSkillVorns(bool bEnable, Skill* /*ActiveSkillData*/, BattleCard* SkillCard)
{
    Transform* gauge = steps::RequiredChild(m_transform.Get(), "SkillVorns");
    steps::SetActive(gauge, bEnable);
    // SkillCard is read just below this point, so the gauge can be hidden without a card.
    if (!bEnable)
        return;
    const float need = brask::Ref<BattlePlayManager>(BattlePlayManager::get_Instance())
                           ->GetRateNeedSkillVorns(brask::Ref<BattleCard>(SkillCard)->m_CardInfo.Get());
    const int32_t whole = static_cast<int32_t>(std::floor(need));
    Transform* vorns = steps::RequiredChild(gauge, "Vorns");
    for (int32_t i = 0; i < vorns->GetChildCount(); ++i)
    {
        // Segments are found by name, not by child order, so the children of Vorns must be named
        // Spr0, Spr1 and so on without a gap.
        Transform* segment = steps::RequiredChild(vorns, ("Spr" + std::to_string(i)).c_str());
        KestoEngine::GameObject* go = segment->get_gameObject();
        const float left = need - static_cast<float>(i);
        // A cost of 2.5 shows segments 0, 1 and 2. With a cost of exactly 2, segment 2 passes the
        // first test but has nothing left, so the second test hides it.
        const bool shown = i <= whole && left > 0.0f;
        go->SetActive(shown);
        // A segment whose blink has gone still shows the cost: the turn's command panel must not
        // fail over a missing effect.
        if (CSwitchOnOff2* blink = go->GetComponent<CSwitchOnOff2>(); brask::IsAlive(blink))
            blink->set_enabled(shown);
        // The local scale carries the segment's size. For a cost of 2.5, segment 0 has 2.5 left
        // and is capped at 38, while segment 2 has 0.5 left and becomes 19 wide. A cost above the
        // number of segments just fills them all.
        if (shown)
            brask::Ref<zunda::UISprite>(go->GetComponent<zunda::UISprite>())
                ->get_transform()
                ->set_localScale(Vector3(std::min(left * MaxVornWidth, MaxVornWidth), SprVornHeight, 0.0f));
    }
}

void CBattleCommand::Register(brask::ClassBuilder<CBattleCommand>& c)
{
    using Self = CBattleCommand;
    c.Name("", "CBattleCommand")
        .Constructor(&Self::Ctor)
        .Field("m_transform", &Self::m_transform)
        .Field("m_transCommandBtn", &Self::m_transCommandBtn)
        .Field("StartPos", &Self::StartPos)
        .Field("GoalPos", &Self::GoalPos)
        .Field("BouncePos", &Self::BouncePos)
        .Field("TwPos", &Self::TwPos)
        .Field("TwAlpha", &Self::TwAlpha)
        .Field("m_DelaySprAnim", &Self::m_DelaySprAnim)
        .Field("MaxVornWidth", &Self::MaxVornWidth)
        .Field("SprVornHeight", &Self::SprVornHeight)
        .Method("Awake", &Self::Awake)
        .Method("SetEnable", &Self::SetEnable)
        .Method("ShowCommand", &Self::ShowCommand)
        .Method("EndShowCommandBounce", &Self::EndShowCommandBounce)
        .Method("HideCommand", &Self::HideCommand)
        .Method("SetEnableSkillVorns", &Self::SetEnableSkillVorns);
}
} // namespace game
