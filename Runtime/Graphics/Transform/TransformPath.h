#pragma once
// Finding transforms by slash-separated name paths, relative to a transform or from the roots of
// the scene, and two ancestry queries.
class Transform;

// The transform the path names below start: "" is start itself, ".." steps to the father, a
// leading '/' searches from the scene's roots. Null when nothing matches or there is no path.
Transform* FindRelativeTransformWithPath(Transform& start, const char* path);
// The transform of an active game object named by a path from the active game objects (tagged
// first); with a leading '/' the first name must be a root.
Transform* FindActiveTransformWithPath(const char* path);
// The number of ancestors; 0 for a root.
int GetTransformDepth(Transform& transform);
// Whether ancestor is transform itself or lies on its father chain.
bool IsChildOrSameTransform(Transform& transform, Transform& ancestor);
