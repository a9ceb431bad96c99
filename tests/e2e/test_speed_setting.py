"""Speed edited through the menus and the scroll bar, as a user does: Save
writes a settings file of the full length that differs from the file before
only in the Speed byte, and the next moves are made at the new speed without
a restart. A link planted beside the settings file, under the name a
temporary file once had, is not written through: the file it leads to stays.

A move's texts follow one another by the whole move: at Speed S the turn
delay D is at least (100 - S) * 10 ms and a move lasts 3.5 D + 1150 ms and
more; at Speed 50 that is 2900 ms or more, at Speed 100 about 1200 ms."""


SLOW_MS = 2500  # no move at Speed 100 lasts this long, every move at Speed 50 longer


def test_speed_setting(e2e):
    facts = e2e.facts
    with e2e.step("Gemwright with a file at Speed 50"):
        before_path = e2e.make_settings("Marrowvane-before.sav", 50)
        before = before_path.read_bytes()
        e2e.start_game(17, "off")
        e2e.start_gemwright(before_path)
        e2e.watch_status()
        e2e.expect_speed_item(50)
        e2e.expect_slow_moves(SLOW_MS, "at Speed 50")

    with e2e.step("edit the Speed to 100 and save, with a link planted beside the file"):
        victim = e2e.dir / "victim.txt"
        victim.write_text("another file")
        planted = e2e.gemwright_folder / (facts.settings_file_name + ".tmp")
        planted.symlink_to(victim)
        e2e.edit_speed(50, 100)
        e2e.choose(facts.menu["save"])
        e2e.expect_label("lblInfo", facts.saved(facts.speed_name))
        e2e.expect_speed_item(100)
        e2e.check(victim.read_text() == "another file", "Save wrote through the link planted beside the settings file")
        e2e.check(planted.is_symlink(), "Save replaced the link planted beside the settings file")
        planted.unlink()
        e2e.note("a link planted beside the settings file was not written through")

    with e2e.step("the saved file"):
        saved = e2e.settings_path.read_bytes()
        e2e.check(len(saved) == facts.settings_file_length, f"the saved settings file has {len(saved)} bytes")
        e2e.check(saved[facts.speed_offset] == 100,
                  f"byte {facts.speed_offset} is {saved[facts.speed_offset]}, not 100")
        differences = [(i, a, b) for i, (a, b) in enumerate(zip(before, saved)) if a != b]
        e2e.check([i for i, _, _ in differences] == [facts.speed_offset],
                  f"the saved file differs from the one before elsewhere than in the Speed byte: {differences[:10]}")
        e2e.note(f"saved: {len(saved)} bytes, byte {facts.speed_offset} = 100, every other byte as before")

    with e2e.step("play at Speed 100 in the same run"):
        e2e.check(e2e.gemwright_running(), "Gemwright is gone")
        gaps = e2e.play_moves(3)
        e2e.check(max(gaps) < SLOW_MS, f"a move took {max(gaps)} ms after Speed 100 was saved")
        e2e.note(f"Speed 100, same program run: moves of {gaps} ms")
        summary = e2e.game_summary()
        e2e.check(summary.wasted_swaps == 0 and summary.stray_clicks == 0, f"wasted swaps or stray clicks: {summary}")
