#pragma once
// Which one component of a game object answers a message, kept by a caller that sends that
// object the message again and again (culling sends "OnWillRenderObject" to the object of each
// visible renderer every camera). It stands while no component list and no message registration
// changed anywhere and no object left the id map since it was taken: the object then still has
// that one answering component, at that place in its list.
#include <cstdint>

class Component;
class GameObject;

struct KeptMessageReceiver
{
    const GameObject* gameObject = nullptr; // null: nothing kept
    Component* component = nullptr;
    int classID = 0;
    int index = 0;
    int messageID = -1;
    uint32_t componentLists = 0;
    uint32_t messageChanges = 0;
    uint32_t removals = 0;
};
