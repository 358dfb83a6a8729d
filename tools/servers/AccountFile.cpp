#include "tools/servers/AccountFile.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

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
    if (!value.is_number_integer())
        return false;
    number = value.get<int64_t>();
    return number >= low && number <= high;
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
    const nlohmann::json file = {{"nickname", state.nickname},
                                 {"tutorial", state.tutorial},
                                 {"matches", matches},
                                 {"default_card", state.defaultCard}};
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
} // namespace servers
