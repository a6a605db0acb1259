// The file steps of an atomic, durable save, behind a small interface so that tests can make a
// step fail (a full disk, a crash before the rename) without touching the real file system
// calls. The base class is the real implementation over stdio and POSIX.
// Standard library and POSIX only.
#pragma once

#include <string>
#include <string_view>

class SaveFileOps {
  public:
    virtual ~SaveFileOps() = default;

    // Creates or truncates path, writes all bytes, flushes them and syncs them to storage.
    // False on any failure; the file may then hold part of the bytes.
    virtual bool writeSynced(const std::string& path, std::string_view bytes);
    // Atomically puts from in place of to.
    virtual bool rename(const std::string& from, const std::string& to);
    // Makes a rename inside dir durable. A file system without directory sync counts as done.
    virtual bool syncDirectory(const std::string& dir);
    // Deletes path; false when it could not (also when it did not exist).
    virtual bool remove(const std::string& path);
};

// The operations saveKIV uses: the real ones unless replaced.
SaveFileOps& saveFileOps();
// Replaces the operations saveKIV uses (for tests); nullptr restores the real ones. The caller
// keeps ownership and must restore before ops is destroyed.
void setSaveFileOps(SaveFileOps* ops);
