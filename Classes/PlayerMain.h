#pragma once
// The process entry's body (main calls it): trampoline, command line, script runtime, SIGPIPE,
// then UIApplicationMain with "KestoAppController".
int KestoPlayerMain(int argc, char* argv[]);

// Everything KestoPlayerMain does before UIApplicationMain; answers false when the command line
// is refused. For programs that launch the application themselves (benchmarks).
bool KestoPlayerPrepare(int argc, char* argv[]);
