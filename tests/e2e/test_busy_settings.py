"""A settings file that another program holds open without sharing it, as a
backup, sync or antivirus tool may. Held while Gemwright starts: a message
names the file as in use by another program, and the defaults apply. A Speed
chosen then applies at once (its item shows it), but Save says "Speed not
saved" and why, and the file keeps every byte. Once the holder lets go, the
next Save reads the file again and saves: "Speed saved", with no message; the
file's own settings come into effect, and the file holds the new Speed and
every other byte as before. Held again after start, Save again says "Speed
not saved" and in use, and the file keeps its bytes."""
IN_USE = "in use by another program"


def test_busy_settings(e2e):
    facts = e2e.facts
    speed = facts.speed_name
    gemwright, desktop = e2e.gemwright, e2e.desktop

    def hold():
        return desktop.hold("hold-file", desktop.winpath(settings))

    def let_go(holder) -> None:
        said = desktop.let_go(holder)
        e2e.check(said == "let go", f"the probe did not let go of the settings file: {said!r}")

    def expect_in_use(message: str) -> None:
        named = desktop.winpath(settings)
        e2e.check(named in message, f"the message does not name the file {named}: {message}")
        e2e.check(IN_USE in message, f"the message does not say the file is {IN_USE}: {message}")

    def expect_file(content: bytes) -> None:
        now = settings.read_bytes()
        changed = [i for i, (a, b) in enumerate(zip(content, now)) if a != b]
        e2e.check(now == content, f"the settings file changed: {len(now)} bytes, differing at {changed[:5]}")
        left = sorted(p.name for p in settings.parent.glob(settings.name + ".*tmp"))
        e2e.check(not left, f"a temporary file was left beside the settings file: {left}")

    def save_refused_as_in_use(old: int, new: int, content: bytes) -> None:
        gemwright.edit_speed(old, new)
        gemwright.choose(facts.menu["save"])
        message = gemwright.expect_message(gemwright.title)
        gemwright.expect_label("lblInfo", facts.not_saved(speed))
        expect_in_use(message)
        gemwright.expect_speed_item(new)
        expect_file(content)
        e2e.note(f"Save of Speed {new}: \"{facts.not_saved(speed)}\"; {message.replace(chr(10), ' | ')}")

    with e2e.step("a settings file held by another program while Gemwright starts"):
        before_path = gemwright.make_settings("Marrowvane-before.sav", 60, 27, 50)
        before = before_path.read_bytes()
        gemwright.prepare_folder(before_path)
        settings = gemwright.settings_path
        holder = hold()
        gemwright.run()
        message = gemwright.expect_message(gemwright.title)
        gemwright.ready()
        expect_in_use(message)
        gemwright.expect_speed_item(facts.default_speed)
        e2e.note(f"at start: {message.replace(chr(10), ' | ')}")

    with e2e.step("Save while the file is still held: the Speed applies, unsaved"):
        save_refused_as_in_use(facts.default_speed, 80, before)

    with e2e.step("the holder lets go: Save reads the file again and saves"):
        let_go(holder)
        items_before = gemwright.menu_items()
        gemwright.edit_speed(80, 70)
        gemwright.choose(facts.menu["save"])
        gemwright.expect_label("lblInfo", facts.saved(speed))
        e2e.check(gemwright.no_message(), "a message came with a Save that saved")
        gemwright.expect_speed_item(70)
        # Speed and the two snooze settings, which the file holds, no longer the defaults.
        changed = [after[-1] for old, after in zip(items_before, gemwright.menu_items()) if old != after]
        e2e.check(len(changed) == 3, f"not every setting's item shows what the file and Save gave: {changed}")
        saved = bytearray(before)
        saved[facts.speed_offset] = 70
        expect_file(bytes(saved))
        e2e.note(f"let go: \"{facts.saved(speed)}\", the items now {changed}, the file as before but Speed 70")

    with e2e.step("held again after start: Save says the file is in use"):
        holder = hold()
        save_refused_as_in_use(70, 65, bytes(saved))
        let_go(holder)
