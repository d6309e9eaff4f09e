#include "export/edi_export.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "harness/must_write.h"
#include "harness/screen_capture.h"
#include "harness/test_machine.h"
#include "logbook/band_table.h"
#include "logbook/contest_header.h"
#include "logbook/program_version.h"
#include "logbook/qso_record.h"
#include "platform/keyboard.h"
#include "reports/station_description.h"
#include "screen/window_stack.h"

namespace exports {
namespace {

// ---------------------------------------------------------------------------
// An EDI reader of the test's own, written from the format's rules alone:
// it checks a file the way a contest robot reads it and lists every problem.

const std::vector<std::string> HeaderKeys = {
    "TName", "TDate", "PCall", "PWWLo", "PExch", "PAdr1", "PAdr2", "PSect", "PBand", "PClub", "RName", "RCall",
    "RAdr1", "RAdr2", "RPoCo", "RCity", "RCoun", "RPhon", "RHBBS", "MOpe1", "MOpe2", "STXEq", "SPowe", "SRXEq",
    "SAnte", "SAntH", "CQSOs", "CQSOP", "CWWLs", "CWWLB", "CExcs", "CExcB", "CDXCs", "CDXCB", "CToSc", "CODXC"};

std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> parts(1);
  for (char c : text) {
    if (c == separator) {
      parts.emplace_back();
    } else {
      parts.back() += c;
    }
  }
  return parts;
}

bool Digits(const std::string& s, std::size_t min, std::size_t max) {
  return s.size() >= min && s.size() <= max && s.find_first_not_of("0123456789") == std::string::npos;
}
bool Number(const std::string& s) { return Digits(s, 1, 9); }
bool Numbers(const std::string& s, std::size_t count) {
  std::vector<std::string> parts = Split(s, ';');
  return parts.size() == count && std::all_of(parts.begin(), parts.end(), Number);
}
bool Within(const std::string& s, char first, char last) {
  return std::all_of(s.begin(), s.end(), [&](char c) { return c >= first && c <= last; });
}
bool Wwl(const std::string& s) {
  return s.size() == 6 && Within(s.substr(0, 2), 'A', 'R') && Within(s.substr(2, 2), '0', '9') &&
         Within(s.substr(4, 2), 'A', 'X');
}
// A received WWL may also be a square of four characters.
bool Square(const std::string& s) {
  return s.size() == 4 && Within(s.substr(0, 2), 'A', 'R') && Within(s.substr(2, 2), '0', '9');
}
// YYMMDD of a day the calendar has (years 2000 to 2099 here), HHMM of a
// time of day.
bool RealDate(const std::string& s) {
  if (!Digits(s, 6, 6)) return false;
  int year = 2000 + std::stoi(s.substr(0, 2)), month = std::stoi(s.substr(2, 2)), day = std::stoi(s.substr(4, 2));
  int days[] = {31, (year % 4 == 0 && year % 100 != 0) || year % 400 == 0 ? 29 : 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month >= 1 && month <= 12 && day >= 1 && day <= days[month - 1];
}
bool RealTime(const std::string& s) {
  return Digits(s, 4, 4) && std::stoi(s.substr(0, 2)) <= 23 && std::stoi(s.substr(2, 2)) <= 59;
}
bool Free(const std::string& s) { return s.find(';') == std::string::npos; }
bool Word(const std::string& s, std::size_t max) {
  return s.size() <= max && s.find_first_of("; ") == std::string::npos;
}

using Form = bool (*)(const std::string&);
// The form of a header value; any other key takes a text without ";".
const std::map<std::string, Form> HeaderForms = {
    {"TDate", [](const std::string& s) { return s.size() == 17 && Numbers(s, 2); }},
    {"PCall", [](const std::string& s) { return !s.empty() && Free(s); }},
    {"PWWLo", [](const std::string& s) { return s.size() <= 6 && Free(s); }},
    {"PBand",
     [](const std::string& s) {
       const std::set<std::string> bands = {"50 MHz",  "70 MHz",  "144 MHz", "432 MHz", "1,3 GHz",
                                            "2,3 GHz", "3,4 GHz", "5,7 GHz", "10 GHz",  "24 GHz"};
       return bands.contains(s);
     }},
    {"SAntH", [](const std::string& s) { return s.empty() || Split(s, ';').size() == 2; }},
    {"CQSOs", [](const std::string& s) { return Numbers(s, 2); }},
    {"CWWLs", [](const std::string& s) { return Numbers(s, 3); }},
    {"CExcs", [](const std::string& s) { return Numbers(s, 3); }},
    {"CDXCs", [](const std::string& s) { return Numbers(s, 3); }},
    {"CQSOP", Number}, {"CWWLB", Number}, {"CExcB", Number}, {"CDXCB", Number}, {"CToSc", Number},
    {"CODXC",
     [](const std::string& s) {
       std::vector<std::string> f = Split(s, ';');
       return s.empty() || (f.size() == 3 && !f[0].empty() && Wwl(f[1]) && Number(f[2]));
     }}};
// Date;Time;Call;Mode code;Sent RST;Sent nr;Received RST;Received nr;
// Exchange;WWL;Points;New exchange;New WWL;New DXCC;Duplicate.
const std::vector<Form> QsoForms = {
    RealDate,
    RealTime,
    [](const std::string& s) { return !s.empty() && Word(s, 14); },
    [](const std::string& s) { return Digits(s, 0, 1); },  // 0 none, 1 SSB, 2 CW ... 6 FM ...
    [](const std::string& s) { return Word(s, 3); },
    [](const std::string& s) { return s.empty() || Digits(s, 3, 4); },
    [](const std::string& s) { return Word(s, 3); },
    [](const std::string& s) { return s.empty() || Digits(s, 3, 4); },
    [](const std::string& s) { return Word(s, 6); },
    [](const std::string& s) { return s.empty() || Wwl(s) || Square(s); },
    [](const std::string& s) { return Digits(s, 1, 6); },
    [](const std::string& s) { return s.empty() || s == "N"; },
    [](const std::string& s) { return s.empty() || s == "N"; },
    [](const std::string& s) { return s.empty() || s == "N"; },
    [](const std::string& s) { return s.empty() || s == "D"; }};

struct QsoSeen {
  std::string call, wwl;
  bool newWwl = false, duplicate = false;
  long points = 0;
};

// The claims must follow from the QSO lines: the points add up, a square
// is new once and before it scores, a station scores once, the best DX is
// the longest contact.
void CheckClaims(std::map<std::string, std::string>& header, const std::vector<QsoSeen>& qsos,
                 std::vector<std::string>& problems) {
  long sum = 0, best = 0;
  std::set<std::string> squares, scoring;
  for (const QsoSeen& qso : qsos) {
    sum += qso.points;
    best = std::max(best, qso.points);
    std::string square = qso.wwl.substr(0, 4);
    if (qso.newWwl && !squares.insert(square).second) problems.push_back("new twice: " + square);
    if (qso.points > 0 && !squares.contains(square)) problems.push_back("scores before new: " + square);
    if (qso.points > 0 && !scoring.insert(qso.call).second) problems.push_back("scores twice: " + qso.call);
    if (qso.duplicate && qso.points != 0) problems.push_back("points on a duplicate: " + qso.call);
  }
  if (header["CQSOP"] != std::to_string(sum) || header["CToSc"] != std::to_string(sum)) problems.push_back("sum");
  if (Split(header["CWWLs"], ';')[0] != std::to_string(squares.size())) problems.push_back("CWWLs");
  std::vector<std::string> odx = Split(header["CODXC"], ';');
  bool odxRight = best == 0 ? header["CODXC"].empty() : odx.size() == 3 && odx[2] == std::to_string(best);
  if (!odxRight) problems.push_back("CODXC");
}

std::vector<std::string> EdiProblems(const std::string& file) {
  std::vector<std::string> problems;
  if (!file.ends_with("\r\n")) problems.push_back("no CR LF at the end");
  for (std::size_t i = 0; i < file.size(); ++i) {
    auto c = static_cast<unsigned char>(file[i]);
    bool lineEnd = (c == '\r' && file.substr(i, 2) == "\r\n") || (c == '\n' && i > 0 && file[i - 1] == '\r');
    if ((c < 32 || c > 126) && !lineEnd) problems.push_back("byte " + std::to_string(c) + " at " + std::to_string(i));
  }
  std::vector<std::string> lines;
  for (std::size_t from = 0, end; (end = file.find("\r\n", from)) != std::string::npos; from = end + 2) {
    lines.push_back(file.substr(from, end - from));
  }
  std::size_t at = 0;
  auto next = [&] { return at < lines.size() ? lines[at++] : std::string("(missing)"); };

  if (next() != "[REG1TEST;1]") problems.push_back("no [REG1TEST;1]");
  std::map<std::string, std::string> header;
  for (const std::string& key : HeaderKeys) {
    std::string line = next();
    std::string value = line.substr(std::min(line.size(), key.size() + 1));
    header[key] = value;
    auto form = HeaderForms.find(key);
    if (!line.starts_with(key + "=") || !(form == HeaderForms.end() ? Free(value) : form->second(value))) {
      problems.push_back("header line " + line + " for " + key);
    }
  }
  if (next() != "[Remarks]") problems.push_back("no [Remarks]");
  while (at < lines.size() && !lines[at].starts_with("[")) ++at;
  std::string records = next();
  std::string count = records.substr(std::min(records.size(), std::size_t{12}));
  if (!records.starts_with("[QSORecords;") || !count.ends_with("]") || !Number(count.substr(0, count.size() - 1))) {
    problems.push_back("no [QSORecords;N]: " + records);
    return problems;
  }
  std::vector<QsoSeen> qsos;
  for (; at < lines.size() && !lines[at].starts_with("[END;"); ++at) {
    std::vector<std::string> f = Split(lines[at], ';');
    bool formed = f.size() == QsoForms.size();
    for (std::size_t i = 0; formed && i < f.size(); ++i) formed = QsoForms[i](f[i]);
    if (!formed || (f[12] == "N" && !Wwl(f[9]))) {
      problems.push_back("QSO line " + lines[at]);
      continue;
    }
    qsos.push_back({f[2], f[9], f[12] == "N", f[14] == "D", std::stol(f[10])});
  }
  if (std::to_string(qsos.size()) + "]" != count) problems.push_back("the count of [QSORecords;N]");
  std::string end = next();
  if (!end.starts_with("[END;") || !end.ends_with("]") || at != lines.size()) problems.push_back("[END;...] is last");
  CheckClaims(header, qsos, problems);
  return problems;
}

// ---------------------------------------------------------------------------

struct Qso {
  std::string_view call, loc, mode = "CW ", date = "060924", utc = "1200", rs = "599", rr = "579", nrr = "001";
  int16_t points = 0;
};

std::string BandLogBytes(const std::vector<Qso>& qsos) {
  std::string bytes;
  for (std::size_t i = 0; i < qsos.size(); ++i) {
    const Qso& q = qsos[i];
    core::QsoRecord record = core::BlankRecord(static_cast<int>(i) + 1);
    record.Date = q.date;
    record.Utc = q.utc;
    record.Call = q.call;
    record.Rs = q.rs;
    record.Rr = q.rr;
    record.Nrr = q.nrr;
    record.Mode = q.mode;
    record.Loc = q.loc;
    record.Points = q.points;
    bytes.append(reinterpret_cast<const char*>(&record), sizeof record);
  }
  return bytes;
}

std::string CrLf(std::initializer_list<std::string_view> lines) {
  std::string text;
  for (std::string_view line : lines) (text += line) += "\r\n";
  return text;
}

class EdiExportTest : public ::testing::Test {
 protected:
  EdiExportTest() {
    core::ResetContestHeader();
    reports::ResetStationDescription();
    screen::InitWindowStack();
    core::ContestName = "TEST";
    core::OwnCall = "SM5XYZ";
    core::OwnLocator = "JO65FR";
    core::Category = "MULTI-OP";
  }

  void WriteBandLog(int band, const std::vector<Qso>& qsos, std::string_view tail = {}) {
    machine.WriteFile("TEST." + std::string(core::BandTable[band].Label), BandLogBytes(qsos) + std::string(tail));
  }
  // Runs the EDI command to its end.
  void Export() {
    machine.Run([] { harness::MustWrite(ExportEdi); });
    ASSERT_TRUE(machine.WaitEnded());
  }
  // Starts it and waits for the overwrite question; leftOver tells later
  // whether typed keys were left in the keyboard.
  void StartExport(bool& leftOver) {
    machine.Run([&leftOver] {
      harness::MustWrite(ExportEdi);
      leftOver = platform::KeyPressed();
    });
    ASSERT_TRUE(machine.WaitIdle());
  }
  static std::string Screen() {
    std::string text;
    for (int row = 1; row <= 25; ++row) text += harness::ScreenLine(row) + "\n";
    return text;
  }
  std::set<std::string> FilesInDirectory() const {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(machine.Directory())) {
      names.insert(entry.path().filename().string());
    }
    return names;
  }

  harness::TestMachine machine;
};

TEST_F(EdiExportTest, TwoBandsGiveTwoFilesWithTheClaimsCountedAfresh) {
  core::ContestTitle = "IARU R1 VHF CONTEST";
  core::Operators = "SM5XYZ SM5ZZZ";
  core::HomeAddress = "Storgatan 1, Stockholm";
  core::PortableAddress = "Hill 42, Uppland";
  // Each band as PRINTLOG described it on that band (432 MHz before 144 MHz,
  // so the parameter file's title is the 144 MHz one).
  machine.WriteFile("TEST.LGD", CrLf({"[432]", "TITLE=IARU R1 UHF", "TX=IC-9700", "POWER=75", "RX=IC-9700",
                                       "ANTENNA=21 el. Yagi", "ASL=118", "[144]", "TITLE=IARU R1 VHF CONTEST",
                                       "TX=IC-9700", "POWER=100", "RX=IC-9700 + LNA", "ANTENNA=2x 9 el. Yagi",
                                       "ASL=120"}));
  // The stored points follow the screen's own rule; the files recompute them.
  WriteBandLog(2, {{"SM5ABC", "JO89XI", "SSB", "050924", "1402", "59 ", "57 ", "012", 517},
                   {"DL1ABC", "JO62QM", "CW ", "050924", "1410", "599", "579", "023", 361},
                   {"SM5ABC", "JO89XI", "SSB", "050924", "1500", "59 ", "59 ", "013", 0},
                   {"OZ1XYZ", core::InvalidLocatorMark, "CW ", "060924", "0105", "599", "599", "044", 0},
                   {"SM5ABC/P", "JO89XX", "SSB", "060924", "0930", "59 ", "55 ", "002", 570},
                   {"DL2XX", "JO62RN", "SSB", "060924", "1359", "59 ", "59 ", "101", 357}});
  WriteBandLog(3, {{"OZ9ZZ", "JO65FR", "CW ", "060924", "1030", "599", "589", "001", 0},
                   {"PA0XX", "JO22", "CW ", "060924", "1045", "599", "579", "007", 0}});
  Export();

  const std::string header2 = CrLf({"PCall=SM5XYZ", "PWWLo=JO65FR", "PExch=", "PAdr1=Hill 42", "PAdr2=Uppland",
                                    "PSect=MULTI-OP"});
  const std::string header3 = CrLf({"PClub=", "RName=", "RCall=SM5XYZ", "RAdr1=Storgatan 1", "RAdr2=Stockholm",
                                    "RPoCo=", "RCity=", "RCoun=", "RPhon=", "RHBBS=", "MOpe1=SM5XYZ SM5ZZZ",
                                    "MOpe2="});
  const std::string rule = " by the IARU Region 1 rule: 111.2 km a degree between locator centres + 1";
  EXPECT_EQ(machine.ReadFile("TEST_144.EDI"),
            CrLf({"[REG1TEST;1]", "TName=IARU R1 VHF CONTEST", "TDate=20240905;20240906"}) + header2 +
                "PBand=144 MHz\r\n" + header3 +
                CrLf({"STXEq=IC-9700", "SPowe=100", "SRXEq=IC-9700 + LNA", "SAnte=2x 9 el. Yagi", "SAntH=;120",
                      "CQSOs=3;1", "CQSOP=1241", "CWWLs=2;0;1", "CWWLB=0", "CExcs=0;0;1", "CExcB=0", "CDXCs=0;0;1",
                      "CDXCB=0", "CToSc=1241", "CODXC=SM5ABC;JO89XI;520", "[Remarks]", "Claimed 1241" + rule,
                      "QSO lines 6: valid 3, duplicates 2, no full locator 0, invalid 1", "[QSORecords;6]",
                      "240905;1402;SM5ABC;1;59;001;57;012;;JO89XI;520;;N;;",
                      "240905;1410;DL1ABC;2;599;002;579;023;;JO62QM;362;;N;;",
                      "240905;1500;SM5ABC;1;59;003;59;013;;JO89XI;0;;;;D",
                      "240906;0105;ERROR;2;599;004;599;044;;;0;;;;",
                      "240906;0930;SM5ABC/P;1;59;005;55;002;;JO89XX;0;;;;D",
                      "240906;1359;DL2XX;1;59;006;59;101;;JO62RN;359;;;;", "[END;zentclog " + std::string(core::PackageVersion) + "]"}));
  EXPECT_EQ(machine.ReadFile("TEST_432.EDI"),
            CrLf({"[REG1TEST;1]", "TName=IARU R1 UHF", "TDate=20240906;20240906"}) + header2 + "PBand=432 MHz\r\n" +
                header3 +
                CrLf({"STXEq=IC-9700", "SPowe=75", "SRXEq=IC-9700", "SAnte=21 el. Yagi", "SAntH=;118",
                      "CQSOs=1;1", "CQSOP=1", "CWWLs=1;0;1", "CWWLB=0", "CExcs=0;0;1", "CExcB=0", "CDXCs=0;0;1",
                      "CDXCB=0", "CToSc=1", "CODXC=OZ9ZZ;JO65FR;1", "[Remarks]", "Claimed 1" + rule,
                      "QSO lines 2: valid 1, duplicates 0, no full locator 1, invalid 0", "[QSORecords;2]",
                      "240906;1030;OZ9ZZ;2;599;001;589;001;;JO65FR;1;;N;;",
                      "240906;1045;PA0XX;2;599;002;579;007;;JO22;0;;;;", "[END;zentclog " + std::string(core::PackageVersion) + "]"}));
  EXPECT_EQ(FilesInDirectory(),
            (std::set<std::string>{"TEST.144", "TEST.432", "TEST.LGD", "TEST_144.EDI", "TEST_432.EDI"}));
  EXPECT_NE(harness::ScreenLine(19).find(" EDI READY -> TEST_*.EDI ! "), std::string::npos) << harness::ScreenLine(19);
  EXPECT_NE(harness::ScreenLine(20).find(" CLAIMED 1242 BY IARU R1 RULE "), std::string::npos) << harness::ScreenLine(20);
  for (const char* name : {"TEST_144.EDI", "TEST_432.EDI"}) {
    EXPECT_EQ(EdiProblems(machine.ReadFile(name)), std::vector<std::string>{}) << name;
  }
}

TEST_F(EdiExportTest, DamagedRecordsStillGiveALineARobotReads) {
  core::OwnCall = "SM5;XY\x8F";
  machine.WriteFile("TEST.50", "");
  WriteBandLog(2,
               {{.call = "DL/SM5ABCDEF/P", .loc = "JO89XI", .date = "050924", .utc = "1402", .points = 20000},
                {.call = "SM5;AB", .loc = "JO62QM", .mode = "SSB", .date = "", .utc = "14:1", .rs = "5 9"},
                {.call = "SM5\x8F" "AB", .loc = "JO62RN", .mode = "SSB", .date = "24O905", .utc = "1500"},
                {.call = "OZ1ABC", .loc = "jo65fr", .points = -3},
                {.call = "OZ1ABC", .loc = "JO65"},
                {.call = " OZ1 ABC", .loc = "JO65FS", .rr = "5;9"}},
               std::string(30, '\x41'));  // a last record cut short by a crash
  Export();

  EXPECT_FALSE(machine.FileExists("TEST_50.EDI")) << "an empty band log gives no file";
  std::string file = machine.ReadFile("TEST_144.EDI");
  EXPECT_EQ(EdiProblems(file), std::vector<std::string>{});
  // The two of no real date or time get no QSO record, and the remarks
  // name them; a square of four characters is given, with 0 points.
  for (const char* line : {"TDate=20240905;20240906", "PCall=SM5?XY?", "STXEq=", "SAntH=", "CQSOs=2;1", "CQSOP=525",
                           "CWWLs=2;0;1", "CODXC=DL/SM5ABCDEF/P;JO89XI;520", "[QSORecords;4]",
                           "QSO lines 6: valid 2, duplicates 0, no full locator 2, invalid 0, impossible date or "
                           "time 2 (left out: nr 2, nr 3)",
                           "240905;1402;DL/SM5ABCDEF/P;2;599;001;579;001;;JO89XI;520;;N;;",
                           "240906;1200;OZ1ABC;2;599;004;579;001;;;0;;;;",
                           "240906;1200;OZ1ABC;2;599;005;579;001;;JO65;0;;;;",
                           "240906;1200;OZ1ABC;2;599;006;5?9;001;;JO65FS;5;;N;;"}) {
    EXPECT_NE(file.find(std::string("\r\n") + line + "\r\n"), std::string::npos) << line << "\n" << file;
  }
}

TEST_F(EdiExportTest, ABandWhereNothingCountsClaimsNothing) {
  WriteBandLog(3, {{.call = "OZ1XYZ", .loc = core::InvalidLocatorMark, .date = "070924"},
                   {.call = "", .loc = "JO65FS", .date = "080924"}});
  WriteBandLog(4, {{.call = "OZ9ZZ", .loc = "JO65FS", .date = "2409"}});
  core::OwnLocator = "JO65";  // not a locator to measure from
  Export();

  std::string uhf = machine.ReadFile("TEST_432.EDI");
  std::string shf = machine.ReadFile("TEST_1G2.EDI");
  EXPECT_EQ(EdiProblems(uhf), std::vector<std::string>{});
  EXPECT_EQ(EdiProblems(shf), std::vector<std::string>{});
  for (const char* line : {"TDate=20240907;20240908", "CQSOs=0;1", "CQSOP=0", "CWWLs=0;0;1", "CODXC=",
                           "240907;1200;ERROR;2;599;001;579;001;;;0;;;;",
                           "240908;1200;ERROR;2;599;002;579;001;;;0;;;;"}) {
    EXPECT_NE(uhf.find(std::string("\r\n") + line + "\r\n"), std::string::npos) << line << "\n" << uhf;
  }
  // No contact has a date: the file carries the day of the export, and the
  // contact of no date no record.
  for (const char* line : {"TDate=20261222;20261222", "PWWLo=JO65", "PBand=1,3 GHz", "CQSOs=0;1", "CQSOP=0",
                           "CWWLs=0;0;1", "CODXC=", "[QSORecords;0]"}) {
    EXPECT_NE(shf.find(std::string("\r\n") + line + "\r\n"), std::string::npos) << line << "\n" << shf;
  }
}

TEST_F(EdiExportTest, AnsweringNoKeepsEveryOldFileAndDropsTheKeysTypedAhead) {
  WriteBandLog(2, {{.call = "SM5ABC", .loc = "JO89XI"}});
  WriteBandLog(3, {{.call = "OZ9ZZ", .loc = "JO65FR"}});
  machine.WriteFile("TEST_432.EDI", "old");
  bool leftOver = true;
  StartExport(leftOver);
  EXPECT_NE(Screen().find("  File TEST_432.EDI exist! Overwrite? Y/N"), std::string::npos) << Screen();
  machine.Type("nY");
  ASSERT_TRUE(machine.WaitEnded());

  EXPECT_FALSE(leftOver);
  EXPECT_EQ(machine.ReadFile("TEST_432.EDI"), "old");
  EXPECT_EQ(FilesInDirectory(), (std::set<std::string>{"TEST.144", "TEST.432", "TEST_432.EDI"}))
      << "not even the band without an old file is written";
  EXPECT_EQ(Screen().find("EDI READY"), std::string::npos);
}

TEST_F(EdiExportTest, AnsweringYesOnceReplacesAllTheFiles) {
  WriteBandLog(2, {{.call = "SM5ABC", .loc = "JO89XI"}});
  WriteBandLog(3, {{.call = "OZ9ZZ", .loc = "JO65FR"}});
  machine.WriteFile("TEST_144.EDI", "old");
  machine.WriteFile("TEST_432.EDI", "old");
  bool leftOver = true;
  StartExport(leftOver);
  // One question that names both files, each on its line.
  EXPECT_NE(harness::ScreenLine(20).find("  Files TEST_144.EDI "), std::string::npos) << Screen();
  EXPECT_NE(harness::ScreenLine(21).find("        TEST_432.EDI "), std::string::npos) << Screen();
  EXPECT_NE(harness::ScreenLine(22).find("  exist! Overwrite? Y/N"), std::string::npos) << Screen();
  EXPECT_NE(harness::ScreenLine(19).find(" WARNING "), std::string::npos) << Screen();
  machine.Type("Y");
  ASSERT_TRUE(machine.WaitEnded()) << "one question for both files";

  for (const char* name : {"TEST_144.EDI", "TEST_432.EDI"}) {
    EXPECT_TRUE(machine.ReadFile(name).starts_with("[REG1TEST;1]\r\n")) << name;
  }
  EXPECT_EQ(FilesInDirectory().size(), 4u) << "no temporary file is left";
  EXPECT_NE(harness::ScreenLine(19).find("EDI READY -> TEST_*.EDI !"), std::string::npos);
}

// The operator field holds calls, a name or both: calls go to the call
// fields only, a name to RName only.
TEST_F(EdiExportTest, OperatorCallsAndNamesGoToTheirOwnFields) {
  struct Case {
    const char* operators;
    const char* rName;
    const char* rCall;
    const char* mOpe1;
  };
  const Case cases[] = {
      {"JAN NOVAK", "JAN NOVAK", "", ""},
      {"OK1ABC", "", "OK1ABC", "OK1ABC"},
      {"OK1ABC, OK1XYZ/P;OE/OK2AA", "", "OK1ABC", "OK1ABC OK1XYZ/P OE/OK2AA"},
      {"Jan Novak OK1ABC", "Jan Novak", "OK1ABC", "OK1ABC"},
      {"", "", "", ""},
  };
  std::vector<core::QsoRecord> records(1, core::BlankRecord(1));
  for (const Case& c : cases) {
    core::Operators = c.operators;
    std::string file = EdiFileText(2, records, reports::ScoreBand(records, core::OwnLocator, 2, rules::DefaultRules()), {});
    for (std::string line : {std::string("RName=") + c.rName, std::string("RCall=") + c.rCall,
                             std::string("MOpe1=") + c.mOpe1, std::string("MOpe2=")}) {
      EXPECT_NE(file.find("\r\n" + line + "\r\n"), std::string::npos) << c.operators << ": " << line;
    }
  }
}

TEST_F(EdiExportTest, WithoutContactsNothingIsWritten) {
  machine.WriteFile("TEST.144", "");
  machine.WriteFile("TEST.432", std::string(57, '\0'));  // not one whole record
  Export();
  EXPECT_EQ(FilesInDirectory(), (std::set<std::string>{"TEST.144", "TEST.432"}));
  EXPECT_NE(harness::ScreenLine(19).find(" NO QSO LOGGED - NOTHING TO DO! "), std::string::npos)
      << harness::ScreenLine(19);
}

}  // namespace
}  // namespace exports
