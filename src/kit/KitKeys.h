/*
 * Gives the kit's code shared string constants for its stored values. Changing a text here would
 * leave anything already saved under the old key unread.
 */
#pragma once
// The kit's stored keys, spelt once.
namespace overhill {

struct KitKeys {
  static constexpr const char* SessionCount = "SessionCount";
  static constexpr const char* IsGotWelcomeGift = "IsGotWelcomeGift";
  static constexpr const char* YoutubeUsed = "YoutubeUsed";
  static constexpr const char* TwitterUsed = "TwitterUsed";
  static constexpr const char* FacebookUsed = "FacebookUsed";
  static constexpr const char* InstagramUsed = "InstagramUsed";
  static constexpr const char* IsRated = "IsRated";
  static constexpr const char* IsFBShared = "IsFBShared";
};

}  // namespace overhill
