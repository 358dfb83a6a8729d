/*
 * Forwards one text setting to the app's information dictionary, passing empty text as an empty
 * std::any.
 */
#include "tests/Support/AppInfoSetting.h"

#include <any>

#include "stand-ins/uikit/Foundation.h"

namespace testsupport
{
void SetAppInfoText(const std::string& key, const std::string& value)
{
    uikit::SetInfoValue(key, value.empty() ? std::any() : std::any(value));
}
} // namespace testsupport
