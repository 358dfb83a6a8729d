/*
 * Turns a JSON text or file into a device profile, keeps one profile for the whole process behind
 * a mutex, and answers system queries from it. Parsing fills a local profile that starts from the
 * defaults, checks it, and hands it over only when everything passed; putting it in force is a
 * separate call. Readers get copies taken under the lock, so a profile set later does not change
 * what they hold. The two functions outside the namespace answer from such a copy, in the form of
 * a sysctl value and of raw address bytes.
 */
#include "stand-ins/uikit/DeviceProfile.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <mutex>
#include <nlohmann/json.hpp>
#include <sstream>

#include "stand-ins/uikit/defaults/NSUserDefaults.h"

namespace uikit
{
namespace
{
// Never destroyed: threads of queues that outlive main (the platform modules' work queues) may
// still ask for it while the process exits.
std::mutex& gProfileMutex = *new std::mutex;
DeviceProfile& gProfile = *new DeviceProfile;

// Six hexadecimal byte pairs separated by colons ("02:4B:45:53:54:4F").
bool ParseHardwareAddress(const std::string& text, unsigned char address[6])
{
    // Six pairs and five colons make 17 characters, so the indexing below stays inside the text.
    if (text.size() != 17)
        return false;
    // Collected here first, so that a text failing halfway leaves the caller's address as it was.
    unsigned char bytes[6];
    for (int i = 0; i < 6; ++i)
    {
        // Pair i starts at 3 * i, with its colon just before: for i = 1 the colon is at 2 and the
        // digits at 3 and 4.
        if (i > 0 && text[3 * i - 1] != ':')
            return false;
        int value = 0;
        for (int digit = 0; digit < 2; ++digit)
        {
            const char c = text[3 * i + digit];
            const int nibble = c >= '0' && c <= '9'   ? c - '0'
                               : c >= 'A' && c <= 'F' ? c - 'A' + 10
                               : c >= 'a' && c <= 'f' ? c - 'a' + 10
                                                      : -1;
            if (nibble < 0)
                return false;
            // The first digit is the high one: "4B" gives 4, then 4 * 16 + 11 = 75.
            value = value * 16 + nibble;
        }
        bytes[i] = static_cast<unsigned char>(value);
    }
    memcpy(address, bytes, sizeof(bytes));
    return true;
}

// An absent key succeeds and keeps the default already in out. A key of the wrong type, null
// included, fails with a message naming it.
template <class T> bool ReadField(const nlohmann::json& j, const char* key, T& out, std::string& error)
{
    auto it = j.find(key);
    if (it == j.end())
        return true;
    try
    {
        out = it->get<T>();
        return true;
    }
    catch (const nlohmann::json::exception&)
    {
        error = std::string("device profile: bad value for \"") + key + "\"";
        return false;
    }
}
} // namespace

bool DeviceProfile::hasFramework(const std::string& name) const
{
    auto it = frameworks.find(name);
    if (it != frameworks.end())
        return it->second;
    // A name the profile does not list counts as present, even an unknown one, except for these
    // two.
    return name != "Metal" && name != "GameController";
}

bool ParseDeviceProfile(const std::string& text, DeviceProfile& out, std::string* error)
{
    std::string message;
    // With exceptions turned off, malformed text comes back as a discarded value, tested next.
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object())
        message = "device profile: not a JSON object";
    DeviceProfile p;
    if (message.empty())
    {
        // The chain stops at the first bad key, so message names that one. A map or list that is
        // given replaces its default whole: "interfaces": {} leaves no "en0".
        bool ok =
            ReadField(j, "machine", p.machine, message) && ReadField(j, "model", p.model, message) &&
            ReadField(j, "name", p.name, message) && ReadField(j, "systemName", p.systemName, message) &&
            ReadField(j, "systemVersion", p.systemVersion, message) && ReadField(j, "idiom", p.idiom, message) &&
            ReadField(j, "accelerometer", p.accelerometer, message) &&
            ReadField(j, "gyroscope", p.gyroscope, message) && ReadField(j, "deviceMotion", p.deviceMotion, message) &&
            ReadField(j, "frameworks", p.frameworks, message) && ReadField(j, "network", p.network, message) &&
            ReadField(j, "paymentsAllowed", p.paymentsAllowed, message) &&
            ReadField(j, "notificationsRefused", p.notificationsRefused, message) &&
            ReadField(j, "urlSchemes", p.urlSchemes, message) && ReadField(j, "languages", p.languages, message) &&
            ReadField(j, "interfaces", p.interfaces, message) && ReadField(j, "country", p.country, message) &&
            ReadField(j, "carrier", p.carrier, message) && ReadField(j, "vendorId", p.vendorId, message) &&
            ReadField(j, "advertisingId", p.advertisingId, message);
        auto screen = j.find("screen");
        if (ok && screen != j.end())
        {
            if (!screen->is_object())
                message = "device profile: \"screen\" is not an object";
            else
                ok = ReadField(*screen, "width", p.screen.width, message) &&
                     ReadField(*screen, "height", p.screen.height, message) &&
                     ReadField(*screen, "scale", p.screen.scale, message) &&
                     ReadField(*screen, "nativeScale", p.screen.nativeScale, message);
        }
        if (message.empty() && p.network != "wifi" && p.network != "cellular" && p.network != "none")
            message = "device profile: \"network\" must be \"wifi\", \"cellular\" or \"none\"";
        unsigned char address[6];
        // Checked here so that a malformed address is reported when the profile is parsed; the
        // bytes themselves are thrown away.
        for (const auto& [name, text] : p.interfaces)
            if (message.empty() && !ParseHardwareAddress(text, address))
                message = "device profile: the address of interface \"" + name +
                          "\" is not six hexadecimal bytes separated by colons";
        if (message.empty() && (p.screen.width <= 0 || p.screen.height <= 0 || p.screen.scale <= 0 ||
                                p.screen.width > 100000 || p.screen.height > 100000 || p.screen.scale > 16))
            message = "device profile: screen size and scale must be positive";
    }
    if (!message.empty())
    {
        if (error)
            *error = message;
        return false;
    }
    out = p;
    return true;
}

bool LoadDeviceProfile(const std::string& path, DeviceProfile& out, std::string* error)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
    {
        if (error)
            *error = "device profile: cannot open " + path;
        return false;
    }
    std::stringstream buffer;
    // An empty file leaves the buffer empty, which the parser then refuses as not being a JSON
    // object.
    buffer << in.rdbuf();
    return ParseDeviceProfile(buffer.str(), out, error);
}

DeviceProfile GetDeviceProfile()
{
    std::lock_guard<std::mutex> lock(gProfileMutex);
    return gProfile;
}

std::string GetDeviceNetwork()
{
    std::lock_guard<std::mutex> lock(gProfileMutex);
    return gProfile.network;
}

void SetDeviceProfile(const DeviceProfile& profile)
{
    {
        std::lock_guard<std::mutex> lock(gProfileMutex);
        gProfile = profile;
    }
    // Called after the lock is released: the mutex is not recursive, so code reached from here
    // could not read the profile while it was held.
    SetPreferredLanguages(profile.languages);
}
} // namespace uikit

extern "C" int sysctlbyname(const char* name, void* buffer, size_t* size, void* newValue, size_t newSize)
{
    // The values are read-only, so an attempt to set one is refused.
    if (!name || !size || newValue)
    {
        errno = EINVAL;
        return -1;
    }
    if (strcmp(name, "hw.machine") != 0 && strcmp(name, "hw.model") != 0)
    {
        errno = ENOENT;
        return -1;
    }
    const std::string value = uikit::GetDeviceProfile().machine;
    // The terminating null counts: "iPhone6,1" needs 10 bytes.
    const size_t needed = value.size() + 1;
    if (!buffer)
    {
        *size = needed;
        return 0;
    }
    // Nothing is copied in part: a buffer that is too small fails before any byte is written.
    if (*size < needed)
    {
        errno = ENOMEM;
        return -1;
    }
    memcpy(buffer, value.c_str(), needed);
    *size = needed;
    return 0;
}

bool InterfaceLinkLayerAddress(const char* interfaceName, unsigned char address[6])
{
    if (interfaceName == nullptr)
        return false;
    // A copy of the map, because the profile returned is a temporary and the iterator below must
    // outlive it.
    const std::map<std::string, std::string> interfaces = uikit::GetDeviceProfile().interfaces;
    auto it = interfaces.find(interfaceName);
    // The text can still fail to parse here, since SetDeviceProfile takes a profile without
    // checking its addresses.
    return it != interfaces.end() && uikit::ParseHardwareAddress(it->second, address);
}
