// Writes the player's "Data" folder from the content builders (tools/builders): "mainData" holding
// the settings managers (player, input, time, build, quality and graphics settings), the script
// manager naming the script assemblies, the resource directory and the first scene;
// "resources.assets" with the assets scripts load by path; and "kesto default resources", the
// engine's own resource file. Beside "Data" go the terms agreement's bundles (TermsBundles.h) and the
// social libraries' files (SocialFiles.h).
//   make-play-data [--sound] [--spatial] [--game | --zunda-examples | --plugin-scene NAME | --sample NAME]
//                  [--script-list FILE] [--check-layout] <bundle folder>
//   make-play-data --sample list      prints every sample's name, area and frames to run
// With --sound the first scene also has a "Speaker" whose audio source plays a short stereo clip
// on awake (tools/playdata/SpeakerSound.h). With --spatial it also has the listener "Ear" at the
// origin and the 3D "Emitter" at (3, 0, 0) looping a 10 kHz tone, with a disabled low-pass filter.
// With --game the build holds the game's start-up scenes instead of the probe scene (tools/content):
// the splash as the first scene in "mainData", "UpdatePatch" in "level0", "loading" in "level1" and
// the main menu's sub-scene levels in "level2" on; its "resources.assets" also holds the full-size
// card prefab ("Prefab/FullSizeCard").
// With --zunda-examples the first scene is the toolkit's examples scene (tools/content/ExamplesScene.h)
// instead of the probe scene, over the play data's resources.
// With --plugin-scene NAME the first scene is the platform test scene NAME (tools/content/PluginScenes.h;
// "AccountApplication" adds the account test application's screens as levels), over the test
// scenes' own resources.
// With --sample NAME the first scene is the sample scene NAME (tools/content/SampleScenes.h), one
// level over the play data's resources.
// Their behaviours are script classes, so the script runtime starts first, as the player starts it.
// With --script-list FILE the script assets of the scenes and resources written go into FILE, one class a line as
// "assembly:namespace:name" (the player's --check-script-classes reads it).
// With --check-layout the interface of every scene and resource file written is looked at as built
// (tools/content/LayoutCheck.h): its blank buttons, the overlaps and overflowing captions in the
// panels laid out as they show, the text keys its labels name that the game's texts lack, the
// captions written as plain words rather than text keys (with --game, a caption awaiting its key
// that no label shows any more is a fault too), and the popups that must hide the screen without
// a backdrop over it; each fault goes to the standard
// output as "file: object path: rule", then a last line "layout: N faults, M laid-out panels, P
// popups", and the program exits 3 when there is a fault.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/ClassRegistration.h"
#include "Runtime/IMGUI/TextMeshGenerator2.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Mono/Serialization/ZedaDurerurodTransfer.h"
#include "Runtime/Scripting/BraskLoader.h"
#include "Runtime/Scripting/MonoManager_Brask.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "game/patch/StartupScenes.h"
#include "stand-ins/brask/BraskApi.h"
#include "tools/builders/BuilderRegistry.h"
#include "tools/builders/PlayDataBuilders.h"
#include "tools/content/BattleScene.h"
#include "tools/content/ContentDesignData.h"
#include "tools/content/ContentScenes.h"
#include "tools/content/ExamplesScene.h"
#include "tools/content/LayoutCheck.h"
#include "tools/content/LoginScreen.h"
#include "tools/content/MainScreen.h"
#include "tools/content/PluginScenes.h"
#include "tools/content/SampleScenes.h"
#include "tools/content/SubSceneLevels.h"
#include "tools/playdata/SocialFiles.h"
#include "tools/playdata/TermsBundles.h"
#include "tools/serialize/SerializedFileWriter.h"

namespace
{
// The classes of the script assets written so far ("assembly:namespace:name").
std::set<std::string>& ScriptClassesWritten()
{
    static std::set<std::string> classes;
    return classes;
}

// The engine's own resource file is left out: its script assets name engine classes that no
// scene uses.
void NoteScriptAssets(const builders::FileBuild& build)
{
    if (build.Path() == builders::kBuiltinResourcesFile)
        return;
    for (const auto& [pathID, object] : build.Objects())
        if (const auto* script = dynamic_cast<const MonoScript*>(object))
            ScriptClassesWritten().insert(script->GetAssemblyName() + ":" + script->GetNameSpace() + ":" +
                                          script->GetScriptClassName());
}

// The faults --check-layout found, "file: object path: rule", and the laid-out panels it saw.
std::vector<std::string>& LayoutFaults()
{
    static std::vector<std::string> faults;
    return faults;
}
int s_PanelsChecked = 0;
int s_PopupsChecked = 0;

// The game's texts, whose keys a static label may print.
const content::layout::TextTable& GameTexts()
{
    static const content::layout::TextTable texts = [] {
        content::layout::TextTable all = content::layout::TextsOf(content::DesignTableXml(game::eDB::TEXT));
        all.merge(content::layout::TextsOf(content::DesignTableXml(game::eDB::TEXTCHARACTER)));
        all.merge(content::layout::TextsOf(content::SceneTextXml()));
        return all;
    }();
    return texts;
}

void NoteLayoutFaults(const builders::FileBuild& build)
{
    std::vector<GameObject*> objects;
    for (const auto& [pathID, object] : build.Objects())
        if (auto* go = dynamic_cast<GameObject*>(object))
            objects.push_back(go);
    for (GameObject* root : content::layout::RootsOf(objects))
    {
        const content::layout::Node tree = content::layout::NodeOf(*root);
        for (const auto& faults :
             {content::layout::BlankButtons(tree),
              content::layout::OverlapsIn(content::layout::PrintedAs(tree, GameTexts()),
                                          content::layout::LaidOutPanels(), &s_PanelsChecked),
              content::layout::UntextedKeys(tree, GameTexts()), content::layout::PlainCaptions(tree),
              content::layout::UncoveredPopups(tree, content::layout::ModalPopups(), content::kLobbyPageWidth,
                                               content::kLobbyPageHeight, &s_PopupsChecked)})
            for (const content::layout::Fault& fault : faults)
                LayoutFaults().push_back(build.Path() + ": " + fault.path + ": " + fault.rule);
    }
}

// Both witnesses a run asked for.
bool s_ListScripts = false;
bool s_CheckLayout = false;
void Witness(const builders::FileBuild& build)
{
    if (s_ListScripts)
        NoteScriptAssets(build);
    if (s_CheckLayout)
        NoteLayoutFaults(build);
}

// Writes one scene file of the game's start-up under its path in the data folder.
bool WriteScene(const std::function<void(builders::FileBuild&)>& buildScene, const std::string& path)
{
    if (SerializedFileWriter::WriteBytesToFile(path, content::SceneFileBytes(buildScene, path)))
        return true;
    std::fprintf(stderr, "cannot write %s\n", path.c_str());
    return false;
}

// The game's "resources.assets" (with the resource side files its objects' data may live in); the
// paths of its prefabs go to `paths`, for the main file's resource directory.
bool WriteGameResources(std::vector<builders::ResourcePath>& paths)
{
    InstallZedaDurerurodTransfer();
    builders::FileBuild build(builders::kResourcesFile, builders::BuildOptions());
    paths = content::BuildGameResources(build);
    content::layout::CaptionStandardButtons(build);
    const bool written = SerializedFileWriter::WriteObjectsToFile(builders::kResourcesFile, build.Objects());
    builders::DestroyBuiltObjects(build);
    if (!written)
        std::fprintf(stderr, "cannot write %s\n", builders::kResourcesFile);
    return written;
}

// The plugin scenes' "resources.assets" (the wait animation's textures); their paths go to `paths`.
bool WritePluginResources(std::vector<builders::ResourcePath>& paths)
{
    builders::FileBuild build(builders::kResourcesFile, builders::BuildOptions());
    paths = content::BuildPluginResources(build);
    const bool written = SerializedFileWriter::WriteObjectsToFile(builders::kResourcesFile, build.Objects());
    builders::DestroyBuiltObjects(build);
    if (!written)
        std::fprintf(stderr, "cannot write %s\n", builders::kResourcesFile);
    return written;
}
int MakePlayData(int argc, char* argv[])
{
    builders::BuildOptions options;
    std::vector<builders::ResourcePath> resources;
    bool game = false;
    bool examples = false;
    std::string pluginScene;
    std::string sample;
    std::string scriptList;
    int arg = 1;
    for (; arg < argc - 1; ++arg)
    {
        const std::string option = argv[arg];
        if (option == "--sound")
            options.sound = true;
        else if (option == "--spatial")
            options.spatial = true;
        else if (option == "--game")
            game = true;
        else if (option == "--zunda-examples")
            examples = true;
        else if (option == "--plugin-scene" && arg + 1 < argc - 1)
            pluginScene = argv[++arg];
        else if (option == "--sample" && arg + 1 < argc - 1)
            sample = argv[++arg];
        else if (option == "--script-list" && arg + 1 < argc - 1)
            scriptList = std::filesystem::absolute(argv[++arg]).string();
        else if (option == "--check-layout")
            s_CheckLayout = true;
        else
            break;
    }
    if (argc == 3 && std::string(argv[1]) == "--sample" && std::string(argv[2]) == "list")
    {
        for (const content::SampleScene& listed : content::SampleScenes())
            std::printf("%-12s %s (%d frames)\n", listed.name, listed.area, listed.frames);
        return 0;
    }
    if (!sample.empty() && content::FindSampleScene(sample) == nullptr)
    {
        std::string known;
        for (const std::string& name : content::SampleSceneNames())
            known += " " + name;
        std::fprintf(stderr, "make-play-data: no sample %s; the samples are:%s\n", sample.c_str(), known.c_str());
        return 2;
    }
    const std::vector<std::string>& pluginScenes = content::PluginSceneNames();
    if (!pluginScene.empty() && std::find(pluginScenes.begin(), pluginScenes.end(), pluginScene) == pluginScenes.end())
    {
        std::string known;
        for (const std::string& name : pluginScenes)
            known += " " + name;
        std::fprintf(stderr, "make-play-data: no plugin scene %s; the plugin scenes are:%s\n", pluginScene.c_str(),
                     known.c_str());
        return 2;
    }
    if (arg != argc - 1 ||
        (game ? 1 : 0) + (examples ? 1 : 0) + (pluginScene.empty() ? 0 : 1) + (sample.empty() ? 0 : 1) > 1)
    {
        std::fprintf(stderr, "usage: make-play-data [--sound] [--spatial] [--game | --zunda-examples | --plugin-scene "
                             "NAME | --sample NAME] [--script-list FILE] [--check-layout] <bundle folder>\n"
                             "       make-play-data --sample list\n");
        return 2;
    }
    // The bundle's own folders are written after the data folder became the current one: a
    // relative bundle path is taken from where the program started.
    std::error_code ec;
    const std::string bundle = std::filesystem::absolute(argv[arg], ec).string();
    const std::filesystem::path data = std::filesystem::path(bundle) / "Data";
    if (!ec)
        std::filesystem::create_directories(data, ec);
    if (!ec)
        std::filesystem::current_path(data, ec);
    if (ec)
    {
        std::fprintf(stderr, "cannot use %s: %s\n", data.c_str(), ec.message().c_str());
        return 1;
    }

    if (!playdata::WriteTermsBundles(bundle) || !playdata::WriteNoticeBundle(bundle) ||
        !playdata::WriteSocialFiles(bundle))
        return 1;
    RegisterAllClasses();
    Object::InitializeAllClasses();
    s_ListScripts = !scriptList.empty();
    if (s_ListScripts || s_CheckLayout)
        builders::SetDestroyWitness(&Witness);
    InitPathNamePersistentManager();

    // The default GUI skin among the engine's resources and the game's prefabs of script behaviours
    // are script objects: the script runtime is up before anything is written.
    InitializeScriptingBackend();
    StartEngineScriptManager();
    // Paths relative to the data folder, as the player (whose current folder it is) opens them; the
    // resources first, so that the main file's directory refers to written objects.
    if (!builders::WriteSerializedFile("kesto default resources", builders::kBuiltinResourcesFile, options))
        return 1;
    if (examples)
    {
        if (!builders::WriteSerializedFile("resources", builders::kResourcesFile, options) ||
            !WriteScene(&content::BuildExamplesMainData, "mainData"))
            return 1;
    }
    else if (!sample.empty())
    {
        const content::SampleScene* scene = content::FindSampleScene(sample);
        if (!builders::WriteSerializedFile("resources", builders::kResourcesFile, options) ||
            !WriteScene([scene](builders::FileBuild& file) { content::BuildSampleMainData(file, *scene); }, "mainData"))
            return 1;
        // A text mesh's wake laid its text out into the generator's cache: emptied before exit.
        TextMeshGenerator2::Flush();
    }
    else if (!pluginScene.empty())
    {
        if (!WritePluginResources(resources))
            return 1;
        const auto mainData = [&resources, &pluginScene](builders::FileBuild& file) {
            content::BuildPluginMainData(file, pluginScene, resources);
        };
        if (!WriteScene(mainData, "mainData"))
            return 1;
        int level = 0;
        for (const auto& build : content::PluginLevelFiles(pluginScene))
            if (!WriteScene(build, "level" + std::to_string(level++)))
                return 1;
    }
    else if (!game)
    {
        if (!builders::WriteSerializedFile("resources", builders::kResourcesFile, options) ||
            !builders::WriteSerializedFile("mainData", "mainData", options))
            return 1;
    }
    else
    {
        game::PrepareStartupScenes();
        if (!WriteGameResources(resources))
            return 1;
        const auto mainData = [&resources](builders::FileBuild& file) {
            content::BuildStartupMainData(file, resources);
        };
        if (!WriteScene(mainData, "mainData"))
            return 1;
        int level = 0;
        for (const content::StartupLevel& file : content::StartupLevelFiles())
            if (!WriteScene(file.build, "level" + std::to_string(level++)))
                return 1;
    }
    if (!scriptList.empty())
    {
        std::ofstream list(scriptList);
        for (const std::string& line : ScriptClassesWritten())
            list << line << '\n';
        if (!list.flush())
        {
            std::fprintf(stderr, "cannot write %s\n", scriptList.c_str());
            return 1;
        }
    }
    // The written objects' script objects are gone with their engine objects, and the runtime's
    // statics are let go; what they hold natively (a tween's curve, a skin's styles) is freed by
    // their finalizers, run here before the process ends.
    CleanupBraskAtQuit();
    std::printf("wrote %s\n", (data / "mainData").c_str());
    for (const std::string& fault : LayoutFaults())
        std::printf("%s\n", fault.c_str());
    if (s_CheckLayout)
        std::printf("layout: %zu faults, %d laid-out panels, %d popups\n", LayoutFaults().size(), s_PanelsChecked,
                    s_PopupsChecked);
    return LayoutFaults().empty() ? 0 : 3;
}
} // namespace

int main(int argc, char* argv[])
{
    // A build that cannot be made (a scene needing a script class the runtime refused) ends the
    // tool with its reason and an error status, not with an uncaught exception.
    try
    {
        return MakePlayData(argc, argv);
    }
    catch (const std::exception& error)
    {
        std::fprintf(stderr, "make-play-data: %s\n", error.what());
        return 1;
    }
}
