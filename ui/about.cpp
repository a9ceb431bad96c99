/*
 * Builds the About message from the window caption and the major version, and shows it in an
 * information box.
 */
#include "ui/about.h"

namespace gw {

std::string AboutText(const std::string& caption) {
  return caption + " version " + std::to_string(kVersion) + "\r\n\r\nReleased:  6.22.22\r\nBirth date:  12.8.17\r\n";
}

void mnuAbout_Click(Toolkit& toolkit) {
  const std::string caption = toolkit.WindowCaption();
  toolkit.ShowMessage(AboutText(caption), caption, MessageIcon::Information);
}

}  // namespace gw
