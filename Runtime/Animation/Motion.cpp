/*
 * Registers Motion as abstract and ties its user list to itself.
 */
#include "Runtime/Animation/Motion.h"

IMPLEMENT_ABSTRACT_CLASS(Motion)

Motion::Motion(MemLabelId label, ObjectCreationMode mode) : Super(label, mode), m_UserList(*this) {}
