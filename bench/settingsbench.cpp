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
  const std::size_t largest_mb = PosixFileStore::kLargestFile >> 20;
  const auto write_file = [&](std::size_t megabytes) {
    std::ofstream out(ini, std::ios::binary | std::ios::trunc);
    out << "[MainForm]\nKolor=5\nx=77\n";
    const std::string line(63, ';');
    for (std::size_t i = 0; i < (megabytes << 20) / 64 - 1; ++i) out << line << '\n';
  };
  for (std::size_t megabytes : {std::size_t{1}, largest_mb}) {
    write_file(megabytes);
    PosixFileStore files;
    SettingsStore store(ini, files);
    PadAt pad;
    auto start = std::chrono::steady_clock::now();
    store.LoadSettings(pad);
    const double load = MsSince(start);
    start = std::chrono::steady_clock::now();
    store.SaveSettings(pad);
    const double save = MsSince(start);
    std::printf("settings file of %zu MB: load %.1f ms, save %.1f ms (Kolor read %d)\n", megabytes,
                load, save, store.Settings.Kolor);
  }
  // Past the bound the file is not read and a save refuses to overwrite it.
  write_file(100);
  {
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
    std::printf("settings file of 100 MB: load %.1f ms (not read: Kolor %d), save %.1f ms (%s)\n",
                load, store.Settings.Kolor, MsSince(start),
                refused ? "refused, the file kept" : "written");
  }
  std::filesystem::remove_all(folder);
}
