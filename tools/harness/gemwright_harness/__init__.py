"""The end-to-end harness: the real gemwright.exe and practice-game.exe under
Wine on a virtual display, driven and watched through one long-lived
desktop-probe session, as a user would drive and watch them."""
