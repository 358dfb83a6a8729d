/*
 * Makes a resource bundle folder and a one-line nib file in the app's bundle folder, reporting a
 * failure of either through one message.
 */
#include "tools/playdata/SocialFiles.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "stand-ins/social-kit/GooglePlusKit.h"

namespace playdata
{
bool WriteSocialFiles(const std::string& bundleFolder)
{
    namespace fs = std::filesystem;
    const fs::path root(bundleFolder);
    std::error_code error;
    // This also creates the root if absent, which the nib below needs; an existing folder is no
    // error.
    fs::create_directories(root / (std::string(gppkit::kResourceBundleName) + ".bundle"), error);
    std::ofstream nib(root / (std::string(gppkit::kSignInViewNibName) + ".nib"), std::ios::binary | std::ios::trunc);
    nib << "GTMOAuth2ViewTouch\n";
    if (error || !nib)
    {
        std::fprintf(stderr, "cannot write the social sign-in files in %s\n", root.c_str());
        return false;
    }
    return true;
}
} // namespace playdata
