#pragma once
// Editing one setting in the main window: the window turns light yellow and
// grows to show the scroll bar, the setting's name and an explanation; Save
// stores the value and returns the window to normal.
#include <cstdint>

#include "platform/platform.h"
#include "settings/settings_text.h"

namespace gw {

// Kept by the main window for the whole run.
struct SettingsEdit {
  std::int16_t EditedSetting = 0;  // position of the setting last edited; 0 matches none
  int windowGrowth = 0;            // pixels the window grew when editing began
};

// Begins editing the setting that `item` opens (mnuSpeed, mnuFrequency or
// mnuDuration). False, with nothing changed, for any other item.
bool BeginEditing(SettingsEdit& edit, const Settings& settings, Toolkit& toolkit, MenuItem item);

// The scroll bar's change notification: shows its value in the status line.
void scrBar_Change(const SettingsEdit& edit, Toolkit& toolkit);

// Save: ends editing, puts the scroll bar's value into effect and writes the
// settings file. When the file cannot be written, the value still applies to
// play, and the status line says "<name> not saved", with the reason in a
// message.
void mnuSave_Click(SettingsEdit& edit, Settings& settings, FileStore& files, Toolkit& toolkit);

}  // namespace gw
