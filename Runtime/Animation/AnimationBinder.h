#pragma once
// Binding of legacy clip curves: every distinct animated property of a component's clips gets a
// dense index (its curve id), is resolved to a concrete target (a transform member, an object's
// field, a game object's active flag, a blend-shape weight or a material property), and blended
// values are written back through it. The process-wide binder only caches type trees per class.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "Runtime/Utilities/dynamic_array.h"

class AnimationClip;
class MonoScript;
class Object;
class Transform;
class TypeTree;

// The key of one animated property: path below the component's object, class, attribute and script.
struct CurveID
{
    const char* path = "";
    int classID = -1;
    const char* attribute = "";
    MonoScript* script = nullptr;
    uint32_t hash = 0;

    CurveID() = default;
    CurveID(const char* p, int c, const char* a, MonoScript* s, uint32_t h)
        : path(p), classID(c), attribute(a), script(s), hash(h)
    {
    }
    // h1 ^ 4 ^ h2 of the ELF hashes of path and attribute; 0 and 1 (the map's reserved keys) become 2.
    void CalculateHash();
    bool operator==(const CurveID& other) const;
};

// The ELF hash of a text's bytes, each taken as a signed char.
uint32_t ElfHash(const char* text);

// Open-addressing map from curve id to dense index, in first-insertion order. Hash 0 marks an
// empty bucket and hash 1 a deleted one.
class CurveIDLookup
{
public:
    struct Entry
    {
        CurveID key;
        int value = -1;
    };
    size_t size() const { return m_Count; }
    size_t bucket_count() const { return m_Buckets.size(); }
    // Buckets in map order; skip the ones whose key hash is 0 or 1.
    const std::vector<Entry>& buckets() const { return m_Buckets; }
    void Init(size_t buckets);
    // The index of id, inserting it with the next index when absent.
    int Insert(const CurveID& id);
    // -1 when absent.
    int Find(const CurveID& id) const;

private:
    void Grow();
    std::vector<Entry> m_Buckets;
    size_t m_Count = 0;
};

// One distinct animated property resolved to its target.
struct BoundCurveDeprecated
{
    int32_t targetInstanceID = 0;
    // The written member, or the material index for the material kinds.
    void* targetPtr = nullptr;
    // Low 4 bits the kind; blend shapes: channel from bit 4; materials: property id in bits 4-27
    // and component in bits 28-29.
    uint32_t targetType = 0;
    uint32_t stateMask = 0;
    Object* targetObject = nullptr;
};

enum BoundCurveKind
{
    kUnbound = 0,
    kBindTransformPosition = 1,
    kBindTransformRotation = 2,
    kBindTransformScale = 3,
    kBindFloat = 5,
    kBindFloatToBool = 6,
    kBindBlendShape = 7,
    kBindGameObjectActive = 8,
    kBindMaterialPPtr = 9,
    kBindSpritePPtr = 10,
    kBindMaterialFloat = 11,
    kBindMaterialColor = 12,
    kBindMaterialScaleAndOffset = 13,
    kBindKindMask = 15,
};

typedef dynamic_array<BoundCurveDeprecated> BoundCurves;
typedef std::vector<Transform*> AffectedRootTransforms;

class AnimationBinder
{
public:
    AnimationBinder() = default;
    ~AnimationBinder();
    AnimationBinder(const AnimationBinder&) = delete;
    AnimationBinder& operator=(const AnimationBinder&) = delete;

    static void StaticInitialize();
    static void StaticDestroy();
    // Frees the cached type trees, for tests that change a class's fields.
    static void ResetForTests();

    static void InitCurveIDLookup(CurveIDLookup& lookup) { lookup.Init(1024); }
    static int InsertCurveIDIntoLookup(CurveIDLookup& lookup, const CurveID& id) { return lookup.Insert(id); }
    static void InsertAnimationClipCurveIDs(CurveIDLookup& lookup, AnimationClip& clip);

    // Fills curves (one entry per lookup index), the top-most bound transforms and the union of
    // the transform change flags the bound transform curves produce.
    bool BindCurves(const CurveIDLookup& lookup, Transform& root, BoundCurves& curves,
                    AffectedRootTransforms& affectedRoots, int& transformChangeMask);
    // False (kind 0, no pointer) when the attribute names nothing that can be animated.
    bool CalculateTargetPtr(int classID, Object* target, const char* attribute, void** targetPtr, uint32_t* targetType);
    // Applies a float value for the kinds that take one; false when nothing was written.
    static bool SetFloatValue(const BoundCurveDeprecated& curve, float value);

    size_t GetCachedTypeTreeCount() const { return m_Cache.size(); }

private:
    // The field's address, type name and meta flags through the target class's (cached) field
    // description; false when there is no such field or it lies outside the object.
    bool FindField(Object* target, const char* attribute, void** field, std::string* type, int* metaFlags);

    std::map<int, TypeTree*> m_Cache;
};

AnimationBinder& GetAnimationBinder();
