#pragma once
// Runtime-internal state shared by the runtime's .cpp files.
#include "stand-ins/brask/ClassLibrary.h"

#include <string>
#include <unordered_map>
#include <vector>

struct BraskDomain
{
    std::string name;
};

struct BraskAssembly
{
    BraskImage* image;
};

struct BraskThread
{
    bool registeredByAttach; // false when the collector knew the thread already (main thread)
};

namespace System
{
// The class library's script classes (ClassLibrary.cpp), registered once the runtime stands.
void RegisterClassLibraryClasses();
} // namespace System

namespace brask::gc
{
void* AllocAtomicUncleared(size_t size); // not scanned, contents undefined: the caller fills it
} // namespace brask::gc

namespace brask::detail
{
struct Registry
{
    std::vector<BraskImage*> images;
    std::unordered_map<std::string, BraskClass*> byFullName; // "image|namespace|name"
    std::vector<BraskClass*> allClasses;
    std::vector<BraskClass*> finishedBeforeBase; // finished while a base was still registering
    std::vector<BraskClass* (*)()> startup;
    std::unordered_map<std::string, const void*> internalCalls;
    BraskClass* engineEqualityClass = nullptr;
    BraskEngineEqualityHook engineEquality = nullptr;
};
Registry& GetRegistry(); // call with RegistryMutex held
BraskImage* GetImage(const std::string& name, bool create);
void RegisterCorlib();
void InitHeap();

// Shadow call stack of the current thread. Push returns the depth before the push and pop
// restores it, so the pair is two plain stores around one load (no read-modify-write chain
// from one call to the next).
int PushFrame(const BraskMethod* method);
void PopFrame(int depth);
std::string StackTraceText();
// The same text added to the end of `text` (a reused buffer keeps its room between calls).
void AppendStackTraceText(std::string& text);

struct FrameGuard
{
    explicit FrameGuard(const BraskMethod* m) : depth(PushFrame(m)) {}
    ~FrameGuard() { PopFrame(depth); }
    int depth;
};

uint32_t StrongHandlesInUse();       // for leak checks in tests
int CallDepth();                     // shadow call stack depth of the calling thread
BraskObject* ExceptionFromCurrent(); // inside a catch block: the script exception to report
BraskMethod* ResolveVirtual(BraskClass* klass, BraskMethod* method);
std::string TypeName(const BraskType* type);
// The type's name, and a class's full name ("Namespace.Name"), added to the end of `text`.
void AppendTypeName(std::string& text, const BraskType* type);
void AppendFullName(std::string& text, const BraskClass& klass);
} // namespace brask::detail
