// Procedural materials, their textures and the procedural system over the kit stand-in, on the
// recording device: input normalisation, queues, linking, generation, the output cache and the
// memory budget record.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <thread>

#include "Runtime/GfxDevice/Recording/RecordingGfxDevice.h"
#include "Runtime/Graphics/PlaceholderClasses.h"
#include "Runtime/Graphics/ProceduralMaterial.h"
#include "Runtime/Graphics/ProceduralTexture.h"
#include "Runtime/Graphics/S3Decompression.h"
#include "Runtime/Graphics/SubstanceArchive.h"
#include "Runtime/Graphics/SubstanceSystem.h"
#include "Runtime/Input/TimeManager.h"
#include "Runtime/Misc/CachingManager.h"
#include "Runtime/Serialize/PersistentManager.h" // LoadProgress
#include "Runtime/Threads/ProcessorCount.h"
#include "stand-ins/substance/SubstanceKit.h"
#include "stand-ins/substance/SubstancePackageFormat.h"
#include "tests/Support/FrameManagers.h"
#include "tests/Support/LogCapture.h"
#include "tests/Support/TextureTestWorld.h"
#include "tests/Support/TransferBytes.h"
#include "tools/builders/SubstancePackageBuilder.h"

namespace
{
// Builds small material packages in memory, runs them through the procedural system and judges the
// result from three sources: the state of materials and textures, the uploads the device recorded,
// and the kit's call log. A material is made with two textures, waking it queues its work, the
// worker thread generates, and updates on the main thread upload the results; Drain repeats those
// updates until the queues are empty. Tests that need a fixed moment hold the pass mutex or slow
// the generation down. The call log keeps growing, so tests clear it right before the step they
// count.
const unsigned kColourInput = 1, kTintInput = 2, kFlatOutput = 10, kTintOutput = 11;

// Returns two graphs of the same shape. The second has every identifier raised by 100, so both fit
// in one package without a clash: output 10 reading input 1 becomes output 110 reading input 101.
std::vector<builders::SubstanceGraph> QuadGraphs()
{
    builders::SubstanceGraph g;
    g.name = "Quad";
    g.inputs.push_back({kColourInput, 3, "colour", {1, 0, 1, 1}});
    g.inputs.push_back({kTintInput, 3, "tint", {0, 0, 0, 1}});
    builders::SubstanceGraphOutput flat;
    flat.identifier = kFlatOutput;
    flat.colorInput = kColourInput;
    builders::SubstanceGraphOutput tint;
    tint.identifier = kTintOutput;
    tint.colorInput = kTintInput;
    g.outputs = {flat, tint};
    builders::SubstanceGraph other = g;
    other.name = "Other";
    for (auto& in : other.inputs)
        in.identifier += 100;
    for (auto& out : other.outputs)
    {
        out.identifier += 100;
        // The reference has to move with the inputs, or the outputs of the second graph would name
        // inputs that only the first one has.
        out.colorInput += 100;
    }
    return {g, other};
}

// Each test gets a fresh package, but the system, its worker and the kit's hooks are shared by the
// whole process, so they are put back between tests.
class ProceduralTest : public TextureTestWorld<RecordingGfxDevice>
{
protected:
    static void SetUpTestSuite()
    {
        TextureTestWorld::SetUpTestSuite();
        SubstanceArchive::PostInitializeClass();
    }
    static void TearDownTestSuite() { SubstanceArchive::CleanupClass(); }
    void SetUp() override
    {
        TextureTestWorld::SetUp();
        // The thread running the test is registered as the main thread, since the test bodies make
        // the main-thread calls themselves.
        Thread::mainThreadId = Thread::GetCurrentThreadID();
        // A generation delay or a forced failure is global and would otherwise carry over into the
        // next test.
        substancekit::ResetTestHooks();
        m_Package = Make<SubstanceArchive>();
        m_Package->SetPackageData(builders::BuildSubstancePackage(QuadGraphs()));
    }
    void TearDown() override
    {
        // The queues are emptied first, so the worker holds no entry of a material that is about
        // to be destroyed.
        Drain();
        // Materials go before their textures and packages.
        std::stable_partition(m_Objects.begin(), m_Objects.end(),
                              [](Object* o) { return o->IsDerivedFrom<ProceduralMaterial>(); });
        TextureTestWorld::TearDown();
        // Destroying a material still goes through the system, which may have to wait for a
        // generation, so the reset comes after the objects are gone.
        System().ResetForTests();
        substancekit::ResetTestHooks();
    }
    static SubstanceSystem& System() { return *GetSubstanceSystemPtr(); }
    // Runs the player's per-frame update until nothing is queued.
    void Drain()
    {
        // The limit turns a stuck queue into a failed expectation after some five seconds instead
        // of a hang.
        for (int i = 0; i < 5000 && !System().AreIntegratingQueuesEmpty(); ++i)
        {
            System().Update(false);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // Runs even when the queues were empty from the start, so a Drain makes at least one
        // update. That update also drops values set without a rebuild.
        System().Update(false);
    }
    ProceduralTexture* MakeTexture(unsigned packageUID, int format)
    {
        ProceduralTexture* t = Make<ProceduralTexture>();
        // The output identifier sits in the upper 32 bits. It is widened before the shift, because
        // shifting a 32-bit value by 32 is undefined.
        t->SetSubstanceTextureUID(uint64_t(packageUID) << 32);
        t->SetFormat(format);
        t->SetMipmaps(1);
        t->SetAlphaSourceIsGrayscale(false);
        return t;
    }
    SubstanceInput Input(const char* name, unsigned id, std::set<unsigned> altered)
    {
        SubstanceInput in;
        in.name = name;
        in.internalType = 3;
        in.internalIdentifier = id;
        // Identifiers start at 1, so colour 1 has index 0 and tint 2 has index 1. An id of 0 would
        // wrap around, as the type is unsigned.
        in.internalIndex = id - 1;
        // These are plain output identifiers, not the shifted texture UIDs. They decide which
        // outputs are computed again when the input changes.
        in.alteredTexturesUID = altered;
        return in;
    }
    // A material of the "Quad" graph showing the two outputs in formats 1 (RGBA32) and 0 (PVRTC).
    ProceduralMaterial* MakeMaterial(int behavior = kLoadGenerate, const char* prototype = "Quad", unsigned offset = 0,
                                     bool awake = true)
    {
        ProceduralMaterial* m = Make<ProceduralMaterial>();
        m->SetLoadingBehavior(behavior);
        m->SetSubstancePackage(m_Package);
        m->SetPrototypeName(prototype);
        ProceduralTexture* a = MakeTexture(kFlatOutput + offset, 1);
        ProceduralTexture* b = MakeTexture(kTintOutput + offset, 0);
        // Both textures are tied to the material, woken and listed before the material itself
        // wakes, since waking it starts the work on the textures it lists.
        for (ProceduralTexture* t : {a, b})
        {
            t->SetSubstanceMaterialPPtr(m);
            t->AwakeFromLoad(kDefaultAwakeFromLoad);
            m->GetTextureReferences().push_back(t);
        }
        m->GetSubstanceInputs() = {Input("colour", kColourInput + offset, {kFlatOutput + offset}),
                                   Input("tint", kTintInput + offset, {kTintOutput + offset})};
        // Only alpha is set here, which gives the opaque black of the graph's default tint. The
        // colour below repeats the graph's default magenta, so the first generation shows the
        // package's own values.
        m->GetSubstanceInputs()[1].value.scalar[3] = 1;
        m->GetSubstanceInputs()[0].value = {{1, 0, 1, 1}, {}};
        // With awake false the caller can still change flags, inputs or the hash, or link several
        // materials as one batch by hand.
        if (awake)
            m->AwakeFromLoad(kDefaultAwakeFromLoad);
        return m;
    }
    // Picks out the uploads of one texture in call order by matching the first recorded argument
    // with its texture ID. Index 0 is therefore the placeholder and later entries are generated
    // images.
    std::vector<RecordingGfxDevice::Call> UploadsOf(Texture* t)
    {
        std::vector<RecordingGfxDevice::Call> out;
        for (const auto& c : m_Device.FindCalls("UploadTexture2D"))
            if (int64_t(c.args[0]) == t->GetTextureID().m_ID)
                out.push_back(c);
        return out;
    }
    static int Count(const std::string& line)
    {
        const auto log = substancekit::CallLog();
        return int(std::count(log.begin(), log.end(), line));
    }
    // Counts lines that start with the prefix: rfind with position 0 can match only at the
    // beginning. It suits lines that carry details after a fixed word, where Count needs the whole
    // line.
    static int CountPrefix(const std::string& prefix)
    {
        int n = 0;
        for (const std::string& line : substancekit::CallLog())
            n += line.rfind(prefix, 0) == 0;
        return n;
    }
    SubstanceArchive* m_Package = nullptr;
};

TEST_F(ProceduralTest, InputValuesAreNormalisedAsTheyAreStored)
{
    struct Case
    {
        const char* name;
        int type, internalType;
        bool clamp;
        float minimum, maximum, set, expected;
    };
    // The last two numbers of a row are the value set and the value stored. With the clamp flag
    // 2.6 rounds to 3 and is cut to the maximum 2; without it the 3 stays, so the bounds count
    // only when the flag is set.
    const Case cases[] = {
        {"enumeration off the choices takes the first", 7, 4, false, 0, 10, 5.0F, 2.0F},
        {"enumeration choice kept unrounded", 7, 0, false, 0, 10, 3.7F, 3.7F},
        {"clamped integer rounds then clamps", 1, 4, true, 0, 2, 2.6F, 2.0F},
        {"clamped integer truncates toward zero", 1, 4, true, 0, 2, -0.7F, 0.0F},
        {"unclamped integer rounds", 1, 4, false, 0, 2, 2.6F, 3.0F},
        {"clamped float limited to the bounds", 1, 0, true, 0, 1, 1.5F, 1.0F},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ProceduralMaterial* m = Make<ProceduralMaterial>();
        SubstanceInput in;
        in.name = "x";
        in.type = c.type;
        in.internalType = c.internalType;
        in.minimum = c.minimum;
        in.maximum = c.maximum;
        // Every case gets the choices 2 and 3, but only the rows of type 7 are held to them; a
        // type 1 row may store 0 or 1.
        in.enumValues = {{2, "two"}, {3, "three"}};
        if (c.clamp)
            in.flags |= kSubstanceInputClamp;
        m->GetSubstanceInputs() = {in};
        SubstanceValue v;
        v.scalar[0] = c.set;
        // The callback stores the value at once, so no update or worker pass is needed before
        // reading it back.
        m->Callback_SetSubstanceInput("x", v);
        EXPECT_FLOAT_EQ(c.expected, m->FindSubstanceInput("x")->value.scalar[0]);
    }
}

TEST_F(ProceduralTest, ChangesAreMarkedAndCachedBehavioursNoteThem)
{
    ProceduralMaterial* m = Make<ProceduralMaterial>();
    m->SetLoadingBehavior(kLoadGenerateCached);
    SubstanceInput scalar = Input("s", 1, {});
    // Cleared so that a changed flag found later can only come from the calls below.
    scalar.flags = 0;
    SubstanceInput image;
    image.name = "img";
    image.type = 8;
    image.internalType = 5;
    m->GetSubstanceInputs() = {scalar, image};
    SubstanceValue same;
    // The scalar goes first. The image input sets the material's own flag, so in the other order
    // the check that an equal scalar leaves it clear could not pass.
    m->Callback_SetSubstanceInput("s", same);
    EXPECT_FALSE(m->FindSubstanceInput("s")->IsFlagged(kSubstanceInputChanged)) << "an equal scalar is no change";
    EXPECT_FALSE(m->IsFlagged(kProceduralFlagInputsChanged));
    m->Callback_SetSubstanceInput("img", same);
    EXPECT_TRUE(m->FindSubstanceInput("img")->IsFlagged(kSubstanceInputChanged)) << "a texture input always changes";
    EXPECT_TRUE(m->IsFlagged(kProceduralFlagInputsChanged));
}

TEST_F(ProceduralTest, GeneratedOutputsReplaceThePlaceholderInTheirFormats)
{
    ProceduralMaterial* m = MakeMaterial();
    ASSERT_FALSE(m->IsFlagged(kProceduralFlagBroken));
    Drain();
    ASSERT_NE(nullptr, m->GetSubstanceHandle());
    const auto raw = UploadsOf(m->GetTextures()[0]);
    const auto pvr = UploadsOf(m->GetTextures()[1]);
    // Two uploads for each texture: the placeholder, then the generated image.
    ASSERT_EQ(2u, raw.size());
    ASSERT_EQ(2u, pvr.size());
    EXPECT_EQ(kTexFormatARGB32, int(raw[0].args[5])) << "the placeholder first";
    // This format stores alpha first, so the four bytes are one opaque blue pixel.
    EXPECT_EQ((std::vector<uint8_t>{0xFF, 0x00, 0x00, 0xFF}), raw[0].bytes);
    EXPECT_EQ(kTexFormatRGBA32, int(raw[1].args[5]));
    EXPECT_EQ(kTexFormatPVRTC_RGBA4, int(pvr[1].args[5]));
    EXPECT_EQ(16, int(raw[1].args[3]));
    // The default colour {1, 0, 1, 1} as bytes.
    EXPECT_EQ((std::vector<uint8_t>{255, 0, 255, 255}),
              std::vector<uint8_t>(raw[1].bytes.begin(), raw[1].bytes.begin() + 4));
    // The second texture is compressed, so its bytes cannot be compared with a colour directly. It
    // is decoded to 16 x 16 pixels of 4 bytes, and pixel 100 (row 6, column 4) has to show the
    // black tint.
    std::vector<uint8_t> decoded(16 * 16 * 4);
    ASSERT_TRUE(
        DecompressNativeTextureFormat(kTexFormatPVRTC_RGBA4, 16, 16, pvr[1].bytes.data(), 16, 16, decoded.data()));
    EXPECT_EQ((std::vector<uint8_t>{0, 0, 0, 255}),
              std::vector<uint8_t>(decoded.begin() + 100 * 4, decoded.begin() + 101 * 4));
    EXPECT_EQ(ProceduralTexture::kUploadGenerated, m->GetTextures()[0]->GetUploadState());

    // The same size and format again updates the device texture in place.
    substancekit::ClearCallLog();
    m->SetSubstanceVector("colour", Vector4f(0, 0, 1, 1));
    m->RebuildTextures();
    Drain();
    const auto again = UploadsOf(m->GetTextures()[0]);
    // Placeholder, first image, second image. The tint texture stays at two uploads, because the
    // colour input does not list output 11.
    ASSERT_EQ(3u, again.size());
    EXPECT_EQ(0, int(again[2].args[7])) << "upload flags 0";
    EXPECT_EQ(1, CountPrefix("compute ")) << "only the output the input alters";
    EXPECT_EQ(2u, UploadsOf(m->GetTextures()[1]).size());
}

TEST_F(ProceduralTest, AValueWithoutARebuildIsDroppedByTheNextUpdate)
{
    ProceduralMaterial* m = MakeMaterial();
    Drain();
    substancekit::ClearCallLog();
    m->SetSubstanceVector("colour", Vector4f(0, 1, 0, 1));
    // Setting a value only queues it; it takes effect when a rebuild follows before the next
    // update.
    EXPECT_EQ(1u, System().GetPendingInputCount());
    System().Update(false);
    EXPECT_EQ(0u, System().GetPendingInputCount());
    // The rebuild comes too late: the update has already removed the value, so there is no change
    // to generate from.
    m->RebuildTextures();
    Drain();
    EXPECT_EQ(0, CountPrefix("compute ")) << "the value never reached the generator";
    // Green is still the 0 of the starting colour, so the dropped value did not reach the
    // material's stored input either.
    EXPECT_FLOAT_EQ(0.0F, m->FindSubstanceInput("colour")->value.scalar[1]);
}

TEST_F(ProceduralTest, QueueingTwiceWhileWaitingMakesOneEntry)
{
    ProceduralMaterial* m = MakeMaterial();
    Drain();
    Mutex::AutoLock hold(System().GetPassMutex()); // no worker pass takes an entry meanwhile
    System().QueueSubstance(m);
    // The first request is still waiting, so the second finds the material already queued and adds
    // nothing.
    System().QueueSubstance(m);
    EXPECT_EQ(1u, System().GetGenerationQueueSize());
}

TEST_F(ProceduralTest, AStoppingUpdateStillUploadsAtMost41AndDropsWaitingRequests)
{
    std::vector<ProceduralMaterial*> materials;
    for (int i = 0; i < 45; ++i)
        materials.push_back(MakeMaterial());
    // The worker is not woken without an Update: its passes run here, one material each.
    for (int i = 0; i < 200 && System().GetIntegrationQueueSize() < materials.size(); ++i)
        System().UpdateThreaded();
    // All 45 results must be waiting for upload, or the count left after the stopping update would
    // say nothing about its limit.
    ASSERT_EQ(materials.size(), System().GetIntegrationQueueSize());
    // The woken worker waits for its pass while this holds it: it stays off the queues.
    Mutex::AutoLock hold(System().GetPassMutex());
    // Gives the stopping update a request that has not started, next to the finished results.
    System().QueueSubstance(materials[0]);
    ASSERT_EQ(1u, System().GetGenerationQueueSize());
    System().Update(true);
    EXPECT_EQ(4u, System().GetIntegrationQueueSize()) << "41 materials integrated";
    // Results are integrated in queue order: index 40 is the 41st and last one uploaded, index 41
    // the first one left, and 45 - 41 = 4 remain.
    EXPECT_EQ(ProceduralTexture::kUploadGenerated, materials[40]->GetTextures()[0]->GetUploadState());
    EXPECT_NE(ProceduralTexture::kUploadGenerated, materials[41]->GetTextures()[0]->GetUploadState());
    EXPECT_EQ(0u, System().GetGenerationQueueSize()) << "the waiting request is dropped";
}

// Batch mates share one kit handle: a pass run here while the worker generates one of them waits
// for the worker's pass instead of computing on the handle beside it.
TEST_F(ProceduralTest, APassBesideTheWorkersWaitsForIt)
{
    ProceduralMaterial* a = MakeMaterial();
    ProceduralMaterial* b = MakeMaterial();
    Drain();
    ASSERT_EQ(a->GetHandleRecord(), b->GetHandleRecord()) << "linked in one batch";
    // A generation of 0.1 s keeps the worker inside its pass long enough for this thread to start
    // a second one.
    substancekit::SetGenerationDelay(0.1);
    substancekit::ClearCallLog();
    for (ProceduralMaterial* m : {a, b})
    {
        m->SetSubstanceVector("colour", Vector4f(0, 1, 0, 1));
        m->RebuildTextures();
    }
    System().Update(false); // wakes the worker
    // A processed entry shows that the worker is in the middle of a generation; only then does the
    // pass below really compete with it.
    for (int i = 0; i < 5000 && System().GetProcessedEntry() == nullptr; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_NE(nullptr, System().GetProcessedEntry()) << "the worker never started";
    System().UpdateThreaded();
    Drain();
    const std::vector<std::string> log = substancekit::CallLog();
    EXPECT_EQ(0, std::count(log.begin(), log.end(), "overlapping substanceHandleStart"));
    EXPECT_EQ(2, CountPrefix("compute ")) << "the output the colour alters, of each material";
}

TEST_F(ProceduralTest, WaitingWithAProgressTotalOfZeroReportsOne)
{
    ProceduralMaterial* m = MakeMaterial();
    Drain();
    System().QueueSubstance(m); // generation only: nothing in the loading queue adds to the total
    // Starts at a value no progress can have, so the 1 read later must have been written by the
    // wait.
    float output = -1;
    LoadProgress progress;
    progress.progressValue = &output;
    System().WaitFinished(&progress);
    // With a total of 0 there is no ratio to form, so the finished wait has to report 1 by itself.
    EXPECT_FLOAT_EQ(0.0F, progress.totalItems);
    EXPECT_FLOAT_EQ(1.0F, output);
    EXPECT_TRUE(System().AreIntegratingQueuesEmpty());
}

TEST_F(ProceduralTest, DestroyingABatchMateWaitsForItsGenerationAndLeavesItGenerating)
{
    ProceduralMaterial* a = MakeMaterial();
    ProceduralMaterial* b = MakeMaterial();
    Drain();
    ASSERT_NE(nullptr, a->GetHandleRecord());
    ASSERT_EQ(a->GetHandleRecord(), b->GetHandleRecord()) << "linked in one batch";
    EXPECT_EQ(2, a->GetHandleRecord()->userCount);

    // The delay leaves time to destroy one material while the worker is busy with the other.
    substancekit::SetGenerationDelay(0.2);
    a->SetSubstanceVector("colour", Vector4f(0, 1, 0, 1));
    a->RebuildTextures();
    System().Update(false);
    for (int i = 0; i < 5000 && System().GetProcessedEntry() == nullptr; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_NE(nullptr, System().GetProcessedEntry()) << "the worker generates the batch-mate";
    // Taken off the list first, or the teardown would destroy it a second time.
    m_Objects.erase(std::find(m_Objects.begin(), m_Objects.end(), b));
    // The worker is generating a, not b. The destruction must wait all the same, because both use
    // one handle and letting go of it during a generation would disturb a.
    DestroySingleObject(b);
    EXPECT_EQ(nullptr, System().GetProcessedEntry()) << "the destruction waited for the generation to end";
    substancekit::SetGenerationDelay(0);
    Drain();
    EXPECT_EQ(1, a->GetHandleRecord()->userCount);
    // The last upload is green, so the generation that was running during the destruction finished
    // and its result was kept.
    const std::vector<uint8_t> last = UploadsOf(a->GetTextures()[0]).back().bytes;
    EXPECT_EQ((std::vector<uint8_t>{0, 255, 0, 255}), std::vector<uint8_t>(last.begin(), last.begin() + 4));

    substancekit::ClearCallLog();
    a->SetSubstanceVector("colour", Vector4f(0, 0, 1, 1));
    a->RebuildTextures();
    Drain();
    EXPECT_EQ(1, CountPrefix("compute ")) << "the survivor keeps generating";
}

TEST_F(ProceduralTest, GeneratedUploadsTakeTheFullChainAndReadableRawFormatsKeepACopy)
{
    struct Case
    {
        int storedFormat;
        bool keepsCopy;
    };
    // Stored formats 1 and 3 are the raw ones that keep their pixels in memory when the material
    // is readable; 0 and 2 keep none even then.
    for (const Case& c : {Case{0, false}, Case{1, true}, Case{2, false}, Case{3, true}})
    {
        SCOPED_TRACE(c.storedFormat);
        ProceduralMaterial* m = Make<ProceduralMaterial>();
        m->EnableFlag(kProceduralFlagReadable);
        ProceduralTexture* t = MakeTexture(kFlatOutput, c.storedFormat);
        // The texture learns of the readable flag through its owner. It is tied to the material
        // directly here, without being listed by it.
        t->SetOwner(m);
        t->AwakeFromLoad(kDefaultAwakeFromLoad);
        const TextureFormat format = TextureFormat(t->GetRuntimeFormat());
        // The offset of level 5 is the total size of levels 0 to 4, that is 16, 8, 4, 2 and 1
        // pixels wide: the full chain of a 16-pixel image.
        std::vector<uint8_t> pixels(CalculateMipMapOffset(16, 16, format, 5), 0x7F);
        SubstanceTexture_ result{pixels.data(), 16, 16, 0, 0, 0, 0};
        t->UploadSubstanceTexture(result);
        const auto uploads = UploadsOf(t);
        ASSERT_FALSE(uploads.empty());
        EXPECT_EQ(5, int(uploads.back().args[6])) << "mip count 0 is the full chain";
        EXPECT_EQ(double(pixels.size()), uploads.back().args[2]);
        // The kept copy is the top level alone, 16 * 16 * 4 = 1024 bytes, although the whole chain
        // was uploaded.
        EXPECT_EQ(c.keepsCopy ? 16u * 16u * 4u : 0u, t->GetBakedData().size());
        t->ForgetOwner(m); // the material does not list the texture, so its destruction would not tell it
    }
}

TEST_F(ProceduralTest, AStoredFormatOutsideTheFourReadsAsZero)
{
    // The two stored forms differ only in the format field: its bytes are where they differ.
    ProceduralTexture* two = MakeTexture(kFlatOutput, 2);
    ProceduralTexture* three = MakeTexture(kFlatOutput, 3);
    std::vector<UInt8> stored = WriteToBytes(*two);
    const std::vector<UInt8> other = WriteToBytes(*three);
    // The sizes must match before the comparison below, which is given only the end of the first
    // buffer and would read past a shorter second one.
    ASSERT_EQ(stored.size(), other.size());
    const auto at = std::mismatch(stored.begin(), stored.end(), other.begin()).first;
    ASSERT_NE(stored.end(), at);
    // Confirms that the differing byte really is the format, so that overwriting it changes
    // nothing else.
    ASSERT_EQ(2, *at);
    *at = 7;
    ProceduralTexture* read = Make<ProceduralTexture>();
    ReadBackFromBytes(*read, stored);
    EXPECT_EQ(0, read->GetFormat());
    *at = 3;
    // The same object is read again, so the 3 must replace the 0 left by the first read.
    ReadBackFromBytes(*read, stored);
    EXPECT_EQ(3, read->GetFormat()) << "a format of the four is kept";
}

TEST_F(ProceduralTest, AnOutputSizeOnAConstSizeMaterialRelinksItAlone)
{
    std::vector<builders::SubstanceGraph> graphs = QuadGraphs();
    graphs[0].inputs.push_back({3, 8, "$outputsize", {4, 4, 0, 0}}); // an int2 of log2 sizes
    // The package gets its new graph before any material is made from it. The default {4, 4} means
    // 16 x 16 pixels.
    m_Package->SetPackageData(builders::BuildSubstancePackage(graphs));
    ProceduralMaterial* a = MakeMaterial(kLoadGenerate, "Quad", 0, false);
    ProceduralMaterial* b = MakeMaterial(kLoadGenerate, "Quad", 0, false);
    SubstanceInput size = Input("$outputsize", 3, {kFlatOutput, kTintOutput});
    size.internalType = 8;
    a->GetSubstanceInputs().push_back(size);
    std::vector<ProceduralMaterial*> batch{a, b};
    // Dependencies are woken for both before they are packed together; waking the materials fully
    // would start their work without this explicit batch.
    for (ProceduralMaterial* m : batch)
        m->AwakeDependencies(false);
    ProceduralMaterial::PackSubstances(batch);
    ASSERT_EQ(a->GetHandleRecord(), b->GetHandleRecord());
    // Set after the batch is linked, so the material counts as linked with a fixed size when the
    // new size arrives.
    a->EnableFlag(kProceduralFlagConstSizeAndSeed);
    substancekit::ClearCallLog();
    SubstanceValue v;
    // 5 stands for 32 pixels, a size the fixed link cannot give, so this material has to be linked
    // again.
    v.scalar[0] = 5;
    v.scalar[1] = 5;
    a->Callback_SetSubstanceInput("$outputsize", v);
    EXPECT_FALSE(a->IsFlagged(kProceduralFlagConstSizeAndSeed));
    EXPECT_EQ(1, Count("substanceLinkerHandleLink"));
    ASSERT_NE(nullptr, a->GetHandleRecord());
    EXPECT_NE(a->GetHandleRecord(), b->GetHandleRecord()) << "relinked alone";
    // The shared record had two users. Material a moved to a record of its own, which leaves one
    // user on each.
    EXPECT_EQ(1, a->GetHandleRecord()->userCount);
    EXPECT_EQ(1, b->GetHandleRecord()->userCount);

    substancekit::ClearCallLog();
    // Shows that it is the size input, not the act of setting an input, that causes a link.
    b->Callback_SetSubstanceInput("colour", v);
    EXPECT_EQ(0, Count("substanceLinkerHandleLink")) << "other inputs link nothing";
}

TEST_F(ProceduralTest, OnePrototypeTwiceIsPushedTwiceAndSharesOneHandle)
{
    ProceduralMaterial* a = MakeMaterial(kLoadGenerate, "Quad", 0, false);
    ProceduralMaterial* b = MakeMaterial(kLoadGenerate, "Quad", 0, false);
    // The package holds both graphs, so the push made for the first material already brings this
    // one along. Only the repeated "Quad" needs a push of its own.
    ProceduralMaterial* c = MakeMaterial(kLoadGenerate, "Other", 100, false);
    std::vector<ProceduralMaterial*> batch{a, b, c};
    for (ProceduralMaterial* m : batch)
        m->AwakeDependencies(false);
    ProceduralMaterial::PackSubstances(batch);
    EXPECT_EQ(2, Count("substanceLinkerHandlePushAssemblyMemory")) << "the other prototype rides on the first push";
    EXPECT_LT(0, CountPrefix("collision 0 ")) << "outputs collide on the second push";
    ASSERT_NE(nullptr, a->GetHandleRecord());
    EXPECT_EQ(a->GetHandleRecord(), b->GetHandleRecord());
    EXPECT_EQ(a->GetHandleRecord(), c->GetHandleRecord());
    EXPECT_EQ(3, a->GetHandleRecord()->userCount);
    // Both materials ask for output 10, which can exist only once in a linked handle. The
    // colliding copy gets a new runtime UID, and each texture has to remember its own to receive
    // the right image.
    EXPECT_NE(a->GetTextures()[0]->GetSubstanceRuntimeUID(), b->GetTextures()[0]->GetSubstanceRuntimeUID());
    // Cleaning gives up only this material's share: the count goes from 3 to 2 and the handle
    // stays for the others.
    a->Clean();
    EXPECT_EQ(2, b->GetHandleRecord()->userCount);
}

TEST_F(ProceduralTest, ABatchWhoseOnlyMaterialFailsSelectionReleasesTheLinker)
{
    ProceduralMaterial* m = MakeMaterial(kLoadGenerate, "Quad", 0, false);
    m->AwakeDependencies(false);
    // Output selection is made to fail with error 2, after the linker has been created but before
    // anything is linked.
    substancekit::FailCall("substanceLinkerHandleSelectOutputs", 2);
    substancekit::ClearCallLog();
    std::vector<ProceduralMaterial*> batch{m};
    // Counted before the call, so that a linker or handle left behind on the failure path shows as
    // a difference.
    const int live = substancekit::LiveObjectCount();
    ProceduralMaterial::PackSubstances(batch);
    EXPECT_TRUE(m->IsFlagged(kProceduralFlagBroken));
    // With its only material out, the batch has nothing to link and no handle to create.
    EXPECT_EQ(0, Count("substanceLinkerHandleLink"));
    EXPECT_EQ(0, Count("substanceHandleInit"));
    EXPECT_EQ(live, substancekit::LiveObjectCount());
}

TEST_F(ProceduralTest, BudgetRecordPerProcessorCount)
{
    ProceduralMaterial* m = Make<ProceduralMaterial>();
    m->SetProceduralMemoryWorkBudget(kCacheSizeMinimal);
    struct Case
    {
        int processors;
        UInt8 first, second;
    };
    // The same two bytes are expected for 1, 2 and 8 processors: under this budget the processor
    // count changes nothing.
    for (const Case& c : {Case{1, 9, 1}, Case{2, 9, 1}, Case{8, 9, 1}})
    {
        const ProcessorAndMemoryBudget b = System().BuildBudget(m, true, c.processors);
        EXPECT_EQ(c.first, b.bytes[4]);
        EXPECT_EQ(c.second, b.bytes[5]);
        uint64_t bytes;
        // Copied out byte by byte, since reading an 8-byte number through a cast of a byte array
        // would break the aliasing rules and might be misaligned.
        std::memcpy(&bytes, b.bytes + 72, 8);
        EXPECT_EQ(67108864ull, bytes) << "a 1-byte working step becomes 64 MiB";
    }
}

TEST_F(ProceduralTest, ASecondMaterialOfTheSameHashReadsTheCache)
{
    const std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("proceduraltex-" + std::to_string(::getpid()));
    // The process ID keeps parallel runs apart; a folder left by an earlier process with the same
    // ID is cleared here, so no old file can pass for a cache hit.
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root);
    iphone::SetLibraryDirectory(root.string());
    // The directory is set first, then the manager is released and created again, so that the new
    // one works in this folder.
    ReleaseCachingManager();
    GetCachingManager();

    ProceduralMaterial* first = MakeMaterial(kLoadGenerateCached, "Quad", 0, false);
    // The hash names the cache folder, so it has to be set before the material wakes and looks
    // there. Later materials with the same byte share the files.
    first->GetHash().bytes[0] = 7;
    first->AwakeFromLoad(kDefaultAwakeFromLoad);
    Drain();
    EXPECT_TRUE(first->IsFlagged(kProceduralFlagCacheWritten));
    const std::string folder = first->GetCacheFolder();
    // Cache files are named after the output identifier, so output 10 is stored as 10.cache.
    EXPECT_TRUE(std::filesystem::exists(folder + "/10.cache"));

    substancekit::ClearCallLog();
    ProceduralMaterial* second = MakeMaterial(kLoadGenerateCached, "Quad", 0, false);
    second->GetHash().bytes[0] = 7;
    second->AwakeFromLoad(kDefaultAwakeFromLoad);
    Drain();
    EXPECT_EQ(0, Count("substanceHandleStart")) << "every output came from the cache";
    EXPECT_EQ(ProceduralTexture::kUploadGenerated, second->GetTextures()[0]->GetUploadState());
    EXPECT_EQ(ProceduralTexture::kUploadGenerated, second->GetTextures()[1]->GetUploadState());

    // A file shorter than its stated size is deleted and its texture computed again.
    std::filesystem::resize_file(folder + "/10.cache", 30);
    substancekit::ClearCallLog();
    ProceduralMaterial* third = MakeMaterial(kLoadGenerateCached, "Quad", 0, false);
    third->GetHash().bytes[0] = 7;
    third->AwakeFromLoad(kDefaultAwakeFromLoad);
    Drain();
    // Only output 10 is computed; the file of output 11 is intact and still serves its texture.
    EXPECT_EQ(1, CountPrefix("compute "));
    EXPECT_EQ(ProceduralTexture::kUploadGenerated, third->GetTextures()[0]->GetUploadState());

    // One missing file: the cache check fails, the other output still comes from its file and
    // only the missing one is computed.
    std::filesystem::remove(folder + "/11.cache");
    ProceduralMaterial* fourth = MakeMaterial(kLoadGenerateCached, "Quad", 0, false);
    fourth->GetHash().bytes[0] = 7;
    // Only the dependencies are woken, so the cache check below can be called by itself before any
    // generation is queued.
    fourth->AwakeDependencies(false);
    std::set<unsigned> cached;
    EXPECT_FALSE(fourth->PreProcess(cached));
    // The check reports failure yet still fills the set with what it found. Output 10 is in it
    // again because the third material wrote its file anew after computing it.
    EXPECT_EQ(std::set<unsigned>{kFlatOutput}, cached);
    substancekit::ClearCallLog();
    fourth->AwakeFromLoad(kDefaultAwakeFromLoad);
    Drain();
    EXPECT_EQ(1, CountPrefix("compute "));
    EXPECT_EQ(ProceduralTexture::kUploadGenerated, fourth->GetTextures()[1]->GetUploadState());

    // A cache that cannot make room for a file writes none.
    GetCachingManager().GetCurrentCache()->SetMaximumSpace(64);
    ProceduralMaterial* cramped = MakeMaterial(kLoadGenerateCached, "Quad", 0, false);
    // Another hash gives an empty folder, so files written for the earlier materials cannot be
    // mistaken for new ones. The limit of 64 bytes is far below the 1024 of a single 16 x 16
    // image.
    cramped->GetHash().bytes[0] = 8;
    cramped->AwakeFromLoad(kDefaultAwakeFromLoad);
    Drain();
    // Failing to store the result must not cost the texture its image.
    EXPECT_EQ(ProceduralTexture::kUploadGenerated, cramped->GetTextures()[0]->GetUploadState());
    EXPECT_FALSE(std::filesystem::exists(cramped->GetCacheFolder() + "/10.cache"));
    EXPECT_FALSE(std::filesystem::exists(cramped->GetCacheFolder() + "/11.cache"));

    // The manager is released before its directory is deleted.
    ReleaseCachingManager();
    iphone::SetLibraryDirectory("");
    std::filesystem::remove_all(root);
}
TEST_F(ProceduralTest, AStoppingUpdateLeavesAnimationAlone)
{
    std::vector<builders::SubstanceGraph> graphs = QuadGraphs();
    graphs[0].inputs.push_back({3, 0, "$time", {0, 0, 0, 0}});
    m_Package->SetPackageData(builders::BuildSubstancePackage(graphs));
    InstallFrameManagers();
    GetTimeManager().SetTime(0.0);
    ProceduralMaterial* m = MakeMaterial(kLoadGenerate, "Quad", 0, false);
    // The flag, the rate and the time input are all in place before the material wakes.
    m->EnableFlag(kProceduralFlagAnimated);
    m->SetAnimationUpdateRate(1);
    SubstanceInput time = Input("$time", 3, {kFlatOutput});
    time.internalType = 0;
    m->GetSubstanceInputs().push_back(time);
    m->AwakeFromLoad(kDefaultAwakeFromLoad);
    Drain();
    // Five seconds at an update rate of 1 make the animation due, so only the stopping flag can
    // hold it back.
    GetTimeManager().SetTime(5.0);
    System().Update(true);
    // Had the time been moved on, a pending value or a waiting request would show here.
    EXPECT_EQ(0u, System().GetPendingInputCount());
    EXPECT_EQ(0u, System().GetGenerationQueueSize());
    Drain();
    EXPECT_FLOAT_EQ(0.0F, m->FindSubstanceInput("$time")->value.scalar[0]) << "a stopping update animates nothing";
    System().Update(false);
    Drain();
    EXPECT_FLOAT_EQ(5.0F, m->FindSubstanceInput("$time")->value.scalar[0]) << "the next update moves the time on";
    // The clock outlives the test, so it goes back to 0 for those that follow.
    GetTimeManager().SetTime(0.0);
}

TEST_F(ProceduralTest, GenerationComputesWhatTheChangeAndTheMaterialAskFor)
{
    struct Case
    {
        const char* name;
        bool readable;
        std::set<unsigned> altered;
        int computes;
    };
    // The colour input is what changes in every row. Normally its list of altered outputs decides
    // the work, but a readable material computes both outputs although the list names only output
    // 10.
    const Case cases[] = {
        {"an input altering no output computes nothing", false, {}, 0},
        {"an input altering one output computes it alone", false, {kFlatOutput}, 1},
        {"a readable material computes every output", true, {kFlatOutput}, 2},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ProceduralMaterial* m = MakeMaterial(kLoadGenerate, "Quad", 0, false);
        m->GetSubstanceInputs()[0].alteredTexturesUID = c.altered;
        if (c.readable)
            m->EnableFlag(kProceduralFlagReadable);
        m->AwakeFromLoad(kDefaultAwakeFromLoad);
        Drain();
        // The first generation is finished and cleared from the log, so only the work caused by
        // the change is counted.
        substancekit::ClearCallLog();
        m->SetSubstanceVector("colour", Vector4f(0, 1, 0, 1));
        m->RebuildTextures();
        Drain();
        EXPECT_EQ(c.computes, CountPrefix("compute "));
        // A request that computes nothing must still leave the queue, or waiting for the queues to
        // empty would never end.
        EXPECT_EQ(0u, System().GetGenerationQueueSize()) << "the entry is dropped either way";
    }
}

TEST_F(ProceduralTest, AClonedPrototypeLinksOnceThenInitialisesFromTheStoredData)
{
    ProceduralMaterial* prototype = MakeMaterial();
    Drain();
    // Clones are not created through the fixture, so they and their textures are added to its
    // object list by hand for the teardown. A texture already listed is skipped, as a second entry
    // would destroy it twice. The rebuild in between is what makes the clone link and generate.
    const auto adopt = [&](ProceduralMaterial* clone) {
        m_Objects.push_back(clone);
        clone->RebuildTextures();
        Drain();
        for (ProceduralTexture* t : clone->GetTextures())
            if (std::find(m_Objects.begin(), m_Objects.end(), t) == m_Objects.end())
                m_Objects.push_back(t);
    };
    ProceduralMaterial* first = prototype->Clone();
    substancekit::ClearCallLog();
    adopt(first);
    EXPECT_EQ(1, Count("substanceLinkerHandleLink")) << "the first clone links and stores the data";
    // Made from the same prototype after the first clone was linked, so the linked data is already
    // stored and no link is needed.
    ProceduralMaterial* second = prototype->Clone();
    substancekit::ClearCallLog();
    adopt(second);
    EXPECT_EQ(0, Count("substanceLinkerHandleLink"));
    EXPECT_EQ(1, Count("handle size 0")) << "the stored data states its own size";
    ASSERT_NE(nullptr, second->GetSubstanceHandle());
    EXPECT_EQ(ProceduralTexture::kUploadGenerated, second->GetTextures()[0]->GetUploadState());
    EXPECT_NE(second->GetTextures()[0], prototype->GetTextures()[0]) << "a clone has textures of its own";
    EXPECT_TRUE(first->IsFlagged(kProceduralFlagClone));
}

TEST_F(ProceduralTest, CacheFoldersFollowTheHashAndAClonesIsSixteenZeros)
{
    const std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("proceduralhash-" + std::to_string(::getpid()));
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root);
    iphone::SetLibraryDirectory(root.string());
    ReleaseCachingManager();
    GetCachingManager();

    ProceduralMaterial* a = MakeMaterial(kLoadGenerateCached, "Quad", 0, false);
    ProceduralMaterial* b = MakeMaterial(kLoadGenerateCached, "Quad", 0, false);
    ProceduralMaterial* c = MakeMaterial(kLoadGenerateCached, "Quad", 0, false);
    // A difference in one byte of the hash must be enough to separate the folders. The materials
    // stay asleep, because the folder name depends on the hash alone.
    a->GetHash().bytes[3] = 12;
    b->GetHash().bytes[3] = 12;
    c->GetHash().bytes[3] = 13;
    EXPECT_EQ(a->GetCacheFolder(), b->GetCacheFolder());
    EXPECT_NE(a->GetCacheFolder(), c->GetCacheFolder());
    ProceduralMaterial* clone = a->Clone();
    m_Objects.push_back(clone);
    const std::string folder = clone->GetCacheFolder();
    // The prototype's hash has a byte set to 12, so the zeros show that a clone does not take over
    // its folder.
    EXPECT_EQ("0000000000000000", std::filesystem::path(folder).filename().string());

    ReleaseCachingManager();
    iphone::SetLibraryDirectory("");
    std::filesystem::remove_all(root);
}

TEST_F(ProceduralTest, ImageInputsCopyTheSourceOrStandInForIt)
{
    // Follows the indices 0 and 1 of the colour and tint inputs.
    const unsigned kImageIndex = 2;
    struct Case
    {
        const char* name;
        int source; // 0 none, 1 readable pixels of 0x7F, 2 a texture without pixels in memory
        UInt8 kitFormat;
        std::vector<uint16_t> firstPixel; // the 16-bit copy, or the 8-bit image widened
        int messages;
    };
    // In the 16-bit row each byte is repeated, 0x7F becoming 0x7F7F, which is the same as
    // multiplying by 257 and keeps 0 and full intensity exact. That row lists three values because
    // the requested format has no alpha.
    const Case cases[] = {
        {"no source gives transparent black", 0, 0, {0, 0, 0, 0}, 0},
        {"a 16-bit RGB request doubles each byte", 1, 24, {0x7F7F, 0x7F7F, 0x7F7F}, 0},
        {"an unreadable source is opaque red after two messages", 2, 0, {255, 0, 0, 255}, 2},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ProceduralMaterial* m = MakeMaterial(kLoadGenerate, "Quad", 0, false);
        SubstanceInput image;
        image.name = "img";
        image.internalType = 5;
        image.internalIndex = kImageIndex;
        Texture2D* source = nullptr;
        if (c.source != 0)
        {
            // Without InitTexture the source has no pixels in memory, which is the state the third
            // row needs.
            source = Make<Texture2D>();
            if (c.source == 1)
            {
                ASSERT_TRUE(source->InitTexture(4, 4, kTexFormatRGBA32));
                std::memset(source->GetRawImageData(), 0x7F, 4 * 4 * 4);
            }
            image.value.texture = PPtr<Texture2D>(source);
        }
        m->GetSubstanceInputs().push_back(image);
        // Waking the dependencies creates the entry for the image input; colour and tint add none,
        // hence exactly one.
        m->AwakeDependencies(false);
        ASSERT_EQ(1u, m->GetTextureInputs().size());
        SubstanceTextureInput_ wanted{};
        wanted.level0Width = 4;
        wanted.level0Height = 4;
        wanted.pixelFormat = c.kitFormat;
        wanted.mipmapCount = 1;
        // Capturing starts here, so messages from building the material are not counted.
        LogCapture log;
        m->ApplyTextureInput(kImageIndex, wanted);
        EXPECT_EQ(c.messages, LogCapture::Count("Incorrect ProceduralMaterial input") +
                                  LogCapture::Count("Texture input is not in RAM"))
            << LogCapture::All();
        const ProceduralMaterial::TextureInput& entry = m->GetTextureInputs()[0];
        ASSERT_NE(nullptr, entry.image);
        std::vector<uint16_t> first;
        // A separate buffer is present only when the pixels had to be converted; otherwise the kit
        // is pointed at the image's own data. Both branches check that pointer, because right
        // pixels in a place the kit does not read would be useless.
        if (entry.buffer != nullptr)
        {
            const uint16_t* wide = reinterpret_cast<const uint16_t*>(entry.buffer);
            first.assign(wide, wide + c.firstPixel.size());
            EXPECT_EQ(entry.buffer, entry.inputParameters->mTexture.buffer) << "the kit reads the copy";
        }
        else
        {
            const UInt8* bytes = entry.image->GetImageData();
            // Each 8-bit channel becomes one 16-bit element, so both branches can be compared with
            // the same list.
            first.assign(bytes, bytes + c.firstPixel.size());
            EXPECT_EQ(bytes, entry.inputParameters->mTexture.buffer) << "the kit reads the image";
        }
        EXPECT_EQ(c.firstPixel, first);
        m->Clean();
    }
}
} // namespace
