#include "tools/content/ContentScenes.h"

#include <map>
#include <utility>

#include "Runtime/BaseClasses/ClassIDs.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Graphics/Transform/Transform.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Mono/Serialization/ZedaDurerurodTransfer.h"
#include "Runtime/Mono/TextAsset.h"
#include "Runtime/Mono/ZedaDurerurod.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "scripting-api/bindings/ScriptingObjects.h"
#include "game/core/AppBackButtonManager.h"
#include "game/core/CSoundManager.h"
#include "game/core/SceneBoxes.h"
#include "game/core/UpdatePatchManager.h"
#include "game/patch/LoadingScene.h"
#include "game/patch/SplashManager.h"
#include "tools/builders/PlayDataBuilders.h"
#include "tools/serialize/SerializedFileWriter.h"
#include "zunda/TweenAlpha.h"
#include "zunda/UIButtonMessage.h"
#include "zunda/UILabel.h"
#include "zunda/UISlider.h"
#include "zunda/UISprite.h"

namespace content
{
namespace
{
// The built-in texts of the patch scene, in every language column.
const std::pair<const char*, const char*> kSceneTexts[] = {
    {"ui_updatesys_read", "Checking for updates"},
    {"ui_updatesys_update", "Downloading updates {0}"},
    {"ui_updatesys_apply", "Loading game data {0}%"},
    {"ui_compress_download", "Downloading pack {0} of {1} ({2}%)"},
    {"ui_compress_action", "Preparing data {0}%"},
    {"ui_wifi_title", "Download"},
    {"ui_wifi_contents", "The game downloads its data now. Wi-Fi is recommended."},
    {"ui_ch_button_confirm", "OK"},
    {"ui_ch_button_cancel", "Cancel"},
    {"error_network_1_title", "Network"},
    {"error_network_1", "The server could not be reached. Try again?"},
    {"error_network_5", "A download failed. Try again?"},
    {"ui_compress_capacity", "There is not enough storage."},
    {"ui_compress_update", "A new version of the app is available."},
    {"heroine_line_1", "Welcome, coach!"},
    {"heroine_line_2", "Touch me again and I tell you a tip."},
};
constexpr const char* kLanguageColumns[] = {"Text_Content",      "Text_Content_en", "Text_Content_fr",
                                            "Text_Content_de",   "Text_Content_ja", "Text_Content_zh_CN",
                                            "Text_Content_zh_TW"};

std::string SceneTextXml()
{
    std::string xml = "<Texts>\n";
    for (const auto& [id, text] : kSceneTexts)
    {
        xml += std::string("  <Text Text_ID=\"") + id + "\"";
        for (const char* column : kLanguageColumns)
            xml += std::string(" ") + column + "=\"" + text + "\"";
        xml += "/>\n";
    }
    return xml + "</Texts>\n";
}

constexpr const char* kHeroineXml = R"(<Updateheroins>
  <Updateheroin hI_ID="1" mc_script="heroine_line_1" mc_illust_face="face_smile" snd_voice="voice_1"/>
  <Updateheroin hI_ID="2" mc_script="heroine_line_2" mc_illust_face="face1_wink" snd_voice="voice_2"/>
</Updateheroins>
)";

// The objects of one scene, under consecutive path ids from 1.
class SceneObjects
{
public:
    // The scene's objects follow whatever the build holds already (a scene in "mainData" comes
    // after the managers).
    explicit SceneObjects(builders::FileBuild& build) : m_Build(build), m_Next(build.NextFreePathID()) {}

    // An active game object with its transform.
    GameObject* Object(const char* name, bool active = true)
    {
        auto* go = m_Build.Produce<GameObject>(m_Next++);
        go->SetName(name);
        GameObject::AddComponentInternal(*go, *m_Build.Produce<Transform>(m_Next++));
        if (active)
            go->Activate();
        return go;
    }
    // The behaviour of script class T on `go`, bound to its script asset (one per class in the
    // file); its script instance, whose fields the scene sets.
    template <class T> T* Behaviour(GameObject* go, bool enabled = true)
    {
        ScriptingClass* klass = reinterpret_cast<ScriptingClass*>(T::StaticClass());
        MonoScript*& script = m_Scripts[klass];
        if (script == nullptr)
        {
            script = m_Build.Produce<MonoScript>(m_Next++);
            script->Init(klass);
            script->Rebuild(klass);
        }
        auto* behaviour = m_Build.Produce<ZedaDurerurod>(m_Next++);
        // Bound before it joins its object, so nothing wakes while the scene is built.
        behaviour->SetScript(PPtr<MonoScript>(script), nullptr);
        behaviour->SetEnabled(enabled);
        GameObject::AddComponentInternal(*go, *behaviour);
        return reinterpret_cast<T*>(behaviour->GetInstance());
    }
    // The script handle of an engine object, for the behaviours' reference fields.
    template <class T> static T* Handle(::Object* object)
    {
        return static_cast<T*>(Scripting::ScriptingWrapperFor(object));
    }
    KestoEngine::Object* Table(const char* name, const std::string& text)
    {
        auto* asset = m_Build.Produce<TextAsset>(m_Next++);
        asset->SetName(name);
        asset->SetScript(text);
        return Handle<KestoEngine::Object>(asset);
    }

private:
    builders::FileBuild& m_Build;
    SInt32 m_Next;
    std::map<ScriptingClass*, MonoScript*> m_Scripts;
};
} // namespace

void BuildUpdatePatchScene(builders::FileBuild& build)
{
    SceneObjects scene(build);
    // The managers that live across scenes: back key (the notices need it) and sound.
    scene.Behaviour<game::AppBackButtonManager>(scene.Object("AppBackButtonManager"));
    scene.Behaviour<game::CSoundManager>(scene.Object("SoundManager"));

    // The widgets and boxes come before the behaviour that refers to them: a reference is read
    // with its target's script already bound.
    KestoEngine::Object* texts = scene.Table("UpdateTexts", SceneTextXml());
    KestoEngine::Object* heroines = scene.Table("UpdateHeroins", kHeroineXml);
    zunda::UISlider* sliderTotal = scene.Behaviour<zunda::UISlider>(scene.Object("SliderTotal"));
    zunda::UISlider* sliderOneFile = scene.Behaviour<zunda::UISlider>(scene.Object("SliderOneFile"));
    zunda::UILabel* sliderDesc = scene.Behaviour<zunda::UILabel>(scene.Object("SliderDesc"));
    zunda::UILabel* downloadNotice = scene.Behaviour<zunda::UILabel>(scene.Object("DownloadNotice"));
    zunda::UILabel* labelHeroin = scene.Behaviour<zunda::UILabel>(scene.Object("LabelHeroin"));
    zunda::UILabel* gameTip = scene.Behaviour<zunda::UILabel>(scene.Object("GameTip"));
    zunda::UISprite* sprHeroin = scene.Behaviour<zunda::UISprite>(scene.Object("SprHeroin"));
    GameObject* sprAnim = scene.Object("SprAnim");
    GameObject* logo = scene.Object("Logo");
    GameObject* wifiOn = scene.Object("WifiOn");
    GameObject* wifiOff = scene.Object("WifiOff", false);
    zunda::UIButtonMessage* button = scene.Behaviour<zunda::UIButtonMessage>(scene.Object("BtnScreen"));
    // The boxes wait hidden until a step opens them.
    game::MsgBoxYNBehaviour* notice = scene.Behaviour<game::MsgBoxYNBehaviour>(scene.Object("MsgBoxNotice", false));
    notice->m_CloseBtn = SceneObjects::Handle<KestoEngine::GameObject>(scene.Object("BtnClose"));
    game::MsgBox2BtnBehaviour* twoButtons = scene.Behaviour<game::MsgBox2BtnBehaviour>(scene.Object("MsgBoxYN", false));
    game::MsgBoxOptionSelect* options = scene.Behaviour<game::MsgBoxOptionSelect>(scene.Object("MsgBoxOption", false));
    GameObject* maintenance = scene.Object("MaintenanceNotice", false);
    scene.Behaviour<game::MaintenanceNotice>(maintenance);

    GameObject* root = scene.Object(kUpdatePatchScene);
    auto* manager = scene.Behaviour<game::UpdatePatchManager>(root);
    button->target = SceneObjects::Handle<KestoEngine::GameObject>(root);
    button->functionName = brask::String::New("ExecuteTouchScreen");
    manager->m_PreLoadXMLText = texts;
    manager->m_PreLoadXMLHeroin = heroines;
    manager->m_SliderTotal = sliderTotal;
    manager->m_SliderOneFile = sliderOneFile;
    manager->m_SliderDesc = sliderDesc;
    manager->m_DownloadNotice = downloadNotice;
    manager->m_LabelHeroin = labelHeroin;
    manager->m_GameTip = gameTip;
    manager->m_SprHeroin = sprHeroin;
    manager->m_SprAnim = SceneObjects::Handle<KestoEngine::Transform>(&sprAnim->GetComponentAtIndex(0));
    manager->m_LogoObject = SceneObjects::Handle<KestoEngine::GameObject>(logo);
    manager->m_WifiOn = SceneObjects::Handle<KestoEngine::GameObject>(wifiOn);
    manager->m_WifiOff = SceneObjects::Handle<KestoEngine::GameObject>(wifiOff);
    manager->m_BtnScreen = button;
    manager->m_MsgBoxNotice = notice;
    manager->m_MsgBoxYN = twoButtons;
    manager->m_MsgBoxOption = options;
    manager->m_MaintenanceNotice = SceneObjects::Handle<KestoEngine::GameObject>(maintenance);
}

void BuildSplashScene(builders::FileBuild& build)
{
    SceneObjects scene(build);
    // The logo's fade waits, disabled, until the splash plays it.
    zunda::TweenAlpha* fade = scene.Behaviour<zunda::TweenAlpha>(scene.Object("Logo"), false);
    fade->from = 0.0f;
    fade->to = 1.0f;
    fade->duration = kSplashLogoFadeSeconds;
    auto* splash = scene.Behaviour<game::SplashManager>(scene.Object("Splash"));
    splash->m_LogoTw = fade;
}

void BuildLoadingScene(builders::FileBuild& build)
{
    SceneObjects scene(build);
    scene.Behaviour<game::LoadingScene>(scene.Object("Loading"));
}

const std::vector<std::string>& StartupLevels()
{
    static const std::vector<std::string> kLevels = {
        std::string("Assets/Scenes/") + kSplashScene + ".kesto",
        std::string("Assets/Scenes/") + kUpdatePatchScene + ".kesto",
        std::string("Assets/Scenes/") + kLoadingScene + ".kesto",
    };
    return kLevels;
}

void BuildStartupMainData(builders::FileBuild& build)
{
    builders::BuildMainDataManagers(build, StartupLevels());
    BuildSplashScene(build);
}

std::vector<UInt8> SceneFileBytes(void (*buildScene)(builders::FileBuild&), const std::string& path)
{
    // The behaviours' script fields are written through the engine's script-field transfer, the
    // one the player installs at start-up.
    InstallZedaDurerurodTransfer();
    builders::FileBuild build(path, builders::BuildOptions());
    buildScene(build);
    std::vector<UInt8> bytes = SerializedFileWriter::BuildFromObjects(path, build.Objects());
    builders::DestroyBuiltObjects(build);
    return bytes;
}
} // namespace content
