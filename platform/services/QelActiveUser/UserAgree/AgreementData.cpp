#include "platform/services/QelActiveUser/UserAgree/AgreementData.h"

#include <filesystem>
#include <system_error>

#include <nlohmann/json.hpp>

#include "stand-ins/uikit/Foundation.h"

namespace
{
const char kFileName[] = "AgreementData.plist";
const char kSessionFileName[] = "AUSessionData.plist";

// A property list holds no null: such a value anywhere makes the file unwritable.
bool HoldsNull(const nlohmann::json& value)
{
    if (value.is_null())
        return true;
    if (value.is_structured())
        for (const nlohmann::json& item : value)
            if (HoldsNull(item))
                return true;
    return false;
}
} // namespace

std::optional<std::string> AgreementData::applicationDocumentsDirectory()
{
    const std::vector<std::string> folders =
        NSSearchPathForDirectoriesInDomains(NSDocumentDirectory, NSUserDomainMask, true);
    if (folders.empty())
        return std::nullopt;
    return folders.front();
}

std::string AgreementData::getDBFilePath()
{
    return applicationDocumentsDirectory().value_or("") + "/" + kFileName;
}

bool AgreementData::checkDBFile()
{
    std::error_code error;
    return std::filesystem::is_regular_file(getDBFilePath(), error);
}

nlohmann::json AgreementData::checkInvalidDictionary(const nlohmann::json& dictionary)
{
    nlohmann::json out = nlohmann::json::object();
    if (!dictionary.is_object())
        return out;
    for (auto it = dictionary.begin(); it != dictionary.end(); ++it)
    {
        if (it.value().is_null())
            continue;
        out[it.key()] = it.value().is_object() ? checkInvalidDictionary(it.value()) : it.value();
    }
    return out;
}

bool AgreementData::saveAgreementData(const nlohmann::json& dictionary)
{
    const nlohmann::json cleaned = checkInvalidDictionary(dictionary);
    if (HoldsNull(cleaned))
        return false;
    const std::optional<std::string> folder = applicationDocumentsDirectory();
    if (!folder)
        return false;
    std::error_code ignored;
    std::filesystem::create_directories(*folder, ignored);
    return uikit::WriteFileAtomically(getDBFilePath(), cleaned.dump());
}

std::optional<nlohmann::json> AgreementData::loadAgreementData()
{
    const std::optional<std::string> text = uikit::ReadWholeFile(getDBFilePath());
    if (!text)
        return std::nullopt;
    nlohmann::json value = nlohmann::json::parse(*text, nullptr, false);
    if (!value.is_object())
        return std::nullopt;
    return value;
}

void AgreementData::resetAgreementData()
{
    const std::string folder = applicationDocumentsDirectory().value_or("");
    std::error_code ignored;
    std::filesystem::remove(folder + "/" + kSessionFileName, ignored);
    if (checkDBFile())
        std::filesystem::remove(getDBFilePath(), ignored);
}
