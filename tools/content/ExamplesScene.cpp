/*
 * Builds a scene that shows the widget library's example behaviours at work: an item storage grid,
 * a character with weapon and shield slots, an item database, a cursor and tooltip, a drag and
 * drop shelf with its container, and a downloaded texture. The patch screen is made first, because
 * the builders hang their objects under its panel or root and draw from its atlas. The storage
 * comes before the database step, which keeps a pointer to it. Widget depths are fixed numbers
 * spread over the builders, from 1 at the back to 100 for the cursor, so a new widget has to fit
 * between them.
 */
#include "tools/content/ExamplesScene.h"

#include <cmath>
#include <string>
#include <vector>

#include "Runtime/Audio/AudioClip.h"
#include "Runtime/BaseClasses/ClassIDs.h"
#include "Runtime/Dynamics/BoxCollider.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"
#include "scripting-api/audio/AudioSource.h" // AudioClip
#include "tools/audio/AudioFixtures.h"
#include "tools/builders/BuiltinShaders.h"
#include "tools/builders/PlayDataBuilders.h"
#include "tools/content/PatchScreen.h"
#include "tools/content/SceneObjects.h"
#include "zunda/UILabel.h"
#include "zunda/UIPanel.h"
#include "zunda/UISprite.h"
#include "zunda/UITable.h"
#include "zunda/UITexture.h"
#include "zunda/UITooltip.h"
#include "zunda/examples/DownloadTexture.h"
#include "zunda/examples/DragDrop.h"
#include "zunda/examples/ExampleItems.h"
#include "zunda/examples/InvEquipment.h"
#include "zunda/examples/UICursor.h"
#include "zunda/examples/UIItemSlot.h"

namespace content
{
namespace
{
using KestoEngine::Color;
using Slot = zunda::InvBaseItem::Slot;

// One set of clips is made per scene and shared by the storage template and both equipment slots.
// It is filled by position, so the field order has to match the order of the Tone calls in
// BuildExamplesScene.
struct Sounds
{
    KestoEngine::AudioClip* grab = nullptr;
    KestoEngine::AudioClip* place = nullptr;
    KestoEngine::AudioClip* error = nullptr;
};

// A tenth of a second of a mono sine at `pitch` hertz.
KestoEngine::AudioClip* Tone(SceneObjects& scene, const char* name, double pitch)
{
    constexpr int kRate = 22050;
    constexpr double kPi = 3.14159265358979323846;
    // 22050 / 10 gives 2205 samples. A pitch that is a multiple of 10 fits whole cycles into that,
    // 66 for 660 hertz, so the clip ends close to zero and stops without a click.
    std::vector<int16_t> samples(kRate / 10);
    // The peak of 8000 is about a quarter of the 16-bit range, so the cast cannot overflow.
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<int16_t>(8000.0 * std::sin(2.0 * kPi * pitch * static_cast<double>(i) / kRate));
    const std::vector<uint8_t> wav = audiofixtures::Wav(samples, 1, kRate);
    auto* clip = scene.Asset<AudioClip>(name);
    clip->SetAudioData(wav.data(), wav.size(), false, false, AudioClip::kDecompressOnLoad, false, FMOD_SOUND_TYPE_WAV,
                       FMOD_SOUND_FORMAT_PCM16);
    return SceneObjects::Handle<KestoEngine::AudioClip>(clip);
}

// The box is centred on the object and one unit deep; it is returned so that a caller whose origin
// is not its centre can move it, as the drag container does.
BoxCollider* Box(SceneObjects& scene, GameObject* go, float width, float height)
{
    auto* box = static_cast<BoxCollider*>(scene.Component(go, ClassID(BoxCollider)));
    box->SetSize(Vector3f(width, height, 1));
    return box;
}

// A slot's picture: its background (the item's colour) and its icon, shown once an item is there.
void DressSlot(SceneObjects& scene, const PatchScreen& screen, GameObject* go, zunda::UIItemSlot* slot,
               const Sounds& sounds)
{
    Box(scene, go, kSlotSize, kSlotSize);
    slot->background = AddSprite(scene, screen, scene.Object("Background", true, go), "panel", Vector3f(0, 0, 0),
                                 Vector3f(kSlotSize, kSlotSize, 1), 2);
    // The icon is set up by hand instead of through AddSprite because its sprite has to start
    // switched off. Its depth of 3 puts it between the background at 2 and an equipment slot's
    // label at 4.
    GameObject* icon = scene.Object("Icon", true, go);
    Place(icon, Vector3f(0, 0, 0), Vector3f(64, 64, 1));
    auto* sprite = scene.Behaviour<zunda::UISprite>(icon, false);
    sprite->mAtlas = screen.atlas;
    sprite->mSpriteName = brask::String::New("ball");
    sprite->mDepth = 3;
    slot->icon = sprite;
    slot->grabSound = sounds.grab;
    slot->placeSound = sounds.place;
    slot->errorSound = sounds.error;
}

// A model an attachment point instantiates at scale one: a holder with its picture inside.
GameObject* Model(SceneObjects& scene, const PatchScreen& screen, GameObject* holder, const char* name,
                  const char* sprite, const Vector3f& size, Color colour)
{
    // The size goes on the picture child, since a size on the model itself would be lost when it
    // is placed at scale one.
    GameObject* model = scene.Object(name, true, holder);
    AddSprite(scene, screen, scene.Object("Picture", true, model), sprite, Vector3f(0, 0, 0), size, 5, colour);
    return model;
}

zunda::UIItemStorage* BuildStorage(SceneObjects& scene, const PatchScreen& screen, GameObject* templates,
                                   const Sounds& sounds)
{
    // The slot object is active itself and hidden only by its inactive parent, so a copy placed
    // under the active grid shows without being switched on.
    GameObject* slotObject = scene.Object("StorageSlot", true, templates);
    DressSlot(scene, screen, slotObject, scene.Behaviour<zunda::UIStorageSlot>(slotObject), sounds);

    GameObject* grid = scene.Object("Storage", true, screen.panel);
    Place(grid, Vector3f(kStorageLeft, kStorageTop, 0), Vector3f(1, 1, 1));
    auto* storage = scene.Behaviour<zunda::UIItemStorage>(grid);
    // Sixteen is four rows of four; the three limits have to change together, and the background's
    // offset below with them.
    storage->maxItemCount = 16;
    storage->maxRows = 4;
    storage->maxColumns = 4;
    storage->spacing = kStorageSpacing;
    storage->padding = kStoragePadding;
    storage->template_ = SceneObjects::Handle<KestoEngine::GameObject>(slotObject);
    // The grid's start sizes the background over the rows it reached; it stands at their centre.
    const float half = static_cast<float>(kStoragePadding + 2 * kStorageSpacing);
    // Two spacings are half of the four columns or rows, and y is negative because the grid runs
    // down from its top left corner. With a spacing of 100 and a padding of 10, say, the centre
    // would be at (210, -210).
    storage->background = AddSprite(scene, screen, scene.Object("Background", true, grid), "panel",
                                    Vector3f(half, -half, 0), Vector3f(1, 1, 1), 1, Color(0.25f, 0.28f, 0.35f, 1));
    return storage;
}

zunda::InvEquipment* BuildCharacter(SceneObjects& scene, const PatchScreen& screen, const Sounds& sounds)
{
    GameObject* character = scene.Object("Character", true, screen.panel);
    Place(character, Vector3f(kCharacterX, kCharacterY, 0), Vector3f(1, 1, 1));
    auto* equipment = scene.Behaviour<zunda::InvEquipment>(character);
    AddSprite(scene, screen, scene.Object("Body", true, character), "face_smile", Vector3f(0, 0, 0),
              Vector3f(128, 128, 1), 1);
    // The points are children of the character and so move with it, 110 units to either side of
    // the body's centre.
    const struct
    {
        const char* name;
        Slot slot;
        float x;
    } points[] = {{"WeaponPoint", Slot::Weapon, -110}, {"ShieldPoint", Slot::Shield, 110}};
    for (const auto& p : points)
    {
        GameObject* go = scene.Object(p.name, true, character);
        Place(go, Vector3f(p.x, 0, 0), Vector3f(1, 1, 1));
        scene.Behaviour<zunda::InvAttachmentPoint>(go)->slot = p.slot;
    }
    // These are the slots the player sees, placed on the panel instead of under the character.
    // Each is tied to the character by its equipment pointer and to an attachment point by the
    // same Slot value, so the two tables have to agree.
    const struct
    {
        const char* name;
        const char* label;
        Slot slot;
        float x;
    } slots[] = {{"WeaponSlot", "Weapon", Slot::Weapon, kWeaponSlotX},
                 {"ShieldSlot", "Shield", Slot::Shield, kShieldSlotX}};
    for (const auto& s : slots)
    {
        GameObject* go = scene.Object(s.name, true, screen.panel);
        Place(go, Vector3f(s.x, kEquipSlotY, 0), Vector3f(1, 1, 1));
        auto* slot = scene.Behaviour<zunda::UIEquipmentSlot>(go);
        slot->equipment = equipment;
        slot->slot = s.slot;
        DressSlot(scene, screen, go, slot, sounds);
        slot->label = AddLabel(scene, screen, scene.Object("Label", true, go), s.label, Vector3f(0, -62, 0), 20, 0, 4);
    }
    return equipment;
}

void BuildDatabase(SceneObjects& scene, const PatchScreen& screen, zunda::UIItemStorage* storage)
{
    GameObject* go = scene.Object("ItemDatabase", true, screen.root);
    auto* database = scene.Behaviour<zunda::InvDatabase>(go);
    database->databaseID = 0;
    // Item icons are looked up by sprite name, so this is the same atlas that DressSlot gives the
    // icon sprites.
    database->iconAtlas = screen.atlas;
    // The items' models wait under an inactive object; an attachment point places a copy.
    GameObject* models = scene.Object("Models", false, screen.panel);
    // The position in this array is the item's index in ExampleItems' models, so the order
    // matters: 0 is the sword, 1 the buckler, 2 the boots. If the item count grew without a new
    // entry here, the last places would be null.
    GameObject* made[zunda::kExampleItemCount] = {
        Model(scene, screen, models, "SwordModel", "bar", Vector3f(24, 110, 1), Color(0.8f, 0.8f, 0.9f, 1)),
        Model(scene, screen, models, "BucklerModel", "ball", Vector3f(80, 80, 1), Color(0.7f, 0.5f, 0.25f, 1)),
        Model(scene, screen, models, "BootsModel", "panel", Vector3f(50, 30, 1), Color(0.45f, 0.3f, 0.2f, 1)),
    };
    auto* items = scene.Behaviour<zunda::ExampleItems>(go);
    items->database = database;
    items->storage = storage;
    items->models = zunda::ExampleItems::ModelArray::New(zunda::kExampleItemCount);
    for (int i = 0; i < zunda::kExampleItemCount; ++i)
        (*items->models)[static_cast<size_t>(i)] = SceneObjects::Handle<KestoEngine::GameObject>(made[i]);
}

void BuildCursorAndTooltip(SceneObjects& scene, const PatchScreen& screen)
{
    GameObject* cursor = scene.Object("Cursor", true, screen.panel);
    scene.Behaviour<zunda::UICursor>(cursor);
    // Depth 100 keeps the pointer above everything else here, the tooltip's 20 and 21 included.
    AddSprite(scene, screen, scene.Object("Sprite", true, cursor), "white", Vector3f(0, 0, 0), Vector3f(8, 8, 1), 100);

    GameObject* go = scene.Object("Tooltip", true, screen.panel);
    auto* tooltip = scene.Behaviour<zunda::UITooltip>(go);
    tooltip->background = AddSprite(scene, screen, scene.Object("Background", true, go), "panel", Vector3f(0, 0, 0),
                                    Vector3f(200, 40, 1), 20, Color(0.1f, 0.1f, 0.1f, 1));
    tooltip->text = AddLabel(scene, screen, scene.Object("Text", true, go), "", Vector3f(0, 0, 0), 18, 0, 21);
    tooltip->appearSpeed = 10.0f;
}

void BuildDragAndDrop(SceneObjects& scene, const PatchScreen& screen)
{
    scene.Behaviour<zunda::DragDropRoot>(scene.Object("DragDropRoot", true, screen.panel));
    const Color colours[] = {Color(0.9f, 0.3f, 0.3f, 1), Color(0.3f, 0.85f, 0.4f, 1), Color(0.3f, 0.45f, 0.95f, 1)};

    GameObject* shelf = scene.Object("DragShelf", true, screen.panel);
    Place(shelf, Vector3f(kShelfX, kShelfY, 0), Vector3f(1, 1, 1));
    auto* shelfTable = scene.Behaviour<zunda::UITable>(shelf);
    shelfTable->columns = 3;
    shelfTable->padding = KestoEngine::Vector2(10, 10);
    // The items are all made at the shelf's origin; this asks the table to spread them out in one
    // row of three. The container's table starts empty and does not need it.
    shelfTable->repositionNow = true;
    for (int i = 0; i < 3; ++i)
    {
        // Collider and behaviour sit on the item, while the picture's scale stays on a child, so
        // the item itself keeps scale one when it moves between tables.
        GameObject* item = scene.Object(("DragItem" + std::to_string(i)).c_str(), true, shelf);
        Box(scene, item, kDragItemSize, kDragItemSize);
        scene.Behaviour<zunda::DragDropItem>(item);
        AddSprite(scene, screen, scene.Object("Picture", true, item), "panel", Vector3f(0, 0, 0),
                  Vector3f(kDragItemSize, kDragItemSize, 1), 11, colours[i]);
    }

    // The container's origin is its top left corner, where its table starts; its box covers it.
    AddSprite(scene, screen, scene.Object("DragArea", true, screen.panel), "panel",
              Vector3f(kContainerX, kContainerY, 0), Vector3f(kContainerWidth, kContainerHeight, 1), 10,
              Color(0.2f, 0.22f, 0.28f, 1));
    // The painted area is a separate object because its width and height are a scale, which would
    // stretch any item placed under it.
    GameObject* container = scene.Object("DragContainer", true, screen.panel);
    Place(container, Vector3f(kContainerX - kContainerWidth * 0.5f, kContainerY + kContainerHeight * 0.5f, 0),
          Vector3f(1, 1, 1));
    // The shift by half the size undoes the move to the corner: for a width of 300 at x 200, the
    // origin is at 50 and the box's centre at 50 + 150 = 200, the middle of the painted area.
    Box(scene, container, kContainerWidth, kContainerHeight)
        ->SetCenter(Vector3f(kContainerWidth * 0.5f, -kContainerHeight * 0.5f, 0));
    scene.Behaviour<zunda::DragDropContainer>(container);
    auto* table = scene.Behaviour<zunda::UITable>(container);
    table->columns = 3;
    table->padding = KestoEngine::Vector2(10, 10);
}

void BuildDownloader(SceneObjects& scene, const PatchScreen& screen)
{
    GameObject* go = scene.Object("Downloaded", true, screen.panel);
    // The centre stands 80 past the container's right edge; with half of the 64 width taken off, a
    // gap of 48 remains.
    Place(go, Vector3f(kContainerX + kContainerWidth * 0.5f + 80, kContainerY, 0), Vector3f(64, 32, 1));
    auto* shader = scene.Asset<Shader>("Downloaded");
    shader->SetScriptDontDirty(builders::BuildAtlasShaderText(""));
    auto* material = scene.Asset<Material>("Downloaded");
    material->SetShader(shader);
    auto* widget = scene.Behaviour<zunda::UITexture>(go);
    widget->mMat = SceneObjects::Handle<KestoEngine::Material>(material);
    widget->mDepth = 12;
    scene.Behaviour<zunda::DownloadTexture>(go);
}
} // namespace

void BuildExamplesScene(builders::FileBuild& build)
{
    SceneObjects scene(build);
    const PatchScreen screen = BuildPatchScreen(scene);
    const Sounds sounds{Tone(scene, "Grab", 660), Tone(scene, "Place", 880), Tone(scene, "Error", 220)};
    // Inactive, so the slot template under it is neither drawn nor run and serves only to be
    // copied.
    GameObject* templates = scene.Object("Templates", false, screen.panel);
    zunda::UIItemStorage* storage = BuildStorage(scene, screen, templates, sounds);
    BuildCharacter(scene, screen, sounds);
    BuildDatabase(scene, screen, storage);
    BuildCursorAndTooltip(scene, screen);
    BuildDragAndDrop(scene, screen);
    BuildDownloader(scene, screen);
}

void BuildExamplesMainData(builders::FileBuild& build)
{
    // The managers are given the scene list, here a single scene, and the scene's own objects then
    // go into the same build.
    builders::BuildMainDataManagers(build, {kExamplesScene});
    BuildExamplesScene(build);
}
} // namespace content
