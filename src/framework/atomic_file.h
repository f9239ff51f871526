// AtomicFile: the one way the program writes a whole file. The bytes go to a temporary
// file in the target's folder; Commit flushes it to the disk and renames it over the
// target. Until Commit succeeds the target is untouched, and an AtomicFile that fails
// or is destroyed without Commit removes its temporary file.
#pragma once

#include <string>

#include "framework/file.h"

namespace fw {

class AtomicFile : public File {
public:
    AtomicFile() = default;
    // Opens or throws FileException naming the target.
    explicit AtomicFile(const std::string& target);
    ~AtomicFile() override;

    // Creates the temporary file for the target. Errors name the target: GetFilePath()
    // is the target's path from here on.
    bool Open(const std::string& target, FileException::Cause* error = nullptr);
    // Puts the written file in the target's place, or throws FileException naming the
    // target (the temporary file is then removed and the target left as it was).
    void Commit();
    // Drops what was written; the target stays as it was.
    void Abandon();

    bool IsCommitted() const { return m_committed; }
    const std::string& GetTempPath() const { return m_tempPath; }

private:
    std::string m_target;
    std::string m_tempPath;
    bool m_committed = false;
};

// Removes from the folder the temporary files of AtomicFiles whose process has ended
// without committing or removing them (a killed save). Those of a process still running
// are its own business and stay. Errors are passed over: what stays is harmless.
void RemoveStaleTempFiles(const std::string& folder);

}  // namespace fw
