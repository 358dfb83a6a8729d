/*
 * Answers Foundation's calls on a POSIX system: typed reads of loosely typed values, logging,
 * notifications, bundles, folders, strings, and whole-file reads and writes. The set-up functions
 * of namespace uikit fill one process-wide state behind a mutex, and the bundle, folder and symbol
 * functions read it when called, so set-up belongs before the first use. A bundle takes its own
 * copy of the information dictionary, so one already handed out does not follow later set-up.
 * Notifications and the log keep locks of their own, apart from that state. Strings hold UTF-16
 * units and work out their UTF-8 form once, when made.
 */
#include "stand-ins/uikit/Foundation.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <filesystem>
#include <unistd.h>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "stand-ins/uikit/DeviceProfile.h"
#include "stand-ins/uikit/UIKit.h"

namespace fs = std::filesystem;

// any_cast on a pointer answers null unless the stored type matches exactly, so the types are
// tried one by one. A type not listed here (float, unsigned, long) gives the fallback, as an empty
// value does.
long long AnyIntegerValue(const std::any& value, long long fallback)
{
    // Tried first because JsonToAny stores every JSON number as a double; 3.9 comes out as 3.
    if (auto* d = std::any_cast<double>(&value))
        return static_cast<long long>(*d);
    if (auto* i = std::any_cast<int>(&value))
        return *i;
    if (auto* l = std::any_cast<long long>(&value))
        return *l;
    if (auto* b = std::any_cast<bool>(&value))
        return *b ? 1 : 0;
    if (auto* s = std::any_cast<std::string>(&value))
        return strtoll(s->c_str(), nullptr, 10); // NSString integerValue: leading digits, else 0
    return fallback;
}

// Text is read from its start by strtod: "2.5x" gives 2.5, and text without a number gives 0, not
// the fallback.
double AnyDoubleValue(const std::any& value, double fallback)
{
    if (auto* d = std::any_cast<double>(&value))
        return *d;
    if (auto* s = std::any_cast<std::string>(&value))
        return strtod(s->c_str(), nullptr);
    // The whole-number types go through AnyIntegerValue, so true becomes 1.0.
    if (value.has_value() &&
        (std::any_cast<int>(&value) || std::any_cast<long long>(&value) || std::any_cast<bool>(&value)))
        return static_cast<double>(AnyIntegerValue(value));
    return fallback;
}

bool AnyBoolValue(const std::any& value, bool fallback)
{
    if (auto* b = std::any_cast<bool>(&value))
        return *b;
    if (auto* s = std::any_cast<std::string>(&value))
    {
        // NSString boolValue: "Y", "y", "T", "t" or a non-zero number at the start.
        const char* p = s->c_str();
        while (*p == ' ')
            ++p;
        if (*p == 'Y' || *p == 'y' || *p == 'T' || *p == 't')
            return true;
        // Text that starts with neither a letter above nor a number ends here as 0: "no" is false,
        // "-1" is true.
        return strtol(p, nullptr, 10) != 0;
    }
    if (std::any_cast<double>(&value) || std::any_cast<int>(&value) || std::any_cast<long long>(&value))
        return AnyDoubleValue(value) != 0.0;
    return fallback;
}

// Numbers and booleans are not turned into text; they give the fallback. A stored null C string
// gives an empty text instead, since std::string must not be built from null.
std::string AnyStringValue(const std::any& value, const std::string& fallback)
{
    if (auto* s = std::any_cast<std::string>(&value))
        return *s;
    if (auto* c = std::any_cast<const char*>(&value))
        return *c ? *c : "";
    return fallback;
}

// Walks both texts together and compares each pair of digit runs by value, other characters by
// byte. "7.10" comes after "7.9": "7" and "." match, then the run "10" is longer than "9". No run
// is converted to a number, so its length cannot overflow anything.
NSComparisonResult NSStringCompareNumeric(const std::string& a, const std::string& b)
{
    auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    size_t i = 0, j = 0;
    while (i < a.size() && j < b.size())
    {
        if (isDigit(a[i]) && isDigit(b[j]))
        {
            // ei and ej end up one past the last digit of each run.
            size_t ei = i, ej = j;
            while (ei < a.size() && isDigit(a[ei]))
                ++ei;
            while (ej < b.size() && isDigit(b[ej]))
                ++ej;
            // Compare the runs without leading zeros: longer is larger, else digit by digit.
            size_t si = i, sj = j;
            // Stopping one short of the end keeps the last digit, so "000" becomes "0" and not an
            // empty run.
            while (si + 1 < ei && a[si] == '0')
                ++si;
            while (sj + 1 < ej && b[sj] == '0')
                ++sj;
            if (ei - si != ej - sj)
                return ei - si < ej - sj ? NSOrderedAscending : NSOrderedDescending;
            const int c = a.compare(si, ei - si, b, sj, ej - sj);
            if (c != 0)
                return c < 0 ? NSOrderedAscending : NSOrderedDescending;
            // Equal values may have runs of different length ("02" and "2"), so each index jumps
            // to the end of its own run. "a02" and "a2" therefore compare as the same.
            i = ei;
            j = ej;
            continue;
        }
        // Compared as unsigned, so that bytes of 0x80 and above sort after ASCII whether or not
        // char is signed.
        if (a[i] != b[j])
            return static_cast<unsigned char>(a[i]) < static_cast<unsigned char>(b[j]) ? NSOrderedAscending
                                                                                       : NSOrderedDescending;
        ++i;
        ++j;
    }
    // One text is a prefix of the other by now, leading zeros aside; the one with characters left
    // is the larger, so "7.1.2" comes after "7.1".
    if (i < a.size())
        return NSOrderedDescending;
    if (j < b.size())
        return NSOrderedAscending;
    return NSOrderedSame;
}

// ---- platform log -------------------------------------------------------------------------

namespace
{
// Guards gLogSink and is held while a line is written, so lines from several threads do not mix.
std::mutex gLogMutex;
std::function<void(const std::string&)> gLogSink;
} // namespace

// Formats first and takes the lock only to hand the line over. The sink runs with that lock held
// and the mutex is not recursive, so a sink must not log or replace itself.
void NSLogv(const char* format, va_list args)
{
    // A line that fits the buffer is written from the stack; only a longer one, or one for the
    // tests' sink, is made as a text.
    char buffer[1024];
    va_list copy;
    // vsnprintf uses up the list it is given. The first try works on a copy, so that args is still
    // fresh for a second pass over a long line.
    va_copy(copy, args);
    const int n = vsnprintf(buffer, sizeof(buffer), format, copy);
    va_end(copy);
    // vsnprintf answers the full length the line needs, without the terminator, even when it cut
    // the text. A negative answer (a format error) is logged as an empty line.
    const size_t size = n > 0 ? static_cast<size_t>(n) : 0;
    if (n <= 0)
        buffer[0] = '\0';
    std::string longLine;
    const char* line = buffer;
    // A line of 1023 characters still fits beside its terminator; one of 1024 was cut and is
    // formatted again at full size.
    if (size >= sizeof(buffer))
    {
        longLine.assign(size, '\0');
        // The extra byte is the terminator, which lands on the string's own closing zero.
        vsnprintf(longLine.data(), size + 1, format, args);
        line = longLine.c_str();
    }
    std::lock_guard<std::mutex> lock(gLogMutex);
    if (gLogSink)
        gLogSink(std::string(line, size));
    else
        fprintf(stderr, "Kesto: %s\n", line);
}

void NSLog(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    NSLogv(format, args);
    va_end(args);
}

// An empty function sends the lines back to stderr.
void SetNSLogSink(std::function<void(const std::string&)> sink)
{
    std::lock_guard<std::mutex> lock(gLogMutex);
    gLogSink = std::move(sink);
}

// ---- notification center ------------------------------------------------------------------

NSNotificationCenter& NSNotificationCenter::defaultCenter()
{
    static NSNotificationCenter center;
    return center;
}

// The observer pointer serves as a key for removal and is not called through. An empty name
// matches every notification and a null object every sender, as postNotification tests them. The
// same observer may be added twice and is then called twice; the token tells the two apart.
NSNotificationCenter::Token NSNotificationCenter::addObserver(const void* observer, const std::string& name,
                                                              const objc::Object* object, Callback callback)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    Token token = m_NextToken++;
    // The callback is shared so that a post under way can keep it alive after its entry has been
    // removed, even when the callback removes itself.
    m_Entries.push_back(Entry{token, observer, name, object, std::make_shared<Callback>(std::move(callback))});
    return token;
}

// Drops all entries of the observer, whatever their name or object. An observer must be removed
// before what its callback uses goes away, since the center does not follow its lifetime.
void NSNotificationCenter::removeObserver(const void* observer)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    std::erase_if(m_Entries, [&](const Entry& e) { return e.observer == observer; });
}

void NSNotificationCenter::removeObserver(const void* observer, const std::string& name)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    std::erase_if(m_Entries, [&](const Entry& e) { return e.observer == observer && e.name == name; });
}

void NSNotificationCenter::removeObserverToken(Token token)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    std::erase_if(m_Entries, [&](const Entry& e) { return e.token == token; });
}

// Calls the matching observers one after another on the posting thread, in the order they were
// added, and returns when the last is done. The mutex is free during each call, so a callback may
// post again.
void NSNotificationCenter::postNotification(const NSNotification& notification)
{
    // Snapshot, so observers may add or remove observers while being called.
    std::vector<std::pair<Token, std::shared_ptr<Callback>>> targets;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        for (const Entry& e : m_Entries)
            if ((e.name.empty() || e.name == notification.name) && (!e.object || e.object == notification.object))
                targets.emplace_back(e.token, e.callback);
    }
    for (const auto& target : targets)
    {
        const Token token = target.first;
        bool stillRegistered;
        {
            std::lock_guard<std::mutex> lock(m_Mutex);
            // Looked up again before each call: an observer that an earlier callback removed is no
            // longer called, and one added during the post waits for the next.
            stillRegistered =
                std::any_of(m_Entries.begin(), m_Entries.end(), [&](const Entry& e) { return e.token == token; });
        }
        if (stillRegistered)
            (*target.second)(notification);
    }
}

void NSNotificationCenter::postNotificationName(const std::string& name, objc::Object* object, NSDictionary userInfo)
{
    postNotification(NSNotification{name, object, std::move(userInfo)});
}

void NSNotificationCenter::removeAllObservers()
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Entries.clear();
}

// ---- bundles ------------------------------------------------------------------------------

namespace
{
// Arrays rather than pointers, since bundleWithPath takes their lengths with sizeof, which counts
// the terminator too.
const char kFrameworksPrefix[] = "/System/Library/Frameworks/";
const char kFrameworkSuffix[] = ".framework";

// Frameworks the app links: always loaded.
const std::set<std::string> kLinkedFrameworks = {"Foundation",   "UIKit",    "QuartzCore",
                                                 "CoreGraphics", "OpenGLES", "CoreMotion"};

// What the set-up functions write and the bundle, folder and symbol functions read; take the mutex
// before touching a field. It is recursive because LookupLoadedSymbol calls IsFrameworkLoaded,
// which locks it again.
struct FoundationState
{
    std::recursive_mutex mutex;
    std::string mainPath;
    NSDictionary info;
    // The main bundle made from mainPath and info, until either changes: the app asks for it
    // from timers and network requests, and a new one copied the whole information dictionary.
    std::shared_ptr<NSBundle> mainBundle;
    std::string home;
    // Frameworks loaded through NSBundle::load; the linked ones count as loaded without being
    // listed.
    std::set<std::string> loaded;
    std::map<std::string, std::pair<std::string, void*>> symbols; // name -> (framework, address)
};

FoundationState& State()
{
    // Made on first use, so code run by other files' static initialisers can already reach it.
    static FoundationState state;
    return state;
}

// Converts a parsed JSON value, arrays and objects by recursion. Whole numbers become doubles too,
// so exact values end at 2^53. JSON null becomes an empty value under its key, so the key is still
// found.
NSDictionary::mapped_type JsonToAny(const nlohmann::json& j)
{
    if (j.is_boolean())
        return j.get<bool>();
    if (j.is_number())
        return j.get<double>();
    if (j.is_string())
        return j.get<std::string>();
    if (j.is_array())
    {
        NSArray array;
        for (const auto& item : j)
            array.push_back(JsonToAny(item));
        return array;
    }
    if (j.is_object())
    {
        NSDictionary dict;
        for (auto it = j.begin(); it != j.end(); ++it)
            dict[it.key()] = JsonToAny(it.value());
        return dict;
    }
    return {};
}

// Adds the entries of the folder's Info.json to the dictionary, replacing equal keys and leaving
// the others; callers that want only the file's entries pass an empty one. A missing file is
// normal and not logged.
void ReadInfoFile(const std::string& folder, NSDictionary& info)
{
    const fs::path file = fs::path(folder) / "Info.json";
    std::error_code ec;
    if (folder.empty() || !fs::is_regular_file(file, ec))
        return;
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    // With exceptions turned off, bad JSON comes back as a discarded value, which the next test
    // catches.
    nlohmann::json j = nlohmann::json::parse(text.str(), nullptr, false);
    if (j.is_discarded() || !j.is_object())
    {
        NSLog("Info.json in %s is not a JSON object; the information dictionary stays empty", folder.c_str());
        return;
    }
    for (auto it = j.begin(); it != j.end(); ++it)
        info[it.key()] = JsonToAny(it.value());
}
} // namespace

// Fills in a bundle's fields for the functions here that make one. An empty framework name marks a
// bundle that is a plain folder, which load, unload and isLoaded treat as permanently loaded.
struct BundleAccess
{
    static std::shared_ptr<NSBundle> Make(std::string path, std::string framework, NSDictionary info)
    {
        auto b = std::make_shared<NSBundle>();
        b->m_Path = std::move(path);
        b->m_Framework = std::move(framework);
        b->m_Info = std::move(info);
        return b;
    }
};

std::shared_ptr<NSBundle> NSBundle::mainBundle()
{
    FoundationState& s = State();
    std::lock_guard<std::recursive_mutex> lock(s.mutex);
    // Without a set-up path the bundle is the current folder, which may change between calls.
    if (s.mainPath.empty())
        return BundleAccess::Make(fs::current_path().string(), {}, s.info);
    // Later calls share this bundle until SetMainBundlePath, SetInfoValue or ResetFoundation drops
    // it. Whoever holds the old one keeps it, with the old dictionary.
    if (!s.mainBundle)
        s.mainBundle = BundleAccess::Make(s.mainPath, {}, s.info);
    return s.mainBundle;
}

// A path of a system framework is answered from the device profile and needs no folder on disk;
// any other path must be an existing folder. Null when neither holds.
std::shared_ptr<NSBundle> NSBundle::bundleWithPath(const std::string& path)
{
    std::string p = path;
    // Trailing slashes would hide the framework suffix; the size test leaves the root "/" as it
    // is.
    while (p.size() > 1 && p.back() == '/')
        p.pop_back();
    // The prefix has 27 characters and the suffix 10, so the path must be longer than 28 + 11 - 2
    // = 37, which leaves at least one character for the name.
    if (p.rfind(kFrameworksPrefix, 0) == 0 && p.size() > sizeof(kFrameworksPrefix) + sizeof(kFrameworkSuffix) - 2 &&
        p.compare(p.size() - (sizeof(kFrameworkSuffix) - 1), std::string::npos, kFrameworkSuffix) == 0)
    {
        // For "/System/Library/Frameworks/UIKit.framework", 42 characters, this takes 42 - 27 - 10
        // = 5 from position 27: "UIKit".
        std::string name = p.substr(sizeof(kFrameworksPrefix) - 1,
                                    p.size() - (sizeof(kFrameworksPrefix) - 1) - (sizeof(kFrameworkSuffix) - 1));
        // A slash in the name means a path inside another folder, not a framework of its own.
        if (name.find('/') != std::string::npos || !uikit::GetDeviceProfile().hasFramework(name))
            return nullptr;
        return BundleAccess::Make(p, name, NSDictionary{{"CFBundleName", name}});
    }
    std::error_code ec;
    if (!fs::is_directory(p, ec))
        return nullptr;
    NSDictionary info;
    ReadInfoFile(p, info);
    return BundleAccess::Make(p, {}, std::move(info));
}

// Answers the path of an existing file or folder, or an empty text. The type is joined with a dot
// ("icon" and "png" look for icon.png); without one the name is used as it stands.
std::string NSBundle::pathForResource(const std::string& name, const std::string& type) const
{
    // Resources are files of the bundle itself: no absolute names, no way up.
    if (name.empty() || name.front() == '/' || name.find("..") != std::string::npos ||
        type.find('/') != std::string::npos || type.find("..") != std::string::npos)
        return {};
    fs::path file = fs::path(m_Path) / (type.empty() ? name : name + "." + type);
    std::error_code ec;
    // A nested bundle is a folder, and is found like a file.
    return fs::is_regular_file(file, ec) || fs::is_directory(file, ec) ? file.string() : std::string();
}

// The pointer leads into the bundle's own dictionary, so keep the bundle alive while using it.
// This matters with mainBundle, which makes a new bundle for each call while no path is set.
const std::any* NSBundle::objectForInfoDictionaryKey(const std::string& key) const
{
    auto it = m_Info.find(key);
    return it == m_Info.end() ? nullptr : &it->second;
}

// The device profile is asked again here, not only when the bundle was made. Loading marks the
// framework in the shared state, so other bundles of that framework count as loaded as well.
bool NSBundle::load()
{
    if (m_Framework.empty())
        return true;
    if (!uikit::GetDeviceProfile().hasFramework(m_Framework))
        return false;
    FoundationState& s = State();
    std::lock_guard<std::recursive_mutex> lock(s.mutex);
    s.loaded.insert(m_Framework);
    return true;
}

// Loads are not counted: one unload undoes any number of them, for every bundle of the framework.
// Linked frameworks stay loaded.
void NSBundle::unload()
{
    if (m_Framework.empty() || kLinkedFrameworks.count(m_Framework))
        return;
    FoundationState& s = State();
    std::lock_guard<std::recursive_mutex> lock(s.mutex);
    s.loaded.erase(m_Framework);
}

bool NSBundle::isLoaded() const
{
    return m_Framework.empty() || IsFrameworkLoaded(m_Framework);
}

// Null while the framework is not loaded, and also for a class that exists but belongs elsewhere.
Class* NSBundle::classNamed(const std::string& name) const
{
    if (!isLoaded())
        return nullptr;
    Class* cls = Class::lookupAny(name);
    if (!cls)
        return nullptr;
    // A framework bundle answers its own classes; the main bundle answers the app's.
    return cls->framework() == m_Framework ? cls : nullptr;
}

// Checks only that a file or folder of that name exists and answers one new plain view; the
// contents are not read. An empty list means nothing was found.
std::vector<std::shared_ptr<UIView>> NSBundle::loadNibNamed(const std::string& name) const
{
    for (const char* type : {"nib", "xib", "storyboardc"})
        if (!pathForResource(name, type).empty())
            return {std::make_shared<UIView>()};
    return {};
}

bool IsFrameworkLoaded(const std::string& framework)
{
    if (kLinkedFrameworks.count(framework))
        return true;
    FoundationState& s = State();
    std::lock_guard<std::recursive_mutex> lock(s.mutex);
    return s.loaded.count(framework) != 0;
}

// Symbols are keyed by name alone, so registering a name again, even for another framework,
// replaces the earlier entry.
void RegisterFrameworkSymbol(const std::string& framework, const std::string& name, void* address)
{
    FoundationState& s = State();
    std::lock_guard<std::recursive_mutex> lock(s.mutex);
    s.symbols[name] = {framework, address};
}

// The framework is checked at each lookup, so a registered symbol answers null until its framework
// is loaded, and again after it is unloaded.
void* LookupLoadedSymbol(const std::string& name)
{
    FoundationState& s = State();
    std::lock_guard<std::recursive_mutex> lock(s.mutex);
    auto it = s.symbols.find(name);
    if (it == s.symbols.end() || !IsFrameworkLoaded(it->second.first))
        return nullptr;
    return it->second.second;
}

namespace
{
// Atomic and outside FoundationState, so it is read and set without the state's mutex.
std::atomic<NSUncaughtExceptionHandler*> gUncaughtExceptionHandler{nullptr};
}

NSUncaughtExceptionHandler* NSGetUncaughtExceptionHandler()
{
    return gUncaughtExceptionHandler.load();
}

void NSSetUncaughtExceptionHandler(NSUncaughtExceptionHandler* handler)
{
    gUncaughtExceptionHandler.store(handler);
}

const std::vector<std::string>& NSLocaleISOCountryCodes()
{
    static const std::vector<std::string> codes = {
        "AD", "AE", "AF", "AG", "AI", "AL", "AM", "AO", "AQ", "AR", "AS", "AT", "AU", "AW", "AX", "AZ", "BA", "BB",
        "BD", "BE", "BF", "BG", "BH", "BI", "BJ", "BL", "BM", "BN", "BO", "BQ", "BR", "BS", "BT", "BV", "BW", "BY",
        "BZ", "CA", "CC", "CD", "CF", "CG", "CH", "CI", "CK", "CL", "CM", "CN", "CO", "CR", "CU", "CV", "CW", "CX",
        "CY", "CZ", "DE", "DJ", "DK", "DM", "DO", "DZ", "EC", "EE", "EG", "EH", "ER", "ES", "ET", "FI", "FJ", "FK",
        "FM", "FO", "FR", "GA", "GB", "GD", "GE", "GF", "GG", "GH", "GI", "GL", "GM", "GN", "GP", "GQ", "GR", "GS",
        "GT", "GU", "GW", "GY", "HK", "HM", "HN", "HR", "HT", "HU", "ID", "IE", "IL", "IM", "IN", "IO", "IQ", "IR",
        "IS", "IT", "JE", "JM", "JO", "JP", "KE", "KG", "KH", "KI", "KM", "KN", "KP", "KR", "KW", "KY", "KZ", "LA",
        "LB", "LC", "LI", "LK", "LR", "LS", "LT", "LU", "LV", "LY", "MA", "MC", "MD", "ME", "MF", "MG", "MH", "MK",
        "ML", "MM", "MN", "MO", "MP", "MQ", "MR", "MS", "MT", "MU", "MV", "MW", "MX", "MY", "MZ", "NA", "NC", "NE",
        "NF", "NG", "NI", "NL", "NO", "NP", "NR", "NU", "NZ", "OM", "PA", "PE", "PF", "PG", "PH", "PK", "PL", "PM",
        "PN", "PR", "PS", "PT", "PW", "PY", "QA", "RE", "RO", "RS", "RU", "RW", "SA", "SB", "SC", "SD", "SE", "SG",
        "SH", "SI", "SJ", "SK", "SL", "SM", "SN", "SO", "SR", "SS", "ST", "SV", "SX", "SY", "SZ", "TC", "TD", "TF",
        "TG", "TH", "TJ", "TK", "TL", "TM", "TN", "TO", "TR", "TT", "TV", "TW", "TZ", "UA", "UG", "UM", "US", "UY",
        "UZ", "VA", "VC", "VE", "VG", "VI", "VN", "VU", "WF", "WS", "YE", "YT", "ZA", "ZM", "ZW"};
    return codes;
}

// The folder set by SetHomeDirectory comes first, then a non-empty KESTO_HOME, then the current
// folder. Nothing is remembered, so a change of any of them shows at the next call.
std::string NSHomeDirectory()
{
    FoundationState& s = State();
    std::lock_guard<std::recursive_mutex> lock(s.mutex);
    if (!s.home.empty())
        return s.home;
    if (const char* env = getenv("KESTO_HOME"); env && *env)
        return env;
    return fs::current_path().string();
}

// Answers at most one path, and an empty list for other domains or directories. The folder is
// neither checked nor created. Without expandTilde the caches folder is "~/Library/Caches".
std::vector<std::string> NSSearchPathForDirectoriesInDomains(unsigned long directory, unsigned long domainMask,
                                                             bool expandTilde)
{
    if ((domainMask & NSUserDomainMask) == 0)
        return {};
    const char* below = nullptr;
    switch (directory)
    {
        case NSLibraryDirectory: below = "Library"; break;
        case NSDocumentDirectory: below = "Documents"; break;
        case NSCachesDirectory: below = "Library/Caches"; break;
        default: return {};
    }
    const std::string home = expandTilde ? NSHomeDirectory() : std::string("~");
    return {home + "/" + below};
}

// ---- NSString ------------------------------------------------------------------------------

namespace
{
// Decodes well-formed UTF-8 into UTF-16; false at the first ill-formed or cut sequence.
bool DecodeUTF8(const unsigned char* p, const unsigned char* end, std::u16string& out)
{
    while (p < end)
    {
        // The lead byte gives the number of trailing bytes and the top bits of the code point. E2
        // 82 AC starts with 0x2, then 0x82, then 0x20AC.
        const unsigned lead = *p++;
        if (lead < 0x80)
        {
            out.push_back(static_cast<char16_t>(lead));
            continue;
        }
        int trailing = 0;
        uint32_t cp = 0;
        unsigned low = 0x80, high = 0xBF; // allowed range of the first trailing byte
        // 0xC0 and 0xC1 could only begin overlong forms of ASCII, so they fall through to the
        // refusal, as does a trailing byte in lead position.
        if (lead >= 0xC2 && lead <= 0xDF)
            trailing = 1, cp = lead & 0x1F;
        else if (lead >= 0xE0 && lead <= 0xEF)
        {
            trailing = 2, cp = lead & 0x0F;
            if (lead == 0xE0)
                low = 0xA0; // no overlong forms
            else if (lead == 0xED)
                high = 0x9F; // no encoded surrogates
        }
        else if (lead >= 0xF0 && lead <= 0xF4)
        {
            trailing = 3, cp = lead & 0x07;
            if (lead == 0xF0)
                low = 0x90;
            else if (lead == 0xF4)
                high = 0x8F; // nothing above U+10FFFF
        }
        else
            return false;
        // Checked before any trailing byte is read, so the loop cannot run past the end.
        if (end - p < trailing)
            return false;
        for (int i = 0; i < trailing; ++i, ++p)
        {
            const unsigned byte = *p;
            // Only the first trailing byte has a narrowed range: E0 80 80 fails here at its second
            // byte, and so does F4 90 80 80.
            if (byte < (i == 0 ? low : 0x80u) || byte > (i == 0 ? high : 0xBFu))
                return false;
            cp = (cp << 6) | (byte & 0x3F);
        }
        if (cp >= 0x10000)
        {
            // Above U+FFFF a surrogate pair is needed: U+1F600 less 0x10000 is 0xF600, whose upper
            // ten bits 0x3D give D83D and lower ten bits 0x200 give DE00.
            out.push_back(static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF)));
        }
        else
            out.push_back(static_cast<char16_t>(cp));
    }
    return true;
}

// Encodes UTF-16 as UTF-8; false when a surrogate stands alone.
bool EncodeUTF8(const std::u16string& units, std::string& out)
{
    for (size_t i = 0; i < units.size(); ++i)
    {
        uint32_t cp = units[i];
        if (cp >= 0xD800 && cp <= 0xDBFF)
        {
            if (i + 1 >= units.size() || units[i + 1] < 0xDC00 || units[i + 1] > 0xDFFF)
                return false;
            // Joins the pair and steps over its second unit: D83D DE00 gives 0x10000 + 0xF400 +
            // 0x200 = 0x1F600.
            cp = 0x10000 + ((cp - 0xD800) << 10) + (units[++i] - 0xDC00u);
        }
        else if (cp >= 0xDC00 && cp <= 0xDFFF)
            return false;
        if (cp < 0x80)
            out.push_back(static_cast<char>(cp));
        else if (cp < 0x800)
        {
            out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        }
        else if (cp < 0x10000)
        {
            out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        }
        else
        {
            out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        }
    }
    return true;
}
} // namespace

// Any units are accepted and kept, even a surrogate standing alone; m_HasUTF8 then tells that
// there is no UTF-8 form.
NSString::NSString(std::u16string units) : m_Units(std::move(units))
{
    m_HasUTF8 = EncodeUTF8(m_Units, m_UTF8);
    // EncodeUTF8 leaves what it wrote before the bad unit, and that part must not pass for the
    // whole text.
    if (!m_HasUTF8)
        m_UTF8.clear();
}

std::shared_ptr<NSString> NSString::stringWithUTF8String(const char* text)
{
    if (text == nullptr)
        return nullptr;
    return stringWithUTF8Bytes(text, std::strlen(text));
}

// Null for ill-formed UTF-8, with no replacement characters put in. Zero bytes inside the given
// length are kept as characters, which stringWithUTF8String cannot do, since it stops at the
// first.
std::shared_ptr<NSString> NSString::stringWithUTF8Bytes(const char* bytes, size_t length)
{
    if (bytes == nullptr && length > 0)
        return nullptr;
    std::u16string units;
    const auto* begin = reinterpret_cast<const unsigned char*>(bytes);
    // A null pointer with length 0 is allowed and skips the decoding, giving a string without
    // units.
    if (length > 0 && !DecodeUTF8(begin, begin + length, units))
        return nullptr;
    return std::make_shared<NSString>(std::move(units));
}

// Unlike the UTF-8 makers, this does not refuse ill-formed text: a lone surrogate gives a string
// without a UTF-8 form, not null.
std::shared_ptr<NSString> NSString::stringWithCharacters(const char16_t* units, size_t count)
{
    if (units == nullptr || count == 0)
        return string();
    return std::make_shared<NSString>(std::u16string(units, count));
}

namespace uikit
{
// Starts the information dictionary afresh from the new folder, so values given to SetInfoValue
// before this call are lost; set the path first.
void SetMainBundlePath(const std::string& path)
{
    FoundationState& s = State();
    std::lock_guard<std::recursive_mutex> lock(s.mutex);
    s.mainPath = path;
    s.info.clear();
    ReadInfoFile(path, s.info);
    s.mainBundle.reset();
}

void SetInfoValue(const std::string& key, std::any value)
{
    FoundationState& s = State();
    std::lock_guard<std::recursive_mutex> lock(s.mutex);
    // An empty value removes the key, so that a lookup answers null rather than an empty entry.
    if (value.has_value())
        s.info[key] = std::move(value);
    else
        s.info.erase(key);
    s.mainBundle.reset();
}

void SetHomeDirectory(const std::string& path)
{
    FoundationState& s = State();
    std::lock_guard<std::recursive_mutex> lock(s.mutex);
    s.home = path;
}

// Registered symbols are kept, since only the loaded marks are cleared: they are found again once
// their framework is loaded, and those of linked frameworks stay in reach.
void ResetFoundation()
{
    FoundationState& s = State();
    std::lock_guard<std::recursive_mutex> lock(s.mutex);
    s.mainPath.clear();
    s.info.clear();
    s.mainBundle.reset();
    s.home.clear();
    NSSetUncaughtExceptionHandler(nullptr);
    s.loaded.clear();
}
} // namespace uikit

namespace uikit
{
bool WriteFileAtomically(const std::string& path, const std::string& bytes)
{
    return WriteFileAtomically(path.c_str(), AtomicWriteTemporaryPath(path).c_str(), bytes);
}

// The temporary file lies beside the target because rename cannot cross file systems. The process
// id keeps two processes apart ("a.json" in process 412 uses "a.json.tmp412"); threads of one
// process writing the same path must take turns.
std::string AtomicWriteTemporaryPath(const std::string& path)
{
    return path + ".tmp" + std::to_string(::getpid());
}

// Writes everything to the temporary file, then renames it over the target, so a reader sees the
// old contents or the new, never a part. On failure the target is untouched and the temporary file
// removed. The target ends up with mode 0600 whatever it had before, since the renamed file brings
// its own.
bool WriteFileAtomically(const char* path, const char* temporary, std::string_view bytes)
{
    const int fd = ::open(temporary, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    ::fchmod(fd, 0600); // a file left over by an earlier write keeps no wider mode
    size_t done = 0;
    // write may take fewer bytes than asked, so it goes on from where the last one stopped.
    while (done < bytes.size())
    {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n <= 0)
        {
            ::close(fd);
            ::unlink(temporary);
            return false;
        }
        done += static_cast<size_t>(n);
    }
    // Flushed before the rename, so that after a crash the name does not lead to data that never
    // reached the disk.
    const bool flushed = ::fsync(fd) == 0;
    // The order counts: close runs in every case, and rename only when both the flush and the
    // close succeeded.
    if (::close(fd) != 0 || !flushed || ::rename(temporary, path) != 0)
    {
        ::unlink(temporary);
        return false;
    }
    return true;
}

std::optional<std::string> ReadWholeFile(const std::string& path)
{
    std::string content;
    if (!ReadWholeFileInto(path.c_str(), content))
        return std::nullopt;
    return content;
}

// Reuses the capacity the string already has, so a caller reading again and again with one string
// seldom allocates. After a failure the string's contents mean nothing.
bool ReadWholeFileInto(const char* path, std::string& into)
{
    const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat info
    {
    };
    if (::fstat(fd, &info) != 0)
    {
        ::close(fd);
        return false;
    }
    // The size is a first guess (a file may change while read): one byte more than it, so that
    // the read which finds the end needs no larger buffer.
    into.resize(std::max(into.capacity(), static_cast<size_t>(std::max<off_t>(info.st_size, 0)) + 1));
    size_t used = 0;
    for (;;)
    {
        // The buffer holds at least one byte from the start, so doubling always makes room. A
        // 100-byte file read into a smaller string gets 101 bytes: one read fills 100, the next
        // finds the end. A file that reports size 0 but has contents is read whole too.
        if (used == into.size())
            into.resize(into.size() * 2);
        const ssize_t n = ::read(fd, into.data() + used, into.size() - used);
        // A signal interrupted the read before it got any data; trying again loses nothing.
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
        {
            ::close(fd);
            return false;
        }
        if (n == 0)
            break;
        used += static_cast<size_t>(n);
    }
    ::close(fd);
    // Cuts off the unused rest of the buffer, leaving just the bytes read.
    into.resize(used);
    return true;
}
} // namespace uikit
