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
} // namespace accept
