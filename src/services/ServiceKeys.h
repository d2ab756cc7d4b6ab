#pragma once
// The stored keys of the engagement services, spelt once. The follow, rate and share keys that
// AdManager also writes are in kit/KitKeys.h.
namespace overhill {

struct ServiceKeys {
  static constexpr const char* firstTime = "firstTime";
  static constexpr const char* NotificationTime = "NotificationTime";
  static constexpr const char* LastUsedNotificationID = "LastUsedNotificationID";
  static constexpr const char* IsGoogleAuthenticate = "IsGoogleAuthenticate";
  static constexpr const char* ScocialBtnType = "ScocialBtnType";
};

}  // namespace overhill
