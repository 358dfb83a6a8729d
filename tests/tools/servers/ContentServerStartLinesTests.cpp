// The content server program's start lines as a test reads them from its log: the program's output
// reaches the file each time its buffer fills, wherever that falls, so a line may stand cut short
// at the log's end for a while. A stand-in program writes its lines so (the base address, then the
// platform's port, each cut inside its digits for a second): the address and the app's settings
// are the whole lines, never their first part.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/Support/ContentServerProcess.h"
#include "tests/Support/TestFolders.h"

namespace
{
TEST(ContentServerStartLines, AnAddressOrPortCutShortInTheLogIsReadOnlyOnceItsLineIsWhole)
{
    const std::string program = testfolders::TestPath("cut-lines.sh");
    std::ofstream(program) << "#!/bin/sh\n"
                              "printf 'http://127.0.0.1:48'\n"
                              "sleep 1\n"
                              "printf '575\\ngateway: https://127.0.0.1:59635/gateway.php\\n"
                              "gateway CA: /tmp/loopback-test-ca.pem\\nplatform port: 4'\n"
                              "sleep 1\n"
                              "printf '9549\\nsocial port: 34705\\n'\n"
                              "exec sleep 60\n";
    std::filesystem::permissions(program, std::filesystem::perms::owner_all);
    ContentServerProcess server(program, testfolders::TestPath("log.txt"), {"--address", "127.0.0.2"}, 30.0);
    EXPECT_EQ(server.Url(), "http://127.0.0.1:48575");
    const std::string info = server.InfoJson(30.0);
    EXPECT_NE(info.find("\"UpdateURL\": \"http://127.0.0.1:48575\""), std::string::npos) << info;
    EXPECT_NE(info.find("\"SmeldDomainNerrow\": \"nerrow.test:49549\""), std::string::npos) << info;
    EXPECT_NE(info.find("\"TLSCABundle\": \"/tmp/loopback-test-ca.pem\""), std::string::npos) << info;
}
} // namespace
