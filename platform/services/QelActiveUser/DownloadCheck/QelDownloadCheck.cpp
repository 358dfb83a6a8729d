#include "platform/services/QelActiveUser/DownloadCheck/QelDownloadCheck.h"

#include <algorithm>
#include <mutex>

#include "platform/services/QelActiveUser/ActiveUser/ActiveUser.h"
#include "platform/services/QelActiveUser/Common/ActiveUserEncryptNetwork.h"
#include "platform/services/QelCommonModule/QelCommonData.h"
#include "platform/services/QelCommonModule/QelCrypto.h"
#include "stand-ins/uikit/DeviceProfile.h"
#include "stand-ins/uikit/Foundation.h"
#include "stand-ins/uikit/defaults/NSUserDefaults.h"

namespace
{
const char kSuccess[] = "getDIDSuccessNotification";
const char kFail[] = "getDIDFailNotification";
constexpr double kTimeoutSeconds = 10.0;

NSUserDefaults& Defaults()
{
    return NSUserDefaults::standardUserDefaults();
}

bool BoolDefault(const std::string& key)
{
    const std::optional<DefaultsValue> value = Defaults().objectForKey(key);
    return value && value->kind == DefaultsValue::kNumber && (value->integer != 0 || value->real != 0.0);
}

void Post(const char* name)
{
    NSNotificationCenter::defaultCenter().postNotificationName(name, nullptr);
}

bool HasAdvertisingIdentifierManager()
{
    return uikit::GetDeviceProfile().hasFramework("AdSupport");
}

bool AllDigits(const std::string& text)
{
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The stored device id as last worked out. The session recorder asks for it at each of its
// steps, twice every 30 seconds; working it out each time would check the settings (their URLs
// parsed) and open a cipher. Decryption gives the same id for the same text under the same key.
struct StoredDid
{
    std::mutex mutex;
    std::string read;   // the stored text of this call (its storage kept between calls)
    std::string sealed; // the stored text the answer below was worked out from
    std::string key;    // the module key it was worked out with
    bool known = false;
    bool found = false;
    std::string did;
};
StoredDid& KeptDid()
{
    // Outlives static destruction: the global queue's last operations may still ask.
    static auto* kept = new StoredDid;
    return *kept;
}
} // namespace

QelDownloadCheck::QelDownloadCheck(std::optional<std::string> tokenString, bool useTestServer)
    : m_TokenString(std::move(tokenString)), m_UseTestServer(useTestServer),
      m_CompareDictionary(nlohmann::json::object())
{
    const uikit::DeviceProfile& device = uikit::GetDeviceProfile();
    if (HasAdvertisingIdentifierManager())
    {
        m_CompareDictionary["advertising_id"] = device.advertisingId;
        m_CompareDictionary["vendor_id"] = device.vendorId;
    }
    const nlohmann::json common = QelCommonData::getQelCommonDictionary();
    m_CompareDictionary["mac"] = common.value("mac", "");
    m_CompareDictionary["osversion"] = common.value("osversion", "");
    if (m_TokenString)
        m_CompareDictionary["device_token"] = *m_TokenString;
    m_CompareDictionary["test_server"] = m_UseTestServer;
}

void QelDownloadCheck::processDownloadCheck()
{
    if (!isDownloadChecked() || isVersionUpdated())
    {
        sendDownloadCheckLog();
        return;
    }
    if (const std::optional<std::string> stored = didStringFromPlist())
    {
        if (!isDeviceInformationChanged())
        {
            m_DidString = *stored;
            m_ErrorCode = 0;
            m_ErrorString = "OK";
            Post(kSuccess);
            return;
        }
        updateDeviceInformationToServer();
        saveDeviceInformationToPlist();
        return;
    }
    getDidStringFromServer();
}

void QelDownloadCheck::sendDownloadCheckLog()
{
    m_IsSendDownloadCheckProtocol = true;
    nlohmann::json request = {{"api", "download"}, {"platform", "I"}};
    if (HasAdvertisingIdentifierManager())
    {
        request["advertising_id"] = m_CompareDictionary["advertising_id"];
        request["vendor_id"] = m_CompareDictionary["vendor_id"];
    }
    if (const std::optional<std::string> stored = didStringFromPlist())
        request["did"] = *stored;
    if (m_TokenString)
        request["device_token"] = *m_TokenString;
    request["agreement"] = BoolDefault("agreement") ? 1 : 0;
    ActiveUserCollectVersion versions;
    versions.startCollector();
    request["versions"] = versions.versionsDic();
    request = QelCommonData::appendQelCommonDictionary(request);
    request.erase("market");
    sendDataToServer(request);
}

void QelDownloadCheck::getDidStringFromServer()
{
    m_IsGetDIDProtocol = true;
    nlohmann::json request = {{"api", "get_did"}, {"platform", "I"}};
    if (HasAdvertisingIdentifierManager())
    {
        if (m_TokenString)
            request["device_token"] = *m_TokenString;
        request["advertising_id"] = m_CompareDictionary["advertising_id"];
        request["vendor_id"] = m_CompareDictionary["vendor_id"];
    }
    request = QelCommonData::appendQelCommonDictionary(request);
    for (const char* key : {"market", "appversion", "country", "language"})
        request.erase(key);
    sendDataToServer(request);
}

void QelDownloadCheck::updateDeviceInformationToServer()
{
    m_IsUpdateDeviceInfoProtocol = true;
    nlohmann::json request = {{"api", "update_did"}, {"platform", "I"}};
    if (HasAdvertisingIdentifierManager())
    {
        if (m_TokenString)
            request["device_token"] = *m_TokenString;
        request["advertising_id"] = m_CompareDictionary["advertising_id"];
        request["vendor_id"] = m_CompareDictionary["vendor_id"];
    }
    if (const std::optional<std::string> stored = didStringFromPlist())
        request["did"] = *stored;
    request = QelCommonData::appendQelCommonDictionary(request);
    for (const char* key : {"market", "appversion", "country", "language"})
        request.erase(key);
    sendDataToServer(request);
}

void QelDownloadCheck::fail(long long code, std::string text)
{
    m_ErrorCode = code;
    m_ErrorString = std::move(text);
    Post(kFail);
}

void QelDownloadCheck::sendDataToServer(const nlohmann::json& dictionary)
{
    std::optional<nlohmann::json> reply;
    const std::string gateway = qel::ActiveUserSettings::FromSettings().gateway(m_UseTestServer);
    const std::optional<std::string> text = ActiveUserEncryptNetwork::convertDictionaryToJsonString(dictionary);
    if (!gateway.empty() && text)
    {
        ActiveUserEncryptNetwork network;
        network.setServerURL(gateway);
        reply = network.getDataFromServerWithNSData(qel::BytesOf(*text), kTimeoutSeconds);
    }
    if (!reply || !reply->is_object())
    {
        m_ErrorCode = -100;
        Post(kFail);
        return;
    }
    const nlohmann::json& r = *reply;
    if (!r.contains("errno"))
        return;
    const nlohmann::json& errnoValue = r["errno"];
    if (!errnoValue.is_number())
        return fail(-101, "Server Data Error");
    const long long code = qel::WholeNumber(errnoValue, -1);
    const std::string error = r.contains("error") && r["error"].is_string() ? r["error"].get<std::string>() : "";
    if (code != 0)
        return fail(code, error);
    if (m_IsUpdateDeviceInfoProtocol)
    {
        if (r.contains("error") && r["error"].is_string())
        {
            m_DidString = r.contains("did") && r["did"].is_string() ? r["did"].get<std::string>() : "";
            m_ErrorCode = 0;
            m_ErrorString = error;
            saveDeviceInformationToPlist();
        }
        Post(kSuccess);
        return;
    }
    if (!r.contains("did") || !r["did"].is_string() || !r.contains("error") || !r["error"].is_string())
        return fail(-101, "Server Data Error");
    if (r.contains("config") && r["config"].is_object())
    {
        const nlohmann::json& config = r["config"];
        if (config.contains("session_max_num") && config["session_max_num"].is_number() &&
            config.contains("session_max_time") && config["session_max_time"].is_number())
            saveSessionConfigMaxCount(qel::WholeNumber(config["session_max_num"]),
                                      qel::WholeNumber(config["session_max_time"]));
    }
    m_DidString = r["did"].get<std::string>();
    m_ErrorCode = 0;
    m_ErrorString = error;
    saveDownloadChecked();
    Post(kSuccess);
}

bool QelDownloadCheck::isDeviceInformationChanged() const
{
    const std::optional<DefaultsValue> stored = Defaults().objectForKey("compareData");
    if (!stored || stored->kind != DefaultsValue::kDictionary)
        return true;
    return nlohmann::json::parse(stored->text, nullptr, false) != m_CompareDictionary;
}

bool QelDownloadCheck::isVersionUpdated() const
{
    const std::optional<DefaultsValue> stored = Defaults().objectForKey("appVersion");
    const nlohmann::json common = QelCommonData::getQelCommonDictionary();
    return !stored || stored->kind != DefaultsValue::kString || stored->text != common.value("appversion", "");
}

std::optional<std::string> QelDownloadCheck::didStringFromPlist()
{
    std::string did;
    if (!storedDid(did))
        return std::nullopt;
    return did;
}

bool QelDownloadCheck::storedDid(std::string& into)
{
    StoredDid& kept = KeptDid();
    std::lock_guard<std::mutex> lock(kept.mutex);
    if (!Defaults().copyStringForKey("did_value", kept.read))
    {
        into.clear();
        return false;
    }
    if (!kept.known || kept.read != kept.sealed || !qel::ModuleKeySettingIs(kept.key))
    {
        kept.known = false;
        const std::string key = qel::ActiveUserSettings::FromSettings().moduleKey;
        if (key.empty())
        {
            into.clear();
            return false;
        }
        const std::optional<std::string> did = QelAESCrypt::QelAES256DecryptTextWithKey(kept.read, key);
        kept.found = did && AllDigits(*did);
        kept.did = kept.found ? *did : std::string();
        kept.sealed = kept.read;
        kept.key = key;
        kept.known = true;
    }
    into = kept.did;
    return kept.found;
}

bool QelDownloadCheck::isDownloadChecked()
{
    return BoolDefault("downloadCheck");
}

void QelDownloadCheck::saveDownloadChecked()
{
    const std::string key = qel::ActiveUserSettings::FromSettings().moduleKey;
    const std::optional<std::string> sealed =
        key.empty() ? std::nullopt : QelAESCrypt::QelAES256EncryptTextWithKey(m_DidString, key);
    if (!sealed)
        return; // without the module key nothing is stored
    Defaults().removeObjectForKey("didString");
    Defaults().setObject(DefaultsValue::String(QelCommonData::getQelCommonDictionary().value("appversion", "")),
                         "appVersion");
    Defaults().setObject(DefaultsValue::String(*sealed), "did_value");
    if (m_IsSendDownloadCheckProtocol)
        Defaults().setObject(DefaultsValue::Bool(true), "downloadCheck");
    saveDeviceInformationToPlist();
}

void QelDownloadCheck::saveDeviceInformationToPlist()
{
    Defaults().setObject(*DefaultsValue::Dictionary(m_CompareDictionary.dump()), "compareData");
    Defaults().synchronize();
}

void QelDownloadCheck::saveSessionConfigMaxCount(long long count, long long time)
{
    if (count < 0 || count > 20)
        count = 1;
    if (time < 0 || time > 86400)
        time = 0;
    Defaults().setObject(DefaultsValue::LongLong(count), "sessionConfigMaxNumber");
    Defaults().setObject(DefaultsValue::LongLong(time), "sessionConfigMaxTime");
    Defaults().synchronize();
}

void ActiveUserCollectVersion::registerModuleClass(const char* className, std::string (*version)(Class*))
{
    if (NSClassFromString(className) != nullptr)
        return;
    Class* cls = Class::registerClass(className, objc::Object::StaticClass());
    cls->addClassMethod("getVersion", version);
}

void ActiveUserCollectVersion::startCollector()
{
    ActiveUser::registerRuntimeClass(); // this module is always part of the application
    static const std::pair<const char*, const char*> kModules[] = {
        {"ActiveUser", "qel_activeuser"},
        {"Pellow", "qel_pellow"},
        {"TokenSenderDelegate", "qel_push"},
        {"SmeldVersion", "qel_dovra"},
    };
    using VersionFn = std::string (*)(Class*);
    for (const auto& [className, module] : kModules)
    {
        Class* cls = NSClassFromString(className);
        if (cls == nullptr)
            continue;
        for (const char* selector : {"getVersion", "getSDKVersion"})
        {
            const Method* method = cls->findClassMethod(selector);
            if (method == nullptr || method->signature == nullptr || *method->signature != typeid(VersionFn))
                continue;
            const std::string version = reinterpret_cast<VersionFn>(method->imp)(cls);
            std::string name = module;
            if (std::string(selector) == "getSDKVersion" && name.rfind("qel_", 0) == 0)
                name = name.substr(4);
            m_Versions[name] = version;
        }
    }
    startCollectorExt();
}

void ActiveUserCollectVersion::startCollectorExt()
{
    // Neither advertising library is part of this application; their classes are looked up by
    // their own names and their versions kept when present.
    using VersionFn = std::string (*)(Class*);
    const std::pair<const char*, const char*> kLibraries[] = {{"GADRequest", "admob"}, {"MMAdView", "millennial"}};
    for (const auto& [className, name] : kLibraries)
    {
        Class* cls = NSClassFromString(className);
        const Method* method = cls != nullptr ? cls->findClassMethod("sdkVersion") : nullptr;
        if (method != nullptr && method->signature != nullptr && *method->signature == typeid(VersionFn))
            m_Versions[name] = reinterpret_cast<VersionFn>(method->imp)(cls);
    }
}
