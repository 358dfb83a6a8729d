#pragma once
// A small world for tests of the player's line-ups and manager slots: character rows made from a
// few columns, the field positions of the ten line-up slots, skill rows, and cards held in the
// player's inventory. Reset() empties the tables and the player's state.
#include <cstdint>
#include <string>
#include <vector>

#include "game/data/RowLoader.h"
#include "game/player/PVPManager.h"
#include "game/player/PlayerState.h"
#include "game/tables/TableHolders.h"

namespace player_world
{
struct CharSpec
{
    int32_t id = 0;
    int32_t number = 0; // Ch_Number: the base character
    int32_t cost = 0;
    int32_t value = 0;
    const char* position = "FW";      // Ch_Position
    std::vector<const char*> experts; // Ch_PositionM, S1, S2, S3 (expert position names)
    int32_t talent = 0;               // Skill_Talant_ID1
    const char* element = "fire";
    int32_t chain = 0;
    std::string extra; // further attributes, as XML
};

// The local clock behind DateTime.Now while one lives: it starts at 2026-01-01 12:00 and moves only
// when told.
class StillClock
{
public:
    StillClock()
    {
        Ticks() = System::DateTime::New(2026, 1, 1, 12).get_Ticks();
        System::SetDateTimeNowSource([] { return Ticks(); });
    }
    ~StillClock() { System::SetDateTimeNowSource(nullptr); }
    StillClock(const StillClock&) = delete;
    StillClock& operator=(const StillClock&) = delete;
    void Advance(double seconds)
    {
        Ticks() += static_cast<int64_t>(seconds * static_cast<double>(System::DateTime::kTicksPerSecond));
    }

private:
    static int64_t& Ticks()
    {
        static int64_t ticks = 0;
        return ticks;
    }
};

// The character table of the specs.
inline void SetCharacters(const std::vector<CharSpec>& specs)
{
    static const char* const kExpertColumns[] = {"Ch_PositionM", "Ch_PositionS1", "Ch_PositionS2", "Ch_PositionS3"};
    std::string xml = "<C>";
    for (const CharSpec& c : specs)
    {
        xml += "<Character Ch_ID=\"" + std::to_string(c.id) + "\" Ch_Number=\"" + std::to_string(c.number) +
               "\" Ch_Cost=\"" + std::to_string(c.cost) + "\" Ch_Value=\"" + std::to_string(c.value) +
               "\" Ch_Position=\"" + c.position + "\" Skill_Talant_ID1=\"" + std::to_string(c.talent) +
               "\" Ch_Element=\"" + c.element + "\" Ch_Chain_Id=\"" + std::to_string(c.chain) + "\"";
        for (size_t i = 0; i < c.experts.size() && i < 4; ++i)
            xml += std::string(" ") + kExpertColumns[i] + "=\"" + c.experts[i] + "\"";
        xml += " " + c.extra + "/>";
    }
    xml += "</C>";
    game::TableHolders::SetCharacters(
        game::KeyRows<game::Character>(game::ReadXmlRows(game::Character::kRowClass, xml)));
}

// The expert positions of the ten field slots: LWF, ST, RWF the forwards 0-2; LM, CM, RM the
// midfielders; LB, CB, RB the defenders; GK the goalkeeper.
inline void SetFieldPositions()
{
    const char* xml = "<P>"
                      "<Position position=\"LWF\" positionH=\"FW\" positionW=\"0\"/>"
                      "<Position position=\"ST\" positionH=\"FW\" positionW=\"1\"/>"
                      "<Position position=\"RWF\" positionH=\"FW\" positionW=\"2\"/>"
                      "<Position position=\"LM\" positionH=\"MF\" positionW=\"0\"/>"
                      "<Position position=\"CM\" positionH=\"MF\" positionW=\"1\"/>"
                      "<Position position=\"RM\" positionH=\"MF\" positionW=\"2\"/>"
                      "<Position position=\"LB\" positionH=\"DF\" positionW=\"0\"/>"
                      "<Position position=\"CB\" positionH=\"DF\" positionW=\"1\"/>"
                      "<Position position=\"RB\" positionH=\"DF\" positionW=\"2\"/>"
                      "<Position position=\"GK\" positionH=\"GK\" positionW=\"0\"/>"
                      "</P>";
    game::TableHolders::SetPositions(game::KeyRows<game::Position>(game::ReadXmlRows(game::Position::kRowClass, xml)));
}

// The skill table of "<Skill .../>" elements.
inline void SetSkills(const std::string& skillElements)
{
    game::TableHolders::SetSkills(
        game::KeyRows<game::Skill>(game::ReadXmlRows(game::Skill::kRowClass, "<S>" + skillElements + "</S>")));
}

// The heroine picture sets of "<Selena .../>" elements, in order.
inline void SetSelenas(const std::string& selenaElements)
{
    game::RowList* rows = game::ReadXmlRows(game::Selena::kRowClass, "<S>" + selenaElements + "</S>");
    auto* list = System::Collections::Generic::List<brask::Ref<game::Selena>>::New();
    for (int32_t i = 0; i < rows->get_Count(); ++i)
        list->Add(static_cast<game::Selena*>(rows->get_Item(i).Get()));
    game::TableHolders::SetSelenas(list);
}

// A card record of a character at a level with a number of limit breaks.
inline game::BasicCard CardRecord(int64_t handle, int32_t id, uint16_t lv = 1, uint16_t limitBreaks = 0)
{
    game::BasicCard b{};
    b.iHandle = handle;
    b.iId = id;
    b.iLv = lv;
    b.iSkillLv = static_cast<uint16_t>(limitBreaks + 1);
    b.iPassiveLv[0] = 1;
    return b;
}

// Adds a card to the player's inventory and returns the inventory's own object.
inline game::InvenCard* Hold(int64_t handle, int32_t id, uint16_t lv = 1, uint16_t limitBreaks = 0)
{
    game::Inventory& inventory = game::PlayerState::Instance().inventory;
    inventory.AddCard(game::InvenCard::New(CardRecord(handle, id, lv, limitBreaks), game::eINVENCARD_OWN::USER));
    return inventory.GetCard(handle);
}

// A card that the inventory does not hold (another player's card, or a copy of a held one).
inline game::InvenCard* Loose(int64_t handle, int32_t id, game::eINVENCARD_OWN owner, uint16_t lv = 1)
{
    return game::InvenCard::New(CardRecord(handle, id, lv), owner);
}

// The player's inventory forgets a card (its object lives on in whatever still refers to it).
inline void Forget(int64_t handle)
{
    game::PlayerState::Instance().inventory.RemoveCard(handle);
}

inline void Reset()
{
    game::TableHolders::Reset();
    game::PlayerState::ResetForTests();
    game::PVPManager::ResetForTests();
    game::PVPLeagueManager::ResetForTests();
    game::PVPArenaManager::ResetForTests();
    game::ColosseumManager::ResetForTests();
}
} // namespace player_world
