#pragma once
// The names of the game's own stored keys. Every game key is spelled through these, so a
// misspelt key is a compile error rather than a silently empty value; the irregular spellings
// are the ones the stored data already carries.
namespace overhill {

struct GameEnums {
  static constexpr const char* totalCoins = "totalCoins";
  static constexpr const char* charactersBought = "vehicleBought";
  static constexpr const char* levelsCompleted = "challangesDone";
  static constexpr const char* bestScore = "_bestScore";
  static constexpr const char* helpShowed = "helpShowed";
  static constexpr const char* ProfilePic = "_ProfilePic";
  // Reserved: nothing reads or writes these.
  static constexpr const char* skinsBought = "skinsBought";
  static constexpr const char* ProfileName = "_ProfileName";
  static constexpr const char* InputFiledCount = "InputFiledCount";
  static constexpr const char* levelsKey = "levelsUnlocked";
};

}  // namespace overhill
