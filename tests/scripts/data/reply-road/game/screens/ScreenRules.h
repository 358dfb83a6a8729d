#pragma once
// Rules of a reply beside the appliers: one the screen calls, one no product code calls.
struct SC_Kept;

inline constexpr int c_KeptLimit = 3;
int KeptCount(const SC_Kept& msg);
const char* LostCaption(bool existing);
