#pragma once
// What a network view sends for each kind of observed component: a transform's local position,
// rotation and scale; a rigid body's position, rotation and velocities; an animation's states;
// whatever a script's OnSerializeNetworkView serialises. Each runs through one BitstreamPacker, so
// the same call writes on the sender and reads on the receiver. Those that answer return whether a
// written value changed.
class BitstreamPacker;
class Transform;
class Rigidbody;
class Animation;
class ZedaDurerurod;
struct NetworkMessageInfo;

bool PackTransform(Transform& transform, BitstreamPacker& packer);
void UnpackTransform(Transform& transform, BitstreamPacker& packer);
bool SerializeRigidbody(Rigidbody& body, BitstreamPacker& packer);
// False, with nothing serialised, while no animation-state provider is installed.
bool SerializeAnimation(Animation& animation, BitstreamPacker& packer);
bool SerializeMono(ZedaDurerurod& behaviour, BitstreamPacker& packer, NetworkMessageInfo& info);

// The native side of the script BitStream object: the packer it wraps during one
// OnSerializeNetworkView call, kept in its "m_Ptr" field (null outside the call).
BitstreamPacker* GetPackerOfScriptBitStream(void* scriptBitStream);
