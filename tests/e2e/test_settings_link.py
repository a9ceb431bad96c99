"""A Marrowvane.sav that is a link to a file that is not there, as a user may
make one into a synced folder (Wine follows Unix links on its Z: drive).
Gemwright creates nothing where the link leads: a message at start names the
file and says that the link leads nowhere, and the defaults apply. Save then
says "Speed not saved" with that reason, and neither writes through the link
nor replaces it."""


def test_settings_link(e2e):
    facts = e2e.facts
    speed = facts.speed_name
    gemwright = e2e.gemwright

    def expect_link_alone(message: str) -> None:
        named = e2e.desktop.winpath(gemwright.folder) + "\\" + facts.settings_file_name
        e2e.check(named in message, f"the message does not name the file {named}: {message}")
        e2e.check("link" in message, f"the message does not say that the file is a link: {message}")
        e2e.check(not target.exists(), f"a file was made where the link leads: {target}")
        e2e.check(settings.is_symlink(), "the link under the settings file's name is gone")
        left = sorted(p.name for p in settings.parent.glob(settings.name + ".*tmp"))
        e2e.check(not left, f"a temporary file was left beside the settings file: {left}")

    with e2e.step("a settings file that links to nothing"):
        gemwright.prepare_folder()
        settings = gemwright.settings_path
        target = e2e.dir / "synced" / facts.settings_file_name
        target.parent.mkdir()
        settings.symlink_to(target)
        gemwright.run()
        message = gemwright.expect_message(gemwright.title)
        gemwright.ready()
        expect_link_alone(message)
        gemwright.expect_speed_item(facts.default_speed)
        e2e.note(f"at start: {message.replace(chr(10), ' | ')}; nothing made where the link leads")

    with e2e.step("edit the Speed and save"):
        gemwright.edit_speed(facts.default_speed, 80)
        gemwright.choose(facts.menu["save"])
        message = gemwright.expect_message(gemwright.title)
        gemwright.expect_label("lblInfo", facts.not_saved(speed))
        expect_link_alone(message)
        e2e.note(f"Save: \"{facts.not_saved(speed)}\"; {message.replace(chr(10), ' | ')}")
