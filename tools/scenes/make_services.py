#!/usr/bin/env python3
"""Writes assets/prefabs/Services.json: the engagement services that live for the whole run
(notifications, games service, web-view bridge, Facebook), their pages (rate, share, social
follow, exit prompt) and the phone's own overlays (notification banners, the services' dialog,
the leaderboard and achievements screens, the plugin's web pages). The start-up scene embeds it.
Run it again after changing a layout."""
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
import ui_nodes as ui  # noqa: E402
from ui_nodes import (CREAM, DANGER, DIMMER, GOLD, MUTED, NAVY, ORANGE, SECONDARY, TEAL,  # noqa: E402
                      WHITE, call, full_rect, node, rect, sprite, write)

DEVICE = "#202124f0"   # the phone's own surfaces: dark grey, not the game's navy
DEVICE_TEXT = "#e8eaedff"

R = "Services"
UI = R + "/Canvas"
DEV = R + "/Device"


# Every object of this file says whether it is active, so the pages read alike in the file.
def text(*args, active=True, **kwargs):
    return ui.text(*args, active=active, **kwargs)


def panel(*args, active=True, **kwargs):
    return ui.panel(*args, active=active, **kwargs)


def stretch(*args, active=True, **kwargs):
    return ui.stretch(*args, active=active, **kwargs)


def button(name, label, pos, size, calls=(), color=ORANGE, font=48, label_color=NAVY, extra=None,
           children=None, active=True):
    comps = [rect(size), {"type": "Image", "color": color, "cornerRadius": min(30, size[1] / 2)},
             {"type": "Button", "onClick": [call(*c) for c in calls]}]
    kids = [text("Label", label, (0, 0), size, font, label_color, True)] if label else []
    return node(name, pos, comps + (extra or []), kids + (children or []), active)


def close_x(name, pos, calls):
    return button(name, "X", pos, (90, 90), calls, NAVY, 44, WHITE)


def rate_page():
    P = UI + "/RatePage"
    stars = []
    for i in range(5):
        x = (i - 2) * 150
        stars.append(button("Star%d" % (i + 1), "", (x, 40), (130, 130), [(P, "StarClick", i + 1)], "#00000000",
                            children=[text("Empty", "\u2606", (0, 0), (130, 130), 110, MUTED, True),
                                      text("Fill", "\u2605", (0, 0), (130, 130), 110, GOLD, True, active=False)]))
    # The feed's offer ("... and take 500 coins!") sets the width: one line of body text.
    pop = panel("PopUp", (0, 0), (1240, 720), CREAM, 28, [
        text("Heading", "RATE OVERHILL", (0, 270), (960, 90), 64, NAVY, True),
        text("Desc", "Tap the stars to tell us how we are doing", (0, 170), (1180, 100), 40, NAVY),
        {"name": "Stars", "position": [0, 0, 0], "components": [rect((800, 160))], "children": stars},
        button("RateClick", "RATE US", (0, -200), (460, 120), [(P, "RateClick", None)], ORANGE, 48, active=False),
        button("ThankYouClick", "THANK YOU", (0, -200), (460, 120), [(P, "ThankYouClick", None)], TEAL, 48,
               active=False),
        close_x("Close", (570, 310), [(P, "Close", None)])])
    return stretch("RatePage", DIMMER, [pop], [{"type": "RatePage", "PopUp": P + "/PopUp",
        "FillStars": [P + "/PopUp/Stars/Star%d/Fill" % (i + 1) for i in range(5)],
        "RateBtn": P + "/PopUp/RateClick", "ThankYouBtn": P + "/PopUp/ThankYouClick",
        "Desc": P + "/PopUp/Desc"}])


def share_page():
    P = UI + "/SharePage"
    # As wide as the rate page, so the feed's offer fits on one line.
    pop = panel("PopUp", (0, 0), (1240, 640), CREAM, 28, [
        text("Heading", "SHARE THE RIDE", (0, 230), (960, 90), 64, NAVY, True),
        text("Desc", "Tell your friends about Overhill", (0, 110), (1180, 120), 40, NAVY),
        panel("Icon", (0, -20), (120, 120), TEAL, 60, [text("Glyph", "\u21aa", (0, 0), (120, 120), 72, WHITE, True)]),
        button("ShareClick", "SHARE", (0, -200), (460, 120), [(P, "ShareClick", None)], ORANGE, 48),
        close_x("Close", (570, 270), [(P, "Close", None)])])
    return stretch("SharePage", DIMMER, [pop], [{"type": "SharePage", "PopUp": P + "/PopUp",
        "CloseBtn": P + "/PopUp/Close", "Desc": P + "/PopUp/Desc"}])


def social_panel():
    H = UI + "/Social"
    P = H + "/Panel"
    nets = [("Facebook", "FacebookBtnClick", "#1877f2ff", "FB"), ("Youtube", "YoutubeBtnClick", "#ff0000ff", "YT"),
            ("Twitter", "TwitterBtnClick", "#1d9bf0ff", "TW"), ("Instagram", "InstagramBtnClick", "#c13584ff", "IG")]
    buttons = []
    for name, method, color, glyph in nets:
        buttons.append(button(name + "BtnClick", "", (0, -70), (640, 130), [(H, method, None)], color, active=False,
                              children=[text("Network", "FOLLOW ON " + name.upper(), (-85, 0), (430, 80), 31, WHITE, True),
                                        panel("Reward", (235, 0), (140, 90), NAVY, 45, [
                                            {"name": "Coin", "position": [-42, 0, 0],
                                             "components": [rect((56, 56)), sprite("sprites/coin.png")]},
                                            text("Coins", "0", (25, 0), (90, 80), 40, GOLD, True)])]))
    box = panel("Box", (0, 0), (760, 420), CREAM, 28, [
        text("Heading", "FOLLOW US", (0, 130), (700, 90), 64, NAVY, True),
        text("Hint", "Coins for every network you follow", (0, 55), (700, 60), 30, NAVY)] + buttons +
        [close_x("Close", (320, 160), [(H, "Close", None)])])
    comp = {"type": "SocialBtnsController", "Panel": P}
    for name, _, _, _ in nets:
        comp[name + "Btn"] = P + "/Box/%sBtnClick" % name
    comp.update({"FBCoinsTxt": P + "/Box/FacebookBtnClick/Reward/Coins",
                 "YoutubeCoinsTxt": P + "/Box/YoutubeBtnClick/Reward/Coins",
                 "TwitterCoinsTxt": P + "/Box/TwitterBtnClick/Reward/Coins",
                 "InstagramCoinsTxt": P + "/Box/InstagramBtnClick/Reward/Coins",
                 "FBRewardCoins": 100, "YoutubeRewardCoins": 100, "TwitterRewardCoins": 100,
                 "InstagramRewardCoins": 100})
    return {"name": "Social", "components": [full_rect(), comp],
            "children": [stretch("Panel", DIMMER, [box], active=False)]}


def exit_prompt():
    H = R + "/ExitHandler"
    P = UI + "/ExitPrompt"
    pop = panel("PopUp", (0, 0), (900, 520), NAVY, 28, [
        text("Heading", "QUIT THE GAME?", (0, 150), (840, 100), 64, WHITE, True),
        text("Body", "Your progress is saved.", (0, 50), (840, 70), 40, SECONDARY),
        button("YesClick", "YES", (-200, -130), (320, 120), [(H, "YesClick", None)], DANGER, 48, WHITE),
        button("NoClick", "NO", (200, -130), (320, 120), [(H, "NoClick", None)], TEAL, 48)])
    # Drawn over every page and the kit's screens (the welcome gift among them): the back key
    # opens it from anywhere, and it must never open out of sight.
    return stretch("ExitPrompt", DIMMER, [pop], [{"type": "Canvas", "sortingOrder": 320}])


def banners():
    P = DEV + "/Banners"
    slots = []
    for i in range(3):
        slots.append(button("OpenBanner%d" % i, "", (0, 440 - i * 150), (1000, 130), [(P, "OpenBanner", i)], DEVICE,
                            active=False, children=[
                                panel("AppIcon", (-440, 0), (72, 72), ORANGE, 18,
                                      [text("Glyph", "O", (0, 0), (72, 72), 44, NAVY, True)]),
                                text("Title", "Overhill \u00b7 now", (40, 30), (860, 50), 30, SECONDARY, False, "MiddleLeft"),
                                text("Body", "", (40, -20), (860, 60), 36, DEVICE_TEXT, True, "MiddleLeft")]))
    # Beside the stack but below the top bar, so it never covers the coin counter.
    clear = button("ClearTray", "CLEAR ALL", (650, 300), (240, 70), [(P, "ClearTray", None)],
                   DEVICE, 30, DEVICE_TEXT, active=False)
    return {"name": "Banners", "components": [full_rect(),
            {"type": "NotificationBanners", "Slots": [P + "/OpenBanner%d" % i for i in range(3)],
             "ClearBtn": P + "/ClearTray"}], "children": slots + [clear]}


def dialog():
    P = DEV + "/Dialog"
    card = panel("Card", (0, 0), (860, 480), "#fafafaff", 24, [
        panel("Badge", (0, 160), (110, 110), TEAL, 55, [text("Glyph", "\u25b6", (0, 0), (110, 110), 60, WHITE, True)]),
        text("Title", "Play Games", (0, 60), (800, 80), 48, "#202124ff", True),
        text("Body", "", (0, -20), (800, 80), 34, "#5f6368ff"),
        button("Cancel", "CANCEL", (-200, -160), (320, 100), [(P, "Cancel", None)], "#e8eaedff", 40, "#1a73e8ff"),
        button("SignIn", "SIGN IN", (200, -160), (320, 100), [(P, "SignIn", None)], "#1a73e8ff", 40, WHITE)])
    return {"name": "Dialog", "components": [full_rect(),
            {"type": "ServiceDialog", "Panel": P + "/Panel", "Title": P + "/Panel/Card/Title",
             "Body": P + "/Panel/Card/Body"}], "children": [stretch("Panel", DIMMER, [card], active=False)]}


def games_screen():
    P = DEV + "/GamesScreen"
    rows = [text("Row%d" % i, "", (0, 250 - i * 52), (760, 50), 36 if i == 0 else 32,
                 DEVICE_TEXT if i else GOLD, i == 0, "MiddleLeft") for i in range(11)]
    card = panel("Card", (0, 0), (900, 900), DEVICE, 24, [
        text("Heading", "LEADERBOARD", (0, 380), (800, 90), 56, WHITE, True)] + rows +
        [button("CloseScreen", "CLOSE", (0, -370), (320, 100), [(P, "CloseScreen", None)], TEAL, 40)])
    return {"name": "GamesScreen", "components": [full_rect(),
            {"type": "GamesServiceScreen", "Panel": P + "/Panel", "Heading": P + "/Panel/Card/Heading",
             "Rows": [P + "/Panel/Card/Row%d" % i for i in range(11)]}],
            "children": [stretch("Panel", DIMMER, [card], active=False)]}


def web_view():
    P = DEV + "/WebView"
    page = stretch("Panel", "#f8f9faff", [
        panel("Bar", (0, 480), (1920, 120), "#dadce0ff", 0, [
            close_x("Close", (-880, 0), [(P, "Close", None)]),
            panel("AddressBox", (-60, 0), (1240, 80), WHITE, 40, [
                text("Address", "", (0, 0), (1180, 70), 32, "#202124ff", False, "MiddleLeft")]),
            button("OpenInBrowser", "OPEN IN BROWSER", (750, 0), (380, 80), [(P, "OpenInBrowser", None)], TEAL, 30)]),
        text("Heading", "MORE GAMES", (0, 250), (1400, 120), 96, NAVY, True),
        text("Hint", "The makers' page, as the plugin shows it", (0, 160), (1400, 60), 30, MUTED),
        # The game the page offers (sdk.plugin.exitPageGame), on a card of its own.
        panel("Featured", (0, 0), (900, 200), NAVY, 28, [
            text("Name", "CLIFF CLIMB", (0, 35), (860, 90), 64, WHITE, True),
            text("Tagline", "Another free game from the makers of Overhill", (0, -45), (860, 50), 30, SECONDARY)]),
        # The overlay puts the game's button beside QUIT on the exit page, in the middle otherwise.
        button("OpenGame", "GET IT FREE", (-280, -230), (520, 130), [(P, "OpenGame", None)], ORANGE, 48),
        button("Quit", "QUIT", (280, -230), (520, 130), [(P, "Quit", None)], DANGER, 48, WHITE)], active=False)
    return {"name": "WebView", "components": [full_rect(),
            {"type": "WebViewOverlay", "Panel": P + "/Panel", "Heading": P + "/Panel/Heading",
             "Address": P + "/Panel/Bar/AddressBox/Address", "QuitBtn": P + "/Panel/Quit",
             "GameBtn": P + "/Panel/OpenGame"}], "children": [page]}


def with_click_sound(node):
    """The game's own pages click like the rest of the game (the phone's overlays do not)."""
    comps = node.get("components", [])
    if any(c.get("type") == "Button" for c in comps):
        comps.append({"type": "ButtonSound"})
    for child in node.get("children", []):
        with_click_sound(child)
    return node


def services():
    messages = ["50 free coins are waiting in your garage",
                "Your car is fuelled up and waiting. Come back and drive!",
                "New hills to climb: how far can you get today?",
                "100 coins for you: open the game to collect"]
    return {"version": 1, "object": {
        "name": R, "components": [{"type": "KeepAlive"}], "children": [
            {"name": "Notifications", "components": [{
                "type": "NotificationController", "LocalNotifications": messages,
                "RewardTypeList": [1, 0, 0, 1], "RewardCoins": [50, 0, 0, 100],
                "duration": 48, "TotalNotivationsCount": 3}]},
            {"name": "GamesService", "components": [{
                "type": "PlayServicesController", "UnlockAchievementsInLvls": [1, 2, 3, 4, 5, 6, 7, 8, 10, 12]}]},
            {"name": "WebView", "components": [{"type": "WebViewController"}]},
            {"name": "Facebook", "components": [{"type": "FacebookController"}]},
            {"name": "ExitHandler", "components": [{
                "type": "ExitPopUp", "ExitInNoNet": UI + "/ExitPrompt", "PopUp": UI + "/ExitPrompt/PopUp",
                "YesBtn": UI + "/ExitPrompt/PopUp/YesClick", "NoBtn": UI + "/ExitPrompt/PopUp/NoClick"}]},
            {"name": "Canvas", "components": [{"type": "Canvas", "sortingOrder": 70}],
             "children": [with_click_sound(p) for p in (rate_page(), share_page(), social_panel(), exit_prompt())]},
            # The phone's own surfaces stand over the game's screens, the kit's (300) too.
            {"name": "Device", "components": [{"type": "Canvas", "sortingOrder": 310}],
             "children": [banners(), games_screen(), web_view(), dialog()]}]}}


write("prefabs/Services.json", services())
