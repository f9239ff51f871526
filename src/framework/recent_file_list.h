// RecentFileList: the most recently opened files, newest first, as the File menu lists
// them; a file appears once, and the oldest falls off when the list is full.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace fw {

class RecentFileList {
public:
    explicit RecentFileList(std::size_t maxSize = 4) : m_maxSize(maxSize) {}

    void Add(const std::string& path);
    void Remove(std::size_t index);
    // Replaces the list (as loaded from the profile), dropping empty and repeated paths.
    void SetPaths(const std::vector<std::string>& paths);

    std::size_t GetSize() const { return m_paths.size(); }
    std::size_t GetMaxSize() const { return m_maxSize; }
    const std::string& operator[](std::size_t index) const { return m_paths[index]; }
    const std::vector<std::string>& GetPaths() const { return m_paths; }

    // "&1 name": the file's name alone when it lies in currentFolder, else its path;
    // an "&" in the path is doubled so that it shows.
    std::string GetMenuText(std::size_t index, const std::string& currentFolder) const;

private:
    std::size_t m_maxSize;
    std::vector<std::string> m_paths;
};

}  // namespace fw
