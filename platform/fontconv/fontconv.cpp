// Build-time converter: turns two Hershey fonts (.jhf) and a PSF1 console font (.psf.gz) into the
// C++ tables of platform/font_data.h.
//
//   fontconv OUT.cpp TRIPLEX.jhf SMALL.jhf CONSOLE.psf.gz
//
// A Hershey glyph is one record: a 5-column number, a 3-column vertex count, then that many
// pairs of characters offset from 'R' (the first pair being the left and right margins, " R"
// lifting the pen); a record may run on over several lines.
#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr int kFirstChar = 32;
constexpr int kCharCount = 96;
constexpr int kPenUp = -128;

struct Glyph {
  int left = 0, right = 0;
  std::vector<std::pair<int, int>> points;  // x == kPenUp: pen up
};

std::vector<Glyph> ReadHershey(const std::string& path) {
  std::ifstream in(path);
  if (!in) throw std::runtime_error("cannot open " + path);
  std::vector<Glyph> glyphs;
  std::string line;
  while (glyphs.size() < kCharCount && std::getline(in, line)) {
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.pop_back();
    if (line.empty()) continue;
    if (line.size() < 10) throw std::runtime_error(path + ": short glyph record");
    int pairs = 0;
    try {
      pairs = std::stoi(line.substr(5, 3));
    } catch (const std::exception&) {
      throw std::runtime_error(path + ": bad vertex count");
    }
    if (pairs < 1 || pairs > 2000) throw std::runtime_error(path + ": bad vertex count");
    std::string data = line.substr(8);
    std::string more;
    while (data.size() < static_cast<size_t>(pairs) * 2 && std::getline(in, more)) {
      while (!more.empty() && (more.back() == '\r' || more.back() == '\n')) more.pop_back();
      data += more;
    }
    if (data.size() < static_cast<size_t>(pairs) * 2) throw std::runtime_error(path + ": truncated glyph");
    Glyph g;
    g.left = data[0] - 'R';
    g.right = data[1] - 'R';
    for (int i = 1; i < pairs; ++i) {
      char cx = data[2 * i], cy = data[2 * i + 1];
      if (cx == ' ' && cy == 'R') {
        g.points.emplace_back(kPenUp, 0);
      } else {
        g.points.emplace_back(cx - 'R', cy - 'R');
      }
    }
    glyphs.push_back(std::move(g));
  }
  if (glyphs.size() != kCharCount) throw std::runtime_error(path + ": fewer than 96 glyphs");
  return glyphs;
}

std::vector<unsigned char> ReadGzip(const std::string& path) {
  gzFile f = gzopen(path.c_str(), "rb");
  if (!f) throw std::runtime_error("cannot open " + path);
  std::vector<unsigned char> bytes;
  unsigned char buffer[4096];
  int n = 0;
  while ((n = gzread(f, buffer, sizeof buffer)) > 0) bytes.insert(bytes.end(), buffer, buffer + n);
  gzclose(f);
  if (n < 0) throw std::runtime_error(path + ": damaged gzip data");
  return bytes;
}

// PSF1: magic 36 04, mode, glyph height; 256 (mode bit 1: 512) glyphs; with mode bit 2 a table
// of little-endian code points per glyph, each list ended by FFFF (FFFE starts a sequence).
std::vector<std::vector<unsigned char>> ReadPsf8x8(const std::string& path) {
  const std::vector<unsigned char> b = ReadGzip(path);
  if (b.size() < 4 || b[0] != 0x36 || b[1] != 0x04) throw std::runtime_error(path + ": not a PSF1 font");
  const int mode = b[2];
  const size_t height = b[3];
  if (height != 8) throw std::runtime_error(path + ": glyphs are not 8 rows high");
  const size_t glyph_count = (mode & 1) ? 512 : 256;
  const size_t table = 4 + glyph_count * height;
  if (b.size() < table) throw std::runtime_error(path + ": truncated glyph data");
  std::vector<int> glyph_of(kCharCount, -1);
  if (mode & 2) {
    size_t pos = table;
    for (size_t glyph = 0; glyph < glyph_count && pos + 1 < b.size(); ++glyph) {
      bool in_sequence = false;
      while (pos + 1 < b.size()) {
        const unsigned code = b[pos] | (b[pos + 1] << 8);
        pos += 2;
        if (code == 0xFFFF) break;
        if (code == 0xFFFE) in_sequence = true;
        if (in_sequence) continue;
        if (code >= kFirstChar && code < kFirstChar + kCharCount && glyph_of[code - kFirstChar] < 0) {
          glyph_of[code - kFirstChar] = static_cast<int>(glyph);
        }
      }
    }
  }
  std::vector<std::vector<unsigned char>> rows(kCharCount);
  for (int c = 0; c < kCharCount; ++c) {
    const int glyph = glyph_of[c] >= 0 ? glyph_of[c] : c + kFirstChar;
    const size_t start = 4 + static_cast<size_t>(glyph) * height;
    rows[c].assign(b.begin() + static_cast<long>(start), b.begin() + static_cast<long>(start + 8));
  }
  return rows;
}

int MinY(const Glyph& g) {
  int y = 1000;
  for (auto [px, py] : g.points)
    if (px != kPenUp) y = std::min(y, py);
  return y;
}
int MaxY(const Glyph& g) {
  int y = -1000;
  for (auto [px, py] : g.points)
    if (px != kPenUp) y = std::max(y, py);
  return y;
}

void WriteStrokeFont(std::ostream& out, const std::string& name, const std::vector<Glyph>& glyphs) {
  out << "namespace {\nconst StrokePoint k" << name << "Points[] = {\n";
  size_t total = 0;
  for (const Glyph& g : glyphs) {
    for (auto [x, y] : g.points) {
      out << "{" << x << "," << y << "},";
      if (++total % 12 == 0) out << "\n";
    }
  }
  if (total == 0) out << "{0,0}";
  out << "\n};\nconst StrokeGlyph k" << name << "Glyphs[] = {\n";
  size_t first = 0;
  for (const Glyph& g : glyphs) {
    out << "{" << g.left << "," << g.right << "," << first << "," << g.points.size() << "},\n";
    first += g.points.size();
  }
  out << "};\n}  // namespace\n";
  const Glyph& h = glyphs['H' - kFirstChar];
  int descender = h.points.empty() ? 0 : MaxY(h);
  for (char c : std::string("gjpqy")) descender = std::max(descender, MaxY(glyphs[c - kFirstChar]));
  out << "const StrokeFont k" << name << "{k" << name << "Glyphs, k" << name << "Points, " << MinY(h) << ", "
      << MaxY(h) << ", " << descender << "};\n\n";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) {
    std::cerr << "usage: fontconv OUT.cpp TRIPLEX.jhf SMALL.jhf CONSOLE.psf.gz\n";
    return 2;
  }
  try {
    const auto triplex = ReadHershey(argv[2]);
    const auto small = ReadHershey(argv[3]);
    const auto bitmap = ReadPsf8x8(argv[4]);
    std::ostringstream out;
    out << "// Generated by fontconv from " << argv[2] << ", " << argv[3] << " and " << argv[4]
        << ". Do not edit.\n#include \"platform/font_data.h\"\n\nnamespace gfx::fontdata {\n\n";
    WriteStrokeFont(out, "Triplex", triplex);
    WriteStrokeFont(out, "Small", small);
    out << "const uint8_t kBitmap8x8[kCharCount][8] = {\n";
    for (const auto& rows : bitmap) {
      out << "{";
      for (unsigned char r : rows) out << static_cast<int>(r) << ",";
      out << "},\n";
    }
    out << "};\n\n}  // namespace gfx::fontdata\n";
    std::ofstream file(argv[1]);
    file << out.str();
    if (!file) throw std::runtime_error(std::string("cannot write ") + argv[1]);
  } catch (const std::exception& e) {
    std::cerr << "fontconv: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
