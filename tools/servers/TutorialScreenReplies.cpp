#include "tools/servers/TutorialScreenReplies.h"

#include <algorithm>
#include <memory>

#include "game/messages/CNetConverter.h"
#include "game/messages/CardGrowthMessages.gen.h"
#include "game/messages/MsgCommand.gen.h"
#include "tools/servers/AccountRows.h"
#include "tools/servers/WorldAnswers.h" // Asked
#include "tools/servers/WorldDatabase.h"
#include "tools/servers/CardGrowthAnswers.h"
#include "tools/servers/GachaWorld.h"

namespace servers
{
namespace
{
using game::MSG_COMMAND;

uint16_t Id(MSG_COMMAND command)
{
    return static_cast<uint16_t>(command);
}

// SC_Enchant on no card: nothing was enchanted.
std::vector<FrameBytes> Refused()
{
    game::SC_Enchant* msg = game::SC_Enchant::New();
    msg->enchanted_card = 0;
    msg->new_card = 0;
    return {LoopbackGameServer::Frame(msg)};
}
} // namespace

TutorialScreenAnswers::TutorialScreenAnswers(std::vector<game::BasicCard> held)
{
    SetHeld(std::move(held));
}

void TutorialScreenAnswers::SetHeld(std::vector<game::BasicCard> held)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Cards = std::move(held);
    for (const game::BasicCard& card : m_Cards)
        m_NextDrawn = std::max(m_NextDrawn, card.iHandle + 1);
}

game::BasicCard* TutorialScreenAnswers::Find(int64_t handle)
{
    auto it = std::find_if(m_Cards.begin(), m_Cards.end(),
                           [handle](const game::BasicCard& c) { return handle != 0 && c.iHandle == handle; });
    return it != m_Cards.end() ? &*it : nullptr;
}

std::vector<game::BasicCard> TutorialScreenAnswers::Held() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Cards;
}

std::vector<FrameBytes> TutorialScreenAnswers::Enchant(const GameFrame& request)
{
    const auto* asked = world::Asked<game::CS_Enchant>(request);
    if (asked == nullptr)
        return Refused();
    std::lock_guard<std::mutex> lock(m_Mutex);
    const int64_t baseHandle = asked->enchant_card;
    if (Find(baseHandle) == nullptr)
        return Refused();
    std::vector<int64_t> materials;
    for (int64_t handle : asked->resource_card)
    {
        if (handle == 0)
            continue;
        if (handle == baseHandle || Find(handle) == nullptr ||
            std::find(materials.begin(), materials.end(), handle) != materials.end())
            return Refused();
        materials.push_back(handle);
    }
    if (materials.empty())
        return Refused();
    // The disassemble material alone on a base with limit breaks (not a main character) takes them
    // off: the base back to none, one level-1 card of its character given back for each.
    const game::BasicCard base = *Find(baseHandle);
    const int32_t limitBreaks = base.iSkillLv > 0 ? base.iSkillLv - 1 : 0;
    const bool disassemble = materials.size() == 1 && Find(materials[0])->iId == kDisassembleMedium &&
                             limitBreaks > 0 && base.iId != kFirstMainCharacter && base.iId != kSecondMainCharacter;
    std::vector<FrameBytes> frames;
    for (int64_t handle : materials)
        frames.push_back(CardAnswer(kCardRemoved, *Find(handle)));
    std::erase_if(m_Cards, [&materials](const game::BasicCard& c) {
        return std::find(materials.begin(), materials.end(), c.iHandle) != materials.end();
    });
    game::BasicCard* enchanted = Find(baseHandle);
    if (!disassemble)
    {
        enchanted->iLv = static_cast<uint16_t>(enchanted->iLv + 1);
        for (FrameBytes& frame : EnchantAnswers(*enchanted))
            frames.push_back(std::move(frame));
        return frames;
    }
    enchanted->iSkillLv = 1;
    const game::BasicCard taken = *enchanted;
    for (int32_t i = 0; i < limitBreaks; ++i)
    {
        game::BasicCard back{};
        back.iHandle = m_NextDrawn++;
        back.iId = base.iId;
        back.iLv = 1;
        back.iSkillLv = 1;
        m_Cards.push_back(back);
        frames.push_back(CardAnswer(kCardAdded, back));
    }
    for (FrameBytes& frame : EnchantAnswers(taken, kLimitBreaksTakenOff))
        frames.push_back(std::move(frame));
    return frames;
}

void ServeTheTutorialScreens(LoopbackGameServer& server, HeldCardsChanged changed)
{
    auto answers = std::make_shared<TutorialScreenAnswers>(server.HeldCards());
    // The answers run on the server's one thread, so the cards read and put back are not raced.
    using Answer = std::vector<FrameBytes> (TutorialScreenAnswers::*)(const GameFrame&);
    const auto onHeldCards = [&server, answers, changed](Answer answer) {
        return [&server, answers, changed, answer](const GameFrame& request) {
            // The cards of the account the request is for, changed in one transaction.
            WorldDatabase& db = server.World();
            const int64_t account = server.AccountOf(request.connection);
            std::vector<game::BasicCard> held;
            std::vector<FrameBytes> frames = db.Transact([&] {
                answers->SetHeld(HeldCardsOf(db, account));
                std::vector<FrameBytes> reply = (answers.get()->*answer)(request);
                held = answers->Held();
                SetHeldCardsOf(db, account, held);
                return reply;
            });
            if (changed)
                changed(held);
            return frames;
        };
    };
    server.Respond(Id(MSG_COMMAND::CS_ENCHANT), onHeldCards(&TutorialScreenAnswers::Enchant));
    ServeTheGacha(server, changed);
}
} // namespace servers
