#pragma once
// The process entry's body (main calls it): trampoline, command line, script runtime, SIGPIPE,
// then UIApplicationMain with "KestoAppController".
int KestoPlayerMain(int argc, char* argv[]);
