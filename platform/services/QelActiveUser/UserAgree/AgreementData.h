#pragma once
// The terms configuration the gateway last sent, kept in "AgreementData.plist" in the app's
// Documents folder (the project's property-list form: a JSON object). Class-level only: nothing
// stays in memory between calls.
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

class AgreementData
{
public:
    // The first Documents folder of the user domain; none when the platform lists none.
    static std::optional<std::string> applicationDocumentsDirectory();
    static bool checkDBFile();
    static std::string getDBFilePath();
    // A copy without null values; dictionary values are cleaned the same way, anything else
    // (arrays too) is copied as it is.
    static nlohmann::json checkInvalidDictionary(const nlohmann::json& dictionary);
    // Writes the cleaned copy atomically. A value the property-list form cannot hold (a null
    // inside an array) fails the write and the previous file stays; false then.
    static bool saveAgreementData(const nlohmann::json& dictionary);
    // The stored dictionary; none when the file is missing or damaged.
    static std::optional<nlohmann::json> loadAgreementData();
    // Removes the session file "AUSessionData.plist" and, when present, "AgreementData.plist".
    static void resetAgreementData();
};
