"""Texts that are no header's constant (the formats of a setting's caption and
of a move), and the practice game's and the probe's own: what the tests look
for."""
import re

def setting_caption(name: str, value: int) -> str:
    """A setting's menu item: its name, two blanks, its value."""
    return f"{name}  {value}"


# A swap's status text, the size of its match first: "4-match: 3,7".
SWAP_TEXT = re.compile(r"^([345])-match: [1-9],[1-9]$")
# A move's status text: a swap's or a colour bomb's, "Color bomb for 12!".
MOVE_TEXT = re.compile(rf"{SWAP_TEXT.pattern}|^Color bomb for [0-9]+!$")

# The practice game's requests, posted as WM_APP + N.
SUMMARY_REQUEST = 1
NOTICE_REQUEST = 3

COVER_TITLE = "desktop-probe cover"
