#pragma once
// The account platform's hooks the shell calls. Until the module is built these record their
// calls (into the same record as the push module's) and answer as a platform that handles
// nothing.
#include <any>
#include <optional>
#include <string>

void Qel_kesto_dovraApplicationDidBecomeActive();
// True when the platform handled the URL (never, here).
bool Qel_kesto_dovraApplicationOpenURL(const std::optional<std::string>& url,
                                       const std::optional<std::string>& sourceApplication, const std::any& annotation);
void Qel_kesto_dovraUninitialize();
