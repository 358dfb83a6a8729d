// The cipher's keys as settings of the app's information dictionary. Kept apart from Cipher.cpp:
// the platform's Foundation layer and the engine's object model both name a class Object.
#include <any>
#include <memory>
#include <string>
#include <utility>

#include "Runtime/Utilities/LogAssert.h"
#include "game/core/Cipher.h"
#include "stand-ins/uikit/Foundation.h"

namespace game
{
// ---- Keys ------------------------------------------------------------------------------------
CipherKeys CipherKeys::BuiltIn()
{
    return {"q7Lm2Xv9Rt4Kp8Wz3Nc6", "Hd5Jf1Ys8Bu3Ge7Qa2Vx", "Tz4Mk9Pr6Wn2Lc8Ey5Da"};
}

CipherKeys CipherKeys::FromSettings()
{
    CipherKeys keys = BuiltIn();
    std::shared_ptr<NSBundle> bundle = NSBundle::mainBundle();
    if (bundle == nullptr)
        return keys;
    const std::pair<const char*, std::string*> settings[] = {
        {"DEFAULT_W_KEY", &keys.write}, {"DEFAULT_R_KEY", &keys.read}, {"DEFAULT_ASSET_KEY", &keys.asset}};
    for (const auto& [name, target] : settings)
    {
        const std::any* value = bundle->objectForInfoDictionaryKey(name);
        if (value == nullptr)
            continue;
        const std::string* text = std::any_cast<std::string>(value);
        if (text == nullptr || text->empty())
        {
            const std::string line =
                std::string("The setting ") + name + " is not a non-empty text; the built-in key stays in use";
            WarningString(line);
            continue;
        }
        *target = *text;
    }
    return keys;
}

} // namespace game
