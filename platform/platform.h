/*
 * Gathers references to the ten platform interfaces, so that one value can be passed along in
 * their place.
 */
#pragma once
// Everything the commands use of the platform, in one place.
#include "platform/clipboard.h"
#include "platform/dialogs.h"
#include "platform/file_system.h"
#include "platform/help_engine.h"
#include "platform/main_window.h"
#include "platform/message_box.h"
#include "platform/process.h"
#include "platform/recovery_copies.h"
#include "platform/screen.h"
#include "platform/text_box.h"

namespace tavelnor {

// Owns nothing: each object must outlive this struct, and reference members rule out default
// construction and assignment.
struct Platform {
  MainWindow& window;
  TextBox& textBox;
  MessageBox& messageBox;
  Dialogs& dialogs;
  Clipboard& clipboard;
  HelpEngine& help;
  FileSystem& files;
  Screen& screen;
  Process& process;
  RecoveryCopies& recovery;
};

}  // namespace tavelnor
