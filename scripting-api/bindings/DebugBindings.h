#pragma once
// Native bodies of KestoEngine.Debug.
#include "stand-ins/brask/BraskApi.h"

class Vector3f;
class ColorRGBAf;

// The log mode of a Debug level: 0x4400 for 0 (log), 0x4200 for 1 (warning), 0x4100 otherwise.
int DebugLevelToMode(int level);
void Debug_CUSTOM_Internal_Log(int level, BraskString* msg, BraskObject* obj);
void Debug_CUSTOM_Internal_LogException(BraskObject* exception, BraskObject* obj);
void Debug_CUSTOM_INTERNAL_CALL_DrawLine(const Vector3f* start, const Vector3f* end, const void* color, float duration,
                                         bool depthTest);

void RegisterDebugInternalCalls();
