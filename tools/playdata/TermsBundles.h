#pragma once
// The terms agreement's content in the app's bundle folder: "QelActiveUserResources.bundle" (the
// bar, control and close images at 1x and 2x, generated in flat colours, in the brand folders
// "astrel" and "orvane" where the screens look for them; the layout files as JSON) and the app-info
// bundles "QelAppInfoResources_astrel.bundle" and "QelAppInfoResources_orvane.bundle" (the terms
// list "au_terms_meta.json" and its local pages, which go on to the terms bridge).
#include <string>

namespace playdata
{
// False (with the reason on standard error) when a file could not be written.
bool WriteTermsBundles(const std::string& bundleFolder);
// The notice module's "PellowResource.bundle/Contents/Resources": the pop-up's outline, check box
// and close images (tall and wide sets), the full-screen close button and the review prompt's
// panel, in flat colours at 1x and 2x.
bool WriteNoticeBundle(const std::string& bundleFolder);
} // namespace playdata
