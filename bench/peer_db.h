// The benchmarks' peer: the same peals and persons held in SQLite tables (peals,
// ringers, notes, persons), doing the work that the program's operations do.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "items/person.h"
#include "peals/peal.h"

struct sqlite3;
struct sqlite3_stmt;

namespace chimelog::bench {

// One connection, closed with the object. Errors throw std::runtime_error.
class PeerDb {
public:
    explicit PeerDb(const std::string& path, bool readOnly = true);
    ~PeerDb();
    PeerDb(const PeerDb&) = delete;
    PeerDb& operator=(const PeerDb&) = delete;

    // Makes a new database at path (an old one is removed) and inserts the persons and
    // peals in one transaction, building the indexes after the rows in it; the writes are not synced.
    static void Create(const std::string& path, const std::vector<Person>& persons,
                       const std::vector<const CPeal*>& peals);

    // Every peal into structs, with its ringers and notes, in record order.
    std::vector<std::unique_ptr<CPeal>> LoadPeals();
    // Peals counted by ringer, by method and by tower: (key, count) rows.
    std::vector<std::pair<std::uint32_t, std::uint32_t>> CountByRinger();
    std::vector<std::pair<std::uint32_t, std::uint32_t>> CountByMethod();
    std::vector<std::pair<std::uint32_t, std::uint32_t>> CountByTower();
    // The ringer count as the program's analysis does it: peals without a validity note
    // only, tower and handbell peals apart, with the changes and time summed.
    struct RingerRow {
        std::uint32_t Person, Tower, Hand;
        std::int64_t Changes, Time;
    };
    std::vector<RingerRow> RingerTotals();
    // The peals a person rang in, through the index.
    std::vector<std::uint32_t> PealsOfRinger(std::uint32_t person);
    // The peals a person rang in, through the index, joined to their rows and read into
    // structs: the work the program's selection does in moving them to their buffer.
    std::vector<std::unique_ptr<CPeal>> SelectPealsOfRinger(std::uint32_t person);
    // The first person at or after a typed search text (initials then the surname's
    // first letter, "JAS"), through the index; 0 when there is none.
    std::uint32_t FindPerson(std::string_view typed);

private:
    sqlite3_stmt* Prepare(const char* sql);

    sqlite3* m_db = nullptr;
    sqlite3_stmt* m_find = nullptr;
    sqlite3_stmt* m_ringer = nullptr;
    sqlite3_stmt* m_select = nullptr;
};

}  // namespace chimelog::bench
