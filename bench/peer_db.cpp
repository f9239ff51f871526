/*
 * Keeps peals and persons in a SQLite file and runs loads, counts and lookups over it. Create
 * builds the file in one go; the other methods read through an open connection. Whole-table reads
 * compile their SQL on each call and free it on leaving the scope, while the lookups by person
 * keep their compiled statements in the object from the first call on. Those statements are shared
 * state, so calls to the same lookup on one object must not overlap.
 */
#include "bench/peer_db.h"

#include <sqlite3.h>

#include <filesystem>
#include <stdexcept>

namespace chimelog::bench {

namespace {

// Peals in record order; ringers and notes clustered by peal, so that a load reads
// each table once in order. The indexes are what a program over these tables would
// keep: persons by their search text, ringers by person, peals by date, tower and
// method.
constexpr const char* kSchema = R"(
CREATE TABLE persons(id INTEGER PRIMARY KEY, initials TEXT, surname TEXT, firstnames TEXT,
                     title TEXT, suffix TEXT, deceased INTEGER, search TEXT COLLATE NOCASE);
CREATE TABLE peals(id INTEGER PRIMARY KEY, date INTEGER, dayseq INTEGER, rwpage INTEGER,
                   assoc INTEGER, tower INTEGER, tenor INTEGER, hand INTEGER, time INTEGER,
                   changes INTEGER, method INTEGER, composer INTEGER, arranger INTEGER,
                   composition INTEGER, conductor INTEGER, invalid INTEGER);
CREATE TABLE ringers(peal INTEGER, bell INTEGER, person INTEGER, PRIMARY KEY(peal, bell)) WITHOUT ROWID;
CREATE TABLE notes(peal INTEGER, kind INTEGER, idx INTEGER, text TEXT, PRIMARY KEY(peal, kind, idx)) WITHOUT ROWID;
)";

// Built after the bulk insert, in the same transaction, as a bulk load into SQLite is
// done: each index is then sorted once rather than kept up to date row by row.
constexpr const char* kIndexes = R"(
CREATE INDEX persons_search ON persons(search);
CREATE INDEX ringers_person ON ringers(person);
CREATE INDEX peals_date ON peals(date, dayseq);
CREATE INDEX peals_tower ON peals(tower);
CREATE INDEX peals_method ON peals(method);
)";

// A step's row or end counts as success too. The message belongs to the latest call on the
// connection, so check straight after the call.
void Check(sqlite3* db, int rc, const char* what) {
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW)
        throw std::runtime_error(std::string(what) + ": " + (db ? sqlite3_errmsg(db) : sqlite3_errstr(rc)));
}

void Exec(sqlite3* db, const char* sql) {
    char* error = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        std::string message = error ? error : "sqlite3_exec";
        sqlite3_free(error);
        throw std::runtime_error(message);
    }
}

// Owns one compiled statement for a scope. It must go before its connection does, since
// sqlite3_close refuses while statements are left on it.
class Statement {
public:
    Statement(sqlite3* db, const char* sql) : m_db(db) {
        // After a failed compile SQLite leaves the pointer null, so a throw here, which skips the
        // destructor, leaks nothing.
        Check(db, sqlite3_prepare_v2(db, sql, -1, &m_stmt, nullptr), sql);
    }
    ~Statement() { sqlite3_finalize(m_stmt); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    bool Step() {
        int rc = sqlite3_step(m_stmt);
        Check(m_db, rc, "step");
        return rc == SQLITE_ROW;
    }
    // For statements whose rows are not wanted. The reset lets the statement be bound and run
    // again; old bindings stay until replaced.
    void Run() {
        Step();
        sqlite3_reset(m_stmt);
    }
    // Parameters count from 1, while the columns read by Int and Text count from 0.
    Statement& Bind(int i, std::int64_t v) {
        sqlite3_bind_int64(m_stmt, i, v);
        return *this;
    }
    // SQLITE_STATIC makes no copy: the string must live unchanged until the statement has run.
    Statement& Bind(int i, const std::string& v) {
        sqlite3_bind_text(m_stmt, i, v.data(), static_cast<int>(v.size()), SQLITE_STATIC);
        return *this;
    }
    std::int64_t Int(int i) const { return sqlite3_column_int64(m_stmt, i); }
    std::string Text(int i) const {
        // Fetched before its length, since sqlite3_column_bytes measures the converted text. A
        // null becomes an empty string, and the copy outlives the next step.
        const unsigned char* t = sqlite3_column_text(m_stmt, i);
        return t ? std::string(reinterpret_cast<const char*>(t),
                               static_cast<std::size_t>(sqlite3_column_bytes(m_stmt, i)))
                 : std::string();
    }

private:
    sqlite3* m_db;
    sqlite3_stmt* m_stmt = nullptr;
};

// Puts the surname's first letter before the initials, so Smith with initials JA is stored as
// "SJA", the form FindPerson rebuilds. An empty surname leaves just the initials.
std::string SearchText(const Person& person) {
    return person.Surname.substr(0, 1) + person.Initials;
}

// The query must give two integer columns, key then count. The queries passed in have no ORDER BY,
// so the order of the rows is not promised.
std::vector<std::pair<std::uint32_t, std::uint32_t>> Counts(sqlite3* db, const char* sql) {
    Statement s(db, sql);
    std::vector<std::pair<std::uint32_t, std::uint32_t>> rows;
    while (s.Step())
        rows.emplace_back(static_cast<std::uint32_t>(s.Int(0)), static_cast<std::uint32_t>(s.Int(1)));
    return rows;
}

}  // namespace

PeerDb::PeerDb(const std::string& path, bool readOnly) {
    int flags = readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    int rc = sqlite3_open_v2(path.c_str(), &m_db, flags, nullptr);
    if (rc != SQLITE_OK) {
        // SQLite can hand back a connection even when opening fails, and the destructor does not
        // run after a throw here. So the message is read first and the connection then closed by
        // hand.
        std::string message = m_db ? sqlite3_errmsg(m_db) : sqlite3_errstr(rc);
        sqlite3_close(m_db);
        throw std::runtime_error(path + ": " + message);
    }
}

PeerDb::~PeerDb() {
    // Statements go first, as the connection will not close while one is open. Those never
    // prepared are null, which sqlite3_finalize ignores.
    sqlite3_finalize(m_find);
    sqlite3_finalize(m_ringer);
    sqlite3_finalize(m_select);
    sqlite3_close(m_db);
}

void PeerDb::Create(const std::string& path, const std::vector<Person>& persons,
                    const std::vector<const CPeal*>& peals) {
    std::filesystem::remove(path);
    // A journal left by a broken run could be taken for the new file's own and rolled back into
    // it.
    std::filesystem::remove(path + "-journal");
    PeerDb peer(path, false);
    sqlite3* db = peer.m_db;
    // Must come before BEGIN, as SQLite does not let this setting change inside a transaction.
    Exec(db, "PRAGMA synchronous=OFF;");
    Exec(db, kSchema);
    // If an insert throws, the connection closes without a COMMIT and SQLite rolls the rows back;
    // the tables, made before this, stay but are empty.
    Exec(db, "BEGIN;");
    {
        Statement person(db, "INSERT INTO persons VALUES(?,?,?,?,?,?,?,?)");
        for (const Person& p : persons) {
            std::string search = SearchText(p);
            person.Bind(1, p.Key)
                .Bind(2, p.Initials)
                .Bind(3, p.Surname)
                .Bind(4, p.FirstNames)
                .Bind(5, p.Title);
            person.Bind(6, p.Suffix).Bind(7, p.Deceased).Bind(8, search).Run();
        }
        // Values go in by position, and the loads read them back by position one lower: the tower
        // is parameter 6 here and column 5 there. A change to the schema's order must be made in
        // all of these.
        Statement peal(db, "INSERT INTO peals VALUES(?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)");
        Statement ringer(db, "INSERT INTO ringers VALUES(?,?,?)");
        Statement note(db, "INSERT INTO notes VALUES(?,?,?,?)");
        for (const CPeal* p : peals) {
            peal.Bind(1, p->m_nNumber).Bind(2, p->m_date).Bind(3, p->m_nDaySeq).Bind(4, p->m_nRWPage);
            peal.Bind(5, p->m_nAssociation).Bind(6, p->m_nTower).Bind(7, p->m_nTenor).Bind(8, p->m_bHand);
            peal.Bind(9, p->m_nTime).Bind(10, p->m_nChanges).Bind(11, p->m_nMethod).Bind(12, p->m_nComposer);
            peal.Bind(13, p->m_nArranger).Bind(14, p->m_nComposition).Bind(15, p->m_nConductor);
            // Marks a peal that has any validity note, for RingerTotals to leave out. The loads do
            // not read this column; the notes themselves come back from their own table.
            peal.Bind(16, p->m_texts[Validity].empty() ? 0 : 1).Run();
            for (std::size_t i = 0; i < p->m_ringers.size(); ++i)
                ringer.Bind(1, p->m_nNumber)
                    .Bind(2, static_cast<std::int64_t>(i))
                    .Bind(3, p->m_ringers[i])
                    .Run();
            for (int kind = 0; kind < kPealTextKinds; ++kind) {
                const auto& texts = p->m_texts[static_cast<std::size_t>(kind)];
                for (std::size_t i = 0; i < texts.size(); ++i) {
                    // An empty positional text gets no row, and the others keep their index: of
                    // {"", "x"} only idx 1 is written, and LoadPeals sets it at 1 again. The other
                    // kinds are stored whole and appended in order.
                    if (IsPositionalText(kind) && texts[i].empty()) continue;
                    note.Bind(1, p->m_nNumber)
                        .Bind(2, kind)
                        .Bind(3, static_cast<std::int64_t>(i))
                        .Bind(4, texts[i])
                        .Run();
                }
            }
        }
    }
    Exec(db, kIndexes);
    Exec(db, "COMMIT;");
}

// Merges three queries sorted by peal in one pass. The ringer and note cursors each rest on the
// first row not yet taken and move on while its peal number is the current one. Each such row must
// therefore have its peal in the table, or the cursor would stay on it and later peals would get
// nothing; Create writes rows only for peals it inserts.
std::vector<std::unique_ptr<CPeal>> PeerDb::LoadPeals() {
    std::vector<std::unique_ptr<CPeal>> peals;
    Statement peal(m_db, "SELECT * FROM peals ORDER BY id");
    Statement ringer(m_db, "SELECT peal, person FROM ringers ORDER BY peal, bell");
    Statement note(m_db, "SELECT peal, kind, idx, text FROM notes ORDER BY peal, kind, idx");
    bool ringerRow = ringer.Step();
    bool noteRow = note.Step();
    while (peal.Step()) {
        auto p = std::make_unique<CPeal>();
        std::int64_t id = peal.Int(0);
        p->m_nNumber = static_cast<std::uint32_t>(id);
        p->m_date = static_cast<DateNumber>(peal.Int(1));
        p->m_nDaySeq = static_cast<std::uint8_t>(peal.Int(2));
        p->m_nRWPage = static_cast<std::uint16_t>(peal.Int(3));
        p->m_nAssociation = static_cast<std::uint8_t>(peal.Int(4));
        p->m_nTower = static_cast<ItemKey>(peal.Int(5));
        p->m_nTenor = static_cast<std::uint16_t>(peal.Int(6));
        p->m_bHand = static_cast<std::uint16_t>(peal.Int(7));
        p->m_nTime = static_cast<std::uint16_t>(peal.Int(8));
        p->m_nChanges = static_cast<std::int32_t>(peal.Int(9));
        p->m_nMethod = static_cast<ItemKey>(peal.Int(10));
        p->m_nComposer = static_cast<ItemKey>(peal.Int(11));
        p->m_nArranger = static_cast<ItemKey>(peal.Int(12));
        p->m_nComposition = static_cast<ItemKey>(peal.Int(13));
        p->m_nConductor = static_cast<ItemKey>(peal.Int(14));
        for (; ringerRow && ringer.Int(0) == id; ringerRow = ringer.Step())
            p->m_ringers.push_back(static_cast<ItemKey>(ringer.Int(1)));
        for (; noteRow && note.Int(0) == id; noteRow = note.Step()) {
            int kind = static_cast<int>(note.Int(1));
            // A kind out of range is passed over before it can serve as an index; continue still
            // steps to the next row.
            if (kind < 0 || kind >= kPealTextKinds) continue;
            if (IsPositionalText(kind))
                p->SetTextAt(kind, static_cast<std::size_t>(note.Int(2)), note.Text(3));
            else
                p->m_texts[static_cast<std::size_t>(kind)].push_back(note.Text(3));
        }
        peals.push_back(std::move(p));
    }
    return peals;
}

// Counts places in the bands, including those in peals with a validity note, which RingerTotals
// leaves out.
std::vector<std::pair<std::uint32_t, std::uint32_t>> PeerDb::CountByRinger() {
    return Counts(m_db, "SELECT person, COUNT(*) FROM ringers GROUP BY person");
}

std::vector<std::pair<std::uint32_t, std::uint32_t>> PeerDb::CountByMethod() {
    return Counts(m_db, "SELECT method, COUNT(*) FROM peals GROUP BY method");
}

std::vector<std::pair<std::uint32_t, std::uint32_t>> PeerDb::CountByTower() {
    return Counts(m_db, "SELECT tower, COUNT(*) FROM peals GROUP BY tower");
}

// A comparison in SQLite yields 0 or 1, so SUM(p.hand = 0) counts tower peals; SUM(p.hand) is a
// count as long as hand is 0 or 1. Hand values 0, 0, 1 give 2 and 1. A person whose peals are all
// marked invalid gets no row.
std::vector<PeerDb::RingerRow> PeerDb::RingerTotals() {
    Statement s(m_db,
                "SELECT r.person, SUM(p.hand = 0), SUM(p.hand), SUM(p.changes), SUM(p.time) "
                "FROM ringers r JOIN peals p ON p.id = r.peal WHERE p.invalid = 0 GROUP BY r.person");
    std::vector<RingerRow> rows;
    while (s.Step())
        rows.push_back({static_cast<std::uint32_t>(s.Int(0)), static_cast<std::uint32_t>(s.Int(1)),
                        static_cast<std::uint32_t>(s.Int(2)), s.Int(3), s.Int(4)});
    return rows;
}

// The caller owns the result; the lookups store it in members that the destructor finalizes.
sqlite3_stmt* PeerDb::Prepare(const char* sql) {
    sqlite3_stmt* stmt = nullptr;
    Check(m_db, sqlite3_prepare_v2(m_db, sql, -1, &stmt, nullptr), sql);
    return stmt;
}

std::vector<std::uint32_t> PeerDb::PealsOfRinger(std::uint32_t person) {
    // In a table without rowids the index on person also holds the primary key, so the peal number
    // is read from the index alone.
    if (!m_ringer) m_ringer = Prepare("SELECT peal FROM ringers WHERE person = ?1");
    sqlite3_bind_int64(m_ringer, 1, person);
    std::vector<std::uint32_t> peals;
    int rc;
    while ((rc = sqlite3_step(m_ringer)) == SQLITE_ROW)
        peals.push_back(static_cast<std::uint32_t>(sqlite3_column_int64(m_ringer, 0)));
    // The loop stops at the end of the rows or on an error; this tells them apart.
    Check(m_db, rc, "peals of a ringer");
    // Ends the read and lets the next call bind again, which SQLite refuses on a statement in
    // progress.
    sqlite3_reset(m_ringer);
    return peals;
}

// Fills only the fields kept in the peals table: ringers and notes stay empty, unlike in
// LoadPeals.
std::vector<std::unique_ptr<CPeal>> PeerDb::SelectPealsOfRinger(std::uint32_t person) {
    if (!m_select)
        m_select = Prepare(
            "SELECT p.* FROM ringers r JOIN peals p ON p.id = r.peal WHERE r.person = ?1 ORDER BY p.id");
    sqlite3_bind_int64(m_select, 1, person);
    std::vector<std::unique_ptr<CPeal>> peals;
    int rc;
    while ((rc = sqlite3_step(m_select)) == SQLITE_ROW) {
        auto p = std::make_unique<CPeal>();
        auto column = [&](int i) { return sqlite3_column_int64(m_select, i); };
        p->m_nNumber = static_cast<std::uint32_t>(column(0));
        p->m_date = static_cast<DateNumber>(column(1));
        p->m_nDaySeq = static_cast<std::uint8_t>(column(2));
        p->m_nRWPage = static_cast<std::uint16_t>(column(3));
        p->m_nAssociation = static_cast<std::uint8_t>(column(4));
        p->m_nTower = static_cast<ItemKey>(column(5));
        p->m_nTenor = static_cast<std::uint16_t>(column(6));
        p->m_bHand = static_cast<std::uint16_t>(column(7));
        p->m_nTime = static_cast<std::uint16_t>(column(8));
        p->m_nChanges = static_cast<std::int32_t>(column(9));
        p->m_nMethod = static_cast<ItemKey>(column(10));
        p->m_nComposer = static_cast<ItemKey>(column(11));
        p->m_nArranger = static_cast<ItemKey>(column(12));
        p->m_nComposition = static_cast<ItemKey>(column(13));
        p->m_nConductor = static_cast<ItemKey>(column(14));
        peals.push_back(std::move(p));
    }
    Check(m_db, rc, "select the peals of a ringer");
    sqlite3_reset(m_select);
    return peals;
}

std::uint32_t PeerDb::FindPerson(std::string_view typed) {
    // The row found is the first not below the typed text and need not begin with it. The column
    // compares without regard to ASCII case, so "jas" finds what "JAS" does.
    if (!m_find) m_find = Prepare("SELECT id FROM persons WHERE search >= ?1 ORDER BY search LIMIT 1");
    // The list compares the surname's letter first: "JAS" searches as "SJA".
    std::string search;
    // Empty input stays empty, which sorts before any other text, so it finds the first person of
    // the index.
    if (!typed.empty()) {
        search += typed.back();
        search += typed.substr(0, typed.size() - 1);
    }
    // SQLite takes a copy, as the kept statement outlives this local string.
    sqlite3_bind_text(m_find, 1, search.data(), static_cast<int>(search.size()), SQLITE_TRANSIENT);
    std::uint32_t id = 0;
    int rc = sqlite3_step(m_find);
    Check(m_db, rc, "find person");
    if (rc == SQLITE_ROW) id = static_cast<std::uint32_t>(sqlite3_column_int64(m_find, 0));
    sqlite3_reset(m_find);
    return id;
}

}  // namespace chimelog::bench
