#include "tools/servers/AccountFile.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "game/data/ByteStream.h"
#include "tools/servers/AccountRows.h"
#include "tools/servers/WorldDatabase.h"

namespace servers
{
namespace
{
// The nickname the login answer can carry, in bytes of UTF-8.
constexpr size_t kMostNickNameBytes = 40;
constexpr int64_t kMostTutorialStep = 65535;
constexpr int64_t kMostMatchStatus = 255;

bool WholeNumber(const nlohmann::json& value, int64_t low, int64_t high, int64_t& number)
{
    if (!value.is_number_integer() ||
        (value.is_number_unsigned() && value.get<uint64_t>() > static_cast<uint64_t>(INT64_MAX)))
        return false;
    number = value.get<int64_t>();
    return number >= low && number <= high;
}

// The whole numbers a scalar of a record field's kind holds; false for a kind that is no such
// number (the card record has none).
bool KindRange(game::eFieldKind kind, int64_t& low, int64_t& high)
{
    using game::eFieldKind;
    switch (kind)
    {
        case eFieldKind::Bool: low = 0, high = 1; return true;
        case eFieldKind::U8: low = 0, high = UINT8_MAX; return true;
        case eFieldKind::I8: low = INT8_MIN, high = INT8_MAX; return true;
        case eFieldKind::I16: low = INT16_MIN, high = INT16_MAX; return true;
        case eFieldKind::U16: low = 0, high = UINT16_MAX; return true;
        case eFieldKind::I32: low = INT32_MIN, high = INT32_MAX; return true;
        case eFieldKind::U32: low = 0, high = UINT32_MAX; return true;
        case eFieldKind::I64: low = INT64_MIN, high = INT64_MAX; return true;
        default: return false;
    }
}

// The number of scalars a field holds: an array's elements, or one.
int Elements(const game::FieldInfo& field)
{
    return field.kind == game::eFieldKind::Array ? field.width / field.elementWidth : 1;
}

// A card as the file keeps it: each field of its packed record under the field's name, an array
// as a list.
nlohmann::json CardJson(const game::BasicCard& card)
{
    uint8_t bytes[game::BasicCard::kPackedSize] = {};
    game::ByteWriter writer(bytes, sizeof bytes);
    card.Write(writer);
    nlohmann::json json = nlohmann::json::object();
    for (const game::FieldInfo& field : game::BasicCard::kFields)
    {
        nlohmann::json values = nlohmann::json::array();
        for (int i = 0; i < Elements(field); ++i)
        {
            const uint8_t* at = bytes + field.offset + i * field.elementWidth;
            uint64_t raw = 0;
            for (int b = field.elementWidth - 1; b >= 0; --b)
                raw = raw << 8 | at[b];
            int64_t low = 0, high = 0;
            KindRange(field.elementKind, low, high);
            // A signed kind's top bit is its sign.
            const int bits = field.elementWidth * 8;
            if (low < 0 && bits < 64 && (raw >> (bits - 1)) != 0)
                raw |= ~uint64_t{0} << bits;
            values.push_back(static_cast<int64_t>(raw));
        }
        json[field.name] = field.kind == game::eFieldKind::Array ? values : values[0];
    }
    return json;
}

// A card of the file, every field of the record there and in its kind's range.
bool ParseCard(const nlohmann::json& json, game::BasicCard& card, std::string& error)
{
    if (!json.is_object())
    {
        error = "a card is not an object";
        return false;
    }
    uint8_t bytes[game::BasicCard::kPackedSize] = {};
    for (const game::FieldInfo& field : game::BasicCard::kFields)
    {
        const auto value = json.find(field.name);
        const bool array = field.kind == game::eFieldKind::Array;
        int64_t low = 0, high = 0;
        const bool known = KindRange(field.elementKind, low, high);
        if (value == json.end() || !known || array != value->is_array() ||
            (array && value->size() != static_cast<size_t>(Elements(field))))
        {
            error = std::string("a card's \"") + field.name + "\" is missing or not " +
                    (array ? "a list of " + std::to_string(Elements(field)) + " whole numbers" : "a whole number");
            return false;
        }
        for (int i = 0; i < Elements(field); ++i)
        {
            int64_t number = 0;
            if (!WholeNumber(array ? (*value)[static_cast<size_t>(i)] : *value, low, high, number))
            {
                error = std::string("a card's \"") + field.name + "\" is not a whole number from " +
                        std::to_string(low) + " to " + std::to_string(high);
                return false;
            }
            uint8_t* at = bytes + field.offset + i * field.elementWidth;
            for (int b = 0; b < field.elementWidth; ++b)
                at[b] = static_cast<uint8_t>(static_cast<uint64_t>(number) >> (8 * b));
        }
    }
    game::ByteReader reader(bytes, sizeof bytes);
    card.Read(reader);
    if (card.iHandle < 1)
    {
        error = "a card's \"iHandle\" is not 1 or more";
        return false;
    }
    return true;
}

std::optional<AccountState> Parse(const nlohmann::json& file, std::string& error)
{
    if (!file.is_object())
    {
        error = "not a JSON object";
        return std::nullopt;
    }
    AccountState state;
    const auto nickname = file.find("nickname");
    if (nickname == file.end() || !nickname->is_string() || nickname->get<std::string>().size() > kMostNickNameBytes)
    {
        error = "\"nickname\" is not a text of at most 40 bytes";
        return std::nullopt;
    }
    state.nickname = nickname->get<std::string>();
    int64_t number = 0;
    const auto tutorial = file.find("tutorial");
    if (tutorial == file.end() || !WholeNumber(*tutorial, 0, kMostTutorialStep, number))
    {
        error = "\"tutorial\" is not a step from 0 to 65535";
        return std::nullopt;
    }
    state.tutorial = static_cast<uint16_t>(number);
    if (const auto card = file.find("default_card"); card != file.end())
    {
        if (!WholeNumber(*card, 0, 2, number))
        {
            error = "\"default_card\" is not a starting card from 0 to 2";
            return std::nullopt;
        }
        state.defaultCard = static_cast<uint8_t>(number);
    }
    const auto matches = file.find("matches");
    if (matches == file.end() || !matches->is_array())
    {
        error = "\"matches\" is not a list";
        return std::nullopt;
    }
    std::set<int32_t> seen;
    for (const nlohmann::json& record : *matches)
    {
        game::BasicMatch match{};
        int64_t id = 0, status = 0;
        if (!record.is_object() || !record.contains("id") || !WholeNumber(record["id"], 1, INT32_MAX, id) ||
            !record.contains("status") || !WholeNumber(record["status"], 0, kMostMatchStatus, status))
        {
            error = "a match record is not {\"id\": 1 or more, \"status\": 0 to 255}";
            return std::nullopt;
        }
        if (!seen.insert(static_cast<int32_t>(id)).second)
        {
            error = "match " + std::to_string(id) + " is listed twice";
            return std::nullopt;
        }
        match.MatchId = static_cast<int32_t>(id);
        match.MatchStatus = static_cast<uint8_t>(status);
        state.matches.push_back(match);
    }
    if (const auto cards = file.find("cards"); cards != file.end())
    {
        if (!cards->is_array())
        {
            error = "\"cards\" is not a list";
            return std::nullopt;
        }
        std::set<int64_t> handles;
        state.cards.emplace();
        for (const nlohmann::json& json : *cards)
        {
            game::BasicCard card{};
            if (!ParseCard(json, card, error))
                return std::nullopt;
            if (!handles.insert(card.iHandle).second)
            {
                error = "card " + std::to_string(card.iHandle) + " is listed twice";
                return std::nullopt;
            }
            state.cards->push_back(card);
        }
    }
    return state;
}
} // namespace

std::optional<AccountState> ReadAccountFile(const std::string& path, std::string& error)
{
    error.clear();
    std::error_code missing;
    if (!std::filesystem::exists(path, missing))
        return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    if (!in.good() && !in.eof())
    {
        error = "cannot be read";
        return std::nullopt;
    }
    const nlohmann::json file = nlohmann::json::parse(text.str(), nullptr, false);
    if (file.is_discarded())
    {
        error = "not JSON";
        return std::nullopt;
    }
    return Parse(file, error);
}

bool WriteAccountFile(const std::string& path, const AccountState& state)
{
    nlohmann::json matches = nlohmann::json::array();
    for (const game::BasicMatch& match : state.matches)
        matches.push_back({{"id", match.MatchId}, {"status", match.MatchStatus}});
    nlohmann::json file = {{"nickname", state.nickname},
                           {"tutorial", state.tutorial},
                           {"matches", matches},
                           {"default_card", state.defaultCard}};
    if (state.cards)
    {
        nlohmann::json cards = nlohmann::json::array();
        for (const game::BasicCard& card : *state.cards)
            cards.push_back(CardJson(card));
        file["cards"] = cards;
    }
    const std::string next = path + ".next";
    {
        std::ofstream out(next, std::ios::binary | std::ios::trunc);
        // A nickname the player sent that is not UTF-8 is kept with its bad bytes replaced.
        out << file.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) << "\n";
        out.flush();
        if (!out)
            return false;
    }
    std::error_code failed;
    std::filesystem::rename(next, path, failed);
    return !failed;
}
std::optional<AccountState> ReadAccountDatabase(const std::string& path, std::string& error)
{
    error.clear();
    std::error_code failed;
    if (!std::filesystem::exists(path, failed))
    {
        error = "there is no database " + path;
        return std::nullopt;
    }
    try
    {
        std::string note;
        const std::unique_ptr<WorldDatabase> db = WorldDatabase::Open(path, note);
        if (!note.empty())
        {
            error = note;
            return std::nullopt;
        }
        const std::optional<AccountBasics> player = ReadAccount(*db, kPlayerAccount);
        if (!player)
        {
            error = "the database holds no player account";
            return std::nullopt;
        }
        AccountState state;
        state.nickname = player->nickname;
        state.tutorial = player->tutorial;
        state.defaultCard = player->defaultCard;
        state.matches = StoryMatchesOf(*db, kPlayerAccount);
        state.cards = HeldCardsOf(*db, kPlayerAccount);
        return state;
    }
    catch (const DatabaseError& e)
    {
        error = e.what();
        return std::nullopt;
    }
}
} // namespace servers
