#include "tools/servers/TutorialScreenReplies.h"

#include <algorithm>
#include <memory>

#include "game/messages/CNetConverter.h"
#include "game/messages/CardGrowthMessages.gen.h"
#include "game/messages/MsgCommand.gen.h"
#include "game/tables/CharactersRows.gen.h" // Character
#include "game/tables/NumValCalculator.h"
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
// A design row for the client's formulas: the character's id, grade and sort type.
game::Character* FormulaRow(int32_t id, const EnchantCharacter& row)
{
    game::Character* character = game::Character::New();
    character->set_Ch_ID(id);
    character->set_Ch_Value(row.grade);
    character->set_Ch_Sorttype(row.sortType);
    return character;
}

int32_t Int(const std::string& text)
{
    try
    {
        return std::stoi(text);
    }
    catch (const std::exception&)
    {
        return 0;
    }
}
} // namespace

EnchantCharacters EnchantCharactersOf(const std::string& xml)
{
    EnchantCharacters rows;
    const std::string head = "<Character ";
    for (size_t at = xml.find(head); at != std::string::npos; at = xml.find(head, at))
    {
        at += head.size();
        const size_t close = std::min(xml.find('>', at), xml.size());
        int32_t id = 0;
        EnchantCharacter row;
        // Each name="value" of the element.
        for (size_t eq = xml.find("=\"", at); eq < close; eq = xml.find("=\"", eq + 2))
        {
            const size_t nameStart = xml.find_last_of(" \t\n", eq) + 1;
            const size_t valueEnd = xml.find('"', eq + 2);
            if (valueEnd == std::string::npos || valueEnd > close)
                break;
            const std::string name = xml.substr(nameStart, eq - nameStart);
            const int32_t value = Int(xml.substr(eq + 2, valueEnd - eq - 2));
            if (name == "Ch_ID")
                id = value;
            else if (name == "Ch_Value")
                row.grade = value;
            else if (name == "Ch_Element")
                row.element = value;
            else if (name == "Ch_none_elemental")
                row.noElement = value != 0;
            else if (name == "Ch_Base_Exp")
                row.baseExp = value;
            else if (name == "Ch_Bonus_Rate")
                row.bonusRate = value;
            else if (name == "Ch_Sorttype")
                row.sortType = value;
            eq = valueEnd - 1;
        }
        if (id != 0)
            rows[id] = row;
        at = close;
    }
    return rows;
}

int32_t EnchantExpOf(const game::BasicCard& material, int32_t materialId, const EnchantCharacter& materialRow,
                     const EnchantCharacter& baseRow)
{
    if (materialRow.bonusRate > 0)
        return 0;
    if (FormulaRow(materialId, materialRow)->get_IsRecallReward())
        return material.iExp;
    const bool sameElement = !materialRow.noElement && materialRow.element == baseRow.element;
    const float factor = sameElement ? 1.5f : 1.0f;
    const int32_t lv = material.iLv;
    const int32_t byLevel = (lv * 10 + materialRow.baseExp) * lv;
    return static_cast<int32_t>(factor * (static_cast<float>(material.iExp) / 3.0f + static_cast<float>(byLevel)));
}

int32_t ExpIntoLevel(int32_t id, const EnchantCharacter& row, int32_t level, int32_t percent)
{
    game::Character* formula = FormulaRow(id, row);
    const int64_t from = level > 1 ? game::NumValCalculator::CalcReqExp(level - 1, formula, 0) : 0;
    const int64_t to = game::NumValCalculator::CalcReqExp(level, formula, 0);
    return static_cast<int32_t>(from + (to - from) * percent / 100);
}

TutorialScreenAnswers::TutorialScreenAnswers(std::vector<game::BasicCard> held, EnchantCharacters characters)
    : m_Characters(std::move(characters))
{
    SetHeld(std::move(held));
}

EnchantCharacter TutorialScreenAnswers::RowOf(int32_t id) const
{
    const auto it = m_Characters.find(id);
    return it != m_Characters.end() ? it->second : EnchantCharacter{};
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
    const EnchantCharacter baseRow = RowOf(base.iId);
    int64_t gained = 0;
    for (int64_t handle : materials)
    {
        const game::BasicCard& material = *Find(handle);
        gained += EnchantExpOf(material, material.iId, RowOf(material.iId), baseRow);
        frames.push_back(CardAnswer(kCardRemoved, material));
    }
    std::erase_if(m_Cards, [&materials](const game::BasicCard& c) {
        return std::find(materials.begin(), materials.end(), c.iHandle) != materials.end();
    });
    game::BasicCard* enchanted = Find(baseHandle);
    if (!disassemble)
    {
        // The level the total reaches on its grade's curve (its value upgrades counted), at most
        // the grade's top level; the experience stops at the card's 32-bit field.
        const int64_t total = std::min<int64_t>(enchanted->iExp + gained, INT32_MAX);
        enchanted->iExp = static_cast<int32_t>(total);
        const int32_t upgrades = enchanted->iSpecialEnchantLv;
        game::Character* row = FormulaRow(enchanted->iId, baseRow);
        const uint16_t top = game::NumValCalculator::CalcMaxLv(baseRow.grade + upgrades, row->get_IsRecallReward(),
                                                               row->get_Ch_Sorttype_Enum());
        if (enchanted->iLv < top)
            enchanted->iLv = game::NumValCalculator::CalcLv(enchanted->iExp, row, upgrades, top, enchanted->iLv);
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

void ServeTheTutorialScreens(LoopbackGameServer& server, HeldCardsChanged changed, EnchantCharacters characters)
{
    auto answers = std::make_shared<TutorialScreenAnswers>(server.HeldCards(), std::move(characters));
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
