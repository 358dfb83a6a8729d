#pragma once
// The files the social client libraries look for in the app's bundle folder: the Google+ library's
// resource bundle "GooglePlus.bundle" and its web sign-in view's interface file
// "GTMOAuth2ViewTouch.nib" (the view is built in code; the file marks the library as linked).
#include <string>

namespace playdata
{
// False (with the reason on standard error) when a file could not be written.
bool WriteSocialFiles(const std::string& bundleFolder);
} // namespace playdata
