#pragma once
// Script code of the web-request acceptance (neutral header: plain results only).
#include <string>
#include <vector>

namespace accept
{
// What one download's coroutine saw once it resumed.
struct WebFetchResult
{
    bool resumed = false;
    bool isDone = false;
    bool errorIsNull = true;
    std::string error;
    std::string bytes;
};
// The URLs the driver fetches, set before it is added.
struct WebFetchPlan
{
    std::vector<std::string> getUrls; // each fetched with new WWW(url)
    std::string formUrl;              // posted a form with one plain and one file field
    std::string disposedUrl;          // yielded after Dispose: the coroutine must never go on
    std::string bundleUrl;            // serves the content builders' "hero" bundle
};
// The form the driver posts: field "greeting" = "hello world", file "upload" named "a b.bin" of
// type "application/x-probe" holding kFormFileBytes.
extern const char* const kFormFileBytes;
struct WebFormReport
{
    bool posted = false;
    std::string boundary;
    std::string contentType; // the form's own header
    WebFetchResult result;
};
// Adds the driver behaviour to the first scene's "Probe" object; its Start starts one coroutine per
// download of the plan.
bool AddWebApiDriver(const WebFetchPlan& plan);
std::vector<WebFetchResult> GetFetchResults();
WebFormReport GetFormReport();
bool DisposedCoroutineResumed();
// What Resources.Load found in the play data at "Markers/MARKER": the game object's name and its
// transform through the component type ("(null)" when nothing was found).
struct ResourceReport
{
    std::string gameObjectName = "(not run)";
    bool transformFound = false;
};
ResourceReport GetResourceReport();
// What GetBuiltinResource answered for textures of the engine's resource file.
struct BuiltinReport
{
    std::string warningSignName = "(not run)"; // typeof(Texture2D), "WarningSign.psd"
    bool lowerCaseFound = true;                // "warningsign.psd": names are case-sensitive
    bool unknownFound = true;                  // a name the table does not have
};
BuiltinReport GetBuiltinReport();
// The "hero" bundle: downloaded and opened through WWW.assetBundle, unloaded keeping its objects,
// then opened again from the downloaded bytes with AssetBundle.CreateFromMemory and unloaded with
// its objects.
struct BundleReport
{
    bool resumed = false;
    std::string downloadError;
    std::string heroFromDownload = "(not run)"; // Load("Assets/Hero.prefab", GameObject) name
    bool mainAssetIsHero = false;               // mainAsset is that game object
    bool heroKeptAfterUnload = false;           // Unload(false) leaves it usable
    bool createRequestDone = false;             // the create request after it resumed
    std::string heroFromMemory = "(not run)";   // the same asset through CreateFromMemory
    bool heroGoneAfterUnloadAll = false;        // Unload(true) destroys it: equal to null
    bool finished = false;                      // the coroutine ran to an end
};
BundleReport GetBundleReport();
} // namespace accept
