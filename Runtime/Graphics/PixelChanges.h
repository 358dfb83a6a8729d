#pragma once
// The count of pixel changes of all textures: it grows each time a texture's pixels change or are
// handed out to be changed, as the texture's own revision is raised (Texture2D::GetPixelRevision
// takes its values from this count). While it stands still, no texture's pixels changed, so a
// reader that keeps what it read of many textures' cells checks this one number instead of each
// texture's revision.
#include <cstdint>

uint64_t GetPixelChangeCount();
