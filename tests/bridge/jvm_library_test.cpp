// Where the launcher looks for the JVM's library: JAVA_HOME's, the packaged runtime's, then
// that of the first `java` on PATH (followed through its links), each existing file once.
#include "host/jvm_library.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Each test gets its own directory tree under /tmp, so real files, links and permission bits
// decide the outcome and the Java installed on the machine plays no part.
class JvmLibrary : public ::testing::Test {
  protected:
    void SetUp() override {
        // mkdtemp writes the unique name over the X's in place, so this has to be a writable
        // array, not a pointer to a literal.
        char dir[] = "/tmp/quarnel-jvm-XXXXXX";
        ASSERT_NE(mkdtemp(dir), nullptr);
        root_ = dir;
        touch("home/lib/server/libjvm.so");
        touch("packaged/libjvm.so");
        touch("jre/lib/server/libjvm.so");
        touch("jre/bin/java");
        fs::permissions(root_ / "jre/bin/java", fs::perms::owner_all);
        // A Debian-like chain: bin/java -> alternatives/java -> jre/bin/java.
        fs::create_directories(root_ / "bin");
        fs::create_directories(root_ / "alternatives");
        // create_symlink does not make missing parent directories, hence the two made first. The
        // targets are absolute paths, so each link resolves wherever it is followed from.
        fs::create_symlink(root_ / "jre/bin/java", root_ / "alternatives/java");
        fs::create_symlink(root_ / "alternatives/java", root_ / "bin/java");
        // A `java` that cannot run, earlier on the path.
        touch("noexec/java");
        fs::permissions(root_ / "noexec/java", fs::perms::owner_read);
    }
    void TearDown() override { fs::remove_all(root_); }

    void touch(const std::string& file) {
        fs::create_directories((root_ / file).parent_path());
        std::ofstream(root_ / file) << "x";
    }
    std::string at(const std::string& file) const { return (root_ / file).string(); }

    fs::path root_;
};

TEST_F(JvmLibrary, CandidatesInOrderEachOnce) {
    // Three entries that must be passed over come before the good one: a relative entry, a
    // directory that was never created, and one whose java lacks the execute bit. Only bin leads
    // to jre/lib/server/libjvm.so.
    const std::string path = "relative:" + at("empty") + ":" + at("noexec") + ":" + at("bin");
    struct Case {
        const char* what;
        host::JvmSearch search;
        std::vector<std::string> expected;
    };
    // In the second case JAVA_HOME and PATH both lead to jre; its library keeps the earlier
    // position and is not repeated after the packaged one. In the third, neither empty nor
    // missing.so exists, so the PATH result alone remains.
    const Case cases[] = {
        {"all three",
         {at("home"), at("packaged/libjvm.so"), path},
         {at("home/lib/server/libjvm.so"), at("packaged/libjvm.so"),
          at("jre/lib/server/libjvm.so")}},
        {"JAVA_HOME is the runtime on PATH",
         {at("jre"), at("packaged/libjvm.so"), path},
         {at("jre/lib/server/libjvm.so"), at("packaged/libjvm.so")}},
        {"JAVA_HOME without a JVM, no packaged runtime",
         {at("empty"), at("packaged/missing.so"), path},
         {at("jre/lib/server/libjvm.so")}},
        {"no java on PATH",
         {"", at("packaged/libjvm.so"), at("empty")},
         {at("packaged/libjvm.so")}},
        {"nothing anywhere", {"", "", ""}, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(host::jvmLibraryCandidates(c.search), c.expected) << c.what;
    }
}

TEST_F(JvmLibrary, MessageSaysWhereItLookedAndWhatToDo) {
    // The test creates no file at this path; the message has to quote it as configured.
    const std::string unset = host::noJvmMessage({"", "/usr/lib/jvm/x/libjvm.so", ""});
    EXPECT_NE(unset.find("JAVA_HOME (not set)"), std::string::npos) << unset;
    EXPECT_NE(unset.find("/usr/lib/jvm/x/libjvm.so"), std::string::npos) << unset;
    EXPECT_NE(unset.find("openjdk-17-jre-headless"), std::string::npos) << unset;
    EXPECT_NE(unset.find("--host jvm=false"), std::string::npos) << unset;
    const std::string set = host::noJvmMessage({at("home"), "", ""});
    EXPECT_NE(set.find("JAVA_HOME (" + at("home") + ")"), std::string::npos) << set;
}

}  // namespace
