#pragma once
// The objects of the engine's own resource file (shaders, the default font, primitive meshes,
// the default GUI skin and its textures, engine scripts), handed out by class and name.
#include <string>
#include <vector>

class Object;

class BuiltinResourceManager
{
public:
    struct Resource
    {
        const char* name;
        int classID;
        int localIdentifier;
        int instanceID;
    };

    BuiltinResourceManager();

    // Fills the table once graphics come up.
    void InitializeResources();
    // The object registered under exactly (name, classID), or null. A registered resource that does
    // not load or has another class is reported.
    Object* GetResource(int classID, const std::string& name);
    template <class T> T* GetResource(const std::string& name)
    {
        return static_cast<T*>(GetResource(T::GetClassIDStatic(), name));
    }
    // The instance id registered under (name, classID), 0 when none (nothing is loaded).
    int GetResourceInstanceID(int classID, const std::string& name) const;

    const std::string& GetResourcePath() const { return m_ResourcePath; }
    const std::vector<Resource>& GetResources() const { return m_Resources; }

private:
    const Resource* Find(int classID, const std::string& name) const;
    void RegisterResource(int localIdentifier, const char* name, const char* className);

    std::vector<Resource> m_Resources;
    std::string m_ResourcePath;
};

// One row of the engine's resource file as the table names it: local id, name and class name.
// InitializeResources registers these; the content builders write the file from them.
struct BuiltinResourceRow
{
    int localIdentifier;
    const char* name;
    const char* className;
};
std::vector<BuiltinResourceRow> GetBuiltinResourceRows();

BuiltinResourceManager& GetBuiltinResourceManager();
// Fills the built-in table (engine graphics start-up).
void InitializeAllResources();

struct ScriptingObject;
// The scripts' call for a built-in resource: the resource of the engine class that the script
// type stands for, under exactly `path`, as a script object when its script class is the type or
// derives from it; else null. An empty path raises the script argument exception "Invalid path".
ScriptingObject* GetScriptingBuiltinResource(ScriptingObject* systemType, const std::string& path);
