/*
 * Makes the requests for the open and save dialogs and reads back the save dialog's choice. The
 * save filter holds the document filter twice, named first for the current code and then for
 * UTF-8, so an entry's index tells the file form too. DocumentFileTypes must therefore equal the
 * entries in the document filter.
 */
#include "document/document_file_dialog.h"

#include <algorithm>
#include <string>

#include "core/messages/messages.h"

namespace tavelnor {
namespace {

// The number of entries of the document file filter.
constexpr int DocumentFileTypes = 3;

std::string_view NameOfCode(DocumentCode code) {
  switch (code) {
    case DocumentCode::ShiftKs: return messages::SaveFileTypeShiftKs;
    case DocumentCode::Ks: return messages::SaveFileTypeKs;
    case DocumentCode::Iso2022Kr: return messages::SaveFileTypeIso2022Kr;
  }
  return messages::SaveFileTypeShiftKs;
}

// The document file filter with `name` before each description.
std::string NamedFileTypes(std::string_view name) {
  const std::string_view filter = messages::DocumentFileFilter;
  std::string named;
  std::size_t start = 0;
  for (int field = 0; start <= filter.size(); ++field) {
    const std::size_t end = std::min(filter.find('|', start), filter.size());
    if (field > 0) named += '|';
    // Descriptions and patterns alternate, so only even fields take the name: "A|*.a" becomes the
    // name, the separator, then "A|*.a".
    if (field % 2 == 0) named.append(name).append(messages::SaveFileTypeSeparator);
    named.append(filter.substr(start, end - start));
    // After the last field this passes the filter's size and ends the loop.
    start = end + 1;
  }
  return named;
}

}  // namespace

FileDialogRequest OpenFileDialog() {
  return FileDialogRequest{.kind = FileDialogKind::Open,
                           .filter = std::string(messages::DocumentFileFilter),
                           .fileMustExist = true,
                           .overwritePrompt = false,
                           .hideReadOnly = true,
                           .selectedFilter = std::nullopt};
}

FileDialogRequest SaveFileDialog(const SharedState& state) {
  const bool utf8 = state.CurrentFileForm == FileForm::Utf8;
  return FileDialogRequest{
      .kind = FileDialogKind::Save,
      .filter = NamedFileTypes(NameOfCode(state.CurrentCode)) + '|' +
                NamedFileTypes(messages::SaveFileTypeUtf8),
      .fileMustExist = false,
      .overwritePrompt = true,
      .hideReadOnly = true,
      .selectedFilter = utf8 ? DocumentFileTypes : 0};
}

FileForm FormOfSaveFileType(int filterIndex) {
  // Indexes count from 0: 0 to 2 keep the document's code, 3 and above mean UTF-8.
  return filterIndex < DocumentFileTypes ? FileForm::DocumentCode : FileForm::Utf8;
}

}  // namespace tavelnor
