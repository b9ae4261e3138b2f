// Start-up's read of the settings file and a save, on files of 1 MB and of
// just under the largest the program reads, of comments after the section;
// and how soon a larger one is refused: prints the times, asserts nothing.

#include <chrono>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/settings.h"
#include "platform/fake/pad_at.h"
#include "platform/posix/posix_file_store.h"

namespace {

double MsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
      .count();
}

}  // namespace

int main() {
  const auto folder = std::filesystem::temp_directory_path() / "strzalik-settingsbench";
  std::filesystem::create_directories(folder);
  const std::string ini = (folder / "strzalik.ini").string();
  // The last lies past the bound: it is not read, and a save refuses to
  // overwrite it.
  for (std::size_t megabytes :
       {std::size_t{1}, PosixFileStore::kLargestFile >> 20, std::size_t{100}}) {
    {
      std::ofstream out(ini, std::ios::binary | std::ios::trunc);
      out << "[MainForm]\nKolor=5\nx=77\n";
      const std::string line(63, ';');
      for (std::size_t i = 0; i < (megabytes << 20) / 64 - 1; ++i) out << line << '\n';
    }
    PosixFileStore files;
    SettingsStore store(ini, files);
    PadAt pad;
    auto start = std::chrono::steady_clock::now();
    store.LoadSettings(pad);
    const double load = MsSince(start);
    start = std::chrono::steady_clock::now();
    bool refused = false;
    try {
      store.SaveSettings(pad);
    } catch (const std::exception&) {
      refused = true;
    }
    const double save = MsSince(start);
    std::printf("settings file of %zu MB: load %.1f ms (Kolor %d, %s), save %.1f ms (%s)\n",
                megabytes, load, store.Settings.Kolor,
                store.Settings.Kolor == 5 ? "read" : "not read", save,
                refused ? "refused, the file kept" : "written");
  }
  std::filesystem::remove_all(folder);
}
