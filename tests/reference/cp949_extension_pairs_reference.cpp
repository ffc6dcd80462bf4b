/*
 * Replaces CP949 extension pairs in one walk that copies KS pairs and all other bytes unchanged.
 * Both pair branches advance two bytes, so a pair's second byte is not tested as the start of
 * another.
 */
#include "tests/reference/cp949_extension_pairs_reference.h"

#include "core/unicode/cp949_pair.h"
#include "core/text/ks_pair.h"

namespace tavelnor::reference {

KsWithoutExtensionPairs ReplaceCp949ExtensionPairs(TextView ks) {
  KsWithoutExtensionPairs result;
  for (std::size_t index = 0; index < ks.size();) {
    if (IsKsPairAt(ks, index)) {
      result.text.append(ks.substr(index, 2));
      index += 2;
    } else if (IsCp949ExtensionPairAt(ks, index)) {
      result.text.push_back('?');
      ++result.replaced;
      index += 2;
    } else {
      result.text.push_back(ks[index]);
      ++index;
    }
  }
  return result;
}

}  // namespace tavelnor::reference
