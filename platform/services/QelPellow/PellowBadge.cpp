// The notice module's answers that show nothing: badges (is there something new for a kind of
// view?) with the server's badge list cached for the minutes it sets, and the custom view info
// that hands the game a page address to show itself.
#include "platform/services/QelPellow/Pellow.h"
#include "platform/services/QelPellow/PellowNetwork.h"
#include "platform/services/QelPellow/PellowWebViewController.h"
#include "platform/services/QelCommonModule/QelCommonData.h"
#include "stand-ins/uikit/defaults/NSUserDefaults.h"

namespace
{
// A missing key gives the fallback, and so does a value that is no JSON object, because find() on
// it answers end().
long long NumberMember(const nlohmann::json& object, const char* key, long long fallback = 0)
{
    const auto found = object.find(key);
    return found == object.end() ? fallback : qel::WholeNumber(*found, fallback);
}

// A member of another type reads as an empty text; get<std::string>() on it would throw.
std::string TextMember(const nlohmann::json& object, const char* key)
{
    const auto found = object.find(key);
    return found != object.end() && found->is_string() ? found->get<std::string>() : std::string();
}

// Anything but a stored dictionary whose JSON holds a "list" array reads as an empty list, so
// callers can loop over the result unchecked. The parse is told not to throw: broken text gives a
// discarded value, which fails the is_object() test.
nlohmann::json StoredBadgeList()
{
    const std::optional<DefaultsValue> stored =
        NSUserDefaults::standardUserDefaults().objectForKey(Pellow::kBadgeListKey);
    if (!stored || stored->kind != DefaultsValue::kDictionary)
        return nlohmann::json::array();
    const nlohmann::json holder = nlohmann::json::parse(stored->text, nullptr, false);
    // contains() has to come before the [] lookups, since [] on a const JSON object must not be
    // given a missing key.
    if (!holder.is_object() || !holder.contains("list") || !holder["list"].is_array())
        return nlohmann::json::array();
    return holder["list"];
}

// No value means nothing usable is stored, which callers must tell apart from a stored 0.
std::optional<long long> StoredInteger(const std::string& key)
{
    const std::optional<DefaultsValue> stored = NSUserDefaults::standardUserDefaults().objectForKey(key);
    if (!stored || !stored->IsIntegerNumber())
        return std::nullopt;
    return stored->integer;
}

// Invalid UTF-8 is replaced instead of making dump() throw, as server text passes through here.
std::string Pretty(const nlohmann::json& object)
{
    return object.dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
}
} // namespace

// For example -16 gives -22, -13 gives -21 and 100005 stays 100005. Any other type, say 5, gives
// 0, which handleBadgeInfo takes as "no particular code asked".
int Pellow::showTypeToBadge(int showType)
{
    if (showType == -17 || showType == -16)
        return -22;
    if (showType >= -15 && showType <= -12)
        return -21;
    if (showType == -11)
        return -20;
    if (showType >= 100000 && showType <= 299999)
        return showType;
    return 0;
}

// The act wins over the show type: "button" with 100005 gives -21. With any other act the show
// type is returned as it is, not mapped through showTypeToBadge.
int Pellow::actToBadge(const std::string& act, int showType)
{
    if (act == "init")
        return -20;
    if (act == "button")
        return -21;
    if (act == "notice")
        return -22;
    return showType;
}

void Pellow::getBadge(int code)
{
    if (PellowResultCallback callback = resultCallback())
        getBadgeWithCallback(code, callback);
}

void Pellow::getBadgeWithCallback(int code, PellowResultCallback callback)
{
    // Set before either path below, because handleBadgeInfo reads it as the filter for its entries
    // and clears it when done.
    m_CurrentBadgeType = code;
    m_BadgeCB = callback;
    if (const std::optional<long long> asked = StoredInteger(kBadgeTimeKey))
    {
        for (const nlohmann::json& entry : StoredBadgeList())
        {
            if (!entry.is_object() || showTypeToBadge(static_cast<int>(NumberMember(entry, "showtype"))) != code)
                continue;
            // Minutes to seconds: with a term of 30 and a list asked for at 1000, the entry is
            // good up to 2799, and at 2800 the server is asked again.
            const long long term = NumberMember(entry, "term") * 60;
            if (now() - *asked < term)
            {
                // Only this entry is handed on, in an array, so a stored answer takes the same
                // path as a list of entries.
                handleBadgeInfo(nlohmann::json::array({entry}), callback);
                return;
            }
            // The first entry of the code decides; once it is too old, later ones for the same
            // code are not looked at.
            break;
        }
    }
    setDIDWithHandler([this, code](bool, const std::string& did) {
        // The delegate and the flag are set before the request, since requestNetwork can report a
        // failure before it returns.
        network().setDelegate(this);
        m_IsRequestNetwork = true;
        network().requestNetwork(m_Action, did, "", m_Vid, m_AdditionalInfo, code, getBadgeServerURL());
    });
}

// The date last seen is stored under the badge code written as text, such as "-21". With 1000
// stored, a start date of 1000 is new and 999 is not. With nothing stored, the entry is new unless
// the web view controller's show type belongs to the same code.
bool Pellow::isNewBadgeEntry(const nlohmann::json& entry, int code)
{
    const long long start = NumberMember(entry, "startdate");
    if (const std::optional<long long> seen = StoredInteger(std::to_string(code)))
        return start >= *seen;
    return showTypeToBadge(webViewController().showType()) != code;
}

void Pellow::handleBadgeInfo(const nlohmann::json& entries, PellowResultCallback callback)
{
    // One answer may call back several times, once for each new entry of the code asked. When
    // asked is 0 there is no filter, and finding nothing new stays silent.
    const int asked = m_CurrentBadgeType;
    bool reported = false;
    if (entries.is_array())
        for (const nlohmann::json& entry : entries)
        {
            if (!entry.is_object())
                continue;
            const int code = actToBadge(TextMember(entry, "act"), static_cast<int>(NumberMember(entry, "showtype")));
            if (!isNewBadgeEntry(entry, code) || (asked != 0 && asked != code) || callback == nullptr)
                continue;
            reported = reported || code == asked;
            callback(code);
        }
    // Asked for -21 with only a new "init" entry in the list, the loop skips that entry and the
    // answer is -23.
    if (!reported && asked != 0 && callback != nullptr)
        callback(-23);
    m_CurrentBadgeType = 0;
    m_BadgeCB = nullptr;
}

// Uses the stored list whatever its age and sends no request; without a list the answer is -23.
int Pellow::getBadgeType(int code)
{
    for (const nlohmann::json& entry : StoredBadgeList())
        if (entry.is_object() && showTypeToBadge(static_cast<int>(NumberMember(entry, "showtype"))) == code)
            return TextMember(entry, "badgetype") == "new" ? -25 : -23;
    return -23;
}

int Pellow::requestCustomViewInfo(const std::string& uid, int viewID, PellowCustomCallback callback)
{
    setCustomCallback(callback);
    // The empty info is a given one, so it replaces what an earlier request stored.
    const std::string outcome = checkUid(uid, std::string());
    if (outcome != "success" || m_IsCustomInfoRequest || m_IsRequestNetwork)
        return -1;
    if (viewID >= -15 && viewID <= -12)
        m_Action = "button";
    else if (viewID == -17 || viewID == -16)
        m_Action = "notice";
    else if (viewID == -11)
        m_Action = "init";
    else
        m_Action = "custom";
    // While this is set another call returns -1; handleCustomViewInfo clears it.
    m_IsCustomInfoRequest = true;
    requestNetworkwithType("notice", viewID);
    return 0;
}

void Pellow::handleCustomViewInfo(const nlohmann::json& reply)
{
    // Both flags are cleared before any answer, so the game may ask for the next view from inside
    // its callback.
    m_IsRequestNetwork = false;
    m_IsCustomInfoRequest = false;
    PellowCustomCallback answer = customCallback();
    if (NumberMember(reply, "error") != 0)
    {
        nlohmann::json error = {{"error", reply["error"]}};
        if (reply.contains("errormsg"))
            error["errormsg"] = reply["errormsg"];
        // The text is a temporary that ends with this statement, so the callback must copy what it
        // wants to keep.
        if (answer != nullptr)
            answer(-1, Pretty({{"customviewinfo", error}}).c_str());
        return;
    }
    PellowWebViewController& controller = webViewController();
    controller.setShowingContext(m_DidString, m_Vid, QelCommonData::getMobileCountryCode(),
                                 QelCommonData::getMobileNetworkCode(), m_AdditionalInfo);
    controller.syncCookie();
    const int showType = controller.showType();
    nlohmann::json badge = nlohmann::json::object();
    // An entry without a show type ends the search, keeping what was found so far. There is no
    // stop at a match, so the last of several wins. "act" is taken out of the badge but remains in
    // "origin".
    if (const auto list = reply.find("badge"); list != reply.end() && list->is_array())
        for (const nlohmann::json& entry : *list)
        {
            if (!entry.is_object() || !entry.contains("showtype"))
                break;
            if (NumberMember(entry, "showtype") == showType)
            {
                badge = entry;
                badge.erase("act");
            }
        }
    // Three outcomes: no matching entry leaves an empty text and code 0, a match with a "url"
    // gives that value, and a match without one leaves no value and leads to the error answer
    // below.
    std::optional<nlohmann::json> url = std::string();
    if (const auto list = reply.find("webview"); list != reply.end() && list->is_array())
        for (const nlohmann::json& entry : *list)
        {
            if (!entry.is_object() || !entry.contains("showtype"))
                break;
            if (NumberMember(entry, "showtype") == showType)
                url = entry.contains("url") ? std::optional<nlohmann::json>(entry["url"]) : std::nullopt;
        }
    nlohmann::json info = {{"badge", badge}, {"origin", reply}};
    int code = 0;
    if (url)
        info["url"] = *url;
    else
    {
        code = -1;
        // The info built so far is copied into "errordict" before the assignment replaces it, so
        // the game still gets the badge and the whole reply.
        info = {{"error", -1}, {"errormsg", "Missing url. Checked origin data."}, {"errordict", info}};
    }
    if (answer != nullptr)
        answer(code, Pretty({{"customviewinfo", info}}).c_str());
}
