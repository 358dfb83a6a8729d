#include "platform/services/QelActiveUser/UserAgree/AgreementUtil.h"

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/services/QelActiveUser/ActiveUser/ActiveUser.h"
#include "platform/services/QelActiveUser/Common/ActiveUserEncryptNetwork.h"
#include "platform/services/QelActiveUser/DownloadCheck/QelDownloadCheck.h"
#include "platform/services/QelActiveUser/UserAgree/AgreementData.h"
#include "platform/services/QelCommonModule/QelCommonData.h"
#include "stand-ins/uikit/ViewControllers.h"
#include "stand-ins/uikit/defaults/NSUserDefaults.h"

namespace
{
constexpr double kTimeoutSeconds = 5.0;
// errno of a reply for an application the gateway does not know.
constexpr long long kUnknownAppErrno = 2;

NSUserDefaults& Defaults()
{
    return NSUserDefaults::standardUserDefaults();
}

bool BoolFor(const char* key)
{
    const std::optional<DefaultsValue> v = Defaults().objectForKey(key);
    return v && v->kind == DefaultsValue::kNumber && (v->integer != 0 || v->real != 0.0);
}

void Store(const char* key, const DefaultsValue& value)
{
    Defaults().setObject(value, key);
    Defaults().synchronize();
}

void Remove(const char* key)
{
    Defaults().removeObjectForKey(key);
    Defaults().synchronize();
}

long LocalOffsetSeconds(std::time_t at)
{
    std::tm local{};
    localtime_r(&at, &local);
    return local.tm_gmtoff;
}

bool Present(const nlohmann::json& reply, const char* key)
{
    return reply.contains(key) && !reply[key].is_null();
}

// The platform's text hash, stable across runs: FNV-1a over the UTF-8 bytes.
unsigned long long TextHash(const std::string& text)
{
    unsigned long long hash = 14695981039346656037ull;
    for (unsigned char c : text)
        hash = (hash ^ c) * 1099511628211ull;
    return hash;
}
} // namespace

double AgreementUtil::getLocalDate()
{
    const double now = static_cast<double>(qel::UnixTime());
    return now + static_cast<double>(LocalOffsetSeconds(static_cast<std::time_t>(now)));
}

nlohmann::json AgreementUtil::getConfig()
{
    long long agreedVersion = 0;
    if (const std::optional<DefaultsValue> v = Defaults().objectForKey("agreement_version");
        v && v->kind == DefaultsValue::kNumber)
        agreedVersion = v->IsRealNumber() ? static_cast<long long>(v->real) : v->integer;
    ActiveUserEncryptNetwork network;
    network.setServerURL(qel::ActiveUserSettings::FromSettings().gateway(ActiveUser::shared().isUseTestServer()));

    const double localDate = getLocalDate();
    const long long timestamp = std::llround(localDate);
    const long offset = LocalOffsetSeconds(static_cast<std::time_t>(qel::UnixTime()));
    std::string serverId;
    if (const std::optional<DefaultsValue> v = Defaults().objectForKey("server_id");
        v && v->kind == DefaultsValue::kString)
        serverId = v->text;

    nlohmann::json request = nlohmann::json::object();
    request["api"] = "get_config";
    request["platform"] = "I";
    request["agreement_version"] = agreedVersion;
    request["timestamp"] = timestamp;
    request["timezone_offset"] = offset;
    request["server_id"] = serverId;
    if (const std::optional<std::string> did = QelDownloadCheck::didStringFromPlist())
        request["did"] = *did;
    request = QelCommonData::appendQelCommonDictionary(request);

    std::optional<nlohmann::json> reply;
    if (const std::optional<std::string> text = ActiveUserEncryptNetwork::convertDictionaryToJsonString(request);
        text && !network.serverURL().empty())
        reply = network.getDataFromServerWithNSData(qel::BytesOf(*text), kTimeoutSeconds);
    if (!reply)
        return {{"status", 4}};
    if (reply->is_object() && reply->contains("errno") && (*reply)["errno"].is_number() &&
        (*reply)["errno"].get<double>() == static_cast<double>(kUnknownAppErrno))
    {
        UIAlertView alert("", "Invalid AppID!! UserAgreement Error!!", nullptr, "OK");
        alert.show();
    }
    if (reply->is_object() && Present(*reply, "notice"))
        return {{"status", 2}, {"contents", *reply}};
    return configDataSave(*reply);
}

nlohmann::json AgreementUtil::configDataSave(const nlohmann::json& reply)
{
    const nlohmann::json unusable = {{"status", 4}};
    if (!reply.is_object() || !Present(reply, "agreement") || !reply["agreement"].is_object())
        return unusable;
    const nlohmann::json& agreement = reply["agreement"];
    long long show = 0;
    if (agreement.contains("show"))
    {
        const nlohmann::json& value = agreement["show"];
        if (value.is_number())
            show = qel::WholeNumber(value);
        else if (value.is_boolean())
            show = value.get<bool>() ? 1 : 0;
        else if (value.is_string())
            show = std::atoll(value.get<std::string>().c_str());
    }
    if (show != 0)
    {
        AgreementData::saveAgreementData(reply);
        return {{"status", 1}};
    }
    // Only the page address of the terms text is taken from a reply that shows nothing; one
    // without it cannot be read as a terms configuration.
    if (!agreement.contains("review_url") || !agreement["review_url"].is_string())
        return unusable;
    nlohmann::json stored = AgreementData::loadAgreementData().value_or(nlohmann::json::object());
    nlohmann::json member = stored.contains("agreement") && stored["agreement"].is_object() ? stored["agreement"]
                                                                                            : nlohmann::json::object();
    member["review_url"] = agreement["review_url"];
    stored["agreement"] = member;
    const int status = Present(reply, "agreement_ex") ? 3 : 0;
    AgreementData::saveAgreementData(stored);
    return {{"status", status}};
}

bool AgreementUtil::checkAgreement()
{
    return BoolFor("agreement");
}

bool AgreementUtil::isSendAgreement()
{
    return BoolFor("agreeSend");
}

void AgreementUtil::saveAgreementSend()
{
    DefaultsValue id = DefaultsValue::LongLong(static_cast<long long>(TextHash(QelCommonData::getMacAddress())));
    id.objCType = 'Q'; // unsigned
    Defaults().setObject(id, "ActiveUserID");
    Store("agreeSend", DefaultsValue::Bool(true));
}

void AgreementUtil::saveAgreementVersion(long long version)
{
    Defaults().setObject(DefaultsValue::Bool(true), "agreement");
    Store("agreement_version", DefaultsValue::LongLong(version));
}

void AgreementUtil::saveAgreementUIConfirm()
{
    Store("agreement", DefaultsValue::Bool(true));
}

void AgreementUtil::removeAgreementUIConfirm()
{
    Defaults().setObject(DefaultsValue::Bool(false), "agreement");
    Remove("agreement_version");
}

void AgreementUtil::removeAgreementSend()
{
    Remove("agreeSend");
}

void AgreementUtil::removeDownloadChecked()
{
    Remove("downloadCheck");
}
