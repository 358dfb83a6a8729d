#pragma once
// A small game layer for scripts/check-reply-road: one applier the screens call, one no product
// code calls, and a request built in two files.
struct SC_Kept;
struct SC_Lost;
struct CS_Once;
struct CS_Twice;

void ApplyKept(const SC_Kept& msg);
void ApplyLost(const SC_Lost& msg);
CS_Once* BuildOnce();
