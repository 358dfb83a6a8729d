#pragma once
// The files make-startup-fixtures writes and the start-up acceptance loads (neutral header).

namespace accept
{
inline constexpr const char* kWakeSceneAB = "wake-ab.kesto";
inline constexpr const char* kWakeSceneBA = "wake-ba.kesto";
inline constexpr const char* kBundleSameScripts = "bundle-same.kesto3d";
inline constexpr const char* kBundleOtherScripts = "bundle-other.kesto3d";
// The properties hash of a "PlayProbe" other than the running one.
inline constexpr unsigned kOtherPlayProbeHash = 0x5eed0a0a;
} // namespace accept
