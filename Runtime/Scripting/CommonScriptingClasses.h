/*
 * Keeps the script classes and methods as lists of rows and builds from them the record that holds
 * their handles. Each list takes a macro X and applies it to its rows: the struct below expands
 * the lists to declare its fields, and FillCommonScriptingClasses expands the same lists to assign
 * them. A row added to a list therefore gets both its field and its lookup. The first item of a
 * row is the C++ field, the others are what the lookup needs. Three attribute classes and the
 * float array class stand outside the lists, each with its own field and its own assignment.
 */
#pragma once
// Script classes and methods the engine refers to by name, looked up once when the script
// manager awakes after loading the assemblies. An entry that cannot be found stays null; a
// missing required entry is reported ("Unable to find type/method ...").
#include "Runtime/Scripting/Backend/Brask/ScriptingBackendApi_Brask.h"

// Method rows refer to this variable by name, so whatever expands them with a macro that uses the
// assembly item needs this declaration. It is initialised from a string literal, which happens
// before constructors of static objects run, so its value does not depend on their order.
extern const char* kCorLibAssemblyName;   // "mscorlib.dll"
// The fill macros pass this assembly for the engine, GameCenter and optional method lists, whose
// rows do not name one; the file extension is part of the name.
extern const char* kEngineAssemblyName;   // "KestoEngine.dll"
// Supplied by the fill macros for the two engine class lists and the optional methods. A class in
// a nested namespace cannot be added to those lists, because their rows have no place for a
// namespace.
extern const char* kEngineNameSpace;      // "KestoEngine"
// None of the lists below uses this namespace. A row for an audio class would need a list or fill
// macro of its own, as the GameCenter classes have.
extern const char* kEngineAudioNameSpace; // "KestoEngine.Audio"

// The tables keep their hand-laid rows.
// clang-format off
// Required classes of the engine namespace, in fill order: (field, script name).
#define KESTO_REQUIRED_ENGINE_CLASSES(X)                                                              \
    X(monoBehaviour, "ZedaDurerurod") X(component, "Component") X(scriptableObject, "ScriptableObject") \
    X(vector2, "Vector2") X(vector3, "Vector3") X(vector4, "Vector4") X(rect, "Rect")                 \
    X(rectOffset, "RectOffset") X(quaternion, "Quaternion") X(matrix4x4, "Matrix4x4") X(bounds, "Bounds") \
    X(resolution, "Resolution") X(particle, "Particle") X(color, "Color") X(color32, "Color32")       \
    X(camera, "Camera") X(renderTexture, "RenderTexture") X(layerMask, "LayerMask")                   \
    X(waitForSeconds, "WaitForSeconds") X(waitForFixedUpdate, "WaitForFixedUpdate")                   \
    X(waitForEndOfFrame, "WaitForEndOfFrame") X(characterInfo, "CharacterInfo") X(coroutine, "Coroutine") \
    X(monoObject, "Object") X(event, "Event") X(serializeField, "SerializeField")                     \
    X(iSerializationCallbackReceiver, "ISerializationCallbackReceiver") X(guiStyle, "GUIStyle")       \
    X(textGenerator, "TextGenerator") X(animationCurve, "AnimationCurve") X(boneWeight, "BoneWeight")  \
    X(animationEvent, "AnimationEvent") X(assetBundleRequest, "AssetBundleRequest")                   \
    X(asyncOperation, "AsyncOperation") X(assetBundleCreateRequest, "AssetBundleCreateRequest")       \
    X(cacheIndex, "CacheIndex") X(keyframe, "Keyframe") X(event2, "Event") X(gradient, "Gradient")    \
    X(gradientColorKey, "GradientColorKey") X(gradientAlphaKey, "GradientAlphaKey")                   \
    X(animatorStateInfo, "AnimatorStateInfo") X(animatorTransitionInfo, "AnimatorTransitionInfo")     \
    X(skeletonBone, "SkeletonBone") X(humanBone, "HumanBone") X(uiVertex, "UIVertex")                 \
    X(uiCharInfo, "UICharInfo") X(uiLineInfo, "UILineInfo") X(display, "Display")

// Optional classes of the engine namespace (no report when missing).
#define KESTO_OPTIONAL_ENGINE_CLASSES(X)                                                              \
    X(raycastHit, "RaycastHit") X(raycastHit2D, "RaycastHit2D") X(animationState, "AnimationState")   \
    X(collider, "Collider") X(www, "WWW") X(mesh, "Mesh") X(collision, "Collision")                   \
    X(contactPoint, "ContactPoint") X(controllerColliderHit, "ControllerColliderHit")                 \
    X(collision2D, "Collision2D") X(contactPoint2D, "ContactPoint2D") X(RPC, "RPC")                   \
    X(hostData, "HostData") X(bitStream, "BitStream") X(networkPlayer, "NetworkPlayer")               \
    X(networkViewID, "NetworkViewID") X(networkMessageInfo, "NetworkMessageInfo") X(terrain, "Terrain") \
    X(detailPrototype, "DetailPrototype") X(treePrototype, "TreePrototype") X(treeInstance, "TreeInstance") \
    X(splatPrototype, "SplatPrototype") X(resourceRequest, "ResourceRequest") X(cachedFile, "CachedFile") \
    X(imageEffectOpaque, "ImageEffectOpaque") X(imageEffectTransformsToLDR, "ImageEffectTransformsToLDR") \
    X(proceduralPropertyDescription, "ProceduralPropertyDescription") X(animationInfo, "AnimationInfo") \
    X(webCamDevice, "WebCamDevice") X(adBannerView, "ADBannerView") X(adInterstitialAd, "ADInterstitialAd") \
    X(localNotification, "LocalNotification") X(remoteNotification, "RemoteNotification")

// Required classes of the class library: (field, namespace, name).
#define KESTO_CORLIB_CLASSES(X)                                                                       \
    X(iEnumerator, "System.Collections", "IEnumerator") X(systemObject, "System", "Object")           \
    X(string, "System", "String") X(int_32, "System", "Int32") X(int_64, "System", "Int64")           \
    X(floatSingle, "System", "Single") X(floatDouble, "System", "Double") X(byte, "System", "Byte")   \
    X(intptr, "System", "IntPtr") X(uInt16, "System", "UInt16") X(uInt32, "System", "UInt32")         \
    X(int_16, "System", "Int16") X(boolean, "System", "Boolean")                                      \
    X(multicastDelegate, "System", "MulticastDelegate") X(enumClass, "System", "Enum")

// Rows are (field, script name); the fill macro adds the namespace
// KestoEngine.SocialPlatforms.GameCenter. The classes count as required, so a missing one is
// logged. With two items per row, the list can share its field macro with the engine class lists.
#define KESTO_GAMECENTER_CLASSES(X)                                                                   \
    X(gameCenter, "GameCenterPlatform") X(gcAchievementData, "GcAchievementData")                     \
    X(gcAchievementDescriptionData, "GcAchievementDescriptionData") X(gcScoreData, "GcScoreData")     \
    X(gcUserProfileData, "GcUserProfileData")

// Required methods: (field, assembly, namespace, class, method).
#define KESTO_REQUIRED_METHODS(X)                                                                                          \
    X(fontInvokeTextureRebuilt, kEngineAssemblyName, kEngineNameSpace, "Font", "InvokeTextureRebuilt_Internal")          \
    X(beforeSerialize, kEngineAssemblyName, kEngineNameSpace, "ISerializationCallbackReceiver", "OnBeforeSerialize")     \
    X(afterDeserialize, kEngineAssemblyName, kEngineNameSpace, "ISerializationCallbackReceiver", "OnAfterDeserialize")   \
    X(getRequiredComponents, kEngineAssemblyName, kEngineNameSpace, "AttributeHelperEngine", "GetRequiredComponents")    \
    X(getParentTypeDisallowingMultipleInclusion, kEngineAssemblyName, kEngineNameSpace, "AttributeHelperEngine",         \
      "GetParentTypeDisallowingMultipleInclusion")                                                                       \
    X(invokeMember, kEngineAssemblyName, kEngineNameSpace, "SetupCoroutine", "InvokeMember")                             \
    X(invokeStatic, kEngineAssemblyName, kEngineNameSpace, "SetupCoroutine", "InvokeStatic")                             \
    X(checkIsEditorScript, kEngineAssemblyName, kEngineNameSpace, "AttributeHelperEngine", "CheckIsEditorScript")        \
    X(extractStackTrace, kEngineAssemblyName, kEngineNameSpace, "StackTraceUtility", "ExtractStackTrace")                \
    X(extractStringFromExceptionInternal, kEngineAssemblyName, kEngineNameSpace, "StackTraceUtility",                    \
      "ExtractStringFromExceptionInternal")                                                                              \
    X(postprocessStacktrace, kEngineAssemblyName, kEngineNameSpace, "StackTraceUtility", "PostprocessStacktrace")        \
    X(IEnumerator_MoveNext, kCorLibAssemblyName, "System.Collections", "IEnumerator", "MoveNext")                        \
    X(callLogCallback, kEngineAssemblyName, kEngineNameSpace, "Application", "CallLogCallback")                          \
    X(IEnumerator_Current, kCorLibAssemblyName, "System.Collections", "IEnumerator", "get_Current")                      \
    X(IDisposable_Dispose, kCorLibAssemblyName, "System", "IDisposable", "Dispose")                                      \
    X(beginGUI, kEngineAssemblyName, kEngineNameSpace, "GUIUtility", "BeginGUI")                                         \
    X(endGUI, kEngineAssemblyName, kEngineNameSpace, "GUIUtility", "EndGUI")                                             \
    X(callGUIWindowDelegate, kEngineAssemblyName, kEngineNameSpace, "GUI", "CallWindowDelegate")                         \
    X(makeMasterEventCurrent, kEngineAssemblyName, kEngineNameSpace, "Event", "Internal_MakeMasterEventCurrent")         \
    X(doSendMouseEvents, kEngineAssemblyName, kEngineNameSpace, "SendMouseEvents", "DoSendMouseEvents")                  \
    X(setProjectFolder, kEngineAssemblyName, kEngineNameSpace, "StackTraceUtility", "SetProjectFolder")                  \
    X(recreateDisplayList, kEngineAssemblyName, kEngineNameSpace, "Display", "RecreateDisplayList")                      \
    X(fireDisplaysUpdated, kEngineAssemblyName, kEngineNameSpace, "Display", "FireDisplaysUpdated")

// Rows are (field, class, method), always in the engine assembly and namespace. The first row
// looks up FireBannerWasClicked in KestoEngine.ADBannerView. A method that is not found is not
// logged and its handle answers true to IsNull(), so test it before invoking.
#define KESTO_OPTIONAL_METHODS(X)                                                                     \
    X(fireBannerWasClicked, "ADBannerView", "FireBannerWasClicked")                                   \
    X(fireBannerWasLoaded, "ADBannerView", "FireBannerWasLoaded")                                     \
    X(fireInterstitialWasLoaded, "ADInterstitialAd", "FireInterstitialWasLoaded")
// clang-format on

struct CommonScriptingClasses
{
// The digit in each macro's name is the number of items in the rows it accepts; a list with rows
// of another length does not compile with it. Only the first item is used here: X(camera,
// "Camera") becomes ScriptingClass* camera = nullptr;
#define KESTO_CLASS_FIELD2(field, name) ScriptingClass* field = nullptr;
// For rows with a namespace in the middle: X(int_32, "System", "Int32") declares the class handle
// int_32, not a number.
#define KESTO_CLASS_FIELD3(field, ns, name) ScriptingClass* field = nullptr;
// Needs no initialiser, because a default ScriptingMethod already has a null method pointer and so
// reads as missing until it is filled.
#define KESTO_METHOD_FIELD5(field, a, ns, k, m) ScriptingMethod field;
// Optional methods get the same field type as required ones; the difference lies only in whether
// the fill logs a failed lookup.
#define KESTO_METHOD_FIELD3(field, k, m) ScriptingMethod field;
    // All lists expand into this one struct, so a field name must be unique across them and the
    // fields written by hand, or the struct does not compile. Script names may repeat: event and
    // event2 both look up "Event". Nor need the two names agree: monoBehaviour looks up
    // "ZedaDurerurod", and monoObject is the engine's Object while systemObject is System.Object.
    // The record holds plain handles and frees nothing, so copying or resetting it only changes
    // pointers.
    KESTO_REQUIRED_ENGINE_CLASSES(KESTO_CLASS_FIELD2)
    KESTO_OPTIONAL_ENGINE_CLASSES(KESTO_CLASS_FIELD2)
    ScriptingClass* serializePrivateVariables = nullptr;
    // Filled through GetBuiltinScriptingClass and not by a list macro, so a field added here by
    // hand stays null until FillCommonScriptingClasses gets a line for it too.
    ScriptingClass* hideInInspector = nullptr;
    // Its namespace is KestoEngine.Serialization, which the rows of the engine class lists could
    // not express.
    ScriptingClass* formerlySerializedAsAttribute = nullptr;
    // floatSingle from this list is also the source of floatSingleArray below, which has no name
    // lookup of its own: if System.Single is not found, both stay null.
    KESTO_CORLIB_CLASSES(KESTO_CLASS_FIELD3)
    ScriptingClass* floatSingleArray = nullptr; // System.Single[]
    KESTO_GAMECENTER_CLASSES(KESTO_CLASS_FIELD2)
    KESTO_REQUIRED_METHODS(KESTO_METHOD_FIELD5)
    KESTO_OPTIONAL_METHODS(KESTO_METHOD_FIELD3)
#undef KESTO_CLASS_FIELD2
#undef KESTO_CLASS_FIELD3
#undef KESTO_METHOD_FIELD5
#undef KESTO_METHOD_FIELD3
};

// Fills every entry; missing required entries are reported and left null.
void FillCommonScriptingClasses(CommonScriptingClasses& common);

// The common classes of the scripting manager (an empty record before it exists).
const CommonScriptingClasses& GetCommonScriptingClasses();
