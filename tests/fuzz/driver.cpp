// A small stand-in for a coverage-guided fuzzer, for compilers without one:
// feeds the target every seed file given on the command line, then a fixed
// number of inputs made by random changes of the seeds (and of nothing),
// from a fixed seed so that a failure can be repeated. Under the sanitizers
// any memory fault or undefined behaviour ends the run with a report.
//   driver [-runs=N] [-seed=S] SEED_FILE_OR_DIRECTORY...
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

std::vector<std::string> ReadSeeds(int argc, char** argv, long& runs, unsigned& seed) {
  std::vector<std::string> seeds{std::string()};
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg.rfind("-runs=", 0) == 0) {
      runs = std::strtol(arg.c_str() + 6, nullptr, 10);
      continue;
    }
    if (arg.rfind("-seed=", 0) == 0) {
      seed = static_cast<unsigned>(std::strtoul(arg.c_str() + 6, nullptr, 10));
      continue;
    }
    std::vector<std::filesystem::path> files;
    if (!std::filesystem::exists(arg)) {
      std::fprintf(stderr, "no seed file or directory %s\n", arg.c_str());
      std::exit(2);
    }
    if (std::filesystem::is_directory(arg)) {
      for (const auto& entry : std::filesystem::directory_iterator(arg)) files.push_back(entry.path());
    } else {
      files.emplace_back(arg);
    }
    for (const auto& file : files) {
      std::ifstream in(file, std::ios::binary);
      std::stringstream bytes;
      bytes << in.rdbuf();
      seeds.push_back(bytes.str());
    }
  }
  return seeds;
}

std::string Mutate(std::string input, std::mt19937& random) {
  static const char interesting[] = {'\0', '\r', '\n', '\x1A', '\xFE', '\xFF', ' ', ';', ',', '0', '9', 'A', 'z', '%'};
  int changes = 1 + static_cast<int>(random() % 8);
  for (int c = 0; c < changes; ++c) {
    switch (random() % 6) {
      case 0:  // flip a byte
        if (!input.empty()) input[random() % input.size()] ^= static_cast<char>(1 << (random() % 8));
        break;
      case 1:  // insert an interesting byte
        input.insert(input.begin() + static_cast<long>(input.empty() ? 0 : random() % (input.size() + 1)),
                     interesting[random() % sizeof interesting]);
        break;
      case 2:  // delete a run
        if (!input.empty()) {
          std::size_t at = random() % input.size();
          input.erase(at, 1 + random() % 16);
        }
        break;
      case 3:  // duplicate a run
        if (!input.empty()) {
          std::size_t at = random() % input.size();
          input.insert(at, input.substr(at, 1 + random() % 64));
        }
        break;
      case 4:  // random bytes
        for (int k = static_cast<int>(random() % 32); k > 0; --k) input += static_cast<char>(random());
        break;
      default:  // cut
        if (!input.empty()) input.resize(random() % input.size());
        break;
    }
  }
  return input;
}

}  // namespace

int main(int argc, char** argv) {
  long runs = 20000;
  unsigned seed = 1;
  auto seeds = ReadSeeds(argc, argv, runs, seed);
  for (const auto& input : seeds) LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(input.data()), input.size());
  std::mt19937 random(seed);
  for (long run = 0; run < runs; ++run) {
    std::string input = Mutate(seeds[random() % seeds.size()], random);
    LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(input.data()), input.size());
  }
  std::printf("%ld inputs from %zu seeds: no fault\n", runs + static_cast<long>(seeds.size()), seeds.size());
  return 0;
}
