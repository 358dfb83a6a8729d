/*
 * Routes four game object messages to the test renderer on that object: two run its optional
 * hooks, two count visibility changes. The handlers keep no state of their own and reach the
 * renderer through the receiver pointer.
 */
#include "tests/Support/TestRenderer.h"

#include "Runtime/BaseClasses/MessageIdentifier.h"

IMPLEMENT_CLASS_HAS_INIT(TestRenderer)

void TestRenderer::InitializeClass()
{
    GameObject::RegisterMessageHandler(
        ClassID_TestRenderer, kOnWillRenderObject,
        [](void* receiver, int, MessageData&) {
            // The pointer is read as a Component before the downcast, so the compiler can apply
            // any base-class offset.
            TestRenderer& renderer = *static_cast<TestRenderer*>(static_cast<Component*>(receiver));
            // Calling an empty std::function would throw, so an unset hook is skipped.
            if (renderer.onWillRender)
                renderer.onWillRender(renderer);
        },
        0);
    GameObject::RegisterMessageHandler(
        ClassID_TestRenderer, kPreCull,
        [](void* receiver, int, MessageData&) {
            TestRenderer& renderer = *static_cast<TestRenderer*>(static_cast<Component*>(receiver));
            if (renderer.onPreCull)
                renderer.onPreCull(renderer);
        },
        0);
    GameObject::RegisterMessageHandler(
        ClassID_TestRenderer, kBecameVisible,
        [](void* receiver, int, MessageData&) {
            static_cast<TestRenderer*>(static_cast<Component*>(receiver))->becameVisibleMessages++;
        },
        0);
    GameObject::RegisterMessageHandler(
        ClassID_TestRenderer, kBecameInvisible,
        [](void* receiver, int, MessageData&) {
            static_cast<TestRenderer*>(static_cast<Component*>(receiver))->becameInvisibleMessages++;
        },
        0);
}

void TestRenderer::SetLocalBounds(const AABB& bounds)
{
    // Stored before the notification, because UpdateLocalAABB copies from this field.
    m_LocalBounds = bounds;
    BoundsChanged();
}

void RegisterTestRenderer()
{
    // The static's initialiser runs once, so repeated calls register nothing more.
    static const bool registered = [] {
        RegisterClass_TestRenderer();
        return true;
    }();
    (void)registered;
}
