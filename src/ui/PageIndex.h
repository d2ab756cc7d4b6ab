#pragma once
// The page numbers of the two page machines: each page's index in its scene handler's `pages`.
// Code shows pages by these names; the scene files bind the same numbers to their buttons.
namespace overhill {

namespace MenuPage {
inline constexpr int MainMenu = 0;
inline constexpr int Settings = 1;  // loops music clip 1
inline constexpr int Credits = 2;
inline constexpr int LevelSelection = 4;
inline constexpr int Garage = 5;
}  // namespace MenuPage

namespace GamePage {
inline constexpr int InGame = 0;
inline constexpr int LevelFailed = 1;
inline constexpr int LevelComplete = 2;
inline constexpr int ContinueOffer = 3;
inline constexpr int Pause = 4;
// No page of its own: showing it reports a failed level to the kit and nothing else.
inline constexpr int FailReport = 5;
}  // namespace GamePage

}  // namespace overhill
