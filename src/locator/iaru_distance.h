#pragma once
// The QSO points the contest robots of IARU Region 1 recompute from the two
// locators: the great-circle angle between the centres of the two
// six-character squares at 111.2 km per degree, truncated, plus 1 km. The
// on-screen score keeps its own distance (ComputeQrb); the claimed score of
// the logs for the contest manager follows this one.
#include <optional>
#include <string_view>

namespace locator {

// Nothing when either text is not a well-formed six-character locator.
std::optional<int> IaruDistance(std::string_view fromLocator, std::string_view toLocator);

// The same from one locator to many: the own station's position is worked
// out once.
class IaruDistanceFrom {
 public:
  explicit IaruDistanceFrom(std::string_view fromLocator);
  std::optional<int> To(std::string_view toLocator) const;

 private:
  bool valid_ = false;
  double longitude_ = 0, sinLatitude_ = 0, cosLatitude_ = 0;
};

}  // namespace locator
