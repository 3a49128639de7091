// gvn-drive's command line, script handling and exit statuses, through the built programs.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

struct Outcome {
  int status;
  std::string out, err;
};

std::string Work() {
  const char* w = std::getenv("GVN_TEST_WORK");
  return w ? w : fs::temp_directory_path().string();
}

std::string Slurp(const std::string& path) {
  std::ifstream in(path);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

std::string WriteScript(const std::string& name, const std::string& text) {
  const std::string path = Work() + "/" + name;
  std::ofstream(path) << text;
  return path;
}

// Runs a command line with output captured; `input` goes to standard input.
// Files are named after the running test, as the test cases may run side by side.
Outcome RunCommand(const std::string& args, const std::string& input = "") {
  const std::string prefix = ::testing::UnitTest::GetInstance()->current_test_info()->name();
  const std::string in = WriteScript(prefix + ".stdin", input), out = Work() + "/" + prefix + ".stdout",
                    err = Work() + "/" + prefix + ".stderr";
  const int raw = std::system((args + " <" + in + " >" + out + " 2>" + err).c_str());
  return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, Slurp(out), Slurp(err)};
}

std::string Name(const std::string& what) {
  return std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "." + what;
}

const std::string kDrive = std::string(GVN_BIN_DIR) + "/gvn-drive";
const std::string kFixture = std::string(GVN_BIN_DIR) + "/gvn-drive-fixture";

TEST(GvnDrive, AWrongCommandLineGivesUsageAndStatusTwo) {
  const std::string script = WriteScript(Name("empty"), "");
  const std::string cases[] = {
      kDrive + " no_such_program " + script,
      kDrive,
      kDrive + " --bogus ends " + script,
      kFixture + " ends",
      kFixture + " --today 1996-02-30 ends " + script,
      kFixture + " --today yesterday ends " + script,
      kFixture + " --seed -1 ends " + script,
      kFixture + " --dir",
      kFixture + " ends " + Work() + "/no-such-script.txt",
      kFixture + " ends " + WriteScript(Name("bad"), "click 10\n"),
      kFixture + " --dir " + Work() + "/no-such-dir ends " + script,
  };
  for (const std::string& args : cases) {
    const Outcome o = RunCommand(args);
    EXPECT_EQ(o.status, 2) << args;
    EXPECT_NE(o.err.find("usage: gvn-drive"), std::string::npos) << args << "\n" << o.err;
  }
  EXPECT_NE(RunCommand(kFixture + " x " + script).err.find("programs: ends clicks reports throws"), std::string::npos);
}

TEST(GvnDrive, TheExitStatusIsTheProgramsOwnAndStandardOutputPassesThrough) {
  const Outcome o = RunCommand(kFixture + " ends " + WriteScript(Name("empty"), ""));
  EXPECT_EQ(o.status, 5);
  EXPECT_EQ(o.out, "hello from ends\n");
  EXPECT_EQ(RunCommand(kFixture + " throws " + WriteScript(Name("empty"), "")).status, 4);
}

TEST(GvnDrive, ARunOutScriptGivesThreeAndTheEndShot) {
  const std::string shots = Work() + "/drive-shots";
  fs::remove_all(shots);
  const Outcome o = RunCommand(kFixture + " --shots " + shots + " clicks -", "click 5 6\nshot middle\nrclick 7 8\n");
  EXPECT_EQ(o.status, 3);
  EXPECT_EQ(o.out, "press 5 6 1\npress 7 8 2\n");
  EXPECT_TRUE(fs::exists(shots + "/middle.png"));
  EXPECT_TRUE(fs::exists(shots + "/end.png"));
  EXPECT_NE(o.err.find("script ran out"), std::string::npos) << o.err;
  // Without --shots nothing is written, and the status is the same.
  EXPECT_EQ(RunCommand(kFixture + " clicks -", "").status, 3);
}

TEST(GvnDrive, ShotsAfterTheLastInputAreTakenWhenTheProgramEnds) {
  const std::string shots = Work() + "/drive-shots-after-end";
  fs::remove_all(shots);
  const Outcome o = RunCommand(kFixture + " --shots " + shots + " ends -", "shot after\nkey x\n");
  EXPECT_EQ(o.status, 5);
  EXPECT_TRUE(fs::exists(shots + "/after.png")) << o.err;
  EXPECT_FALSE(fs::exists(shots + "/end.png")) << "the script did not run out";
  EXPECT_NE(o.err.find("1 script events unused"), std::string::npos) << o.err;
}

TEST(GvnDrive, OptionsReachTheMachineAndTheTranscriptGoesToStandardError) {
  const std::string dir = Work() + "/drive-dir";
  fs::create_directories(dir);
  const Outcome o = RunCommand(kFixture + " --dir " + dir + " --today 2001-12-24 --seed 4242 --no-mouse reports -",
                        "key x\nkey up\nkey q\n");
  EXPECT_EQ(o.status, 0);
  EXPECT_EQ(o.out, "date 2001-12-24 seed 4242 mouse 0 cwd " + fs::canonical(dir).string() +
                       "\nkey 120\nkey 0\nkey 72\n");
  EXPECT_NE(o.err.find("tone 220 Hz 200 ms"), std::string::npos) << o.err;
  EXPECT_NE(o.err.find("wait key -> 120"), std::string::npos) << o.err;
}

TEST(GvnDrive, RunsTheToolkitDemo) {
  // Week 7 is the second column's seventh row (screen y 20 * 7 + 61 .. + 81).
  const Outcome o = RunCommand(kDrive + " demo -", "click 300 215\nkey x\nkey enter\n");
  EXPECT_EQ(o.status, 0) << o.err;
  EXPECT_NE(o.out.find("SelectWeek: 07"), std::string::npos) << o.out;
}

}  // namespace
