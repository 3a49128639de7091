/*
 * Builds the message texts that need a name, an error code or a week put into them, by joining
 * fixed wording around the arguments. The functions return new strings and display nothing.
 * Arguments go in as given, without trimming or checks, so an empty name leaves a gap in the
 * sentence.
 */
#include "ui/box_texts.h"

#include "storage/dbf_table.h"

namespace ui::texts {

std::string CannotLocate(std::string_view shown_file_name) {
  return "Cannot locate the \"" + std::string(shown_file_name) +
         "\" file! This file must be in the current directory. Aborting program. Press ENTER to "
         "continue.";
}

std::string CannotCreate(std::string_view shown_file_name) {
  return "Cannot create the \"" + std::string(shown_file_name) +
         "\" file! The disk may be full or the folder read-only. Aborting program. Press ENTER "
         "to continue.";
}

// std::to_string widens the uint8_t to an int, so code 2 reads "error code 2" and not a control
// character.
std::string CannotOpenTable(std::string_view file_name, uint8_t code) {
  return "The table " + std::string(file_name) + " cannot be opened: error code " + std::to_string(code) +
         ", " + std::string(storage::OpenCodeMeaning(code)) + ".";
}

std::string CannotOpenTableBox(std::string_view file_name, uint8_t code) {
  return CannotOpenTable(file_name, code) + " Aborting program. Press ENTER to continue.";
}

// `problem` must be a verb phrase without a full stop, since the sentence continues after it: "is
// missing" gives "... is missing, so it is not used."
std::string PickTableRefused(std::string_view member_name, std::string_view problem) {
  return "The pick table of " + std::string(member_name) + " " + std::string(problem) +
         ", so it is not used. Press ENTER to continue.";
}

std::string NoGamesEntered(const std::string& week_code) {
  return "There are no games entered for week#:" + week_code + ". Press ENTER to continue";
}

std::string NoGamesEnteredInList(const std::string& week_code) {
  return "There are no games entered for week #:" + week_code + ". Press \"ENTER\" to continue.";
}

std::string NoGamesForWeek(const std::string& week_code) {
  return "There are no games for WEEK#: " + week_code + " Press ENTER to continue.";
}

}  // namespace ui::texts
