/*
 * Plays a shot cut as a chain of three tweens, where the end handler of one stops it and starts
 * the next. SetShootInfo chooses the element mark, stores the end action and starts the chain;
 * PlayBattleShoot repeats it with the same mark and action. The last handler calls the action if
 * there is one.
 */
#include "game/battle-ui/CBattleShoot.h"

#include <string>

#include "game/match/Card.h"
#include "game/player/HeldCards.h"
#include "game/tables/CharactersRows.gen.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "zunda/TweenPosition.h"

namespace game
{
namespace
{
using OnFinished = zunda::UITweener::OnFinished;

float TotalOf(zunda::TweenPosition* tween)
{
    return tween != nullptr ? tween->delay + tween->duration : 0.0f;
}

// The handler is named by text, so the name must match a method of the owner. A missing tween
// starts nothing, and the moves after it do not follow.
void Begin(zunda::TweenPosition* tween, brask::Object* owner, const char* end)
{
    if (tween == nullptr)
        return;
    tween->set_enabled(true);
    tween->onFinished = OnFinished::Create(owner, end);
}

void Stop(zunda::UITweener* tween)
{
    if (tween != nullptr)
        tween->set_enabled(false);
}
} // namespace

void CBattleShoot::Awake()
{
    m_transform = get_transform();
    // Summed once, so tween times changed after Awake are not counted. A missing tween adds 0.
    CardMoveTotalTime =
        TotalOf(TwPosDownToCenter.Get()) + TotalOf(TwPosCharacterMove.Get()) + TotalOf(TwPosCenterToTop.Get());
}

void CBattleShoot::SetShootInfo(Card* CardInfo, System::Action* EndShoot)
{
    Character* character = CardInfo != nullptr ? CharInfoOf(CardInfo->data) : nullptr;
    const int32_t element = character != nullptr ? static_cast<int32_t>(character->get_Ch_Element()) : 0;
    for (int32_t i = 0; i < kElementMarks; ++i)
    {
        const std::string name = "Element" + std::to_string(i);
        // Element values start at 1 and mark names at 0: element 3 lights "Element2". Element 0,
        // also used when there is no card, lights none.
        if (KestoEngine::Transform* mark = get_transform()->Find(brask::String::New(name.c_str())))
            mark->get_gameObject()->SetActive(element == i + 1);
    }
    m_EndBattleShoot = EndShoot;
    // Resetting comes before starting because it disables the three tweens, the first one
    // included. It also halts a cut that is still running.
    InitTweenPosition();
    SetCardMove();
}

void CBattleShoot::PlayBattleShoot()
{
    InitTweenPosition();
    SetCardMove();
}

void CBattleShoot::InitTweenPosition()
{
    for (zunda::TweenPosition* tween : {TwPosDownToCenter.Get(), TwPosCharacterMove.Get(), TwPosCenterToTop.Get()})
        if (tween != nullptr)
        {
            tween->Reset();
            tween->set_enabled(false);
        }
}

void CBattleShoot::SetCardMove()
{
    Begin(TwPosDownToCenter.Get(), this, "EndDownToCenter");
}

void CBattleShoot::EndDownToCenter(zunda::UITweener* /*tween*/)
{
    Stop(TwPosDownToCenter.Get());
    Begin(TwPosCharacterMove.Get(), this, "EndCharacterMove");
}

void CBattleShoot::EndCharacterMove(zunda::UITweener* /*tween*/)
{
    Stop(TwPosCharacterMove.Get());
    Begin(TwPosCenterToTop.Get(), this, "EndCenterToTop");
}

void CBattleShoot::EndCenterToTop(zunda::UITweener* /*tween*/)
{
    Stop(TwPosCenterToTop.Get());
    if (m_EndBattleShoot != nullptr)
        brask::Ref<System::Action>(m_EndBattleShoot)->Invoke();
}

void CBattleShoot::Register(brask::ClassBuilder<CBattleShoot>& c)
{
    using Self = CBattleShoot;
    c.Name("", "CBattleShoot")
        .Field("m_transform", &Self::m_transform)
        .Field("TwPosDownToCenter", &Self::TwPosDownToCenter)
        .Field("TwPosCenterToTop", &Self::TwPosCenterToTop)
        .Field("TwPosCharacterMove", &Self::TwPosCharacterMove)
        .Field("CardMoveTotalTime", &Self::CardMoveTotalTime)
        .Method("Awake", &Self::Awake)
        .Method("SetShootInfo", &Self::SetShootInfo)
        .Method("PlayBattleShoot", &Self::PlayBattleShoot)
        .Method("EndDownToCenter", &Self::EndDownToCenter)
        .Method("EndCharacterMove", &Self::EndCharacterMove)
        .Method("EndCenterToTop", &Self::EndCenterToTop);
}
} // namespace game
