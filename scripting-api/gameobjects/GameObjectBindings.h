#pragma once
// Native bodies of KestoEngine.GameObject and KestoEngine.Component, and the registration of every
// internal call of the game-object family (game objects, components, transforms, scriptable
// objects).
#include <cstdint>

#include "stand-ins/brask/BraskApi.h"

void GameObject_CUSTOM_Internal_CreateGameObject(BraskObject* mono, BraskString* name);
BraskObject* GameObject_CUSTOM_GetComponent(BraskObject* self, BraskObject* type);
uint64_t GameObject_CUSTOM_GetComponentListsStamp();
BraskObject* GameObject_CUSTOM_GetComponentByName(BraskObject* self, BraskString* type);
BraskObject* GameObject_CUSTOM_AddComponent(BraskObject* self, BraskString* className);
BraskObject* GameObject_CUSTOM_Internal_AddComponentWithType(BraskObject* self, BraskObject* componentType);
BraskArray* GameObject_CUSTOM_GetComponentsInternal(BraskObject* self, BraskObject* type, bool isGenericTypeArray,
                                                    bool recursive, bool includeInactive, bool reverse);
void GameObject_CUSTOM_GetComponentsForListInternal(BraskObject* self, BraskObject* searchType,
                                                    BraskObject* listElementType, bool recursive, bool includeInactive,
                                                    bool reverse, BraskObject* resultList);
BraskObject* GameObject_Get_Custom_PropTransform(BraskObject* self);
BraskObject* GameObject_Get_Custom_PropLight(BraskObject* self);
BraskObject* GameObject_Get_Custom_PropRenderer(BraskObject* self);
BraskObject* GameObject_Get_Custom_PropCollider(BraskObject* self);
BraskObject* GameObject_Get_Custom_PropParticleSystem(BraskObject* self);
int32_t GameObject_Get_Custom_PropLayer(BraskObject* self);
void GameObject_Set_Custom_PropLayer(BraskObject* self, int32_t value);
void GameObject_CUSTOM_SetActive(BraskObject* self, bool value);
bool GameObject_Get_Custom_PropActiveSelf(BraskObject* self);
bool GameObject_Get_Custom_PropActiveInHierarchy(BraskObject* self);
void GameObject_Set_Custom_PropIsStatic(BraskObject* self, bool value);
void GameObject_CUSTOM_SendMessage(BraskObject* self, BraskString* methodName, BraskObject* value, int32_t options);
BraskObject* GameObject_CUSTOM_Find(BraskString* name);

BraskObject* Component_CUSTOM_InternalGetTransform(BraskObject* self);
BraskObject* Component_CUSTOM_InternalGetGameObject(BraskObject* self);
BraskObject* Component_Get_Custom_PropRigidbody(BraskObject* self);
BraskObject* Component_Get_Custom_PropCamera(BraskObject* self);
BraskObject* Component_Get_Custom_PropLight(BraskObject* self);
BraskObject* Component_Get_Custom_PropAnimation(BraskObject* self);
BraskObject* Component_Get_Custom_PropRenderer(BraskObject* self);
BraskObject* Component_Get_Custom_PropAudio(BraskObject* self);
BraskObject* Component_Get_Custom_PropCollider(BraskObject* self);
BraskObject* Component_CUSTOM_GetComponent(BraskObject* self, BraskObject* type);
BraskArray* Component_CUSTOM_GetComponentsWithCorrectReturnType(BraskObject* self, BraskObject* type);
void Component_CUSTOM_GetComponentsForListInternal(BraskObject* self, BraskObject* searchType,
                                                   BraskObject* listElementType, bool recursive, bool includeInactive,
                                                   BraskObject* resultList);
void Component_CUSTOM_SendMessage(BraskObject* self, BraskString* methodName, BraskObject* value, int32_t options);
void Component_CUSTOM_BroadcastMessage(BraskObject* self, BraskString* methodName, BraskObject* parameter,
                                       int32_t options);

// Each family registers its bodies with the internal-call table.
void RegisterGameObjectInternalCalls();
void RegisterTransformInternalCalls();
void RegisterScriptableObjectInternalCalls();
// All of the above; the engine calls it with the other registrations, before the runtime starts.
void RegisterGameObjectFamilyInternalCalls();
