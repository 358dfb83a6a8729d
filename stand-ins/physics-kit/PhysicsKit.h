#pragma once
// The physics kit: the SDK, scenes, materials and rigid actors the engine's 3D physics drives,
// as a layer over Bullet's float build. The engine sees only these classes; Bullet stays inside
// the kit's sources.
//
// Sections:
//   1. Values: vectors, quaternions, parameters, flags and error codes.
//   2. What the engine gives the kit: the allocator and the error stream.
//   3. Descriptors of scenes, materials, bodies and actors.
//   4. NxPhysicsSDK, NxScene, NxMaterial, NxActor.
//   5. Creation of the SDK and of cooking.
//   6. Cooked meshes: streams, cooking, triangle meshes, convex meshes and height fields.
//   7. For tests: the recording view of every kit call, and fault injection.
//   8. Cloth: cloth meshes, cooking, cloths and their receive buffers.
//
// Semantics the engine relies on:
//   - NxScene::simulate(dt) advances by one step of exactly dt (timing method 1) and
//     simulate(0) runs collision detection only; fetchResults(1, true) then completes the step.
//   - Every operation that takes a position, rotation, velocity, force or time refuses a value
//     that is infinite or not a number: it reports kNxErrorInvalidParameter with
//     "Invalid parameter because it was infinity or nan." and keeps the old state.
//   - Material 0 is the scene's default material; it exists from the scene's creation on.
//     When two materials meet, the larger combine-mode number decides how both values combine.
//     Each contact takes its friction (static while the surfaces rest on each other, dynamic
//     while they slide) and its restitution from the materials of its two shapes; surfaces that
//     meet slower than the bounce threshold (kNxBounceThreshold) do not bounce.
//   - The group collision table is applied to each pair of shapes, not to actors.
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <vector>

class NxScene;
class NxActor;

// ---------------------------------------------------------------------------------------------
// 1. Values

struct NxVec3
{
    float x, y, z;
};

struct NxQuat
{
    float x, y, z, w;
};

// The SDK's global parameters, by number. Each is stored as given; the kit reads some of them.
enum NxParameter
{
    kNxSkinWidth = 1,
    kNxDefaultSleepLinearVelocitySquared = 2,  // bodies created with sleep velocity -1
    kNxDefaultSleepAngularVelocitySquared = 3, // likewise
    kNxBounceThreshold = 4,                    // negative
    kNxMaxAngularVelocity = 7,                 // bodies created with maximum angular velocity -1
    kNxContinuousCollisionDetection = 8,
    kNxParameter73 = 73,
    kNxParameter98 = 98,
    kNxParameterCount = 128
};

// Body flags (NxBodyDesc::flags, NxActor::raiseBodyFlag).
enum NxBodyFlag : uint32_t
{
    kNxBodyDisableGravity = 1,
    kNxBodyFrozenPositionX = 2,
    kNxBodyFrozenPositionY = 4,
    kNxBodyFrozenPositionZ = 8,
    kNxBodyFrozenRotationX = 16,
    kNxBodyFrozenRotationY = 32,
    kNxBodyFrozenRotationZ = 64,
    kNxBodyFrozen = 126,
    kNxBodyKinematic = 128,
};

// Material flags.
enum NxMaterialFlag : uint32_t
{
    kNxMaterialAnisotropic = 1,
    kNxMaterialDisableFriction = 16,
};

// Combine modes: when two materials touch, the larger number wins.
enum NxCombineMode
{
    kNxCombineAverage = 0,
    kNxCombineMin = 1,
    kNxCombineMultiply = 2,
    kNxCombineMax = 3,
};

// Force modes of NxActor::addForce and its kin.
enum NxForceMode
{
    kNxForce = 0,
    kNxImpulse = 1,
    kNxVelocityChange = 2,
    kNxSmoothImpulse = 3,
    kNxSmoothVelocityChange = 4,
    kNxAcceleration = 5,
};

// Contact-report pair flags of actor groups.
enum NxContactPairFlag : uint32_t
{
    kNxNotifyOnStartTouch = 2,
    kNxNotifyOnEndTouch = 4,
    kNxNotifyOnTouch = 8,
};

// Shape types, shape flags and the shape kinds a scene query looks at.
enum NxShapeType
{
    kNxShapeSphere = 1,
    kNxShapeBox = 2,
    kNxShapeCapsule = 3,
    kNxShapeWheel = 4,
    kNxShapeConvex = 5,
    kNxShapeMesh = 6,
    kNxShapeHeightField = 7,
};
enum NxShapeFlag : uint32_t
{
    kNxTriggerOnEnter = 1,
    kNxTriggerOnLeave = 2,
    kNxTriggerOnStay = 4,
    kNxTriggerEnable = 7,
    kNxShapeVisualization = 8,
    kNxShapeDisableRaycasting = 64,
    kNxShapeDynamicDynamicCCD = 8192,
    kNxShapeClothTwoway = 1u << 20,
    kNxShapeSoftbodyTwoway = 1u << 21,
};
enum NxShapesType
{
    kNxStaticShapes = 1,
    kNxDynamicShapes = 2,
    kNxAllShapes = 3,
};

// A rotation (row-major 3 x 3) and a translation.
struct NxMat34
{
    float M[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    NxVec3 t = {0.0f, 0.0f, 0.0f};
};

struct NxBounds3
{
    NxVec3 min, max;
};

struct NxRay
{
    NxVec3 orig;
    NxVec3 dir; // unit length
};

// Error codes passed to NxUserOutputStream::reportError.
enum NxErrorCode
{
    kNxErrorInvalidParameter = 1,
    kNxErrorInvalidOperation = 2,
    kNxErrorOutOfMemory = 3,
};

// fetchResults status: rigid bodies finished.
constexpr int kNxRigidBodyFinished = 1;
// Timing methods: fixed substeps, or one step of exactly the time given.
constexpr int kNxTimestepFixed = 0;
constexpr int kNxTimestepVariable = 1;
// The SDK version word the engine asks for.
constexpr uint32_t kNxSdkVersion = 0x02080300;
constexpr int kNxGroupCount = 32;

// ---------------------------------------------------------------------------------------------
// 2. What the engine gives the kit

class NxUserAllocator
{
public:
    virtual void* mallocDebug(size_t size, const char* fileName, int line, const char* className, int type) = 0;
    virtual void* malloc(size_t size) = 0;
    virtual void* realloc(void* memory, size_t size) = 0;
    virtual void free(void* memory) = 0;

protected:
    ~NxUserAllocator() = default;
};

class NxUserOutputStream
{
public:
    virtual void reportError(int code, const char* message, const char* file, int line) = 0;
    // 0: go on.
    virtual int reportAssertViolation(const char* message, const char* file, int line) = 0;
    virtual void print(const char* message) = 0;

protected:
    ~NxUserOutputStream() = default;
};

// The kit's containers allocate through the SDK's allocator, like its objects.
void* NxKitAllocate(size_t size);
void NxKitFree(void* memory);
template <class T> struct NxKitStdAllocator
{
    typedef T value_type;
    NxKitStdAllocator() = default;
    template <class U> NxKitStdAllocator(const NxKitStdAllocator<U>&) {}
    T* allocate(size_t count) { return static_cast<T*>(NxKitAllocate(count * sizeof(T))); }
    void deallocate(T* memory, size_t) { NxKitFree(memory); }
    template <class U> bool operator==(const NxKitStdAllocator<U>&) const { return true; }
    template <class U> bool operator!=(const NxKitStdAllocator<U>&) const { return false; }
};
template <class T> using NxKitVector = std::vector<T, NxKitStdAllocator<T>>;

// Told, when a step is fetched, which dynamic actors fell asleep or woke up since the last fetch
// (in the step, or through calls between steps).
class NxSleepListener
{
public:
    virtual void onWake(NxActor** actors, int count) = 0;
    virtual void onSleep(NxActor** actors, int count) = 0;

protected:
    ~NxSleepListener() = default;
};

// ---------------------------------------------------------------------------------------------
// 3. Descriptors

struct NxPhysicsSDKDesc
{
    uint32_t fields[7] = {};
};

struct NxSceneDesc
{
    NxVec3 gravity = {0.0f, 0.0f, 0.0f};
    float maxTimestep = 1.0f / 60.0f;
    uint32_t maxIterations = 8;
    int timeStepMethod = kNxTimestepFixed;
};

struct NxMaterialDesc
{
    float dynamicFriction = 0.0f;
    float staticFriction = 0.0f;
    float restitution = 0.0f;
    float dynamicFrictionV = 0.0f;
    float staticFrictionV = 0.0f;
    NxVec3 dirOfAnisotropy = {1.0f, 0.0f, 0.0f};
    uint32_t flags = 0;
    int frictionCombineMode = kNxCombineAverage;
    int restitutionCombineMode = kNxCombineAverage;
};

struct NxBodyDesc
{
    NxVec3 massSpaceInertia = {0.0f, 0.0f, 0.0f};
    float mass = 0.0f;
    NxVec3 cmassLocalPosition = {0.0f, 0.0f, 0.0f};
    NxVec3 linearVelocity = {0.0f, 0.0f, 0.0f};
    NxVec3 angularVelocity = {0.0f, 0.0f, 0.0f};
    float wakeUpCounter = 0.39999998f; // 0 creates the body asleep
    float linearDamping = 0.0f;
    float angularDamping = 0.05f;
    float maxAngularVelocity = -1.0f; // -1: the SDK's
    float sleepLinearVelocity = -1.0f;
    float sleepAngularVelocity = -1.0f;
    float sleepEnergyThreshold = -1.0f;
    uint32_t flags = 0x900;
    uint32_t solverIterationCount = 4;
    float contactReportThreshold = 3.402823466e+38f;
};

// A continuous-collision skeleton: a closed triangle mesh the kit keeps a copy of.
struct NxSimpleTriangleMesh
{
    uint32_t numVertices = 0;
    uint32_t numTriangles = 0;
    uint32_t pointStrideBytes = 12;
    uint32_t triangleStrideBytes = 12;
    const void* points = nullptr;
    const void* triangles = nullptr;
};
class NxCCDSkeleton
{
public:
    int getNbVertices() const { return static_cast<int>(m_Points.size() / 3); }
    int getNbTriangles() const { return static_cast<int>(m_Indices.size() / 3); }
    const float* getPoints() const { return m_Points.data(); }
    const uint32_t* getIndices() const { return m_Indices.data(); }

private:
    friend class NxPhysicsSDK;
    NxKitVector<float> m_Points;
    NxKitVector<uint32_t> m_Indices;
};

// What every shape description carries; the kinds below add their sizes.
struct NxShapeDesc
{
    int type;
    NxMat34 localPose;
    uint32_t shapeFlags = kNxShapeVisualization | kNxShapeClothTwoway | kNxShapeSoftbodyTwoway;
    uint16_t group = 0;
    uint16_t materialIndex = 0;
    NxCCDSkeleton* ccdSkeleton = nullptr;
    float density = 1.0f;
    float mass = -1.0f;
    float skinWidth = -1.0f; // -1: the SDK's
    void* userData = nullptr;

    // The kit's validity test: a finite pose, a group below 32, a material index other than
    // 0xFFFF, a skin width of -1 or not negative, and the kind's own sizes.
    bool isValid() const;

protected:
    explicit NxShapeDesc(int shapeType) : type(shapeType) {}
    ~NxShapeDesc() = default;
};
struct NxBoxShapeDesc : NxShapeDesc
{
    NxVec3 dimensions = {1.0f, 1.0f, 1.0f}; // half sizes: finite, not negative
    NxBoxShapeDesc() : NxShapeDesc(kNxShapeBox) {}
};
struct NxSphereShapeDesc : NxShapeDesc
{
    float radius = 1.0f; // finite, positive
    NxSphereShapeDesc() : NxShapeDesc(kNxShapeSphere) {}
};
struct NxCapsuleShapeDesc : NxShapeDesc
{
    float radius = 1.0f; // finite, positive
    float height = 1.0f; // between the cap centres along the shape's Y axis: finite, positive
    uint32_t flags = 0;  // kNxSweptShape: the capsule stands for a swept line
    NxCapsuleShapeDesc() : NxShapeDesc(kNxShapeCapsule) {}
};

// Capsule flags: the capsule is a line swept with the body (kept; collides as any capsule).
constexpr uint32_t kNxSweptShape = 1;

// A wheel's suspension spring.
struct NxSpringDesc
{
    float spring = 0.0f;
    float damper = 0.0f;
    float targetValue = 0.0f;
};
// A tire's force against its slip: a line from (0, 0) to the extremum, a line on to the
// asymptote, flat beyond; times the stiffness.
struct NxTireFunctionDesc
{
    float extremumSlip = 1.0f;
    float extremumValue = 0.02f;
    float asymptoteSlip = 2.0f;
    float asymptoteValue = 0.01f;
    float stiffnessFactor = 1000000.0f;
    // The extremum slip positive and below the asymptote slip, both values positive, the
    // stiffness not negative.
    bool isValid() const;
    float hermiteEval(float slip) const;
};
// Wheel flags: the tire functions read slip velocities.
enum NxWheelShapeFlag : uint32_t
{
    kNxWheelInputLateralSlipVelocity = 2,
    kNxWheelInputLongitudalSlipVelocity = 4,
};
struct NxWheelShapeDesc : NxShapeDesc
{
    float radius = 1.0f;
    float suspensionTravel = 1.0f;
    NxSpringDesc suspension;
    NxTireFunctionDesc longitudalTireForceFunction;
    NxTireFunctionDesc lateralTireForceFunction;
    float inverseWheelMass = 1.0f;
    uint32_t wheelFlags = 0;
    float motorTorque = 0.0f;
    float brakeTorque = 0.0f;
    float steerAngle = 0.0f;
    void* wheelContactModify = nullptr;
    NxWheelShapeDesc() : NxShapeDesc(kNxShapeWheel) {}
};

class NxTriangleMesh;
class NxConvexMesh;
// Mesh shape flags: spheres roll smoothly over the mesh's inner edges.
constexpr uint32_t kNxMeshSmoothSphereCollisions = 1;
struct NxTriangleMeshShapeDesc : NxShapeDesc
{
    NxTriangleMesh* meshData = nullptr; // required
    uint32_t meshFlags = 0;
    int meshPagingMode = 0;
    NxTriangleMeshShapeDesc() : NxShapeDesc(kNxShapeMesh) {}
};
struct NxConvexShapeDesc : NxShapeDesc
{
    NxConvexMesh* meshData = nullptr; // required
    uint32_t meshFlags = 0;
    NxConvexShapeDesc() : NxShapeDesc(kNxShapeConvex) {}
};
class NxHeightField;
// A height field placed with its first sample at the shape's origin: sample (row r, column c) of
// height h stands at (r × rowScale, h × heightScale, c × columnScale). A triangle's material is
// (materialIndexHighBits << 7) | its sample's 7 material bits; a triangle whose material equals
// holeMaterial is a hole (rays and bodies pass).
struct NxHeightFieldShapeDesc : NxShapeDesc
{
    NxHeightField* heightField = nullptr; // required
    float heightScale = 1.0f;             // finite, not 0
    float rowScale = 1.0f;                // finite, positive
    float columnScale = 1.0f;             // finite, positive
    uint16_t materialIndexHighBits = 0;   // below 512
    uint16_t holeMaterial = 0;
    uint32_t meshFlags = 0; // kNxMeshSmoothSphereCollisions is accepted and has no effect
    NxHeightFieldShapeDesc() : NxShapeDesc(kNxShapeHeightField) {}
};

struct NxActorDesc
{
    NxVec3 position = {0.0f, 0.0f, 0.0f};
    NxQuat orientation = {0.0f, 0.0f, 0.0f, 1.0f};
    const NxBodyDesc* body = nullptr; // none: a static actor
    void* userData = nullptr;
    uint16_t group = 0;
    // The shapes the actor is made with; an invalid one makes creation fail.
    std::vector<const NxShapeDesc*> shapes;
};

// ---------------------------------------------------------------------------------------------
// 4. The kit's objects

class NxMaterial;
struct NxKitWorld;
struct NxKitBody;

class NxPhysicsSDK
{
public:
    bool setParameter(int parameter, float value);
    float getParameter(int parameter) const;
    NxScene* createScene(const NxSceneDesc& desc);
    void releaseScene(NxScene& scene);
    int getNbScenes() const { return static_cast<int>(m_Scenes.size()); }
    // Releases every scene left, then the SDK.
    void release();

    NxUserOutputStream* getOutputStream() const { return m_Output; }
    // None for a mesh without vertices or triangles, or with an index out of range.
    NxCCDSkeleton* createCCDSkeleton(const NxSimpleTriangleMesh& mesh);
    void releaseCCDSkeleton(NxCCDSkeleton& skeleton);
    // Meshes from cooked streams (NxCookTriangleMesh, NxCookConvexMesh): none for a stream that
    // does not hold one. Nothing is cooked again. A mesh lives until it is released; releasing
    // one that shapes still use is refused.
    NxTriangleMesh* createTriangleMesh(const class NxStream& stream);
    bool releaseTriangleMesh(NxTriangleMesh& mesh);
    NxConvexMesh* createConvexMesh(const class NxStream& stream);
    bool releaseConvexMesh(NxConvexMesh& mesh);
    int getNbTriangleMeshes() const { return m_NbTriangleMeshes; }
    int getNbConvexMeshes() const { return m_NbConvexMeshes; }
    // Height fields: none for a description without samples.
    class NxHeightField* createHeightField(const struct NxHeightFieldDesc& desc);
    void releaseHeightField(class NxHeightField& heightField);
    int getNbHeightFields() const { return m_NbHeightFields; }
    // Cloth meshes from streams cooked by NxCookClothMesh; none for any other stream.
    class NxClothMesh* createClothMesh(const class NxStream& stream);
    // Refused (false) while a cloth still uses the mesh.
    bool releaseClothMesh(class NxClothMesh& mesh);
    int getNbClothMeshes() const { return m_NbClothMeshes; }

    static void* operator new(size_t size);
    static void operator delete(void* memory);

private:
    friend NxPhysicsSDK* NxCreatePhysicsSDK(uint32_t, NxUserAllocator*, NxUserOutputStream*, const NxPhysicsSDKDesc&,
                                            int*);
    // The kit reads its parameters without recording a call.
    friend class NxScene;
    friend class NxActor;
    friend struct NxKitAccess;
    NxPhysicsSDK(NxUserAllocator* allocator, NxUserOutputStream* output, const NxPhysicsSDKDesc& desc);
    ~NxPhysicsSDK();

    NxUserAllocator* m_Allocator;
    NxUserOutputStream* m_Output;
    NxPhysicsSDKDesc m_Desc;
    float m_Parameters[kNxParameterCount];
    NxKitVector<NxScene*> m_Scenes;
    int m_NbTriangleMeshes = 0;
    int m_NbConvexMeshes = 0;
    int m_NbHeightFields = 0;
    int m_NbClothMeshes = 0;
};

class NxMaterial
{
public:
    int getMaterialIndex() const { return m_Index; }
    void loadFromDesc(const NxMaterialDesc& desc);
    void saveToDesc(NxMaterialDesc& desc) const;
    void setDirOfAnisotropy(const NxVec3& direction);
    NxVec3 getDirOfAnisotropy() const { return m_Desc.dirOfAnisotropy; }
    void setFlags(uint32_t flags);
    uint32_t getFlags() const { return m_Desc.flags; }
    float getRestitution() const { return m_Desc.restitution; }
    NxScene& getScene() const { return *m_Scene; }

    static void* operator new(size_t size);
    static void operator delete(void* memory);

private:
    friend class NxScene;
    friend struct NxKitAccess;
    NxMaterial(NxScene& scene, int index, const NxMaterialDesc& desc) : m_Scene(&scene), m_Index(index), m_Desc(desc) {}

    NxScene* m_Scene;
    int m_Index;
    NxMaterialDesc m_Desc;
};

// What two touching materials give: the larger combine mode of each pair decides.
struct NxCombinedMaterial
{
    float dynamicFriction;
    float staticFriction;
    float restitution;
};
NxCombinedMaterial NxCombineMaterials(const NxMaterialDesc& a, const NxMaterialDesc& b);

class NxShape;

// One ray hit: the shape, where and at what distance along the ray, and the surface normal there.
struct NxRaycastHit
{
    NxShape* shape = nullptr;
    NxVec3 worldImpact = {0.0f, 0.0f, 0.0f};
    NxVec3 worldNormal = {0.0f, 0.0f, 0.0f};
    float distance = 0.0f;
    uint32_t faceID = 0;
    float u = 0.0f, v = 0.0f;
    uint16_t materialIndex = 0;
};
// Told each hit of raycastAllShapes; returning false stops the query.
class NxUserRaycastReport
{
public:
    virtual bool onHit(const NxRaycastHit& hit) = 0;

protected:
    ~NxUserRaycastReport() = default;
};

// ---- Reports: what the kit tells the engine from inside fetchResults ----

// A trigger shape and a colliding shape of another actor began (kNxTriggerOnEnter), went on
// (kNxTriggerOnStay) or stopped (kNxTriggerOnLeave) overlapping; reported as the trigger shape's
// flags ask. Pairs of two static actors and pairs of two triggers are not tracked.
class NxUserTriggerReport
{
public:
    virtual void onTrigger(NxShape& triggerShape, NxShape& otherShape, uint32_t status) = 0;

protected:
    ~NxUserTriggerReport() = default;
};

// The contact stream of one reported actor pair: per pair of touching shapes, patches of
// points sharing one normal. Normals point from the pair's second actor towards its first.
struct NxContactPatch
{
    NxVec3 normal;
    const NxVec3* points;
    uint32_t nbPoints;
};
struct NxContactShapePair
{
    NxShape* shapes[2];    // on actors[0] and actors[1]
    bool deletedShapes[2]; // a deleted shape is not to be read
    const NxContactPatch* patches;
    uint32_t nbPatches;
};
struct NxContactPair
{
    NxActor* actors[2]; // of a dynamic and a static actor, the dynamic one first
    NxVec3 sumNormalForce;
    NxVec3 sumFrictionForce;
    const NxContactShapePair* shapePairs; // none for a pair that stopped touching
    uint32_t nbShapePairs;
};
// Told per actor pair whose actor groups ask for reports (setActorGroupPairFlags): the events of
// the step (kNxNotifyOnStartTouch, kNxNotifyOnEndTouch, kNxNotifyOnTouch; several may be set
// when a pair started and stopped touching within one simulate call's substeps).
class NxUserContactReport
{
public:
    virtual void onContactNotify(NxContactPair& pair, uint32_t events) = 0;

protected:
    ~NxUserContactReport() = default;
};

// Joints between two actors, or between an actor and the world (actor none). Each side's frame
// is given in its actor's frame (the world's for no actor): an anchor, an axis and a normal.
enum NxJointType
{
    kNxJointRevolute = 1,
    kNxJointD6 = 9,
    kNxJointDistance = 11,
};
enum NxJointFlag : uint32_t
{
    kNxJointCollisionEnabled = 1, // the two actors still collide with each other
    kNxJointVisualization = 2,
};
enum NxJointState
{
    kNxJointUnbound = 0, // an actor it joined was released
    kNxJointSimulating = 1,
    kNxJointBroken = 2, // the force or torque passed its maximum
};
struct NxJointDesc
{
    NxActor* actor[2] = {nullptr, nullptr};
    NxVec3 localNormal[2] = {{1, 0, 0}, {1, 0, 0}};
    NxVec3 localAxis[2] = {{0, 0, 1}, {0, 0, 1}};
    NxVec3 localAnchor[2] = {{0, 0, 0}, {0, 0, 0}};
    float maxForce = 3.402823466e+38f;
    float maxTorque = 3.402823466e+38f;
    float solverExtrapolationFactor = 1.0f;
    uint32_t useAccelerationSpring = 0;
    void* userData = nullptr;
    const char* name = nullptr;
    uint32_t jointFlags = kNxJointVisualization;
    NxJointType getType() const { return m_Type; }

protected:
    explicit NxJointDesc(NxJointType type) : m_Type(type) {}

private:
    NxJointType m_Type;
};
struct NxJointLimitDesc
{
    float value = 0.0f;
    float restitution = 0.0f;
    float hardness = 1.0f;
};
struct NxJointLimitPairDesc
{
    NxJointLimitDesc low, high;
};
struct NxMotorDesc
{
    float velTarget = 3.402823466e+38f;
    float maxForce = 0.0f;
    bool freeSpin = false;
};
// A hinge about the sides' local axes: the angle is the turn of side 1's normal from side 0's.
enum NxRevoluteJointFlag : uint32_t
{
    kNxRevoluteLimitEnabled = 1,
    kNxRevoluteMotorEnabled = 2,
    kNxRevoluteSpringEnabled = 4, // a torque toward the target angle
};
struct NxRevoluteJointDesc : NxJointDesc
{
    NxRevoluteJointDesc() : NxJointDesc(kNxJointRevolute) {}
    NxJointLimitPairDesc limit;
    NxMotorDesc motor;
    NxSpringDesc spring;
    float projectionDistance = 1.0f;
    float projectionAngle = 0.0872f;
    uint32_t flags = 0;
    int projectionMode = 0;
};
// The distance between the two anchors kept within [minDistance, maxDistance]; with the spring
// on, a spring and damper pull it back into the range instead of a hard stop.
enum NxDistanceJointFlag : uint32_t
{
    kNxDistanceMaxEnabled = 1,
    kNxDistanceMinEnabled = 2,
    kNxDistanceSpringEnabled = 4,
};
struct NxDistanceJointDesc : NxJointDesc
{
    NxDistanceJointDesc() : NxJointDesc(kNxJointDistance) {}
    float maxDistance = 0.0f;
    float minDistance = 0.0f;
    NxSpringDesc spring;
    uint32_t flags = 0;
};
// Six motions of side 1's frame against side 0's: translation along x (the axis), y (the
// normal) and z, the twist about x and the swings about y and z.
enum NxD6Motion
{
    kNxD6MotionLocked = 0,
    kNxD6MotionLimited = 1,
    kNxD6MotionFree = 2,
};
enum NxD6DriveType : uint32_t
{
    kNxD6DrivePosition = 1,
    kNxD6DriveVelocity = 2,
};
enum NxD6JointFlag : uint32_t
{
    kNxD6SlerpDrive = 1,
    kNxD6GearEnabled = 2,
};
struct NxJointLimitSoftDesc
{
    float value = 0.0f;
    float restitution = 0.0f;
    float spring = 0.0f;
    float damping = 0.0f;
};
struct NxJointLimitSoftPairDesc
{
    NxJointLimitSoftDesc low, high;
};
struct NxJointDriveDesc
{
    uint32_t driveType = 0;
    float spring = 0.0f;
    float damping = 0.0f;
    float forceLimit = 3.402823466e+38f;
};
struct NxD6JointDesc : NxJointDesc
{
    NxD6JointDesc() : NxJointDesc(kNxJointD6) {}
    int xMotion = kNxD6MotionFree, yMotion = kNxD6MotionFree, zMotion = kNxD6MotionFree;
    int swing1Motion = kNxD6MotionFree, swing2Motion = kNxD6MotionFree, twistMotion = kNxD6MotionFree;
    NxJointLimitSoftDesc linearLimit;
    NxJointLimitSoftDesc swing1Limit;
    NxJointLimitSoftDesc swing2Limit;
    NxJointLimitSoftPairDesc twistLimit;
    NxJointDriveDesc xDrive, yDrive, zDrive;
    NxJointDriveDesc swingDrive, twistDrive, slerpDrive;
    NxVec3 drivePosition = {0, 0, 0};
    NxQuat driveOrientation = {0, 0, 0, 1};
    NxVec3 driveLinearVelocity = {0, 0, 0};
    NxVec3 driveAngularVelocity = {0, 0, 0};
    int projectionMode = 0;
    float projectionDistance = 0.1f;
    float projectionAngle = 0.0872f;
    float gearRatio = 1.0f;
    uint32_t flags = 0;
};

// A joint of a scene. Each step the force and torque it applied are measured against its
// maximums; past one it breaks: it stops acting, the scene's notify hears of it in the fetch
// (with the impulse of the breaking substep), and an answer of true releases it.
class NxJoint
{
public:
    void* userData = nullptr;

    NxJointType getType() const { return m_Type; }
    NxJointState getState() const { return m_State; }
    NxScene& getScene() const { return *m_Scene; }
    // A descriptor of another type is left as it is.
    void saveToDesc(NxRevoluteJointDesc& desc) const;
    void saveToDesc(NxDistanceJointDesc& desc) const;
    void saveToDesc(NxD6JointDesc& desc) const;
    // The joint takes the descriptor's values; a broken joint stays broken.
    void loadFromDesc(const NxRevoluteJointDesc& desc);
    void loadFromDesc(const NxDistanceJointDesc& desc);
    void loadFromDesc(const NxD6JointDesc& desc);
    // A D6 joint's drive target orientation.
    void setDriveOrientation(const NxQuat& orientation);

    static void* operator new(size_t size);
    static void operator delete(void* memory);

private:
    friend class NxScene;
    friend struct NxKitAccess;
    friend void NxKitJointPreTick(NxScene& scene, float dt);
    friend void NxKitJointTick(NxScene& scene, float dt);
    NxJoint(NxScene& scene, NxJointType type) : m_Scene(&scene), m_Type(type) {}
    ~NxJoint();
    void Build();
    void Unbind();

    NxScene* m_Scene;
    NxJointType m_Type;
    NxJointState m_State = kNxJointSimulating;
    NxRevoluteJointDesc m_Revolute;
    NxDistanceJointDesc m_Distance;
    NxD6JointDesc m_D6;
    struct NxKitJoint* m_Kit = nullptr; // the Bullet constraint and its feedback
};
// Broken joints, and actors woken or fallen asleep in the step. A joint whose break is answered
// with true is released by the kit.
class NxUserNotify
{
public:
    virtual bool onJointBreak(float breakingImpulse, NxJoint& brokenJoint) = 0;
    virtual void onWake(NxActor** actors, uint32_t count) = 0;
    virtual void onSleep(NxActor** actors, uint32_t count) = 0;

protected:
    ~NxUserNotify() = default;
};

// A shape on an actor. Its pose is kept relative to the actor; the global pose is the actor's
// pose times the local one. Ray and overlap tests are exact (no margin): a box may be flat.
class NxShape
{
public:
    void* userData = nullptr;

    int getType() const { return m_Type; }
    NxActor& getActor() const { return *m_Actor; }
    void setGroup(uint16_t group);
    uint16_t getGroup() const { return m_Group; }
    void setFlag(uint32_t flag, bool value);
    bool getFlag(uint32_t flag) const { return (m_Flags & flag) != 0; }
    uint32_t getFlags() const { return m_Flags; }
    void setLocalPose(const NxMat34& pose);
    NxMat34 getLocalPose() const { return m_LocalPose; }
    // The actor stays where it is; the shape's local pose follows.
    void setGlobalPose(const NxMat34& pose);
    NxMat34 getGlobalPose() const;
    void getWorldBounds(NxBounds3& bounds) const;
    void setMaterial(uint16_t index);
    uint16_t getMaterial() const { return m_Material; }
    NxCCDSkeleton* getCCDSkeleton() const { return m_Skeleton; }
    // With the SDK's continuous collision on (kNxContinuousCollisionDetection), a dynamic actor
    // whose shapes carry skeletons is swept between steps as a sphere the size of its smallest
    // skeleton, so a fast body stops at a thin wall instead of passing through it.
    void setCCDSkeleton(NxCCDSkeleton* skeleton);

    // Box half sizes; sphere and capsule radius; capsule height between the cap centres. Each
    // refuses a value of the wrong kind of shape, a negative one or one that is not finite.
    void setDimensions(const NxVec3& halfSizes);
    NxVec3 getDimensions() const { return m_Dimensions; }
    void setRadius(float radius);
    float getRadius() const { return m_Radius; }
    void setHeight(float height);
    float getHeight() const { return m_Height; }
    // The cooked mesh of a triangle-mesh or convex shape (none for the other kinds), and its
    // mesh flags.
    NxTriangleMesh* getTriangleMesh() const { return m_Type == kNxShapeMesh ? m_TriangleMesh : nullptr; }
    NxConvexMesh* getConvexMesh() const { return m_Type == kNxShapeConvex ? m_ConvexMesh : nullptr; }
    // A height-field shape's field (none for the other kinds) and its scales and material bits.
    NxHeightField* getHeightField() const { return m_Type == kNxShapeHeightField ? m_HeightField : nullptr; }
    float getHeightScale() const { return m_HeightScale; }
    float getRowScale() const { return m_RowScale; }
    float getColumnScale() const { return m_ColumnScale; }
    uint16_t getMaterialIndexHighBits() const { return m_MaterialHighBits; }
    uint16_t getHoleMaterial() const { return m_HoleMaterial; }
    uint32_t getMeshFlags() const { return m_MeshFlags; }
    // Wheel shapes: the suspension and tires (refused on other kinds), the description as it is
    // now (none for other kinds), and the compression and ground contact of the last substep.
    void setSuspensionTravel(float travel);
    void setSuspension(const NxSpringDesc& spring);
    void setLongitudalTireForceFunction(const NxTireFunctionDesc& curve);
    void setLateralTireForceFunction(const NxTireFunctionDesc& curve);
    void setInverseWheelMass(float inverseMass);
    const NxWheelShapeDesc* getWheelDesc() const;
    float getWheelCompression() const;
    bool isWheelTouching() const;
    // A capsule's own flags (kNxSweptShape).
    uint32_t getCapsuleFlags() const { return m_CapsuleFlags; }

    // The ray's first entry into the shape within maxDist, in the shape's own frame. A ray that
    // starts inside hits at distance 0 with the reversed direction as normal. On a triangle
    // mesh the hit is the nearest triangle crossed (either side): its index is the face id and
    // (u, v) the barycentric place, the point being (1 - u - v) p0 + u p1 + v p2 of the cooked
    // triangle; on a convex mesh, the entry through the hull's face planes; on a height field,
    // the first triangle crossed that is not a hole, walking the cells under the ray: the face id
    // is 2 × (row × (columns − 1) + column) plus 1 for the cell's second triangle, the normal
    // faces up and the hit's material is the triangle's.
    bool raycast(const NxRay& ray, float maxDist, NxRaycastHit& hit) const;

    static void* operator new(size_t size);
    static void operator delete(void* memory);

private:
    friend class NxActor;
    friend class NxScene;
    friend struct NxKitAccess;
    friend void NxKitWheelTick(NxScene& scene, float dt);
    friend void NxKitNearTriangles(const NxShape& shape, const NxBounds3& local, NxKitVector<float>& corners);
    NxShape(NxActor& actor, const NxShapeDesc& desc);
    ~NxShape();
    void ApplySize();
    // The query tree follows the shape; `simulated`: the simulation moved its body.
    void Moved(bool simulated = false);

    NxActor* m_Actor;
    int m_Type;
    uint16_t m_Group;
    uint16_t m_Material;
    uint32_t m_Flags;
    NxMat34 m_LocalPose;
    NxVec3 m_Dimensions = {0.0f, 0.0f, 0.0f};
    float m_Radius = 0.0f;
    float m_Height = 0.0f;
    NxTriangleMesh* m_TriangleMesh = nullptr;
    NxConvexMesh* m_ConvexMesh = nullptr;
    NxHeightField* m_HeightField = nullptr;
    float m_HeightScale = 0.0f, m_RowScale = 0.0f, m_ColumnScale = 0.0f;
    uint16_t m_MaterialHighBits = 0, m_HoleMaterial = 0;
    uint32_t m_MeshFlags = 0;
    uint32_t m_CapsuleFlags = 0;
    struct NxKitWheel* m_Wheel = nullptr;
    NxCCDSkeleton* m_Skeleton;
    struct NxKitShape* m_Kit; // the Bullet shape and the query tree's leaf
};

class NxScene
{
public:
    void setGravity(const NxVec3& gravity);
    NxVec3 getGravity() const { return m_Gravity; }
    void setTiming(float maxTimestep, uint32_t maxIterations, int method);
    void getTiming(float& maxTimestep, uint32_t& maxIterations, int& method) const;

    void simulate(float elapsedTime);
    // The same step in pieces that follow one another, each on any thread but never two at once:
    // beginSimulate, then, when it returns true, simulatePiece until it returns false. The
    // bodies step in the first; each cloth's step is a piece for its start, one for each round
    // of its solver and one for its end, and the scene's last checks come with the last piece.
    bool beginSimulate(float elapsedTime);
    bool simulatePiece();
    void flushStream();
    bool fetchResults(int status, bool block);
    void flushCaches();
    void setSleepListener(NxSleepListener* listener);
    // The report receivers; none installed means none told. Each is called only inside
    // fetchResults.
    void setUserTriggerReport(NxUserTriggerReport* report);
    NxUserTriggerReport* getUserTriggerReport() const { return m_TriggerReport; }
    void setUserContactReport(NxUserContactReport* report);
    NxUserContactReport* getUserContactReport() const { return m_ContactReport; }
    void setUserNotify(NxUserNotify* notify);
    NxUserNotify* getUserNotify() const { return m_Notify; }

    // The shape-group collision table (32 x 32, symmetric), applied to each pair of shapes.
    void setGroupCollisionFlag(int group1, int group2, bool collide);
    bool getGroupCollisionFlag(int group1, int group2) const;
    // Contact-report flags of a pair of actor groups (symmetric).
    void setActorGroupPairFlags(int group1, int group2, uint32_t flags);
    uint32_t getActorGroupPairFlags(int group1, int group2) const;

    NxMaterial* createMaterial(const NxMaterialDesc& desc);
    void releaseMaterial(NxMaterial& material);
    NxMaterial* getMaterialFromIndex(int index) const;
    int getNbMaterials() const;

    NxActor* createActor(const NxActorDesc& desc);
    void releaseActor(NxActor& actor);
    int getNbActors() const { return static_cast<int>(m_Actors.size()); }
    NxActor* const* getActors() const { return m_Actors.data(); }
    // The shapes on static and on dynamic actors, and the joints that exist in the scene.
    int getNbStaticShapes() const { return m_NbStaticShapes; }
    int getNbJoints() const { return m_NbJoints; }
    // A joint from the descriptor, or none when the descriptor is refused (an actor of another
    // scene, both sides the world or the same actor, frames or limits that are not finite).
    NxJoint* createJoint(const NxJointDesc& desc);
    void releaseJoint(NxJoint& joint);
    int getNbDynamicShapes() const { return m_NbDynamicShapes; }

    NxPhysicsSDK& getPhysicsSDK() const { return *m_SDK; }

    // Cloths (section 8): none for a description the kit refuses. A cloth steps with its scene.
    class NxCloth* createCloth(const struct NxClothDesc& desc);
    void releaseCloth(class NxCloth& cloth);
    int getNbCloths() const { return static_cast<int>(m_Cloths.size()); }
    class NxCloth* const* getCloths() const { return m_Cloths.data(); }

    // Scene queries over the shapes of the kinds asked for (NxShapesType) whose group is in
    // `groups`. Shapes with kNxShapeDisableRaycasting are never hit by rays.
    NxShape* raycastClosestShape(const NxRay& ray, int shapesType, NxRaycastHit& hit, uint32_t groups = 0xffffffffu,
                                 float maxDist = 3.402823466e+38f) const;
    // One hit per shape, in no particular order; the number of hits reported.
    uint32_t raycastAllShapes(const NxRay& ray, NxUserRaycastReport& report, int shapesType,
                              uint32_t groups = 0xffffffffu, float maxDist = 3.402823466e+38f) const;
    // The shapes whose world bounds overlap `bounds`: at most `capacity` are written; the number
    // found (possibly more than `capacity`) is returned.
    uint32_t overlapAABBShapes(const NxBounds3& bounds, int shapesType, uint32_t capacity, NxShape** shapes,
                               uint32_t groups = 0xffffffffu) const;
    // How many times the query tree was walked (for tests and benchmarks).
    uint64_t getQueryTreeWalks() const { return m_TreeWalks; }
    // A count of the changes, in every scene, to what a query can meet: a shape made or released,
    // an actor placed, moved by a step or released, a shape moved, refitted or resized, its group
    // or flags set. A reader that saw the same count before knows that a ray cast now meets the
    // shapes it met then, where it met them. Never 0. The main thread's, as the scenes are.
    static uint64_t getQueryRevision();
    // The journal of the changes that count: once a reader opens it, the shape of each change
    // counted since it was last taken (the shape made, released, moved, refitted or resized, its
    // group or flags set; each shape of an actor placed or moved), as often as it changed, so
    // that a reader that kept what it read of many shapes learns which of them changed without
    // reading each one. takeShapeJournal hands the list over (into `shapes`, emptied first) and
    // starts the next; it answers false when the list does not hold every change since it was
    // last taken: it was opened only now, a change was laid to no shape of its own (a step, an
    // actor released), or more changed than it lists. The main thread's, as the count is.
    static bool takeShapeJournal(std::vector<const NxShape*>& shapes);
    // The first colliding shape of `groups` (not a trigger, not on `ignore`) that an upright
    // capsule (radius, height between the cap centres) meets when its centre moves by `motion`:
    // t is the fraction of the motion before the touch, the point and normal (pointing at the
    // capsule) where they touch. The contact distance is refined to well below a millimetre.
    struct SweepHit
    {
        float t = 1.0f;
        NxShape* shape = nullptr;
        NxVec3 point = {0, 0, 0};
        NxVec3 normal = {0, 0, 0};
    };
    bool linearCapsuleSweep(const NxVec3& centre, float radius, float height, const NxVec3& motion, uint32_t groups,
                            const NxActor* ignore, SweepHit& hit) const;
    // How many capsule sweeps were made (for tests and benchmarks).
    uint64_t getSweeps() const { return m_Sweeps; }

    static void* operator new(size_t size);
    static void operator delete(void* memory);

private:
    friend class NxPhysicsSDK;
    friend class NxActor;
    friend class NxMaterial;
    friend class NxShape;
    friend struct NxKitAccess;
    NxScene(NxPhysicsSDK& sdk, const NxSceneDesc& desc);
    ~NxScene();
    void Report(int code, const char* message, int line) const;
    friend void NxKitContactTick(NxScene& scene, float dt);
    friend void NxKitWheelTick(NxScene& scene, float dt);
    friend void NxKitBreakJoint(NxScene& scene, float impulse, void* userData);
    friend void NxKitJointPreTick(NxScene& scene, float dt);
    friend void NxKitJointTick(NxScene& scene, float dt);
    friend class NxJoint;
    void DeliverReports();
    void SweepContinuousBodies();
    // Whether a step would change nothing: no body awake or holding a force, nothing else to step.
    bool NothingToStep() const;
    // The distance within which contact points count as touching.
    float SkinWidth() const;
    void ReportContacts();
    void ReportTriggers();
    void ForgetActor(const NxActor& actor);
    void ForgetShape(const NxShape& shape);
    void TriggerShapeChanged(NxShape& shape, bool trigger);

    NxPhysicsSDK* m_SDK;
    NxKitWorld* m_World;
    NxVec3 m_Gravity;
    float m_MaxTimestep;
    uint32_t m_MaxIterations;
    int m_TimeStepMethod;
    bool m_Simulating = false;
    uint32_t m_GroupCollision[kNxGroupCount]; // bit j of row i: groups i and j collide
    uint32_t m_ActorGroupPairFlags[kNxGroupCount][kNxGroupCount];
    NxKitVector<NxMaterial*> m_Materials;
    NxKitVector<NxActor*> m_Actors;
    NxSleepListener* m_SleepListener = nullptr;
    NxUserTriggerReport* m_TriggerReport = nullptr;
    NxUserContactReport* m_ContactReport = nullptr;
    NxUserNotify* m_Notify = nullptr;
    mutable uint64_t m_TreeWalks = 0;
    mutable uint64_t m_Sweeps = 0;
    int m_NbStaticShapes = 0;
    int m_NbDynamicShapes = 0;
    // The actors with a body (an actor is dynamic or static for its whole life): the per-step
    // walks over the bodies are left out in a scene of static colliders.
    int m_NbDynamicActors = 0;
    int m_NbJoints = 0;
    NxKitVector<NxJoint*> m_Joints;
    // The trigger shapes, which the trigger pass starts from.
    NxKitVector<NxShape*> m_TriggerShapes;
    NxKitVector<NxActor*> m_Woken;
    NxKitVector<NxActor*> m_FellAsleep;
    NxKitVector<class NxCloth*> m_Cloths;
    // Where a step taken in pieces stands: its time, the cloth and that cloth's next piece.
    float m_PieceTime = 0.0f;
    size_t m_PieceCloth = 0;
    int m_PieceStage = 0;
    void FinishStep();
    friend bool NxKitStepClothPiece(NxScene& scene);
    friend void NxKitForgetClothShape(NxScene& scene, const NxShape& shape);
};

class NxActor
{
public:
    void* userData = nullptr;

    NxScene& getScene() const { return *m_Scene; }
    bool isDynamic() const { return m_Dynamic; }

    void setGlobalPosition(const NxVec3& position);
    void setGlobalOrientationQuat(const NxQuat& orientation);
    void setGlobalPose(const NxVec3& position, const NxQuat& orientation);
    NxVec3 getGlobalPosition() const;
    NxQuat getGlobalOrientationQuat() const;
    // Kinematic moves: the actor reaches the target in the next step, sweeping what lies between.
    void moveGlobalPosition(const NxVec3& position);
    void moveGlobalOrientationQuat(const NxQuat& orientation);
    void moveGlobalPose(const NxVec3& position, const NxQuat& orientation);

    void setLinearVelocity(const NxVec3& velocity);
    NxVec3 getLinearVelocity() const;
    void setAngularVelocity(const NxVec3& velocity);
    NxVec3 getAngularVelocity() const;

    void setMass(float mass);
    float getMass() const;
    void setMassSpaceInertiaTensor(const NxVec3& inertia);
    NxVec3 getMassSpaceInertiaTensor() const;
    void setCMassOffsetLocalPosition(const NxVec3& position);
    NxVec3 getCMassLocalPosition() const;
    // Mass properties from the colliding shapes: each shape's mass is its volume times the density,
    // or its share by volume of `totalMass` when that is positive (density 0). The centre of mass
    // becomes the shapes' centre and the inertia tensor theirs about it, along its principal axes.
    void updateMassFromShapes(float density, float totalMass);
    int getNbShapes() const { return static_cast<int>(m_Shapes.size()); }
    NxShape* const* getShapes() const { return m_Shapes.data(); }
    // None when the description fails the validity test.
    NxShape* createShape(const NxShapeDesc& desc);
    void releaseShape(NxShape& shape);

    void setLinearDamping(float damping);
    float getLinearDamping() const;
    void setAngularDamping(float damping);
    float getAngularDamping() const;
    void setSolverIterationCount(uint32_t count);
    uint32_t getSolverIterationCount() const;

    void raiseBodyFlag(uint32_t flag);
    void clearBodyFlag(uint32_t flag);
    bool readBodyFlag(uint32_t flag) const;

    void wakeUp(float wakeCounter);
    void putToSleep();
    bool isSleeping() const;

    void setGroup(uint16_t group);
    uint16_t getGroup() const { return m_Group; }

    // The body's state as a descriptor from which an equal body can be created.
    bool saveBodyToDesc(NxBodyDesc& desc) const;

    void addForce(const NxVec3& force, int mode = kNxForce, bool wakeUp = true);
    void addLocalForce(const NxVec3& force, int mode = kNxForce, bool wakeUp = true);
    void addTorque(const NxVec3& torque, int mode = kNxForce, bool wakeUp = true);
    void addLocalTorque(const NxVec3& torque, int mode = kNxForce, bool wakeUp = true);

    static void* operator new(size_t size);
    static void operator delete(void* memory);

private:
    friend class NxJoint;
    friend class NxScene;
    NxActor(NxScene& scene, const NxActorDesc& desc);
    ~NxActor();
    bool Refuse(const char* op, std::initializer_list<float> values) const;
    bool RequireBody(const char* op) const;
    void ApplyFlags();
    void ApplySleepThresholds();

    friend class NxShape;
    friend struct NxKitAccess;
    friend void NxKitWheelTick(NxScene& scene, float dt);
    friend NxVec3 NxKitPointVelocity(const NxActor& actor, const NxVec3& point);
    friend void NxKitPushActor(NxActor& actor, const NxVec3& impulse, const NxVec3& point);
    // The Bullet body's collision shape from the colliding shapes: the one shape itself when it
    // sits at the body's frame, else a compound of them.
    void ShapesChanged();
    void ShapesMoved();
    void ApplyContinuousCollision();
    // Moves the Bullet body's frame within the actor (the centre of mass and principal axes of a
    // dynamic actor; a static actor's one shape), keeping the actor where it is.
    void SetFrame(const struct NxKitFrame& frame);

    NxScene* m_Scene;
    NxKitBody* m_Body;
    NxKitVector<NxShape*> m_Shapes;
    bool m_Dynamic;
    size_t m_IndexInScene = 0;
    uint16_t m_Group;
    bool m_ReportedSleeping = false; // as the sleep listener last heard
};

// ---------------------------------------------------------------------------------------------
// 5. Creation

// None when the version is not the kit's or creation fails (then *errorCode is set).
NxPhysicsSDK* NxCreatePhysicsSDK(uint32_t version, NxUserAllocator* allocator, NxUserOutputStream* output,
                                 const NxPhysicsSDKDesc& desc, int* errorCode);
bool NxInitCooking(NxUserAllocator* allocator, NxUserOutputStream* output);
void NxCloseCooking();

// ---------------------------------------------------------------------------------------------
// 6. Cooked meshes

// The stream cooked data is written to and read from. Reads never fail: past the data they give 0.
class NxStream
{
public:
    virtual uint8_t readByte() const = 0;
    virtual uint16_t readWord() const = 0;
    virtual uint32_t readDword() const = 0;
    virtual float readFloat() const = 0;
    virtual double readDouble() const = 0;
    virtual void readBuffer(void* buffer, uint32_t size) const = 0;
    virtual NxStream& storeByte(uint8_t b) = 0;
    virtual NxStream& storeWord(uint16_t w) = 0;
    virtual NxStream& storeDword(uint32_t d) = 0;
    virtual NxStream& storeFloat(float f) = 0;
    virtual NxStream& storeDouble(double f) = 0;
    virtual NxStream& storeBuffer(const void* buffer, uint32_t size) = 0;

protected:
    ~NxStream() = default;
};

// Triangle mesh flags.
enum NxMeshFlag : uint32_t
{
    kNxMeshFlipNormals = 1,
    kNxMesh16BitIndices = 2,
};
// Convex mesh flags: the hull is computed from the points.
constexpr uint32_t kNxConvexComputeConvex = 4;
// No height-field axis.
constexpr int kNxNotHeightField = 255;

struct NxTriangleMeshDesc
{
    uint32_t numVertices = 0;
    uint32_t numTriangles = 0;
    uint32_t pointStrideBytes = 12;
    uint32_t triangleStrideBytes = 12; // 6 with 16-bit indices
    const void* points = nullptr;
    const void* triangles = nullptr;
    uint32_t flags = 0;
    int heightFieldVerticalAxis = kNxNotHeightField;
    float convexEdgeThreshold = 0.001f;
};
struct NxConvexMeshDesc
{
    uint32_t numVertices = 0;
    uint32_t pointStrideBytes = 12;
    const void* points = nullptr;
    uint32_t flags = 0;
};

// Cooks into the stream: a triangle mesh (points, triangles with the flip applied, and the
// serialized bounding-volume tree) or a convex hull (its points and face planes). False, with
// nothing written, for a description without points or triangles, with an index out of range,
// or points without volume (a hull).
bool NxCookTriangleMesh(const NxTriangleMeshDesc& desc, NxStream& stream);
bool NxCookConvexMesh(const NxConvexMeshDesc& desc, NxStream& stream);

class NxTriangleMesh
{
public:
    uint32_t getNbVertices() const;
    uint32_t getNbTriangles() const;
    const float* getPoints() const;       // three per vertex
    const uint32_t* getTriangles() const; // three per triangle
    int getReferenceCount() const { return m_Users; }

private:
    friend class NxPhysicsSDK;
    friend class NxShape;
    friend struct NxKitAccess;
    struct NxKitTriangleMesh* m_Kit = nullptr;
    int m_Users = 0;
};

class NxConvexMesh
{
public:
    uint32_t getNbVertices() const;
    const float* getPoints() const;
    // Face planes (nx, ny, nz, d) with n . p + d = 0 on the face and n pointing out.
    uint32_t getNbPlanes() const;
    const float* getPlanes() const;
    int getReferenceCount() const { return m_Users; }

private:
    friend class NxPhysicsSDK;
    friend class NxShape;
    friend struct NxKitAccess;
    struct NxKitConvexMesh* m_Kit = nullptr;
    int m_Users = 0;
};

// A grid of samples, rows × columns, row-major. The one sample format: 32 bits each, bits 0-15
// the signed height, bits 16-22 the material of the cell's first triangle, bit 23 the
// tessellation flag, bits 24-30 the material of the second triangle. The cell of samples
// (r, c) to (r + 1, c + 1) is cut along that diagonal; its first triangle is
// (r, c), (r + 1, c), (r + 1, c + 1) and its second (r, c), (r, c + 1), (r + 1, c + 1).
constexpr uint32_t kNxHeightFieldS16TM = 1;
struct NxHeightFieldDesc
{
    uint32_t nbRows = 0;
    uint32_t nbColumns = 0;
    uint32_t format = kNxHeightFieldS16TM;
    uint32_t sampleStride = 4; // bytes from one sample to the next, at least 4
    const void* samples = nullptr;
    float verticalExtent = 0.0f;
    float thickness = 0.0f;
    float convexEdgeThreshold = 0.0f;
    uint32_t flags = 0;
};
class NxHeightField
{
public:
    uint32_t getNbRows() const { return m_Rows; }
    uint32_t getNbColumns() const { return m_Columns; }
    float getHeight(uint32_t row, uint32_t column) const;
    // The whole 32-bit sample (0 outside the grid).
    uint32_t getSample(uint32_t row, uint32_t column) const;
    // Takes new samples of the same size in place, so the shapes on the field stay valid and see
    // the new heights; false (nothing changed) for another size or format.
    bool loadFromDesc(const NxHeightFieldDesc& desc);
    // Shapes made on the field; it is released only once none is left.
    int getReferenceCount() const { return m_Users; }

private:
    friend class NxPhysicsSDK;
    friend class NxShape;
    friend struct NxKitAccess;
    void Load(const NxHeightFieldDesc& desc);
    uint32_t m_Rows = 0, m_Columns = 0;
    NxKitVector<uint32_t> m_Samples;
    // The heights again, column-major, for the contact shape.
    NxKitVector<int16_t> m_ContactHeights;
    int m_Users = 0;
};

// ---------------------------------------------------------------------------------------------
// Character controllers: upright capsules moved by a displacement that slide along walls, climb
// steps up to the step offset and slopes up to the slope limit, and stop on what they hit. Each
// controller owns a kinematic actor with its capsule shape, so rays and bodies meet it.

struct NxExtendedVec3
{
    double x, y, z;
};
enum NxControllerFlag : uint32_t
{
    kNxCollisionSides = 1,
    kNxCollisionUp = 2,
    kNxCollisionDown = 4,
};
enum NxControllerAction
{
    kNxActionNone = 0,
    kNxActionPush = 1,
};
class NxController;
struct NxControllerShapeHit
{
    NxController* controller = nullptr;
    NxShape* shape = nullptr;
    NxExtendedVec3 worldPos = {0, 0, 0};
    NxVec3 worldNormal = {0, 0, 0};
    NxVec3 dir = {0, 0, 0};
    float length = 0.0f;
};
struct NxControllersHit
{
    NxController* controller = nullptr;
    NxController* other = nullptr;
};
class NxUserControllerHitReport
{
public:
    virtual NxControllerAction onShapeHit(const NxControllerShapeHit& hit) = 0;
    virtual NxControllerAction onControllerHit(const NxControllersHit& hit) = 0;

protected:
    ~NxUserControllerHitReport() = default;
};
constexpr int kNxControllerUseFilter = 2;
constexpr int kNxClimbingConstrained = 1;
struct NxCapsuleControllerDesc
{
    NxExtendedVec3 position = {0, 0, 0};
    int upDirection = 1;       // Y
    float slopeLimit = 0.707f; // the cosine of the steepest walkable slope; 0: any
    float skinWidth = 0.1f;
    float stepOffset = 0.5f;
    NxUserControllerHitReport* callback = nullptr;
    int interactionFlag = kNxControllerUseFilter;
    void* userData = nullptr;
    float radius = 0.0f;
    float height = 0.0f; // between the cap centres
    int climbingMode = kNxClimbingConstrained;
    // Radius and height positive, skin width and step offset not negative, slope limit in [0, 1],
    // all finite.
    bool isValid() const;
};

class NxController
{
public:
    // Moves by `displacement` against the shapes of `activeGroups`; moves shorter than
    // `minDistance` are not carried out. `collisionFlags` gets the sides, above and below flags.
    void move(const NxVec3& displacement, uint32_t activeGroups, float minDistance, uint32_t& collisionFlags,
              float sharpness = 1.0f, const void* groupsMask = nullptr);
    bool setPosition(const NxExtendedVec3& position);
    const NxExtendedVec3& getPosition() const { return m_Position; }
    const NxExtendedVec3& getFilteredPosition() const { return m_Position; }
    const NxExtendedVec3& getDebugPosition() const { return m_Position; }
    NxActor* getActor() const { return m_Actor; }
    bool setRadius(float radius);
    bool setHeight(float height);
    float getRadius() const { return m_Desc.radius; }
    float getHeight() const { return m_Desc.height; }
    float getSlopeLimit() const { return m_Desc.slopeLimit; }
    float getStepOffset() const { return m_Desc.stepOffset; }
    void setStepOffset(float offset) { m_Desc.stepOffset = offset; }
    void setCollision(bool enabled);
    bool getCollision() const { return m_Collision; }
    void reportSceneChanged();
    void* getUserData() const { return m_Desc.userData; }

private:
    friend class NxControllerManager;
    NxController(NxScene& scene, const NxCapsuleControllerDesc& desc);
    ~NxController();
    void Place();
    // One sweep-and-slide pass; the flags it met, the hits reported.
    uint32_t Slide(NxVec3 motion, uint32_t groups, bool sides);

    NxScene* m_Scene;
    NxActor* m_Actor = nullptr;
    NxCapsuleControllerDesc m_Desc;
    NxExtendedVec3 m_Position;
    bool m_Collision = true;
    float m_LastHitHeight = 0.0f; // of the last contact point a pass met
};

class NxControllerManager
{
public:
    NxController* createController(NxScene* scene, const NxCapsuleControllerDesc& desc);
    void releaseController(NxController& controller);
    int getNbControllers() const { return static_cast<int>(m_Controllers.size()); }
    NxUserAllocator* getAllocator() const { return m_Allocator; }

private:
    friend NxControllerManager* NxCreateControllerManager(NxUserAllocator* allocator);
    friend void NxReleaseControllerManager(NxControllerManager* manager);
    NxUserAllocator* m_Allocator = nullptr;
    std::vector<NxController*> m_Controllers;
};
NxControllerManager* NxCreateControllerManager(NxUserAllocator* allocator);
void NxReleaseControllerManager(NxControllerManager* manager);

// ---------------------------------------------------------------------------------------------
// 8. Cloth: a sheet of particles joined along its triangle edges, over Bullet's soft body. Each
// step the kit writes the particles' positions and normals, their count, the triangles and,
// for a torn cloth, the parent of each vertex into the receive buffers the cloth was given.

// What the flags make of a cloth's particles each step: without kNxClfDisableCollision they keep
// the thickness away from the sphere, box, capsule, convex and triangle-mesh shapes (a mesh as a
// thin surface, from the side they came from) whose group collides with the cloth's collision
// group (triggers aside), sliding with the cloth's friction, and with kNxClfCollisionTwoway
// their contacts push dynamic actors by the collision response coefficient; with
// kNxClfSelfCollision two particles that lie farther apart at rest than the self-collision
// thickness are kept that far apart; with kNxClfPressure the enclosed volume of a closed cloth is
// drawn towards pressure x its rest volume.
enum NxClothFlag : uint32_t
{
    kNxClfPressure = 1u << 0,
    kNxClfStatic = 1u << 1,
    kNxClfDisableCollision = 1u << 2,
    kNxClfSelfCollision = 1u << 3,
    kNxClfGravity = 1u << 5,
    kNxClfBending = 1u << 6,
    kNxClfDamping = 1u << 8,
    kNxClfCollisionTwoway = 1u << 9,
    kNxClfTearable = 1u << 12,
};
enum NxClothAttachmentFlag : uint32_t
{
    kNxClothAttachmentTwoway = 1u << 0,
    kNxClothAttachmentTearable = 1u << 1,
};
enum NxClothMeshFlag : uint32_t
{
    kNxClothMesh16BitIndices = 1u << 1,
    kNxClothMeshTearable = 1u << 8,
};
enum NxMeshDataFlag : uint32_t
{
    kNxMeshData16BitIndices = 1u << 0,
};

struct NxClothMeshDesc
{
    uint32_t numVertices = 0;
    uint32_t numTriangles = 0;
    uint32_t pointStrideBytes = 12;
    uint32_t triangleStrideBytes = 12; // 6 with 16-bit indices
    const void* points = nullptr;
    const void* triangles = nullptr;
    uint32_t flags = 0;
};

// Where the kit writes a step's result; a buffer left none is not written. Counts are written
// through the pointers given.
struct NxMeshData
{
    void* verticesPosBegin = nullptr;
    void* verticesNormalBegin = nullptr;
    uint32_t verticesPosByteStride = 12;
    uint32_t verticesNormalByteStride = 12;
    uint32_t maxVertices = 0;
    uint32_t* numVerticesPtr = nullptr;
    void* indicesBegin = nullptr;
    uint32_t indicesByteStride = 2;
    uint32_t maxIndices = 0;
    uint32_t* numIndicesPtr = nullptr;
    void* parentIndicesBegin = nullptr;
    uint32_t parentIndicesByteStride = 2;
    uint32_t maxParentIndices = 0;
    uint32_t* numParentIndicesPtr = nullptr;
    uint32_t flags = 0;
};

// How far each particle of a constrained cloth may stray from its constraint position.
struct NxClothConstrainCoefficients
{
    float maxDistance;
    float maxDistanceBias;
    float collisionSphereRadius;
    float collisionSphereDistance;
};

class NxClothMesh;
struct NxClothDesc
{
    NxClothMesh* clothMesh = nullptr;
    NxMat34 globalPose;
    float thickness = 0.01f;
    float selfCollisionThickness = 0.01f;
    float density = 1.0f;
    float bendingStiffness = 1.0f;
    float stretchingStiffness = 1.0f;
    float dampingCoefficient = 0.5f;
    float friction = 0.5f;
    float pressure = 1.0f;
    float tearFactor = 1.5f;
    float collisionResponseCoefficient = 0.2f;
    float attachmentResponseCoefficient = 0.2f;
    float attachmentTearFactor = 1.5f;
    uint32_t solverIterations = 5;
    uint32_t hierarchicalSolverIterations = 2;
    NxVec3 externalAcceleration = {0.0f, 0.0f, 0.0f};
    float wakeUpCounter = 0.4f;
    float sleepLinearVelocity = -1.0f;
    float relativeGridSpacing = 0.25f;
    NxBounds3 validBounds = {{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}};
    uint32_t collisionGroup = 0;
    uint32_t flags = kNxClfGravity;
    NxMeshData meshData;
    void* userData = nullptr;
};

// Cooks the mesh into the stream: false, with nothing written, for a description without
// points or triangles, an index out of range, or more vertices than 16-bit indices reach.
bool NxCookClothMesh(const NxClothMeshDesc& desc, NxStream& stream);

class NxClothMesh
{
public:
    uint32_t getNbVertices() const;
    uint32_t getNbTriangles() const;
    bool isTearable() const;
    int getReferenceCount() const { return m_Users; }

private:
    friend class NxPhysicsSDK;
    friend class NxScene;
    friend class NxCloth;
    struct NxKitClothMesh* m_Kit = nullptr;
    int m_Users = 0;
};

class NxCloth;
// Runs the next piece of the scene's cloth steps, after its bodies' step: true while a piece of
// them is left. Drops attachments to a shape being released.
bool NxKitStepClothPiece(NxScene& scene);
void NxKitForgetClothShape(NxScene& scene, const NxShape& shape);
// For the cloth's contacts with bodies: the velocity of an actor's body at a world point (zero
// for a static actor), and an impulse given to a dynamic, non-kinematic actor at a world point.
NxVec3 NxKitPointVelocity(const NxActor& actor, const NxVec3& point);
void NxKitPushActor(NxActor& actor, const NxVec3& impulse, const NxVec3& point);
// The triangles of a triangle-mesh or height-field shape whose boxes meet `local` (a box in the
// shape's frame), found through the shape's tree or grid: nine floats each (three corners in the
// shape's frame) appended to `corners`. Hole triangles are left out;
// nothing for the other kinds.
void NxKitNearTriangles(const NxShape& shape, const NxBounds3& local, NxKitVector<float>& corners);

class NxCloth
{
public:
    void* userData = nullptr;

    NxScene& getScene() const { return *m_Scene; }
    NxClothMesh* getClothMesh() const { return m_Mesh; }
    void setBendingStiffness(float value);
    float getBendingStiffness() const { return m_Desc.bendingStiffness; }
    void setStretchingStiffness(float value);
    float getStretchingStiffness() const { return m_Desc.stretchingStiffness; }
    void setDampingCoefficient(float value);
    float getDampingCoefficient() const { return m_Desc.dampingCoefficient; }
    void setThickness(float value);
    float getThickness() const { return m_Desc.thickness; }
    void setSelfCollisionThickness(float value);
    float getSelfCollisionThickness() const { return m_Desc.selfCollisionThickness; }
    void setFriction(float value);
    float getFriction() const { return m_Desc.friction; }
    float getDensity() const { return m_Desc.density; }
    void setPressure(float value);
    float getPressure() const { return m_Desc.pressure; }
    void setCollisionResponseCoefficient(float value);
    float getCollisionResponseCoefficient() const { return m_Desc.collisionResponseCoefficient; }
    void setTearFactor(float value);
    float getTearFactor() const { return m_Desc.tearFactor; }
    void setAttachmentTearFactor(float value);
    float getAttachmentTearFactor() const { return m_Desc.attachmentTearFactor; }
    void setAttachmentResponseCoefficient(float value);
    float getAttachmentResponseCoefficient() const { return m_Desc.attachmentResponseCoefficient; }
    void setExternalAcceleration(const NxVec3& acceleration);
    NxVec3 getExternalAcceleration() const { return m_Desc.externalAcceleration; }
    uint32_t getCollisionGroup() const { return m_Desc.collisionGroup; }
    // Fastens the particles inside the shape's world bounds to the shape: they follow it. With
    // kNxClothAttachmentTwoway the cloth's pull, times the attachment response coefficient,
    // moves the shape's dynamic actor; with kNxClothAttachmentTearable a particle lets go when
    // the shape's move stretches one of its edges past attachment tear factor x its rest length.
    void attachToShape(const NxShape* shape, uint32_t attachmentFlags);
    int getNbAttachedParticles() const;
    bool isSleeping() const { return m_Sleeping; }
    void putToSleep();
    void wakeUp(float wakeCounterValue);
    float getWakeUpCounter() const { return m_WakeCounter; }
    uint32_t getFlags() const { return m_Desc.flags; }
    void setFlags(uint32_t flags);
    uint32_t getNumberOfParticles() const;
    // Constraints of a skinned cloth, one entry per particle, read with the stride: after each
    // step a particle lies within its maximum distance of its constraint position.
    void setConstrainCoefficients(const NxClothConstrainCoefficients* coefficients, uint32_t byteStride);
    void setConstrainPositions(const NxVec3* positions, uint32_t byteStride);
    void setConstrainNormals(const NxVec3* normals, uint32_t byteStride);
    // Moves every particle to the given positions, at rest.
    void setPositions(const void* positions, uint32_t byteStride);

    static void* operator new(size_t size);
    static void operator delete(void* memory);

private:
    friend class NxScene;
    friend bool NxKitStepClothPiece(NxScene& scene);
    friend void NxKitForgetClothShape(NxScene& scene, const NxShape& shape);
    NxCloth(NxScene& scene, const NxClothDesc& desc);
    ~NxCloth();
    // One step in pieces run one after another, piece 0, 1, ...: true while another piece
    // follows. Piece 0 runs to the constraint solve, then one piece per round of the position
    // solve, then the rest of the step. `groups`: the shape groups the cloth's collision group
    // collides with.
    bool StepPiece(int piece, float dt, const NxVec3& gravity, uint32_t groups);
    int SolveRounds() const; // the solve's pieces; 0 when it runs whole in the last piece
    void BeginStep(float dt, const NxVec3& gravity);
    void EndStep(float dt, uint32_t groups);
    void Collide(float dt, uint32_t groups);
    void CollideWithItself();
    void HoldAttachments(float dt);
    void ReleaseTornAttachments();
    void KeepVolume(float dt);
    void Tear();
    void WriteResults();

    NxScene* m_Scene;
    NxClothMesh* m_Mesh;
    NxClothDesc m_Desc;
    bool m_Sleeping = false;
    float m_WakeCounter = 0.4f;
    struct NxKitCloth* m_Kit;
};

// ---------------------------------------------------------------------------------------------
// 7. For tests

namespace physicskit
{
// Whether a block the kit or Bullet frees is kept for the next request of its size (not in
// sanitizer builds, where every allocation is its own heap block).
#if KESTO_SANITIZE
inline constexpr bool kKeepsFreedBlocks = false;
#else
inline constexpr bool kKeepsFreedBlocks = true;
#endif

// One recorded kit call: the operation's name, the object it was called on and up to eight of
// its numeric arguments.
struct Call
{
    const char* op;
    const void* object;
    float values[8];
    int count;
};
// Recording is off until started; while on, every kit operation appends its call.
void StartRecording();
void StopRecording();
const std::vector<Call>& RecordedCalls();
void ClearRecording();
// The recorded calls of one operation.
int CountCalls(const char* op);

struct Faults
{
    bool failSDK = false;
    bool failCooking = false;      // NxInitCooking, NxCookTriangleMesh and NxCookConvexMesh fail
    int failMaterialCreations = 0; // that many createMaterial calls return none
    int passActorCreations = 0;    // that many createActor calls pass before the refusals below
    int failActorCreations = 0;    // then that many createActor calls return none
    // Not a fault: cloths solve with Bullet's own constraint solve in one piece instead of the
    // rounds a step in pieces takes, to compare the two.
    bool clothSolveWhole = false;
};
void SetFaults(const Faults& faults);
// A joint carrying `userData` breaks with `impulse` in the scene's next fetchResults.
void BreakJointInNextFetch(NxScene& scene, float impulse, void* userData);
// Faults and recording back to their start state.
void ResetForTests();
} // namespace physicskit
