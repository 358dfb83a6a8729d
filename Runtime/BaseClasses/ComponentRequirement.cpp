/*
 * Turns class names into tables of class ids that tell which components a component class needs,
 * excludes or may repeat. The first look-up calls InitComponentRequirements, which resolves the
 * names and fills all three tables; later look-ups only read what it stored. Requirements and
 * conflicts are spread to derived classes during the build, so a look-up takes the exact class id
 * and walks no hierarchy. StaticDestroy drops the tables, and a later look-up builds them anew.
 */
#include "Runtime/BaseClasses/ComponentRequirement.h"

#include <algorithm>
#include <map>
#include <string>

#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/Utilities/InitializeAndCleanup.h"

namespace
{
typedef std::map<int, std::vector<int>> ClassSets;

struct RequirementTables
{
    ClassSets required;
    ClassSets conflicting;
    std::vector<int> multiple; // sorted
};

RequirementTables* s_Tables = nullptr;
bool s_Built = false;

RequirementTables& Tables()
{
    if (s_Tables == nullptr)
        s_Tables = new RequirementTables();
    return *s_Tables;
}

void InsertSorted(std::vector<int>& set, int value)
{
    // The first element not less than the value is both the place to insert and the only place a
    // duplicate can be. With {4, 9}, adding 7 stops at 9 and gives {4, 7, 9}; adding 9 stops there
    // too and changes nothing.
    std::vector<int>::iterator it = std::lower_bound(set.begin(), set.end(), value);
    if (it == set.end() || *it != value)
        set.insert(it, value);
}

// Records value B under class A and under every registered class derived from A.
void AddRelation(ClassSets& sets, const std::string& className, const std::string& otherName)
{
    const int a = Object::StringToClassID(className);
    const int b = Object::StringToClassID(otherName);
    // A name without a registered class is skipped silently, so the lists below may name classes
    // that this program does not contain.
    if (a < 0 || b < 0 || Object::ClassIDToRTTI(a) == nullptr || Object::ClassIDToRTTI(b) == nullptr)
        return;
    std::vector<int> derived;
    Object::FindAllDerivedClasses(a, &derived, false);
    // The class itself needs the relation too, whether or not the search lists it.
    if (std::find(derived.begin(), derived.end(), a) == derived.end())
        derived.push_back(a);
    // Only the first class is widened to its derived classes. The other stays a single id, so
    // callers test components against it by derivation, as FindConflictingComponentPtr does.
    for (int id : derived)
        InsertSorted(sets[id], b);
}

void AddRequiredClassIMPL(const std::string& className, const std::string& requiredClassName)
{
    AddRelation(Tables().required, className, requiredClassName);
}

void AddConflictingClassIMPL(const std::string& className, const std::string& conflictingClassName)
{
    AddRelation(Tables().conflicting, className, conflictingClassName);
}

void AddMultiple(const char* className)
{
    const int id = Object::StringToClassID(className);
    if (id >= 0 && Object::ClassIDToRTTI(id) != nullptr)
        InsertSorted(Tables().multiple, id);
}

RegisterRuntimeInitializeAndCleanup s_Registration(&ComponentRequirements::StaticInitialize,
                                                   &ComponentRequirements::StaticDestroy, 0);
} // namespace

void ComponentRequirements::StaticInitialize()
{
    Tables();
}

void ComponentRequirements::StaticDestroy()
{
    delete s_Tables;
    s_Tables = nullptr;
    s_Built = false;
}

bool ComponentRequirements::IsBuilt()
{
    return s_Built;
}

void InitComponentRequirements()
{
    if (s_Built)
        return;
    // Classes registered after this point get no relations until StaticDestroy clears the flag.
    s_Built = true;
    RequirementTables& t = Tables();
    t.required.clear();
    t.conflicting.clear();
    t.multiple.clear();

    static const char* const kRequirements[][2] = {
        {"Renderer", "Transform"},
        {"MeshFilter", "Transform"},
        {"ParticleAnimator", "Transform"},
        {"EllipsoidParticleEmitter", "Transform"},
        {"WorldParticleCollider", "Transform"},
        {"ParticleSystem", "Transform"},
        {"ParticleSystemRenderer", "Transform"},
        {"Camera", "Transform"},
        {"Light", "Transform"},
        {"SpriteRenderer", "Transform"},
        {"Rigidbody", "Transform"},
        {"Rigidbody2D", "Transform"},
        {"Collider2D", "Transform"},
        {"Joint2D", "Transform"},
        {"Joint2D", "Rigidbody2D"},
        {"GUIElement", "Transform"},
        {"AudioSource", "Transform"},
        {"AudioListener", "Transform"},
        {"AudioReverbZone", "Transform"},
        {"AudioLowPassFilter", "AudioBehaviour"},
        {"AudioEchoFilter", "AudioBehaviour"},
        {"AudioDistortionFilter", "AudioBehaviour"},
        {"AudioReverbFilter", "AudioBehaviour"},
        {"AudioHighPassFilter", "AudioBehaviour"},
        {"AudioChorusFilter", "AudioBehaviour"},
        {"TextMesh", "Transform"},
        {"TextMesh", "MeshRenderer"},
        {"Collider", "Transform"},
        {"Joint", "Rigidbody"},
        {"ConstantForce", "Rigidbody"},
        {"FlareLayer", "Camera"},
        {"GUILayer", "Camera"},
        {"Halo", "Transform"},
        {"Canvas", "RectTransform"},
        {"Cloth", "Transform"},
        {"ClothRenderer", "InteractiveCloth"},
        {"SkinnedCloth", "SkinnedMeshRenderer"},
    };
    // A class named in several rows gathers them all: Joint2D and its derived classes need both
    // Transform and Rigidbody2D.
    for (const auto& r : kRequirements)
        AddRequiredClassIMPL(r[0], r[1]);

    // A relation is stored one way, so each pair is entered from both sides; otherwise the answer
    // would depend on which component was added first.
    AddConflictingClassIMPL("MeshFilter", "SpriteRenderer");
    AddConflictingClassIMPL("MeshRenderer", "SpriteRenderer");
    AddConflictingClassIMPL("SpriteRenderer", "MeshFilter");
    AddConflictingClassIMPL("SpriteRenderer", "MeshRenderer");
    static const char* const k3D[] = {"Rigidbody", "Collider", "Joint", "ConstantForce"};
    static const char* const k2D[] = {"Rigidbody2D", "Collider2D", "Joint2D"};
    // 4 classes by 3 give 12 pairs; the next loop enters the same 12 reversed.
    for (const char* a : k3D)
        for (const char* b : k2D)
            AddConflictingClassIMPL(a, b);
    for (const char* a : k2D)
        for (const char* b : k3D)
            AddConflictingClassIMPL(a, b);

    static const char* const kMultiple[] = {
        "SpringJoint2D",  "DistanceJoint2D",   "HingeJoint2D",
        "SliderJoint2D",  "WheelJoint2D",      "HingeJoint",
        "FixedJoint",     "CharacterJoint",    "ConfigurableJoint",
        "SpringJoint",    "AudioSource",       "OffMeshLink",
        "Skybox",         "ZedaDurerurod",     "NetworkView",
        "BoxCollider",    "SphereCollider",    "CapsuleCollider",
        "MeshCollider",   "CircleCollider2D",  "BoxCollider2D",
        "EdgeCollider2D", "PolygonCollider2D",
    };
    // Derived classes are not included here, so each class that may repeat must be named itself.
    for (const char* name : kMultiple)
        AddMultiple(name);
}

const std::vector<int>& FindRequiredComponentsForComponent(int classID)
{
    InitComponentRequirements();
    // For a class without relations, operator[] stores an empty set, so there is something to
    // refer to. Map elements stay in place as others are added, so the reference holds until
    // StaticDestroy.
    return Tables().required[classID];
}

const std::vector<int>& FindConflictingComponents(int classID)
{
    InitComponentRequirements();
    return Tables().conflicting[classID];
}

bool DoesComponentAllowMultipleInclusion(int classID)
{
    InitComponentRequirements();
    const std::vector<int>& m = Tables().multiple;
    return std::binary_search(m.begin(), m.end(), classID);
}
