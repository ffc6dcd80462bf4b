#pragma once
// The life cycle of the program: start-up, the main window's events and the Exit command.
// The window calls these from its events; each takes the editor it works on.
#include "document/editor_state.h"

namespace tavelnor {

// Gives the window its untitled caption, runs the load handler, shows the window, opens the file named on the command line and then
// lets the window accept dropped files. Returns to the caller's event loop.
void StartUp(Editor& editor);

// The window is being created: paths, settings, fonts. Ends the program when no Hangul font is
// installed.
void Form_Load(Editor& editor);

// The window's size or state changed: the text box fills its inner area.
void Form_Resize(Editor& editor);

// The window is asked to close through its frame; sets `cancel` to keep it open.
void Form_QueryUnload(Editor& editor, bool& cancel);

// The window closes: the help window is closed, the settings are stored and the program ends
// (the process's EndProgram does not return).
[[noreturn]] void Form_Unload(Editor& editor);

// A character typed into the text box, before the box handles it.
void HangulTextBox_KeyPress(Editor& editor, int keyAscii);

void mnuEnd_Click(Editor& editor);

}  // namespace tavelnor
