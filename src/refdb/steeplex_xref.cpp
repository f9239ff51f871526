#include "refdb/steeplex_xref.h"

#include "framework/archive.h"
#include "framework/atomic_file.h"
#include "framework/file.h"

namespace chimelog {

bool SteeplexXref::Set(ItemKey s, ItemKey tower) {
    if (s == 0 || s >= 0xFFFF || tower > 0xFFFF) return false;
    if (s >= m_towers.size()) {
        if (tower == 0) return true;  // nothing recorded there already
        m_towers.resize(s + 1, 0);
    }
    m_towers[s] = static_cast<std::uint16_t>(tower);
    m_changed = true;
    return true;
}

void SteeplexXref::Clear() {
    m_towers.clear();
    m_changed = false;
}

void SteeplexXref::Load(const std::string& path) {
    Clear();
    fw::File file;
    if (!file.Open(path, fw::File::modeRead)) return;
    fw::Archive in(file, fw::Archive::load);
    try {
        std::uint16_t count = in.ReadWord();
        m_towers.reserve(count);
        for (std::uint16_t i = 0; i < count; ++i) m_towers.push_back(in.ReadWord());
    } catch (const fw::EndOfFileException&) {
        // A short file: keep the keys read whole.
    }
    if (!m_towers.empty()) m_towers[0] = 0;  // entry 0 names no Steeplex tower
}

void SteeplexXref::Save(const std::string& path) {
    // The file holds every link: it is written beside itself and takes the old one's
    // place only when whole, so a failed or killed save leaves the old links.
    fw::AtomicFile file(path);
    fw::Archive out(file, fw::Archive::store);
    out.WriteWord(static_cast<std::uint16_t>(m_towers.size()));
    for (std::uint16_t tower : m_towers) out.WriteWord(tower);
    out.Close();
    file.Commit();
    m_changed = false;
}

void LoadSteeplexXref(SteeplexXref& xref, const std::string& dataDir) {
    xref.Load(dataDir + kSteeplexXrefFileName);
}

void SaveSteeplexXref(SteeplexXref& xref, const std::string& dataDir) {
    if (xref.IsChanged()) xref.Save(dataDir + kSteeplexXrefFileName);
}

}  // namespace chimelog
