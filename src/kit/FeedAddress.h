#pragma once
// Addresses of the feeds and of the pictures they name. A feed may name a picture relative to
// its own address ("pictures/menu-advert.png"), so one feed tree works bundled with the game,
// served on loopback and uploaded to a real host. The bundled tree is assets/feeds, reached as
// "bundled:/ads2018/<file>"; an address with no host ("/ads2018/Driving.xml", what an empty
// configuration host gives) means the same.
#include <optional>
#include <string>
#include <string_view>

namespace overhill {

class FeedAddress {
 public:
  static constexpr std::string_view kBundledScheme = "bundled:";
  // The folder on the configuration host that holds the feeds and their pictures.
  static constexpr std::string_view kFeedFolder = "/ads2018/";

  // ref resolved against the address base came from: an absolute ref stays as it is, a path
  // ("/x", "x", "../x") replaces base's path the way a browser would.
  static std::string Resolve(const std::string& base, const std::string& ref);

  // Whether address is in the bundled tree (with or without the bundled scheme).
  static bool IsBundled(const std::string& address);
  // The file under feedsDir that a bundled address names, or none when the address leaves the
  // feed folder (or is not bundled).
  static std::optional<std::string> BundledFile(const std::string& address, const std::string& feedsDir);
};

}  // namespace overhill
