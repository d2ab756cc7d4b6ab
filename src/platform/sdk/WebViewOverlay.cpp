/*
 * Dresses one panel for either kind of page, reading WebViewActivity::Shown anew each frame. The
 * methods bound in Visit pass the player's choices on to WebViewActivity and touch no widget, so
 * their effect appears at a later Update.
 */
#include "platform/sdk/WebViewOverlay.h"

#include "platform/engine/Settings.h"
#include "platform/sdk/WebViewActivity.h"

namespace overhill {

void WebViewOverlay::Visit(Fields& f) {
  f("Panel", Panel)("Heading", Heading)("Address", Address)("QuitBtn", QuitBtn)("GameBtn", GameBtn);
  f.Method("Close", this, &WebViewOverlay::Close);
  f.Method("OpenInBrowser", this, &WebViewOverlay::OpenInBrowser);
  f.Method("Quit", this, &WebViewOverlay::Quit);
  f.Method("OpenGame", this, &WebViewOverlay::OpenGame);
}

void WebViewOverlay::Update() {
  using Kind = WebViewActivity::PageKind;
  const auto& page = WebViewActivity::Shown();
  const bool on = page.kind != Kind::None;
  if (Panel && Panel->activeSelf() != on) Panel->SetActive(on);
  if (!on) return;
  const bool exit = page.kind == Kind::Exit;
  if (Heading) Heading->text = exit ? "LEAVING SO SOON?" : "MORE GAMES";
  if (Address) Address->text = page.url.empty() ? "(no address)" : page.url;
  if (QuitBtn && QuitBtn->activeSelf() != exit) QuitBtn->SetActive(exit);
  // The game's button stands beside the quit button on the exit page, and alone in the middle
  // on the more-games page.
  if (GameBtn && QuitBtn) {
    Transform& game = GameBtn->transform();
    const Vector3 at = game.localPosition();
    // Mirrors the quit button about the parent's origin: with that button at x = -120 the game's
    // button goes to 120, and on the more-games page to 0. Its y and z are kept.
    const float x = exit ? -QuitBtn->transform().localPosition().x : 0.f;
    if (at.x != x) game.SetLocalPosition({x, at.y, at.z});
  }
}

void WebViewOverlay::Close() { WebViewActivity::Close(); }

void WebViewOverlay::OpenInBrowser() {
  const std::string url = WebViewActivity::Shown().url;
  // Tests the page's own address, since "(no address)" is only label text.
  if (!url.empty()) Application::OpenURL(url);
}

void WebViewOverlay::Quit() { WebViewActivity::ChooseQuit(); }

void WebViewOverlay::OpenGame() {
  // The package name comes from a setting, not from the page shown.
  WebViewActivity::ChooseGame(Settings::GetString("sdk.plugin.exitPageGame"));
}

}  // namespace overhill
