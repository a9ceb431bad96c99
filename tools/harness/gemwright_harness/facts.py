"""The program's facts as its headers hold them: the JSON file that the
build writes with e2e-facts (tests/e2e/facts/e2e_facts.cpp), and what
follows from them: the status texts of moves and the length of a move at a
given Speed."""
from __future__ import annotations

import json
import re
from dataclasses import dataclass
from pathlib import Path


@dataclass(frozen=True)
class Facts:
    game_window_titles: list[str]
    render_area_class: str
    main_caption: str
    game_area: list[int]
    corner_test_points: list[list[int]]
    start_pointer_offset: list[int]
    settings_file_name: str
    settings_file_length: int
    speed_offset: int
    frequency_offset: int
    duration_offset: int
    speed_name: str
    default_speed: int
    default_frequency: int
    default_duration: int
    max_setting_value: int
    mouse_in_use_status: str
    statuses: dict[str, str]
    no_running_window_message: str  # said by a copy that finds the running copy's marker but no window
    mouse_still_ms: int
    snapshot_file_name: str
    picture_title: str
    normal_colour: list[int]
    labels: list[str]
    menu: dict[str, str]
    button_texts: list[str]
    notice_texts: list[str]
    board_screen: int
    play_tick_ms: int  # Timer1's interval: a turn starts on one of its ticks
    move_waits_ms: dict[str, int]  # a move's waits beside the turn delay
    button_settles_ms: dict[str, int]  # each dialogue button's settle wait, by its status text
    turn_delay_ms: list[list[int]]  # the least and the most turn delay at each Speed from 0
    move_texts: dict[str, str]  # the fixed parts of a move's status text
    setting_caption_gap: str  # between a setting's name and its value in its menu caption
    game_requests: dict[str, int]  # the practice game's requests, each posted as WM_APP + its number
    probe: dict[str, str | int]  # the desktop probe's cover title, and its wait when given none

    def saved(self, setting: str) -> str:
        return setting + self.statuses["saved_suffix"]

    def not_saved(self, setting: str) -> str:
        return setting + self.statuses["not_saved_suffix"]

    def display_at(self, percent: int) -> str:
        return f"{self.statuses['display_at_prefix']}{percent}%"

    def setting_caption(self, name: str, value: int) -> str:
        """A setting's menu item: "Speed  95"."""
        return f"{name}{self.setting_caption_gap}{value}"

    @property
    def game_title(self) -> str:
        """The title the practice game's window takes: the first the program looks for."""
        return self.game_window_titles[0]

    @property
    def swap_text(self) -> re.Pattern:
        """A swap's status text, the size of its match its first group: "4-match: 3,7"."""
        join, separator = (re.escape(self.move_texts[part]) for part in ("swap_join", "cell_separator"))
        return re.compile(f"^([0-9]+){join}[0-9]+{separator}[0-9]+$")

    @property
    def move_text(self) -> re.Pattern:
        """A move's status text: a swap's, or a colour bomb's ("Color bomb for 12!")."""
        prefix, suffix = (re.escape(self.move_texts[part]) for part in ("bomb_prefix", "bomb_suffix"))
        return re.compile(f"{self.swap_text.pattern}|^{prefix}[0-9]+{suffix}$")

    def swap_ms(self, speed: int) -> tuple[int, int]:
        """The least and the most a swap waits at that Speed, from its status
        text on: the pause before its clicks (half the turn delay D), then
        after its first click, between its clicks and after its second, D
        each time and a wait of its own (engine/move_play.cpp). The next turn
        comes on a play tick after that."""
        waits = sum(self.move_waits_ms.values())
        least, most = self.turn_delay_ms[speed]
        return least // 2 + 3 * least + waits, (most + 1) // 2 + 3 * most + waits

    def button_ms(self, speed: int) -> int:
        """The most a dialogue's button waits at that Speed, from its status
        text on: the pause before the click, then D and the button's settle."""
        most = self.turn_delay_ms[speed][1]
        return (most + 1) // 2 + most + max(self.button_settles_ms.values())

    @classmethod
    def load(cls, path: Path) -> "Facts":
        return cls(**json.loads(path.read_text()))

    @staticmethod
    def file_of_build(folder: Path) -> Path:
        """The facts file that the build in `folder` writes."""
        return folder / "tests" / "e2e" / "e2e-facts.json"

    @classmethod
    def of_build(cls, folder: Path) -> "Facts":
        return cls.load(cls.file_of_build(folder))
