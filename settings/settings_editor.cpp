/*
 * Drives the main window's edit mode. BeginEditing switches colours and menus, and it records in
 * SettingsEdit which setting is edited and how far the window grew. scrBar_Change mirrors the
 * scroll bar into the status label, and mnuSave_Click restores the idle window before it applies
 * and saves the value. Until BeginEditing has succeeded, EditedSetting stays 0, so scrBar_Change
 * does nothing and mnuSave_Click only restores the idle window.
 */
#include "settings/settings_editor.h"

#include <algorithm>
#include <string>

#include "platform/status_texts.h"
#include "settings/setting_table.h"
#include "settings/settings_file.h"
#include "settings/theme.h"

namespace gw {
namespace {

// Room below the explanation for the scroll bar and the option label.
constexpr int kEditorExtraHeight = 50;

std::string Explanation(const SettingKind& kind, Toolkit& toolkit) {
  // The window caption is spliced between the two halves, as in "Would you like " + caption + " to
  // completely stop clicking…".
  return std::string(kind.explanationBefore) + toolkit.WindowCaption() + std::string(kind.explanationAfter);
}

void ShowIdleWindow(SettingsEdit& edit, Toolkit& toolkit) {
  ApplyTheme(toolkit, kNormalColour);
  toolkit.SetMenuVisible(MenuItem::mnuSave, false);
  toolkit.SetScrollEnabled(false);
  toolkit.SetLabelText(Label::lblOption, "");
  toolkit.SetLabelText(Label::lblTalk, "");
  // The window shrinks by exactly what BeginEditing added, and the growth is then zeroed so that a
  // second call shrinks nothing.
  toolkit.GrowWindow(-edit.windowGrowth);
  edit.windowGrowth = 0;
  toolkit.SetMenuVisible(MenuItem::mnuOptions, true);
  toolkit.SetMenuVisible(MenuItem::mnuStart, true);
}

void ReportNotSaved(const SettingKind& kind, std::int16_t value, const std::string& path, const WriteResult& result,
                    Toolkit& toolkit) {
  toolkit.SetLabelText(Label::lblInfo, std::string(kind.name) + std::string(kNotSavedSuffix));
  toolkit.ShowMessage(std::string(kind.name) + " " + DisplayValue(kind, value) +
                          " applies from now on, but was not saved: the settings file is unchanged.\n" + path + "\n" +
                          result.reason,
                      toolkit.WindowCaption(), MessageIcon::Warning);
}

}  // namespace

bool BeginEditing(SettingsEdit& edit, const Settings& settings, Toolkit& toolkit, MenuItem item) {
  const SettingKind* kind = SettingOfMenu(item);
  if (kind == nullptr) return false;
  ApplyTheme(toolkit, kEditingColour);
  toolkit.SetMenuVisible(MenuItem::mnuStart, false);
  toolkit.SetMenuVisible(MenuItem::mnuOptions, false);
  // Later scroll changes and Save find the setting again through this position.
  edit.EditedSetting = kind->position;
  // The value is read from settings.text, the values in effect, so a value chosen earlier but not
  // saved is where the scroll bar starts.
  const std::int16_t value = ReadSetting(settings.text, kind->position);
  toolkit.SetScrollValue(value);
  toolkit.SetLabelText(Label::lblInfo, DisplayValue(*kind, value));
  toolkit.SetLabelText(Label::lblOption, kind->name);
  const int explanationHeight = toolkit.ShowExplanation(Explanation(*kind, toolkit));
  // Example: an explanation 120 pixels tall grows the window by 170, and ShowIdleWindow later
  // shrinks it by the same 170.
  edit.windowGrowth = explanationHeight + kEditorExtraHeight;
  toolkit.GrowWindow(edit.windowGrowth);
  toolkit.SetScrollEnabled(true);
  toolkit.SetMenuVisible(MenuItem::mnuSave, true);
  return true;
}

void scrBar_Change(const SettingsEdit& edit, Toolkit& toolkit) {
  const SettingKind* kind = SettingAt(edit.EditedSetting);
  if (kind == nullptr) return;
  toolkit.SetLabelText(Label::lblInfo, DisplayValue(*kind, static_cast<std::int16_t>(toolkit.ScrollValue())));
}

void mnuSave_Click(SettingsEdit& edit, Settings& settings, FileStore& files, Toolkit& toolkit) {
  // The scroll bar's range already bounds the value; the clamp keeps the
  // settings text valid whatever the control reports.
  const auto value = static_cast<std::uint8_t>(std::clamp<int>(toolkit.ScrollValue(), 0, kMaxSettingValue));
  // The window returns to normal before the lookup, so Save closes the editor even when no setting
  // is found.
  ShowIdleWindow(edit, toolkit);
  const SettingKind* kind = SettingAt(edit.EditedSetting);
  if (kind == nullptr) return;

  // The value applies to play at once, saved or not: a file that another
  // program holds for a while must not keep the user from changing it.
  ChooseSetting(settings, *kind, value, toolkit);
  // Because ChooseSetting ran first, the file receives the new value along with the rest of
  // settings.text.
  const WriteResult result = SaveSettings(settings, files, toolkit);
  if (!result.ok) {
    ReportNotSaved(*kind, value, SettingsFilePath(settings), result, toolkit);
    return;
  }
  // Reached only after a successful write.
  toolkit.SetLabelText(Label::lblInfo, std::string(kind->name) + std::string(kSavedSuffix));
}

}  // namespace gw
