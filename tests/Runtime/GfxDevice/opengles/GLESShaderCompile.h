#pragma once
// Compiles a vertex and a fragment shader on the current context through the GL table and links
// them; shared by the tests that check shader text on Mesa.
#include <string>

// Empty when both shaders compiled and the program linked; otherwise the compile logs and
// "link failed" with the link log.
std::string CompileAndLinkGLES(const std::string& vertex, const std::string& fragment);
