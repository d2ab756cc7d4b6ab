/*
 * Reads and replaces one JSON file in a directory, reporting trouble through return values and the
 * log. Write finishes a temporary file before renaming it over the real one, and Read moves aside
 * a file that fails to parse so that the next Write does not overwrite it.
 */
#include "platform/sdk/ProfileJsonFile.h"

#include <filesystem>
#include <fstream>

#include "platform/engine/Log.h"

namespace overhill {
namespace fs = std::filesystem;

std::optional<nlohmann::ordered_json> ProfileJsonFile::Read(const std::string& dir,
                                                            const std::string& name,
                                                            std::string* unreadable) {
  const fs::path file = fs::path(dir) / name;
  std::error_code ec;
  if (!fs::exists(file, ec)) return std::nullopt;
  try {
    std::ifstream in(file);
    return nlohmann::ordered_json::parse(in);
  } catch (const std::exception& e) {
    if (unreadable) {
      *unreadable = file.string() + " could not be read (" + e.what() + ")";
      return std::nullopt;
    }
    const fs::path aside = fs::path(dir) / (name + ".unreadable");
    // The stream went out of scope with the try block, so the file is already closed when it is
    // renamed.
    fs::rename(file, aside, ec);
    Log::Warningf("{} could not be read ({}); kept as {}, starting empty", file.string(),
                  e.what(), aside.string());
    return std::nullopt;
  }
}

bool ProfileJsonFile::Write(const std::string& dir, const std::string& name,
                            const nlohmann::ordered_json& j) {
  std::error_code ec;
  fs::create_directories(dir, ec);
  const fs::path file = fs::path(dir) / name;
  const fs::path temp = fs::path(dir) / (name + ".tmp");
  {
    // The inner block closes the stream before the rename below.
    std::ofstream out(temp, std::ios::trunc);
    out << j.dump(1) << "\n";
    // A temporary file that could not be opened is noticed here as well; returning now leaves the
    // old file as it was.
    if (!out) {
      Log::Warningf("could not write {}", temp.string());
      return false;
    }
  }
  fs::rename(temp, file, ec);
  if (ec) Log::Warningf("could not write {}", file.string());
  return !ec;
}

}  // namespace overhill
