/*
 * Turns station figures into the page's JSON and checks it by text search, by Python's parser and
 * for a contest without contacts. The sample station supplies known counts and a call full of
 * markup characters; the empty case builds its figures from logs that are all null.
 */
#include "station_view/page_json.h"

#include <gtest/gtest.h>

#include <string>

#include "station_view/sample_station.h"

namespace station_view {
namespace {

TEST(PageJsonTest, HoldsTheScoresAndEscapesTheLogsTexts) {
  StationFigures station = testing::SampleStation();
  std::string json = PageJson(station, 42);
  EXPECT_NE(json.find("\"version\":42"), std::string::npos);
  EXPECT_NE(json.find("\"call\":\"SM7\\u003cA\\u0026B\\u003e\""), std::string::npos) << json;
  EXPECT_EQ(json.find('<'), std::string::npos);
  // Sorted, not in log order, and JO79 stands once although two lines have it.
  EXPECT_NE(json.find("\"squareList\":[\"JO65\",\"JO79\",\"JP50\",\"KP20\"]"), std::string::npos);
  // The expected claim comes from the figures themselves, so this checks that it is passed on, not
  // how it is scored.
  EXPECT_NE(json.find("\"claim\":" + std::to_string(station.totals.claim)), std::string::npos);
  EXPECT_NE(json.find("\"claimText\":\"Claimed " + std::to_string(station.totals.claim) + " by the IARU Region 1"),
            std::string::npos);
  // The four kinds add up to the lines: 4 + 1 + 1 + 1 = 7.
  EXPECT_NE(json.find("\"lines\":7,\"valid\":4,\"duplicates\":1,\"noLocator\":1,\"invalid\":1"), std::string::npos);
}

TEST(PageJsonTest, ReadsBackAsJson) {
  // Python's strict JSON reader checks the whole text.
  std::string json = PageJson(testing::SampleStation(), 1);
  std::string path = ::testing::TempDir() + "/page.json";
  FILE* file = std::fopen(path.c_str(), "wb");
  ASSERT_NE(file, nullptr);
  std::fwrite(json.data(), 1, json.size(), file);
  // Closing flushes the buffered text, so Python must not start before it.
  std::fclose(file);
  // The JSON list starts at 0 with 50 MHz, so 144 is at 1 here but at 2 in the figures. The total
  // is 7 + 2 = 9 lines.
  std::string command = "python3 -c \"import json,sys; d=json.load(open(sys.argv[1])); "
                        "assert d['bands'][1]['band']=='144' and d['total']['lines']==9, d\" " + path;
  EXPECT_EQ(std::system(command.c_str()), 0);
}

TEST(PageJsonTest, AnEmptyContestHasNoHoursAndNoOdx) {
  std::array<std::shared_ptr<const BandLog>, core::BandCount + 1> logs{};
  StationFigures station = ComputeStationFigures(testing::SampleContest(), logs);
  std::string json = PageJson(station, 0);
  EXPECT_NE(json.find("\"firstHour\":null"), std::string::npos);
  EXPECT_NE(json.find("\"odx\":null"), std::string::npos);
  EXPECT_NE(json.find("\"recent\":[]"), std::string::npos);
}

}  // namespace
}  // namespace station_view
