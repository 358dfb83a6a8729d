// Remapping the engine-object references of script fields: which fields the functor sees, with
// which meta flags, what is stored back with and without write-back, and which objects appear.
#include <gtest/gtest.h>

#include <cstring>
#include <map>

#include "Runtime/BaseClasses/ClassIDs.h"
#include "Runtime/Graphics/PlaceholderClasses.h"
#include "Runtime/Mono/MonoScriptCache.h"
#include "Runtime/Mono/Serialization/TransferPPtrToMonoObject.h"
#include "Runtime/Mono/TextAsset.h"
#include "Runtime/Serialize/TransferFunctions/RemapPPtrTransfer.h"
#include "scripting-api/bindings/ScriptingObjects.h"
#include "tests/Runtime/Mono/Serialization/NativeValueTestSupport.h"

using namespace FieldProbes;

namespace
{
// Records each call and answers from a table (the id itself when absent).
class RecordingFunctor : public GenerateIDFunctor
{
public:
    // The call is logged before the table is consulted, so the log holds the id the transfer
    // passed in, whether or not it gets replaced. Returning the same id for one without an entry
    // means "keep this reference".
    SInt32 GenerateInstanceID(SInt32 oldInstanceID, TransferMetaFlags metaFlags) override
    {
        calls.push_back({oldInstanceID, metaFlags});
        auto it = replacements.find(oldInstanceID);
        return it != replacements.end() ? it->second : oldInstanceID;
    }
    struct Call
    {
        SInt32 id;
        TransferMetaFlags flags;
    };
    // Kept in visiting order, which the tests rely on to match calls to fields. Nothing here
    // empties it between remaps, so a test that remaps more than once clears it or counts the sum.
    std::vector<Call> calls;
    std::map<SInt32, SInt32> replacements;
};

class ScriptFieldRemap : public ScriptFieldTest
{
protected:
    // Passes no class cache. The transfer lives on the stack and borrows the fixture's functor,
    // which outlives it. Replacement ids have to be in the functor's table before this is called.
    void Remap(brask::Object* object, ScriptingClass* klass, bool writeBack)
    {
        RemapPPtrTransfer remap(0, writeBack);
        remap.SetGenerateIDFunctor(&functor);
        TransferScriptingObject(remap, reinterpret_cast<ScriptingObject*>(object), klass, nullptr);
    }

    RecordingFunctor functor;
};

// Lets tests compare which engine object a wrapper stands for, where the wrapper pointer itself is
// not at hand, as with a replacement texture that no field held before.
int IDOf(brask::Object* wrapper)
{
    return Scripting::GetInstanceIDFromScriptingWrapper(wrapper);
}
} // namespace

TEST_F(ScriptFieldRemap, AReferenceIsReplacedOnlyWithWriteBackAndAlwaysReSet)
{
    // Both textures exist as real objects because the field is resolved from an id to a script
    // object after the functor answers. The functor offers the new id in both rounds; only the
    // round with write-back may end with newTexture in the field.
    Object* oldTexture = NewEngineObject(ClassID(Texture2D));
    Object* newTexture = NewEngineObject(ClassID(Texture2D));
    functor.replacements[oldTexture->GetInstanceID()] = newTexture->GetInstanceID();

    for (bool writeBack : {false, true})
    {
        SCOPED_TRACE(writeBack);
        // calls[0] is checked below, so an entry left from the round without write-back would make
        // the second round pass on old data.
        functor.calls.clear();
        RemapProbe* probe = NewScript<RemapProbe>();
        probe->m_Number = 5;
        probe->m_Text = brask::String::New("keep");
        probe->m_Texture = WrapperOf<KestoEngine::Texture2D>(oldTexture);
        probe->m_Values = nullptr;
        Remap(probe, ScriptClassOf<RemapProbe>(), writeBack);

        // Numbers, strings and the nested class without references get no command; the reference,
        // both collections (empty), the nested Item and the style do.
        ASSERT_FALSE(functor.calls.empty());
        // The texture is the first call although m_Number and m_Text are filled in too, which
        // shows that those two fields give the functor nothing.
        EXPECT_EQ(oldTexture->GetInstanceID(), functor.calls[0].id);
        // Only this one bit is compared; other flags may be set next to it.
        EXPECT_EQ(0x800u, functor.calls[0].flags & 0x800u);
        Object* expected = writeBack ? newTexture : oldTexture;
        ASSERT_NE(nullptr, probe->m_Texture.Get());
        EXPECT_EQ(expected->GetInstanceID(), IDOf(probe->m_Texture.Get()));
        EXPECT_EQ(5, probe->m_Number);
        EXPECT_EQ(nullptr, probe->m_Values.Get()) << "a nested class without references has no command";
        ASSERT_NE(nullptr, probe->m_Item.Get()) << "a nested class with a reference gets a new object";
    }
}

TEST_F(ScriptFieldRemap, AGUIStyleFieldGivesNineCallsUnderTheFieldFlagsInStateOrderThenTheFont)
{
    RemapProbe* probe = NewScript<RemapProbe>();
    // The backgrounds get ids from 1000 upward and the font gets 2000, so each recorded id tells
    // which part of the style it came from, and the order of the ids tells the order of the visit.
    KestoEngine::GUIStyle* style = NewScript<KestoEngine::GUIStyle>();
    for (int i = 0; i < kGUIStyleStateCount; ++i)
        NativeStyle(style).m_States[i].background.SetInstanceID(1000 + i);
    NativeStyle(style).m_Font.SetInstanceID(2000);
    probe->m_Style = style;
    // These ids belong to no object. That is enough for the backgrounds, which are checked as
    // plain ids in the native style, for example 1000 becoming 3000 and 1007 becoming 3007. The
    // font gets a real object instead, because its script object is compared further down.
    for (int i = 0; i < 8; ++i)
        functor.replacements[1000 + i] = 3000 + i;
    Object* font = NewEngineObject(ClassID(Font));
    functor.replacements[2000] = font->GetInstanceID();

    Remap(probe, ScriptClassOf<RemapProbe>(), true);

    // Drops the calls of the probe's other references, which are null here and arrive as id 0, so
    // that what is left is the style's own sequence.
    std::vector<SInt32> styleIDs;
    for (const auto& call : functor.calls)
        if (call.id >= 1000)
        {
            styleIDs.push_back(call.id);
            EXPECT_EQ(0x800u, call.flags & 0x800u);
        }
    EXPECT_EQ((std::vector<SInt32>{1000, 1001, 1002, 1003, 1004, 1005, 1006, 1007, 2000}), styleIDs);
    // The style has to be the same object, since native and script references to it would
    // otherwise point at a style that no longer belongs to the field.
    ASSERT_EQ(style, probe->m_Style.Get()) << "the same style object, filled in place";
    EXPECT_EQ(3000, NativeStyle(style).m_States[kGUIStyleNormal].background.GetInstanceID());
    EXPECT_EQ(3007, NativeStyle(style).m_States[kGUIStyleOnFocused].background.GetInstanceID());
    EXPECT_EQ(font->GetInstanceID(), NativeStyle(style).m_Font.GetInstanceID());
    EXPECT_EQ(WrapperOf<KestoEngine::Font>(font), style->m_FontInternal.Get())
        << "InternalOnAfterDeserialize took the handle of the font the style names now";

    // Without write-back the references stay; a null style field receives a new default style.
    functor.calls.clear();
    RemapProbe* other = NewScript<RemapProbe>();
    Remap(other, ScriptClassOf<RemapProbe>(), false);
    // Unlike a null collection, which stays null when nothing is written back, a null style is
    // replaced by a new one even in this mode.
    ASSERT_NE(nullptr, other->m_Style.Get());
    EXPECT_TRUE(NativeStyle(other->m_Style.Get()) == ::GUIStyle());
    Remap(probe, ScriptClassOf<RemapProbe>(), false);
    EXPECT_EQ(3000, NativeStyle(style).m_States[kGUIStyleNormal].background.GetInstanceID());
}

TEST_F(ScriptFieldRemap, NullCollectionsBecomeEmptyOnlyWithWriteBack)
{
    // The probe is left as created, with both collection fields null. A visit without write-back
    // may not change that, while write-back stores an array of length 0 and a list of count 0.
    RemapProbe* visitOnly = NewScript<RemapProbe>();
    Remap(visitOnly, ScriptClassOf<RemapProbe>(), false);
    EXPECT_EQ(nullptr, visitOnly->m_TextureArray.Get());
    EXPECT_EQ(nullptr, visitOnly->m_TextureList.Get());

    RemapProbe* writeBack = NewScript<RemapProbe>();
    Remap(writeBack, ScriptClassOf<RemapProbe>(), true);
    ASSERT_NE(nullptr, writeBack->m_TextureArray.Get());
    EXPECT_EQ(0u, writeBack->m_TextureArray->Length());
    ASSERT_NE(nullptr, writeBack->m_TextureList.Get());
    EXPECT_EQ(0, writeBack->m_TextureList->get_Count());
}

TEST_F(ScriptFieldRemap, CollectionsOfReferencesKeepTheirArraysAndSeeIdZeroForNullElements)
{
    // Null sits at index 1 of the list and at index 0 of the array. The different positions make
    // the two collections distinguishable in the call log: the array gives (0, a) and the list
    // gives (a, 0).
    Object* a = NewEngineObject(ClassID(Texture2D));
    Object* b = NewEngineObject(ClassID(Texture2D));
    functor.replacements[a->GetInstanceID()] = b->GetInstanceID();

    RemapProbe* probe = NewScript<RemapProbe>();
    auto* list = System::Collections::Generic::List<brask::Ref<KestoEngine::Texture2D>>::New();
    list->Add(WrapperOf<KestoEngine::Texture2D>(a));
    list->Add(nullptr);
    // Taken before the remap so that the check below can tell a list filled in place from one
    // whose item array was swapped for another of equal content.
    brask::Array<brask::Ref<KestoEngine::Texture2D>>* items = list->_items.Get();
    probe->m_TextureList = list;
    auto* array = brask::Array<brask::Ref<KestoEngine::Texture2D>>::New(2);
    (*array)[1] = WrapperOf<KestoEngine::Texture2D>(a);
    probe->m_TextureArray = array;

    Remap(probe, ScriptClassOf<RemapProbe>(), true);

    // The style and the nested item come after the collections and add calls of their own, so only
    // the first five ids are compared: one for the null m_Texture, two for the array and two for
    // the list.
    std::vector<SInt32> ids;
    for (const auto& call : functor.calls)
        ids.push_back(call.id);
    // m_TextureArray (null, a) before m_TextureList (a, null); the empty texture field first.
    EXPECT_EQ((std::vector<SInt32>{0, 0, a->GetInstanceID(), a->GetInstanceID(), 0}),
              std::vector<SInt32>(ids.begin(), ids.begin() + 5));
    EXPECT_EQ(array, probe->m_TextureArray.Get());
    EXPECT_EQ(nullptr, (*array)[0].Get());
    EXPECT_EQ(b->GetInstanceID(), IDOf((*array)[1].Get()));
    EXPECT_EQ(list, probe->m_TextureList.Get());
    EXPECT_EQ(items, list->_items.Get()) << "the item array stays";
    EXPECT_EQ(2, list->get_Count());
    EXPECT_EQ(b->GetInstanceID(), IDOf(list->get_Item(0).Get()));
    EXPECT_EQ(nullptr, list->get_Item(1).Get());
}

TEST_F(ScriptFieldRemap, AReferenceWhoseClassDoesNotFitTheFieldBecomesNull)
{
    // The functor answers with the id of an object that exists but has another class. The same
    // replacement is tried on a single field and on an array element, so both ways of storing a
    // reference have to check the class.
    Object* texture = NewEngineObject(ClassID(Texture2D));
    Object* text = NewEngineObject(ClassID(TextAsset));
    functor.replacements[texture->GetInstanceID()] = text->GetInstanceID();

    RemapProbe* probe = NewScript<RemapProbe>();
    probe->m_Texture = WrapperOf<KestoEngine::Texture2D>(texture);
    auto* array = brask::Array<brask::Ref<KestoEngine::Texture2D>>::New(1);
    (*array)[0] = WrapperOf<KestoEngine::Texture2D>(texture);
    probe->m_TextureArray = array;
    Remap(probe, ScriptClassOf<RemapProbe>(), true);

    EXPECT_EQ(nullptr, probe->m_Texture.Get()) << "a text asset does not fit a texture field";
    EXPECT_EQ(nullptr, (*array)[0].Get());

    // A reference the functor keeps, to an object that no longer exists, is null as well.
    RemapProbe* gone = NewScript<RemapProbe>();
    // This has to be the engine object made last: pop_back takes the last entry off the fixture's
    // list, so that the list does not keep a pointer to the object destroyed on the next line.
    Object* doomed = NewEngineObject(ClassID(Texture2D));
    gone->m_Texture = WrapperOf<KestoEngine::Texture2D>(doomed);
    m_Objects.pop_back();
    DestroySingleObject(doomed);
    // The table has no entry for the destroyed texture, so the functor returns its id unchanged.
    // The field still becomes null, because the reference is looked up and set again even without
    // write-back.
    Remap(gone, ScriptClassOf<RemapProbe>(), false);
    EXPECT_EQ(nullptr, gone->m_Texture.Get());
}

TEST_F(ScriptFieldRemap, ReferencesResolveOnTheLoadingThreadPathWithoutTheRegistryLookUp)
{
    Object* texture = NewEngineObject(ClassID(Texture2D));
    const TransferInstructionFlags threaded = kThreadedSerialization;
    // Id 0 stands for a null reference and gives null without a class to check against.
    EXPECT_EQ(nullptr, TransferPPtrToMonoObject(0, nullptr, nullptr, threaded));
    ScriptingObject* wrapper = TransferPPtrToMonoObject(texture->GetInstanceID(), nullptr, nullptr, threaded);
    ASSERT_NE(nullptr, wrapper);
    EXPECT_EQ(texture->GetInstanceID(), IDOf(reinterpret_cast<brask::Object*>(wrapper)));
    EXPECT_EQ(wrapper,
              TransferPPtrToMonoObject(texture->GetInstanceID(), nullptr, nullptr, kNoTransferInstructionFlags))
        << "both paths give the object's one script object";
    // Neither loaded nor known to any file: null on both paths.
    EXPECT_EQ(nullptr, TransferPPtrToMonoObject(987654, nullptr, nullptr, threaded));
    EXPECT_EQ(nullptr, TransferPPtrToMonoObject(987654, nullptr, nullptr, kNoTransferInstructionFlags));
    // A class given: only that class or a derived one.
    EXPECT_EQ(wrapper, TransferPPtrToMonoObject(texture->GetInstanceID(), ScriptClassOf<KestoEngine::Texture>(),
                                                nullptr, threaded));
    // The texture exists and resolves without a class, as shown above, so null here comes from the
    // class check alone. Its base class Texture was accepted just before; TextAsset is unrelated
    // to it.
    EXPECT_EQ(nullptr, TransferPPtrToMonoObject(texture->GetInstanceID(), ScriptClassOf<KestoEngine::TextAsset>(),
                                                nullptr, threaded));
}

// Reading and writing reference fields in an in-memory image (instruction flags without bit 0):
// the instance id and four zero bytes; null as eight zero bytes; read back through the object's
// one script object, null when the object is unknown or of a class the field cannot hold.
class ScriptFieldReferences : public ScriptFieldRemap
{
};

// Writes one texture into a single field and an array element, checks the image word by word, then
// patches other ids into copies of that image and reads them back.
TEST_F(ScriptFieldReferences, ReferenceFieldsAreWrittenAsInstanceIdsAndReadBackOnlyWhenTheClassFits)
{
    Object* texture = NewEngineObject(ClassID(Texture2D));
    Object* text = NewEngineObject(ClassID(TextAsset));
    const int32_t id = texture->GetInstanceID();

    RemapProbe* source = NewScript<RemapProbe>();
    source->m_Number = 5;
    source->m_Texture = WrapperOf<KestoEngine::Texture2D>(texture);
    auto* array = brask::Array<brask::Ref<KestoEngine::Texture2D>>::New(2);
    (*array)[1] = WrapperOf<KestoEngine::Texture2D>(texture);
    source->m_TextureArray = array;
    const std::vector<uint8_t> bytes = WriteScriptObject(AsScripting(source), ScriptClassOf<RemapProbe>());

    // m_Number, m_Text (null: count 0), m_Texture, m_TextureArray (null, texture), m_TextureList (null).
    std::vector<int32_t> words = {5, 0, id, 0, 2, 0, 0, id, 0, 0};
    // The ten words cover 40 bytes. The image may be longer, since the probe has more fields after
    // m_TextureList, and those are not compared.
    ASSERT_GE(bytes.size(), words.size() * 4);
    for (size_t k = 0; k < words.size(); ++k)
    {
        int32_t word;
        std::memcpy(&word, bytes.data() + 4 * k, 4);
        EXPECT_EQ(words[k], word) << "word " << k;
    }

    struct Case
    {
        const char* name;
        int32_t storedID;
        brask::Object* expected;
    };
    // The expected value is a pointer to the source's own script object, so the first case also
    // demands that reading hands out that same object and not a second wrapper for the texture.
    const Case cases[] = {
        {"the referenced texture", id, reinterpret_cast<brask::Object*>(source->m_Texture.Get())},
        {"instance id 0", 0, nullptr},
        {"an id no object has", 987654, nullptr},
        {"a text asset in a texture field", text->GetInstanceID(), nullptr},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Each case patches a fresh copy. Offset 8 follows m_Number and the count of m_Text (4
        // bytes each); offset 28 adds the 8 bytes of m_Texture, the array count (4) and the null
        // element 0 (8).
        std::vector<uint8_t> image = bytes;
        std::memcpy(image.data() + 8, &c.storedID, 4);  // m_Texture
        std::memcpy(image.data() + 28, &c.storedID, 4); // element 1 of m_TextureArray
        RemapProbe* read = NewScript<RemapProbe>();
        // The field starts out holding the texture, so a case that expects null passes only if the
        // read really stores null over it.
        read->m_Texture = WrapperOf<KestoEngine::Texture2D>(texture);
        ReadScriptObject(AsScripting(read), ScriptClassOf<RemapProbe>(), image);
        EXPECT_EQ(5, read->m_Number);
        EXPECT_EQ(c.expected, reinterpret_cast<brask::Object*>(read->m_Texture.Get()));
        ASSERT_NE(nullptr, read->m_TextureArray.Get());
        ASSERT_EQ(2u, read->m_TextureArray->Length());
        EXPECT_EQ(nullptr, (*read->m_TextureArray)[0].Get());
        EXPECT_EQ(c.expected, reinterpret_cast<brask::Object*>((*read->m_TextureArray)[1].Get()));
    }
}

TEST_F(ScriptFieldRemap, ASecondRemapOfAClassWithCollectionsRunsItsCachedQueueWithoutReflection)
{
    // Both remaps share this cache, and its class has to be the one transferred. The collections
    // hold one texture each, so the second run has references to visit inside them.
    MonoScriptCache cache;
    cache.klass = ScriptClassOf<RemapProbe>();
    Object* texture = NewEngineObject(ClassID(Texture2D));
    RemapProbe* probe = NewScript<RemapProbe>();
    auto* array = brask::Array<brask::Ref<KestoEngine::Texture2D>>::New(1);
    (*array)[0] = WrapperOf<KestoEngine::Texture2D>(texture);
    probe->m_TextureArray = array;
    probe->m_TextureList = System::Collections::Generic::List<brask::Ref<KestoEngine::Texture2D>>::New();
    probe->m_TextureList->Add(WrapperOf<KestoEngine::Texture2D>(texture));

    auto remap = [&] {
        RemapPPtrTransfer transfer(0, true);
        transfer.SetGenerateIDFunctor(&functor);
        TransferScriptingObject(transfer, AsScripting(probe), ScriptClassOf<RemapProbe>(), &cache);
    };
    remap();
    const size_t firstCalls = functor.calls.size();
    // Sampled after the first remap, which is the one allowed to list fields while it builds the
    // queue. From here on the count may not move.
    const uint64_t before = GetSerializationReflectionCallCount();
    remap();
    EXPECT_EQ(before, GetSerializationReflectionCallCount());
    // The log is not cleared in between, so it holds both runs; a second run that skipped a
    // collection would leave fewer than twice the calls.
    EXPECT_EQ(2 * firstCalls, functor.calls.size()) << "the second remap visits the same references";
    EXPECT_EQ(texture->GetInstanceID(), IDOf((*array)[0].Get()));
}
