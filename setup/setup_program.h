// setup: installs the system from the directory it is started in into a directory the user
// chooses, on the 640x480 screen.
#pragma once

namespace setup {

// The description from "file_id.diz", the drive and directory questions, the directories made
// when the chosen one is not there, the copy of the file list and the closing screen. Returns
// when the installation is done or the drive answer is "0". A file operation it cannot do
// without (reading "file_id.diz" or a distribution file, making a directory) shows the report,
// waits for Enter and ends the program with kIoFailureStatus (platform::ProgramEnd); so does an
// installation that could not copy every file it ships (the closing screen then says how many
// and names the first), the same line going to standard error.
void RunSetup();

inline constexpr int kIoFailureStatus = 1;

}  // namespace setup
