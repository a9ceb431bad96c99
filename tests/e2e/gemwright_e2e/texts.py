"""Texts that the program writes from its sources rather than from a header,
and the practice game's and the probe's own: what the tests look for."""
import re

READY_STATUS = "Click Start to begin"
PAUSED_STATUS = "Paused"  # after the Ctrl key
CORNER_HIDDEN = "Corner hidden"
GAME_MINIMIZED = "Game minimized"
GAME_NOT_FOUND = "Game not found"
RESIZING_BROWSER = "Resizing browser"
PICTURE_SAVED = "Picture saved"
PICTURE_TITLE = "Picture"
SETTING_SAVED = "{name} saved"
SETTING_NOT_SAVED = "{name} not saved"


def display_at(percent: int) -> str:
    return f"Display at {percent}%"


def setting_caption(name: str, value: int) -> str:
    """A setting's menu item: its name, two blanks, its value."""
    return f"{name}  {value}"


# A move's status text: "4-match: 3,7" or "Color bomb for 12!".
MOVE_TEXT = re.compile(r"^([345]-match: [1-9],[1-9]|Color bomb for [0-9]+!)$")

# The practice game's requests, posted as WM_APP + N.
SUMMARY_REQUEST = 1
NOTICE_REQUEST = 3

COVER_TITLE = "desktop-probe cover"
