// The harness's script registration for the programs whose tests add no scripts of their own: one
// definition, so that several such test files can share a program.
namespace accept
{
void RegisterTestScripts() {}
} // namespace accept
