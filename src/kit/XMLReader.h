#pragma once
// Reads the two remote feeds at start-up, the common feed and the game category's feed, and
// copies what they say into AdManager: advert rotations and delays, the rate and share offers,
// the notification project, the menu advert, the exit and more-games pages and the
// more-games pictures, which it downloads one after another. Whatever a feed does not supply
// keeps AdManager's built-in default. It acts once per run, when it first runs.
#include <string>

#include <pugixml.hpp>

#include "kit/FeedReading.h"
#include "platform/engine/Engine.h"

namespace overhill {

class AdManager;

class XMLReader : public Behaviour {
  OVERHILL_COMPONENT(XMLReader)
 public:
  static inline Ref<XMLReader> instance;

  pugi::xml_node MainNode;        // "GameData" of the common feed
  pugi::xml_node MainMenuAdNode;  // "games" of the category feed
  pugi::xml_node MoreGamesNode;   // "moregames" of the common feed
  int NextMGIndex = 0;

  // The feed check reads files without downloading the pictures they name.
  bool downloadPictures = true;
  // The package whose element the category feed is read for; empty: this game's own.
  std::string packageIdentifier;

  void Awake() override;
  void OnDestroy() override;
  void Start() override;

  Coroutine LoadAllCommonXML();
  Coroutine LoadMenuAdXML();
  // Parses body, fetched from address, as the common (category) feed and reads it.
  void ApplyCommonFeed(const std::string& body, const std::string& address);
  void ApplyCategoryFeed(const std::string& body, const std::string& address);
  void ReadAllCommonXmlData();
  void ReadMenuAdXmlData();
  Coroutine LoadMenuAd();
  Coroutine DownloadImg(std::string url, int Index);
  // The first other slot with the same picture address that already holds a picture, or -1.
  int IsFoundMGLink(int Index) const;

  // What the last reading of each feed stored and where it stopped.
  const FeedReading& commonReading() const { return common_; }
  const FeedReading& categoryReading() const { return category_; }

  static void ResetStatics();

 private:
  // The common feed's elements, in its order; false stops the reading.
  bool ReadPopUpLvls(FeedReading& r, AdManager& ad);
  bool ReadCoins(FeedReading& r, AdManager& ad);
  bool ReadAdType(FeedReading& r, AdManager& ad);
  bool ReadDesc(FeedReading& r, AdManager& ad);
  bool ReadAddelay(FeedReading& r, AdManager& ad);
  bool ReadShareLink(FeedReading& r, AdManager& ad);
  bool ReadAdIn(FeedReading& r, AdManager& ad);
  bool ReadNotification(FeedReading& r);
  bool ReadMoreGames(AdManager& ad);
  void Stopped(const FeedReading& reading, const char* feed) const;

  pugi::xml_document commonDoc_;
  pugi::xml_document categoryDoc_;
  std::string commonAddress_;
  std::string categoryAddress_;
  std::string commonParseError_;
  std::string categoryParseError_;
  int commonParseLine_ = 0;
  int categoryParseLine_ = 0;
  FeedReading common_;
  FeedReading category_;
};

}  // namespace overhill
