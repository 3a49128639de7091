// gvn-drive's command line, script handling and exit statuses, through the built programs.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/support/files.h"
#include "tests/support/run_command.h"
#include "tests/support/season_directory.h"

namespace {

namespace fs = std::filesystem;

// What one run left behind: its exit status and the text of its two output streams.
struct Outcome {
  int status;
  std::string out, err;
};

// Each case runs in a folder of its own, which holds its scripts, inputs and outputs.
class GvnDrive : public gvn_test::SeasonDirectory {
 protected:
  // Returns the full path, ready to be put on a command line. A second script of the same name
  // replaces the first.
  std::string WriteScript(const std::string& name, const std::string& text) const {
    const std::string path = (dir_ / name).string();
    gvn_test::WriteFile(path, text);
    return path;
  }
  std::string Work() const { return dir_.string(); }

  // Runs a command line; `input` goes to standard input.
  Outcome Run(const std::string& args, const std::string& input = "") const {
    // Standard input is a file even when the input is empty, so a program given "-" finds its end
    // instead of waiting. The names "stdin" and "stderr" are rewritten by each run, and the error
    // text is read only once the command has finished.
    const std::string in = WriteScript("stdin", input), err = Work() + "/stderr";
    const gvn_test::CommandResult run = gvn_test::RunCommand(args + " <" + in + " 2>" + err);
    return {run.status, run.out, gvn_test::ReadFile(err)};
  }
};

// The two share DriveMain's kind of command line but not the programs: "demo" is run through the
// first, while "ends", "clicks", "reports" and "throws" belong to the fixture.
const std::string kDrive = std::string(GVN_BIN_DIR) + "/gvn-drive";
const std::string kFixture = std::string(GVN_BIN_DIR) + "/gvn-drive-fixture";

TEST_F(GvnDrive, AWrongCommandLineGivesUsageAndStatusTwo) {
  const std::string script = WriteScript("empty", "");
  // Among the mistakes are an unknown program, a missing script argument, a date that does not
  // exist (February 1996 has 29 days), a negative seed, an option without its value, and a click
  // with one coordinate. Each must end with status 2 and the usage text.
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
      kFixture + " ends " + WriteScript("bad", "click 10\n"),
      kFixture + " --dir " + Work() + "/no-such-dir ends " + script,
  };
  for (const std::string& args : cases) {
    const Outcome o = Run(args);
    EXPECT_EQ(o.status, 2) << args;
    EXPECT_NE(o.err.find("usage: gvn-drive"), std::string::npos) << args << "\n" << o.err;
  }
  // An unknown program name also brings the list of valid ones, in the order of the fixture's
  // table.
  EXPECT_NE(Run(kFixture + " x " + script).err.find("programs: ends clicks reports throws"), std::string::npos);
}

TEST_F(GvnDrive, TheExitStatusIsTheProgramsOwnAndStandardOutputPassesThrough) {
  const Outcome o = Run(kFixture + " ends " + WriteScript("empty", ""));
  EXPECT_EQ(o.status, 5);
  EXPECT_EQ(o.out, "hello from ends\n");
  // An exception other than ProgramEnd gives 4, apart from 2 for a bad command line and 3 for a
  // script that ran out.
  EXPECT_EQ(Run(kFixture + " throws " + WriteScript("empty", "")).status, 4);
}

TEST_F(GvnDrive, ARunOutScriptGivesThreeAndTheEndShot) {
  const std::string shots = Work() + "/drive-shots";
  // Pictures left by an earlier run would otherwise satisfy the checks below.
  fs::remove_all(shots);
  // The fixture's loop never returns, so running out of script is what stops it. It prints once
  // per press, with button value 1 for click and 2 for rclick. No line asks for "end"; that
  // picture comes from the script running out.
  const Outcome o = Run(kFixture + " --shots " + shots + " clicks -", "click 5 6\nshot middle\nrclick 7 8\n");
  EXPECT_EQ(o.status, 3);
  EXPECT_EQ(o.out, "press 5 6 1\npress 7 8 2\n");
  EXPECT_TRUE(fs::exists(shots + "/middle.png"));
  EXPECT_TRUE(fs::exists(shots + "/end.png"));
  EXPECT_NE(o.err.find("script ran out"), std::string::npos) << o.err;
  // Without --shots nothing is written, and the status is the same.
  EXPECT_EQ(Run(kFixture + " clicks -", "").status, 3);
}

TEST_F(GvnDrive, ShotsAfterTheLastInputAreTakenWhenTheProgramEnds) {
  const std::string shots = Work() + "/drive-shots-after-end";
  fs::remove_all(shots);
  // This program reads no input, so the shot is still pending when it ends and is taken then. The
  // key is never read and is the one event reported as unused; the status stays the program's 5.
  const Outcome o = Run(kFixture + " --shots " + shots + " ends -", "shot after\nkey x\n");
  EXPECT_EQ(o.status, 5);
  EXPECT_TRUE(fs::exists(shots + "/after.png")) << o.err;
  EXPECT_FALSE(fs::exists(shots + "/end.png")) << "the script did not run out";
  EXPECT_NE(o.err.find("1 script events unused"), std::string::npos) << o.err;
}

TEST_F(GvnDrive, OptionsReachTheMachineAndTheTranscriptGoesToStandardError) {
  const std::string dir = Work() + "/drive-dir";
  fs::create_directories(dir);
  // "x" arrives as 120, and the up arrow as two reads, 0 and then 72. "q" ends the loop before it
  // is printed, and the normal return gives status 0.
  const Outcome o = Run(kFixture + " --dir " + dir + " --today 2001-12-24 --seed 4242 --no-mouse reports -",
                        "key x\nkey up\nkey q\n");
  EXPECT_EQ(o.status, 0);
  // The path is made canonical because the program prints what getcwd returns, which has symbolic
  // links resolved.
  EXPECT_EQ(o.out, "date 2001-12-24 seed 4242 mouse 0 cwd " + fs::canonical(dir).string() +
                       "\nkey 120\nkey 0\nkey 72\n");
  EXPECT_NE(o.err.find("tone 220 Hz 200 ms"), std::string::npos) << o.err;
  EXPECT_NE(o.err.find("wait key -> 120"), std::string::npos) << o.err;
}

TEST_F(GvnDrive, RunsTheToolkitDemo) {
  // Week 7 is the second column's seventh row (screen y 20 * 7 + 61 .. + 81).
  const Outcome o = Run(kDrive + " demo -", "click 300 215\nkey x\nkey enter\n");
  EXPECT_EQ(o.status, 0) << o.err;
  // Searches for the week within the output, so the demo may print other lines around it.
  EXPECT_NE(o.out.find("SelectWeek: 07"), std::string::npos) << o.out;
}

}  // namespace
