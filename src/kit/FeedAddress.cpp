/*
 * Resolves picture references against a feed's address and maps bundled addresses to files on
 * disk. Each address is first given the bundled scheme if it is a bare rooted path, then cut into
 * parts by Split. Resolve combines the parts of base and reference, while BundledFile checks them
 * before building a file name. Both rely on RemoveDots to settle "." and ".." segments. The
 * functions share no state.
 */
#include "kit/FeedAddress.h"

#include <cctype>
#include <vector>


namespace overhill {
namespace {

// Each part keeps its delimiters, so joining the four in order gives the text back.
// "bundled:/ads2018/a.xml?x" splits into "bundled:", "", "/ads2018/a.xml" and "?x".
struct Parts {
  std::string scheme;     // with its colon, or empty
  std::string authority;  // with its leading "//", or empty
  std::string path;
  std::string rest;       // query and fragment
};

// The length of a scheme and its colon at the start of text, or 0.
std::size_t SchemeLength(std::string_view text) {
  // The cast matters: std::isalpha is undefined for a negative char, which a non-ASCII byte can
  // be.
  if (text.empty() || !std::isalpha(static_cast<unsigned char>(text[0]))) return 0;
  for (std::size_t i = 1; i < text.size(); ++i) {
    const char c = text[i];
    if (c == ':') return i + 1;
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '-' && c != '.') return 0;
  }
  return 0;
}

Parts Split(std::string_view text) {
  Parts p;
  const std::size_t s = SchemeLength(text);
  p.scheme = std::string(text.substr(0, s));
  text.remove_prefix(s);
  if (text.substr(0, 2) == "//") {
    const std::size_t end = text.find_first_of("/?#", 2);
    p.authority = std::string(text.substr(0, end));
    // substr accepts npos as "to the end", but remove_prefix needs a real length.
    text.remove_prefix(end == std::string_view::npos ? text.size() : end);
  }
  const std::size_t q = text.find_first_of("?#");
  p.path = std::string(text.substr(0, q));
  if (q != std::string_view::npos) p.rest = std::string(text.substr(q));
  return p;
}

// "." and ".." segments resolved, as a browser does; ".." never climbs above the root.
std::string RemoveDots(const std::string& path) {
  std::vector<std::string> out;
  std::size_t at = 0;
  const bool absolute = !path.empty() && path[0] == '/';
  if (absolute) at = 1;
  bool endsAsFolder = false;
  // The bound is inclusive so that a trailing slash yields a last empty segment, which puts the
  // slash back on joining: "/a/" gives "a" and "", then "/a/" again.
  while (at <= path.size()) {
    std::size_t slash = path.find('/', at);
    if (slash == std::string::npos) slash = path.size();
    const std::string seg = path.substr(at, slash - at);
    endsAsFolder = seg == "." || seg == "..";
    if (seg == "..") {
      if (!out.empty()) out.pop_back();
    } else if (seg != ".") {
      out.push_back(seg);
    }
    at = slash + 1;
  }
  std::string joined = absolute ? "/" : "";
  for (std::size_t i = 0; i < out.size(); ++i) joined += (i ? "/" : "") + out[i];
  // A final dot segment names a folder: "/a/b/.." leaves "a" and becomes "/a/".
  if (endsAsFolder && (joined.empty() || joined.back() != '/')) joined += '/';
  return joined;
}

// An address without a scheme that starts at the root is on the bundled "host".
std::string WithBundledScheme(const std::string& address) {
  if (SchemeLength(address) == 0 && !address.empty() && address[0] == '/' &&
      address.substr(0, 2) != "//")
    return std::string(FeedAddress::kBundledScheme) + address;
  return address;
}

}  // namespace

// For base "/ads2018/pictures/menu.xml" and ref "../x", the base's folder plus ref is
// "/ads2018/pictures/../x", so the result is "bundled:/ads2018/x". A ref with its own scheme
// returns untouched, dots included.
std::string FeedAddress::Resolve(const std::string& baseAddress, const std::string& ref) {
  const std::string base = WithBundledScheme(baseAddress);
  if (SchemeLength(ref) > 0) return ref;
  const Parts b = Split(base);
  if (ref.substr(0, 2) == "//") return b.scheme + ref;
  const Parts r = Split(ref);
  // An empty ref means the base itself, without its query and fragment.
  if (ref.empty()) return b.scheme + b.authority + b.path;
  std::string path;
  if (r.path.empty()) {
    path = b.path;
  } else if (r.path[0] == '/') {
    path = r.path;
  } else {
    const std::size_t slash = b.path.rfind('/');
    // A base with a host but no path needs the slash, or host and file name would run together.
    path = (slash == std::string::npos ? (b.authority.empty() ? "" : "/") : b.path.substr(0, slash + 1)) +
           r.path;
  }
  return b.scheme + b.authority + RemoveDots(path) + r.rest;
}

bool FeedAddress::IsBundled(const std::string& address) {
  return WithBundledScheme(address).rfind(kBundledScheme, 0) == 0;
}

std::optional<std::string> FeedAddress::BundledFile(const std::string& address,
                                                    const std::string& feedsDir) {
  const std::string full = WithBundledScheme(address);
  if (full.rfind(kBundledScheme, 0) != 0) return std::nullopt;
  const Parts p = Split(full);
  if (!p.authority.empty()) return std::nullopt;
  // Dots are resolved before the folder test: "/ads2018/../x" becomes "/x" and is refused, though
  // its raw text starts with the feed folder. The query and fragment in p.rest take no part in the
  // file name.
  const std::string path = RemoveDots(p.path);
  if (path.rfind(kFeedFolder, 0) != 0) return std::nullopt;
  const std::string relative = path.substr(kFeedFolder.size());
  if (relative.empty() || relative.back() == '/' ||
      relative.find_first_of(std::string("\\\0", 2)) != std::string::npos)
    return std::nullopt;
  return feedsDir + "/" + relative;
}

}  // namespace overhill
