// Any bytes as football.dat. The line splitter gives lines of at most 255 characters, the same
// lines however the text is cut into pieces, and with a limit exactly the first lines of the
// whole; the team list and the labels come from those lines.
#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "season/codes.h"
#include "season/text_file.h"
#include "tests/fuzz/fuzz_check.h"

namespace {

// The lines football.dat's readers need: the labels and the 30 teams after them.
constexpr size_t kLinesRead = 56;
constexpr size_t kFirstTeamLine = 26;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::vector<std::string> all = season::SplitTextLines(text);
  GVN_FUZZ_CHECK(all.size() <= static_cast<size_t>(std::count(text.begin(), text.end(), '\n')) + 1);
  for (const std::string& line : all) GVN_FUZZ_CHECK(line.size() <= 255);

  const std::vector<std::string> first = season::SplitTextLines(text, kLinesRead);
  GVN_FUZZ_CHECK(first.size() == std::min(all.size(), kLinesRead));
  GVN_FUZZ_CHECK(std::equal(first.begin(), first.end(), all.begin()));

  // Pieces of 1, 2, 3, ... bytes: every way a CR LF or a long line can straddle two reads.
  std::vector<std::string> pieced;
  season::TextLineSplitter splitter(pieced, SIZE_MAX);
  for (size_t at = 0, length = 1; at < text.size(); at += length, ++length) {
    splitter.Feed(text.substr(at, length));
  }
  splitter.Finish();
  GVN_FUZZ_CHECK(pieced == all);

  for (size_t i = kFirstTeamLine; i < first.size(); ++i) {
    const std::string short_name = season::ShortName(first[i]);
    GVN_FUZZ_CHECK(short_name.size() <= first[i].size());
  }
  return 0;
}
