// scripts/test's own logic, with the build and ctest stood in for by small fakes on PATH: a test
// filter that matches no test stops with a message and a failing exit code instead of passing.
#include "support/ReadFile.h"
#include "support/TempDir.h"

#include <gmock/gmock.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/wait.h>

namespace engine {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;
namespace fs = std::filesystem;

void Write(const fs::path& p, const std::string& text) {
    fs::create_directories(p.parent_path());
    std::ofstream(p) << text;
    fs::permissions(p, fs::perms::owner_all, fs::perm_options::add);
}

using test_support::ReadFile;

class ScriptsTest : public ::testing::Test {
protected:
    ScriptsTest() {
        const fs::path repo = dir.Path() / "repo";
        fs::create_directories(repo / "scripts");
        fs::copy_file(fs::path(TANKRANK_FIXTURES) / "../../scripts/test", repo / "scripts/test");
        Write(repo / "scripts/setup-deps", "#!/bin/sh\nexit 0\n");
        Write(dir.Path() / "bin/cmake", "#!/bin/sh\nexit 0\n");
        // Two tests exist, both named Camera*; a listing (-N) counts those the -R filter matches.
        Write(dir.Path() / "bin/ctest",
              "#!/bin/bash\nfilter=.\nlist=0\nwhile [[ $# -gt 0 ]]; do case $1 in -N) list=1;; -R) filter=$2; shift;; "
              "esac; "
              "shift; done\nn=$(printf 'CameraA\\nCameraB\\n' | grep -c -E \"$filter\")\n"
              "if ((list)); then echo \"Total Tests: $n\"; else echo \"ran $n\"; fi\n");
    }
    /// Exit code of scripts/test with `args`; its output in out / err.
    int Run(const std::string& args) {
        const std::string cmd = "PATH='" + (dir.Path() / "bin").string() + ":/usr/bin:/bin' '" +
                                (dir.Path() / "repo/scripts/test").string() + "' " + args + " >'" + dir.File("out") +
                                "' 2>'" + dir.File("err") + "'";
        const int status = std::system(cmd.c_str());
        out = ReadFile(dir.File("out"));
        err = ReadFile(dir.File("err"));
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    [[nodiscard]] std::string TestLog() const { return ReadFile((dir.Path() / "repo/out/test.log").string()); }
    testing::TempDir dir;
    std::string out, err;
};

TEST_F(ScriptsTest, AFilterThatMatchesNoTestFailsWithAMessage) {
    EXPECT_EQ(Run("NoSuchTest"), 1);
    EXPECT_THAT(err, HasSubstr("no test name matches 'NoSuchTest'"));
    EXPECT_THAT(TestLog(), Not(HasSubstr("ran")));

    // The tests' own output goes to out/test.log; the script prints one line per step.
    EXPECT_EQ(Run("CameraB"), 0) << err;
    EXPECT_THAT(TestLog(), HasSubstr("ran 1"));
    EXPECT_THAT(out, HasSubstr("running the tests"));
    EXPECT_EQ(Run(""), 0) << err;
    EXPECT_THAT(TestLog(), HasSubstr("ran 2"));
}

}  // namespace
}  // namespace engine
