#pragma once
// The km of a contact as the rules count them: the great-circle angle
// between the centres of the two locators (of the two squares, when the
// rules are content with squares), times the rules' km a degree, rounded
// their way, with the km they add, and at least their minimum. With the
// Region 1 rules this is the distance the contest robots recompute, not
// the one the log's own points field holds (locator::ComputeQrb).
#include <cstdint>
#include <optional>
#include <string_view>

#include "rules/rules.h"

namespace rules {

// A locator the rules take from a contact: a six-character one, or (when
// squares are enough) a four-character square or a locator.
bool LocatorCounts(const Rules& rules, std::string_view locator);

// From the own station to many; its position is worked out once.
class DistanceFrom {
 public:
  DistanceFrom(const Rules& rules, std::string_view ownLocator);
  // Nothing when either locator does not count.
  std::optional<int64_t> To(std::string_view locator) const;

 private:
  const Rules* rules_;
  bool valid_ = false;
  double longitude_ = 0, sinLatitude_ = 0, cosLatitude_ = 0;
};

}  // namespace rules
