#include "Runtime/Utilities/PlayerPrefs.h"

#include <map>
#include <mutex>

namespace
{
std::mutex gPrefsMutex;
std::map<std::string, std::string>& Store()
{
    static std::map<std::string, std::string> store;
    return store;
}
} // namespace

std::string PlayerPrefs::GetString(const std::string& key, const std::string& defaultValue)
{
    std::lock_guard<std::mutex> lock(gPrefsMutex);
    auto it = Store().find(key);
    return it == Store().end() ? defaultValue : it->second;
}

bool PlayerPrefs::SetString(const std::string& key, const std::string& value)
{
    std::lock_guard<std::mutex> lock(gPrefsMutex);
    Store()[key] = value;
    return true;
}

bool PlayerPrefs::HasKey(const std::string& key)
{
    std::lock_guard<std::mutex> lock(gPrefsMutex);
    return Store().count(key) != 0;
}

void PlayerPrefs::DeleteKey(const std::string& key)
{
    std::lock_guard<std::mutex> lock(gPrefsMutex);
    Store().erase(key);
}

void PlayerPrefs::DeleteAll()
{
    std::lock_guard<std::mutex> lock(gPrefsMutex);
    Store().clear();
}
