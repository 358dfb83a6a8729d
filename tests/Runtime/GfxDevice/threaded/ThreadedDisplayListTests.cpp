// Display lists of the threaded client: recording, patches sent with every call and applied by the
// worker, the client-side mirrors a list leaves behind, and the lists' references.
#include <gtest/gtest.h>

#include <cstring>

#include "External/fennic/Library/SLParserData.h" // FloatVal
#include "External/fennic/Library/fennic.h"
#include "External/fennic/Library/properties.h"
#include "External/fennic/Library/texenv.h"
#include "Runtime/GfxDevice/threaded/ThreadedDisplayList.h"
#include "Runtime/Math/Matrix4x4.h"
#include "tests/Runtime/GfxDevice/threaded/ThreadedDeviceRig.h"
#include "tests/Support/LogCapture.h"

using threadedtest::StreamRig;
using threadedtest::ThreadedRig;

namespace
{
// Records display lists through a GfxDeviceClient, replays them, and checks the result at one of
// three points. With ThreadedRig a worker replays onto the recording device, and rig.Device()
// waits for it before the calls are read. With StreamRig nothing drains the ring, so the command
// bytes are inspected directly. Other tests call PatchableData with no device at all. The client
// tests follow one order: BeginRecording, commands, EndRecording, which hands out the list and
// also plays it once, then Call and Release. The fixture runs InitFennic first, ahead of any use
// of property names or g_GlobalProperties.
class ThreadedDisplayListTest : public ::testing::Test
{
protected:
    // The shader library starts once per process, as in the player.
    void SetUp() override { Fennic::InitFennic(); }
};

Fennic::FloatVal GlobalFloat(const char* name)
{
    // The name links the value to a global property and val is a placeholder. A play that used val
    // would report 0, which differs from the values the test sets.
    Fennic::FloatVal value;
    value.name = Fennic::FastPropertyName(name);
    value.val = 0.0F;
    return value;
}

// A patchable block of one texture stage with the given patch flags, recorded with the identity flag.
ThreadedDisplayList::PatchableData TexEnvBlock(uint32_t flags)
{
    ThreadedDisplayList::PatchableData data;
    Fennic::TexEnvData recorded;
    // The block is kept as raw bytes, so the stage is built here and copied in. Its 2 is there to
    // be replaced: if a patch left the word alone, the 2 would still show.
    recorded.flags = Fennic::TexEnvProperties::kIdentityMatrixFlag | 2;
    data.data.resize(sizeof(recorded));
    std::memcpy(data.data.data(), &recorded, sizeof(recorded));
    GfxTexEnvPatch patch;
    patch.patchFlags = flags;
    // Offset 0 is where the stage starts, because the block holds that one TexEnvData and nothing
    // before it.
    patch.offset = 0;
    data.texEnvPatches.push_back(patch);
    return data;
}
} // namespace

TEST_F(ThreadedDisplayListTest, AGlobalFloatPatchReplaysTheValueOfEachCall)
{
    ThreadedRig rig;
    ASSERT_NE(nullptr, rig.client);
    GfxDeviceClient& client = *rig.client;
    GfxBlendState desc = {};
    DeviceBlendState* blend = client.CreateBlendState(desc);
    // Set before the recording ends, because EndRecording plays the list once and that play takes
    // 0.5.
    Fennic::g_GlobalProperties->SetFloat(Fennic::FastPropertyName("_Cutoff"), 0.5F);
    ASSERT_TRUE(client.BeginRecording());
    client.RecordSetBlendState(blend, GlobalFloat("_Cutoff"), nullptr);
    GfxDisplayList* list = nullptr;
    ASSERT_TRUE(client.EndRecording(&list));
    ASSERT_NE(nullptr, list);
    // A call has to carry the value the global has at that moment. The worker may run the first
    // replay after 0.75 is set, so a lookup made that late could give 0.75 twice.
    Fennic::g_GlobalProperties->SetFloat(Fennic::FastPropertyName("_Cutoff"), 0.25F);
    list->Call();
    Fennic::g_GlobalProperties->SetFloat(Fennic::FastPropertyName("_Cutoff"), 0.75F);
    list->Call();
    const std::vector<RecordingGfxDevice::Call> calls = rig.Device().FindCalls("SetBlendState");
    ASSERT_EQ(3u, calls.size()) << "played once at the end of the recording, then twice";
    // The float is the last recorded argument. 0.5, 0.25 and 0.75 are exact in binary, so exact
    // comparison with the doubles holds.
    EXPECT_EQ(0.5, calls[0].args.back());
    EXPECT_EQ(0.25, calls[1].args.back());
    EXPECT_EQ(0.75, calls[2].args.back());
    list->Release();
}

TEST_F(ThreadedDisplayListTest, AListWithoutPatchesSendsItsPointerOnly)
{
    StreamRig rig;
    ASSERT_TRUE(rig.client.BeginRecording());
    rig.client.DisableScissor();
    GfxDisplayList* list = nullptr;
    ASSERT_TRUE(rig.client.EndRecording(&list));
    // Taken after EndRecording, so the 16 bytes before start are the play made there and the next
    // 16 belong to the Call below.
    const uint32_t start = rig.Written();
    list->Call();
    EXPECT_EQ(10118u, rig.At<uint32_t>(start - 16)) << "the play at the end of the recording";
    EXPECT_EQ(10118u, rig.At<uint32_t>(start));
    // The command word takes bytes 0 to 3 and the pointer starts at the 8-byte boundary, so a play
    // without patches is 8 + 8 = 16 bytes.
    EXPECT_EQ(static_cast<void*>(list), rig.At<void*>(start + 8));
    EXPECT_EQ(start + 16, rig.Written());
    // No worker runs the two end commands here: their references go back by hand.
    list->Release();
    // One of the three references is the caller's, from EndRecording. The other two belong to the
    // queued plays: the one at the end of the recording and the Call.
    list->Release();
    list->Release();
}

TEST_F(ThreadedDisplayListTest, AMatrixPatchOfTooFewFloatsPlaysIdentity)
{
    const float four[4] = {2.0F, 2.0F, 2.0F, 2.0F};
    Fennic::g_GlobalProperties->SetValueProp(Fennic::FastPropertyName("_Short"), 4, four);
    GfxPatch patch;
    patch.name = Fennic::FastPropertyName("_Short").index;
    Matrix4x4f out;
    // A new Matrix4x4f already equals the identity the result is compared with. Without the 7, a
    // PatchMatrix that wrote nothing would pass as well.
    out.m_Data[0] = 7.0F;
    ThreadedDisplayList::PatchableData::PatchMatrix(patch, &out);
    EXPECT_EQ(0, std::memcmp(out.m_Data, Matrix4x4f().m_Data, sizeof(out.m_Data)));
}

TEST_F(ThreadedDisplayListTest, TexEnvPatchesSendTheirPartsAndKeepTheIdentityFlag)
{
    struct Case
    {
        const char* name;
        uint32_t flags;
        uint32_t bytes;
    };
    // A matrix is 16 floats of 4 bytes, 64 in all, and the properties take 24. With both flags set
    // the two parts are sent without padding between them, 88 bytes.
    const Case cases[] = {
        {"matrix only", GfxTexEnvPatch::kPatchMatrix, 64},
        {"properties only", GfxTexEnvPatch::kPatchTexture, 24},
        {"both", GfxTexEnvPatch::kPatchTexture | GfxTexEnvPatch::kPatchMatrix, 24 + 64},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ThreadedDisplayList::PatchableData data = TexEnvBlock(c.flags);
        // A new stream for each case, so GetCurrentSize counts that case's bytes alone.
        ThreadedStreamBuffer stream;
        stream.Create(ThreadedStreamBuffer::kModeGrowable, 0);
        data.WriteParameters(stream);
        EXPECT_EQ(c.bytes, stream.GetCurrentSize());
    }
    // Applying sent properties whose flags word lacks the identity flag keeps the recorded one.
    ThreadedDisplayList::PatchableData data = TexEnvBlock(GfxTexEnvPatch::kPatchTexture);
    Fennic::TexEnvProperties sent;
    sent.textureID = TextureID(42);
    sent.flags = 3;
    ThreadedStreamBuffer stream;
    stream.Create(ThreadedStreamBuffer::kModeGrowable, 0);
    // Written by hand in place of WriteParameters, so that the flags word can lack the identity
    // flag. No matrix follows, because the block's patch asks for the texture part only.
    stream.WriteValueType<Fennic::TexEnvProperties>(sent, 8);
    ThreadedStreamBuffer reader;
    reader.CreateReadOnly(stream.GetBuffer(), stream.GetCurrentSize());
    data.Patch(reader);
    Fennic::TexEnvData patched;
    std::memcpy(&patched, data.data.data(), sizeof(patched));
    EXPECT_EQ(TextureID(42), patched.textureID);
    // Recorded identity | 2 and sent 3 give identity | 3: the low bits come from the sent word and
    // the identity bit stays from the recording.
    EXPECT_EQ(Fennic::TexEnvProperties::kIdentityMatrixFlag | 3, patched.flags);
}

TEST_F(ThreadedDisplayListTest, AListThatDisabledFogDisablesTheClientsFog)
{
    ThreadedRig rig;
    ASSERT_NE(nullptr, rig.client);
    GfxDeviceClient& client = *rig.client;
    ASSERT_TRUE(client.BeginRecording());
    client.DisableFog();
    GfxDisplayList* fogOff = nullptr;
    ASSERT_TRUE(client.EndRecording(&fogOff));
    ASSERT_TRUE(client.BeginRecording());
    client.DisableScissor();
    GfxDisplayList* noFog = nullptr;
    ASSERT_TRUE(client.EndRecording(&noFog));

    // Fog is enabled after both recordings, since ending a recording plays the list and fogOff's
    // play would turn it off again before the first check.
    GfxFogParams fog;
    fog.mode = kFogLinear;
    client.EnableFog(fog);
    // noFog goes first, while linear fog is still set; after fogOff there would be nothing left
    // for it to preserve. Both checks read the client's own state, so neither waits for the
    // worker.
    noFog->Call();
    EXPECT_EQ(kFogLinear, client.GetFogParams().mode) << "a list without fog commands leaves fog alone";
    fogOff->Call();
    EXPECT_EQ(kFogDisabled, client.GetFogParams().mode);
    fogOff->Release();
    noFog->Release();
}

TEST_F(ThreadedDisplayListTest, ReleasingWhileACallIsQueuedKeepsTheList)
{
    ThreadedRig rig;
    ASSERT_NE(nullptr, rig.client);
    ASSERT_TRUE(rig.client->BeginRecording());
    rig.client->DisableScissor();
    GfxDisplayList* list = nullptr;
    ASSERT_TRUE(rig.client->EndRecording(&list));
    for (int i = 0; i < 3; ++i)
        list->Call();
    list->Release(); // the queued calls still hold it; the worker's end commands drop the last
    // One play at the end of the recording and three calls make 4. The list pointer must not be
    // used after the Release above, as the worker may drop the last reference at any time.
    EXPECT_EQ(4, rig.Device().CountCalls("DisableScissor"));
}

TEST_F(ThreadedDisplayListTest, AnUploadWhileRecordingFailsTheListButPlaysOnce)
{
    ThreadedRig rig;
    ASSERT_NE(nullptr, rig.client);
    std::vector<uint8_t> pixels(16, 0x11);
    ASSERT_TRUE(rig.client->BeginRecording());
    rig.client->UploadTexture2D(TextureID(9), kTexDim2D, pixels.data(), 16, 2, 2, 4, 1, 0, 0, kTexUsageNone,
                                kTexColorSpaceLinear);
    // A non-null start value shows that the failed EndRecording really writes null to the out
    // pointer.
    GfxDisplayList* list = reinterpret_cast<GfxDisplayList*>(1);
    EXPECT_FALSE(rig.client->EndRecording(&list));
    EXPECT_EQ(nullptr, list);
    const std::vector<RecordingGfxDevice::Call> uploads = rig.Device().FindCalls("UploadTexture2D");
    // Exactly one upload: the failed recording neither loses the command nor leaves a list that
    // could send it again.
    ASSERT_EQ(1u, uploads.size());
    EXPECT_EQ(pixels, uploads[0].bytes);
}

TEST_F(ThreadedDisplayListTest, WaitingCallsAreRefusedWhileRecording)
{
    ThreadedRig rig;
    ASSERT_NE(nullptr, rig.client);
    ASSERT_TRUE(rig.client->BeginRecording());
    unsigned char pixel[4] = {};
    // Created before the refused call so that it catches the message.
    LogCapture log;
    EXPECT_FALSE(rig.client->CaptureScreenshot(0, 0, 1, 1, pixel)) << "the slot's initial value";
    EXPECT_EQ(1, LogCapture::Count("CaptureScreenshot cannot wait"));
    GfxDisplayList* list = nullptr;
    // Unlike the upload, a refused call leaves the recording intact, so it still yields a list,
    // which has to be released.
    EXPECT_TRUE(rig.client->EndRecording(&list));
    list->Release();
}
