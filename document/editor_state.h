#pragma once
// The application-wide values every command shares. They live for the whole run.
#include <optional>
#include <string>

#include "core/korean/document_code.h"
#include "platform/platform.h"

namespace tavelnor {

// How Save writes the document: the text box's bytes, in CurrentCode, or the text they read
// as, in UTF-8 (a document opened from a UTF-8 file, or saved as one).
enum class FileForm { DocumentCode, Utf8 };

struct SharedState {
  std::string IniPath;             // settings folder + "tavelnor.ini" (see LocateProgramFiles)
  std::string ConvDatPath;         // data folder + "conv.dat"
  bool DocumentModified = false;   // changed since last loaded or saved
  // The code the text box holds Korean text in.
  DocumentCode CurrentCode = DocumentCode::ShiftKs;
  // The Shift-KS font, the KS font, and the font of ISO-2022-KR and any other text.
  PerDocumentCode<std::string> FontNames;
  std::string CurrentFileName;     // full path of the document; empty = untitled
  // The file CurrentFileName named when it was opened or last saved; nothing when unknown.
  std::optional<FileIdentity> CurrentFileOnDisk;
  FileForm CurrentFileForm = FileForm::DocumentCode;
  // The special conversion of the next paste.
  SpecialConversion ConversionMode = SpecialConversion::None;
};

// What every command handler works on: the shared state and the platform.
struct Editor {
  SharedState state;
  Platform platform;
};

}  // namespace tavelnor
