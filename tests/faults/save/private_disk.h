// A small disk of the test's own and a way to fill it: a tmpfs mounted in a mount namespace
// private to this process and the launchers it starts (a user namespace of its own when not
// root), so nothing of the machine's mounts changes and nothing outlives the test.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

namespace faults {

class PrivateDisk {
  public:
    // Mounts a tmpfs of `bytes` and at most `files` files and folders at `at` (an empty folder).
    PrivateDisk(const std::filesystem::path& at, std::size_t bytes, std::size_t files);
    ~PrivateDisk();
    PrivateDisk(const PrivateDisk&) = delete;
    PrivateDisk& operator=(const PrivateDisk&) = delete;

    bool mounted() const { return mounted_; }
    // Why the machine could not make it (when not mounted).
    const std::string& why() const { return why_; }

    enum class Fill { Bytes, Files };
    // Takes every free byte, or every free file entry, with files under `filler`; false when
    // the disk did not end up full.
    bool fill(Fill how, const std::filesystem::path& filler);

  private:
    std::filesystem::path at_;
    bool mounted_ = false;
    std::string why_;
};

}  // namespace faults
