#pragma once
// Screenshot captures. Nothing captures screenshots yet, so there is no writer thread to wait for;
// shut-down calls this so pending captures would finish before the objects go.
inline void FinishAllCaptureScreenshot() {}
