/*
 * Reads settings from the main bundle's information dictionary and falls back to the caller's text
 * or to false. An absent key falls back silently, while a value of the wrong type is logged first.
 */
#include "game/core/AppSettings.h"

#include <any>
#include <memory>

#include "Runtime/Utilities/LogAssert.h"
#include "stand-ins/uikit/Foundation.h"

namespace game
{
std::string AppTextSetting(const char* key, const char* builtIn)
{
    std::shared_ptr<NSBundle> bundle = NSBundle::mainBundle();
    if (bundle == nullptr)
        return builtIn;
    const std::any* value = bundle->objectForInfoDictionaryKey(key);
    if (value == nullptr)
        return builtIn;
    // The pointer form of any_cast gives null on a type mismatch instead of throwing, and only an
    // exact std::string matches.
    const std::string* text = std::any_cast<std::string>(value);
    if (text == nullptr || text->empty())
    {
        WarningString(
            (std::string("The setting ") + key + " is not a non-empty text; the built-in address stays in use")
                .c_str());
        return builtIn;
    }
    return *text;
}

bool AppFlagSetting(const char* key)
{
    std::shared_ptr<NSBundle> bundle = NSBundle::mainBundle();
    const std::any* value = bundle != nullptr ? bundle->objectForInfoDictionaryKey(key) : nullptr;
    if (value == nullptr)
        return false;
    // Only an exact bool matches: a stored integer 1 is logged and counts as false.
    if (const bool* flag = std::any_cast<bool>(value))
        return *flag;
    WarningString((std::string("The setting ") + key + " is not true or false; it counts as false").c_str());
    return false;
}
} // namespace game
