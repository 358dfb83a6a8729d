/*
 * Turns the curves of animation clips into targets that a sampled value can be written to
 * directly. The ids of the curves are first gathered in a hash table that gives each distinct id a
 * dense index, so several clips can share one slot per animated property. Binding then resolves
 * every id below a root transform and fills the slot with an object, a pointer or material index,
 * and a packed type word. SetFloatValue unpacks that word on each write, so its layout must match
 * CalculateTargetPtr. Fields are located through type trees, cached per class except for script
 * objects.
 */
#include "Runtime/Animation/AnimationBinder.h"

#include <cstring>
#include <string>

#include "External/fennic/Library/FastPropertyName.h"
#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/BaseClasses/ClassIDs.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Filters/Deformation/SkinnedMeshFilter.h"
#include "Runtime/Filters/Mesh/Mesh.h"
#include "Runtime/Filters/Mesh/MeshBlendShape.h"
#include "Runtime/Filters/Renderer.h"
#include "Runtime/Graphics/Transform/Transform.h"
#include "Runtime/Graphics/Transform/TransformPath.h"
#include "Runtime/Misc/GameObjectUtility.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Mono/ZedaDurerurod.h"
#include "Runtime/Scripting/Scripting_Brask.h"
#include "Runtime/Serialize/TransferUtility.h"
#include "Runtime/Serialize/TypeTree.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Utilities/InitializeAndCleanup.h"

namespace
{
AnimationBinder* s_Binder = nullptr;
RegisterRuntimeInitializeAndCleanup s_BinderCallbacks(&AnimationBinder::StaticInitialize,
                                                      &AnimationBinder::StaticDestroy);

// Objects of this class get a fresh type tree per lookup in FindField.
constexpr int kScriptClassID = 114;

bool BeginsWith(const char* text, const char* prefix)
{
    return std::strncmp(text, prefix, std::strlen(prefix)) == 0;
}

// Hash values 0 and 1 are reserved as bucket marks, and CalculateHash avoids both. A 0 also ends a
// probe in Find, while a 1 is merely skipped.
bool IsKeyInUse(const CurveID& key)
{
    return key.hash > 1;
}

// The computed hash is stored back in the record, so later calls skip the hashing. A nonzero hash
// is taken as it stands: whoever changes a record's path must zero it, or lookups will use the
// stale value.
template <class Curves> void InsertCurves(CurveIDLookup& lookup, Curves& curves, const char* attribute)
{
    for (auto& record : curves)
    {
        CurveID id(record.path.c_str(), ClassID(Transform), attribute, nullptr, record.hash);
        if (id.hash == 0)
        {
            id.CalculateHash();
            record.hash = id.hash;
        }
        lookup.Insert(id);
    }
}

// Depth-first from transform: a bound transform is a root and hides its children.
void CollectAffectedRoots(Transform& transform, const std::vector<Transform*>& marked, AffectedRootTransforms& roots)
{
    // A transform with both a position and a rotation curve is in marked twice, but the first
    // match returns, so it is listed as a root once.
    for (size_t i = 0; i < marked.size(); ++i)
        if (marked[i] == &transform)
        {
            roots.push_back(&transform);
            return;
        }
    for (int i = 0; i < transform.GetChildrenCount(); ++i)
        if (Transform* child = transform.GetChildPtr(i))
            CollectAffectedRoots(*child, marked, roots);
}
} // namespace

// The top four bits are folded back and cleared after each character, so the result fits in 28
// bits and the next shift loses nothing. For "ab" it goes from 97 to 97 * 16 + 98 = 1650.
uint32_t ElfHash(const char* text)
{
    uint32_t h = 0;
    for (const char* p = text; *p != 0; ++p)
    {
        // The cast to signed char makes bytes above 127 hash alike on platforms where plain char
        // is unsigned.
        h = (h << 4) + uint32_t(int32_t(static_cast<signed char>(*p)));
        const uint32_t g = h & 0xF0000000u;
        if (g != 0)
            h ^= g >> 24;
        h &= ~g;
    }
    return h;
}

// Class and script are left out of the hash, so ids that differ just in those collide and are told
// apart by operator==. Path "a" with attribute "b" gives 97 ^ 4 ^ 98 = 7.
void CurveID::CalculateHash()
{
    hash = ElfHash(path) ^ 4u ^ ElfHash(attribute);
    // Keeps real ids away from the two reserved bucket marks.
    if (hash <= 1)
        hash = 2;
}

// The hash goes first as a cheap rejection before the string compares. Both ids must have their
// hash calculated, or equal ids can compare as different.
bool CurveID::operator==(const CurveID& other) const
{
    return hash == other.hash && classID == other.classID && std::strcmp(path, other.path) == 0 &&
           std::strcmp(attribute, other.attribute) == 0 && script == other.script;
}

// ---------------------------------------------------------------------------------------------
// Curve-id lookup

void CurveIDLookup::Init(size_t buckets)
{
    // The bucket count must be zero or a power of two, because probing masks the hash instead of
    // dividing. With zero, the first Insert allocates the table.
    m_Buckets.assign(buckets, Entry());
    m_Count = 0;
}

// Returns the dense index given out by Insert, or -1 when the id is absent.
int CurveIDLookup::Find(const CurveID& id) const
{
    if (m_Buckets.empty())
        return -1;
    const size_t mask = m_Buckets.size() - 1;
    // Linear probing with wrap-around. The probe count ends the loop even if no empty bucket is
    // met.
    for (size_t i = id.hash & mask, probes = 0; probes < m_Buckets.size(); i = (i + 1) & mask, ++probes)
    {
        const Entry& entry = m_Buckets[i];
        if (entry.key.hash == 0)
            return -1;
        if (IsKeyInUse(entry.key) && entry.key == id)
            return entry.value;
    }
    return -1;
}

// Indices are handed out in order of first insertion, without gaps, so they can index an array of
// size() elements. A duplicate gets the index it already has.
int CurveIDLookup::Insert(const CurveID& id)
{
    const int existing = Find(id);
    if (existing >= 0)
        return existing;
    // Keeps the table at most half full, so the probe loop below finds a free bucket. With 1024
    // buckets the 513th id needs 513 * 2 = 1026 and doubles the table. This must come before a
    // bucket is chosen, since growing moves the entries.
    if (m_Buckets.empty() || (m_Count + 1) * 2 > m_Buckets.size())
        Grow();
    const size_t mask = m_Buckets.size() - 1;
    size_t i = id.hash & mask;
    while (IsKeyInUse(m_Buckets[i].key))
        i = (i + 1) & mask;
    m_Buckets[i].key = id;
    m_Buckets[i].value = int(m_Count);
    return int(m_Count++);
}

// Entries are placed anew because their bucket depends on the mask, but their values move along
// unchanged, so indices already handed out stay valid.
void CurveIDLookup::Grow()
{
    std::vector<Entry> old;
    old.swap(m_Buckets);
    m_Buckets.assign(old.empty() ? 1024 : old.size() * 2, Entry());
    const size_t mask = m_Buckets.size() - 1;
    for (const Entry& entry : old)
    {
        if (!IsKeyInUse(entry.key))
            continue;
        size_t i = entry.key.hash & mask;
        while (IsKeyInUse(m_Buckets[i].key))
            i = (i + 1) & mask;
        m_Buckets[i] = entry;
    }
}

// ---------------------------------------------------------------------------------------------
// The binder

AnimationBinder::~AnimationBinder()
{
    // The cache owns the type trees that FindField allocated.
    for (auto& entry : m_Cache)
        delete entry.second;
}

void AnimationBinder::StaticInitialize()
{
    if (s_Binder == nullptr)
        s_Binder = new AnimationBinder();
}

void AnimationBinder::StaticDestroy()
{
    delete s_Binder;
    s_Binder = nullptr;
}

// Drops the cached type trees along with the binder. References obtained earlier from
// GetAnimationBinder dangle afterwards.
void AnimationBinder::ResetForTests()
{
    StaticDestroy();
    StaticInitialize();
}

AnimationBinder& GetAnimationBinder()
{
    // Test programs that do not run the start-up table still get one.
    if (s_Binder == nullptr)
        AnimationBinder::StaticInitialize();
    return *s_Binder;
}

// Can be called for several clips on one lookup: if two clips animate the position of the same
// path, both curves end up with one index. Missing hashes are written into the clip's records,
// which is why the clip is not const.
void AnimationBinder::InsertAnimationClipCurveIDs(CurveIDLookup& lookup, AnimationClip& clip)
{
    InsertCurves(lookup, clip.GetRotationCurves(), "m_LocalRotation");
    InsertCurves(lookup, clip.GetPositionCurves(), "m_LocalPosition");
    InsertCurves(lookup, clip.GetScaleCurves(), "m_LocalScale");
    for (AnimationClip::FloatCurve& record : clip.GetFloatCurves())
    {
        // Unlike the transform curves above, a float curve names its own class, attribute and
        // script.
        CurveID id(record.path.c_str(), record.classID, record.attribute.c_str(), record.script.Resolve(), record.hash);
        if (id.hash == 0)
        {
            id.CalculateHash();
            record.hash = id.hash;
        }
        lookup.Insert(id);
    }
}

// Resolves each id in the lookup against the hierarchy below root and stores the result at the
// id's index. An id that cannot be resolved leaves its slot in the default state and does not fail
// the bind, so the return value says nothing about missing targets.
bool AnimationBinder::BindCurves(const CurveIDLookup& lookup, Transform& root, BoundCurves& curves,
                                 AffectedRootTransforms& affectedRoots, int& transformChangeMask)
{
    curves.resize_initialized(lookup.size(), BoundCurveDeprecated());
    affectedRoots.clear();
    transformChangeMask = 0;
    std::vector<Transform*> marked;

    for (const CurveIDLookup::Entry& entry : lookup.buckets())
    {
        if (!IsKeyInUse(entry.key))
            continue;
        const CurveID& id = entry.key;
        BoundCurveDeprecated& bound = curves[size_t(entry.value)];
        // Reset first, because every continue below leaves the slot as it is here.
        bound = BoundCurveDeprecated();
        // An empty path means the root itself.
        Transform* transform = id.path[0] == 0 ? &root : FindRelativeTransformWithPath(root, id.path);
        if (transform == nullptr)
            continue;
        GameObject* go = transform->GetGameObjectPtr();
        if (go == nullptr)
            continue;
        // A material is not a component, so its curves are bound to the renderer on the game
        // object, and the material is fetched from it at each write.
        Object* target = nullptr;
        if (id.classID == ClassID(GameObject))
            target = go;
        else if (id.classID == ClassID(Material))
            target = go->QueryComponentImplementation(ClassID(Renderer));
        else
            target = GetComponentWithScript(*go, id.classID, id.script);
        if (target == nullptr)
            continue;
        void* pointer = nullptr;
        uint32_t kind = 0;
        if (!CalculateTargetPtr(id.classID, target, id.attribute, &pointer, &kind))
            continue;
        if (id.classID == ClassID(Transform))
        {
            marked.push_back(static_cast<Transform*>(target));
            // Prefix tests, so longer attribute names starting with the field name set the bit
            // too. Bound rotation and scale curves together give 2 | 8 = 10.
            if (BeginsWith(id.attribute, "m_LocalRotation"))
                transformChangeMask |= 2;
            else if (BeginsWith(id.attribute, "m_LocalPosition"))
                transformChangeMask |= 1;
            else if (BeginsWith(id.attribute, "m_LocalScale"))
                transformChangeMask |= 8;
        }
        // The object is kept beside the pointer because blend shape, active state and material
        // writes call methods on it. For materials the pointer holds an index, not an address.
        bound.targetInstanceID = target->GetInstanceID();
        bound.targetPtr = pointer;
        bound.targetType = kind;
        bound.targetObject = target;
    }
    // Has to wait until all entries are resolved: a bound transform found later may be the parent
    // of an earlier one and then replaces it as root.
    if (!marked.empty())
        CollectAffectedRoots(root, marked, affectedRoots);
    return true;
}

// On success the type word holds the kind in its low four bits and any extra data above them. On
// failure the outputs stay null and kUnbound.
bool AnimationBinder::CalculateTargetPtr(int classID, Object* target, const char* attribute, void** targetPtr,
                                         uint32_t* targetType)
{
    *targetPtr = nullptr;
    *targetType = kUnbound;
    if (target == nullptr)
        return false;

    // If the channel is not found, control drops to the general field lookup at the end instead of
    // failing here.
    if (classID == ClassID(SkinnedMeshRenderer) && BeginsWith(attribute, "blendShape."))
    {
        Mesh* mesh = static_cast<SkinnedMeshRenderer*>(target)->GetMesh();
        // 11 is the length of "blendShape.", so the rest is the channel name. A renderer without a
        // mesh gives -1.
        const int channel = mesh != nullptr ? GetChannelIndex(mesh->GetBlendShapeData(), attribute + 11) : -1;
        // The channel sits above the kind bits: channel 3 adds 48, and SetFloatValue shifts right
        // by 4 to get 3 back.
        if (channel >= 0)
        {
            *targetType = kBindBlendShape + uint32_t(channel) * 16;
            *targetPtr = target;
            return true;
        }
    }
    else if (classID == ClassID(GameObject) && std::strcmp(attribute, "m_IsActive") == 0)
    {
        *targetType = kBindGameObjectActive;
        *targetPtr = target;
        return true;
    }
    else if (classID == ClassID(Transform))
    {
        // These three need the whole name to match. Other transform attributes go on to the
        // general field lookup.
        uint32_t kind = kUnbound;
        if (std::strcmp(attribute, "m_LocalPosition") == 0)
            kind = kBindTransformPosition;
        else if (std::strcmp(attribute, "m_LocalScale") == 0)
            kind = kBindTransformScale;
        else if (std::strcmp(attribute, "m_LocalRotation") == 0)
            kind = kBindTransformRotation;
        if (kind != kUnbound)
        {
            // The member's address through the transform's own field description.
            void* member = nullptr;
            if (!FindField(target, attribute, &member, nullptr, nullptr))
                return false;
            *targetPtr = member;
            *targetType = kind;
            return true;
        }
    }
    else if (classID == ClassID(Material))
    {
        // An attribute may start with a material slot: "[2]._Color.g" gives index 2 and leaves
        // "_Color.g". Without brackets the index is 0.
        const char* rest = attribute;
        long index = 0;
        if (rest[0] == '[')
        {
            const char* dot = std::strchr(rest, '.');
            if (dot == nullptr)
                return false;
            index = std::strtol(rest + 1, nullptr, 10);
            rest = dot + 1;
        }
        // No dot means a plain float property. Otherwise the text before the dot is the property
        // and the letter after it picks the component.
        const char* dot = std::strchr(rest, '.');
        uint32_t kind = kBindMaterialFloat;
        uint32_t component = 0;
        std::string property(rest);
        if (dot != nullptr)
        {
            property.assign(rest, size_t(dot - rest));
            const char selector = dot[1];
            // The last letter gives the axis of a scale or offset. Scale takes components 0 and 1,
            // offset 2 and 3, so "_MainTex.offset.x" becomes component 2.
            const char last = attribute[std::strlen(attribute) - 1];
            kind = kBindMaterialColor;
            switch (selector)
            {
                case 'r':
                    // Here "r" must be the whole selector, while the other cases look at its first
                    // letter.
                    if (dot[2] != 0)
                        return false;
                    component = 0;
                    break;
                case 'x': component = 0; break;
                case 'g':
                case 'y': component = 1; break;
                case 'b':
                case 'z': component = 2; break;
                case 'a':
                case 'w': component = 3; break;
                case 'o':
                    kind = kBindMaterialScaleAndOffset;
                    component = last == 'x' ? 2 : 3;
                    break;
                case 's':
                    kind = kBindMaterialScaleAndOffset;
                    component = last == 'x' ? 0 : 1;
                    break;
                default: return false;
            }
        }
        Fennic::FastPropertyName name;
        // The target pointer carries the material index as a plain integer and must not be
        // dereferenced; its range is checked at write time. The type word has the kind in bits 0
        // to 3, the property index in bits 4 to 27 and the component from bit 28. Property index 5
        // with component 2 gives 0x20000050 plus the kind.
        name.Init(property.c_str());
        *targetPtr = reinterpret_cast<void*>(intptr_t(index));
        *targetType = kind | (uint32_t(name.index) << 4 & 0x0FFFFFF0u) | component << 28;
        return true;
    }

    // Any field through the class's field description.
    void* field = nullptr;
    std::string type;
    int metaFlags = 0;
    if (!FindField(target, attribute, &field, &type, &metaFlags))
        return false;
    uint32_t kind = kUnbound;
    // A UInt8 field counts as a bool just when bit 256 is set in its meta flags; otherwise it is
    // refused. The two PPtr kinds bind here, but SetFloatValue has no case for them and returns
    // false.
    if (type == "float")
        kind = kBindFloat;
    else if (type == "bool" || (type == "UInt8" && (metaFlags & 256) != 0))
        kind = kBindFloatToBool;
    else if (type == "PPtr<Material>")
        kind = kBindMaterialPPtr;
    else if (type == "PPtr<Sprite>")
        kind = kBindSpritePPtr;
    else
        return false;
    *targetType = kind;
    *targetPtr = field;
    return true;
}

// Finds a field's address and, if asked, its type name and flags. The outputs are written on
// success alone.
bool AnimationBinder::FindField(Object* target, const char* attribute, void** field, std::string* type, int* metaFlags)
{
    // Declared out here because node points into this tree until the end of the function.
    TypeTree generated;
    const TypeTree* tree = nullptr;
    const bool script = target->GetClassID() == kScriptClassID;
    if (!script)
    {
        // One tree serves all objects of a class, since its byte offsets are relative to the start
        // of the object. The reference lets the new tree go straight into the cache.
        TypeTree*& cached = m_Cache[target->GetClassID()];
        if (cached == nullptr)
        {
            cached = new TypeTree();
            GenerateTypeTree(*target, cached);
        }
        tree = cached;
    }
    else
    {
        // Made per object, because a script object's tree can hold direct pointers into that one
        // instance.
        GenerateTypeTree(*target, &generated);
        tree = &generated;
    }
    const TypeTree* node = FindAttributeInTypeTreeNoArrays(*tree, attribute);
    if (node == nullptr)
        return false;
    if (script)
    {
        auto* behaviour = static_cast<ZedaDurerurod*>(target);
        ScriptingObject* instance = behaviour->GetInstance();
        if (instance == nullptr)
            return false;
        // A direct pointer is accepted when it lies within the instance's own memory. With no
        // class the size is 0, so no pointer passes. A field with a byte offset of 0 or more is
        // accepted regardless, and that offset then takes precedence over the pointer.
        const char* begin = reinterpret_cast<const char*>(instance);
        const int size = behaviour->GetClass() != nullptr ? scripting_class_instance_size(behaviour->GetClass()) : 0;
        const char* direct = static_cast<const char*>(node->m_DirectPtr);
        const bool inside = direct != nullptr && direct >= begin && direct < begin + size;
        if (!inside && node->m_ByteOffset < 0)
            return false;
    }
    else if (node->m_ByteOffset < 0)
        return false;

    *field = node->m_ByteOffset >= 0 ? reinterpret_cast<char*>(target) + node->m_ByteOffset : node->m_DirectPtr;
    if (type != nullptr)
        *type = node->m_Type;
    if (metaFlags != nullptr)
        *metaFlags = int(node->m_MetaFlag);
    return true;
}

// Returns false when nothing was written. The stored pointers are used unchecked, so the bound
// object must still be alive.
bool AnimationBinder::SetFloatValue(const BoundCurveDeprecated& curve, float value)
{
    const uint32_t kind = curve.targetType & kBindKindMask;
    switch (kind)
    {
        case kBindFloat: *static_cast<float*>(curve.targetPtr) = value; return true;
        // The dead zone around zero absorbs small blending residue: 0.0005 writes 0, while -0.5
        // writes 1.
        case kBindFloatToBool:
            *static_cast<uint8_t*>(curve.targetPtr) = value > 0.001F || value < -0.001F ? 1 : 0;
            return true;
        case kBindBlendShape:
            static_cast<SkinnedMeshRenderer*>(curve.targetObject)->SetBlendShapeWeight(curve.targetType >> 4, value);
            return true;
        case kBindGameObjectActive:
            static_cast<GameObject*>(curve.targetObject)->SetSelfActive(value > 0.001F || value < -0.001F);
            return true;
        case kBindMaterialFloat:
        case kBindMaterialColor:
        case kBindMaterialScaleAndOffset:
        {
            auto* renderer = static_cast<Renderer*>(curve.targetObject);
            const int index = int(reinterpret_cast<intptr_t>(curve.targetPtr));
            // The index comes straight from the attribute text, and the renderer's material count
            // can change after binding.
            if (index < 0 || index >= renderer->GetMaterialCount())
                return false;
            Material* material = renderer->GetAndAssignInstantiatedMaterial(index, true);
            if (material == nullptr)
                return false;
            Fennic::FastPropertyName name;
            // Reverses the packing of CalculateTargetPtr: 24 bits of property index, then the
            // component. The name is restored from its index, so no string lookup is needed per
            // write.
            name.index = int((curve.targetType >> 4) & 0x00FFFFFFu);
            const int component = int(curve.targetType >> 28);
            if (kind == kBindMaterialFloat)
                material->SetFloat(name, value);
            else if (kind == kBindMaterialColor)
                material->SetColorIndexed(name, component, value);
            else
                material->SetTextureScaleAndOffsetIndexed(name, component, value);
            return true;
        }
        default: return false;
    }
}
