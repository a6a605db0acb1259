// The file steps of an atomic, durable save, behind a small interface so that tests can make a
// step fail (a full disk, a crash before the rename) without touching the real file system
// calls. The base class is the real implementation over stdio and POSIX.
// Standard library and POSIX only.
#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

struct SaveFileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
// A file open for writing; closing it without writeSynced keeps whatever it holds.
using SaveFileHandle = std::unique_ptr<std::FILE, SaveFileCloser>;

class SaveFileOps {
  public:
    virtual ~SaveFileOps() = default;

    // Creates or truncates path for writing; null when it cannot be opened.
    virtual SaveFileHandle create(const std::string& path);
    // Writes all bytes to file, flushes them, syncs them to storage and closes the file.
    // False on any failure; the file may then hold part of the bytes.
    virtual bool writeSynced(SaveFileHandle file, std::string_view bytes);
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
