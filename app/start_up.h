#pragma once
// The life cycle of the program: start-up, the main window's events and the Exit command.
// The window calls these from its events; each takes the editor it works on.
#include "document/editor_state.h"

namespace tavelnor {

// Gives the window its untitled caption, sets the editor up, shows the window, opens the file
// named on the command line and then lets the window accept dropped files. Returns to the
// caller's event loop.
void StartUp(Editor& editor);

// The window is being created: paths, settings, fonts. Ends the program when no Hangul font is
// installed.
void SetUpEditor(Editor& editor);

// The window's size or state changed: the text box fills its inner area.
void FitTextBoxToWindow(Editor& editor);

// The window is asked to close through its frame: false keeps it open.
bool MayClose(Editor& editor);

// The window closes: the help window is closed, the settings are stored and the program ends
// (the process's EndProgram does not return).
[[noreturn]] void ShutDown(Editor& editor);

// ShutDown for an end nobody was asked about: this run's recovery copy stays, and the process
// ends with `exitStatus`.
[[noreturn]] void CloseWithSettings(Editor& editor, int exitStatus);

// A character typed into the text box, before the box handles it: any but Escape changes the
// document.
void NoteTypedCharacter(Editor& editor, int keyAscii);

// Exit: after ConfirmSave, the window closes as ShutDown does.
void Exit(Editor& editor);

}  // namespace tavelnor
