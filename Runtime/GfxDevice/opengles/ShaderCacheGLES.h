#pragma once
// The program binary cache's set-up: whether linked programs are kept as driver binaries, and the
// folder they are kept in (the application's temporary cache folder, then "/KestoShaderCache/").

// The cache folder with its trailing slash; null until the cache is on.
extern const char* g_ShaderCachePathGLES;

// On when the driver can hand out program binaries (a renderer known to break them, a missing
// entry point or no binary format keep it off); then builds the folder path and creates the folder.
bool InitBinaryShadersSupportGLES();
