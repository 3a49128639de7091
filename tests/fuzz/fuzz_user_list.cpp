// Any bytes as the user list. Every line after the first is a user (the first too when it is not
// the list's first line); only a user whose key is a file key names a pick table; and the list
// written back (in memory) reads back the same users, leaving no file but the list.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "season/users.h"
#include "storage/file_layer.h"
#include "tests/fuzz/fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::vector<season::User> users = season::ParseUserList(text);
  for (const season::User& user : users) {
    GVN_FUZZ_CHECK(user.file_key.size() <= season::kFileKeyLength);
    GVN_FUZZ_CHECK(user.name.empty() || user.file_key.size() == season::kFileKeyLength);
    const std::string table = season::PickTableName(user.file_key);
    GVN_FUZZ_CHECK(table.empty() == !season::IsFileKey(user.file_key));
    GVN_FUZZ_CHECK(table.empty() || table == user.file_key + ".dbf");
    std::string week, chosen;
    const season::UserChoice choice = season::ParseUserAndWeek("01" + table, week, chosen);
    GVN_FUZZ_CHECK((choice == season::UserChoice::Chosen) == !table.empty());
  }

  storage::MemoryFiles files;
  storage::SetFileLayer(&files);
  GVN_FUZZ_CHECK(season::WriteUsers(users, "user"));
  storage::SetFileLayer(nullptr);
  const std::vector<std::string> names = files.Names();
  GVN_FUZZ_CHECK(names.size() == 1);
  const auto written = files.Get(names.front());
  const std::string_view written_text(reinterpret_cast<const char*>(written->data()), written->size());
  GVN_FUZZ_CHECK(season::ParseUserList(written_text) == users);
  return 0;
}
