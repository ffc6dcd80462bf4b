#pragma once
// Builds small "conv.dat" files for tests: every pair empty unless set.
#include <vector>

#include "core/gateway/conv_table.h"
#include "core/text/text.h"

namespace tavelnor {

class ConvDatFixture {
 public:
  ConvDatFixture() : fields_(ConvFields) {}

  ConvDatFixture& Pair(std::size_t pair, TextView source, TextView target) {
    fields_[2 * pair] = Text(source);
    fields_[2 * pair + 1] = Text(target);
    return *this;
  }

  // One pair a line, source and target quoted, the lines ended by `lineEnd`. `fields` < all
  // gives a file that ends early.
  Text Content(TextView lineEnd = CrLf, std::size_t fields = ConvFields) const {
    Text content;
    for (std::size_t field = 0; field < fields; ++field) {
      content += '"' + fields_[field] + '"';
      content += field % 2 == 0 ? TextView(",") : lineEnd;
    }
    return content;
  }

 private:
  std::vector<Text> fields_;
};

}  // namespace tavelnor
