#include "document/text_placement.h"

#include "core/error_kinds.h"

namespace tavelnor {
namespace {

// Fails unless `kept` bytes of the old text and `added` new ones fit; compared this way round
// so that no sum can wrap.
void CheckFits(const TextBox& box, std::size_t kept, std::size_t added) {
  const std::size_t capacity = box.Capacity();
  if (added > capacity || kept > capacity - added) Raise(ErrOutOfMemory);
}

}  // namespace

void SetWholeText(TextBox& box, TextView text) {
  CheckFits(box, 0, text.size());
  box.SetText(text);
}

void ReplaceSelectedText(TextBox& box, TextView text) {
  CheckFits(box, box.GetText().size() - box.SelectedText().size(), text.size());
  box.ReplaceSelection(text);
}

}  // namespace tavelnor
