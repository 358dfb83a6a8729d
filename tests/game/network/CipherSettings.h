#pragma once
// Settings of the app's information dictionary, as the cipher tests set them.
#include <string>

void SetCipherSetting(const std::string& name, const std::string& text);
void SetCipherSettingToNumber(const std::string& name, double number);
// Forgets every setting.
void ClearSettings();
