// The engine side of the flip-book acceptance (FlipBookEngineSide.h).
#include "tests/Acceptance/FlipBookEngineSide.h"

#include <cstdlib>
#include <vector>

#include "game/ui-widgets/controls/UISpriteAnimationInstant.h"
#include "scripting-api/application/TimeAndRandom.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "scripting-api/rendering/Camera.h"
#include "scripting-api/rendering/Material.h"
#include "tests/Acceptance/LabelEngineSide.h"
#include "tests/Support/TestAtlas.h"
#include "zunda/UIAtlas.h"
#include "zunda/UIPanel.h"
#include "zunda/UISprite.h"

namespace flipbookaccept
{
// Counts the flip-book's finish calls.
class FinishCounter : public brask::Object
{
    BRASK_CLASS(FinishCounter, brask::Object)
public:
    // Raised by the flip-book's finish action and read back by FinishedCalls.
    int32_t calls;
    void Finished() { ++calls; }
};
// BuildFlipBook looks the method up by the name "Finished" with no parameters, so the name
// registered here and the one used there must stay equal.
void FinishCounter::Register(brask::ClassBuilder<FinishCounter>& c)
{
    c.Name("", "FlipBookAcceptFinishCounter")
        .Field("calls", &FinishCounter::calls)
        .Method("Finished", &FinishCounter::Finished);
}

namespace
{
// The layer of the flip-book's objects, the only one the pixel camera sees.
constexpr int kLayer = 28;
// A frame's side in the atlas; the flip-book sizes its sprite to it (pixel perfect).
constexpr float kCell = 64.0f;
// The sprite's side in screen pixels before its first frame.
constexpr float kSide = 100.0f;
// A channel this close to a frame's colour counts as that colour.
constexpr int kTolerance = 24;

// Every channel is 0 or 255, so within a tolerance of 24 no two frames can be confused. None is
// black, which ShownFrame reads as nothing drawn.
const KestoEngine::Color32 kColours[kFrames] = {
    KestoEngine::Color32(255, 0, 0, 255), KestoEngine::Color32(0, 255, 0, 255), KestoEngine::Color32(0, 0, 255, 255),
    KestoEngine::Color32(255, 255, 0, 255)};

// Set by BuildFlipBook and cleared by RemoveFlipBook, so one flip-book exists at a time.
brask::Ref<KestoEngine::Camera> gCamera;
brask::Ref<KestoEngine::GameObject> gRoot;
brask::Ref<KestoEngine::GameObject> gAtlasObject;
brask::GCHandle gCounter;
} // namespace

bool BuildFlipBook(std::string& error)
{
    gCamera = labelaccept::BuildPixelCamera(kLayer);
    static const char* const kNames[kFrames] = {"fx_0", "fx_1", "fx_2", "fx_3"};
    std::vector<testatlas::Entry> entries;
    for (int i = 0; i < kFrames; ++i)
    {
        // The cells lie side by side in one row: frame 2 starts at x = 128, and the whole atlas is
        // 256 x 64.
        const KestoEngine::Rect cell(kCell * i, 0, kCell, kCell);
        entries.push_back({kNames[i], cell, cell, kColours[i]});
    }
    zunda::UIAtlas* atlas =
        testatlas::MakeAtlas("flip-book atlas", static_cast<int>(kCell) * kFrames, static_cast<int>(kCell), entries);
    if (!labelaccept::UploadAtlasTexture(atlas, error))
        return false;
    gAtlasObject = atlas->get_gameObject();

    gRoot = KestoEngine::GameObject::New(brask::String::New("flip-book root"));
    // Both the root and the sprite's object are put on the layer explicitly, to be seen by the
    // pixel camera.
    gRoot->set_layer(kLayer);
    gRoot->AddComponent<zunda::UIPanel>();
    KestoEngine::GameObject* go = KestoEngine::GameObject::New(brask::String::New("fx"));
    go->set_layer(kLayer);
    go->get_transform()->set_parent(gRoot->get_transform());
    go->get_transform()->set_localScale(KestoEngine::Vector3(kSide, kSide, 1));
    zunda::UISprite* sprite = go->AddComponent<zunda::UISprite>();
    sprite->set_atlas(atlas);
    sprite->set_spriteName(brask::String::New("fx_0"));
    auto* book = go->AddComponent<game::UISpriteAnimationInstant>();
    book->set_framesPerSecond(kFramesPerSecond);
    // The prefix is common to all four sprite names of the atlas, so a frame added there needs a
    // name that begins with it.
    book->set_namePrefix(brask::String::New("fx_"));
    book->set_loopCount(1);
    auto* counter = brask::NewObject<FinishCounter>();
    // Keeps the counter within reach of FinishedCalls after this function's local pointer is gone.
    gCounter = brask::GCHandle(counter);
    book->set_OnFinished(static_cast<System::Action*>(System::MulticastDelegate::Create(
        System::Action::StaticClass(), counter,
        brask_class_get_method_from_name(FinishCounter::StaticClass(), "Finished", 0))));
    if (sprite->get_material() == nullptr)
    {
        error = "the sprite has no material";
        return false;
    }
    return true;
}

// Judges the frame by its centre pixel alone: a frame's index, -1 for near black, -2 when there is
// no picture or the colour is unknown. The test's step rule never gives -2, so such a pass fails
// its comparison.
int ShownFrame()
{
    const CAEAGLLayer::Frame* frame = labelaccept::PresentedFrame();
    if (frame == nullptr || frame->width == 0)
        return -2;
    const uint8_t* p = frame->pixel(frame->width / 2, frame->height / 2);
    // The comparison is strict: a channel of 23 still counts as black, 24 does not.
    if (p[0] < kTolerance && p[1] < kTolerance && p[2] < kTolerance)
        return -1;
    // A pixel of (250, 10, 5) is 5, 10 and 5 away from red, so it gives 0; against green its red
    // channel is already 250 off.
    for (int i = 0; i < kFrames; ++i)
        if (std::abs(p[0] - kColours[i].r) < kTolerance && std::abs(p[1] - kColours[i].g) < kTolerance &&
            std::abs(p[2] - kColours[i].b) < kTolerance)
            return i;
    return -2;
}

// Read after each single pass, so the test adds up the engine's own frame times instead of
// assuming a fixed rate.
float FrameTime()
{
    return KestoEngine::Time::get_deltaTime();
}

int FinishedCalls()
{
    auto* counter = static_cast<FinishCounter*>(gCounter.Target());
    return counter != nullptr ? counter->calls : 0;
}

// Runs after every test, also when the build stopped early, hence the null checks. The root with
// the sprite goes before the atlas that the sprite draws from.
void RemoveFlipBook()
{
    labelaccept::RemovePixelCamera();
    if (gRoot != nullptr)
        KestoEngine::Object::DestroyImmediate(gRoot.Get());
    if (gAtlasObject != nullptr)
        KestoEngine::Object::DestroyImmediate(gAtlasObject.Get());
    // Clearing the references keeps a second call from destroying the same objects again.
    gRoot = nullptr;
    gAtlasObject = nullptr;
    gCamera = nullptr;
    gCounter.Reset();
}
} // namespace flipbookaccept

namespace accept
{
void RegisterTestScripts()
{
    // As a game scene that carries the flip-book prepares it.
    game::UISpriteAnimationInstant::StaticClass();
    // The counter is a scripted class of the test itself, so it is prepared along with the game's
    // class.
    flipbookaccept::FinishCounter::StaticClass();
}
} // namespace accept
