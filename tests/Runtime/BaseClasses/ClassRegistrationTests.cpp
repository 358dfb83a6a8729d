/*
 * Checks the class registry against a fixed table of ids, names, superclasses and abstract flags,
 * then checks what is built on that registry. Most tests first register and initialize the whole
 * class list, then query it by id, by name, through the derived-from bitmap or by producing
 * objects. Others register just one class, the built-in modules or bare callbacks, so that the
 * effect of that one step shows. The callback tests log to a shared global vector, which each of
 * them clears before use.
 */
#include "RegistryFixture.h"

#include <algorithm>
#include <vector>

#include "Runtime/BaseClasses/ClassRegistration.h"
#include "Runtime/Graphics/Transform/PlaceholderClasses.h"
#include "Runtime/Interfaces/IAudio.h"

namespace
{
// One expected class. Rows are looked up by id and never by position, so a superclass may come
// after its subclasses: GameObject (1) names 18 as its superclass long before row 18 appears.
struct ClassRow
{
    // Must stay below 236, because Bit uses 236 as the row width of the bitmap; the highest id in
    // the table is 235.
    int id;
    // Checked in both directions, id to name and name to id, so two rows cannot share a name.
    const char* name;
    // A negative value marks the root, whose record must have a null base. For other rows it must
    // equal the classID of the record that base points to.
    int superClassID;
    // Also decides whether a factory is expected: an abstract class must have none and a concrete
    // one must have one. The production test relies on the same flag to know when Produce returns
    // null.
    bool isAbstract;
};

// The class table serialized files depend on.
const ClassRow kClassTable[] = {
    {0, "Object", -1, true},
    {1, "GameObject", 18, false},
    {2, "Component", 18, false},
    {3, "LevelGameManager", 9, true},
    {4, "Transform", 2, false},
    {5, "TimeManager", 6, false},
    {6, "GlobalGameManager", 9, true},
    {8, "Behaviour", 2, true},
    {9, "GameManager", 0, true},
    {11, "AudioManager", 6, false},
    {12, "ParticleAnimator", 2, false},
    {13, "InputManager", 6, false},
    {15, "EllipsoidParticleEmitter", 88, false},
    {17, "Pipeline", 2, false},
    {18, "EditorExtension", 0, false},
    {19, "Physics2DSettings", 6, false},
    {20, "Camera", 8, false},
    {21, "Material", 130, false},
    {23, "MeshRenderer", 25, false},
    {25, "Renderer", 2, true},
    {26, "ParticleRenderer", 25, false},
    {27, "Texture", 130, true},
    {28, "Texture2D", 27, false},
    {29, "SceneSettings", 3, false},
    {30, "GraphicsSettings", 6, false},
    {33, "MeshFilter", 2, false},
    {41, "OcclusionPortal", 2, false},
    {43, "Mesh", 130, false},
    {45, "Skybox", 8, false},
    {47, "QualitySettings", 6, false},
    {48, "Shader", 49, false},
    {49, "TextAsset", 130, false},
    {50, "Rigidbody2D", 2, false},
    {53, "Collider2D", 8, true},
    {54, "Rigidbody", 2, false},
    {55, "PhysicsManager", 6, false},
    {56, "Collider", 2, true},
    {57, "Joint", 2, true},
    {58, "CircleCollider2D", 53, false},
    {59, "HingeJoint", 57, false},
    {60, "PolygonCollider2D", 69, false},
    {61, "BoxCollider2D", 53, false},
    {62, "PhysicsMaterial2D", 130, false},
    {64, "MeshCollider", 56, false},
    {65, "BoxCollider", 56, false},
    {68, "EdgeCollider2D", 53, false},
    {69, "PolygonColliderBase2D", 53, true},
    {72, "ComputeShader", 130, false},
    {74, "AnimationClip", 207, false},
    {75, "ConstantForce", 8, false},
    {76, "WorldParticleCollider", 2, false},
    {78, "TagManager", 6, false},
    {81, "AudioListener", 180, false},
    {82, "AudioSource", 180, false},
    {83, "AudioClip", 130, false},
    {84, "RenderTexture", 27, false},
    {87, "MeshParticleEmitter", 88, false},
    {88, "ParticleEmitter", 2, true},
    {89, "Cubemap", 28, false},
    {90, "Avatar", 130, false},
    {91, "AnimatorController", 93, false},
    {92, "GUILayer", 8, false},
    {93, "RuntimeAnimatorController", 130, true},
    {94, "ScriptMapper", 6, false},
    {95, "Animator", 8, false},
    {96, "TrailRenderer", 25, false},
    {98, "DelayedCallManager", 6, false},
    {102, "TextMesh", 2, false},
    {104, "RenderSettings", 3, false},
    {108, "Light", 8, false},
    {109, "CGProgram", 49, false},
    {111, "Animation", 8, false},
    {114, "ZedaDurerurod", 8, false},
    {115, "MonoScript", 49, false},
    {116, "MonoManager", 6, false},
    {117, "Texture3D", 27, false},
    {119, "Projector", 8, false},
    {120, "LineRenderer", 25, false},
    {121, "Flare", 130, false},
    {122, "Halo", 8, false},
    {123, "LensFlare", 8, false},
    {124, "FlareLayer", 8, false},
    {125, "HaloLayer", 8, false},
    {126, "NavMeshLayers", 6, false},
    {127, "HaloManager", 3, false},
    {128, "Font", 130, false},
    {129, "PlayerSettings", 6, false},
    {130, "NamedObject", 18, true},
    {131, "GUITexture", 133, false},
    {132, "GUIText", 133, false},
    {133, "GUIElement", 8, true},
    {134, "PhysicMaterial", 130, false},
    {135, "SphereCollider", 56, false},
    {136, "CapsuleCollider", 56, false},
    {137, "SkinnedMeshRenderer", 25, false},
    {138, "FixedJoint", 57, false},
    {140, "RaycastCollider", 56, false},
    {141, "BuildSettings", 6, false},
    {142, "AssetBundle", 130, false},
    {143, "CharacterController", 56, false},
    {144, "CharacterJoint", 57, false},
    {145, "SpringJoint", 57, false},
    {146, "WheelCollider", 56, false},
    {147, "ResourceManager", 6, false},
    {148, "NetworkView", 8, false},
    {149, "NetworkManager", 6, false},
    {150, "PreloadData", 130, false},
    {153, "ConfigurableJoint", 57, false},
    {154, "TerrainCollider", 56, false},
    {155, "MasterServerInterface", 6, false},
    {156, "TerrainData", 130, false},
    {157, "LightmapSettings", 3, false},
    {158, "WebCamTexture", 27, false},
    {160, "InteractiveCloth", 183, false},
    {161, "ClothRenderer", 25, false},
    {163, "SkinnedCloth", 183, false},
    {164, "AudioReverbFilter", 181, false},
    {165, "AudioHighPassFilter", 181, false},
    {166, "AudioChorusFilter", 181, false},
    {167, "AudioReverbZone", 8, false},
    {168, "AudioEchoFilter", 181, false},
    {169, "AudioLowPassFilter", 181, false},
    {170, "AudioDistortionFilter", 181, false},
    {171, "SparseTexture", 27, false},
    {180, "AudioBehaviour", 8, true},
    {181, "AudioFilter", 8, true},
    {182, "WindZone", 8, false},
    {183, "Cloth", 8, true},
    {184, "SubstanceArchive", 130, false},
    {185, "ProceduralMaterial", 21, false},
    {186, "ProceduralTexture", 27, false},
    {191, "OffMeshLink", 8, false},
    {192, "OcclusionArea", 2, false},
    {193, "Tree", 2, false},
    {194, "NavMesh", 130, false},
    {195, "NavMeshAgent", 8, false},
    {196, "NavMeshSettings", 3, false},
    {197, "LightProbes", 130, false},
    {198, "ParticleSystem", 2, false},
    {199, "ParticleSystemRenderer", 25, false},
    {205, "LODGroup", 2, false},
    {207, "Motion", 130, true},
    {208, "NavMeshObstacle", 8, false},
    {212, "SpriteRenderer", 25, false},
    {213, "Sprite", 130, false},
    {220, "LightProbeGroup", 8, false},
    {221, "AnimatorOverrideController", 93, false},
    {222, "CanvasRenderer", 2, false},
    {223, "Canvas", 8, false},
    {224, "RectTransform", 4, false},
    {225, "CanvasGroup", 8, false},
    {229, "AnchoredJoint2D", 230, true},
    {230, "Joint2D", 8, true},
    {231, "SpringJoint2D", 229, false},
    {232, "DistanceJoint2D", 229, false},
    {233, "HingeJoint2D", 229, false},
    {234, "SliderJoint2D", 229, false},
    {235, "WheelJoint2D", 229, false},
};

// Adds full registration to the base fixture as a helper, not as part of set-up, because several
// tests need a registry that holds only what they register themselves.
class ClassRegistrationTest : public RegistryTest
{
protected:
    void RegisterEverything()
    {
        // Registration has to come first, since initialization works on the classes registered so
        // far.
        RegisterAllClasses();
        Object::InitializeAllClasses();
    }
};

// Reads the derived-from bitmap directly, so tests can compare it with the public query. There is
// one row of 236 bits per derived class and one column per base. Neither argument is range
// checked, so both must lie in 0 to 235.
bool Bit(int derived, int base)
{
    // For Bit(4, 2) this gives 4 * 236 + 2 = 946, which is word 14, bit 50, because 14 * 64 = 896.
    // The unsigned factor makes the whole sum unsigned, so the division and remainder are too.
    const unsigned bit = derived * 236u + base;
    return (Object::ms_IsDerivedFromBitMap[bit / 64] >> (bit % 64)) & 1u;
}
} // namespace

// Compares registry and table in both directions: the count catches a class that is registered but
// not listed, and the loop catches a listed class that is absent or differs.
TEST_F(ClassRegistrationTest, AllClassesMatchTheClassTable)
{
    RegisterEverything();
    EXPECT_EQ(Object::ClassIDToString(224), "RectTransform");
    EXPECT_EQ(Object::GetSuperClassID(224), 4);
    // Name lookup is case sensitive, and -1 means not found; 0 could not serve for that because it
    // is the id of Object.
    EXPECT_EQ(Object::StringToClassID("playersettings"), -1);
    EXPECT_EQ(Object::StringToClassID("PlayerSettings"), 129);
    // The root reports 0 as its superclass id although its record has a null base. An unregistered
    // id also gives 0, so this result alone cannot tell Object, a direct child of Object and an
    // unknown id apart.
    EXPECT_EQ(Object::GetSuperClassID(0), 0);
    EXPECT_EQ(Object::GetSuperClassID(7), 0) << "unregistered id";
    EXPECT_EQ(Object::ClassIDToString(7), "");
    EXPECT_EQ(Object::ClassIDToRTTI(7), nullptr);

    int registered = 0;
    // Runs past both ends of the id range, so it also requires a null result, not a bad read, for
    // negative ids and for ids above 235.
    for (int id = -5; id < 400; ++id)
        registered += Object::ClassIDToRTTI(id) != nullptr;
    EXPECT_EQ(registered, static_cast<int>(std::size(kClassTable)));

    for (const ClassRow& row : kClassTable)
    {
        const Object::RTTI* rtti = Object::ClassIDToRTTI(row.id);
        // Stops the test on a null record, since the lines below dereference it.
        ASSERT_NE(rtti, nullptr) << row.name;
        EXPECT_EQ(rtti->className, row.name) << row.id;
        EXPECT_EQ(Object::StringToClassID(row.name), row.id) << row.name;
        EXPECT_EQ(rtti->isAbstract, row.isAbstract) << row.name;
        // Abstractness is recorded twice, as a flag and as a missing factory, and the two must
        // agree.
        EXPECT_EQ(rtti->factory == nullptr, row.isAbstract) << row.name;
        if (row.superClassID < 0)
        {
            EXPECT_EQ(rtti->base, nullptr);
        }
        else
        {
            ASSERT_NE(rtti->base, nullptr) << row.name;
            EXPECT_EQ(rtti->base->classID, row.superClassID) << row.name;
        }
    }
}

// Registers a single class and expects its whole superclass chain to come with it.
// InitializeAllClasses is not called, so the base pointers must already be linked by registration
// itself.
TEST_F(ClassRegistrationTest, TransformRegistersItsSuperclassesFirst)
{
    Transform::RegisterClass();
    // Sorted by id because the scan below collects ids in ascending order; the inheritance order
    // is 4, 2, 18, 0.
    const int expected[] = {0, 2, 4, 18};
    std::vector<int> registered;
    for (int id = 0; id < 236; ++id)
        if (Object::ClassIDToRTTI(id) != nullptr)
            registered.push_back(id);
    // Exact equality also shows that registering Transform pulls in no class outside its own
    // chain.
    EXPECT_EQ(registered, std::vector<int>(std::begin(expected), std::end(expected)));
    // Each record's base was found at its creation, so Object, EditorExtension and Component
    // existed before Transform, in that order.
    const Object::RTTI* transform = Object::ClassIDToRTTI(4);
    // Each link is asserted before the next line follows it, so a broken chain fails the test
    // without dereferencing null.
    ASSERT_NE(transform->base, nullptr);
    EXPECT_EQ(transform->base->classID, 2);
    ASSERT_NE(transform->base->base, nullptr);
    EXPECT_EQ(transform->base->base->classID, 18);
    ASSERT_NE(transform->base->base->base, nullptr);
    EXPECT_EQ(transform->base->base->base->classID, 0);
    EXPECT_EQ(transform->base->base->base->base, nullptr);
}

// Checks the direction, depth and reflexivity of the derived-from relation, then the public query
// against the raw bits.
TEST_F(ClassRegistrationTest, DerivedFromTable)
{
    RegisterEverything();
    EXPECT_TRUE(Bit(4, 2)) << "a Transform is a Component";
    EXPECT_FALSE(Bit(2, 4));
    EXPECT_TRUE(Bit(224, 4));
    // The relation is transitive: 60 has superclass 69, and 69 has superclass 53, so the bit for
    // the pair 60 and 53 must be set although 53 is not the direct superclass.
    EXPECT_TRUE(Bit(60, 53)) << "PolygonCollider2D through PolygonColliderBase2D";
    EXPECT_FALSE(Bit(60, 56)) << "2D colliders are not 3D colliders";
    for (const ClassRow& row : kClassTable)
    {
        EXPECT_TRUE(Bit(row.id, 0)) << row.name;
        // A registered class counts as derived from itself, which callers that ask for a class or
        // its subclasses depend on.
        EXPECT_TRUE(Bit(row.id, row.id)) << row.name;
        EXPECT_EQ(Object::IsDerivedFromClassID(row.id, 2), Bit(row.id, 2)) << row.name;
    }
    // Unregistered ids derive from nothing, not even themselves.
    EXPECT_FALSE(Bit(7, 7));
    // These ids are outside the bitmap's rows, so they go through the public query, which must
    // answer false for them; Bit would compute an index from them unchecked.
    EXPECT_FALSE(Object::IsDerivedFromClassID(300, 0));
    EXPECT_FALSE(Object::IsDerivedFromClassID(-1, 0));
}

// The last argument restricts the result to concrete classes. The ids are expected in ascending
// order.
TEST_F(ClassRegistrationTest, FindAllDerivedClasses)
{
    RegisterEverything();
    std::vector<int> out;
    Object::FindAllDerivedClasses(53, &out, true);
    // Abstract classes 53 and 69 are left out, yet 60 is still found through 69: the filter drops
    // an abstract class from the result without cutting off its subclasses.
    EXPECT_EQ(out, (std::vector<int>{58, 60, 61, 68}));
    out.clear();
    Object::FindAllDerivedClasses(53, &out, false);
    EXPECT_EQ(out, (std::vector<int>{53, 58, 60, 61, 68, 69}));
    // Starts with an entry already in the vector to show that results are added after it.
    // RectTransform has no subclasses in the table, so the search adds just the class itself.
    out = {1};
    Object::FindAllDerivedClasses(224, &out, true);
    EXPECT_EQ(out, (std::vector<int>{1, 224})) << "appends";
}

TEST_F(ClassRegistrationTest, BuiltInModulesRegisterWhenTheShellRegisteredNone)
{
    // The built-in modules are expected only when no module has been registered yet, so the test
    // stops if that precondition fails.
    ASSERT_EQ(GetRegisteredModuleCount(), 0);
    ClassRegistrationContext context;
    RegisterAllAvailableModuleClasses(context);
    EXPECT_EQ(GetRegisteredModuleCount(), 7);
    // Registering the modules must also make the audio interface available, not just add classes.
    EXPECT_NE(GetIAudio(), nullptr);
    Object::InitializeAllClasses();
    // Each module's classes are registered: one probe per module.
    for (int id : {126, 74, 54, 156, 19, 11, 224})
        EXPECT_NE(Object::ClassIDToRTTI(id), nullptr) << id;
    // The core list is not: only the modules' classes and their superclasses.
    EXPECT_EQ(Object::ClassIDToRTTI(20), nullptr);
}

namespace
{
// Outlives the individual tests, so a test must clear it before recording or it would see entries
// from an earlier one.
std::vector<std::string> gCalls;
void FirstInit()
{
    gCalls.push_back("first");
}
void SecondInit()
{
    gCalls.push_back("second");
}
void InitA()
{
    gCalls.push_back("init 4");
}
void InitB()
{
    gCalls.push_back("init 20");
}
void PostA()
{
    gCalls.push_back("post 4");
}
void CleanA()
{
    gCalls.push_back("clean 4");
}
void CleanB()
{
    gCalls.push_back("clean 20");
}
} // namespace

// A second registration for the same class id replaces the first instead of being refused or
// chained: an error is printed and only the later callback runs.
TEST_F(ClassRegistrationTest, SecondCallbackRegistrationIsReportedAndWins)
{
    gCalls.clear();
    // Created before the registrations, so that the message printed by the second one is captured.
    ConsoleCapture capture;
    // The last three arguments are the initialize, post-initialize and clean-up callbacks, in that
    // order. Any of them may be null.
    RegisterInitializeClassCallback(4, nullptr, &FirstInit, nullptr, nullptr);
    RegisterInitializeClassCallback(4, nullptr, &SecondInit, nullptr, nullptr);
    EXPECT_NE(capture.Text().find("ClassID: 4 is already registered. ClassID's have to be unique"), std::string::npos)
        << capture.Text();
    Object::CallInitializeClass();
    EXPECT_EQ(gCalls, (std::vector<std::string>{"second"}));
}

TEST_F(ClassRegistrationTest, ClassCallbacksRunInAscendingClassID)
{
    gCalls.clear();
    // Registered in descending order; run in ascending class id.
    RegisterInitializeClassCallback(20, nullptr, &InitB, nullptr, &CleanB);
    // Class 20 has no post-initialize callback, so that phase must skip it and log only "post 4".
    RegisterInitializeClassCallback(4, nullptr, &InitA, &PostA, &CleanA);
    Object::CallInitializeClass();
    Object::CallPostInitializeClass();
    Object::CleanupAllClasses();
    // The order holds within each phase, and clean-up also ascends; it does not run in the reverse
    // of initialization.
    EXPECT_EQ(gCalls, (std::vector<std::string>{"init 4", "init 20", "post 4", "clean 4", "clean 20"}));
    // The callback table is gone after clean-up.
    gCalls.clear();
    // Calling into the emptied table must be harmless and run nothing.
    Object::CallInitializeClass();
    EXPECT_TRUE(gCalls.empty());
}

// Takes each concrete class through production, identity checks and deletion, and expects null for
// the abstract ones.
TEST_F(ClassRegistrationTest, ProduceEveryConcreteClass)
{
    RegisterEverything();
    for (const ClassRow& row : kClassTable)
    {
        Object* obj = Object::Produce(row.id);
        if (row.isAbstract)
        {
            EXPECT_EQ(obj, nullptr) << row.name;
            continue;
        }
        ASSERT_NE(obj, nullptr) << row.name;
        // The id is read through two different accessors, which must agree with each other and
        // with the id that was asked for.
        EXPECT_EQ(obj->GetClassID(), row.id) << row.name;
        EXPECT_EQ(obj->GetClassIDVirtualInternal(), row.id) << row.name;
        EXPECT_STREQ(obj->GetClassName(), row.name);
        // A produced object must be findable by its instance id at once, without a separate
        // registration step.
        EXPECT_EQ(Object::IDToPointer(obj->GetInstanceID()), obj);
        // Each object is deleted before the next is made, which the final count of zero depends
        // on.
        delete_object_internal(obj);
    }
    EXPECT_EQ(Object::Produce(7), nullptr) << "unknown class";
    EXPECT_EQ(Object::Produce(-3), nullptr);
    // Shows that deletion takes objects out of the loaded set, and that refused requests
    // (abstract, unknown or negative ids) leave nothing behind.
    EXPECT_EQ(Object::GetLoadedObjectCount(), 0);
}
