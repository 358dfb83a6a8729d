#pragma once
// Foundation as the shell uses it: property-list values, the platform log, the notification
// center, bundles (the app's main bundle with its information dictionary, and the system's
// framework bundles whose presence the device profile decides) and the home folder.
#include <any>
#include <cstdarg>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "stand-ins/uikit/ObjCRuntime.h"

// Property-list values: std::string, double (every number), bool, NSArray, NSDictionary.
using NSDictionary = std::map<std::string, std::any>;
using NSArray = std::vector<std::any>;

// Readers in the manner of NSNumber/NSString accessors; a missing or unconvertible value gives
// the fallback.
long long AnyIntegerValue(const std::any& value, long long fallback = 0);
double AnyDoubleValue(const std::any& value, double fallback = 0.0);
bool AnyBoolValue(const std::any& value, bool fallback = false);
std::string AnyStringValue(const std::any& value, const std::string& fallback = {});

enum NSComparisonResult : long
{
    NSOrderedAscending = -1,
    NSOrderedSame = 0,
    NSOrderedDescending = 1,
};
// NSString compare:options:NSNumericSearch: runs of digits compare by their numeric value
// (leading zeros aside), other characters by code, a proper prefix first: "8.10" > "8.9",
// "7.0.1" > "7.0", "6.0" == "6.00".
NSComparisonResult NSStringCompareNumeric(const std::string& a, const std::string& b);

// The platform log (NSLog/NSLogv): one line per call, to standard error or to the sink tests set.
void NSLog(const char* format, ...) __attribute__((format(printf, 1, 2)));
void NSLogv(const char* format, va_list args);
void SetNSLogSink(std::function<void(const std::string& line)> sink); // empty: standard error

// An exception of the platform as an uncaught-exception handler sees it.
struct NSException
{
    std::string name;
    std::string reason;
    std::vector<std::string> callStackSymbols;
};
// The process's uncaught-exception handler (none at start; ResetFoundation clears it).
using NSUncaughtExceptionHandler = void(const NSException& exception);
NSUncaughtExceptionHandler* NSGetUncaughtExceptionHandler();
void NSSetUncaughtExceptionHandler(NSUncaughtExceptionHandler* handler);

// NSLocale ISOCountryCodes: the two-letter country codes of ISO 3166-1, upper case.
const std::vector<std::string>& NSLocaleISOCountryCodes();

// The app's home folder; "Documents" and "Library" live below it.
std::string NSHomeDirectory();

// Standard folders (NSSearchPathForDirectoriesInDomains): in the user domain, the library (5) is
// "~/Library", the documents (9) "~/Documents" and the caches (13) "~/Library/Caches", with "~" the
// home folder when expandTilde is set. Other kinds and domains have no folder here (empty list).
enum NSSearchPathDirectory : unsigned long
{
    NSLibraryDirectory = 5,
    NSDocumentDirectory = 9,
    NSCachesDirectory = 13,
};
enum NSSearchPathDomainMask : unsigned long
{
    NSUserDomainMask = 1,
};
std::vector<std::string> NSSearchPathForDirectoriesInDomains(unsigned long directory, unsigned long domainMask,
                                                             bool expandTilde);

// The platform's immutable string: UTF-16 units, as the platform keeps text. It is made only from
// well-formed UTF-8 (the factories answer null otherwise) or from UTF-16 units as given, which
// may hold a lone surrogate; such a string has no UTF-8 form.
class NSString : public objc::Object
{
    KESTO_OBJC_CLASS(NSString, objc::Object)
public:
    NSString() = default;
    explicit NSString(std::u16string units);

    // Null for a null pointer or bytes that are not well-formed UTF-8 (overlong forms, encoded
    // surrogates, code points above U+10FFFF, cut sequences).
    static std::shared_ptr<NSString> stringWithUTF8String(const char* text);
    static std::shared_ptr<NSString> stringWithUTF8Bytes(const char* bytes, size_t length);
    static std::shared_ptr<NSString> stringWithCharacters(const char16_t* units, size_t count);
    static std::shared_ptr<NSString> string() { return std::make_shared<NSString>(); }

    // Length in UTF-16 units.
    size_t length() const { return m_Units.size(); }
    const std::u16string& characters() const { return m_Units; }
    // The UTF-8 form, NUL-terminated and kept with the string; null when the string has none.
    const char* UTF8String() const { return m_HasUTF8 ? m_UTF8.c_str() : nullptr; }
    bool isEqualToString(const NSString& other) const { return m_Units == other.m_Units; }

private:
    std::u16string m_Units;
    std::string m_UTF8; // made with the string, so reading it is safe from any thread
    bool m_HasUTF8 = true;
};

struct NSNotification
{
    std::string name;
    objc::Object* object = nullptr;
    NSDictionary userInfo;
};

// Observers are called synchronously on the posting thread, in the order they were added.
class NSNotificationCenter
{
public:
    using Token = uint64_t;
    using Callback = std::function<void(const NSNotification&)>;

    static NSNotificationCenter& defaultCenter();

    // An empty name observes every notification; a null object every sender.
    Token addObserver(const void* observer, const std::string& name, const objc::Object* object, Callback callback);
    void removeObserver(const void* observer);
    // Only the observer's entries for that name.
    void removeObserver(const void* observer, const std::string& name);
    void removeObserverToken(Token token);
    void postNotification(const NSNotification& notification);
    void postNotificationName(const std::string& name, objc::Object* object, NSDictionary userInfo = {});
    void removeAllObservers(); // test reset

private:
    struct Entry
    {
        Token token;
        const void* observer;
        std::string name;
        const objc::Object* object;
        std::shared_ptr<Callback> callback;
    };
    std::mutex m_Mutex;
    std::vector<Entry> m_Entries;
    Token m_NextToken = 1;
};

class NSBundle
{
public:
    // The app's bundle (its folder and information dictionary come from the shell's set-up).
    static std::shared_ptr<NSBundle> mainBundle();
    // "/System/Library/Frameworks/<Name>.framework" answers a bundle only when the device profile
    // says that framework is present; any other path answers a bundle when it is a folder.
    static std::shared_ptr<NSBundle> bundleWithPath(const std::string& path);

    const std::string& bundlePath() const { return m_Path; }
    std::string resourcePath() const { return m_Path; }
    // "<bundle>/<name>.<type>" when that file (or folder: a nested bundle) exists, else empty.
    std::string pathForResource(const std::string& name, const std::string& type) const;
    const NSDictionary& infoDictionary() const { return m_Info; }
    // The value under key, or null.
    const std::any* objectForInfoDictionaryKey(const std::string& key) const;

    // Framework bundles: loading makes their classes and symbols visible. Other bundles load
    // trivially.
    bool load();
    void unload();
    bool isLoaded() const;
    Class* classNamed(const std::string& name) const;
    const std::string& frameworkName() const { return m_Framework; }

    // Views of a launch-screen interface file: one plain view when "<name>.nib", "<name>.xib" or
    // "<name>.storyboardc" exists in the bundle, none otherwise.
    std::vector<std::shared_ptr<class UIView>> loadNibNamed(const std::string& name) const;

private:
    friend struct BundleAccess;
    std::string m_Path;
    std::string m_Framework; // non-empty for system framework bundles
    NSDictionary m_Info;
};

// Whether a framework's classes and symbols are visible: linked frameworks always, others once
// their bundle was loaded.
bool IsFrameworkLoaded(const std::string& framework);

// Symbols of the process as dlsym(RTLD_DEFAULT, name) sees them: those of loaded frameworks.
void RegisterFrameworkSymbol(const std::string& framework, const std::string& name, void* address);
void* LookupLoadedSymbol(const std::string& name);

namespace uikit
{
// Set-up of the app's bundle: its folder, and its information dictionary read from "Info.json"
// in that folder when present (a JSON object; a broken file is reported and ignored).
void SetMainBundlePath(const std::string& path);
void SetInfoValue(const std::string& key, std::any value); // an empty value removes the key
void SetHomeDirectory(const std::string& path);
// A stored dictionary's file (writeToFile:atomically:): the bytes go to a file beside `path`,
// created with mode 0600 (only the user reads what modules store), flushed, then renamed over
// `path`, so a failed write never leaves half a file. False when it could not be written.
bool WriteFileAtomically(const std::string& path, const std::string& bytes);
// The file beside `path` that such a write goes through.
std::string AtomicWriteTemporaryPath(const std::string& path);
// The same write for a caller that keeps both paths (`temporary` as above): nothing is allocated.
bool WriteFileAtomically(const char* path, const char* temporary, std::string_view bytes);
// The whole file, or none when it cannot be read.
std::optional<std::string> ReadWholeFile(const std::string& path);
// The whole file into `into`, whose storage is reused (a kept buffer takes new memory only for a
// larger file); false when it cannot be read.
bool ReadWholeFileInto(const char* path, std::string& into);
// Unloads every framework bundle, forgets the main bundle's settings (registered symbols stay).
void ResetFoundation();
} // namespace uikit
