"""The program's facts as its headers hold them: the JSON file that the
build writes with e2e-facts (tests/e2e/facts/e2e_facts.cpp)."""
from __future__ import annotations

import json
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
    move_waits_ms: dict[str, int]  # a move's waits beside the turn delay, which is 0 at the top Speed
    button_settles_ms: dict[str, int]  # each dialogue button's settle wait, by its status text

    def saved(self, setting: str) -> str:
        return setting + self.statuses["saved_suffix"]

    def not_saved(self, setting: str) -> str:
        return setting + self.statuses["not_saved_suffix"]

    def display_at(self, percent: int) -> str:
        return f"{self.statuses['display_at_prefix']}{percent}%"

    @property
    def game_title(self) -> str:
        """The title the practice game's window takes: the first the program looks for."""
        return self.game_window_titles[0]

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
