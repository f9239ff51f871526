// TempFolder: a fresh folder under the system's temporary directory for one test,
// removed with everything in it when the test ends.
#pragma once

#include <string>
#include <vector>

namespace fw::test {

class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& Path() const { return m_path; }
    // The path of a name inside the folder.
    std::string File(const std::string& name) const { return m_path + "/" + name; }
    // Writes a file with the given bytes, and reads one back whole ("" when missing).
    void Write(const std::string& name, const std::string& bytes) const;
    std::string Read(const std::string& name) const;
    // The names in the folder, sorted.
    std::vector<std::string> Names() const;

private:
    std::string m_path;
};

}  // namespace fw::test
