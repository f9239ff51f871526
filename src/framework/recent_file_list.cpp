/*
 * Keeps a bounded list of distinct paths, newest first, and words its menu entries.
 */
#include "framework/recent_file_list.h"

#include <algorithm>
#include <filesystem>

namespace fw {

void RecentFileList::Add(const std::string& path) {
    if (path.empty() || m_maxSize == 0) return;
    // Erasing before inserting moves a known path to the front: a, b, c with c added becomes c, a,
    // b.
    m_paths.erase(std::remove(m_paths.begin(), m_paths.end(), path), m_paths.end());
    m_paths.insert(m_paths.begin(), path);
    if (m_paths.size() > m_maxSize) m_paths.resize(m_maxSize);
}

void RecentFileList::Remove(std::size_t index) {
    if (index < m_paths.size()) m_paths.erase(m_paths.begin() + static_cast<std::ptrdiff_t>(index));
}

void RecentFileList::SetPaths(const std::vector<std::string>& paths) {
    m_paths.clear();
    for (const std::string& p : paths) {
        if (p.empty() || std::find(m_paths.begin(), m_paths.end(), p) != m_paths.end()) continue;
        if (m_paths.size() == m_maxSize) break;
        m_paths.push_back(p);
    }
}

std::string RecentFileList::GetMenuText(std::size_t index, const std::string& currentFolder) const {
    // at() throws for an index past the end, so the plain indexing below stays in range.
    std::filesystem::path path(m_paths.at(index));
    std::string shown = m_paths[index];
    if (!currentFolder.empty() &&
        path.parent_path().lexically_normal() == std::filesystem::path(currentFolder).lexically_normal())
        shown = path.filename().string();
    // Index 1 with "R&D.txt" shown gives "&2 R&&D.txt".
    std::string text = "&" + std::to_string(index + 1) + " ";
    for (char c : shown) {
        if (c == '&') text += '&';
        text += c;
    }
    return text;
}

}  // namespace fw
