"""Speed edited through the menus and the scroll bar, as a user does: Save
writes a settings file of the full length that differs from the file before
only in the Speed byte, and the next moves are made at the new speed without
a restart. A link planted beside the settings file, under the name a
temporary file once had, is not written through: the file it leads to stays.

A swap's texts follow one another by the whole swap, whose waits the Speed
scales (Facts.swap_ms): at Speed 50 no swap is quicker than a bound that no
swap at Speed 100 reaches."""

SLOW, FAST = 50, 100


def test_speed_setting(e2e):
    facts = e2e.facts
    gemwright = e2e.gemwright
    with e2e.step(f"Gemwright with a file at Speed {SLOW}"):
        before_path = gemwright.make_settings("Marrowvane-before.sav", SLOW)
        before = before_path.read_bytes()
        e2e.game.start(17, "off")
        gemwright.start(before_path)
        gemwright.watch_status()
        gemwright.expect_speed_item(SLOW)
        gemwright.expect_play_at(SLOW, FAST, f"at Speed {SLOW}")

    with e2e.step(f"edit the Speed to {FAST} and save, with a link planted beside the file"):
        victim = e2e.dir / "victim.txt"
        victim.write_text("another file")
        planted = gemwright.folder / (facts.settings_file_name + ".tmp")
        planted.symlink_to(victim)
        gemwright.edit_speed(SLOW, FAST)
        gemwright.choose(facts.menu["save"])
        gemwright.expect_label("lblInfo", facts.saved(facts.speed_name))
        gemwright.expect_speed_item(FAST)
        e2e.check(victim.read_text() == "another file", "Save wrote through the link planted beside the settings file")
        e2e.check(planted.is_symlink(), "Save replaced the link planted beside the settings file")
        planted.unlink()
        e2e.note("a link planted beside the settings file was not written through")

    with e2e.step("the saved file"):
        saved = gemwright.settings_path.read_bytes()
        e2e.check(len(saved) == facts.settings_file_length, f"the saved settings file has {len(saved)} bytes")
        e2e.check(saved[facts.speed_offset] == FAST,
                  f"byte {facts.speed_offset} is {saved[facts.speed_offset]}, not {FAST}")
        differences = [(i, a, b) for i, (a, b) in enumerate(zip(before, saved)) if a != b]
        e2e.check([i for i, _, _ in differences] == [facts.speed_offset],
                  f"the saved file differs from the one before elsewhere than in the Speed byte: {differences[:10]}")
        e2e.note(f"saved: {len(saved)} bytes, byte {facts.speed_offset} = {FAST}, every other byte as before")

    with e2e.step(f"play at Speed {FAST} in the same run"):
        e2e.check(gemwright.running(), "Gemwright is gone")
        gaps = gemwright.play_swaps(3)
        slow_least = facts.swap_ms(SLOW)[0]
        e2e.check(max(gaps) < slow_least,
                  f"a swap took {max(gaps)} ms after Speed {FAST} was saved, as long as one at Speed {SLOW} "
                  f"({slow_least} ms at least)")
        e2e.note(f"Speed {FAST}, same program run: swaps of {gaps} ms")
        summary = e2e.game.summary()
        e2e.check(summary.wasted_swaps == 0 and summary.stray_clicks == 0, f"wasted swaps or stray clicks: {summary}")
