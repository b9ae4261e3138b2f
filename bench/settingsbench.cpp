// Start-up's read of the settings file and a save, on a file of 100 MB of
// comments after the section: prints the times, asserts nothing.

#include <chrono>
#include <cstdio>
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
  // The 1 MB pass gives a figure to set beside the 100 MB one, so the growth with file size shows.
  for (std::size_t megabytes : {1u, 100u}) {
    {
      // The stream lives in its own block, so it is flushed and closed before the store opens the
      // file; trunc drops what the previous pass saved.
      std::ofstream out(ini, std::ios::binary | std::ios::trunc);
      out << "[MainForm]\nKolor=5\nx=77\n";
      const std::string line(63, ';');
      // Each line is 63 semicolons and a newline, 64 bytes, so 1 MB takes 16384 lines.
      for (std::size_t i = 0; i < (megabytes << 20) / 64; ++i) out << line << '\n';
    }
    PosixFileStore files;
    SettingsStore store(ini, files);
    PadAt pad;
    auto start = std::chrono::steady_clock::now();
    store.LoadSettings(pad);
    const double load = MsSince(start);
    start = std::chrono::steady_clock::now();
    store.SaveSettings(pad);
    const double save = MsSince(start);
    // The file was written with Kolor=5, so the printed value lets the reader check that the timed
    // load parsed the section.
    std::printf("settings file of %zu MB: load %.1f ms, save %.1f ms (Kolor read %d)\n", megabytes,
                load, save, store.Settings.Kolor);
  }
  std::filesystem::remove_all(folder);
}
