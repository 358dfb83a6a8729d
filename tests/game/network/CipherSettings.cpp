// The app's settings for the cipher tests, apart from them: the platform's Foundation layer and the
// engine's object model both name a class Object.
#include "tests/game/network/CipherSettings.h"

#include <any>

#include "stand-ins/uikit/Foundation.h"

void SetCipherSetting(const std::string& name, const std::string& text)
{
    uikit::SetInfoValue(name, text);
}

void SetCipherSettingToNumber(const std::string& name, double number)
{
    uikit::SetInfoValue(name, number);
}

void ClearSettings()
{
    uikit::ResetFoundation();
}
