/*
 * Keeps a run-time table of classes by name, with their superclasses, methods and protocols, and
 * passes failed assertions to a handler. One recursive mutex guards the table and the method
 * lists, and searches for inherited things walk from a class up through its superclasses. Looking
 * up a name first registers the built-in classes, and the public lookup then hides classes whose
 * framework is not loaded. An unrecognized selector is reported as an assertion failure.
 */
#include "stand-ins/uikit/ObjCRuntime.h"

#include <cstdio>
#include <map>
#include <mutex>

#include "stand-ins/uikit/Foundation.h"

namespace uikit
{
void RegisterBuiltinClasses();
}

namespace
{
struct Registry
{
    // Recursive because addProtocol holds it while calling conformsToProtocol, which locks it
    // again.
    std::recursive_mutex mutex;
    // Each class sits behind a unique_ptr, so the raw Class pointers handed out stay valid as the
    // map grows. The transparent comparison lets find take a string_view without building a
    // string.
    std::map<std::string, std::unique_ptr<Class>, std::less<>> classes;
};

Registry& GetRegistry()
{
    static Registry registry;
    return registry;
}

// Built-in classes are registered at the first lookup, and other threads wait until that is done.
// RegisterBuiltinClasses must not look up a class through lookupAny, which would enter the same
// call_once again.
void EnsureBuiltinClasses()
{
    static std::once_flag once;
    std::call_once(once, [] { uikit::RegisterBuiltinClasses(); });
}

std::mutex gAssertMutex;
AssertionHandler gAssertionHandler;

const Method* FindOwn(const std::deque<Method>& table, std::string_view selector)
{
    for (const Method& m : table)
        if (m.selector == selector)
            return &m;
    return nullptr;
}
} // namespace

bool Class::isSubclassOf(const Class* other) const
{
    // A class counts as a subclass of itself; a null argument gives false.
    for (const Class* c = this; c; c = c->m_Super)
        if (c == other)
            return true;
    return false;
}

void Class::addProtocol(std::string_view protocol)
{
    std::lock_guard<std::recursive_mutex> lock(GetRegistry().mutex);
    // The check includes superclasses, so a protocol that is already inherited is not stored
    // again.
    if (!conformsToProtocol(protocol))
        m_Protocols.emplace_back(protocol);
}

bool Class::conformsToProtocol(std::string_view protocol) const
{
    std::lock_guard<std::recursive_mutex> lock(GetRegistry().mutex);
    for (const Class* c = this; c; c = c->m_Super)
        for (const std::string& name : c->m_Protocols)
            if (name == protocol)
                return true;
    return false;
}

ObjectPtr Class::createInstance() const
{
    // A class registered without a factory yields null.
    return m_Factory ? m_Factory() : nullptr;
}

const Method* Class::ownInstanceMethod(std::string_view selector) const
{
    std::lock_guard<std::recursive_mutex> lock(GetRegistry().mutex);
    return FindOwn(m_Methods, selector);
}

const Method* Class::ownClassMethod(std::string_view selector) const
{
    std::lock_guard<std::recursive_mutex> lock(GetRegistry().mutex);
    return FindOwn(m_ClassMethods, selector);
}

const Method* Class::findInstanceMethod(std::string_view selector) const
{
    std::lock_guard<std::recursive_mutex> lock(GetRegistry().mutex);
    // The nearest class wins, so an override is found before the superclass's method.
    for (const Class* c = this; c; c = c->m_Super)
        if (const Method* m = FindOwn(c->m_Methods, selector))
            return m;
    return nullptr;
}

const Method* Class::findClassMethod(std::string_view selector) const
{
    std::lock_guard<std::recursive_mutex> lock(GetRegistry().mutex);
    for (const Class* c = this; c; c = c->m_Super)
        if (const Method* m = FindOwn(c->m_ClassMethods, selector))
            return m;
    return nullptr;
}

bool Class::addRaw(std::deque<Method>& table, std::string_view selector, void (*imp)(), const std::type_info* sig,
                   std::string_view types, bool replace)
{
    std::lock_guard<std::recursive_mutex> lock(GetRegistry().mutex);
    // Only the given table is searched, so a method that a superclass also has is added here as an
    // override.
    for (Method& m : table)
    {
        if (m.selector != selector)
            continue;
        if (!replace)
            return false;
        // Changed in place, so a Method pointer obtained earlier sees the new implementation.
        m.imp = imp;
        m.signature = sig;
        m.types = std::string(types);
        return true;
    }
    // Appending to a deque does not move its elements, which keeps the Method pointers returned by
    // earlier searches valid.
    table.push_back(Method{std::string(selector), imp, sig, std::string(types)});
    return true;
}

Class* Class::registerClass(std::string_view name, Class* superclass, Factory factory, std::string_view framework)
{
    Registry& r = GetRegistry();
    std::lock_guard<std::recursive_mutex> lock(r.mutex);
    auto it = r.classes.find(name);
    // The first registration of a name wins; a repeat gets the existing class, and its superclass,
    // factory and framework are ignored.
    if (it != r.classes.end())
        return it->second.get();
    auto cls = std::make_unique<Class>();
    cls->m_Name = std::string(name);
    cls->m_Super = superclass;
    cls->m_Factory = std::move(factory);
    cls->m_Framework = std::string(framework);
    Class* result = cls.get();
    r.classes.emplace(std::string(name), std::move(cls));
    return result;
}

Class* Class::lookupAny(std::string_view name)
{
    // Runs before the registry lock is taken. Otherwise this thread could hold the lock while
    // waiting for another thread's registration, which itself needs the lock.
    EnsureBuiltinClasses();
    Registry& r = GetRegistry();
    std::lock_guard<std::recursive_mutex> lock(r.mutex);
    auto it = r.classes.find(name);
    return it == r.classes.end() ? nullptr : it->second.get();
}

Class* Class::named(std::string_view name)
{
    Class* cls = lookupAny(name);
    // Classes with an empty framework name are visible at any time.
    if (cls && !cls->m_Framework.empty() && !IsFrameworkLoaded(cls->m_Framework))
        return nullptr;
    return cls;
}

std::vector<Class*> Class::classesOfFramework(std::string_view framework)
{
    // Lists what is registered so far, in name order, whether or not the framework is loaded;
    // unlike lookupAny it does not trigger the built-in registration.
    Registry& r = GetRegistry();
    std::lock_guard<std::recursive_mutex> lock(r.mutex);
    std::vector<Class*> result;
    for (auto& [name, cls] : r.classes)
        if (cls->m_Framework == framework)
            result.push_back(cls.get());
    return result;
}

Class* NSClassFromString(std::string_view name)
{
    return Class::named(name);
}

void NSAssertionFailure(const std::string& message)
{
    // The handler is copied and run outside the lock, so it may itself call SetAssertionHandler or
    // fail another assertion without a deadlock.
    AssertionHandler handler;
    {
        std::lock_guard<std::mutex> lock(gAssertMutex);
        handler = gAssertionHandler;
    }
    if (handler)
        handler(message);
    else
        fprintf(stderr, "*** Assertion failure: %s\n", message.c_str());
}

void SetAssertionHandler(AssertionHandler handler)
{
    std::lock_guard<std::mutex> lock(gAssertMutex);
    gAssertionHandler = std::move(handler);
}

Class* objc::Object::StaticClass()
{
    // The root of the hierarchy, registered on first use with no superclass, which is where the
    // upward walks end.
    static Class* cls = Class::registerClass("NSObject", nullptr, [] { return std::make_shared<objc::Object>(); });
    return cls;
}

bool objc::Object::isKindOfClass(const Class* cls) const
{
    return getClass()->isSubclassOf(cls);
}

bool objc::Object::respondsToSelector(std::string_view selector) const
{
    return getClass()->findInstanceMethod(selector) != nullptr;
}

void ReportUnrecognizedSelector(const char* receiverClass, std::string_view selector, bool signatureMismatch)
{
    std::string message = std::string("-[") + receiverClass + " " + std::string(selector) + "]: " +
                          (signatureMismatch ? "called with a signature other than its implementation's"
                                             : "unrecognized selector sent to instance");
    // Control comes back here when the handler returns, so callers must be ready to go on without
    // a result.
    NSAssertionFailure(message);
}
