// Test-only script classes of the web-request acceptance, run by the real player.
#include "tests/Acceptance/WebApiScripts.h"

#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Scripting/ScriptingManager.h"
#include "scripting-api/assets/AssetBundle.h"
#include "scripting-api/assets/Resources.h"
#include "scripting-api/behaviours/Behaviours.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "scripting-api/rendering/Texture.h"
#include "scripting-api/web/WWW.h"
#include "scripting-api/web/WWWForm.h"
#include "stand-ins/brask/Text.h"
#include "tests/Acceptance/PlayerHarness.h"
#include "tests/scripting-api/ScriptTestSupport.h"

namespace accept
{
// Runs the script side of the web-request tests: one behaviour whose Start loads resources at once
// and then starts a coroutine for each URL of the plan. The coroutines write what they see into
// the globals of namespace game, and the accept functions hand out copies of those globals. The
// order is PrepareTestScripts, then AddWebApiDriver, then player passes until the reports show the
// coroutines resumed.
const char* const kFormFileBytes = "\x01\x02 file \xFF";
} // namespace accept

namespace game
{
accept::WebFetchPlan gPlan;
// One entry per URL of gPlan.getUrls at the same index. It is empty until Start has run.
std::vector<accept::WebFetchResult> gResults;
accept::WebFormReport gForm;
bool gDisposedResumed = false;
accept::ResourceReport gResources;
accept::BuiltinReport gBuiltin;
accept::BundleReport gBundle;

brask::String* Str(const std::string& text)
{
    return brask::String::New(text.c_str());
}

// Must run before Dispose, since it reads the request itself. The body is copied by length, so
// zero bytes in it are kept, and a null error is recorded apart from an empty one.
accept::WebFetchResult Observe(KestoEngine::WWW* www)
{
    accept::WebFetchResult result;
    result.resumed = true;
    result.isDone = www->get_isDone();
    brask::String* error = www->get_error();
    result.errorIsNull = error == nullptr;
    result.error = error != nullptr ? Utf8(error) : "";
    KestoEngine::ByteArray* bytes = www->get_bytes();
    result.bytes.assign(reinterpret_cast<const char*>(bytes->Data()), bytes->Length());
    return result;
}

class WebApiDriver : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(WebApiDriver, KestoEngine::ZedaDurerurod)
public:
    // The slot picks both the URL and the result entry: with the suite's plan, slot 2 fetches
    // "/cut" and fills gResults[2].
    brask::Enumerator Fetch(size_t slot)
    {
        brask::Ref<KestoEngine::WWW> www = KestoEngine::WWW::New(Str(gPlan.getUrls[slot]));
        co_yield www.Get();
        gResults[slot] = Observe(www);
        www->Dispose();
    }

    brask::Enumerator PostForm()
    {
        brask::Ref<KestoEngine::WWWForm> form = KestoEngine::WWWForm::New();
        form->AddField(Str("greeting"), Str("hello world"));
        // The std::string is built from a C string, so kFormFileBytes must not contain a zero byte
        // or the upload would end there.
        form->AddBinaryData(Str("upload"), brask::NewByteArray(std::string(accept::kFormFileBytes)), Str("a b.bin"),
                            Str("application/x-probe"));
        // The boundary is recorded from the form itself, so the test can build the expected body
        // around it.
        gForm.boundary.assign(reinterpret_cast<const char*>(form->boundary->Data()), form->boundary->Length());
        gForm.contentType = Utf8(static_cast<brask::String*>(form->get_headers()->get_Item(Str("Content-Type"))));
        brask::Ref<KestoEngine::WWW> www = KestoEngine::WWW::New(Str(gPlan.formUrl), form);
        // Set before the yield, so a request that was made but never resumed can be told from one
        // never made.
        gForm.posted = true;
        co_yield www.Get();
        gForm.result = Observe(www);
    }

    // "(null)" marks a lookup that ran and found nothing, unlike the reports' initial "(not run)".
    static std::string NameOf(KestoEngine::Object* object)
    {
        return object != nullptr ? Utf8(object->get_name()) : "(null)";
    }

    brask::Enumerator LoadBundle()
    {
        using KestoEngine::TypeOf;
        brask::Ref<KestoEngine::WWW> www = KestoEngine::WWW::New(Str(gPlan.bundleUrl));
        co_yield www.Get();
        gBundle.resumed = true;
        brask::String* error = www->get_error();
        gBundle.downloadError = error != nullptr ? Utf8(error) : "";
        brask::Ref<KestoEngine::AssetBundle> bundle = www->get_assetBundle();
        // A bundle that fails to open ends the coroutine here, so finished turns true at once and
        // the waiting test goes on to its checks instead of timing out.
        gBundle.finished = bundle == nullptr;
        if (bundle == nullptr)
            co_return;
        brask::Ref<KestoEngine::GameObject> hero = static_cast<KestoEngine::GameObject*>(
            bundle->Load(Str("Assets/Hero.prefab"), TypeOf<KestoEngine::GameObject>()));
        gBundle.heroFromDownload = NameOf(hero);
        gBundle.mainAssetIsHero = hero != nullptr && bundle->get_mainAsset() == hero.Get();
        bundle->Unload(false);
        gBundle.heroKeptAfterUnload = hero != nullptr && NameOf(hero) == "Hero";

        // The bytes are taken from the download before it is disposed on the next step.
        brask::Ref<KestoEngine::AssetBundleCreateRequest> request =
            KestoEngine::AssetBundle::CreateFromMemory(www->get_bytes());
        www->Dispose();
        co_yield request.Get();
        gBundle.createRequestDone = request->get_isDone();
        brask::Ref<KestoEngine::AssetBundle> again = request->get_assetBundle();
        gBundle.finished = again == nullptr;
        if (again == nullptr)
            co_return;
        // The path differs in case from the first Load, and the test expects the same "Hero" from
        // both.
        brask::Ref<KestoEngine::GameObject> second = static_cast<KestoEngine::GameObject*>(
            again->Load(Str("assets/hero.PREFAB"), TypeOf<KestoEngine::GameObject>()));
        gBundle.heroFromMemory = NameOf(second);
        again->Unload(true);
        // The Ref still exists here; the comparison is what reports the destroyed object as null.
        // It is also true if Load found nothing, so heroFromMemory must be checked with it.
        gBundle.heroGoneAfterUnloadAll = second == nullptr;
        gBundle.finished = true;
    }

    brask::Enumerator YieldDisposed()
    {
        brask::Ref<KestoEngine::WWW> www = KestoEngine::WWW::New(Str(gPlan.disposedUrl));
        www->Dispose();
        co_yield www.Get();
        // Reached only if the yield on the disposed request returns, so the flag stays false when
        // the coroutine is left waiting.
        gDisposedResumed = true;
    }

    void Start()
    {
        using KestoEngine::Resources;
        // These lookups finish inside Start, so their reports are filled before any coroutine
        // starts.
        auto* marker = static_cast<KestoEngine::GameObject*>(
            Resources::Load(Str("Markers/MARKER"), KestoEngine::TypeOf<KestoEngine::GameObject>()));
        gResources.gameObjectName = marker != nullptr ? Utf8(marker->get_name()) : "(null)";
        gResources.transformFound =
            Resources::Load(Str("markers/marker"), KestoEngine::TypeOf<KestoEngine::Transform>()) != nullptr;

        using KestoEngine::Texture2D;
        gBuiltin.warningSignName =
            NameOf(Resources::GetBuiltinResource(KestoEngine::TypeOf<Texture2D>(), Str("WarningSign.psd")));
        gBuiltin.lowerCaseFound =
            Resources::GetBuiltinResource(KestoEngine::TypeOf<Texture2D>(), Str("warningsign.psd")) != nullptr;
        gBuiltin.unknownFound =
            Resources::GetBuiltinResource(KestoEngine::TypeOf<Texture2D>(), Str("NoSuchTexture.png")) != nullptr;

        // Sized before the first StartCoroutine, because Fetch writes by index and never grows the
        // vector.
        gResults.assign(gPlan.getUrls.size(), accept::WebFetchResult());
        for (size_t slot = 0; slot < gPlan.getUrls.size(); ++slot)
            StartCoroutine(Fetch(slot));
        // An empty URL in the plan skips its coroutine, and that report keeps its initial values.
        if (!gPlan.formUrl.empty())
            StartCoroutine(PostForm());
        if (!gPlan.disposedUrl.empty())
            StartCoroutine(YieldDisposed());
        if (!gPlan.bundleUrl.empty())
            StartCoroutine(LoadBundle());
    }
};

// The name given here is the one AddWebApiDriver passes to AddComponent, so the two strings must
// stay equal.
void WebApiDriver::Register(brask::ClassBuilder<WebApiDriver>& c)
{
    c.Name("", "WebApiDriver").Method("Start", &WebApiDriver::Start);
}
} // namespace game

namespace accept
{
// WebTransferAcceptanceTests.cpp defines this same function with an empty body, so the two files
// cannot be linked into one program.
void RegisterTestScripts()
{
    game::WebApiDriver::StaticClass();
}

// The suite calls this after the player has launched and before it adds the driver. The script is
// created first, then the class table is rebuilt.
void PrepareTestScripts()
{
    CreateMonoScriptFromScriptingType(reinterpret_cast<ScriptingClass*>(game::WebApiDriver::StaticClass()));
    GetScriptingManager()->RebuildClassIDToScriptingClass();
}

bool AddWebApiDriver(const WebFetchPlan& plan)
{
    // Stored before the component is added, because Start and the coroutines read the plan from
    // this global.
    game::gPlan = plan;
    KestoEngine::GameObject* probe = KestoEngine::GameObject::Find(brask::String::New("Probe"));
    // False when the scene has no "Probe" object or the component could not be added.
    return probe != nullptr && probe->AddComponent(brask::String::New("WebApiDriver")) != nullptr;
}

// Returns a snapshot, so a caller waiting for progress must call it again on each pass.
std::vector<WebFetchResult> GetFetchResults()
{
    return game::gResults;
}
WebFormReport GetFormReport()
{
    return game::gForm;
}
ResourceReport GetResourceReport()
{
    return game::gResources;
}
BuiltinReport GetBuiltinReport()
{
    return game::gBuiltin;
}
BundleReport GetBundleReport()
{
    return game::gBundle;
}
bool DisposedCoroutineResumed()
{
    return game::gDisposedResumed;
}
} // namespace accept
